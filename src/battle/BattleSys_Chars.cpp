// The combatant records: the three index spaces and the rules that read a fighter's records.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>

namespace BattleSys_Chars {
constexpr std::uint8_t kNull = BattleConst::STAND_IDX_NULL;

// Lowest cell (team slot) of each enemy body, model index 6 to 23.
// clang-format off
constexpr std::array<std::uint8_t, 18> kLowestCell{0, 1, 2, 3, 4, 5, 0, 1, 2, 0, 1, 3, 4, 0, 3, 0, 1, 0};
// The cell mask of each enemy body, model index 6 to 23.
constexpr std::array<std::uint8_t, 18> kCellMask{1, 2, 4, 8, 16, 32, 9, 18, 36, 3, 6, 24, 48, 7, 56, 27, 54, 63};
// clang-format on

constexpr std::array<std::uint8_t, 256> buildMaskTable() {
    std::array<std::uint8_t, 256> t{};
    // Fills every entry first, so a mask that matches no body, such as 5 (cells 0 and 2), reads as
    // kNull and not as 0, which is a valid stand.
    for (auto& v : t) v = kNull;
    for (std::size_t i = 0; i < kCellMask.size(); ++i) t[kCellMask[i]] = static_cast<std::uint8_t>(6 + i);
    return t;
}
// Built at compile time with 256 entries, so any 8-bit mask can index it without a range check.
constexpr std::array<std::uint8_t, 256> kMaskToModel = buildMaskTable();

// The skill effects that deal damage: an attack of one of these gains less SP.
constexpr std::array<std::uint16_t, 7> kDamageEffects{1, 31, 94, 95, 96, 97, 115};
}  // namespace BattleSys_Chars

// Mask 9 (cells 0 and 3) is entry 6 of kCellMask, so it gives model index 12.
std::uint8_t BattleIndex::enemyByteToModIdx(std::uint8_t cellMask) { return BattleSys_Chars::kMaskToModel[cellMask]; }

std::uint8_t BattleIndex::modelToTeamIdx(std::uint8_t modIdx) {
    if (modIdx < BattleConst::MAX_PEOPLE_NUM) return modIdx;
    // Several bodies share a lowest cell: 6, 12, 15, 19, 21 and 23 all give slot 0. The table has
    // 18 entries, so modIdx must stay below 24 here.
    if (modIdx < BattleConst::ENEMY_MAX_PEOPLE) return BattleSys_Chars::kLowestCell[modIdx - 6];
    return BattleSys_Chars::kNull;
}

std::uint8_t BattleIndex::modelToInfoIdx(std::uint8_t modIdx) {
    if (modIdx < BattleConst::MAX_PEOPLE_NUM) return modIdx;
    const std::uint8_t t = modelToTeamIdx(modIdx);
    // Enemy entries follow the six of the player's side: body 12 has slot 0 and so entry 6. The
    // null index is passed on unshifted so that callers can still recognise it.
    return t == BattleSys_Chars::kNull ? t : static_cast<std::uint8_t>(t + 6);
}

TCharacter_BattleData* BattleSys::charData(std::uint8_t modIdx) {
    if (!BattleIndex::isFighterIdx(modIdx)) return nullptr;
    if (modIdx < BattleConst::MAX_PEOPLE_NUM) return &BattleTeam[modIdx];
    // Enemy records are stored by lowest cell, so different body indices can reach the same
    // record.
    return &EnemyTeam[modelToTeamIdx(modIdx)];
}

TCharBattleInfo* BattleSys::charInfo(std::uint8_t modIdx) {
    const std::uint8_t entry = modelToInfoIdx(modIdx);
    return entry < mCharBattleInfo.size() ? &mCharBattleInfo[entry] : nullptr;
}

// Starts from the recorded maximum, but takes percentages from the card's base HP at this level
// and break count, so they don't compound. With base 2000, Hp_Max 2200 and buff 3 at 1500 (15%),
// the result is 2200 + 300 = 2500.
std::int32_t BattleSys::getCharMaxHp(std::uint8_t idx) {
    const TCharacter_BattleData* rec = charData(idx);
    if (!rec) return 1;
    const TBattleCharData table = GFunction::GetBattleCharData(rec->CardId);
    const float base = static_cast<float>(GFunction::GetCharHp(table.hp, rec->Level, table.rareVal, rec->BreakCount));
    float m = static_cast<float>(rec->Hp_Max);
    for (const TBuffInfo& b : rec->BuffState) {
        const float v = static_cast<float>(b.buffVal1);
        switch (b.buffID) {
            case 3: m += base * (v * 0.0001f); break;
            case 29: m += base * (v * -0.0001f); break;
            case 159: m += v; break;
            case 209: m -= v; break;
            default: break;
        }
    }
    // Rounds down and keeps at least 1, however large the reductions are.
    return std::max(1, static_cast<std::int32_t>(std::floor(m)));
}

// Looks only at BuffState; isHideSkillEff does the same test on hideBuffState. An empty id list
// gives false.
bool BattleSys::isSkillEffNow(std::uint8_t idx, std::span<const std::uint16_t> skillEffID) {
    const TCharacter_BattleData* rec = charData(idx);
    if (!rec) return false;
    return std::any_of(rec->BuffState.begin(), rec->BuffState.end(), [&](const TBuffInfo& b) {
        return std::find(skillEffID.begin(), skillEffID.end(), b.buffID) != skillEffID.end();
    });
}

std::vector<std::int32_t> BattleSys::getSkillList(std::uint16_t skillID, bool isSkill) {
    SkillParts buffer{};
    const std::span<const std::int32_t> parts = getSkillList(skillID, isSkill, buffer);
    // Copies the ids out, because the span points into the local buffer.
    return {parts.begin(), parts.end()};
}

// The returned span views out, so it is valid only while out lives and isn't refilled. Parts are
// expanded one level: a part that is itself a multi-skill stays a single id.
std::span<const std::int32_t> BattleSys::getSkillList(std::uint16_t skillID, bool isSkill, SkillParts& out) {
    std::int32_t effID = 0;
    std::size_t n = 0;
    const auto take = [&](const auto& pars) {
        for (const auto p : pars) {
            // The first 0 ends the list, so parameters 12, 15, 0, 9 give only 12 and 15.
            if (p == 0 || n == out.size()) break;
            out[n++] = static_cast<std::int32_t>(p);
        }
    };
    if (isSkill) {
        const TSkill s = GFunction::GetSkillData(skillID);
        effID = s.skillEffID;
        if (effID == BattleConst::SK_EFF_MULTISKILL) take(s.skillPar);
    } else {
        const TSuitEffect s = GFunction::GetSuitEffData(skillID);
        effID = s.skillEffID;
        if (effID == BattleConst::SK_EFF_MULTISKILL) take(s.skillPar);
    }
    // Anything but a multi-skill is its own single part. A multi-skill whose first parameter is 0
    // gives an empty list instead.
    if (effID != BattleConst::SK_EFF_MULTISKILL) {
        out[0] = skillID;
        return {out.data(), 1};
    }
    return {out.data(), n};
}

// One damaging part is enough to give a multi-skill the attack gain, whatever its other parts do.
std::uint16_t BattleSys::getSpPlusAtk(std::uint8_t /*idx*/, std::uint16_t skillID) {
    if (GData::mIsNovice) {
        const std::int32_t novice = UI_NoviceTeaching::GetNoviceAddSpAtk();
        // Zero counts as a tutorial value too; only a negative one falls through to the normal
        // rule.
        if (novice >= 0) return static_cast<std::uint16_t>(novice);
    }
    SkillParts parts{};
    for (const std::int32_t id : getSkillList(skillID, true, parts)) {
        const std::int32_t eff = GFunction::GetSkillData(id).skillEffID;
        if (std::find(BattleSys_Chars::kDamageEffects.begin(), BattleSys_Chars::kDamageEffects.end(), eff) !=
            BattleSys_Chars::kDamageEffects.end())
            return BattleConst::SP_PLUS_SKILL_ATK;
    }
    return BattleConst::SP_PLUS_SKILL_OTHER;
}

// Prices the skill currently held in the fighter's battle info, so that must be set first.
std::uint16_t BattleSys::getCharCostBp(std::uint8_t idx) {
    const TCharBattleInfo* info = charInfo(idx);
    const TCharacter_BattleData* rec = charData(idx);
    if (!info || !rec) return 1;
    const std::uint8_t origin = info->skill.consumeVal;
    float cost = static_cast<float>(origin);
    // Each call gets both the running cost and the unmodified price. The hidden buffs are not
    // among these lists.
    for (const auto* list :
         {&rec->BuffState, &rec->hitBonusState, &rec->beHitBonusState, &rec->healBonusState, &rec->beHealBonusState})
        getCharCostBpBuff(cost, origin, *list);
    // Fractions round up, so 2.1 costs 3, and even a skill priced 0 costs 1.
    return static_cast<std::uint16_t>(std::max(1.0f, std::ceil(cost)));
}

// The flags are indexed by battle info entry, not by model index, so the target is converted first
// and a null entry is rejected before the lookup.
bool BattleSys::isFirstHit(std::uint8_t attackerIdx, std::uint8_t targetIdx) {
    const TCharBattleInfo* info = charInfo(attackerIdx);
    const std::uint8_t target = modelToInfoIdx(targetIdx);
    if (!info || target == BattleSys_Chars::kNull) return false;
    return info->isFirstHit[target];
}

bool BattleSys::isCharExist(std::uint8_t idx) {
    // The dictionary test matters because bodies 6 and 12, for example, read the same record:
    // without it, a body that isn't on the field could count as present.
    if (idx > BattleConst::STAND_OVER_FIELD || !mMecaCtrlDic.contains(idx)) return false;
    const TCharacter_BattleData* rec = charData(idx);
    return rec && rec->Index != -1 && rec->Hp_Now > 0;
}

// Not the opposite of isCharExist: an empty stand (Index -1) or one without a model entry is false
// for both.
bool BattleSys::isCharDead(std::uint8_t idx) {
    if (idx > BattleConst::STAND_OVER_FIELD || !mMecaCtrlDic.contains(idx)) return false;
    const TCharacter_BattleData* rec = charData(idx);
    return rec && rec->Index != -1 && rec->Hp_Now <= 0;
}

std::int32_t BattleSys::getMemberNum(bool isEnemy, bool isCountDead) {
    std::int32_t n = 0;
    const auto [from, to] = BattleIndex::side(isEnemy);
    // The range excludes its upper end. A fighter is either alive or dead, so none is counted
    // twice.
    for (std::uint8_t i = from; i < to; ++i)
        if (isCharExist(i) || (isCountDead && isCharDead(i))) ++n;
    return n;
}

std::uint16_t BattleSys::getNpcID(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    // An index without a record gives 0.
    return d ? GFunction::GetBattleCharData(d->CardId).npcID : 0;
}
