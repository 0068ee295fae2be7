#pragma once

#include "ui/frame/UISingleton.h"

// The expedition (search team) screen. For now only what its callers need; the screen fills it in later.
class UI_SearchTeam : public UISingleton<UI_SearchTeam> {
    ENGINE_COMPONENT(UI_SearchTeam, engine::Component)
};
