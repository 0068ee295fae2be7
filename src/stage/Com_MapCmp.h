#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

// The footprint of a map component: the cells it covers to the right and downwards from its origin cell.
class Com_MapCmp : public engine::Component {
    ENGINE_COMPONENT(Com_MapCmp, engine::Component)

public:
    std::uint8_t mWidth = 1;
    std::uint8_t mHeight = 1;
};
