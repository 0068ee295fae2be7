/*
 * Applies lists of effects to a fighter. An effect id leads either to a stat bonus from
 * GetEftBonusVal or, if it has a row in kHideRows, to a hidden buff without a turn limit. Gear,
 * suits, skills and beads all come through setEquipEftAbility, and beads are first turned into a
 * list of two effects. Since repeated effects meet in the same hideBuffState, each row also says
 * whether a new buff joins an older one or stands beside it. List order matters, both for the
 * random draws and because an id of 0 ends the list.
 */
#include "app/BattleConst.h"
#include "battle/BattleCharData.h"
#include "battle/BattleRecords.h"
#include "battle/BattleSys.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "rules/GFunction.h"

#include <algorithm>

namespace BattleSet_Eft_cpp {

// When a hidden buff is not made.
enum class Skip : std::uint8_t { Never, Pve, Occu4, PveOrOccu4, Occu2, NotPve, Chance };
// Where a value of the buff comes from.
enum class Val : std::uint8_t { Zero, Roll, P0, P1, P2, P3, P5, Source };
// Merge joins buffs of the same id and, except for id 91, adds both values. MergeByVal2 joins them
// only when the second value is equal too. Append keeps every buff as an entry of its own.
enum class Store : std::uint8_t { Merge, MergeByVal2, Append };

// One rule for the ids lo to hi, both included. Ranges may not overlap, since the first match
// wins. An id should not also get a case in GetEftBonusVal, or the effect would count twice, with
// separate rolls.
struct HideRow {
    std::uint16_t lo, hi;
    Skip skip;
    Val val1, val2;
    Store store;
};

// clang-format off
constexpr HideRow kHideRows[] = {
    {2, 2, Skip::Never, Val::Roll, Val::Zero, Store::Merge},
    {75, 75, Skip::Never, Val::Roll, Val::Zero, Store::Merge},
    {93, 93, Skip::Never, Val::Roll, Val::Zero, Store::Merge},
    {168, 173, Skip::Never, Val::Roll, Val::Zero, Store::Merge},
    {185, 186, Skip::Never, Val::Roll, Val::Zero, Store::Merge},
    {357, 357, Skip::Never, Val::Roll, Val::Zero, Store::Merge},
    {373, 373, Skip::Never, Val::Roll, Val::Zero, Store::Merge},
    {23, 23, Skip::Pve, Val::Roll, Val::Zero, Store::Merge},
    {25, 26, Skip::Pve, Val::Roll, Val::Zero, Store::Merge},
    {28, 28, Skip::Pve, Val::Roll, Val::Zero, Store::Merge},
    {49, 49, Skip::Pve, Val::Roll, Val::Zero, Store::Merge},
    {51, 52, Skip::Pve, Val::Roll, Val::Zero, Store::Merge},
    {54, 54, Skip::Pve, Val::Roll, Val::Zero, Store::Merge},
    {4, 4, Skip::Occu4, Val::Roll, Val::P3, Store::Merge},
    {22, 22, Skip::Occu4, Val::Roll, Val::P3, Store::Merge},
    {48, 48, Skip::Occu4, Val::Roll, Val::P3, Store::Merge},
    {18, 18, Skip::PveOrOccu4, Val::Roll, Val::P3, Store::Merge},
    {44, 44, Skip::PveOrOccu4, Val::Roll, Val::P3, Store::Merge},
    {55, 55, Skip::PveOrOccu4, Val::Roll, Val::P3, Store::Merge},
    {78, 78, Skip::PveOrOccu4, Val::Roll, Val::P3, Store::Merge},
    {117, 117, Skip::PveOrOccu4, Val::Roll, Val::P3, Store::Merge},
    {79, 79, Skip::PveOrOccu4, Val::Roll, Val::P5, Store::Merge},
    {30, 30, Skip::Occu4, Val::Roll, Val::P5, Store::Merge},
    {91, 91, Skip::Never, Val::P0, Val::Source, Store::Merge},
    {60, 60, Skip::Never, Val::Zero, Val::Zero, Store::Merge},
    {62, 62, Skip::Never, Val::Zero, Val::Zero, Store::Merge},
    {174, 174, Skip::Never, Val::Zero, Val::Zero, Store::Merge},
    {70, 70, Skip::Never, Val::P0, Val::P1, Store::Append},
    {163, 163, Skip::Never, Val::P0, Val::P1, Store::Append},
    {370, 371, Skip::Never, Val::P0, Val::P1, Store::Append},
    {65, 65, Skip::NotPve, Val::P0, Val::P1, Store::Append},
    {66, 66, Skip::Chance, Val::P0, Val::P1, Store::Append},
    {92, 92, Skip::Never, Val::Roll, Val::P2, Store::MergeByVal2},
    {102, 113, Skip::Never, Val::Roll, Val::P2, Store::MergeByVal2},
    {133, 136, Skip::Occu4, Val::Roll, Val::P3, Store::MergeByVal2},
    {301, 316, Skip::Occu2, Val::P0, Val::P1, Store::MergeByVal2},
    {331, 356, Skip::Never, Val::P0, Val::P1, Store::MergeByVal2},
};
// clang-format on

const HideRow* FindHideRow(std::uint16_t id) {
    // A plain scan in table order. Null is the normal answer for effects that are pure stat
    // bonuses.
    for (const HideRow& r : kHideRows)
        if (id >= r.lo && id <= r.hi) return &r;
    return nullptr;
}

// The battle's terrain, 0 while none is set.
std::uint16_t BattleField() {
    // Negative values also become 0, which switches off the battlefield match in GetEftBonusVal.
    return BattleSys::mBattleField > 0 ? static_cast<std::uint16_t>(BattleSys::mBattleField) : 0;
}

// Raises the maximum of HP and skill points but not the current values; setEquipEftAbility refills
// HP after the whole list.
void AddBonus(TCharacter_BattleData& d, const TBonusStats& b) {
    d.Hp_Max += b.hpMax;
    d.Skill_Max += b.spMax;
    d.atk += b.atk;
    d.def += b.def;
    d.critical += b.critical;
    d.beCritical += b.beCritical;
    d.fireResist += b.fireResist;
    d.coldResist += b.coldResist;
    d.mindResist += b.mindResist;
    d.fearResist += b.fearResist;
    d.palsyResist += b.palsyResist;
    d.disableResist += b.disableResist;
    d.criticalDamage += b.criticalDamage;
    d.beCriticalDamage += b.beCriticalDamage;
    d.defDamage += b.defDamage;
    d.flyDamage += b.flyDamage;
    d.beFlyDamage += b.beFlyDamage;
    d.healValUp += b.healValUp;
    d.heavy += b.heavy;
    d.beHitSpPlus += b.beHitSpPlus;
}

// The hidden buff of one effect, if its id makes one; draws only when the buff is made (effect 66's chance is
// drawn for everyone).
void HideBuff(TCharacter_BattleData& d, const TEquipEft& e, std::uint8_t source, bool isPveAi, std::uint8_t occu) {
    const HideRow* row = FindHideRow(e.skillEftID);
    if (row == nullptr) return;
    const auto& p = e.parms;
    // A zero parameter sets no restriction. With p[4] = 3, a card of occuType 3 passes and one of
    // occuType 1 does not.
    const auto mismatch = [&](std::uint16_t pk) { return pk != 0 && pk != occu; };
    switch (row->skip) {
        case Skip::Never: break;
        case Skip::Pve:
            if (isPveAi) return;
            break;
        case Skip::Occu4:
            if (mismatch(p[4])) return;
            break;
        case Skip::PveOrOccu4:
            if (isPveAi || mismatch(p[4])) return;
            break;
        case Skip::Occu2:
            if (mismatch(p[2])) return;
            break;
        case Skip::NotPve:
            if (!isPveAi) return;
            break;
        case Skip::Chance:
            // The draw is 0 to 99, so p[2] = 30 passes for 30 of 100 values, 0 for none and 100
            // for all. The draw stands before the isPveAi test on purpose of order: with the
            // operands swapped, other fighters would not draw and later rolls would shift.
            if (GData::mRandomSeed.next(0, 100) >= p[2] || !isPveAi) return;
            break;
    }
    // Runs after the skip test, so a skipped buff consumes no roll here. Val::Source yields the
    // gear level or skill kind that the effect came from.
    const auto value = [&](Val v) -> std::uint16_t {
        switch (v) {
            case Val::Roll: return static_cast<std::uint16_t>(GData::mRandomSeed.next(p[0], p[1] + 1));
            case Val::P0: return p[0];
            case Val::P1: return p[1];
            case Val::P2: return p[2];
            case Val::P3: return p[3];
            case Val::P5: return p[5];
            case Val::Source: return source;
            case Val::Zero: break;
        }
        return 0;
    };
    TBuffInfo buff{e.skillEftID, 0, 0, BattleConst::BUFF_INFINITY, 0};
    // The first value is computed before the second. No row rolls for both, so a buff costs at
    // most one draw here.
    buff.buffVal1 = value(row->val1);
    buff.buffVal2 = value(row->val2);
    switch (row->store) {
        case Store::Merge: BattleSet::addHideBuff(d, buff); break;
        case Store::MergeByVal2: BattleSet::addHideBuffCheckVal2(d, buff); break;
        case Store::Append: d.hideBuffState.push_back(buff); break;
    }
}

}  // namespace BattleSet_Eft_cpp

// Needs CardId, Level and BreakCount set in d. Two effects of 10% on a base attack of 1000 add 100
// each, giving 1200 and not 1210, because both are measured from the table stats.
void BattleSet::setEquipEftAbility(TCharacter_BattleData& d, std::span<const TEquipEft> effects, std::uint8_t source,
                                   bool isPveAi) {
    const std::uint8_t occu = GFunction::GetBattleCharData(d.CardId).occuType;
    // The field is read now and its effect is baked into the stats, so the battlefield has to be
    // set before fighters are built.
    const std::uint16_t field = BattleSet_Eft_cpp::BattleField();
    for (const TEquipEft& e : effects) {
        // Effect arrays are filled from the front; an id of 0 marks the end, and entries behind it
        // are not looked at.
        if (e.skillEftID == 0) break;
        BattleSet_Eft_cpp::AddBonus(d, GetEftBonusVal(e, d.CardId, d.Level, d.BreakCount, field));
        BattleSet_Eft_cpp::HideBuff(d, e, source, isPveAi, occu);
    }
    // This happens even for an empty list. Any current HP set earlier is overwritten, so damage or
    // saved HP must be applied after the last call.
    d.Hp_Now = d.Hp_Max;
    // Effect 77 can push the maximum to zero or below; it is held at 1 or more. The limit comes
    // after the loop, so a later gain in the same list can still balance a loss.
    d.Skill_Max = std::max(d.Skill_Max, 1);
}

void BattleSet::setEnchantAbility(TCharacter_BattleData& d, const TEnchant& enchant, EEftLevel level, bool isPveAi) {
    // The enchant's skillID is the key into the bead table. An empty socket finds itemID 0 and
    // returns before any change, including the HP refill.
    const TBeadItem bead = GFunction::GetBeadItem(enchant.skillID);
    if (bead.itemID == 0) return;
    // Each roll gives exactly the slot's value. A bead whose first group is empty ends the list at once, so it
    // loses its second effect too.
    const std::array<TEquipEft, 2> effects{
        TEquipEft{bead.effGrp0[0], {enchant.value1, enchant.value1}},
        TEquipEft{bead.effGrp1[0], {enchant.value2, enchant.value2}},
    };
    // The lists set just the first two parms and the rest are zero, so bead effects carry no
    // occuType or battlefield restriction.
    setEquipEftAbility(d, effects, static_cast<std::uint8_t>(level), isPveAi);
}

// Used for buffs that exist once per id. Two buffs with values 300/2 and 200/2 end up as one with
// 500/4. The sums are stored in 16 bits, so 65000 + 1000 would wrap to 464.
void BattleSet::addHideBuff(TCharacter_BattleData& d, const TBuffInfo& buff) {
    auto it = std::find_if(d.hideBuffState.begin(), d.hideBuffState.end(),
                           [&](const TBuffInfo& b) { return b.buffID == buff.buffID; });
    if (it == d.hideBuffState.end()) {
        d.hideBuffState.push_back(buff);
    } else if (buff.buffID == 91) {
        // The second value of buff 91 is its source. The buff from the lower source replaces the
        // stored one whole, and on a tie the newer one wins: with 5 stored, a source of 3 replaces
        // it and a source of 6 is dropped.
        if (it->buffVal2 >= buff.buffVal2) *it = buff;
    } else {
        *it = TBuffInfo{buff.buffID, static_cast<std::uint16_t>(it->buffVal1 + buff.buffVal1),
                        static_cast<std::uint16_t>(it->buffVal2 + buff.buffVal2), buff.buffTurn, 0};
    }
}

// The second value is part of the key and is therefore not summed. Id 301 with 10/5 and then 20/5
// becomes 30/5, while 20/7 stays a separate entry.
void BattleSet::addHideBuffCheckVal2(TCharacter_BattleData& d, const TBuffInfo& buff) {
    auto it = std::find_if(d.hideBuffState.begin(), d.hideBuffState.end(),
                           [&](const TBuffInfo& b) { return b.buffID == buff.buffID && b.buffVal2 == buff.buffVal2; });
    if (it == d.hideBuffState.end()) {
        d.hideBuffState.push_back(buff);
    } else {
        *it = TBuffInfo{buff.buffID, static_cast<std::uint16_t>(it->buffVal1 + buff.buffVal1), buff.buffVal2,
                        buff.buffTurn, 0};
    }
}
