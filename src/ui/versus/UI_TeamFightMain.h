#pragma once

#include "ui/frame/UISingleton.h"

// The co-op battle main screen. For now only what its callers need.
class UI_TeamFightMain : public UISingleton<UI_TeamFightMain> {
    ENGINE_COMPONENT(UI_TeamFightMain, engine::Component)
};
