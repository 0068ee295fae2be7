#pragma once

#include "ui/frame/UISingleton.h"

// The character meeting screen. For now only what its callers need; the screen fills it in later.
class UI_Meet : public UISingleton<UI_Meet> {
    ENGINE_COMPONENT(UI_Meet, engine::Component)
};
