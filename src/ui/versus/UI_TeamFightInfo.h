#pragma once

#include "ui/frame/UISingleton.h"

// The team fight information pop-up. For now only what its callers need.
class UI_TeamFightInfo : public UISingleton<UI_TeamFightInfo> {
    ENGINE_COMPONENT(UI_TeamFightInfo, engine::Component)

public:
    void ClickedCancel(engine::SceneObject*) { CloseAndDestroy(); }
};
