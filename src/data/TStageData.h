#pragma once

#include "data/TClientRecords.h"
#include "data/TCommItemData.h"
#include "engine/core/SmallVec.h"
#include "engine/core/TableMemory.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The stage table's records, the stage bonus events, and what the stage manager keeps while a stage runs. The list
// operations with a limit refuse to grow past it; those that take an index ignore one outside the list. The short
// lists hold their usual length inline: a table of thousands of stages would otherwise take an allocation per
// list.

// A condition that opens a stage: its kind and two values.
struct TStageCondData {
    std::uint8_t openCond = 0;
    std::array<std::int32_t, 2> openPraAy{};
};
RECORD_FIELDS(TStageCondData, openCond, openPraAy);

// A guest partner of a step.
struct TStagePartner {
    std::uint16_t partnerCharID = 0;
    std::uint8_t partnerLevel = 0;
    std::uint16_t partnerAI = 0;
};
RECORD_FIELDS(TStagePartner, partnerCharID, partnerLevel, partnerAI);

// An index into the step's map events.
struct TBlockEvtIdxItem {
    std::uint16_t evtIdx = 0;
};
RECORD_FIELDS(TBlockEvtIdxItem, evtIdx);

// A state of an event component; bit 0 of stateFlag enables it.
struct TStageEvtState {
    static constexpr std::size_t kMaxEvtIdx = 10;

    std::uint8_t stateType = 0;
    engine::SmallVec<std::uint16_t, 4> praValAy;
    std::uint8_t stateFlag = 0;
    engine::SmallVec<TBlockEvtIdxItem, 2> blockEvtIdxAy;

    // A negative size empties the parameters.
    void SetPraValAy(std::int32_t newSize);
    void AddEvtIdx();
    void DelEvtIdx(std::int32_t aIdx);
    // Type, flag and both arrays by value from sData.
    void Copy(const TStageEvtState& sData);
    // Enabled and with at least one event to trigger.
    bool Enable() const { return (stateFlag & 1u) != 0 && !blockEvtIdxAy.empty(); }
    // Sets or clears bit 0 only.
    void Enable(bool value);
};
RECORD_FIELDS(TStageEvtState, stateType, praValAy, stateFlag, blockEvtIdxAy);

// An event component on the grid of a stage map.
struct TStageEvtComp {
    static constexpr std::size_t kMaxState = 10;

    std::uint8_t posX = 0;
    std::uint8_t posY = 0;
    std::uint8_t compType = 0;
    engine::SmallVec<std::uint16_t, 4> praValAy;
    std::uint8_t blockFlag = 0;
    engine::SmallVec<TStageEvtState, 1> compStateAy;

    void Clear() { *this = TStageEvtComp{}; }
    void SetPraValAy(std::int32_t newSize);
    void AddState();
    void DelState(std::int32_t aIdx);
    // Position, type and block flag; the arrays are not compared.
    bool Equals(const TStageEvtComp& other) const {
        return posX == other.posX && posY == other.posY && compType == other.compType && blockFlag == other.blockFlag;
    }
    friend bool operator==(const TStageEvtComp& a, const TStageEvtComp& b) { return a.Equals(b); }
    std::size_t GetHashCode() const;
};
RECORD_FIELDS(TStageEvtComp, posX, posY, compType, praValAy, blockFlag, compStateAy);

// A map event, addressed by its index in the step's list.
struct TBasicMapEvt {
    std::uint8_t evtType = 0;
    engine::SmallVec<std::int32_t, 4> praValAy;

    // A negative size empties the parameters.
    void SetPraValAy(std::int32_t newSize);
    bool Equals(const TBasicMapEvt& other) const { return evtType == other.evtType && praValAy == other.praValAy; }
    friend bool operator==(const TBasicMapEvt& a, const TBasicMapEvt& b) { return a.Equals(b); }
    std::size_t GetHashCode() const;
};
RECORD_FIELDS(TBasicMapEvt, evtType, praValAy);

// A battle placed on the map.
struct TStageBattle {
    std::uint16_t charID = 0;
    std::uint8_t npcType = 0;
    std::uint16_t battleID = 0;
    std::uint8_t moveRange = 1;
};
RECORD_FIELDS(TStageBattle, charID, npcType, battleID, moveRange);

// One step of a stage: played on the stage map advMapID, or without a map when that is 0.
struct TStageStepData {
    static constexpr std::size_t kMaxPartner = 5;
    static constexpr std::size_t kMaxStepReward = 5;
    static constexpr std::size_t kMaxRndBattle = 9;
    static constexpr std::size_t kMaxRndRewardBox = 9;
    static constexpr std::size_t kMaxMainEvtComp = 12;
    static constexpr std::size_t kMaxStaticEvtComp = 10;
    static constexpr std::size_t kMaxEvent = 65535;

    // A main component as the constructor and the editors make it: type 4 with three zero parameters.
    static TStageEvtComp FreshMainComp() { return MakeComp(4, 0, 0, 3); }
    // Moved in, not copied from an initializer list: every step of every stage is built with it.
    using MainEvtCompList = engine::SmallVec<TStageEvtComp, 1>;
    static MainEvtCompList FreshMainCompAy() {
        MainEvtCompList ay;
        ay.push_back(FreshMainComp());
        return ay;
    }
    static TStageEvtComp MakeComp(std::uint8_t compType, std::uint8_t posX, std::uint8_t blockFlag,
                                  std::size_t params) {
        TStageEvtComp comp;
        comp.posX = posX;
        comp.compType = compType;
        comp.praValAy.assign(params, 0);
        comp.blockFlag = blockFlag;
        return comp;
    }

    std::int32_t advMapID = 0;
    engine::SmallVec<TStagePartner, 1> partnerAy;
    std::uint8_t terrianType = 0;
    std::array<std::uint8_t, 8> reservedAy{};
    engine::SmallVec<TCommItemData, 1> stepRewardAy;
    std::int32_t advBgID = 0;
    std::array<std::uint16_t, 2> mapMoveCostAy{};
    std::array<std::uint16_t, 2> mapMoveQuotaAy{};
    std::uint16_t specialEvtGrpID = 0;
    engine::SmallVec<TStageBattle, 1> rndBattleAy;
    engine::SmallVec<TCommItemData, 1> rndRewardBoxAy;
    // Without a map, entry 0 holds the story before the battle, the battle and the story after it.
    MainEvtCompList mainEvtCompAy = FreshMainCompAy();
    engine::TableVec<TStageEvtComp> stageEvtCompAy;
    engine::TableVec<TBasicMapEvt> stageEventAy;

    // Appends only when chkIdx is not below the length, so a reader filling entries in order fills entry 0 in place.
    void AddMainEvtComp(std::int32_t chkIdx);
    void DelMainEvtComp(std::int32_t aIdx);
    void ResetMapEvtComp();
    void AddStaticEvtComp();
    // Deletes the events the component's states name, then the component.
    void DelStaticEvtComp(std::int32_t aIdx);
    void ClearStaticEvtComp();
    void AddEvent();
    // Moves the last event into the gap and renames the indices that named it.
    void DelEvent(std::int32_t evtIdx);
    void ClearEvent() { stageEventAy.clear(); }
    // A main component's index, else 100 plus a further component's, else -1.
    std::int32_t GetEvtCompIdx(std::uint8_t posX, std::uint8_t posY) const;
    void AddStepReward();
    void DelStepReward(std::int32_t itemIdx);
    void AddPartner();
    void DelPartner(std::int32_t partnerIdx);
    void ClearPartner() { partnerAy.clear(); }
    void SetRndBattle(std::int32_t battleNum);
    void DelRndBattle(std::int32_t aIdx);
    void SetRndRewardBox(std::int32_t boxNum);
    void DelRndRewardBox(std::int32_t aIdx);
};
RECORD_FIELDS(TStageStepData, advMapID, partnerAy, terrianType, reservedAy, stepRewardAy, advBgID, mapMoveCostAy,
              mapMoveQuotaAy, specialEvtGrpID, rndBattleAy, rndRewardBoxAy, mainEvtCompAy, stageEvtCompAy,
              stageEventAy);

// One stage; dataVer gates the fields a row of the table carries.
struct TStageData {
    static constexpr std::size_t kMaxOpenCond = 5;
    static constexpr std::size_t kMaxClearCollItem = 5;
    static constexpr std::size_t kMaxRewardList = 8;

    std::uint16_t dataVer = 0;
    std::int32_t stageID = 0;
    std::uint8_t stageKind = 0;
    // Bit 1: no continue after a defeat; bits 2 to 4: entry limits.
    std::uint8_t stageFlag = 0;
    std::uint16_t stageLevel = 0;
    std::uint16_t energyCost = 0;
    TCommItemData itemCost;
    // Bit 0 allows every class; otherwise bits 1 to 5 forbid the occupation types 1 to 5.
    std::uint16_t classLimitFlag = 0;
    std::int32_t teamBattlePowerLimit = 0;
    std::int32_t singleBattlePowerLimit = 0;
    std::uint8_t teamMemberNumLimit = 0;
    engine::SmallVec<TStageCondData, 1> openCondAy;
    std::uint16_t nextStageArea = 0;
    // 0: one step, cleared by collecting items.
    std::uint8_t clearTimes = 0;
    engine::TableVec<TCommItemData> clearCollectItemAy;
    TCommItemData clearReward;
    engine::SmallVec<TCommItemData, 1> rewardListAy;
    engine::TableVec<TStageStepData> stageStepDataAy;

    void Clear() { *this = TStageData{}; }
    void AddOpenCond();
    void DelOpenCond(std::int32_t itemIdx);
    void AddClearCollItem();
    void DelClearCollItem(std::int32_t itemIdx);
    void AddRewardList();
    void DelRewardRewardList(std::int32_t itemIdx);
    // New entries are fresh steps; a negative size is refused.
    void SetStageStepAy(std::int32_t newSize);
};
RECORD_FIELDS(TStageData, dataVer, stageID, stageKind, stageFlag, stageLevel, energyCost, itemCost, classLimitFlag,
              teamBattlePowerLimit, singleBattlePowerLimit, teamMemberNumLimit, openCondAy, nextStageArea, clearTimes,
              clearCollectItemAy, clearReward, rewardListAy, stageStepDataAy);

// A stage bonus event: percentages where 100 leaves a value unchanged.
struct TStageBouns {
    std::uint16_t bounsId = 0;
    std::uint16_t apBouns = 0;
    std::uint16_t teamFightApBouns = 0;
    std::uint16_t expBouns = 0;
    std::uint16_t rankExpBouns = 0;
    std::uint16_t battleDropBouns = 0;
    std::uint16_t moneyBouns = 0;
    std::uint16_t exploreBouns = 0;
};
RECORD_FIELDS(TStageBouns, bounsId, apBouns, teamFightApBouns, expBouns, rankExpBouns, battleDropBouns, moneyBouns,
              exploreBouns);

// ---- what a running stage keeps ----

// One step the stage manager will process.
struct TProcEvt {
    std::int32_t procType = 0;
    std::int32_t procPra1 = 0;
    std::int32_t procPra2 = 0;
    TCommItemData itemData;
};
RECORD_FIELDS(TProcEvt, procType, procPra1, procPra2, itemData);

// The adventure map's resources.
enum class EResKind : std::int32_t { Food = 0, Water = 1, Oil = 2 };

// A buff or debuff on the adventure map.
struct TStageBuff {
    std::int32_t mBuffSkillID = 0;
    std::int32_t mSkillEffID = 0;
    std::uint8_t mNowTurn = 0;
    std::uint8_t mMaxTurn = 0;
    std::int32_t mSelIdx = -1;
    std::uint8_t posX = 0;
    std::uint8_t posY = 0;
};
RECORD_FIELDS(TStageBuff, mBuffSkillID, mSkillEffID, mNowTurn, mMaxTurn, mSelIdx, posX, posY);

// A reward taken on the map.
struct TStageGotReward {
    std::uint8_t posX = 0;
    std::uint8_t posY = 0;
    std::int32_t evtIdx = -1;
    std::int32_t selIdx = -1;
    TCommItemData itemReward;
};
RECORD_FIELDS(TStageGotReward, posX, posY, evtIdx, selIdx, itemReward);

// The player's two exploration resources on the map.
struct TRoleStageData {
    std::array<std::int32_t, 2> resNowAy{};
    std::array<std::int32_t, 2> resMoveCostAy{};
};
RECORD_FIELDS(TRoleStageData, resNowAy, resMoveCostAy);

// Automatic repetition of a stage.
struct TStageRoundInfo {
    std::int32_t roundSN = 0;
    std::int32_t stageId = 0;
    std::uint32_t friendId = 0;
    std::uint8_t nowUseTeam = 0;
    std::uint16_t roundCount = 0;
    std::uint16_t roundLastCount = 0;
    std::int32_t recoverApCount = 0;
    std::int32_t recoverApLastCount = 0;
    std::int32_t rebornBattleCount = 0;
    std::int32_t rebornBattleLastCount = 0;
    // The items gathered over all rounds.
    std::vector<TCommItemData> grandTotalBattleItem;

    // The counts of the settings, each as total and as what is left.
    void SetData(const TStageRoundSetting& setting) {
        roundCount = roundLastCount = setting.roundCount;
        recoverApCount = recoverApLastCount = setting.useRecoverApCount;
        rebornBattleCount = rebornBattleLastCount = setting.useRebornBattleCount;
    }
};
RECORD_FIELDS(TStageRoundInfo, roundSN, stageId, friendId, nowUseTeam, roundCount, roundLastCount, recoverApCount,
              recoverApLastCount, rebornBattleCount, rebornBattleLastCount, grandTotalBattleItem);
