#pragma once

#include "ui/frame/UISingleton.h"

// The team change screen. For now only what its callers need.
class UI_TeamChange : public UISingleton<UI_TeamChange> {
    ENGINE_COMPONENT(UI_TeamChange, engine::Component)

public:
    void ReOpen() { LogAction("ReOpen"); }
    // The server took the team change (hasTeams: it sent at least one team).
    void ReceiveTeamChange(bool hasTeams) {
        mLastTeamChange = hasTeams;
        LogAction("ReceiveTeamChange");
    }
    // The server's answer to an item used from this screen.
    void ReceiveUseItem(bool aRes) {
        mLastUseItem = aRes;
        ++mUseItemCount;
    }
    bool mLastUseItem = false;
    int mUseItemCount = 0;
    bool LastTeamChange() const { return mLastTeamChange; }

private:
    bool mLastTeamChange = false;
};
