#pragma once

#include "ui/frame/UISingleton.h"

// The message box with a title bar. For now only what its callers need; the screen fills it in later.
class UI_MsgBoxTitle : public UISingleton<UI_MsgBoxTitle> {
    ENGINE_COMPONENT(UI_MsgBoxTitle, engine::Component)
};
