/*
 * Keeps one process-wide table of replaceable functions through which game data and resources are
 * looked up. The table starts with defaults: most return fixed or empty values, while the skeleton
 * rule, load and bundle path consult real data. Callers change hooks through the reference from
 * Get, and Reset puts every default back.
 */
#include "res/MMSTables.h"

#include "data/GData.h"
#include "engine/assets/Assets.h"
#include "res/RMS.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>

namespace {

// Through the resource index and its bundles.
FrameTask DefaultLoad(std::string name, std::shared_ptr<engine::AssetRef<>> out) {
    auto holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(std::move(name), holder, nullptr, nullptr);
    // Runs only after the yielded load has finished; a null out discards the result.
    if (out) *out = holder->loadedObj;
}

MMSTables::Hooks Defaults() {
    MMSTables::Hooks h;
    h.charModelName = [](std::uint16_t) { return MMSTables::ModelName(10003, 0); };
    h.weaponData = [](std::int32_t) { return MMSWeapon{}; };
    h.weaponSkeletonRule = [](std::uint8_t kind) -> std::uint8_t {
        // Uses find because operator[] would insert unknown kinds into the shared dictionary.
        const auto it = GData::mWeaponSkeletonDic.find(kind);
        return it != GData::mWeaponSkeletonDic.end() ? it->second : 0;
    };
    h.charSkill = [](std::uint16_t) { return MMSCharSkill{}; };
    h.itemEffect = [](std::uint16_t) { return std::string(); };
    h.overwriteEffName = [](const std::string& effName, std::uint16_t) { return effName; };
    h.loadMotionData = [](PacketData&) {};
    h.loadCharSkillData = [](PacketData&) {};
    h.load = [](std::string name, std::shared_ptr<engine::AssetRef<>> out) {
        return DefaultLoad(std::move(name), std::move(out));
    };
    h.bundlePath = [](const std::string& name) { return RMS::Inst()->FindBundlePath(name); };
    return h;
}

MMSTables::Hooks& Storage() {
    // Built on first call, so use during static initialisation still finds a complete table.
    static MMSTables::Hooks hooks = Defaults();
    return hooks;
}

const engine::ResetHookId kReset = engine::addResetHook([] { MMSTables::Reset(); });

}  // namespace

std::string MMSTables::ModelName(std::int32_t pictureID, std::int32_t modelIndex) {
    // Picture 10003 with index 2 gives "CM10003_2".
    if (modelIndex != 0) return fmt::format("CM{}_{}", pictureID, modelIndex);
    return fmt::format("CM{}", pictureID);
}

MMSTables::Hooks& MMSTables::Get() {
    (void)kReset;
    return Storage();
}

// Assigns in place, so references from Get stay valid but lose replaced hooks.
void MMSTables::Reset() { Storage() = Defaults(); }
