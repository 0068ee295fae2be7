#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The battle settings screen. For now only what its callers need: the team numbers it last sent or shows.
class UI_BattleSetting : public UISingleton<UI_BattleSetting> {
    ENGINE_COMPONENT(UI_BattleSetting, engine::Component)

public:
    inline static std::int32_t mstaticMainTeamNumber = 0;
    inline static std::int32_t mstaticChallengeNumber = 0;
    inline static std::int32_t mstaticDefendNumber = 0;
    inline static std::int32_t mStaticNowTeamNumber = 0;
    // The team just chosen for the endless tower.
    inline static std::int32_t mstaticRefugeNumber = 0;

    // ---- what the pre-battle team setting calls (ui/battle/UI_BattleSetting_StubsSetting.cpp) ----
    static void ClearStaticData();
    // The open actions of the team formation page: the saved teams, or the refuge team; and its close action.
    static void OpenBattleSetting();
    static void OpenRefugeBattleSetting();
    static void CloseBattleSetting();
};
