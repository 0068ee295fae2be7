#pragma once

#include <string_view>

// The shared battle and UI effects.
class EffectManager {
public:
    // Name of the persistent root of the touch feedback effects.
    static constexpr std::string_view TOUCH_EFFECT_ROOT = "TouchEffect";

    // Creates, once, the four tap effects and the drag effect under the touch root; later calls create nothing.
    static void LoadTouchEffect();
};
