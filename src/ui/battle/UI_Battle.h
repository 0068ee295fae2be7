#pragma once

#include "ui/frame/UISingleton.h"

// The battle screen. For now only what its callers need: the result messages close it.
class UI_Battle : public UISingleton<UI_Battle> {
    ENGINE_COMPONENT(UI_Battle, engine::Component)
};
