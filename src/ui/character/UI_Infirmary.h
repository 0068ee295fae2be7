#pragma once

#include "ui/kit/UISingleton.h"

// The infirmary screen: its layout loads and is left as it is; nothing in the game opens it.
class UI_Infirmary : public UISingleton<UI_Infirmary> {
    ENGINE_COMPONENT(UI_Infirmary, engine::Component)
};
