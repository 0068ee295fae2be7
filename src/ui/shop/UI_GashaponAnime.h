#pragma once

#include "ui/frame/UISingleton.h"

// The draw animation screen. For now only what its callers need; the screen fills it in later.
class UI_GashaponAnime : public UISingleton<UI_GashaponAnime> {
    ENGINE_COMPONENT(UI_GashaponAnime, engine::Component)
};
