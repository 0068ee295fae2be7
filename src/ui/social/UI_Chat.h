#pragma once

#include "ui/frame/UISingleton.h"

// The chat screen. For now only what its callers need; the screen fills it in later.
class UI_Chat : public UISingleton<UI_Chat> {
    ENGINE_COMPONENT(UI_Chat, engine::Component)
};
