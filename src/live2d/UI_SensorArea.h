#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

// One touch area of a figure: a polygon trigger on the "UI" layer below the figure's object. When several lie
// under a point, the highest priority wins.
class UI_SensorArea : public engine::Component {
    ENGINE_COMPONENT(UI_SensorArea, engine::Component)

public:
    std::uint16_t areaIdx = 0;
    std::int32_t priority = 0;
};
