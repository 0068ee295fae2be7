#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The frontier points result. Only what the stage's way back calls; the screen is built later.
class UI_PointFinish : public UISingleton<UI_PointFinish> {
    ENGINE_COMPONENT(UI_PointFinish, engine::Component)

public:
    // ---- frontier points (ui/event/UI_PointFinish_StubsEntry.cpp) ----
    // The player has finished with the points result.
    inline static bool mStepIsFinish = true;
    static void SetShowRewardData(std::int32_t ptKind);
    // Opens the result. Not built yet: the points are noted and the step counts as finished at once.
    static void OpenPointFinish(std::int32_t nowPoint, std::int32_t addPoint);
    inline static std::int32_t mLastNowPoint = 0;
    inline static std::int32_t mLastAddPoint = 0;
    inline static int mOpenCount = 0;
};
