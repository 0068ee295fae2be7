/*
 * Shows no pop-up: the pending hints are counted, then dropped, and the callback runs before the
 * call returns.
 */
#include "ui/home/UI_StoryHint.h"

#include "data/GData.h"

void UI_StoryHint::Value_OpenMsg(std::function<void()> backFunction) {
    mLastHintCount = GData::mStageUnlockHintList.size();
    ++mOpenCount;
    GData::mStageUnlockHintList.clear();
    engine::logf(engine::LogLevel::Info, "UI_StoryHint", "{} hints", mLastHintCount);
    if (backFunction) backFunction();
}
