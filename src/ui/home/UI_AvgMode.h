#pragma once

#include "ui/frame/UISingleton.h"

// The story player. Its name lets it survive a full UI clear. For now only what its callers need.
class UI_AvgMode : public UISingleton<UI_AvgMode> {
    ENGINE_COMPONENT(UI_AvgMode, engine::Component)

public:
    // A story scene is playing.
    bool IsPlaying = false;
};
