#pragma once

#include "data/TBattleData.h"
#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "engine/core/TableMemory.h"
#include "engine/text/PooledText.h"
#include "engine/time/DateTime.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The battle modes outside the story stages: challenge tower, search-team events, event stages, sanctuary,
// crusade and co-op team fights (the defence stages, TDefence, sit with the generic tables' records).

// ---- challenge tower ----

// One star condition of a floor and what the star gives.
struct TTowerCondition {
    std::uint8_t conditionKind = 0;
    std::int32_t pra1 = 0;
    std::int32_t pra2 = 0;
    TCommItemData itemReward;
};
RECORD_FIELDS(TTowerCondition, conditionKind, pra1, pra2, itemReward);

// One floor; floor f is entry f - 1 of the sorted list.
struct TTowerData {
    std::uint16_t towerFloor = 0;
    std::uint32_t battleVal = 0;
    // The enemy cards shown for the floor.
    std::array<std::uint16_t, 3> cardIDAy{};
    std::array<TTowerCondition, 3> towerConditionAy{};
};
RECORD_FIELDS(TTowerData, towerFloor, battleVal, cardIDAy, towerConditionAy);

// A reward for a total of stars.
struct TTowerRewardData {
    std::uint16_t starNum = 0;
    TCommItemData rewardItem;
};
RECORD_FIELDS(TTowerRewardData, starNum, rewardItem);

// One row of the tower ranking, from the server.
struct TTowerRankData {
    std::uint32_t playerID = 0;
    std::uint16_t headPic = 0;
    std::uint16_t playerLV = 0;
    std::u16string playerMsg;
    std::uint16_t getStarNum = 0;
};
RECORD_FIELDS(TTowerRankData, playerID, headPic, playerLV, playerMsg, getStarNum);

// A player-versus-player opponent, from the server.
struct TChallenge {
    std::uint32_t playerID = 0;
    std::u16string name;
    std::uint16_t lv = 0;
    std::uint16_t cardID = 0;
    std::uint16_t winVal = 0;
    std::uint16_t loseVal = 0;
    std::int32_t battleVal = 0;
    std::int32_t rank = 0;
};
RECORD_FIELDS(TChallenge, playerID, name, lv, cardID, winVal, loseVal, battleVal, rank);

// ---- search-team events ----

// One special event: its text id and its reward.
struct TSearchEvtData {
    std::uint16_t evtId = 0;
    std::uint16_t evtStrId = 0;
    TCommItemData commItem;
};
RECORD_FIELDS(TSearchEvtData, evtId, evtStrId, commItem);

// One event group of a map, for teams whose battle power lies in the band.
struct TSearchTeamReward {
    std::uint16_t groupId = 0;
    std::int32_t maxFightVal = 0;
    std::int32_t minFightVal = 0;
    engine::TableVec<TSearchEvtData> evtData;
};
RECORD_FIELDS(TSearchTeamReward, groupId, maxFightVal, minFightVal, evtData);

// The event groups of one map (a group's map is its id / 100).
struct TSearchTeamData {
    std::uint8_t mapId = 0;
    engine::TableVec<TSearchTeamReward> rewardData;
};
RECORD_FIELDS(TSearchTeamData, mapId, rewardData);

// ---- event stages ----

// One event group, shown as a banner. Read field by field by its loader (it holds times).
struct TActStageGroupData {
    std::uint8_t groupId = 0;
    // The group's stage ids: empty from the table, filled from the server's event stage list.
    std::vector<std::int32_t> stageList;
    std::uint8_t sortIdx = 0;
    engine::text::PooledText imgStr;
    // The key item that entering costs; kind 0 means none. Zero parameters until the table fills them.
    TCommItemData commItem{0, 0, {}};
    std::uint8_t keyOpenTime = 0;
    bool openTimeLimit = false;
    engine::DateTime actOpenTime;
    bool closeTimeLimit = false;
    engine::DateTime actCloseTime;

    bool IsKeyLock() const { return commItem.itemKind != 0; }
};

struct TActStageData {
    std::int32_t stageId = 0;
    std::uint8_t groupId = 0;
    std::uint8_t sortIdx = 0;
    engine::text::PooledText iconName;
};
RECORD_FIELDS(TActStageData, stageId, groupId, sortIdx, iconName);

// ---- sanctuary ----

struct TSanctuaryData {
    std::uint16_t sanctuaryID = 0;
    std::uint8_t costAP = 0;
    std::uint16_t mapID = 0;
    std::uint16_t monsterMusic = 0;
    std::uint16_t bossMusic = 0;
    std::uint8_t showWinProp = 0;
    TCommItemData rewardData;

    // What the battle set-up takes in place of a battle-table row for a sanctuary battle.
    TBattleData getBattleData() const {
        TBattleData battle;
        battle.battleID = sanctuaryID;
        battle.map[0] = mapID;
        battle.monsterMusic = monsterMusic;
        battle.bossMusic = bossMusic;
        battle.showWinProp = showWinProp;
        return battle;
    }
};
RECORD_FIELDS(TSanctuaryData, sanctuaryID, costAP, mapID, monsterMusic, bossMusic, showWinProp, rewardData);

// ---- crusade ----

struct TCrusadeBossData {
    std::uint16_t crusadeCount = 0;
    std::uint16_t packageId = 0;
};
RECORD_FIELDS(TCrusadeBossData, crusadeCount, packageId);

// One crusade activity: the stories at the first entry and after the first battle, the boss per level band.
struct TCrusadeData {
    std::uint16_t actId = 0;
    std::uint32_t actSerial = 0;
    std::uint16_t firstEnterAvg = 0;
    std::uint16_t firstBattleEndAvg = 0;
    std::array<std::uint16_t, 4> bossIdAy{};
    engine::TableVec<TCrusadeBossData> bossDataList;

    // Bands of 50 levels: up to 50, 51 to 100, 101 to 150, then everything above.
    std::uint16_t GetBossCharIdByLv(std::int32_t lv) const {
        if (lv <= 50) return bossIdAy[0];
        if (lv <= 100) return bossIdAy[1];
        if (lv <= 150) return bossIdAy[2];
        return bossIdAy[3];
    }
};
RECORD_FIELDS(TCrusadeData, actId, actSerial, firstEnterAvg, firstBattleEndAvg, bossIdAy, bossDataList);

// ---- co-op team fight ----

struct TConnectBattle {
    std::uint16_t id = 0;
    // A row of the battle table.
    std::uint16_t battleID = 0;
    std::uint8_t sortID = 0;
    std::uint16_t bannerID = 0;
    std::uint8_t costAP = 0;
    TDate openDate;
    TDate closeDate;
    std::uint8_t winKind = 1;
    std::uint16_t winKindProp1 = 0;
    std::uint16_t winKindProp2 = 0;
};
RECORD_FIELDS(TConnectBattle, id, battleID, sortID, bannerID, costAP, openDate, closeDate, winKind, winKindProp1,
              winKindProp2);
