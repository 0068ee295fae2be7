#pragma once

#include "ui/frame/UISingleton.h"

// The memories screen (stories seen again). For now only what its callers need.
class UI_Memories : public UISingleton<UI_Memories> {
    ENGINE_COMPONENT(UI_Memories, engine::Component)

public:
    // After an episode ends. The screen is not built yet: the end is noted.
    void OnAvgEnd() { LogAction("OnAvgEnd"); }
};
