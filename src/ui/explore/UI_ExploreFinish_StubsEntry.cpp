#include "ui/explore/UI_ExploreFinish.h"

#include "app/FrameTaskManager.h"
#include "stage/GStageMgr.h"

void UI_ExploreFinish::OpenExploreFinish(const TCommItemData& itemReward) {
    mLastReward = itemReward;
    ++mOpenCount;
    engine::logf(engine::LogLevel::Info, "UI_ExploreFinish", "reward kind {} close mode {}", itemReward.itemKind,
                 mOnCloseMode);
    if (mOnCloseMode == 0) FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(true));
}
