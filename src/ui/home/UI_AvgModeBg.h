#pragma once

#include "ui/frame/UISingleton.h"

// The story player's background. It survives a full UI clear. For now only what its callers need.
class UI_AvgModeBg : public UISingleton<UI_AvgModeBg> {
    ENGINE_COMPONENT(UI_AvgModeBg, engine::Component)

public:
};
