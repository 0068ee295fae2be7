/*
 * Opens the stage restriction popup in one of its two modes, storing the stage, limit state and
 * mode before Show so they are ready for display.
 */
#include "ui/explore/UI_StageLimit.h"

void UI_StageLimit::OpenStageLimit(std::int32_t stageID, const std::array<std::uint8_t, 6>& limitState) {
    UI_StageLimit* popup = Inst();
    popup->mStageID = stageID;
    popup->mLimitState = limitState;
    popup->mIsAll = false;
    popup->Show(true);
}

void UI_StageLimit::OpenStageAllLimit(std::int32_t stageID) {
    UI_StageLimit* popup = Inst();
    popup->mStageID = stageID;
    popup->mLimitState = {};
    popup->mIsAll = true;
    popup->Show(true);
}
