#pragma once

#include "ui/frame/UISingleton.h"

// The exploration settings screen. For now only what its callers need.
class UI_ExploreSetting : public UISingleton<UI_ExploreSetting> {
    ENGINE_COMPONENT(UI_ExploreSetting, engine::Component)

public:
    void UpdateStageAPBouns() { LogAction("UpdateStageAPBouns"); }
    // The player is entering the stage from this screen.
    bool mIsEnterStage = false;
    // A quick stage runs: several setters of the player's values store without refreshing meanwhile.
    inline static bool mIsQuickStage = false;
    // The stage chosen on this screen.
    inline static std::int32_t mGotoStage = 0;
    // The cards shown come from the player's own friend list (the partner's name is the friend's).
    inline static bool mIsSelf = false;
    // The screen shows its co-op battle view.
    bool IsConnectBattleView() const { return mIsConnectBattleView; }
    bool mIsConnectBattleView = false;
};
