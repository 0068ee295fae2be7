// Choosing targets: the pickers by profession, stand, line and extreme values or at random, the crystal
// receiver, the locks of taps, enemies and the automatic lock with their force-lock and cover redirections, and
// the wave's boss.

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/core/SmallVec.h"

#include <algorithm>
#include <iterator>

namespace BattleSys_Target_cpp {

// Filters the listed stands down to those that may be chosen, narrows them by a preference or an
// extreme value, draws from what is left with the shared random seed and hands the result on as a
// list. The preference pickers fall back to the whole filtered pool, so an empty result means that
// nobody passed the filter. The enemies' lock and the single lock on a named target also go
// through checkLockSkill, which may move the choice to a force-locking or covering fighter; the
// automatic lock looks for force-lock by itself. kNull serves throughout as no stand, no exception
// and no range test.
constexpr std::uint8_t kNull = BattleConst::STAND_IDX_NULL;
// The effect ids are kept as one-element arrays because isSkillEffNow takes a list of ids.
constexpr std::array<std::uint16_t, 1> kHide{58};
constexpr std::array<std::uint16_t, 1> kCover{174};
constexpr std::array<std::uint16_t, 1> kForceLock{178};

bool isHidden(std::uint8_t idx) { return BattleSys::isSkillEffNow(idx, kHide); }

bool contains(std::span<const std::uint8_t> list, std::uint8_t idx) {
    return std::find(list.begin(), list.end(), idx) != list.end();
}

// A pool of stands to draw from: every stand index fits inline, so building one touches no heap.
using Pool = engine::SmallVec<std::uint8_t, 24>;

// The members that may be chosen, in the list's order: on the field and living, not the one left out, within the
// attacker's reach when one is named, and not hiding when that counts.
Pool candidates(std::span<const std::uint8_t> member, bool checkHide, std::uint8_t except,
                std::uint8_t checkDistStand) {
    // Entries are not deduplicated: a stand listed twice in member enters the pool twice and is
    // drawn with double weight.
    Pool out;
    for (const std::uint8_t m : member) {
        if (!BattleSys::isCharExist(m) || m == except) continue;
        // The attacker goes first and the candidate second; kNull as the attacker switches the
        // range test off.
        if (checkDistStand != kNull && !BattleSys::isInRange(checkDistStand, m)) continue;
        if (checkHide && isHidden(m)) continue;
        out.push_back(m);
    }
    return out;
}

// What a picker chose: inline, so that choosing one target touches no heap (the enemies' lock at each of their
// attacks); the public pickers hand it on as a list.
using Picked = engine::SmallVec<std::uint16_t, 24>;

std::vector<std::uint16_t> listOf(const Picked& picked) {
    return std::vector<std::uint16_t>(picked.begin(), picked.end());
}

// Up to count of the pool, drawn one at a time from those left.
template <class List>
void drawInto(List& picked, Pool pool, std::uint16_t count) {
    // Cleared first because picked.size() is what the loop measures against count; leftovers would
    // be counted as picks.
    picked.clear();
    // A count above the pool's size yields the whole pool in random order, and an empty pool or a
    // count of 0 takes no number from the seed.
    while (!pool.empty() && picked.size() < count) {
        const int n = static_cast<int>(pool.size());
        // The clamp holds the index within 0 to n - 1 whatever the generator returns at its upper
        // bound. Each pick takes one number from GData::mRandomSeed, even with one stand left, so
        // adding or dropping a draw shifts every later result from that seed.
        const auto at = static_cast<std::size_t>(std::clamp(GData::mRandomSeed.next(0, n), 0, n - 1));
        picked.push_back(pool[at]);
        // Closes the gap so that no stand is drawn twice and the rest keep their order. With {6,
        // 7, 9, 10} and at = 1 the copy gives {6, 9, 10, 10}, and the pop below leaves {6, 9, 10}.
        std::copy(pool.begin() + static_cast<std::ptrdiff_t>(at) + 1, pool.end(),
                  pool.begin() + static_cast<std::ptrdiff_t>(at));
        pool.pop_back();
    }
}

// The pool comes by value because drawing uses it up; the caller's pool stays whole.
Picked draw(Pool pool, std::uint16_t count) {
    Picked picked;
    drawInto(picked, pool, count);
    return picked;
}

// One of the candidates that keep holds for; any candidate when none does.
template <class Keep>
Picked pickWhere(const Pool& all, Keep keep) {
    Pool pool;
    for (const std::uint8_t m : all)
        if (keep(m)) pool.push_back(m);
    // The condition is a preference and not a filter: when it matches nobody the draw is over all
    // candidates, so the result is empty only if all was empty.
    return draw(pool.empty() ? all : pool, 1);
}

// The stand when it may be chosen, else one of the candidates.
Picked pickStand(const Pool& all, std::uint8_t stand) {
    // A direct hit takes no random number, unlike the fallback below.
    if (contains(all, stand)) return Picked{stand};
    return draw(all, 1);
}

// One of the candidates with the greatest (or least) value, ties drawn; values are exact in a double.
Picked pickExtreme(std::span<const std::uint8_t> member, bool checkHide, std::uint8_t except,
                   std::uint8_t checkDistStand, bool greater, double (*value)(std::uint8_t)) {
    // Holds all members tied for the best value so far; bestValue means something only once this
    // is non-empty.
    Pool best;
    double bestValue = 0.0;
    for (const std::uint8_t m : candidates(member, checkHide, except, checkDistStand)) {
        const double v = value(m);
        // The empty test lets the first candidate in whatever its value, so the starting 0.0 never
        // competes.
        if (best.empty() || (greater ? v > bestValue : v < bestValue)) {
            // A strictly better value throws out the earlier ties. Looking for the greatest among
            // 0.5, 0.8 and 0.8, the pool goes from the first member to the second, then to the
            // second and third, and one of those two is drawn.
            best.assign(1, m);
            bestValue = v;
        } else if (v == bestValue) {
            best.push_back(m);
        }
    }
    return draw(best, 1);
}

// Dereferences without a test, so the index must have a record; pickExtreme asks only for members
// that passed isCharExist.
const TCharacter_BattleData& record(std::uint8_t idx) { return *BattleSys::charData(idx); }

// A share of the maximum and not raw HP, so 300 of 1200 ties with 50 of 200 at 0.25. The division
// is done in float and only then widened, which makes equal ratios compare equal.
double hpShare(std::uint8_t m) {
    return static_cast<float>(record(m).Hp_Now) / static_cast<float>(BattleSys::getCharMaxHp(m));
}
double spShare(std::uint8_t m) {
    return static_cast<float>(record(m).Skill_Now) / static_cast<float>(record(m).Skill_Max);
}
// The attack stored in the record, without the passives and buffs that getCharAtk adds; a
// temporary buff does not change who counts as strongest. The same goes for def below.
double atk(std::uint8_t m) { return record(m).atk; }
double def(std::uint8_t m) { return record(m).def; }

// Compares the profession of the character table, not getAtkOccuType, so a buff that changes the
// attacking profession has no influence here.
Picked pickProfession(std::uint8_t profession, const Pool& all) {
    return pickWhere(all,
                     [profession](std::uint8_t m) { return BattleSys::getBattleCharData(m).occuType == profession; });
}
Picked pickColumn(std::int32_t columnLine, const Pool& all) {
    return pickWhere(all, [columnLine](std::uint8_t m) { return (m / 3) % 2 == columnLine; });
}
Picked pickRow(std::int32_t rowLine, const Pool& all) {
    // The place within the group of three: stands 1, 4, 7 and 10 all give 1.
    return pickWhere(all, [rowLine](std::uint8_t m) { return m % 3 == rowLine; });
}

}  // namespace BattleSys_Target_cpp

// Returns distinct picks as long as member has no duplicates, and fewer than targetCount when not
// enough candidates pass the filter.
std::vector<std::uint16_t> BattleSys::randGetTarget(std::span<const std::uint8_t> member, std::uint16_t targetCount,
                                                    bool checkHide, std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::draw(
        BattleSys_Target_cpp::candidates(member, checkHide, except, checkDistStand), targetCount));
}

// Fills the caller's vector in place, so its capacity can be reused between calls. Old contents
// are dropped even when nobody qualifies, and neither an exception nor a range test applies.
void BattleSys::randGetTargetInto(std::vector<std::uint16_t>& out, std::span<const std::uint8_t> member,
                                  std::uint16_t targetCount, bool checkHide) {
    BattleSys_Target_cpp::drawInto(
        out,
        BattleSys_Target_cpp::candidates(member, checkHide, BattleSys_Target_cpp::kNull, BattleSys_Target_cpp::kNull),
        targetCount);
}

// A caller that needs the profession to match must check the result, since any candidate is
// returned when no one has it.
std::vector<std::uint16_t> BattleSys::professionTarget(std::uint8_t profession, std::span<const std::uint8_t> member,
                                                       bool checkHide, std::uint8_t except,
                                                       std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::pickProfession(
        profession, BattleSys_Target_cpp::candidates(member, checkHide, except, checkDistStand)));
}

// The wanted stand has to pass the same filter as the others; hidden, out of reach or left out, it
// gives way to a random candidate.
std::vector<std::uint16_t> BattleSys::standTarget(std::uint8_t stand, std::span<const std::uint8_t> member,
                                                  bool checkHide, std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::pickStand(
        BattleSys_Target_cpp::candidates(member, checkHide, except, checkDistStand), stand));
}

// columnLine is 0 or 1; any other value matches no stand and ends in a draw over all candidates.
std::vector<std::uint16_t> BattleSys::columnTarget(std::int32_t columnLine, std::span<const std::uint8_t> member,
                                                   bool checkHide, std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::pickColumn(
        columnLine, BattleSys_Target_cpp::candidates(member, checkHide, except, checkDistStand)));
}

// rowLine runs from 0 to 2, with the same fallback to all candidates.
std::vector<std::uint16_t> BattleSys::rowTarget(std::int32_t rowLine, std::span<const std::uint8_t> member,
                                                bool checkHide, std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::pickRow(
        rowLine, BattleSys_Target_cpp::candidates(member, checkHide, except, checkDistStand)));
}

// Ranks by the share of maximum HP, so a weak fighter at full HP comes before a strong one at
// half.
std::vector<std::uint16_t> BattleSys::hpHighTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                   std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::pickExtreme(member, checkHide, except, checkDistStand,
                                                                          true, BattleSys_Target_cpp::hpShare));
}
std::vector<std::uint16_t> BattleSys::hpLowTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                  std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::pickExtreme(member, checkHide, except, checkDistStand,
                                                                          false, BattleSys_Target_cpp::hpShare));
}
// Ranks by Skill_Now over Skill_Max, not by the points held.
std::vector<std::uint16_t> BattleSys::spHighTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                   std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::pickExtreme(member, checkHide, except, checkDistStand,
                                                                          true, BattleSys_Target_cpp::spShare));
}
std::vector<std::uint16_t> BattleSys::spLowTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                  std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::pickExtreme(member, checkHide, except, checkDistStand,
                                                                          false, BattleSys_Target_cpp::spShare));
}
std::vector<std::uint16_t> BattleSys::atkHighTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                    std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(
        BattleSys_Target_cpp::pickExtreme(member, checkHide, except, checkDistStand, true, BattleSys_Target_cpp::atk));
}
std::vector<std::uint16_t> BattleSys::atkLowTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                   std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(
        BattleSys_Target_cpp::pickExtreme(member, checkHide, except, checkDistStand, false, BattleSys_Target_cpp::atk));
}
std::vector<std::uint16_t> BattleSys::defHighTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                    std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(
        BattleSys_Target_cpp::pickExtreme(member, checkHide, except, checkDistStand, true, BattleSys_Target_cpp::def));
}
std::vector<std::uint16_t> BattleSys::defLowTarget(std::span<const std::uint8_t> member, bool checkHide,
                                                   std::uint8_t except, std::uint8_t checkDistStand) {
    return BattleSys_Target_cpp::listOf(
        BattleSys_Target_cpp::pickExtreme(member, checkHide, except, checkDistStand, false, BattleSys_Target_cpp::def));
}

// Draws among the dead alone, with no test for hiding or reach, which would mean nothing for them.
std::vector<std::uint16_t> BattleSys::randGetDead(std::span<const std::uint8_t> member, std::uint16_t targetCount) {
    BattleSys_Target_cpp::Pool pool;
    for (const std::uint8_t m : member)
        if (isCharDead(m)) pool.push_back(m);
    return BattleSys_Target_cpp::listOf(BattleSys_Target_cpp::draw(pool, targetCount));
}

// Picks a living member of the side whose Skill_Now is below its Skill_Max. idx is only the answer
// for when no such member exists; it is neither excluded from the draw nor checked.
std::uint8_t BattleSys::randGetTargetEnergy(std::uint8_t idx, bool isEnemy) {
    BattleSys_Target_cpp::Pool pool;
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t m = from; m < to; ++m)
        if (isCharExist(m) && charData(m)->Skill_Now < charData(m)->Skill_Max) pool.push_back(m);
    if (pool.empty()) return idx;
    return static_cast<std::uint8_t>(BattleSys_Target_cpp::draw(pool, 1).front());
}

// Prefers a member with room for energy and settles for any living one, hidden or not; kNull comes
// back only when the side has nobody on the field.
std::uint8_t BattleSys::randGetTargetEnergy(bool isEnemy) {
    // Passing kNull as the fallback makes the case of everyone being full recognisable in the
    // result.
    const std::uint8_t notFull = randGetTargetEnergy(BattleSys_Target_cpp::kNull, isEnemy);
    if (notFull != BattleSys_Target_cpp::kNull) return notFull;
    const std::vector<std::uint16_t> any = randGetTarget(memberStands(isEnemy), 1, false);
    return any.empty() ? BattleSys_Target_cpp::kNull : static_cast<std::uint8_t>(any.front());
}

// The first member in list order wins when several have the effect, so the order of memberAry
// decides.
std::uint8_t BattleSys::checkForceLockSkill(std::span<const std::uint8_t> memberAry) {
    for (const std::uint8_t m : memberAry)
        if (isCharExist(m) && isSkillEffNow(m, BattleSys_Target_cpp::kForceLock)) return m;
    return BattleSys_Target_cpp::kNull;
}

std::uint8_t BattleSys::checkLockSkill(std::uint8_t idx, std::span<const std::uint8_t> memberAry) {
    // The aimed fighter is asked first: if it force-locks itself the lock stays on it, even when
    // another force-locker stands earlier in the list.
    if (checkForceLockSkill(std::span<const std::uint8_t>(&idx, 1)) != BattleSys_Target_cpp::kNull) return idx;
    if (const std::uint8_t force = checkForceLockSkill(memberAry); force != BattleSys_Target_cpp::kNull) return force;
    // Cover: a single back stand's fighter in front of it takes the lock.
    const bool singleBack = (idx >= 3 && idx <= 5) || (idx >= 9 && idx <= 11);
    // Also guards the subtraction below, which for stands 0 to 2 would wrap around in an unsigned
    // byte.
    if (!singleBack) return idx;
    // The stand in front has the index three lower: 4 is covered by 1, and 10 by 7.
    const auto front = static_cast<std::uint8_t>(idx - 3);
    // The cover holds only if the front fighter lives, belongs to the list, has the effect as an
    // active or a hidden one and is not hiding itself. The redirection goes one step and is not
    // repeated for the new target.
    if (isCharExist(front) && BattleSys_Target_cpp::contains(memberAry, front) &&
        (isSkillEffNow(front, BattleSys_Target_cpp::kCover) || isHideSkillEff(front, BattleSys_Target_cpp::kCover)) &&
        !BattleSys_Target_cpp::isHidden(front))
        return front;
    return idx;
}

void BattleSys::lockEnemy(std::uint8_t enemyID, std::uint8_t myTeamID) {
    // A hiding target leaves the previous lock as it was instead of clearing it.
    if (BattleSys_Target_cpp::isHidden(enemyID)) return;
    TCharBattleInfo* info = charInfo(myTeamID);
    if (!info) {
        engine::logf(engine::LogLevel::Warning, "BattleSys", "lock of {} asked for {}, who is no fighter", enemyID,
                     myTeamID);
        return;
    }
    // The members passed are those of the target's own side, picked by its index, so a redirection
    // cannot cross to the other side.
    info->enemyTargetIdx = checkLockSkill(enemyID, memberStands(enemyID >= BattleConst::MAX_PEOPLE_NUM));
    checkAllMask(myTeamID);
}

void BattleSys::lockEnemy(std::uint8_t enemyID) {
    // Empty stands take the lock too, so a member placed later aims there.
    for (std::uint8_t m = 0; m < BattleConst::MAX_PEOPLE_NUM; ++m) lockEnemy(enemyID, m);
    // The id is sent as it was asked for, before any redirection by checkLockSkill.
    if (battleMode() == EBattle::Connect) ConnectBattle::sendConnectLock(enemyID);
}

// Aims idx at a force-locking enemy if there is one, else at the lowest enemy index that
// qualifies. No random number is used, so the same field gives the same target.
void BattleSys::autoLockEnemy(std::uint8_t idx, bool isCheckRange) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info) return;
    // Cleared before the search, so a search without result ends with no target and not with a
    // stale one.
    info->enemyTargetIdx = BattleSys_Target_cpp::kNull;
    // Force-lock comes before everything else: neither the range nor hiding is tested for it.
    if (const std::uint8_t force = checkForceLockSkill(memberStands(true)); force != BattleSys_Target_cpp::kNull) {
        info->enemyTargetIdx = force;
    } else {
        // Without the range test nobody need stand there: the first index whose record does not hide is taken.
        for (std::uint8_t t = BattleConst::MAX_PEOPLE_NUM; t < BattleConst::ENEMY_MAX_PEOPLE; ++t) {
            if (BattleSys_Target_cpp::isHidden(t)) continue;
            if (isCheckRange && !isInRange(idx, t)) continue;
            info->enemyTargetIdx = t;
            break;
        }
    }
    BattleLog::call("BattleSys::autoLockEnemy", {double(idx), double(info->enemyTargetIdx)});
}

// Turns a lock code into a target: 1-6 a profession, 10-21 stands 0-11, 30-31 a column, 32-34 a
// row, 40-47 an extreme value, and any other code a random candidate. myIdx is both left out and
// used as the attacker for the range test, and hiding members never enter the pool.
std::uint8_t BattleSys::enemyGetLockTarget(std::uint8_t lockKind, std::span<const std::uint8_t> memberAry,
                                           std::uint8_t myIdx) {
    const std::span<const std::uint8_t> m = memberAry;
    const std::uint8_t k = lockKind;
    // Built on demand, because the extreme-value branch filters member itself.
    const auto all = [&] { return BattleSys_Target_cpp::candidates(m, true, myIdx, myIdx); };
    BattleSys_Target_cpp::Picked picked;
    if (k >= 1 && k <= 6)
        picked = BattleSys_Target_cpp::pickProfession(k, all());
    else if (k >= 10 && k <= 21)
        picked = BattleSys_Target_cpp::pickStand(all(), static_cast<std::uint8_t>(k - 10));
    else if (k == 30 || k == 31)
        picked = BattleSys_Target_cpp::pickColumn(k - 30, all());
    else if (k >= 32 && k <= 34)
        picked = BattleSys_Target_cpp::pickRow(k - 32, all());
    else if (k >= 40 && k <= 47) {
        constexpr std::array<double (*)(std::uint8_t), 4> kValues{BattleSys_Target_cpp::hpShare,
                                                                  BattleSys_Target_cpp::spShare,
                                                                  BattleSys_Target_cpp::atk, BattleSys_Target_cpp::def};
        // Even codes ask for the greatest and odd ones for the least, and each pair of codes
        // shares one value. Code 43 gives 3 % 2 = 1 and 3 / 2 = 1, the lowest spShare; code 44
        // gives the highest atk.
        picked = BattleSys_Target_cpp::pickExtreme(m, true, myIdx, myIdx, (k - 40) % 2 == 0,
                                                   kValues[static_cast<std::size_t>((k - 40) / 2)]);
    }
    // Serves the codes outside the ranges above. After a picker that found nobody the pool is just
    // as empty, and no random number is taken.
    if (picked.empty()) picked = BattleSys_Target_cpp::draw(all(), 1);
    if (picked.empty()) return BattleSys_Target_cpp::kNull;
    // The redirection comes last and has no range test, so the final target can differ from the
    // one picked within reach.
    return checkLockSkill(static_cast<std::uint8_t>(picked.front()), memberAry);
}

bool BattleSys::isCharBoss(std::uint8_t idx) {
    // Both tests come before the lookup, so charData is dereferenced only for a fighter index on
    // the enemy side.
    if (idx < BattleConst::MAX_PEOPLE_NUM || !BattleIndex::isFighterIdx(idx)) return false;
    return charData(idx)->IsBoss;
}

// Finds the lowest enemy index that is a boss; with isCheckDead a fallen boss counts too. Outside
// PVE, without a wave or with a wave whose boss is 0, the answer is kNull without a search.
std::uint8_t BattleSys::getBossIdx(bool isCheckDead) {
    const TBattleWave* wave = isPveMode() ? currentWave() : nullptr;
    if (!wave || wave->boss == 0) return BattleSys_Target_cpp::kNull;
    for (std::uint8_t t = BattleConst::MAX_PEOPLE_NUM; t < BattleConst::ENEMY_MAX_PEOPLE; ++t)
        if ((isCharExist(t) || (isCheckDead && isCharDead(t))) && isCharBoss(t)) return t;
    return BattleSys_Target_cpp::kNull;
}
