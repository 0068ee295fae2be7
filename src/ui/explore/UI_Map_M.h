#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The area map screen. For now only what its callers need; the screen fills it in later.
class UI_Map_M : public UISingleton<UI_Map_M> {
    ENGINE_COMPONENT(UI_Map_M, engine::Component)

public:
    // The map shown last.
    std::int32_t mLastMapId = 0;
    void ReLoadMap(std::int32_t mapId) {
        (void)mapId;
        LogAction("ReLoadMap");
    }
};
