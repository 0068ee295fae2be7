#pragma once

#include "data/TBattleModeData.h"
#include "data/TTowerReplies.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The challenge tower's floors and their three star conditions: each is tested against the counters of the
// battle just fought and the battle team that fought it, written as a text, and kept as one earned-star bit in
// GData::mTowerStarFlagAy (bit floor x 3 - 3 + condition). No state of its own.
class GTowerMgr {
public:
    // The star bits hold this many floors.
    static constexpr std::int32_t MAX_STAR_FLOOR = 200;

    // Entry towerFloor - 1 of GData::mTowerDataList; an empty record (floor 0) out of range.
    static TTowerData GetTowerData(std::int32_t towerFloor);
    // "" when the floor has no name.
    static std::u16string GetTowerName(std::uint16_t towerFloor);
    // The same held in the table, for a label that takes it without a copy of its own.
    static std::u16string_view TowerNameView(std::uint16_t towerFloor);
    // Whether condition condIdx (0 to 2) of the floor is met; false for a floor or condition that does not exist,
    // and for a kind outside 1 to 15.
    static bool ChkTowerCondition(std::int32_t towerFloor, std::int32_t condIdx);
    // The condition's text; "" for a floor or condition that does not exist.
    static std::u16string GetTowerStarInfo(std::int32_t towerFloor, std::int32_t condIdx);
    // The star bit of the floor's condition; false for a floor the bits do not hold.
    static bool GetTowerConditionStat(std::int32_t towerFloor, std::int32_t condIdx);
    // setVal 1 or more sets the bit, else clears it; nothing for a floor or condition the bits do not hold.
    static void SetTowerConditionStat(std::int32_t towerFloor, std::int32_t condIdx, std::int32_t setVal);
    // Floors 1 to MAX_STAR_FLOOR.
    static bool ChkStarFloor(std::int32_t towerFloor) { return towerFloor >= 1 && towerFloor <= MAX_STAR_FLOOR; }
    // Resumes the tower battle that was interrupted (a message-box action; the argument is not read).
    // The tower replies' writes to the player's tower state. A progress for a floor past the tower is dropped
    // (logged, false); a result for no floor of the tower keeps nothing of it.
    static bool StoreTowerProgress(const TTowerProgress& progress);
    static void StoreTowerResult(const TTowerResult& result);
    // The ranking's rows and serial (result 0), an empty list (result 1), the names into the cache; any result
    // starts the minute before the ranking is asked again.
    static void StoreTowerRanking(TTowerRanking ranking);
    static void EnterSavedTowerBattle(const std::vector<std::int32_t>& unUsed);

    // The tests of the single kinds, chkVal in the place of the condition's second parameter.
    static bool ChkEndTurn(std::int32_t chkVal);
    static bool ChkActTimes(std::int32_t chkVal);
    static bool ChkSkillTimes(std::int32_t chkVal);
    static bool ChkHealItem(std::int32_t chkVal);
    static bool ChkDownTimes(std::int32_t chkVal);
    static bool ChkDebuffTimes(std::int32_t chkID, std::int32_t chkVal);
    static bool ChkBattleVal(std::int32_t chkVal);
    static bool ChkClassMix(std::int32_t chkVal);
    static bool ChkClassInTeam(std::int32_t chkKind, std::int32_t chkID);
    static bool ChkGenderInTeam(std::int32_t chkKind, std::int32_t chkID);
    static bool ChkNpcID(std::int32_t chkID);
    static bool ChkTeamStar(std::int32_t chkVal);
    static bool ChkCharStar(std::int32_t chkNum, std::int32_t chkVal);
    static bool ChkNoDefend(std::int32_t chkVal);
    static bool ChkBeDamage(std::int32_t chkVal);

    // The effects whose debuffs the battle counts, in the order of BattleCounts::mDebuffCountAy.
    static constexpr std::int32_t DEBUFF_EFFECTS[6] = {30, 138, 59, 67, 68, 79};
};
