/*
 * Draws simple battle models by program and packs them into one bundle: a sheet, a material and a
 * prefab for each character, a tinted material and piece prefabs for each weapon, and the
 * animation clips. sampleModelBundle drives the work: it paints pictures pixel by pixel, encodes
 * them through sheetTexture, and stores the JSON text of materials, layouts and clips as bytes.
 * The parts are tied together by name alone: a material names its sheet, a quad its material, a
 * clip the path of a node. A name therefore has to change at both ends at once.
 */
#include "content/build/ModelContent.h"

#include "engine/assets/TextureAsset.h"
#include "engine/codec/Json.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

namespace content {

using engine::codec::Json;

namespace ModelContent_cpp {

constexpr int kSheet = 64;
constexpr int kShadowW = 32;
constexpr int kShadowH = 16;
constexpr int kWeaponW = 16;
constexpr int kWeaponH = 48;
constexpr std::string_view kShader = "Unlit/Transparent Colored";

// Pixel regions of a character's sheet, from the picture's top-left corner.
struct Region {
    int x, y, w, h;
};
// The body takes the left 40 columns at full height; the two 12-pixel face cells beside it end
// exactly at column 64, the sheet's edge. A wider cell would need a larger kSheet.
constexpr Region kBody{0, 0, 40, 64};
constexpr Region kEyes[2] = {{40, 0, 12, 6}, {52, 0, 12, 6}};
constexpr Region kMouths[2] = {{40, 8, 12, 6}, {52, 8, 12, 6}};

// World units per sheet pixel.
constexpr float kUnit = 1.25f;

// The default is fully transparent, so whatever a drawing leaves unpainted stays see-through.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A picture drawn top row first, turned into texture rows (bottom first) when encoded.
struct Picture {
    int w, h;
    std::vector<Rgba> px;
    Picture(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height)) {}

    // Every pixel of the region for which inside(u, v) holds, u and v running 0..1 over the region.
    void fill(const Region& r, Rgba c, const std::function<bool(float, float)>& inside) {
        // The region must lie inside the picture, as the index is not clamped. A later fill
        // replaces the pixels of an earlier one without blending, so the order of the calls is the
        // order of the layers.
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                // Sampled at pixel centres, which keeps shapes symmetrical: over 40 columns u runs
                // from 0.0125 to 0.9875 and never reaches 0 or 1.
                const float u = (static_cast<float>(x - r.x) + 0.5f) / static_cast<float>(r.w);
                const float v = (static_cast<float>(y - r.y) + 0.5f) / static_cast<float>(r.h);
                if (inside(u, v)) px[static_cast<std::size_t>(y * w + x)] = c;
            }
        }
    }

    engine::codec::Bytes encode() const {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(px.size() * 4);
        // Walks the rows from last to first, because px has the top row first and the texture
        // wants the bottom row first.
        for (int y = h - 1; y >= 0; --y) {
            for (int x = 0; x < w; ++x) {
                const Rgba& p = px[static_cast<std::size_t>(y * w + x)];
                rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
            }
        }
        return sheetTexture(w, h, rgba);
    }
};

// Points on the edge count as inside. Both radii must be non-zero, as they are divisors; with
// CharacterSheet's negative grow they must also stay above the amount taken off.
bool InEllipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float du = (u - cu) / ru;
    const float dv = (v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

// A colour of its own for each picture id, well apart for neighbouring ids.
Rgba ColourOf(std::uint16_t picID, float scale) {
    // 67 and 360 share no factor, so 360 consecutive ids get 360 different hues, and ids 360 apart
    // share one. Id 1 lands at 67 degrees and id 2 at 134. Dividing by 60 leaves the sector of the
    // colour wheel in the whole part.
    const float hue = static_cast<float>((picID * 67u) % 360u) / 60.0f;
    const float s = 0.65f, v = 0.9f * scale;
    // The usual HSV to RGB conversion: c is the strongest channel's share, x the middle one's, and
    // m below lifts all three to the wanted brightness. For id 1 at scale 1, hue is about 1.12, so
    // sector 1 applies with c = 0.585, x = 0.517 and m = 0.315, giving roughly 212, 230, 80.
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    const float m = v - c;
    // The result must stay within 0..255 before the cast. The strongest channel equals v, so this
    // holds for a scale up to about 1.1.
    auto byte = [m](float f) { return static_cast<std::uint8_t>(std::lround((f + m) * 255.0f)); };
    return {byte(r), byte(g), byte(b), 255};
}

Picture CharacterSheet(std::uint16_t picID) {
    Picture p(kSheet, kSheet);
    const Rgba rim = ColourOf(picID, 0.55f);
    const Rgba fill = ColourOf(picID, 1.0f);
    // Head, then a torso widening to the feet, each with a darker rim.
    auto head = [](float u, float v, float grow) { return InEllipse(u, v, 0.5f, 0.19f, 0.3f + grow, 0.17f + grow); };
    // A negative grow shrinks the shape at the top and sides but not at v = 1, so the feet get no
    // rim. The half width goes from 0.3 at the shoulders to 0.48 at the feet.
    auto torso = [](float u, float v, float grow) {
        if (v < 0.3f - grow || v > 1.0f) return false;
        const float half = 0.3f + 0.18f * (v - 0.3f) / 0.7f + grow;
        return std::fabs(u - 0.5f) <= half;
    };
    // The rim is the full silhouette and the fill a smaller one painted over it, so the rim has to
    // come first. Full size, the head reaches down to v = 0.36 and overlaps the torso from 0.3;
    // shrunk, they end at 0.32 and start at 0.34, which leaves a thin dark neck line.
    p.fill(kBody, rim, [&](float u, float v) { return head(u, v, 0.0f) || torso(u, v, 0.0f); });
    p.fill(kBody, fill, [&](float u, float v) { return head(u, v, -0.04f) || torso(u, v, -0.04f); });
    const Rgba white{255, 255, 255, 255};
    const Rgba ink{30, 24, 36, 255};
    // Eyes 1: open, white with a dark pupil; eyes 2: shut, two dark lines.
    p.fill(kEyes[0], white, [](float u, float v) {
        // One cell holds both eyes, so a single quad shows the pair.
        return InEllipse(u, v, 0.22f, 0.5f, 0.2f, 0.45f) || InEllipse(u, v, 0.78f, 0.5f, 0.2f, 0.45f);
    });
    p.fill(kEyes[0], ink, [](float u, float v) {
        return InEllipse(u, v, 0.25f, 0.55f, 0.09f, 0.3f) || InEllipse(u, v, 0.75f, 0.55f, 0.09f, 0.3f);
    });
    // Of the cell's six rows only the fourth, with its centre at v = 0.58, falls between the
    // limits, so each shut eye is a line one pixel high and five wide.
    p.fill(kEyes[1], ink, [](float u, float v) {
        return v > 0.45f && v < 0.7f && (std::fabs(u - 0.22f) < 0.18f || std::fabs(u - 0.78f) < 0.18f);
    });
    // Mouth 1: a smile; mouth 2: open.
    p.fill(kMouths[0], ink, [](float u, float v) {
        // The second ellipse sits higher and cuts away the upper part of the first, leaving a
        // crescent open to the top.
        return InEllipse(u, v, 0.5f, 0.2f, 0.3f, 0.75f) && !InEllipse(u, v, 0.5f, 0.0f, 0.28f, 0.7f);
    });
    p.fill(kMouths[1], ink, [](float u, float v) { return InEllipse(u, v, 0.5f, 0.5f, 0.18f, 0.45f); });
    return p;
}

Picture ShadowSheet() {
    Picture p(kShadowW, kShadowH);
    p.fill({0, 0, kShadowW, kShadowH}, {0, 0, 0, 110},
           [](float u, float v) { return InEllipse(u, v, 0.5f, 0.5f, 0.5f, 0.5f); });
    return p;
}

Picture WeaponSheet() {
    Picture p(kWeaponW, kWeaponH);
    const Region all{0, 0, kWeaponW, kWeaponH};
    // Dark outline, light blade, grip, then the guard across the full width. The guard comes last
    // because it shares its rows with the top of the grip.
    p.fill(all, {60, 60, 70, 255}, [](float u, float v) { return v < 0.72f && std::fabs(u - 0.5f) < 0.3f; });
    p.fill(all, {235, 235, 245, 255}, [](float u, float v) { return v < 0.70f && std::fabs(u - 0.5f) < 0.18f; });
    p.fill(all, {120, 80, 40, 255}, [](float u, float v) { return v >= 0.72f && std::fabs(u - 0.5f) < 0.14f; });
    p.fill(all, {200, 170, 60, 255}, [](float, float v) { return v >= 0.72f && v < 0.78f; });
    return p;
}

// The rect spans the whole sheet; a quad's uvRect picks its part. The colour is eight hex digits,
// red first and alpha last.
Json Material(std::string_view texture, int w, int h, std::string_view colour) {
    return Json{{"format", "material/1"},
                {"shader", std::string(kShader)},
                {"queue", 3000},
                {"texture", {{"asset", std::string(texture)}, {"rect", {0, 0, w, h}}}},
                {"color", std::string(colour)}};
}

// The part of a sheet a quad shows, in texture coordinates (y up).
Json UvOf(const Region& r, int sheetW, int sheetH) {
    // Regions count from the top and texture coordinates from the bottom, so y is the region's
    // lower edge. The first eye cell {40, 0, 12, 6} on a 64-pixel sheet gives 0.625, 0.90625,
    // 0.1875, 0.09375.
    return {static_cast<float>(r.x) / static_cast<float>(sheetW),
            1.0f - static_cast<float>(r.y + r.h) / static_cast<float>(sheetH),
            static_cast<float>(r.w) / static_cast<float>(sheetW), static_cast<float>(r.h) / static_cast<float>(sheetH)};
}

Json Quad(std::string_view material, float w, float h, float px, float py, Json uv, int order) {
    return Json{{"type", "MeshRenderer"},
                {"quadSize", {w, h}},
                {"quadPivot", {px, py}},
                {"uvRect", std::move(uv)},
                {"material", std::string(material)},
                {"sortingOrder", order}};
}

// Models stand in the battle screen's field, which the UI camera draws: every node of them is on its layer, as
// the screen's own objects are, so that the body parts, the shadows and the bar holders under a model are drawn.
Json Node(std::string_view name, Json pos = nullptr) {
    // The pos key is written only when a position is given.
    Json n{{"name", std::string(name)}, {"layer", "UI"}};
    if (!pos.is_null()) n["pos"] = std::move(pos);
    return n;
}

std::string Layout(Json root) {
    return engine::codec::dumpJson(Json{{"format", "layout/1"}, {"root", std::move(root)}});
}

// The same helpers name an asset when it is added and when it is referred to, which keeps the two
// in step.
std::string SheetName(std::uint16_t picID) { return "T_CM" + std::to_string(picID); }
std::string MaterialName(std::uint16_t picID) { return "M_CM" + std::to_string(picID); }
std::string WeaponMaterialName(std::int32_t baseModelID) { return "M_WP" + std::to_string(baseModelID); }

constexpr std::string_view kShadowSheet = "T_ModelShadow";
constexpr std::string_view kShadowMaterial = "M_ModelShadow";
constexpr std::string_view kWeaponSheet = "T_ModelWeapon";

// Order -1 puts the shadow beneath the body at 0 and the face at 2.
Json Shadow(std::string_view name) {
    Json s = Node(name);
    s["components"] = Json::array({Quad(kShadowMaterial, 56, 16, 0.5f, 0.5f, {0, 0, 1, 1}, -1)});
    return s;
}

// The face pictures of one kind, each a quad at the root's place.
Json Face(std::string_view root, std::string_view each, const Region (&regions)[2], const std::string& material,
          float y) {
    Json r = Node(root, {0.0f, y, 0.0f});
    Json children = Json::array();
    // Names count from 1: regions[0] becomes S_eye01 and regions[1] S_eye02. The quads use the
    // body's kUnit, so face pixels are as large as body pixels.
    for (int i = 0; i < 2; ++i) {
        Json c = Node(std::string(each) + engine::text::format8("{0:D2}", i + 1));
        c["components"] = Json::array({Quad(material, regions[i].w * kUnit, regions[i].h * kUnit, 0.5f, 0.5f,
                                            UvOf(regions[i], kSheet, kSheet), 2)});
        children.push_back(std::move(c));
    }
    r["children"] = std::move(children);
    return r;
}

Json Hand(std::string_view name, std::string_view side, float x) {
    Json hand = Node(name, {x, -4.0f, 0.0f});
    Json bones = Json::array();
    // Empty nodes, one for each weapon type, numbered from 000: D_WpL000 on the left hand,
    // D_WpR000 on the right.
    for (int type = 0; type < kModelWeaponTypes; ++type)
        bones.push_back(Node("D_Wp" + std::string(side) + engine::text::format8("{0:D3}", type)));
    hand["children"] = std::move(bones);
    return hand;
}

}  // namespace ModelContent_cpp

std::string modelLayout(std::uint16_t picID) {
    const std::string material = ModelContent_cpp::MaterialName(picID);
    const float bodyW = ModelContent_cpp::kBody.w * ModelContent_cpp::kUnit;
    const float bodyH = ModelContent_cpp::kBody.h * ModelContent_cpp::kUnit;
    // The body's first renderer gives the shared material, so it comes first in the tree.
    Json body = ModelContent_cpp::Node("S_body");
    // The pivot at the bottom centre puts the feet at the node's origin; the quad is 50 by 80
    // units and grows upwards from there.
    body["components"] = Json::array({ModelContent_cpp::Quad(
        material, bodyW, bodyH, 0.5f, 0.0f,
        ModelContent_cpp::UvOf(ModelContent_cpp::kBody, ModelContent_cpp::kSheet, ModelContent_cpp::kSheet), 0)});
    Json upper = ModelContent_cpp::Node("B_BodyU", {0.0f, 18.0f, 0.0f});
    upper["children"] =
        Json::array({ModelContent_cpp::Node("B_Head", {0.0f, 40.0f, 0.0f}),
                     ModelContent_cpp::Hand("B_HandL", "L", -24.0f), ModelContent_cpp::Hand("B_HandR", "R", 24.0f)});
    Json hip = ModelContent_cpp::Node("B_Hip", {0.0f, 30.0f, 0.0f});
    hip["children"] = Json::array({std::move(upper)});
    Json drawnShadow = ModelContent_cpp::Node("D_SHA");
    drawnShadow["children"] = Json::array({ModelContent_cpp::Shadow("S_shadow")});
    Json plainShadow = ModelContent_cpp::Shadow("S_shadow");
    // The group goes in front of the quad in the component list. Only this shadow has one; the one
    // under D_SHA is a bare quad.
    plainShadow["components"].insert(plainShadow["components"].begin(), Json{{"type", "SortingGroup"}});
    Json hp = ModelContent_cpp::Node("D_HP", {0.0f, bodyH + 12.0f, 0.0f});
    hp["children"] = Json::array({ModelContent_cpp::Node("HpBar")});
    // The head's centre on the sheet is a fifth of the body's height below its top.
    const float headY = bodyH * 0.81f;
    Json pos = ModelContent_cpp::Node("D_POS");
    // The hip stands before the body, yet its whole branch is bare nodes, so the body still holds
    // the first renderer. A renderer added to a bone would take that place. With bodyH = 80 the
    // head's centre is at 64.8, the eyes at 65.8 and the mouth at 56.8.
    Json parts =
        Json::array({std::move(hip), std::move(body),
                     ModelContent_cpp::Face("S_eyes", "S_eye", ModelContent_cpp::kEyes, material, headY + 1.0f),
                     ModelContent_cpp::Face("S_mouth", "S_mouth", ModelContent_cpp::kMouths, material, headY - 8.0f),
                     std::move(drawnShadow), std::move(plainShadow), std::move(hp)});
    // Odd numbers go left and even ones right, each 8 units above the last: D_Wp_003 is at -12,
    // 24.
    for (int i = 1; i <= 10; ++i)
        parts.push_back(ModelContent_cpp::Node(engine::text::format8("D_Wp_{0:D3}", i),
                                               {(i % 2 == 0 ? 12.0f : -12.0f), 8.0f * static_cast<float>(i), 0.0f}));
    pos["children"] = std::move(parts);
    Json root = ModelContent_cpp::Node("CM" + std::to_string(picID));
    root["children"] = Json::array({std::move(pos)});
    return ModelContent_cpp::Layout(std::move(root));
}

// modelID names the piece and seeds its particles, while weaponModelID picks the material, so all
// pieces of a weapon share one tint.
std::string weaponLayout(std::int32_t modelID, std::int32_t weaponModelID) {
    const std::int32_t base = weaponModelID;
    Json blade = ModelContent_cpp::Node("S_weapon");
    blade["rot"] = {0.0f, 0.0f, -30.0f};
    // The pivot a fifth of the way up lies in the grip, just below the guard, so the tilt turns
    // the weapon about the place where it is held.
    blade["components"] = Json::array(
        {Json{{"type", "SortingGroup"}, {"sortingOrder", 3}},
         ModelContent_cpp::Quad(ModelContent_cpp::WeaponMaterialName(base),
                                ModelContent_cpp::kWeaponW * ModelContent_cpp::kUnit,
                                ModelContent_cpp::kWeaponH * ModelContent_cpp::kUnit, 0.5f, 0.2f, {0, 0, 1, 1}, 0)});
    // Six particles a second living 0.8 seconds make about five at a time, under the cap of 8.
    Json glow = ModelContent_cpp::Node("EF_glow", {0.0f, 30.0f, 0.0f});
    glow["components"] = Json::array({Json{{"type", "ParticleSystem"},
                                           {"loop", true},
                                           {"duration", 1.0},
                                           {"rate", 6.0},
                                           {"startLifetime", 0.8},
                                           {"startSpeed", 12.0},
                                           {"startSize", 4.0},
                                           {"maxParticles", 8},
                                           {"seed", modelID}},
                                      Json{{"type", "ParticleRenderer"}, {"sortingOrder", 4}}});
    Json root = ModelContent_cpp::Node("WP" + std::to_string(modelID));
    root["children"] = Json::array({std::move(blade), std::move(glow)});
    return ModelContent_cpp::Layout(std::move(root));
}

// Expects width * height * 4 bytes, bottom row first, as Picture::encode lays them out.
engine::codec::Bytes sheetTexture(int width, int height, engine::codec::ByteView rgba) {
    engine::assets::TextureHeader header;
    header.width = width;
    header.height = height;
    header.formatCode = 4;
    header.wrap = 1;
    return engine::assets::encodeTexture(header, rgba);
}

std::string clipText(const ModelClip& clip) {
    // A length of zero or less becomes one second, so the keys below stay at distinct, rising
    // times.
    const float t = clip.seconds > 0.0f ? clip.seconds : 1.0f;
    // The body moves, never the root: the battle places the root.
    const Json curve = clip.loop ? Json{{"path", "D_POS/S_body"},
                                        {"property", "transform.localPosition.y"},
                                        {"keys", {{0.0f, 0.0f}, {t * 0.5f, 3.0f}, {t, 0.0f}}}}
                                 : Json{{"path", "D_POS/S_body"},
                                        {"property", "transform.localPosition.x"},
                                        {"keys", {{0.0f, 0.0f}, {t * 0.3f, 8.0f}, {t, 0.0f}}}};
    // Both curves begin and end at 0, so a loop repeats without a jump and a single play leaves
    // the body where it was. A loop of 2 seconds rises 3 units at 1 second; a single play of 2
    // seconds moves 8 units sideways at 0.6.
    return engine::codec::dumpJson(Json{{"format", "clip/1"},
                                        {"name", clip.name},
                                        {"length", t},
                                        {"wrap", clip.loop ? "loop" : "once"},
                                        {"curves", Json::array({curve})}});
}

engine::assets::BundleWriter sampleModelBundle(const ModelSet& set) {
    using engine::assets::AssetKind;
    engine::assets::BundleWriter bundle;
    // A refused asset ends the build with an exception that names it, so no incomplete bundle is
    // returned.
    auto add = [&bundle](const std::string& name, AssetKind kind, engine::codec::Bytes bytes) {
        std::string error;
        if (!bundle.add(name, kind, std::move(bytes), &error))
            throw std::logic_error("sample models: cannot add " + name + ": " + error);
    };
    auto text = [](const std::string& s) { return engine::codec::Bytes(s.begin(), s.end()); };
    // Textures first: a material finds its texture when it loads.
    add(std::string(ModelContent_cpp::kShadowSheet), AssetKind::Texture2D, ModelContent_cpp::ShadowSheet().encode());
    add(std::string(ModelContent_cpp::kWeaponSheet), AssetKind::Texture2D, ModelContent_cpp::WeaponSheet().encode());
    add(std::string(ModelContent_cpp::kShadowMaterial), AssetKind::Material,
        text(engine::codec::dumpJson(ModelContent_cpp::Material(
            ModelContent_cpp::kShadowSheet, ModelContent_cpp::kShadowW, ModelContent_cpp::kShadowH, "FFFFFFFF"))));
    // The set drops repeated ids and sorts them, so the order in the bundle does not depend on the
    // order of the input.
    for (const std::uint16_t pic : std::set<std::uint16_t>(set.picIDs.begin(), set.picIDs.end())) {
        add(ModelContent_cpp::SheetName(pic), AssetKind::Texture2D, ModelContent_cpp::CharacterSheet(pic).encode());
        add(ModelContent_cpp::MaterialName(pic), AssetKind::Material,
            text(engine::codec::dumpJson(ModelContent_cpp::Material(
                ModelContent_cpp::SheetName(pic), ModelContent_cpp::kSheet, ModelContent_cpp::kSheet, "FFFFFFFF"))));
        add("CM" + std::to_string(pic), AssetKind::Prefab, text(modelLayout(pic)));
    }
    const std::set<std::int32_t> models(set.weaponModelIDs.begin(), set.weaponModelIDs.end());
    std::set<std::int32_t> pieces;
    for (const std::int32_t model : models) {
        // The shifted id keeps a weapon's colour apart from that of the character with the same
        // number: model 1 uses id 8, a hue of 176 degrees against 67. The cast wraps large ids,
        // which affects only the colour.
        const ModelContent_cpp::Rgba tint = ModelContent_cpp::ColourOf(static_cast<std::uint16_t>(model * 5 + 3), 1.0f);
        // All weapons share one sheet and differ by this colour. One material serves the up to
        // three pieces below.
        add(ModelContent_cpp::WeaponMaterialName(model), AssetKind::Material,
            text(engine::codec::dumpJson(ModelContent_cpp::Material(
                ModelContent_cpp::kWeaponSheet, ModelContent_cpp::kWeaponW, ModelContent_cpp::kWeaponH,
                engine::text::format8("{0:X2}{1:X2}{2:X2}FF", int{tint.r}, int{tint.g}, int{tint.b})))));
        // Which pieces a weapon uses depends on its type's skeleton rule: all three are there.
        for (const std::int32_t id : {model, model * 10 + 1, model * 10 + 2}) {
            // A piece number that is a weapon model of its own is that model's.
            if ((id != model && models.contains(id)) || !pieces.insert(id).second) continue;
            // With models 1 and 11, model 1 adds WP1 and WP12 but leaves WP11 to model 11, which
            // adds WP11, WP111 and WP112 in its own colour.
            add("WP" + std::to_string(id), AssetKind::Prefab, text(weaponLayout(id, model)));
        }
    }
    std::set<std::string> clips;
    // The first clip of a name wins; later ones with the same name are skipped, even if their
    // length or loop differs.
    for (const ModelClip& clip : set.clips)
        if (clips.insert(clip.name).second) add(clip.name, AssetKind::AnimationClip, text(clipText(clip)));
    return bundle;
}

}  // namespace content
