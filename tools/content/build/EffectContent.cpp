#include "content/build/EffectContent.h"

#include "battle/BattleConst.h"
#include "engine/codec/Json.h"

#include <set>
#include <stdexcept>
#include <string_view>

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

// A layout whose root carries the particle system and its renderer, as the effect player expects.
std::string EffectLayout(std::string_view rootName, const Look& look, std::uint32_t seed, bool hitBox = false) {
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
    Json root = {{"name", std::string(rootName)}, {"components", components}};
    return engine::codec::dumpJson(Json{{"format", "layout/1"}, {"root", root}});
}

engine::codec::Bytes Bytes(const std::string& text) { return engine::codec::Bytes(text.begin(), text.end()); }

}  // namespace effect_content

engine::assets::BundleWriter sampleEffectBundle(std::span<const std::string> timelineEffects,
                                                std::span<const std::string> weaponEffects) {
    using namespace effect_content;
    // clang-format off
    const Look lasting{1.0f, true, 12, 0.8f, 18, 10, 24};
    const struct { std::string_view name; Look look; } effects[] = {
        {BattleConst::EFFECT_BURN, lasting},      {BattleConst::EFFECT_FREEZE, lasting},
        {BattleConst::EFFECT_CONTROL, lasting},   {BattleConst::EFFECT_FRIGHTEN, lasting},
        {BattleConst::EFFECT_PARALYSE, lasting},  {BattleConst::EFFECT_WEAKEN, lasting},
        {BattleConst::EFFECT_FORCE_LOCK, lasting},
        {BattleConst::EFFECT_FLY, {1.0f, true, 20, 0.5f, -30, 8, 30}},
        {BattleConst::EFFECT_SP_FULL, {1.0f, true, 16, 1.0f, 25, 12, 40}},
        {BattleConst::EFFECT_BOMB, {1.2f, false, 60, 0.6f, 80, 20, 10}},
        {BattleConst::EFFECT_REBORN, {1.5f, false, 40, 0.8f, 50, 14, 20}},
        {BattleConst::EFFECT_ATK_BUFF, {1.0f, false, 30, 0.6f, 40, 10, 16}},
    };
    // clang-format on
    engine::assets::BundleWriter bundle;
    std::uint32_t seed = 1;
    for (const auto& e : effects) {
        const std::string name = "EF" + std::string(e.name);
        std::string error;
        if (!bundle.add(name, engine::assets::AssetKind::Prefab, Bytes(EffectLayout(name, e.look, seed++)), &error))
            throw std::logic_error("sample effects: " + name + ": " + error);
    }
    std::set<std::string> added;
    const auto addAll = [&](std::span<const std::string> names, const Look& look, bool hitBox) {
        for (const std::string& name : names) {
            // Several weapons may share one glow.
            if (!added.insert(name).second) continue;
            std::string error;
            if (!bundle.add(name, engine::assets::AssetKind::Prefab, Bytes(EffectLayout(name, look, seed++, hitBox)),
                            &error))
                throw std::logic_error("sample effects: " + name + ": " + error);
        }
    };
    addAll(timelineEffects, {0.6f, false, 40, 0.4f, 60, 14, 12}, true);
    // A held weapon's glow lasts as long as the weapon shows and carries no hit.
    addAll(weaponEffects, {1.0f, true, 10, 0.6f, 12, 6, 8}, false);
    return bundle;
}

std::map<std::string, engine::codec::Bytes> shippedTouchEffects() {
    using namespace effect_content;
    // Design pixels of the UI: a short burst at the tap, a steady trail under the dragging finger.
    const Look tap{0.4f, false, 0, 0.4f, 90, 14, 4};
    const Look drag{1.0f, true, 30, 0.3f, 20, 10, 6};
    std::map<std::string, engine::codec::Bytes> out;
    // The copies' direct children draw above every screen, so the particles sit on a child.
    const auto layoutWithGlow = [](std::string_view name, const Look& look, std::uint32_t seed) {
        Json glow = Json::parse(EffectLayout("Glow", look, seed))["root"];
        if (look.rate == 0) glow["components"][0]["bursts"] = Json::array({Json::array({0.0, 12})});
        const Json root = {{"name", std::string(name)}, {"children", Json::array({glow})}};
        return engine::codec::dumpJson(Json{{"format", "layout/1"}, {"root", root}});
    };
    out.emplace("Resources/TouchEffect/EF00017.layout.json", Bytes(layoutWithGlow("EF00017", tap, 17)));
    out.emplace("Resources/TouchEffect/EF00018.layout.json", Bytes(layoutWithGlow("EF00018", drag, 18)));
    return out;
}

}  // namespace content
