#pragma once

#include "ui/frame/UISingleton.h"

// The team information pop-up. For now only what its callers need.
class UI_TeamInfo : public UISingleton<UI_TeamInfo> {
    ENGINE_COMPONENT(UI_TeamInfo, engine::Component)

public:
    void CloseTeamInfo() { CloseAndDestroy(); }
};
