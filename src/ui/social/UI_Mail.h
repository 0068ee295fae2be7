#pragma once

#include "ui/frame/UISingleton.h"

// The mail screen. For now only what its callers need.
class UI_Mail : public UISingleton<UI_Mail> {
    ENGINE_COMPONENT(UI_Mail, engine::Component)

public:
    void UpdateTabHint() { LogAction("UpdateTabHint"); }
};
