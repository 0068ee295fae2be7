#pragma once

#include "app/FrameTask.h"

// The floating label over a fighter (damage, healing, rewards).
class EffectPopUpLabel {
public:
    // Preloads the floating reward label. Nothing needs loading yet, so it ends at once.
    static FrameTask PreLoadRewardLbl() { co_return; }
};
