#pragma once

#include "ui/frame/UISingleton.h"

// The common overlay the screens share. For now only what its callers need; the screen fills it in later.
class UI_CommonUI : public UISingleton<UI_CommonUI> {
    ENGINE_COMPONENT(UI_CommonUI, engine::Component)
};
