#pragma once

#include "ui/frame/UISingleton.h"

// The exploration gear panel. For now only what its callers need: the map's unload destroys it.
class UI_ItemGear : public UISingleton<UI_ItemGear> {
    ENGINE_COMPONENT(UI_ItemGear, engine::Component)
};
