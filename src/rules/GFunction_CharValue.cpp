// A character's values: stat curves by kind, equipment bonuses, battle values, player and character levels,
// strengthen cost, virtual characters, gene ranks, affection and morale.

#include "app/GConst.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "engine/core/Mathf.h"
#include "engine/text/Format.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace GFunction_CharValue_cpp {

// Base critical damage and fly damage of every fighter, in hundredths of a percent.
constexpr std::int32_t kCriticalDamageUp = 5000;
constexpr std::int32_t kFlyDamageUp = 3000;

// Divides by 100 and rounds toward negative infinity, so 7550 gives 75 and -150 gives -2, where
// plain integer division would give -1.
std::int32_t FloorHundredth(std::int32_t v) {
    return static_cast<std::int32_t>(std::floor(static_cast<float>(v) * 0.01f));
}

// Shared end of both GetCharBattleVal overloads that take a character. It joins the card's own
// values with bonuses already gathered in stats, brings the percentages down to whole percent and
// hands all six numbers to the formula.
std::int32_t BattleValOf(const TCharacterData& cData, const TBonusStats& stats) {
    const std::int32_t hp = static_cast<std::int32_t>(cData.CharHp()) + stats.hpMax;
    const std::int32_t atk = static_cast<std::int32_t>(cData.CharAtk()) + stats.atk;
    const std::int32_t def = stats.def + static_cast<std::int32_t>(cData.CharDef());
    // The card's critical is scaled by 100 to match the bonus unit, and the sum is floored only
    // once. A card value of 5 with a bonus of 250 makes 750 and so 7; the remaining half percent
    // is dropped.
    const std::int32_t critical = FloorHundredth(cData.BattleData().critical * 100 + stats.critical);
    const std::int32_t crtDamage = FloorHundredth(kCriticalDamageUp + stats.criticalDamage);
    const std::int32_t flyDamage = FloorHundredth(kFlyDamageUp + stats.flyDamage);
    return GFunction::GetCharBattleVal(hp, atk, def, critical, crtDamage, flyDamage);
}

// Goes from the character to its affection group and from there to the group's steps. The min, max
// and reward look-ups below all start here.
const engine::TableVec<TKizunaData>& KizunaStepsOf(std::uint16_t npcID) {
    const auto info = GData::mCardCollectInfoDic.find(npcID);
    // Static because the function returns a reference: a local table would be gone by the time the
    // caller loops over it. An unknown character thus simply yields no steps.
    static const engine::TableVec<TKizunaData> kNone;
    if (info == GData::mCardCollectInfoDic.end()) return kNone;
    return GFunction::GetKizunaDataList(info->second.kizunaGrp);
}

}  // namespace GFunction_CharValue_cpp

// ---- stat curves ----

std::int32_t GFunction::GetCharData(std::uint8_t GetKind, const TBattleCharData& CharData, std::int32_t Level,
                                    std::uint8_t breakCount) {
    // Kind 0 is HP, 1 attack and 2 defence; each curve takes the base value, level, rarity and
    // break count. An unknown kind gives 0.
    switch (GetKind) {
        case 0: return static_cast<std::int32_t>(GetCharHp(CharData.hp, Level, CharData.rareVal, breakCount));
        case 1: return static_cast<std::int32_t>(GetCharAtk(CharData.atk, Level, CharData.rareVal, breakCount));
        case 2: return static_cast<std::int32_t>(GetCharDef(CharData.def, Level, CharData.rareVal, breakCount));
        default: return 0;
    }
}

// Uses the same kind numbers as GetCharData, but the bonus depends only on the base value and the
// break count, not on level or rarity.
std::int32_t GFunction::GetCharDataRankBonus(std::uint8_t GetKind, const TBattleCharData& CharData,
                                             std::uint8_t breakCount) {
    switch (GetKind) {
        case 0: return static_cast<std::int32_t>(GetCharHpRankBonus(CharData.hp, breakCount));
        case 1: return static_cast<std::int32_t>(GetCharAtkRankBonus(CharData.atk, breakCount));
        case 2: return static_cast<std::int32_t>(GetCharDefRankBonus(CharData.def, breakCount));
        default: return 0;
    }
}

// Rarity counts from 1 and the table from 0, so rarity 3 reads entry 2. A rarity outside the table
// falls back to the first entry, the same cap as rarity 1. The second argument is ignored.
std::uint8_t GFunction::GetCharLevelMax(std::int32_t rare, std::int32_t) {
    if (rare < 1 || rare > static_cast<std::int32_t>(GConst::LV_MAX.size()))
        return static_cast<std::uint8_t>(GConst::LV_MAX[0]);
    return static_cast<std::uint8_t>(GConst::LV_MAX[static_cast<std::size_t>(rare - 1)]);
}

// ---- equipment bonuses and battle values ----

std::int32_t GFunction::GetEquipLevelUpAddVal(std::uint8_t growKind, std::uint16_t baseVal, std::uint8_t enLevel) {
    // The growth is a factor on the base value, so taking 1 off leaves only the gain. A base of
    // 200 with a factor of 1.25 gives 50, not 250; the caller has to add the base itself.
    const float grow = GetEquipmentAbleGrow(growKind, enLevel);
    return static_cast<std::int32_t>(std::floor(static_cast<float>(baseVal) * (grow - 1.0f)));
}

std::int32_t GFunction::GetCharEquipDef(std::span<const TArmorData> data) {
    std::int32_t sum = 0;
    for (const TArmorData& piece : data) sum += piece.NowDef();
    return sum;
}

// Slot 0 holds the weapon, and -1 in a slot means nothing is worn there.
std::int32_t GFunction::GetCharEquipAtk(const TCharacterData& data) {
    if (data.EquipmentIndex[0] == -1) return 0;
    return FindWeaponByIndex(data.EquipmentIndex[0]).NowAtk();
}

std::int32_t GFunction::GetCharEquipDef(const TCharacterData& data) {
    std::int32_t sum = 0;
    // Starts at 1 because slot 0 is the weapon, whose attack GetCharEquipAtk counts.
    for (std::size_t slot = 1; slot < data.EquipmentIndex.size(); ++slot)
        if (data.EquipmentIndex[slot] != -1) sum += FindEquipmentByIndex(data.EquipmentIndex[slot]).NowDef();
    return sum;
}

// Adds to whatever stats already holds and does not reset it. Unlike GetCharEquipBonus, it takes
// the bonuses of all skills instead of one skill state, and it leaves potentials out.
void GFunction::GetCharCollectBonus(const TCharacterData& data, const TWeaponData& weapon,
                                    std::span<const TArmorData> armor, TBonusStats& stats) {
    stats.atk += weapon.NowAtk();
    stats.def += GetCharEquipDef(armor);
    data.GetAllSkillBonusStats(stats);
    // An EquipmentID of 0 marks a piece that is not there, so it is not asked for bonuses.
    if (weapon.EquipmentID != 0) weapon.GetEquipBonusStats(data, stats);
    for (const TArmorData& piece : armor)
        if (piece.EquipmentID != 0) piece.GetEquipBonusStats(data, stats);
}

// Works from the weapon, armor, skill state and potentials passed in, not from what the character
// wears. This lets a caller value a set of gear without changing the character. Results are added
// to stats.
void GFunction::GetCharEquipBonus(const TCharacterData& data, std::uint8_t skillState, const TWeaponData& weapon,
                                  std::span<const TArmorData> armor, std::span<const std::uint16_t> potential,
                                  TBonusStats& stats) {
    stats.atk += weapon.NowAtk();
    stats.def += GetCharEquipDef(armor);
    data.GetSkillBonusStats(skillState, stats);
    if (weapon.EquipmentID != 0) weapon.GetEquipBonusStats(data, stats);
    for (const TArmorData& piece : armor)
        if (piece.EquipmentID != 0) piece.GetEquipBonusStats(data, stats);
    data.GetPotentialBonusState(potential, stats);
}

// Empty slots are looked up like the others: an empty piece's bonus is what its record gives for an empty piece.
void GFunction::GetCharEquipBonus(const TCharacterData& data, TBonusStats& stats) {
    stats.atk += GetCharEquipAtk(data);
    stats.def += GetCharEquipDef(data);
    data.GetSkillBonusStats(data.SkillState(), stats);
    for (std::size_t slot = 0; slot < data.EquipmentIndex.size(); ++slot) {
        // Slot 0 has to go through the weapon look-up and the rest through the equipment look-up,
        // since the two kinds are found by different functions.
        if (slot == 0)
            FindWeaponByIndex(data.EquipmentIndex[slot]).GetEquipBonusStats(data, stats);
        else
            FindEquipmentByIndex(data.EquipmentIndex[slot]).GetEquipBonusStats(data, stats);
    }
    data.GetSelfPotentialBonusState(stats);
}

// Values the character as it stands, with its worn gear, current skill state and own potentials.
std::int32_t GFunction::GetCharBattleVal(const TCharacterData& cData) {
    // A new object for each call, because the bonus functions only add: reusing one would count
    // the gear twice.
    TBonusStats stats;
    GetCharEquipBonus(cData, stats);
    return GFunction_CharValue_cpp::BattleValOf(cData, stats);
}

// The same value for a hypothetical outfit. Base HP, attack, defence and critical still come from
// cData; only the bonuses follow the arguments.
std::int32_t GFunction::GetCharBattleVal(const TCharacterData& cData, std::uint8_t skillState,
                                         const TWeaponData& weapon, std::span<const TArmorData> armor,
                                         std::span<const std::uint16_t> potential) {
    TBonusStats stats;
    GetCharEquipBonus(cData, skillState, weapon, armor, potential, stats);
    return GFunction_CharValue_cpp::BattleValOf(cData, stats);
}

// Sums the members' battle values one by one. A team index outside the list gives 0.
std::int32_t GFunction::GetTeamBattleVal(std::int32_t teamIdx) {
    if (teamIdx < 0 || static_cast<std::size_t>(teamIdx) >= GData::BattleTeam.size()) return 0;
    const TBattleTeam& team = GData::BattleTeam[static_cast<std::size_t>(teamIdx)];
    std::int32_t total = 0;
    for (std::size_t i = 0; i < team.charIdx.size(); ++i) {
        // The friend's slot is left out of the total, and an index below 1 is an unfilled slot
        // that must not be looked up.
        if (i == team.friendIdx || team.charIdx[i] < 1) continue;
        total += GetCharBattleVal(FindCharacterByIndex(team.charIdx[i]));
    }
    return total;
}

// ---- player level, experience and action points ----

std::uint32_t GFunction::GetRoleLvUpExp(std::uint16_t roleLV) {
    const auto& table = GData::mPlayerLvDic;
    if (const auto it = table.find(roleLV); it != table.end()) return it->second.exp;
    // A level above the table's highest is at the top and needs what the top level needs, as the action power's
    // maximum reads the last row for it. Only a level the table should hold and lacks needs 1.
    const auto top =
        std::max_element(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Suppose the highest row is level 200 needing 9000: level 250 gives 9000, while a missing
    // level 150 gives 1. An empty table also gives 1, as top is then the end iterator and must not
    // be read. The 1 keeps GetRoleExpPercentage from dividing by zero for a missing row.
    return top != table.end() && roleLV > top->first ? top->second.exp : 1;
}

// Returns a fraction, not a percentage, and does not cap it: experience above the level's need
// gives more than 1.
float GFunction::GetRoleExpPercentage() {
    return static_cast<float>(GData::mRoleData.roleExp) / static_cast<float>(GetRoleLvUpExp(GData::mRoleData.roleLV));
}

std::u16string GFunction::GetRoleExpPercentStr() {
    // Saturating: a level missing from the table needs 1, so the experience itself can be the fraction.
    const std::int32_t p = engine::mathf::floorToInt(GetRoleExpPercentage() * 10000.0f);
    // The value was floored in hundredths of a percent, so formatting cannot round it up. A
    // fraction of 0.99999 becomes 9999 and shows as 99.99%, not 100.00%.
    const float q = static_cast<float>(p) / 100.0f;
    return engine::text::format(u"{0:F2}%", q);
}

std::u16string GFunction::GetResOilPercentStr() { return engine::text::format(u"{0:P0}", GetResOilPercent()); }

// Gives the time left until actRecTime, or an empty text when the action points are already full.
std::u16string GFunction::GetPlayerApTime() {
    const TRoleData& role = GData::mRoleData;
    if (role.nowAct >= role.maxAct) return {};
    const double now = GetRealTimeTotalSecs();
    std::uint32_t secs = 0;
    // Once the recovery time has passed, secs stays 0; a negative difference must not reach the
    // unsigned conversion.
    if (role.actRecTime >= now) {
        const double left = std::floor(role.actRecTime - now);
        // Capped first, because converting a double beyond the 32-bit range is undefined.
        // Otherwise 75.8 seconds left become 75.
        secs = left >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(left);
    }
    return GetSimpleTime(secs);
}

// Checks both the team and the leader position before indexing; either one out of range gives card
// 0.
std::uint16_t GFunction::GetLeaderCardID(std::uint8_t teamIdx) {
    if (teamIdx >= GData::BattleTeam.size()) return 0;
    const TBattleTeam& team = GData::BattleTeam[teamIdx];
    if (team.leaderIdx >= team.charIdx.size()) return 0;
    return FindCharacterByIndex(team.charIdx[team.leaderIdx]).CardID;
}

// The numbering jumps at 16: level 15 gives UI_085, while level 16 gives UI_186.
std::u16string GFunction::GetVipSpriteName(std::uint8_t vip) {
    return engine::text::format(u"UI_{0:D3}", (vip < 16 ? 70 : 170) + vip);
}

// A missing level needs 1. Unlike GetRoleLvUpExp, a level above the table's highest gets no
// special treatment.
std::uint32_t GFunction::GetCharLevelExp(std::uint16_t roleLV) {
    const auto it = GData::mCharLvDic.find(roleLV);
    return it != GData::mCharLvDic.end() ? it->second.exp : 1;
}

// ---- strengthen cost, virtual characters and gene ranks ----

std::uint32_t GFunction::GetCharStrengthenCost(std::int32_t CardIndex, std::uint8_t Count) {
    const TCharacterData c = FindCharacterByIndex(CardIndex);
    const auto it = GData::mCharLvDic.find(c.Level);
    // A level without a row costs the largest signed 32-bit value, which stays positive even if a
    // caller keeps it in a signed int.
    if (it == GData::mCharLvDic.end()) return 2147483647u;
    // The row holds the price of one unit at the character's present level, so 300 with a Count of
    // 4 costs 1200.
    return it->second.money * Count;
}

// Builds a character that is not added to the owned ones. Just these four fields are set; the
// others keep the defaults of TCharacterData.
TCharacterData GFunction::GenerateVirtualCharacterData(std::uint16_t cardId, std::uint8_t level,
                                                       std::uint32_t experience, std::uint8_t rank) {
    TCharacterData c;
    c.CardID = cardId;
    c.Level = level;
    c.Exp = experience;
    c.Rank = rank;
    return c;
}

std::uint8_t GFunction::GetGeneRank(std::uint16_t cardMaxLv) {
    const auto it = std::find(GConst::LV_MAX.begin(), GConst::LV_MAX.end(), cardMaxLv);
    // Position of the first entry equal to the level cap, or -1 when the cap is not in the table.
    const std::int32_t i = it == GConst::LV_MAX.end() ? -1 : static_cast<std::int32_t>(it - GConst::LV_MAX.begin());
    // The first six caps and an unknown cap give rank 0. The seventh entry (i = 6) gives 1, the
    // eighth gives 2, and so on.
    return i + 1 < 7 ? 0 : static_cast<std::uint8_t>(i - 5);
}

// ---- affection (kizuna) and morale ----

bool GFunction::ChkCharKizunaShow(std::uint16_t npcID) {
    const auto info = GData::mCardCollectInfoDic.find(npcID);
    return info != GData::mCardCollectInfoDic.end() && info->second.kizunaGrp != 0;
}

// The affection at which the level begins: the largest threshold among steps up to that level. All
// steps are scanned, so their order does not matter. With thresholds 0, 100 and 250 for levels 0,
// 1 and 2, level 1 gives 100.
std::uint16_t GFunction::GetCharKizunaMin(std::uint16_t npcID, std::uint8_t kizunaLv) {
    std::uint16_t best = 0;
    for (const TKizunaData& step : GFunction_CharValue_cpp::KizunaStepsOf(npcID))
        if (step.kizunaLv <= kizunaLv) best = std::max(best, step.kizunaVal);
    return best;
}

std::uint16_t GFunction::GetCharKizunaMax(std::uint16_t npcID, std::uint8_t kizunaLv) {
    std::int32_t best = 0;
    // Looks one level further and stops one point short of its threshold: with thresholds 0, 100
    // and 250, level 1 gives 249. The arithmetic is signed, so a threshold of 0 becomes -1 and
    // loses to the starting 0 instead of wrapping around.
    for (const TKizunaData& step : GFunction_CharValue_cpp::KizunaStepsOf(npcID))
        if (step.kizunaLv <= kizunaLv + 1) best = std::max(best, static_cast<std::int32_t>(step.kizunaVal) - 1);
    return static_cast<std::uint16_t>(best);
}

// Only an affection value exactly equal to a step's threshold has a reward; anything between two
// steps gives an empty item.
TCommItemData GFunction::GetCharKizunaReward(std::uint16_t npcID, std::uint16_t kizunaVal) {
    for (const TKizunaData& step : GFunction_CharValue_cpp::KizunaStepsOf(npcID))
        if (step.kizunaVal == kizunaVal) return step.itemData;
    return {};
}

// Finds the stage unlocked at exactly this affection value and returns its name; with no such
// entry the text is empty.
std::u16string GFunction::GetCharKizunaStoryName(std::uint16_t npcID, std::uint16_t kizunaVal) {
    const auto info = GData::mCardCollectInfoDic.find(npcID);
    if (info == GData::mCardCollectInfoDic.end()) return {};
    for (const TCardCollectUnlockNeed& need : info->second.unlockInfo)
        if (need.kizunaNeed == kizunaVal) return GetStageName(static_cast<std::int32_t>(need.stageId));
    return {};
}

// Level 0 gives UIp_081 and level 4 gives UIp_085. Level 5 breaks the pattern with its own name.
std::string GFunction::GetKizunaSpriteName(std::int32_t level) {
    return level == 5 ? std::string("UIp_085a") : "UIp_08" + std::to_string(level + 1);
}

std::u16string GFunction::GetKizunaName(std::int32_t level) {
    if (level < 0 || level >= static_cast<std::int32_t>(CharacterTexts::KizunaNames.size())) return {};
    return GetCommStr(CharacterTexts::KizunaNames[static_cast<std::size_t>(level)]);
}

// Splits the byte into five bands, each upper bound included: 41 is still level 0, 42 is level 1,
// and everything from 236 to 255 is level 4.
std::int32_t GFunction::GetMoraleLevel(std::uint8_t value) {
    if (value <= 41) return 0;
    if (value <= 102) return 1;
    if (value <= 173) return 2;
    if (value <= 235) return 3;
    return 4;
}

std::u16string GFunction::GetMoraleName(std::int32_t level) {
    if (level < 0 || level > 4) return {};
    // The text ids run downward from the base, so a higher level subtracts more. The check above
    // keeps the id within the five names.
    return GetCommStr(CharacterTexts::MoraleBase - level);
}
