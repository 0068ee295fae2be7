/*
 * Turns the sample figure into five numbered figure characters, adds one character that has only a
 * picture, and packs them for the resource tree. For each figure, figureCharacter rebuilds the
 * sample, rearranges its model JSON, recolours its texture and adds motions and expressions, while
 * figureTemplate writes a layout that refers to those files by name. The two functions share no
 * data, so their names and file counts have to be kept in step by hand. addFigureCharacters stores
 * the finished bundles first and then the picture's records.
 */
#include "content/build/FigureCharacters.h"

#include "engine/assets/TextureAsset.h"
#include "engine/codec/Json.h"
#include "engine/testkit/FigureBuilder.h"
#include "engine/text/Format.h"

#include <cmath>
#include <stdexcept>

namespace content {

namespace figure_characters {

using engine::codec::Json;
using engine::testkit::FigureCurve;
using engine::testkit::figureExpression;
using engine::testkit::FigureExpressionItem;
using engine::testkit::figureMotion;

// The number is not padded: Name("L2D", 3) gives "L2D3".
std::string Name(const char* prefix, int n) { return prefix + std::to_string(n); }

// Whatever is not overwritten here comes from `like`. The callers pass four points, as many as the
// skirt outline they copy.
Json Outline(const Json& like, const std::string& id, const std::string& part, std::vector<float> xy, int order) {
    Json d = like;
    d["id"] = id;
    d["part"] = part;
    d["order"] = order;
    d["vertices"] = xy;
    d.erase("keyforms");
    return d;
}

// The sample model with its touch areas laid out as the characters have them: 0 the head, 2 the face (drawn in
// front of the head and turning with it), 3 the chest, 4 the waist, 15 and 16 the hands (the left one on the arm
// the pose can hide) and 25 the skirt.
std::string Model(const std::string& sample) {
    // The parse result is dereferenced directly, so `sample` must be valid JSON.
    Json model = *engine::codec::parseJson(sample);
    // This is a reference into `model`: assigning to it at the end is what changes the dumped
    // text.
    Json& drawables = model["drawables"];
    Json head, chest, skirt;
    for (const Json& d : drawables) {
        if (d["id"] == "D_REF.00") head = d;
        if (d["id"] == "D_REF.02") chest = d;
        if (d["id"] == "D_REF.25") skirt = d;
    }
    Json out = Json::array();
    for (Json& d : drawables) {
        // In the sample, id 02 is the chest. Here 02 has to be the face, so the chest is left out
        // and comes back below as 03.
        if (d["id"] == "D_REF.02") continue;
        out.push_back(d);
    }
    Json face = head;
    face["id"] = "D_REF.02";
    face["order"] = 1010;
    // Eight points, as in the head outline, so the keyforms copied from the head still fit and the
    // face turns with it.
    face["vertices"] =
        std::vector<float>{420, 330, 580, 330, 620, 400, 620, 500, 580, 560, 420, 560, 380, 500, 380, 400};
    // The copied keyforms carry an order per key, 1000 from the head. Changing only the drawable's
    // own order would leave those at the head's level.
    for (Json& o : face["keyforms"]["orders"]) o = 1010;
    out.push_back(face);
    chest["id"] = "D_REF.03";
    out.push_back(chest);
    // The waist fills the gap between the chest, which ends at y 900, and the skirt, which starts
    // at y 1000.
    out.push_back(Outline(skirt, "D_REF.04", "PARTS_01_REF", {380, 900, 620, 900, 630, 1000, 370, 1000}, 1000));
    // The hands cover the last 100 units of the arm rectangles, which run from y 700 to 1180, and
    // sit on the same parts as those arms.
    out.push_back(Outline(skirt, "D_REF.15", "PARTS_ARM_A", {250, 1080, 360, 1080, 360, 1180, 250, 1180}, 1000));
    out.push_back(Outline(skirt, "D_REF.16", "PARTS_ARM_A2", {640, 1080, 750, 1080, 750, 1180, 640, 1180}, 1000));
    drawables = out;
    return model.dump();
}

// Each character wears its own colours: hair and dress take a rotation of their channels, the skin stays.
FigureTexture Tinted(FigureTexture texture, int n) {
    // Character 1 keeps the sample's colours.
    if (n <= 1) return texture;
    for (std::size_t i = 0; i + 3 < texture.rgba.size(); i += 4) {
        std::uint8_t* p = &texture.rgba[i];
        // Both skin tones of the sample pass, (250, 222, 204) and (222, 180, 160). So do the white
        // of the eyes and the collar, which therefore keep their colour too.
        const bool skin = p[0] > 200 && p[1] > 160 && p[2] > 140;
        if (skin || p[3] == 0) continue;
        // The channels are copied first because the assignments below overwrite the values they
        // read from.
        const std::uint8_t r = p[0], g = p[1], b = p[2];
        // The sample's hair (92, 52, 44) becomes (52, 44, 92) for n = 2 and (44, 92, 52) for n =
        // 3.
        if (n % 3 == 2) {
            p[0] = g, p[1] = b, p[2] = r;
        } else if (n % 3 == 0) {
            p[0] = b, p[1] = r, p[2] = g;
        } else {
            // Red and blue are inverted and green stays: for n = 4 the hair becomes (163, 52,
            // 211).
            p[0] = static_cast<std::uint8_t>(255 - r), p[1] = g, p[2] = static_cast<std::uint8_t>(255 - b);
        }
    }
    return texture;
}

}  // namespace figure_characters

SampleFigure figureCharacter(int n) {
    using namespace figure_characters;
    const SampleFigure sample = makeSampleFigure();
    SampleFigure f;
    f.texture = Tinted(sample.texture, n);
    const std::string moc = Name("L2D", n) + ".moc";
    f.files[moc] = Model(sample.files.at(kSampleFigureModel));
    // Lookups use at(), so a file missing from the sample throws instead of adding an empty one.
    for (const char* idle : {"I01.mtn", "I02.mtn", "I03.mtn"}) f.files[idle] = sample.files.at(idle);
    f.files["A01.mtn"] = sample.files.at("A01.mtn");
    // clang-format off
    f.files["A02.mtn"] = figureMotion({{"PARAM_ANGLE_Y", {{0, 0}, {300, -15}, {600, 5}, {900, -15}, {1500, 0}}}}, 200, 200);
    f.files["A03.mtn"] = figureMotion({{"PARAM_ANGLE_Z", {{0, 0}, {500, -20}, {1500, -20}, {2000, 0}}},
                                       {"PARAM_BODY_ANGLE_Z", {{0, 0}, {500, -6}, {1500, -6}, {2000, 0}}}}, 200, 300);
    // At 1 the sample's model moves the left arm by (150, -80) and raises its order from 200 to
    // 450, past the body's 300.
    f.files["A04.mtn"] = figureMotion({{"PARAM_ARM_L_FRONT", {{0, 0}, {400, 1}, {1600, 1}, {2000, 0}}}}, 200, 300);
    f.files["A05.mtn"] = figureMotion({{"PARAM_ANGLE_X", {{0, 0}, {250, 20}, {750, -20}, {1250, 20}, {1500, 0}}},
                                       {"PARAM_MOUTH_OPEN_Y", {{0, 0}, {300, 1}, {1200, 1}, {1500, 0}}}}, 200, 200);
    // clang-format on
    f.files["F01.exp"] = sample.files.at("F01.exp");
    f.files["F02.exp"] = sample.files.at("F02.exp");
    // The strength k grows with the number, from 3/14 (about 0.21) to 1, so the expressions differ
    // in blush. The eyes go one way for odd numbers and the other for even ones.
    for (int e = 3; e <= 14; ++e) {
        const float k = static_cast<float>(e) / 14.0f;
        std::vector<FigureExpressionItem> items{{"PARAM_CHEEK", k, "set"},
                                                {"PARAM_EYE_BALL_Y", (e % 2 ? 0.3f : -0.3f), "add"}};
        // Negative because the model declares this parameter from -1 to 0. Expression 12 is
        // divisible by 3 and by 4 and gets both extras.
        if (e % 3 == 0) items.push_back({"PARAM_Eye_light", -k, "add"});
        if (e % 4 == 0) items.push_back({"PARAM_MOUTH_OPEN_Y", 0.5f, "set"});
        f.files[engine::text::format8("F{0:D2}.exp", e)] = figureExpression(items, 300, 300);
    }
    f.files[Name("L2D", n) + ".physics"] = sample.files.at(kSampleFigurePhysics);
    f.files[Name("L2D", n) + ".pose"] = sample.files.at(kSampleFigurePose);
    f.files[Name("L2D", n) + "_TALK.mtn"] = sample.files.at(kSampleFigureTalk);
    return f;
}

std::string figureTemplate(int n) {
    using figure_characters::Json;
    const std::string id = figure_characters::Name("L2D", n);
    auto asset = [](const std::string& name) { return Json{{"asset", name}, {"kind", "TextAsset"}}; };
    // Numbers run from 1 to `count`. The counts passed below have to equal what figureCharacter
    // writes: 3 idles, 5 actions and 14 expressions.
    auto assets = [&](const char* fmt, int count) {
        Json list = Json::array();
        for (int i = 1; i <= count; ++i) list.push_back(asset(engine::text::format8(fmt, i)));
        return list;
    };
    Json model{{"type", "L2DModel"},
               {"mMocFile", asset(id + ".moc")},
               {"mPhysicsFile", asset(id + ".physics")},
               {"mPoseFile", asset(id + ".pose")},
               {"mLipSyncFile", asset(id + "_TALK.mtn")},
               {"mTextureFileNameAy", Json::array({id + "_00"})},
               {"mIdleMtnFilesAy", assets("I{0:D2}.mtn", 3)},
               {"mMainMtnFilesAy", assets("A{0:D2}.mtn", 5)},
               {"mExpFilesAy", assets("F{0:D2}.exp", 14)}};
    Json layout{{"format", "layout/1"}, {"root", Json{{"name", id}, {"components", Json::array({model})}}}};
    return layout.dump();
}

std::string pictureTemplate() {
    using figure_characters::Json;
    // Three authored areas: the face in front (z 0.35), the head behind it, the chest furthest back.
    auto sensor = [](int n, std::vector<std::vector<float>> points, float z) {
        // The number in the name is the touch area's id. Areas 0 and 2 overlap from y 140 to 220,
        // where z decides which one lies in front.
        return Json{{"name", "sensor" + std::to_string(n)},
                    {"layer", "UI"},
                    {"pos", {0, 0, z}},
                    {"components", Json::array({Json{{"type", "PolygonCollider2D"}, {"points", points}}})}};
    };
    Json root{{"name", figure_characters::Name("T2D", kPictureCharacter)},
              {"layer", "UI"},
              {"components", Json::array({Json{{"type", "TextureWidget"}, {"size", {400, 600}}, {"depth", 2}}})},
              {"children", Json::array({sensor(0, {{-110, 140}, {110, 140}, {110, 290}, {-110, 290}}, 0.1f),
                                        sensor(2, {{-80, 60}, {80, 60}, {80, 220}, {-80, 220}}, 0.35f),
                                        sensor(3, {{-120, -120}, {120, -120}, {120, 60}, {-120, 60}}, 0.0f)})}};
    return Json{{"format", "layout/1"}, {"root", root}}.dump();
}

std::map<std::string, engine::assets::BundleWriter> figureCharacterBundles() {
    using engine::assets::AssetKind;
    std::map<std::string, engine::assets::BundleWriter> out;
    // A refused asset throws, since the names and contents are produced by this program and not by
    // input.
    auto add = [](engine::assets::BundleWriter& bundle, const std::string& name, AssetKind kind,
                  engine::codec::Bytes bytes) {
        std::string error;
        if (!bundle.add(name, kind, std::move(bytes), &error))
            throw std::logic_error("figure characters: cannot add " + name + ": " + error);
    };
    auto text = [](const std::string& s) { return engine::codec::Bytes(s.begin(), s.end()); };
    for (int n = 1; n <= kFigureCharacterCount; ++n) {
        const SampleFigure f = figureCharacter(n);
        engine::assets::BundleWriter& bundle = out["live2d/l2d" + std::to_string(n) + ".pkg"];
        add(bundle, figure_characters::Name("L2D", n), AssetKind::Prefab, text(figureTemplate(n)));
        engine::assets::TextureHeader header;
        header.width = f.texture.width;
        header.height = f.texture.height;
        header.formatCode = 4;
        header.wrap = 1;
        // The "_00" name must match mTextureFileNameAy in figureTemplate.
        add(bundle, figure_characters::Name("L2D", n) + "_00", AssetKind::Texture2D,
            engine::assets::encodeTexture(header, f.texture.rgba));
        for (const auto& [name, body] : f.files) add(bundle, name, AssetKind::TextAsset, text(body));
    }
    add(out["live2d/t2d" + std::to_string(kPictureCharacter) + ".pkg"],
        figure_characters::Name("T2D", kPictureCharacter), AssetKind::Prefab, text(pictureTemplate()));
    return out;
}

// Written out literally, so changing kPictureCharacter does not change this path.
std::string pictureContainerPath() { return "l2dpng/l2dpng00006.pkg"; }

std::vector<PngRecord> pictureRecords() {
    // A plain silhouette: a head over a dress, in colour (RGB24) and alpha (Alpha8) records, rows bottom up.
    constexpr int kSide = 256;
    engine::codec::Bytes rgb(static_cast<std::size_t>(kSide * kSide * 3), 0);
    engine::codec::Bytes alpha(static_cast<std::size_t>(kSide * kSide), 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float fx = static_cast<float>(x) - 128.0f;
            const float fy = static_cast<float>(y);
            const bool head = std::hypot(fx, fy - 190.0f) < 42.0f;
            // The half width is 30 at the neck (y 150) and grows by 0.45 a row to 97.5 at y 0,
            // which is the bottom row.
            const bool dress = fy < 150.0f && std::fabs(fx) < 30.0f + (150.0f - fy) * 0.45f;
            if (!head && !dress) continue;
            const std::size_t i = static_cast<std::size_t>(y * kSide + x);
            // Head and dress overlap just below y 150, and there the head's colour wins.
            const std::uint8_t colour[3] = {head ? std::uint8_t{250} : std::uint8_t{180},
                                            head ? std::uint8_t{220} : std::uint8_t{60},
                                            head ? std::uint8_t{200} : std::uint8_t{90}};
            for (int c = 0; c < 3; ++c) rgb[i * 3 + static_cast<std::size_t>(c)] = colour[c];
            alpha[i] = 255;
        }
    }
    const std::string name = "CBPNG" + std::to_string(kPictureCharacter);
    return {{name + "_rgb", MakePngResource(kSide, 3, rgb)}, {name + "_alpha", MakePngResource(kSide, 1, alpha)}};
}

bool addFigureCharacters(ResourceTree& tree, std::int64_t version, std::string& error) {
    for (const auto& [path, bundle] : figureCharacterBundles()) {
        // Stops at the first failure and does not take back bundles added before it. A failure
        // while building the bundles throws instead of returning false.
        if (!tree.AddBundle(path, bundle, version, &error)) return false;
    }
    return tree.AddPngContainer(pictureContainerPath(), pictureRecords(), version, &error);
}

}  // namespace content
