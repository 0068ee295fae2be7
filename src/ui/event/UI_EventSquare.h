#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The event square with the activity stages. For now only what its callers need; the screen fills it in later.
class UI_EventSquare : public UISingleton<UI_EventSquare> {
    ENGINE_COMPONENT(UI_EventSquare, engine::Component)

public:
    // Forgets the saved list position of the activity stage's group.
    static void ResetListIndexState(std::int32_t stageId) {
        mLastResetStage = stageId;
        ++mResetCount;
    }
    inline static std::int32_t mLastResetStage = 0;
    inline static int mResetCount = 0;
};
