// The derived values of an owned card and of a card's potential record. Those that follow the game's rules (the
// skills a cleared stage unlocks, the attack order of the weapon worn, the potential skills, the picture by the
// resource index) are defined with them, in rules/TCharacterData_Rules.cpp.

#include "app/GBits.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "data/GLookups.h"
#include "data/GTexts.h"
#include "data/TCharacterData.h"

#include <cstdint>
#include <vector>

namespace {

// Derives a card's stats, bonuses and texts from its stored CardID, Level and Rank together with
// the table rows. The results are not stored in the card, so a changed level or rank counts from
// the next call. Each base stat fetches the card's row through BattleData and hands the growth
// calculation to GLookups. The two bonus methods gather the effects of their skills into one list
// and let SumEffects total it for this card.
TBonusStats SumEffects(const std::vector<TEquipEft>& effects, const TCharacterData& card) {
    TBonusStats sum;
    for (const TEquipEft& e : effects)
        if (e.skillEftID != 0) sum += BattleSet::GetEftBonusVal(e, card.CardID, card.Level, card.Rank, 0);
    return sum;
}

void Append(std::vector<TEquipEft>& to, std::vector<TEquipEft>&& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// Adds up the cost of the nodes whose state is 1. nodeStateDic is dereferenced unchecked, so it
// must be set before the call. The total is kept in one byte and wraps above 255: costs of 200 and
// 100 would give 44.
std::uint8_t TPotentialInfo::UsePoint() const {
    std::uint8_t sum = 0;
    for (const auto& [group, states] : *nodeStateDic)
        for (const TPotentialNodeState& s : states)
            if (s.nodeState == 1)
                sum = static_cast<std::uint8_t>(sum + GLookups::GetNodeData(group, s.nodeID).costPoint);
    return sum;
}

std::int32_t TCharPotentialData::Index() const { return GLookups::GetCardIndex(bagIdx, itemIdx); }
std::int32_t TCharPotentialData::CardIndex() const { return GLookups::GetCardIndex(cardBagIdx, cardItemIdx); }

TBattleCharData TCharacterData::BattleData() const { return GLookups::GetBattleCharData(CardID); }
std::u16string TCharacterData::Name() const { return GTexts::GetCharName(CardID, false); }

std::uint32_t TCharacterData::CharHp() const {
    const TBattleCharData row = BattleData();
    return GLookups::GetCharHp(row.hp, Level, row.rareVal, Rank);
}
std::uint32_t TCharacterData::CharAtk() const {
    const TBattleCharData row = BattleData();
    return GLookups::GetCharAtk(row.atk, Level, row.rareVal, Rank);
}
std::uint32_t TCharacterData::CharDef() const {
    const TBattleCharData row = BattleData();
    return GLookups::GetCharDef(row.def, Level, row.rareVal, Rank);
}

// Kizuna is looked up by the row's npcID, not by CardID, so cards with the same npcID share one
// value and level.
std::uint16_t TCharacterData::KizunaVal() const { return GLookups::GetCharKizunaVal(BattleData().npcID); }
std::uint8_t TCharacterData::KizunaLv() const { return GLookups::GetCharKizunaLv(BattleData().npcID, KizunaVal()); }
std::int32_t TCharacterData::PotentialPoint() const {
    return static_cast<std::int32_t>(GLookups::GetPotentialTotalPoint(Level));
}

// A card without a text row yields a default record, so callers need no check for a missing entry.
TCharStrData TCharacterData::StringData() const {
    const auto it = GData::mCharStrDic.find(CardID);
    return it != GData::mCharStrDic.end() ? it->second : TCharStrData{};
}

TBonusStats TCharacterData::GetSkillBonusStats(std::uint8_t skillState) const {
    std::vector<TEquipEft> effects;
    const TBattleCharData row = BattleData();
    // Skill slot i is tested at position i + 1 of skillState: slot 0 at position 1, slot 3 at
    // position 4. Position 0 is not consulted here.
    for (std::size_t i = 0; i < row.charSkill.size(); ++i)
        if (GBits::GetBit0_7(skillState, static_cast<std::int32_t>(i) + 1) == 1)
            Append(effects, BattleSet::getSkillEftList(row.charSkill[i].skillID, true));
    return SumEffects(effects, *this);
}

// Every id passed in counts, without a check that its node is open, and an id listed twice counts
// twice. The caller has to choose the list.
TBonusStats TCharacterData::GetPotentialBonusState(std::span<const std::uint16_t> potentialAry) const {
    std::vector<TEquipEft> effects;
    for (std::uint16_t id : potentialAry) Append(effects, BattleSet::getSkillEftList(id, true));
    return SumEffects(effects, *this);
}
