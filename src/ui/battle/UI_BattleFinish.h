#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The battle finish screen. For now only what its callers need.
class UI_BattleFinish : public UISingleton<UI_BattleFinish> {
    ENGINE_COMPONENT(UI_BattleFinish, engine::Component)

public:
    // The player's level before the last level-up, which the finish screen shows beside the new one.
    inline static std::uint16_t PLAYER_LAST_LEVEL = 0;
};
