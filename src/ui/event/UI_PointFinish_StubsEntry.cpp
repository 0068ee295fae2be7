/*
 * Opens no window: the points are recorded and logged, the opening is counted, and the step is
 * finished at once for a polling caller.
 */
#include "ui/event/UI_PointFinish.h"

void UI_PointFinish::SetShowRewardData(std::int32_t ptKind) {
    engine::logf(engine::LogLevel::Info, "UI_PointFinish", "show rewards {}", ptKind);
}

void UI_PointFinish::OpenPointFinish(std::int32_t nowPoint, std::int32_t addPoint) {
    mLastNowPoint = nowPoint;
    mLastAddPoint = addPoint;
    ++mOpenCount;
    engine::logf(engine::LogLevel::Info, "UI_PointFinish", "points {} + {}", nowPoint, addPoint);
    mStepIsFinish = true;
}
