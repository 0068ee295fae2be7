#pragma once

#include <array>
#include <cstdint>

// What the battle under way counts and the team it is fought with, kept below the battle so that the rules that
// judge a battle just fought (the tower's star conditions) read them without the battle; the battle names each
// by reference (BattleSys::mSkillCount, …).
struct BattleCounts {
    inline static std::int32_t mTotalUseActPower = 0;
    inline static std::int32_t mSkillCount = 0;
    inline static std::int32_t mHealItemUseCount = 0;
    inline static std::uint8_t mDownTime = 0;
    // Debuffs inflicted of the effects 30, 138, 59, 67, 68 and 79, in this order.
    inline static std::array<std::int32_t, 6> mDebuffCountAy{};
    inline static std::int32_t mIsDefended = 0;
    inline static std::int32_t mTeamLossTotalHP = 0;
    inline static std::int32_t totalTurnNum = 0;
    // The player's saved team the battle is fought with (mTeamIdx).
    inline static std::int32_t teamIdx = 0;
};
