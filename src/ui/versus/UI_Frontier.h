#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The frontier screen. For now only what its callers need.
class UI_Frontier : public UISingleton<UI_Frontier> {
    ENGINE_COMPONENT(UI_Frontier, engine::Component)

public:
    // Which rank list the screen opens on; kept between openings.
    inline static std::uint8_t mRankListType = 0;
};
