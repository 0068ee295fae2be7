#pragma once

#include "app/FrameTask.h"
#include "data/TCharacterData.h"
#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <vector>

// The battle finish screen. For now only what its callers need: it keeps what the result messages hand it.
class UI_BattleFinish : public UISingleton<UI_BattleFinish> {
    ENGINE_COMPONENT(UI_BattleFinish, engine::Component)

public:
    // The player's level before the last level-up, which the finish screen shows beside the new one.
    inline static std::uint16_t PLAYER_LAST_LEVEL = 0;

    // The team members after the battle, and the rewards won.
    static void BattleTeamMemberDataUpdate(std::vector<TCharacterData> members) { mMembers = std::move(members); }
    static void GetAllItemData(std::vector<TCommItemData> rewards) { mRewards = std::move(rewards); }
    // The values the screen opens with.
    void Value_SetBattleFinishData(std::uint8_t teamUse, std::int32_t charExp, std::int32_t playerExp,
                                   std::uint8_t winCheck, std::int32_t unused, std::uint16_t affection) {
        (void)unused;
        mTeamUse = teamUse;
        mCharExp = charExp;
        mPlayerExp = playerExp;
        mWinCheck = winCheck;
        mAffection = affection;
        LogAction("Value_SetBattleFinishData");
    }
    // The extra rewards of a quick stage of several steps.
    void SetTempRewardListData(std::vector<TCommItemData> rewards) { mTempRewards = std::move(rewards); }
    // Opens the result of a quick stage once the action points have settled.
    static FrameTask WaitAPAndEnterStage(std::uint8_t teamUse, std::int32_t charExp, std::int32_t playerExp,
                                         std::int32_t stageId) {
        mTeamUse = teamUse;
        mCharExp = charExp;
        mPlayerExp = playerExp;
        mQuickStageId = stageId;
        co_return;
    }

    // Remembers the affection of the team's members before the result changes it (the team index the battle used).
    static void BattleKizunaOldListUpdate(std::int32_t teamIdx) {
        mKizunaOldTeamIdx = teamIdx;
        engine::logf(engine::LogLevel::Info, "UI_BattleFinish", "BattleKizunaOldListUpdate {}", teamIdx);
    }
    inline static std::int32_t mKizunaOldTeamIdx = -1;

    inline static std::vector<TCharacterData> mMembers;
    inline static std::vector<TCommItemData> mRewards;
    inline static std::uint8_t mTeamUse = 0;
    inline static std::int32_t mCharExp = 0;
    inline static std::int32_t mPlayerExp = 0;
    inline static std::uint8_t mWinCheck = 0;
    inline static std::uint16_t mAffection = 0;
    inline static std::int32_t mQuickStageId = 0;
    std::vector<TCommItemData> mTempRewards;
};
