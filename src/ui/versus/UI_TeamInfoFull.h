#pragma once

#include "ui/frame/UISingleton.h"

// The full team information screen. For now only what its callers need.
class UI_TeamInfoFull : public UISingleton<UI_TeamInfoFull> {
    ENGINE_COMPONENT(UI_TeamInfoFull, engine::Component)

public:
    void BtnCloseClick() { CloseAndDestroy(); }
};
