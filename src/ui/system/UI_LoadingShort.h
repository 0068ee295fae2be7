#pragma once

#include "ui/frame/UISingleton.h"

// The short loading screen. For now only what its callers need; the screen fills it in later.
class UI_LoadingShort : public UISingleton<UI_LoadingShort> {
    ENGINE_COMPONENT(UI_LoadingShort, engine::Component)
};
