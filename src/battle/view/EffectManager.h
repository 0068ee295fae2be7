#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class SceneObject;
}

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
};
