#pragma once

#include "ui/frame/UISingleton.h"

// The first-week bonus screen. For now only what its callers need.
class UI_FirstWeekBonus : public UISingleton<UI_FirstWeekBonus> {
    ENGINE_COMPONENT(UI_FirstWeekBonus, engine::Component)

public:
    void OnClickCloseBtn(engine::SceneObject*) { CloseAndDestroy(); }
};
