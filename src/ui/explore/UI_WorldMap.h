#pragma once

#include "ui/frame/UISingleton.h"

// The world map screen. For now only what its callers need.
class UI_WorldMap : public UISingleton<UI_WorldMap> {
    ENGINE_COMPONENT(UI_WorldMap, engine::Component)
};
