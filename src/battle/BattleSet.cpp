/*
 * Turns a single effect entry into stat changes and expands a skill or suit effect id into the
 * entries it stands for. The entries go on to setEquipEftAbility, which asks GetEftBonusVal for
 * the bonus of each one and adds it to a fighter. Percent effects are worked out from the card's
 * table stats at its level and break count, so bonuses the fighter already has do not feed into
 * new ones. Ranged values come from the shared GData::mRandomSeed, which makes the number and
 * order of the draws part of the result.
 */
#include "data/BattleSet.h"

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"

#include <array>
#include <cmath>

// Sums field by field. A stat added to TBonusStats needs a line here and one in AddBonus,
// otherwise its bonus is silently dropped.
TBonusStats& TBonusStats::operator+=(const TBonusStats& o) {
    hpMax += o.hpMax;
    spMax += o.spMax;
    atk += o.atk;
    def += o.def;
    critical += o.critical;
    beCritical += o.beCritical;
    fireResist += o.fireResist;
    coldResist += o.coldResist;
    mindResist += o.mindResist;
    fearResist += o.fearResist;
    palsyResist += o.palsyResist;
    disableResist += o.disableResist;
    criticalDamage += o.criticalDamage;
    beCriticalDamage += o.beCriticalDamage;
    defDamage += o.defDamage;
    flyDamage += o.flyDamage;
    beFlyDamage += o.beFlyDamage;
    healValUp += o.healValUp;
    heavy += o.heavy;
    beHitSpPlus += o.beHitSpPlus;
    return *this;
}

namespace {

// The roll of a ranged effect: parms[0] to parms[1], both included.
std::int32_t Roll(const TEquipEft& e) { return GData::mRandomSeed.next(e.parms[0], e.parms[1] + 1); }

// floor(base x r x 0.0001) in single precision.
std::int32_t Scaled(std::uint32_t base, std::int32_t r) {
    // r counts ten-thousandths of base: a base of 1250 with a roll of 550 gives 68.75, so 68. A
    // small base can round down to no bonus at all, as 15 with 550 gives 0.
    return static_cast<std::int32_t>(std::floor(static_cast<float>(base) * static_cast<float>(r) * 0.0001f));
}

// The card's own values that percent effects are measured against. The order of resist must match
// the pointer order in Resists, because one index k is used for both.
struct Base {
    std::uint32_t hp, atk, def;
    std::uint8_t occu;
    std::array<std::uint8_t, 6> resist;
};

// The pointers lead into b, so the array may not outlive it. Fire, cold, mind, fear, palsy,
// disable is also the order of the consecutive effect ids, which lets the switch index by id.
std::array<std::int32_t*, 6> Resists(TBonusStats& b) {
    return {&b.fireResist, &b.coldResist, &b.mindResist, &b.fearResist, &b.palsyResist, &b.disableResist};
}

}  // namespace

// An id without a case draws nothing and adds nothing. A case whose condition fails does not draw
// either, so changing a condition also shifts the rolls that come after it.
TBonusStats BattleSet::GetEftBonusVal(const TEquipEft& eEft, std::uint16_t cardID, std::uint16_t level,
                                      std::uint8_t breakCount, std::uint16_t battleField) {
    TBonusStats b;
    const TBattleCharData row = GFunction::GetBattleCharData(cardID);
    const Base base{
        GFunction::GetCharHp(row.hp, level, row.rareVal, breakCount),
        GFunction::GetCharAtk(row.atk, level, row.rareVal, breakCount),
        GFunction::GetCharDef(row.def, level, row.rareVal, breakCount),
        row.occuType,
        {row.fireResist, row.coldResist, row.mindResist, row.fearResist, row.palsyResist, row.disableResist}};
    const auto& p = eEft.parms;
    const auto limitC1 = [&] {
        // With parms 3, 4 and 9 at zero the effect has no restriction; otherwise one match is
        // enough. With p[3] = 2 and p[9] = 5, a card of occuType 2 gets it anywhere and other
        // cards get it on field 5. The battleField != 0 test matters: without it, an unset field
        // would equal an unset p[9] and let every card past an occuType restriction.
        return (p[3] == 0 && p[4] == 0 && p[9] == 0) || p[3] == base.occu || p[4] == base.occu ||
               (battleField != 0 && battleField == p[9]);
    };
    // The same test without the battlefield, so a value in p[9] has no influence here.
    const auto limitC2 = [&] { return (p[3] == 0 && p[4] == 0) || p[3] == base.occu || p[4] == base.occu; };
    auto res = Resists(b);
    const std::uint16_t id = eEft.skillEftID;
    switch (id) {
        case 3:
            if (limitC1()) b.hpMax += Scaled(base.hp, Roll(eEft));
            break;
        case 6:
            if (limitC1()) b.atk += Scaled(base.atk, Roll(eEft));
            break;
        case 7:
            if (limitC1()) b.def += Scaled(base.def, Roll(eEft));
            break;
        case 8:
            if (limitC1()) b.critical += Roll(eEft);
            break;
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14: {
            // Id 11 gives k = 2, the mind resist, and the roll is taken as a share of that same
            // resist in the table.
            const std::size_t k = id - 9u;
            *res[k] += Scaled(base.resist[k], Roll(eEft));
            break;
        }
        case 15: {
            // One roll serves the six resists, so they change by the same percentage and the
            // random sequence advances by one draw, not six.
            const std::int32_t r = Roll(eEft);
            for (std::size_t k = 0; k < 6; ++k) *res[k] += Scaled(base.resist[k], r);
            break;
        }
        case 19:
            if (limitC2()) b.criticalDamage += Roll(eEft);
            break;
        case 24: b.defDamage += Roll(eEft); break;
        case 27: b.flyDamage += Roll(eEft); break;
        case 29: b.hpMax -= Scaled(base.hp, Roll(eEft)); break;
        case 32: b.atk -= Scaled(base.atk, Roll(eEft)); break;
        case 33: b.def -= Scaled(base.def, Roll(eEft)); break;
        case 34: b.critical -= Roll(eEft); break;
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40: {
            const std::size_t k = id - 35u;
            *res[k] -= Scaled(base.resist[k], Roll(eEft));
            break;
        }
        case 41: {
            const std::int32_t r = Roll(eEft);
            for (std::size_t k = 0; k < 6; ++k) *res[k] -= Scaled(base.resist[k], r);
            break;
        }
        case 45: b.criticalDamage -= Roll(eEft); break;
        case 50: b.defDamage -= Roll(eEft); break;
        case 53: b.flyDamage -= Roll(eEft); break;
        case 63: b.heavy += Roll(eEft); break;
        case 64: b.heavy -= Roll(eEft); break;
        case 76: b.spMax += Roll(eEft); break;
        case 77: b.spMax -= Roll(eEft); break;
        case 150: b.atk += Roll(eEft); break;
        case 151: b.def += Roll(eEft); break;
        case 152:
        case 153:
        case 154:
        case 155:
        case 156:
        // From here the resist ids add the rolled number itself, with no scaling by the table
        // value: a roll of 5 is 5 points.
        case 157: *res[id - 152u] += Roll(eEft); break;
        case 158: {
            const std::int32_t r = Roll(eEft);
            for (auto* f : res) *f += r;
            break;
        }
        case 159: b.hpMax += Roll(eEft); break;
        case 164: b.healValUp += Roll(eEft); break;
        case 165: b.healValUp -= Roll(eEft); break;
        case 166: b.beHitSpPlus += Roll(eEft); break;
        case 167: b.beHitSpPlus -= Roll(eEft); break;
        // In this pair the lower id subtracts and the higher one adds, the reverse of 164/165 and
        // 166/167.
        case 179: b.beCritical -= Roll(eEft); break;
        case 180: b.beCritical += Roll(eEft); break;
        case 181: b.beCriticalDamage += Roll(eEft); break;
        case 182: b.beFlyDamage += Roll(eEft); break;
        case 183: b.beCriticalDamage -= Roll(eEft); break;
        case 184: b.beFlyDamage -= Roll(eEft); break;
        case 200: b.atk -= Roll(eEft); break;
        case 201: b.def -= Roll(eEft); break;
        case 202:
        case 203:
        case 204:
        case 205:
        case 206:
        case 207: *res[id - 202u] -= Roll(eEft); break;
        case 208: {
            const std::int32_t r = Roll(eEft);
            for (auto* f : res) *f -= r;
            break;
        }
        case 209: b.hpMax -= Roll(eEft); break;
        default: break;
    }
    return b;
}

// The order of the chain is kept. A consumer stops at the first effect id of 0, so a row without
// an effect also cuts off the rows behind it.
std::vector<TEquipEft> BattleSet::getSkillEftList(std::uint16_t skillID, bool isSkill) {
    std::vector<TEquipEft> out;
    // Every entry of a suit effect's chain repeats the suit effect itself.
    const TSkill suit = isSkill ? TSkill{} : GFunction::GetSuitEffData(skillID).getSkillData();
    for (std::int32_t id : BattleSys::getSkillList(skillID, isSkill)) {
        const TSkill row = isSkill ? GFunction::GetSkillData(id) : suit;
        TEquipEft e{row.skillEffID, row.skillPar};
        // Effect 65 carries the id of its own skill row in parms[0]. HideBuff later copies
        // parms[0] and parms[1] into the buff, so the buff gets the skill id as its first value
        // and 0 as its second.
        if (row.skillEffID == 65) {
            e.parms = {};
            e.parms[0] = row.skillID;
            e.parms[2] = row.skillPar[2];
        }
        out.push_back(e);
    }
    return out;
}
