/*
 * PlayAvg records and logs the requested story, yields once, then for a StageStory hands control
 * on to GStageMgr::DoProc.
 */
#include "ui/home/UI_AvgMode.h"

#include "stage/GStageMgr.h"

FrameTask UI_AvgMode::PlayAvg(std::uint16_t avgID, EAvgType avgType, bool isPlayChapter) {
    mLastAvgID = avgID;
    ++mPlayAvgCount;
    engine::logf(engine::LogLevel::Info, "UI_AvgMode", "story {} kind {} chapter {}", avgID, int(avgType),
                 isPlayChapter);
    co_yield nullptr;
    if (avgType == EAvgType::StageStory) GStageMgr::DoProc();
}
