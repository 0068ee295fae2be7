/*
 * Holds the repeat setting and its flags as plain state. SetStageRound copies the setting and
 * mirrors its open mode, while SetStageRoundInfo and SendServerRoundSN only log. Stage ids below 1
 * are refused before IsLimitStageRound is asked.
 */
#include "engine/core/Log.h"
#include "stage/GStageRound.h"

void GStageRound::SetStageRound(const TStageRoundSetting& setting) {
    mStageRoundSetting = setting;
    mIsOpenStageRound = setting.isOpenRoundMode;
}

void GStageRound::SetStageRoundInfo(const TStageRoundSetting& setting, std::int32_t stageID, std::uint32_t friendId,
                                    std::int32_t teamNum) {
    (void)setting;
    engine::logf(engine::LogLevel::Info, "GStageRound", "SetStageRoundInfo {} {} {}", stageID, friendId, teamNum);
}

bool GStageRound::IsCanStageRound(std::int32_t stageID) { return stageID >= 1 && !IsLimitStageRound(stageID); }

void GStageRound::ClearStageRound() { mIsNowStageRound = false; }

void GStageRound::SendServerRoundSN() { engine::log(engine::LogLevel::Info, "GStageRound", "SendServerRoundSN"); }
