#pragma once

#include "ui/frame/UISingleton.h"

// The prestige point pop-up. For now only what its callers need.
class UI_PrestigePoint : public UISingleton<UI_PrestigePoint> {
    ENGINE_COMPONENT(UI_PrestigePoint, engine::Component)

public:
    void clickedOk(engine::SceneObject*) {
        LogAction("clickedOk");
        CloseAndDestroy();
    }
};
