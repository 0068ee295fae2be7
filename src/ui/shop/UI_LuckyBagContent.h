#pragma once

#include "ui/frame/UISingleton.h"

// The lucky bag content list. For now only what its callers need; the screen fills it in later.
class UI_LuckyBagContent : public UISingleton<UI_LuckyBagContent> {
    ENGINE_COMPONENT(UI_LuckyBagContent, engine::Component)
};
