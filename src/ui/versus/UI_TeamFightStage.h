#pragma once

#include "ui/frame/UISingleton.h"

// The co-op stage choice: the host picks the battle, the profession asked for, the message and the password.
// For now only what its callers need.
class UI_TeamFightStage : public UISingleton<UI_TeamFightStage> {
    ENGINE_COMPONENT(UI_TeamFightStage, engine::Component)

public:
    // The server took the host's new room settings.
    void GetModifyRoomSuccess() { LogAction("GetModifyRoomSuccess"); }
};
