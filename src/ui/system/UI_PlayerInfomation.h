#pragma once

#include "ui/frame/UISingleton.h"

// The player information screen. For now only what its callers need; the screen fills it in later.
class UI_PlayerInfomation : public UISingleton<UI_PlayerInfomation> {
    ENGINE_COMPONENT(UI_PlayerInfomation, engine::Component)

public:
    void changeNameSuccess() { LogAction("changeNameSuccess"); }
};
