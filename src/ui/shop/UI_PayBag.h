#pragma once

#include "ui/frame/UISingleton.h"

// The pay bag shop screen. For now only what its callers need; the screen fills it in later.
class UI_PayBag : public UISingleton<UI_PayBag> {
    ENGINE_COMPONENT(UI_PayBag, engine::Component)
};
