#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <vector>

// Tween curves authored in a layout, read by the screens that play them.
class Com_HotTweenCurve : public engine::Component {
    ENGINE_COMPONENT(Com_HotTweenCurve, engine::Component)

public:
    std::vector<engine::AnimationCurve> mTweenEaseCurveAy;
};
