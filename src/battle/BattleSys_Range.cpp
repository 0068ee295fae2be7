// The field as targeting sees it: rows and columns of every model index, cover by a fighter in front, distances in
// columns, reach and the dash slots around a target.

#include "battle/BattleSys.h"
#include "rules/GFunction.h"

#include <algorithm>

namespace BattleSys_Range_cpp {

constexpr std::uint8_t kNull = BattleConst::STAND_IDX_NULL;

// Row bits (1 up, 2 mid, 4 down) and column bits (1 front, 2 back) of every model index: a body lies in each row
// and column that one of its cells lies in.
struct Lines {
    std::uint8_t rows;
    std::uint8_t columns;
};
// clang-format off
constexpr std::array<Lines, BattleConst::ENEMY_MAX_PEOPLE> kLines{{
    {1, 1}, {2, 1}, {4, 1}, {1, 2}, {2, 2}, {4, 2},   // my stands 0-5
    {1, 1}, {2, 1}, {4, 1}, {1, 2}, {2, 2}, {4, 2},   // enemy cells 6-11
    {1, 3}, {2, 3}, {4, 3},                           // 12-14: one row, both columns
    {3, 1}, {6, 1}, {3, 2}, {6, 2},                   // 15-18: two rows, one column
    {7, 1}, {7, 2},                                   // 19, 20: a whole column
    {3, 3}, {6, 3}, {7, 3},                           // 21-23: two or three rows, both columns
}};
// clang-format on

bool inRow(std::uint8_t idx, std::uint8_t bit) {
    return idx < BattleConst::ENEMY_MAX_PEOPLE && (kLines[idx].rows & bit) != 0;
}
bool inColumn(std::uint8_t idx, std::uint8_t bit) {
    return idx < BattleConst::ENEMY_MAX_PEOPLE && (kLines[idx].columns & bit) != 0;
}

bool hasBuff(const std::vector<TBuffInfo>& buffs, std::uint16_t id) {
    return std::any_of(buffs.begin(), buffs.end(), [id](const TBuffInfo& b) { return b.buffID == id; });
}

// A record holds a living character.
bool exists(const TCharacter_BattleData* rec) { return rec && rec->Index != -1 && rec->Hp_Now > 0; }

// The record of a model index in the side arrays handed in (mine by stand, the enemy's by team slot).
const TCharacter_BattleData* sideRecord(std::uint8_t idx, std::span<const TCharacter_BattleData> myTeam,
                                        std::span<const TCharacter_BattleData> enemyTeam) {
    if (idx < BattleConst::MAX_PEOPLE_NUM) return idx < myTeam.size() ? &myTeam[idx] : nullptr;
    const std::uint8_t slot = BattleSys::modelToTeamIdx(idx);
    return slot != kNull && slot < enemyTeam.size() ? &enemyTeam[slot] : nullptr;
}

bool anyExists(std::initializer_list<std::uint8_t> indices) {
    return std::any_of(indices.begin(), indices.end(), [](std::uint8_t i) { return BattleSys::isCharExist(i); });
}

// An enemy back index covered by a body on the field in front of one of its cells.
bool enemyCovered(std::uint8_t idx) {
    switch (idx) {
        case 9: return anyExists({6, 15, 19});
        case 10: return anyExists({7, 15, 16, 19});
        case 11: return anyExists({8, 16, 19});
        case 17: return enemyCovered(9) || enemyCovered(10);
        case 18: return enemyCovered(10) || enemyCovered(11);
        case 20: return enemyCovered(9) || enemyCovered(10) || enemyCovered(11);
        default: return false;
    }
}

constexpr std::uint16_t kHidden = 58;
constexpr std::uint16_t kReachAll = 60;
constexpr std::uint16_t kReachNone = 61;

}  // namespace BattleSys_Range_cpp

bool BattleSys::isUpStand(std::uint8_t idx) { return BattleSys_Range_cpp::inRow(idx, 1); }
bool BattleSys::isMidStand(std::uint8_t idx) { return BattleSys_Range_cpp::inRow(idx, 2); }
bool BattleSys::isDownStand(std::uint8_t idx) { return BattleSys_Range_cpp::inRow(idx, 4); }
bool BattleSys::isFrontStand(std::uint8_t idx) { return BattleSys_Range_cpp::inColumn(idx, 1); }
bool BattleSys::isBackStand(std::uint8_t idx) { return BattleSys_Range_cpp::inColumn(idx, 2); }

bool BattleSys::isSameRow(std::uint8_t idx1, std::uint8_t idx2) {
    return (isUpStand(idx1) && isUpStand(idx2)) || (isMidStand(idx1) && isMidStand(idx2)) ||
           (isDownStand(idx1) && isDownStand(idx2));
}

bool BattleSys::isSameColumn(std::uint8_t idx1, std::uint8_t idx2) {
    return (isFrontStand(idx1) && isFrontStand(idx2)) || (isBackStand(idx1) && isBackStand(idx2));
}

bool BattleSys::hasFrontStand(std::uint8_t idx, std::span<const TCharacter_BattleData> myTeam) {
    if (!BattleIndex::isFighterIdx(idx) || isFrontStand(idx)) return false;
    if (idx < BattleConst::MAX_PEOPLE_NUM) {
        const std::size_t front = idx - 3u;
        return front < myTeam.size() && BattleSys_Range_cpp::exists(&myTeam[front]);
    }
    return BattleSys_Range_cpp::enemyCovered(idx);
}

bool BattleSys::hasFrontStand(std::uint8_t idx) { return hasFrontStand(idx, BattleTeam); }

std::uint8_t BattleSys::countRange(std::uint8_t idx1, std::uint8_t idx2, std::span<const TCharacter_BattleData> myTeam,
                                   std::span<const TCharacter_BattleData> /*enemyTeam*/) {
    if (!BattleIndex::isFighterIdx(idx1) || !BattleIndex::isFighterIdx(idx2)) return 255;
    const bool mine1 = idx1 < BattleConst::MAX_PEOPLE_NUM;
    const bool mine2 = idx2 < BattleConst::MAX_PEOPLE_NUM;
    if (mine1 == mine2) {
        // Measured from idx1's column, so a body on both columns is 0 from a back stand but 1 to it.
        if (isFrontStand(idx1)) return isFrontStand(idx2) ? 0 : 1;
        return isBackStand(idx2) ? 0 : 1;
    }
    // A back fighter with nobody living in front of it counts as standing in front.
    std::uint8_t r = 1;
    if (!isFrontStand(idx1) && hasFrontStand(idx1, myTeam)) ++r;
    if (!isFrontStand(idx2) && hasFrontStand(idx2, myTeam)) ++r;
    return r;
}

std::uint8_t BattleSys::countRange(std::uint8_t idx1, std::uint8_t idx2) {
    return countRange(idx1, idx2, BattleTeam, EnemyTeam);
}

bool BattleSys::isInRange(std::uint8_t myTeamIdx, std::uint8_t enemyIdx, std::span<const TCharacter_BattleData> myTeam,
                          std::span<const TCharacter_BattleData> enemyTeam) {
    const TCharacter_BattleData* attacker = BattleSys_Range_cpp::sideRecord(myTeamIdx, myTeam, enemyTeam);
    if (!BattleSys_Range_cpp::exists(attacker)) return false;
    const TCharacter_BattleData* target = BattleSys_Range_cpp::sideRecord(enemyIdx, myTeam, enemyTeam);
    if (!BattleSys_Range_cpp::exists(target)) return false;
    if (BattleSys_Range_cpp::hasBuff(target->BuffState, BattleSys_Range_cpp::kHidden)) return false;
    // Of the two visible reach effects the earlier one decides.
    for (const TBuffInfo& b : attacker->BuffState) {
        if (b.buffID == BattleSys_Range_cpp::kReachAll) return true;
        if (b.buffID == BattleSys_Range_cpp::kReachNone) return false;
    }
    if (BattleSys_Range_cpp::hasBuff(attacker->hideBuffState, BattleSys_Range_cpp::kReachAll)) return true;
    const std::uint8_t r = countRange(myTeamIdx, enemyIdx, myTeam, enemyTeam);
    if (r == 255) return false;
    return GFunction::GetBattleCharData(attacker->CardId).atkRange >= r;
}

bool BattleSys::isInRange(std::uint8_t myTeamIdx, std::uint8_t enemyIdx) {
    return isInRange(myTeamIdx, enemyIdx, BattleTeam, EnemyTeam);
}

bool BattleSys::isInRange(std::uint8_t idx) {
    const TCharBattleInfo* info = charInfo(idx);
    return info && isInRange(idx, info->enemyTargetIdx);
}

bool BattleSys::isAnyInDistance(std::uint8_t idx, std::span<const TCharacter_BattleData> myTeam,
                                std::span<const TCharacter_BattleData> enemyTeam) {
    const auto [from, to] = BattleIndex::otherSide(idx);
    for (std::uint8_t t = from; t < to; ++t)
        if (isInRange(idx, t, myTeam, enemyTeam)) return true;
    return false;
}

bool BattleSys::isAnyInDistance(std::uint8_t idx) { return isAnyInDistance(idx, BattleTeam, EnemyTeam); }

bool BattleSys::isCheckDistSkill(std::uint16_t skillID) {
    TSkill skill = GFunction::GetSkillData(skillID);
    // A multi-skill is judged by its first part alone.
    if (skill.skillEffID == BattleConst::SK_EFF_MULTISKILL) skill = GFunction::GetSkillData(skill.skillPar[0]);
    return skill.effSubject >= 76 && skill.effSubject <= 78;
}

std::uint16_t BattleSys::getDashStandIndex(std::uint8_t targetIdx, std::uint8_t mySelf) {
    constexpr std::size_t kSlots = BattleConst::DIST_BETWEEN_ENEMY.size();
    if (const TCharBattleInfo* me = charInfo(mySelf); me && me->dashTargetIdx == targetIdx && me->dashStand < kSlots)
        return me->dashStand;
    std::array<int, kSlots> used{};
    for (std::uint8_t m = 0; m < BattleConst::ENEMY_MAX_PEOPLE; ++m) {
        if (m == targetIdx || !isCharExist(m)) continue;
        const TCharBattleInfo* info = charInfo(m);
        if (info && info->dashTargetIdx == targetIdx && info->dashStand < kSlots) ++used[info->dashStand];
    }
    return static_cast<std::uint16_t>(std::min_element(used.begin(), used.end()) - used.begin());
}
