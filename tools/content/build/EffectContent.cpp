#include "content/build/EffectContent.h"

#include "app/BattleConst.h"
#include "content/build/ModelContent.h"
#include "engine/codec/Json.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace content {

namespace effect_content {

using engine::codec::Json;

// How one effect looks: its particles and whether it lasts.
struct Look {
    float duration;
    bool loop;
    float rate;
    float lifetime;
    float speed;
    float size;
    float radius;
};

// The soft disc every effect's glow shows, tinted by the effect's own material.
constexpr std::string_view kGlowSheet = "T_EffectGlow";
constexpr int kGlowSide = 32;

engine::codec::Bytes GlowSheet() {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kGlowSide * kGlowSide * 4);
    for (int y = 0; y < kGlowSide; ++y) {
        for (int x = 0; x < kGlowSide; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kGlowSide * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kGlowSide * 2.0f - 1.0f;
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(255.0f * fall * fall)});
        }
    }
    return sheetTexture(kGlowSide, kGlowSide, rgba);
}

std::string GlowMaterialName(std::string_view effect) { return "M_" + std::string(effect); }

std::string GlowMaterial(std::string_view colour) {
    return engine::codec::dumpJson(
        Json{{"format", "material/1"},
             {"shader", "Unlit/Transparent Colored"},
             {"queue", 3000},
             {"texture", {{"asset", std::string(kGlowSheet)}, {"rect", {0, 0, kGlowSide, kGlowSide}}}},
             {"color", std::string(colour)}});
}

// A layout whose root carries the particle system and its renderer, as the effect player expects.
// With a glow material, a child "Glow" shows the soft disc under the particles in its colour.
std::string EffectLayout(std::string_view rootName, const Look& look, std::uint32_t seed, bool hitBox = false,
                         std::string_view glowMaterial = {}) {
    Json particles = {{"type", "ParticleSystem"},
                      {"duration", look.duration},
                      {"loop", look.loop},
                      {"rate", look.rate},
                      {"startLifetime", look.lifetime},
                      {"startSpeed", look.speed},
                      {"startSize", look.size},
                      {"shape", "circle"},
                      {"radius", look.radius},
                      {"maxParticles", 64},
                      {"seed", seed}};
    Json renderer = {{"type", "ParticleRenderer"}, {"sortingOrder", 0}};
    Json components = Json::array({particles, renderer});
    if (hitBox) components.push_back(Json{{"type", "BoxCollider"}, {"size", Json::array({40, 40, 0})}});
    // Effects play on the battle field and over the screens, both drawn by the UI camera: they are on its layer.
    Json root = {{"name", std::string(rootName)}, {"layer", "UI"}, {"components", components}};
    if (!glowMaterial.empty()) {
        const float side = 2.0f * look.radius + 2.0f * look.size;
        const Json quad = {{"type", "MeshRenderer"},
                           {"quadSize", {side, side}},
                           {"material", std::string(glowMaterial)},
                           {"sortingOrder", 0}};
        root["children"] = Json::array({Json{{"name", "Glow"}, {"layer", "UI"}, {"components", Json::array({quad})}}});
    }
    return engine::codec::dumpJson(Json{{"format", "layout/1"}, {"root", root}});
}

engine::codec::Bytes Bytes(const std::string& text) { return engine::codec::Bytes(text.begin(), text.end()); }

// The battle's named effects: the lasting status effects, flight, full gauge, the bomb, revival and the attack raise.
struct NamedEffect {
    std::string_view name;
    Look look;
    std::string_view colour;
};
std::span<const NamedEffect> NamedEffects() {
    // clang-format off
    static constexpr Look lasting{1.0f, true, 12, 0.8f, 18, 10, 24};
    static constexpr NamedEffect effects[] = {
        {BattleConst::EFFECT_BURN,       lasting,                              "FF5020B0"},
        {BattleConst::EFFECT_FREEZE,     lasting,                              "66CCFFB0"},
        {BattleConst::EFFECT_CONTROL,    lasting,                              "CC55FFB0"},
        {BattleConst::EFFECT_FRIGHTEN,   lasting,                              "707080B0"},
        {BattleConst::EFFECT_PARALYSE,   lasting,                              "FFFF33B0"},
        {BattleConst::EFFECT_WEAKEN,     lasting,                              "55FF55B0"},
        {BattleConst::EFFECT_FORCE_LOCK, lasting,                              "3050FFB0"},
        {BattleConst::EFFECT_FLY,        {1.0f, true, 20, 0.5f, -30, 8, 30},   "33FFFF90"},
        {BattleConst::EFFECT_SP_FULL,    {1.0f, true, 16, 1.0f, 25, 12, 40},   "FFD933A0"},
        {BattleConst::EFFECT_BOMB,       {1.2f, false, 60, 0.6f, 80, 20, 10},  "FF8000D0"},
        {BattleConst::EFFECT_REBORN,     {1.5f, false, 40, 0.8f, 50, 14, 20},  "FFFFFFD0"},
        {BattleConst::EFFECT_ATK_BUFF,   {1.0f, false, 30, 0.6f, 40, 10, 16},  "FF3030C0"},
    };
    // clang-format on
    return effects;
}

}  // namespace effect_content

engine::assets::BundleWriter sampleEffectBundle(std::span<const std::string> timelineEffects,
                                                std::span<const std::string> weaponEffects) {
    using namespace effect_content;
    // clang-format off
    // The hit bursts and the weapons' glows take their colours in turn.
    constexpr std::array<std::string_view, 6> kBurstColours{"FFF0A0C0", "FF9090C0", "A0FFA0C0",
                                                             "A0C0FFC0", "FFA0FFC0", "FFC080C0"};
    constexpr std::array<std::string_view, 3> kWeaponColours{"FFE08090", "80E0FF90", "E080FF90"};
    // clang-format on
    engine::assets::BundleWriter bundle;
    const auto add = [&bundle](const std::string& name, engine::assets::AssetKind kind, engine::codec::Bytes bytes) {
        std::string error;
        if (!bundle.add(name, kind, std::move(bytes), &error))
            throw std::logic_error("sample effects: " + name + ": " + error);
    };
    // The texture first: a material finds its texture when it loads.
    add(std::string(kGlowSheet), engine::assets::AssetKind::Texture2D, GlowSheet());
    std::uint32_t seed = 1;
    const auto addEffect = [&](const std::string& name, const Look& look, bool hitBox, std::string_view colour) {
        add(GlowMaterialName(name), engine::assets::AssetKind::Material, Bytes(GlowMaterial(colour)));
        add(name, engine::assets::AssetKind::Prefab,
            Bytes(EffectLayout(name, look, seed++, hitBox, GlowMaterialName(name))));
    };
    for (const NamedEffect& e : NamedEffects()) addEffect("EF" + std::string(e.name), e.look, false, e.colour);
    std::set<std::string> added;
    const auto addAll = [&](std::span<const std::string> names, const Look& look, bool hitBox,
                            std::span<const std::string_view> colours) {
        for (const std::string& name : names) {
            // Several weapons may share one glow.
            if (!added.insert(name).second) continue;
            addEffect(name, look, hitBox, colours[(added.size() - 1) % colours.size()]);
        }
    };
    addAll(timelineEffects, {0.6f, false, 40, 0.4f, 60, 14, 12}, true, kBurstColours);
    // A held weapon's glow lasts as long as the weapon shows and carries no hit.
    addAll(weaponEffects, {1.0f, true, 10, 0.6f, 12, 6, 8}, false, kWeaponColours);
    return bundle;
}

std::map<std::string, engine::codec::Bytes> shippedTouchEffects() {
    using namespace effect_content;
    // Design pixels of the UI: a short burst at the tap, a steady trail under the dragging finger.
    const Look tap{0.4f, false, 0, 0.4f, 90, 14, 4};
    const Look drag{1.0f, true, 30, 0.3f, 20, 10, 6};
    std::map<std::string, engine::codec::Bytes> out;
    // Each particle shows the soft disc the other effects' glows show; without a material it would be a plain
    // white square.
    const std::string sheet = "TouchEffect/" + std::string(kGlowSheet);
    const std::string material = "TouchEffect/" + GlowMaterialName("Touch");
    Json glowMaterial = Json::parse(GlowMaterial("FFFFFFD0"));
    glowMaterial["texture"]["asset"] = sheet;
    out.emplace("Resources/" + sheet + ".vtex", GlowSheet());
    out.emplace("Resources/" + material + ".mat.json", Bytes(engine::codec::dumpJson(glowMaterial)));
    // The copies' direct children draw above every screen, so the particles sit on a child.
    const auto layoutWithGlow = [&material](std::string_view name, const Look& look, std::uint32_t seed) {
        Json glow = Json::parse(EffectLayout("Glow", look, seed))["root"];
        glow["components"][1]["material"] = material;
        if (look.rate == 0) glow["components"][0]["bursts"] = Json::array({Json::array({0.0, 12})});
        const Json root = {{"name", std::string(name)}, {"layer", "UI"}, {"children", Json::array({glow})}};
        return engine::codec::dumpJson(Json{{"format", "layout/1"}, {"root", root}});
    };
    out.emplace("Resources/TouchEffect/EF00017.layout.json", Bytes(layoutWithGlow("EF00017", tap, 17)));
    out.emplace("Resources/TouchEffect/EF00018.layout.json", Bytes(layoutWithGlow("EF00018", drag, 18)));
    return out;
}

std::map<std::string, engine::codec::Bytes> shippedParticleEffects() {
    using namespace effect_content;
    std::map<std::string, engine::codec::Bytes> out;
    // The same templates as the bundle's (seeds in the bundle's order), so that a listed file plays what it shows.
    std::uint32_t seed = 1;
    for (const NamedEffect& e : NamedEffects()) {
        const std::string name = "EF" + std::string(e.name);
        out.emplace("Resources/ParticleEffect/battle/" + name + ".layout.json",
                    Bytes(EffectLayout(name, e.look, seed++, false, GlowMaterialName(name))));
    }
    return out;
}

}  // namespace content
