#pragma once

#include "ui/frame/UISingleton.h"

// The drop list pop-up. For now only what its callers need.
class UI_DropItem : public UISingleton<UI_DropItem> {
    ENGINE_COMPONENT(UI_DropItem, engine::Component)

public:
    void ClickedClose(engine::SceneObject*) { CloseAndDestroy(); }
};
