// The fighters' operations that the battle's rounds call. Until the fighters, their actions and the battle end
// land, each does the least the rounds rely on: the values its callers read, the screen ports they expect, and a
// log entry.
#include "battle/BattleConst.h"
#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"

#include <algorithm>

namespace BattleSys_Forward_cpp {

bool HasBuff(const std::vector<TBuffInfo>& buffs, std::uint16_t id) {
    return std::any_of(buffs.begin(), buffs.end(), [id](const TBuffInfo& b) { return b.buffID == id; });
}

// The hidden-fighter effect: such a fighter is left out of random and automatic targets.
constexpr std::uint16_t EFF_HIDE = 58;

// Every model index of a side, the enemy's multi-cell bodies included.
std::vector<std::uint8_t> sideIndices(bool isEnemy) {
    std::vector<std::uint8_t> list;
    for (std::uint8_t idx = isEnemy ? BattleConst::MAX_PEOPLE_NUM : 0;
         idx < (isEnemy ? BattleConst::ENEMY_MAX_PEOPLE : BattleConst::MAX_PEOPLE_NUM); ++idx)
        list.push_back(idx);
    return list;
}

}  // namespace BattleSys_Forward_cpp

void BattleSys::autoLockEnemy(std::uint8_t idx, bool isForce) {
    (void)isForce;
    TCharBattleInfo* info = charInfo(idx);
    if (!info) return;
    info->enemyTargetIdx = BattleConst::STAND_IDX_NULL;
    for (std::uint8_t target : BattleSys_Forward_cpp::sideIndices(idx < BattleConst::MAX_PEOPLE_NUM)) {
        const TCharacter_BattleData* d = charData(target);
        if (isCharExist(target) && d &&
            !BattleSys_Forward_cpp::HasBuff(d->BuffState, BattleSys_Forward_cpp::EFF_HIDE)) {
            info->enemyTargetIdx = target;
            break;
        }
    }
    BattleLog::call("BattleSys::autoLockEnemy", {double(idx), double(info->enemyTargetIdx)});
}

bool BattleSys::isAnyInDistance(std::uint8_t idx) {
    // Reach comes with the field grid; until then everybody reaches everybody.
    return !isNoMember(idx < BattleConst::MAX_PEOPLE_NUM);
}

bool BattleSys::isHideSkillEff(std::uint8_t idx, std::uint16_t skillEffID) {
    const TCharacter_BattleData* d = charData(idx);
    return d && BattleSys_Forward_cpp::HasBuff(d->hideBuffState, skillEffID);
}

std::u16string BattleSys::getWinKindStr() {
    if (isPveMode() && mBattleData.showWinProp == 0) return GFunction::GetCommStr(41001);
    return GFunction::GetFormatCommStr(41000 + mWinKind, mWinKindProp);
}

void BattleSys::battleEnd() {
    BattleLog::call("BattleSys::battleEnd");
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleEnd, 0.0f);
}

std::vector<std::uint16_t> BattleSys::randGetTarget(std::span<const std::uint8_t> member, std::uint16_t targetCount,
                                                    bool checkHide) {
    std::vector<std::uint16_t> candidates;
    for (std::uint8_t idx : member) {
        if (!isCharExist(idx)) continue;
        const TCharacter_BattleData* d = charData(idx);
        if (checkHide && d && BattleSys_Forward_cpp::HasBuff(d->BuffState, BattleSys_Forward_cpp::EFF_HIDE)) continue;
        candidates.push_back(idx);
    }
    std::vector<std::uint16_t> picked;
    for (std::uint16_t i = 0; i < targetCount && !candidates.empty(); ++i) {
        const int at = GData::mRandomSeed.next(0, static_cast<int>(candidates.size()));
        const auto pos = static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(candidates.size()) - 1));
        picked.push_back(candidates[pos]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    return picked;
}

std::uint16_t BattleSys::getNpcID(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? GFunction::GetBattleCharData(d->CardId).npcID : 0;
}

// The range rules come with the field grid. Until then a skill aims by range exactly when its subject is the
// locked enemy, its column or its row, and every fighter reaches every visible fighter of the other side.
bool BattleSys::isCheckDistSkill(std::uint16_t skillID) {
    TSkill s = GFunction::GetSkillData(skillID);
    if (s.skillEffID == BattleConst::SK_EFF_MULTISKILL) s = GFunction::GetSkillData(s.skillPar[0]);
    return s.effSubject >= 76 && s.effSubject <= 78;
}

bool BattleSys::isInRange(std::uint8_t idx) {
    const TCharBattleInfo* info = charInfo(idx);
    return info && isInRange(idx, info->enemyTargetIdx);
}

bool BattleSys::isInRange(std::uint8_t idx, std::uint8_t targetIdx) {
    if (!BattleIndex::isFighterIdx(idx) || !BattleIndex::isFighterIdx(targetIdx)) return false;
    if ((idx < BattleConst::MAX_PEOPLE_NUM) == (targetIdx < BattleConst::MAX_PEOPLE_NUM)) return false;
    if (!isCharExist(idx) || !isCharExist(targetIdx)) return false;
    return !BattleSys_Forward_cpp::HasBuff(charData(targetIdx)->BuffState, BattleSys_Forward_cpp::EFF_HIDE);
}

void BattleSys::checkAutoLock(std::uint8_t idx, bool isCheckRange) {
    const TCharBattleInfo* info = charInfo(idx);
    if (!info) return;
    const std::uint8_t lock = info->enemyTargetIdx;
    const TCharacter_BattleData* d = charData(lock);
    if (lock >= BattleConst::MAX_PEOPLE_NUM && isCharExist(lock) && d &&
        !BattleSys_Forward_cpp::HasBuff(d->BuffState, BattleSys_Forward_cpp::EFF_HIDE))
        return;
    autoLockEnemy(idx, isCheckRange);
}

std::uint16_t BattleSys::getDashStandIndex(std::uint8_t targetIdx, std::uint8_t mySelf) {
    constexpr std::uint16_t kPlaces = BattleConst::DIST_BETWEEN_ENEMY.size();
    const TCharBattleInfo* me = charInfo(mySelf);
    if (me && me->dashTargetIdx == targetIdx && me->dashStand < kPlaces) return me->dashStand;
    std::array<int, kPlaces> used{};
    for (std::uint8_t m = 0; m < BattleConst::ENEMY_MAX_PEOPLE; ++m) {
        const TCharBattleInfo* info = charInfo(m);
        if (m == targetIdx || !isCharExist(m) || info->dashTargetIdx != targetIdx || info->dashStand >= kPlaces)
            continue;
        ++used[info->dashStand];
    }
    return static_cast<std::uint16_t>(std::min_element(used.begin(), used.end()) - used.begin());
}

bool BattleSys::checkAtkCmdInfo(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    return std::any_of(mAtkCmdInfo.begin(), mAtkCmdInfo.end(), [&](const auto& entry) {
        return entry.first.sourceIdx == sourceIdx && entry.first.targetIdx == targetIdx;
    });
}
