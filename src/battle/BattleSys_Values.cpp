// A fighter's combat values, computed whenever a hit, a heal or a buff needs them and never cached: the value team
// assembly stored in the record, its passives, its buffs, one floor and one clamp at the end. Percentages are
// basis points of the character's table value at its level, so several of them add up without compounding.

#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/SmallVec.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

namespace BattleSys_Values_cpp {

// Builds each combat value from the number stored in the record, adds the hidden passives and the
// five visible buff lists, and limits the result where the value needs it. Attack and defence sum
// in float with percentages taken from the table value, while the secondary values sum whole
// numbers through one folder per value. A missing fighter is read as a default record, so index
// callers need no null test. Nothing is stored, so every call reflects the buffs and HP of that
// moment. kNull as a target means that none is known, which switches the race bonus off.
constexpr std::uint8_t kNull = BattleConst::STAND_IDX_NULL;
const TCharacter_BattleData kNoFighter{};

// Never fails: an index without a record yields the shared default one. The reference points into
// live battle data and is meant for use within a call.
const TCharacter_BattleData& record(std::uint8_t idx) {
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    return rec ? *rec : kNoFighter;
}

// The five lists the stats fold, in their order; the hidden list is read only as passives.
std::array<const std::vector<TBuffInfo>*, 5> buffLists(const TCharacter_BattleData& rec) {
    // These are pointers into rec and not copies, so rec has to outlive the array. The hidden list
    // is left out because the callers read it separately; adding it here would count the passives
    // twice.
    return {&rec.BuffState, &rec.hitBonusState, &rec.beHitBonusState, &rec.healBonusState, &rec.beHealBonusState};
}

// Steps of HP_DOWN_SKILL_RANGE percent of HP lost: 0 at full HP, 20 at none.
std::int32_t hpSteps(float hpNow, float hpMax) {
    const float p = hpNow / hpMax * 100.0f;
    const float r = static_cast<float>(BattleConst::HP_DOWN_SKILL_RANGE);
    // Rounding the remaining share up means that a step counts only once it is lost in full. With
    // steps of 5 percent, 73 percent HP gives ceil(14.6) = 15 and 20 - 15 = 5 steps, though 27
    // percent are gone.
    return 100 / BattleConst::HP_DOWN_SKILL_RANGE - static_cast<std::int32_t>(std::ceil(p / r));
}

// 2500 becomes 0.25.
float basis(std::int32_t amount) { return static_cast<float>(amount) * 0.0001f; }

// A passive entry's buffVal2: 0 for always, else a mask of team slots, or the NPC id of a living member of the
// fighter's own side.
bool standHolds(std::uint8_t idx, std::uint16_t cond) {
    return cond == 0 || GFunction::GetBit0_15(cond, BattleSys::modelToTeamIdx(idx)) == 1;
}
bool npcHolds(std::uint8_t idx, std::uint16_t cond) {
    // The fighter's index decides which side is searched, so an NPC on the opposing side does not
    // fulfil the condition.
    return cond == 0 || BattleSys::isNpcOnField(cond, idx >= BattleConst::MAX_PEOPLE_NUM);
}

// The ids a value adds and subtracts buffVal1 for.
struct AddSub {
    std::uint16_t add1, add2, sub1, sub2;
};

void fold(std::int32_t& value, const std::vector<TBuffInfo>& buffState, AddSub ids) {
    // The loop runs over a copy, so it does not depend on the source list staying unchanged.
    const TBuffCopy list = CopyOfBuffs(buffState);
    for (const TBuffInfo& b : list) {
        // A value with a single id passes it twice, as in {19, 19, 45, 45}; the or-test still adds
        // the amount only once per entry.
        if (b.buffID == ids.add1 || b.buffID == ids.add2)
            value += b.buffVal1;
        else if (b.buffID == ids.sub1 || b.buffID == ids.sub2)
            value -= b.buffVal1;
    }
}

// The four passive ids of a secondary value: a pair by stand condition and a pair by NPC condition.
struct Passives {
    std::uint16_t standAdd, standSub, npcAdd, npcSub;
};

// A secondary value: its base field, the five lists through its folder, then its passives.
std::int32_t secondary(std::uint8_t idx, std::int32_t TCharacter_BattleData::*field,
                       void (*folder)(std::int32_t&, const std::vector<TBuffInfo>&), const Passives* passives) {
    const TCharacter_BattleData& rec = record(idx);
    std::int32_t v = rec.*field;
    // Every folder sees all five lists, so a buff works the same whichever of them holds it.
    for (const auto* list : buffLists(rec)) folder(v, *list);
    // A null passives means that the hidden list has no say in this value.
    if (!passives) return v;
    engine::SmallVec<TBuffInfo, 32> hidden;
    hidden.assign(rec.hideBuffState.begin(), rec.hideBuffState.end());
    for (const TBuffInfo& b : hidden) {
        if ((b.buffID == passives->standAdd || b.buffID == passives->standSub) && standHolds(idx, b.buffVal2))
            v += b.buffID == passives->standAdd ? b.buffVal1 : -std::int32_t{b.buffVal1};
        else if ((b.buffID == passives->npcAdd || b.buffID == passives->npcSub) && npcHolds(idx, b.buffVal2))
            v += b.buffID == passives->npcAdd ? b.buffVal1 : -std::int32_t{b.buffVal1};
    }
    return v;
}

// The attack or defence passives of the hidden list: HP-scaled, by stand, by NPC, and (attack only) by the
// target's race.
struct StatPassives {
    std::uint16_t hpAdd, hpSub, standAdd, standSub, npcAdd, npcSub;
    bool byRace;
};
// The ids come in add and subtract pairs for HP, stand and NPC; the flag turns on the race bonus
// of id 92, which defence lacks.
constexpr StatPassives kAtkPassives{168, 171, 301, 309, 331, 339, true};
constexpr StatPassives kDefPassives{169, 172, 302, 310, 332, 340, false};

// Starts from the stored value and adds percentages of base, never of the running sum, so the
// entries do not compound. With 1200 stored, a base of 1000 and entries of +2000 and -500 the
// result is 1200 + 200 - 50 = 1350.
float onlyPassive(std::uint8_t idx, std::uint8_t targetIdx, std::int32_t stored, float base, const StatPassives& ids) {
    const TCharacter_BattleData& rec = record(idx);
    float value = static_cast<float>(stored);
    const float hpNow = static_cast<float>(rec.Hp_Now);
    const float hpMax = static_cast<float>(BattleSys::getCharMaxHp(idx));
    const TBuffCopy hidden = CopyOfBuffs(rec.hideBuffState);
    for (const TBuffInfo& b : hidden) {
        bool holds = false;
        std::int32_t amount = b.buffVal1;
        if (b.buffID == ids.hpAdd || b.buffID == ids.hpSub) {
            holds = true;
            // The amount grows with the HP lost: 300 at 5 steps is 1500 basis points, or 15
            // percent of base. At full HP it is 0.
            amount = b.buffVal1 * hpSteps(hpNow, hpMax);
        } else if (b.buffID == ids.standAdd || b.buffID == ids.standSub) {
            holds = standHolds(idx, b.buffVal2);
        } else if (b.buffID == ids.npcAdd || b.buffID == ids.npcSub) {
            holds = npcHolds(idx, b.buffVal2);
        } else if (ids.byRace && b.buffID == 92) {
            // kNull is tested first, so the table is not consulted for a target that does not
            // exist; without a target the bonus does not apply.
            holds = targetIdx != kNull && BattleSys::getBattleCharData(targetIdx).race == b.buffVal2;
        }
        if (!holds) continue;
        // The race id is not among these, so that bonus can only add.
        const bool sub = b.buffID == ids.hpSub || b.buffID == ids.standSub || b.buffID == ids.npcSub;
        const float v = base * basis(amount);
        value += sub ? -v : v;
    }
    return value;
}

// The character's table attack or defence at the fighter's level, rarity and break count.
float tableAtk(std::uint8_t idx) {
    // The table entry comes through the fighter's model; without one the entry is a default one
    // and the percentages rest on that.
    const TBattleCharData table = BattleSys::getBattleCharData(idx);
    return static_cast<float>(
        GFunction::GetCharAtk(table.atk, BattleSys::getCharLv(idx), table.rareVal, BattleSys::getCharBreak(idx)));
}
float tableDef(std::uint8_t idx) {
    const TBattleCharData table = BattleSys::getBattleCharData(idx);
    return static_cast<float>(
        GFunction::GetCharDef(table.def, BattleSys::getCharLv(idx), table.rareVal, BattleSys::getCharBreak(idx)));
}

// One resistance: the stored points, percentages of the table's points and flat points of the visible list.
struct ResistIds {
    std::uint16_t pct, flat;  // the ids of this resistance alone; 15/41 and 158/208 act on all six
};

std::int32_t resist(std::uint8_t idx, std::int32_t TCharacter_BattleData::*field, std::uint8_t TBattleCharData::*table,
                    ResistIds ids) {
    const TCharacter_BattleData& rec = record(idx);
    // The percentages refer to the character's table points, while the sum starts from the points
    // stored in the record.
    const float base = static_cast<float>(BattleSys::getBattleCharData(idx).*table);
    float value = static_cast<float>(rec.*field);
    // Only BuffState is read: neither the four bonus lists nor the hidden passives touch a
    // resistance.
    const TBuffCopy list = CopyOfBuffs(rec.BuffState);
    // The subtracting ids lie at fixed distances from the adding ones: 9 leads to 35 and 152 to
    // 202. A new resistance must keep to these distances or the wrong buffs will match.
    const std::uint16_t pctSub = ids.pct + 26, flatSub = ids.flat + 50;
    for (const TBuffInfo& b : list) {
        const float v = static_cast<float>(b.buffVal1);
        if (b.buffID == ids.pct || b.buffID == 15)
            value += base * (v * 0.0001f);
        else if (b.buffID == pctSub || b.buffID == 41)
            value += base * (v * -0.0001f);
        else if (b.buffID == ids.flat || b.buffID == 158)
            value += v;
        else if (b.buffID == flatSub || b.buffID == 208)
            value -= v;
    }
    // Rounded once, after all entries, then held to 0-100. With 30 stored and 40 in the table,
    // 2500 under id 9 adds 10 and 15 under id 202 takes 15 away, which leaves 25.
    return std::clamp(static_cast<std::int32_t>(std::floor(value)), 0, 100);
}

}  // namespace BattleSys_Values_cpp

TCharacter_BattleData* BattleSys::charData(std::uint8_t idx, bool isOnStage) {
    if (isOnStage) return charData(idx);
    // Bench members are addressed from MAX_PEOPLE_NUM upwards, so the first of them is SupTeam[0].
    // These indexes overlap those of the enemy stands, and only isOnStage tells the two apart.
    if (idx < BattleConst::MAX_PEOPLE_NUM || idx >= BattleConst::MAX_PEOPLE_NUM + SupTeam.size()) {
        engine::log(engine::LogLevel::Warning, "BattleSys", "no bench member at index " + std::to_string(idx));
        return nullptr;
    }
    return &SupTeam[idx - BattleConst::MAX_PEOPLE_NUM];
}

// ---- attack and defence ----

std::int32_t BattleSys::getCharAtk(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    const TCharacter_BattleData& rec = BattleSys_Values_cpp::record(sourceIdx);
    // The base of all percentages below; the running value is never used for that, so the order of
    // the buffs does not matter beyond float rounding.
    const float origin = BattleSys_Values_cpp::tableAtk(sourceIdx);
    // Already holds the stored attack plus the passives, so the stored value must not be added
    // again.
    float value = getCharAtkOnlyPassive(sourceIdx, targetIdx);
    const float hpNow = static_cast<float>(rec.Hp_Now);
    const float hpMax = static_cast<float>(getCharMaxHp(sourceIdx));
    for (const auto* list : BattleSys_Values_cpp::buffLists(rec))
        getCharAtkBuff(value, origin, hpNow, hpMax, *list, targetIdx);
    // Fractions are kept until here: two buffs worth 0.5 each add a full point, which rounding
    // them one by one would lose. The lower bound keeps attack at 1 however strong the reductions
    // are.
    return std::max(1, static_cast<std::int32_t>(std::floor(value)));
}

// Follows the same steps as getCharAtk, without a target, because no defence buff depends on one.
std::int32_t BattleSys::getCharDef(std::uint8_t idx) {
    const TCharacter_BattleData& rec = BattleSys_Values_cpp::record(idx);
    const float origin = BattleSys_Values_cpp::tableDef(idx);
    float value = getCharDefOnlyPassive(idx);
    const float hpNow = static_cast<float>(rec.Hp_Now);
    const float hpMax = static_cast<float>(getCharMaxHp(idx));
    for (const auto* list : BattleSys_Values_cpp::buffLists(rec)) getCharDefBuff(value, origin, hpNow, hpMax, *list);
    return std::max(1, static_cast<std::int32_t>(std::floor(value)));
}

// The result is neither rounded nor limited, which leaves both to getCharAtk after the buffs are
// in.
float BattleSys::getCharAtkOnlyPassive(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    return BattleSys_Values_cpp::onlyPassive(sourceIdx, targetIdx, BattleSys_Values_cpp::record(sourceIdx).atk,
                                             BattleSys_Values_cpp::tableAtk(sourceIdx),
                                             BattleSys_Values_cpp::kAtkPassives);
}

float BattleSys::getCharDefOnlyPassive(std::uint8_t idx) {
    return BattleSys_Values_cpp::onlyPassive(idx, BattleSys_Values_cpp::kNull, BattleSys_Values_cpp::record(idx).def,
                                             BattleSys_Values_cpp::tableDef(idx), BattleSys_Values_cpp::kDefPassives);
}

// Adds to atk and does not set it, so it can be called once per list on the same running value.
void BattleSys::getCharAtkBuff(float& atk, float originAtk, float hpNow, float hpMax,
                               const std::vector<TBuffInfo>& buffState, std::uint8_t targetIdx) {
    const TBuffCopy list = CopyOfBuffs(buffState);
    for (const TBuffInfo& b : list) atk += getCharAtkBuffVal(b, originAtk, hpNow, hpMax, targetIdx);
}

void BattleSys::getCharDefBuff(float& def, float originDef, float hpNow, float hpMax,
                               const std::vector<TBuffInfo>& buffState) {
    const TBuffCopy list = CopyOfBuffs(buffState);
    for (const TBuffInfo& b : list) def += getCharDefBuffVal(b, originDef, hpNow, hpMax);
}

// Gives the signed amount one buff adds to attack: a percentage of originAtk, flat points, a
// percentage per HP step, a race bonus or a share of srcVal. An unknown id gives 0, which lets
// callers pass whole lists. For example, id 6 with 1500 on an originAtk of 1000 gives 150, while
// id 150 with 80 gives 80.
float BattleSys::getCharAtkBuffVal(const TBuffInfo& buff, float originAtk, float hpNow, float hpMax,
                                   std::uint8_t targetIdx) {
    switch (buff.buffID) {
        case 6:
        case 120: return originAtk * BattleSys_Values_cpp::basis(buff.buffVal1);
        case 32:
        case 127: return -(originAtk * BattleSys_Values_cpp::basis(buff.buffVal1));
        case 150: return buff.buffVal1;
        case 200: return -float(buff.buffVal1);
        case 168:
            return originAtk * BattleSys_Values_cpp::basis(buff.buffVal1 * BattleSys_Values_cpp::hpSteps(hpNow, hpMax));
        case 171:
            return -(originAtk *
                     BattleSys_Values_cpp::basis(buff.buffVal1 * BattleSys_Values_cpp::hpSteps(hpNow, hpMax)));
        case 92:
            // The race is compared with buffVal2, so the same id can serve different races.
            if (targetIdx == BattleSys_Values_cpp::kNull || getBattleCharData(targetIdx).race != buff.buffVal2)
                return 0.0f;
            return originAtk * BattleSys_Values_cpp::basis(buff.buffVal1);
        case 358:
        case 359:
        // The percentage applies to the value carried in the buff and not to this fighter's own
        // table: a srcVal of 2000 with 500 gives 100.
        case 360: return static_cast<float>(buff.srcVal) * BattleSys_Values_cpp::basis(buff.buffVal1);
        case 364:
        case 365:
        case 366: return -(static_cast<float>(buff.srcVal) * BattleSys_Values_cpp::basis(buff.buffVal1));
        default: return 0.0f;
    }
}

// The defence counterpart with its own ids; it takes no target, as there is no race bonus here.
float BattleSys::getCharDefBuffVal(const TBuffInfo& buff, float originDef, float hpNow, float hpMax) {
    switch (buff.buffID) {
        case 7:
        case 121: return originDef * BattleSys_Values_cpp::basis(buff.buffVal1);
        case 33:
        case 128: return -(originDef * BattleSys_Values_cpp::basis(buff.buffVal1));
        case 151: return buff.buffVal1;
        case 201: return -float(buff.buffVal1);
        case 169:
            return originDef * BattleSys_Values_cpp::basis(buff.buffVal1 * BattleSys_Values_cpp::hpSteps(hpNow, hpMax));
        case 172:
            return -(originDef *
                     BattleSys_Values_cpp::basis(buff.buffVal1 * BattleSys_Values_cpp::hpSteps(hpNow, hpMax)));
        case 361:
        case 362:
        // As with attack, the share is taken of the buff's srcVal and not of originDef.
        case 363: return static_cast<float>(buff.srcVal) * BattleSys_Values_cpp::basis(buff.buffVal1);
        case 367:
        case 368:
        case 369: return -(static_cast<float>(buff.srcVal) * BattleSys_Values_cpp::basis(buff.buffVal1));
        default: return 0.0f;
    }
}

// Values a single buff for a given fighter at its present HP. No target is known, so a race bonus
// counts as 0.
float BattleSys::getCharAtkBuffVal(std::uint8_t idx, const TBuffInfo& buff) {
    return getCharAtkBuffVal(buff, BattleSys_Values_cpp::tableAtk(idx),
                             static_cast<float>(BattleSys_Values_cpp::record(idx).Hp_Now),
                             static_cast<float>(getCharMaxHp(idx)), BattleSys_Values_cpp::kNull);
}

float BattleSys::getCharDefBuffVal(std::uint8_t idx, const TBuffInfo& buff) {
    return getCharDefBuffVal(buff, BattleSys_Values_cpp::tableDef(idx),
                             static_cast<float>(BattleSys_Values_cpp::record(idx).Hp_Now),
                             static_cast<float>(getCharMaxHp(idx)));
}

std::int32_t BattleSys::getCharLv(std::uint8_t idx) {
    // The item index is answered before the record lookup, with level 1; getCharBreak does the
    // same with 0.
    if (idx == BattleConst::STAND_IDX_ITEM) return 1;
    return BattleSys_Values_cpp::record(idx).Level;
}

std::uint8_t BattleSys::getCharBreak(std::uint8_t idx) {
    if (idx == BattleConst::STAND_IDX_ITEM) return 0;
    return BattleSys_Values_cpp::record(idx).BreakCount;
}

TBattleCharData BattleSys::getBattleCharData(std::uint8_t idx) {
    const auto it = mMecaCtrlDic.find(idx);
    // An index without a model gets a default entry, so callers must expect empty table data and
    // not a failure.
    if (it == mMecaCtrlDic.end() || !it->second) return {};
    return GFunction::GetBattleCharData(it->second->CharID());
}

// A buff with id 91 overrides the table's profession. The visible list is searched before the
// hidden one and the first hit decides, so a visible buff wins over a passive.
std::uint8_t BattleSys::getAtkOccuType(std::uint8_t idx) {
    const TCharacter_BattleData& rec = BattleSys_Values_cpp::record(idx);
    for (const auto* list : {&rec.BuffState, &rec.hideBuffState})
        for (const TBuffInfo& b : *list)
            if (b.buffID == 91) return static_cast<std::uint8_t>(b.buffVal1);
    return getBattleCharData(idx).occuType;
}

// ---- resistances ----
// Each has its own percentage id (9-14, minus 35-40) and flat id (152-157, minus 202-207).

std::int32_t BattleSys::getCharFireResist(std::uint8_t idx) {
    return BattleSys_Values_cpp::resist(idx, &TCharacter_BattleData::fireResist, &TBattleCharData::fireResist,
                                        {9, 152});
}
std::int32_t BattleSys::getCharColdResist(std::uint8_t idx) {
    return BattleSys_Values_cpp::resist(idx, &TCharacter_BattleData::coldResist, &TBattleCharData::coldResist,
                                        {10, 153});
}
std::int32_t BattleSys::getCharMindResist(std::uint8_t idx) {
    return BattleSys_Values_cpp::resist(idx, &TCharacter_BattleData::mindResist, &TBattleCharData::mindResist,
                                        {11, 154});
}
std::int32_t BattleSys::getCharFearResist(std::uint8_t idx) {
    return BattleSys_Values_cpp::resist(idx, &TCharacter_BattleData::fearResist, &TBattleCharData::fearResist,
                                        {12, 155});
}
std::int32_t BattleSys::getCharPalsyResist(std::uint8_t idx) {
    return BattleSys_Values_cpp::resist(idx, &TCharacter_BattleData::palsyResist, &TBattleCharData::palsyResist,
                                        {13, 156});
}
std::int32_t BattleSys::getCharDisableResist(std::uint8_t idx) {
    return BattleSys_Values_cpp::resist(idx, &TCharacter_BattleData::disableResist, &TBattleCharData::disableResist,
                                        {14, 157});
}

// ---- secondary values ----

std::int32_t BattleSys::getCharCritical(std::uint8_t idx) {
    // Listed in the order of Passives: add and subtract by stand, then add and subtract by NPC.
    static constexpr BattleSys_Values_cpp::Passives kIds{304, 312, 334, 342};
    // Limited to 0-10000, which in basis points is never to always.
    return std::clamp(
        BattleSys_Values_cpp::secondary(idx, &TCharacter_BattleData::critical, getCharCriticalBuff, &kIds), 0, 10000);
}
std::int32_t BattleSys::getCharBeCritical(std::uint8_t idx) {
    return getCharBeCritical(BattleSys_Values_cpp::record(idx));
}
// Works from a record alone, so the value can also be had for one that has no stand. It is not
// limited and can go below 0.
std::int32_t BattleSys::getCharBeCritical(const TCharacter_BattleData& rec) {
    std::int32_t v = rec.beCritical;
    for (const auto* list : BattleSys_Values_cpp::buffLists(rec)) getCharBeCriticalBuff(v, *list);
    return v;
}
std::int32_t BattleSys::getCharCriticalDamage(std::uint8_t idx) {
    static constexpr BattleSys_Values_cpp::Passives kIds{305, 313, 335, 343};
    // Only the lower bound is held; bonuses may raise this value without a cap.
    return std::max(0, BattleSys_Values_cpp::secondary(idx, &TCharacter_BattleData::criticalDamage,
                                                       getCharCriticalDamageBuff, &kIds));
}
std::int32_t BattleSys::getCharBeCriticalDamage(std::uint8_t idx) {
    return getCharBeCriticalDamage(BattleSys_Values_cpp::record(idx));
}
std::int32_t BattleSys::getCharBeCriticalDamage(const TCharacter_BattleData& rec) {
    std::int32_t v = rec.beCriticalDamage;
    for (const auto* list : BattleSys_Values_cpp::buffLists(rec)) getCharBeCriticalDamabeBuff(v, *list);
    return v;
}
std::int32_t BattleSys::getCharFlyDamage(std::uint8_t idx) {
    static constexpr BattleSys_Values_cpp::Passives kIds{306, 314, 336, 344};
    // Returned without limits, so reductions can make it negative.
    return BattleSys_Values_cpp::secondary(idx, &TCharacter_BattleData::flyDamage, getCharFlyDamageBuff, &kIds);
}
std::int32_t BattleSys::getCharBeFlyDamage(std::uint8_t idx) {
    // No passives exist for this value, hence the null; only the base field and the five lists
    // count.
    return BattleSys_Values_cpp::secondary(idx, &TCharacter_BattleData::beFlyDamage, getCharBeFlyDamageBuff, nullptr);
}
std::int32_t BattleSys::getCharDefDamage(std::uint8_t idx) {
    static constexpr BattleSys_Values_cpp::Passives kIds{307, 315, 337, 345};
    // The cap of 9000 is lower than the 10000 that critical allows.
    return std::clamp(
        BattleSys_Values_cpp::secondary(idx, &TCharacter_BattleData::defDamage, getCharDefDamageBuff, &kIds), 0, 9000);
}
std::int32_t BattleSys::getCharHeavy(std::uint8_t idx) {
    static constexpr BattleSys_Values_cpp::Passives kIds{308, 316, 338, 346};
    return std::max(0, BattleSys_Values_cpp::secondary(idx, &TCharacter_BattleData::heavy, getCharHeavyBuff, &kIds));
}
std::int32_t BattleSys::getCharBeHitSpPlus(std::uint8_t idx) {
    return BattleSys_Values_cpp::secondary(idx, &TCharacter_BattleData::beHitSpPlus, getCharBeHitSpPlusBuff, nullptr);
}

std::int32_t BattleSys::getCharHealValUp(std::uint8_t idx) {
    const TCharacter_BattleData& rec = BattleSys_Values_cpp::record(idx);
    const float hpNow = static_cast<float>(rec.Hp_Now);
    const float hpMax = static_cast<float>(getCharMaxHp(idx));
    std::int32_t v = rec.healValUp;
    for (const auto* list : BattleSys_Values_cpp::buffLists(rec)) getCharHealValUpBuff(v, hpNow, hpMax, *list);
    const TBuffCopy hidden = CopyOfBuffs(rec.hideBuffState);
    for (const TBuffInfo& b : hidden) {
        // The same two ids are handled by getCharHealValUpBuff for the visible lists; this loop
        // covers only the hidden one, so no entry is counted twice.
        if (b.buffID == 170)
            v += b.buffVal1 * BattleSys_Values_cpp::hpSteps(hpNow, hpMax);
        else if (b.buffID == 173)
            v -= b.buffVal1 * BattleSys_Values_cpp::hpSteps(hpNow, hpMax);
    }
    return v;
}

std::uint16_t BattleSys::getSpPlusHit(std::uint8_t idx) {
    if (GData::mIsNovice) {
        // In the tutorial a value of 0 or more replaces the normal gain outright, 0 included; a
        // negative one means that no override is set.
        const std::int32_t novice = UI_NoviceTeaching::GetNoviceAddSpHit();
        if (novice >= 0) return static_cast<std::uint16_t>(novice);
    }
    // The lower bound has to come before the cast: a sum of -5 would otherwise turn into 65531 as
    // an unsigned 16-bit number.
    return static_cast<std::uint16_t>(std::max(0, BattleConst::SP_PLUS_OTHER_HIT + getCharBeHitSpPlus(idx)));
}

// ---- the folders ----

void BattleSys::getCharCriticalBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    // The ids stand in the order of AddSub, two that add and then two that subtract.
    BattleSys_Values_cpp::fold(value, buffState, {8, 123, 34, 130});
}
void BattleSys::getCharBeCriticalBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    // Here the higher id adds and the lower one subtracts, the reverse of the other folders.
    BattleSys_Values_cpp::fold(value, buffState, {180, 180, 179, 179});
}
void BattleSys::getCharCriticalDamageBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    BattleSys_Values_cpp::fold(value, buffState, {19, 19, 45, 45});
}
void BattleSys::getCharBeCriticalDamabeBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    BattleSys_Values_cpp::fold(value, buffState, {181, 181, 183, 183});
}
void BattleSys::getCharFlyDamageBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    BattleSys_Values_cpp::fold(value, buffState, {27, 27, 53, 53});
}
void BattleSys::getCharBeFlyDamageBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    BattleSys_Values_cpp::fold(value, buffState, {182, 182, 184, 184});
}
void BattleSys::getCharDefDamageBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    BattleSys_Values_cpp::fold(value, buffState, {24, 24, 50, 50});
}
void BattleSys::getCharHeavyBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    BattleSys_Values_cpp::fold(value, buffState, {63, 63, 64, 64});
}
void BattleSys::getCharBeHitSpPlusBuff(std::int32_t& value, const std::vector<TBuffInfo>& buffState) {
    BattleSys_Values_cpp::fold(value, buffState, {166, 166, 167, 167});
}

// 164 and 165 change the value by fixed amounts, 170 and 173 by an amount for each HP step lost,
// so the latter do nothing at full HP.
void BattleSys::getCharHealValUpBuff(std::int32_t& value, float hpNow, float hpMax,
                                     const std::vector<TBuffInfo>& buffState) {
    const TBuffCopy list = CopyOfBuffs(buffState);
    for (const TBuffInfo& b : list) {
        switch (b.buffID) {
            case 164: value += b.buffVal1; break;
            case 165: value -= b.buffVal1; break;
            case 170: value += b.buffVal1 * BattleSys_Values_cpp::hpSteps(hpNow, hpMax); break;
            case 173: value -= b.buffVal1 * BattleSys_Values_cpp::hpSteps(hpNow, hpMax); break;
            default: break;
        }
    }
}

// Changes costBP by flat amounts (137, 138) and by percentages of originCost (139, 140), never of
// the running cost. From 20, 2500 under 139 takes off 5 and 3 under 138 adds 3, which gives 18.
// Rounding and a lower limit are left to the caller.
void BattleSys::getCharCostBpBuff(float& costBP, std::uint16_t originCost, const std::vector<TBuffInfo>& buffState) {
    const float origin = static_cast<float>(originCost);
    const TBuffCopy list = CopyOfBuffs(buffState);
    for (const TBuffInfo& b : list) {
        const float v = static_cast<float>(b.buffVal1);
        switch (b.buffID) {
            case 137: costBP -= v; break;
            case 138: costBP += v; break;
            case 139: costBP += origin * (v * -0.0001f); break;
            case 140: costBP += origin * (v * 0.0001f); break;
            default: break;
        }
    }
}
