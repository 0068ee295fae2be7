#pragma once

#include "data/TSkill.h"
#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class ModelAnimController;

// The shared battle and UI effects.
class EffectManager {
public:
    // Name of the persistent root of the touch feedback effects.
    static constexpr std::string_view TOUCH_EFFECT_ROOT = "TouchEffect";

    // Creates, once, the four tap effects and the drag effect under the touch root; later calls create nothing.
    static void LoadTouchEffect();
    // Plays the named particle effect under iParent at iOffset, mirrored when iFlip, in sort order iSortOrder.
    // The effects are played once their player exists; until then the request is only noted.
    static void PlayEft(std::string_view iEffName, engine::SceneObject* iParent, const engine::Vec3& iOffset,
                        bool iFlip, int iSortOrder);
    // Plays the named effect under parent in the world root's space, owned by a model, at the offset (x negated
    // when flip) and rotation, sorted by height on the render layer. Noted until the effects are drawn.
    static void PlayEft(std::string_view iEffName, engine::Transform* iParent, engine::Transform* iWorld,
                        ModelAnimController* iRealParent, const engine::Vec3& iOffset, const engine::Vec3& iRot,
                        const engine::Vec3& iOffset2, bool iFlip, float iHeight, ERenderLayer iLayer);

    // ---- what the timeline effect events call (battle/view/EffectManager_StubsTimeline.cpp) ----
    // One effect object from a play record; with a skill it carries the hit data to its targets.
    static void PlayEft(const TEffectPlayInfo& info);
    // iAbsoluteOffset + iRelativeOffset, the relative x negated when iFlip.
    static engine::Vec3 GetFlipPosition(const engine::Vec3& iAbsoluteOffset, const engine::Vec3& iRelativeOffset,
                                        bool iFlip);
    // The rotation, its y replaced by |y| + 180 when iFlip.
    static engine::Vec3 GetFlipRotation(const engine::Vec3& iRotation, bool iFlip);
};
