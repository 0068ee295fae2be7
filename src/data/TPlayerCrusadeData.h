#pragma once

#include "data/TBoardData.h"
#include "engine/time/DateTime.h"
#include "packet/RecordFields.h"

#include <cstdint>
#include <string>
#include <vector>

// A player who fought a crusade boss.
struct TCrusaderInfo {
    std::uint32_t playerId = 0;
    std::u16string playerName;
    std::uint16_t charId = 0;
    std::uint16_t lv = 0;
    std::uint32_t damage = 0;
    engine::DateTime crusadeTime;
};

// A boss of the crusade list; timeLeft in seconds.
struct TCrusadeBossInfo {
    std::uint32_t playerId = 0;
    std::u16string playerName;
    std::uint16_t bossId = 0;
    std::uint64_t bossSerial = 0;
    std::uint32_t bossCurrentHp = 0;
    std::uint32_t bossMaxHp = 0;
    std::uint16_t bossLv = 0;
    std::uint32_t timeLeft = 0;
    engine::DateTime timeEnd;
    bool isToBeDelete = false;
    bool isEmpty = false;

    TCrusadeBossInfo Clone() const { return *this; }
};

struct TCrusadeBossDetailInfo {
    std::uint32_t bossCurrentHp = 0;
    std::uint32_t bossMaxHp = 0;
    std::uint16_t bossLv = 0;
    bool isAlreadyAsked = false;
    bool isAskForHelp = false;
    TCrusaderInfo discoverer;
    std::vector<TCrusaderInfo> participators;
};

// The crusade (boss raid) state of the player. Its handlers fill it field by field (it holds dates).
struct TPlayerCrusadeData {
    bool mIsBossAppear = false;
    std::uint16_t mBossAppearLv = 0;
    std::uint16_t mBossCrusadedNum = 0;
    std::uint16_t mCrusadeEnergy = 0;
    // Real-time second of the next energy point.
    double mCrusadeEnergyRecTime = 0;
    std::uint8_t crusadeState = 0;
    engine::DateTime crusadeStateEndTime;
    // -1: never fetched.
    double bossListUpdateTime = -1.0;
    std::uint32_t crusadeEnergyDrink1 = 0;
    std::uint32_t crusadeEnergyDrink2 = 0;
    std::vector<TCrusadeBossInfo> mBossInfoList;
    std::uint32_t crusadeRankSN = 0;
    std::vector<TPlayerRank> crusadeRankList;

    std::uint16_t crusadeEnergy() const { return mCrusadeEnergy; }
    void crusadeEnergy(std::uint16_t value) { mCrusadeEnergy = value; }
    double crusadeEnergyRecTime() const { return mCrusadeEnergyRecTime; }
    void crusadeEnergyRecTime(double value) { mCrusadeEnergyRecTime = value; }
    // Kept in the local settings, not in the record.
    std::uint16_t crusadeActId() const;

    // The time to the next energy point as "m:ss" or "h:mm:ss", rounded up to whole seconds; "0:00" when due.
    std::u16string GetCrusadeEnergyTimeString() const;
    // The same at the real-time second nowSecs.
    std::u16string GetCrusadeEnergyTimeString(double nowSecs) const;
};
