#pragma once

#include "ui/frame/UISingleton.h"

// The reward pop-up. For now only what its callers need.
class UI_Reward : public UISingleton<UI_Reward> {
    ENGINE_COMPONENT(UI_Reward, engine::Component)

public:
    void CloseUIReward() { CloseAndDestroy(); }
};
