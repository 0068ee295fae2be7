// Skill targeting: which fighters each part of a skill hits, where the attacker goes, and the fighters' locks.

#include "app/BattleConst.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "present/ModelAnimController.h"
#include "present/SkillEffLists.h"
#include "rules/GFunction.h"

#include <array>
#include <map>

namespace BattleSys_PreSet_cpp {

// While effect 58 runs on a locked enemy, checkAutoLock does not keep that lock.
constexpr std::array<std::uint16_t, 1> kHide{58};
// While effect 59 runs on the attacker, parts with codes 76 to 78 use its stored lock as it
// stands, with no new lock and no reach check.
constexpr std::array<std::uint16_t, 1> kMind{59};
// Rules of enemyGetLockTarget: the lowest HP ratio in reach, a random opponent in reach.
constexpr std::uint8_t kLockHpLow = 41;
constexpr std::uint8_t kLockRandom = 0;

// Only the upper bound is tested, so a marker value past the stands counts as the other side too.
// Code that needs a real opponent pairs this with isCharExist.
bool isMySide(std::uint8_t idx) { return idx < BattleConst::MAX_PEOPLE_NUM; }

// The lock a lock-based part aims at; STAND_IDX_NULL when there is none to use.
std::uint8_t lockFor(std::uint8_t idx, bool mind) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return BattleConst::STAND_IDX_NULL;
    if (mind || !isMySide(idx)) return info->enemyTargetIdx;
    // This comes before the reach test because both that test and the returned value read
    // enemyTargetIdx afresh, so a lock changed here is the one that counts.
    BattleSys::checkAutoLock(idx, true);
    if (!BattleSys::isInRange(idx)) return BattleConst::STAND_IDX_NULL;
    return info->enemyTargetIdx;
}

// The random picks of one call, one list per code that draws (1-5, 40-44, 70-74).
struct Picks {
    std::array<std::vector<std::uint16_t>, 15> lists;
    // A list holds valid picks only while its flag is set; otherwise it still has the fighters of
    // an earlier call.
    std::array<bool, 15> drawn{};
};

Picks& keptPicks() {
    static Picks picks;
    return picks;
}

// Packs the three code ranges into slots 0-4, 5-9 and 10-14: code 3 gives 2, 42 gives 7 and 73
// gives 13. Other codes must not come here: 45 would land on the slot of 70, and 0 would wrap far
// past the array.
std::size_t pickSlot(std::uint8_t code) {
    if (code >= 70) return static_cast<std::size_t>(code - 70 + 10);
    if (code >= 40) return static_cast<std::size_t>(code - 40 + 5);
    return static_cast<std::size_t>(code - 1);
}

float hpRatio(std::uint8_t idx) {
    const TCharacter_BattleData* d = BattleSys::charData(idx);
    // The cast comes before the division, so 30 of 120 HP gives 0.25 instead of 0. A fighter
    // without a record gives 0 and so passes for one with low HP.
    return d ? static_cast<float>(d->Hp_Now) / static_cast<float>(BattleSys::getCharMaxHp(idx)) : 0.0f;
}

}  // namespace BattleSys_PreSet_cpp

std::uint8_t BattleSys::charSkillPreSet(std::uint8_t idx, std::uint16_t skillID,
                                        std::span<const std::uint8_t> myTeamMember,
                                        std::span<const std::uint8_t> enemyMember) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info) {
        engine::logf(engine::LogLevel::Warning, "BattleSys", "charSkillPreSet: {} names no fighter", idx);
        return BattleConst::STAND_IDX_NULL;
    }
    // Stays the result when the skill has no parts, since the loop then never assigns it.
    std::uint8_t answer = BattleConst::STAND_IDX_CENTER;
    SkillParts partBuffer{};
    const std::span<const std::int32_t> parts = getSkillList(skillID, true, partBuffer);
    // Parts of one code share their random targets within one call; the lists keep their room between calls.
    BattleSys_PreSet_cpp::Picks& picks = BattleSys_PreSet_cpp::keptPicks();
    picks.drawn.fill(false);
    const auto pick = [&picks](std::uint8_t code, auto choose) -> const std::vector<std::uint16_t>& {
        const std::size_t slot = BattleSys_PreSet_cpp::pickSlot(code);
        // Two parts of code 72 get the same fighters from one draw, while a part of code 71 has
        // its own slot and draws anew.
        if (!picks.drawn[slot]) {
            choose(picks.lists[slot]);
            picks.drawn[slot] = true;
        }
        return picks.lists[slot];
    };
    // Read once ahead of the loop, so all parts of the skill treat the lock alike.
    const bool mind = isSkillEffNow(idx, BattleSys_PreSet_cpp::kMind);
    SkillEffLists::clear(info->skillEff);
    // The last part is recorded first, so the answer that stays is the first part's.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const std::int32_t part = *it;
        const std::uint8_t code = GFunction::GetSkillData(part).effSubject;
        if (code >= 1 && code <= 5) {
            answer = skillPreSetOne(idx, part, pick(code, [&](std::vector<std::uint16_t>& out) {
                                        randGetTargetInto(out, myTeamMember, code, false);
                                    }));
        } else if (code == 6) {
            answer = skillPreSetTeam(idx, part, myTeamMember);
        } else if (code == 10) {
            answer = skillPreSetOne(idx, part, hpLowTarget(myTeamMember, false));
        } else if (code == 11) {
            answer = skillPreSetOne(idx, part, hpHighTarget(myTeamMember, false));
        } else if (code == 12) {
            answer = skillPreSetOne(idx, part, {idx});
        } else if (code >= 40 && code <= 44) {
            // Codes 40 to 44 pass 1 to 5, as codes 70 to 74 do further down; codes 1 to 5 pass
            // themselves.
            const auto n = static_cast<std::uint16_t>(code - 39);
            answer = skillPreSetOne(
                idx, part, pick(code, [&](std::vector<std::uint16_t>& out) { out = randGetDead(myTeamMember, n); }));
        } else if (code == 45) {
            answer = skillPreSetTeamDead(idx, part, myTeamMember);
        } else if (code >= 70 && code <= 74) {
            const auto n = static_cast<std::uint16_t>(code - 69);
            answer = skillPreSetOne(idx, part, pick(code, [&](std::vector<std::uint16_t>& out) {
                                        randGetTargetInto(out, enemyMember, n, true);
                                    }));
        } else if (code == 75) {
            answer = skillPreSetTeam(idx, part, enemyMember);
        } else if (code >= 76 && code <= 78) {
            const std::uint8_t lock = BattleSys_PreSet_cpp::lockFor(idx, mind);
            // Without a lock no helper runs for this part. Otherwise the quotient names the column
            // and the remainder the row: lock 10 gives 3 and 1, the enemy's back column and middle
            // row.
            if (lock == BattleConst::STAND_IDX_NULL)
                answer = BattleConst::STAND_IDX_NULL;
            else if (code == 76)
                answer = skillPreSetVertical(idx, part, enemyMember, lock / 3);
            else if (code == 77)
                answer = skillPreSetHorizontal(idx, part, enemyMember, lock % 3);
            else
                answer = skillPreSetOne(idx, part, {lock});
        } else if (code == 79) {
            answer = skillPreSetOne(idx, part, hpLowTarget(enemyMember, true));
        } else if (code == 80) {
            answer = skillPreSetOne(idx, part, hpHighTarget(enemyMember, true));
        } else {
            // An unknown code hits nobody. If it belongs to the first part, the whole call answers
            // STAND_IDX_NULL, even when later parts found targets.
            answer = BattleConst::STAND_IDX_NULL;
        }
    }
    return answer;
}

// Meant for fighters of my side: a lock on one of my own stands is never kept, so an enemy's lock
// would be replaced at each call.
void BattleSys::checkAutoLock(std::uint8_t idx, bool isCheckRange) {
    const TCharBattleInfo* info = charInfo(idx);
    if (!info) return;
    const std::uint8_t lock = info->enemyTargetIdx;
    if (!BattleSys_PreSet_cpp::isMySide(lock) && isCharExist(lock)) {
        const std::array<std::uint8_t, 1> one{lock};
        const bool lockForced = checkForceLockSkill(one) != BattleConst::STAND_IDX_NULL;
        const bool anyForced = checkForceLockSkill(memberStands(true)) != BattleConst::STAND_IDX_NULL;
        // If 9 forces locks and 7 does not, a lock on 7 is given up and one on 9 stays. With
        // nobody forcing, either stays, unless the locked enemy is hidden.
        if ((lockForced || !anyForced) && !isSkillEffNow(lock, BattleSys_PreSet_cpp::kHide)) return;
    }
    autoLockEnemy(idx, isCheckRange);
}

// Serves both sides. A lock that already forces itself is left alone; otherwise the target is kept
// during a running attack and chosen again for a new one.
void BattleSys::checkEnemyTargetIdx(std::uint8_t idx, bool isAttack) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info) return;
    const std::array<std::uint8_t, 1> one{info->enemyTargetIdx};
    if (checkForceLockSkill(one) != BattleConst::STAND_IDX_NULL) return;
    const bool mine = BattleSys_PreSet_cpp::isMySide(idx);
    const std::vector<std::uint8_t> opposing = getMemberList(mine);
    const std::uint8_t forced = checkForceLockSkill(opposing);
    // Written before the check below, so that outside a new attack a living forced opponent is the
    // lock that check keeps.
    if (forced != BattleConst::STAND_IDX_NULL) info->enemyTargetIdx = forced;
    const ModelAnimController* m = model(idx);
    // An attack counts as new only at animation index 0, so later hits of a sequence stay on their
    // target. A fighter without a model has no index to ask and counts as new.
    const bool newAttack = isAttack && (!m || m->CurAtkAniIdx() == 0);
    if (!newAttack) {
        const std::uint8_t lock = info->enemyTargetIdx;
        // A dead target, or one on the fighter's own side, falls through to a fresh choice even in
        // mid-attack.
        if (isCharExist(lock) && BattleSys_PreSet_cpp::isMySide(lock) != mine) return;
    }
    std::uint8_t t = enemyGetLockTarget(BattleSys_PreSet_cpp::kLockHpLow, opposing, idx);
    // The weakest opponent is kept only at or below PVP_HP_LOW; above it a random one replaces it.
    // A null result skips the HP test and is stored as the lock, which lockFor then hands on as no
    // target.
    if (t != BattleConst::STAND_IDX_NULL && BattleSys_PreSet_cpp::hpRatio(t) > BattleConst::PVP_HP_LOW)
        t = enemyGetLockTarget(BattleSys_PreSet_cpp::kLockRandom, opposing, idx);
    info->enemyTargetIdx = t;
}

void BattleSys::deleteFromAtkCmdInfo(std::uint8_t source) {
    // Matches the source alone, so all its entries go, whatever else their keys hold; with no
    // match the container stays as it was.
    std::erase_if(mAtkCmdInfo, [source](const auto& entry) { return entry.first.sourceIdx == source; });
}
