#include "battle/view/EffectManager.h"

#include "battle/BattleLog.h"
#include "engine/core/Log.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 5> kTouchEffectNames = {"TouchEffect01", "TouchEffect02", "TouchEffect03",
                                                               "TouchEffect04", "DragEffect"};

}  // namespace

// The effects wait hidden until a touch shows one; the root lives through scene loads so that every scene gets
// the same feedback.
void EffectManager::LoadTouchEffect() {
    if (engine::scene::find(TOUCH_EFFECT_ROOT) != nullptr) return;
    engine::SceneObject* root = engine::scene::createObject(TOUCH_EFFECT_ROOT);
    engine::scene::dontDestroyOnLoad(root);
    for (const std::string_view name : kTouchEffectNames) {
        engine::SceneObject* effect = engine::scene::createObject(name, root);
        effect->setActive(false);
    }
}

void EffectManager::PlayEft(std::string_view iEffName, engine::SceneObject* iParent, const engine::Vec3& iOffset,
                            bool iFlip, int iSortOrder) {
    (void)iParent;
    engine::logf(engine::LogLevel::Info, "EffectManager", "PlayEft {}", iEffName);
    BattleLog::add(BattleLogKind::Effect, iEffName,
                   {double(iOffset.x), double(iOffset.y), double(iOffset.z), iFlip ? 1.0 : 0.0, double(iSortOrder)});
}

void EffectManager::PlayEft(std::string_view iEffName, engine::Transform* iParent, engine::Transform* iWorld,
                            ModelAnimController* iRealParent, const engine::Vec3& iOffset, const engine::Vec3& iRot,
                            const engine::Vec3& iOffset2, bool iFlip, float iHeight, ERenderLayer iLayer) {
    (void)iParent;
    (void)iWorld;
    (void)iRealParent;
    (void)iOffset2;
    BattleLog::add(BattleLogKind::Effect, iEffName,
                   {double(iOffset.x), double(iOffset.y), double(iOffset.z), double(iRot.x), double(iRot.y),
                    double(iRot.z), iFlip ? 1.0 : 0.0, double(iHeight), double(static_cast<std::int32_t>(iLayer))});
}
