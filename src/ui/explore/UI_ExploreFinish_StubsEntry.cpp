/*
 * Ends a stage without putting the reward on screen. Opening records the reward, then either moves
 * a round to its finish and leaves the delivery of mLastReward to ClickNextStep, or opens the map
 * at once if the close mode is 0.
 */
#include "ui/explore/UI_ExploreFinish.h"

#include "app/FrameTaskManager.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"

void UI_ExploreFinish::OpenExploreFinish(const TCommItemData& itemReward) {
    mLastReward = itemReward;
    ++mOpenCount;
    engine::logf(engine::LogLevel::Info, "UI_ExploreFinish", "reward kind {} close mode {}", itemReward.itemKind,
                 mOnCloseMode);
    if (GStageRound::IsNowStageRound()) {
        // The window is not drawn yet; the round presses its next as it would on the window.
        (void)Inst();
        GStageRound::SetUIPhase();
        GStageRound::StageFinish();
        return;
    }
    if (mOnCloseMode == 0) FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(true));
}

void UI_ExploreFinish::ClickNextStep() {
    // Read once before the reward is handed over, so that both tests below go by the same answer.
    const bool inRound = GStageRound::IsNowStageRound();
    if (inRound) GStageRound::RecieveBattleReward(mLastReward);
    CloseAndDestroy();
    if (!inRound && mOnCloseMode == 0) FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(true));
}
