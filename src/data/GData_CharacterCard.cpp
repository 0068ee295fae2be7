// The derived values of an owned card and of a card's potential record.

#include "data/BattleSet.h"
#include "data/GData.h"
#include "data/TCharacterData.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <vector>

namespace {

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

std::uint8_t TPotentialInfo::UsePoint() const {
    std::uint8_t sum = 0;
    for (const auto& [group, states] : *nodeStateDic)
        for (const TPotentialNodeState& s : states)
            if (s.nodeState == 1)
                sum = static_cast<std::uint8_t>(sum + GFunction::GetNodeData(group, s.nodeID).costPoint);
    return sum;
}

std::int32_t TCharPotentialData::Index() const { return GFunction::GetCardIndex(bagIdx, itemIdx); }
std::int32_t TCharPotentialData::CardIndex() const { return GFunction::GetCardIndex(cardBagIdx, cardItemIdx); }

TBattleCharData TCharacterData::BattleData() const { return GFunction::GetBattleCharData(CardID); }
std::u16string TCharacterData::Name() const { return GFunction::GetCharName(CardID, false); }
std::u16string TCharacterData::AvgSprite() const { return GFunction::GetCharPicName(CardID); }

std::uint32_t TCharacterData::CharHp() const {
    const TBattleCharData row = BattleData();
    return GFunction::GetCharHp(row.hp, Level, row.rareVal, Rank);
}
std::uint32_t TCharacterData::CharAtk() const {
    const TBattleCharData row = BattleData();
    return GFunction::GetCharAtk(row.atk, Level, row.rareVal, Rank);
}
std::uint32_t TCharacterData::CharDef() const {
    const TBattleCharData row = BattleData();
    return GFunction::GetCharDef(row.def, Level, row.rareVal, Rank);
}

std::uint8_t TCharacterData::SkillState() const {
    std::uint8_t state = 0;
    const TBattleCharData row = BattleData();
    for (std::size_t i = 0; i < row.charSkill.size(); ++i) {
        const TSkillUnlock& s = row.charSkill[i];
        if (s.skillID == 0) continue;
        if (s.stageID == 0 || GFunction::ChkStageAllClear(static_cast<std::int32_t>(s.stageID)))
            GFunction::SetBit0_7(state, static_cast<std::int32_t>(i) + 1, 1);
    }
    return state;
}

std::vector<std::uint8_t> TCharacterData::AtkOrder() const {
    if (EquipmentIndex[0] < 0) return GFunction::GetWeaponAtkOrderFromID(BattleData().wpID);
    const auto order = GFunction::GetWeaponAtkOrderAry(GFunction::FindWeaponByIndex(EquipmentIndex[0]).AtkOrderVal);
    return std::vector<std::uint8_t>(order.begin(), order.end());
}

std::uint16_t TCharacterData::KizunaVal() const { return GFunction::GetCharKizunaVal(BattleData().npcID); }
std::uint8_t TCharacterData::KizunaLv() const { return GFunction::GetCharKizunaLv(BattleData().npcID, KizunaVal()); }
std::int32_t TCharacterData::PotentialPoint() const {
    return static_cast<std::int32_t>(GFunction::GetPotentialTotalPoint(Level));
}

TCharStrData TCharacterData::StringData() const {
    const auto it = GData::mCharStrDic.find(CardID);
    return it != GData::mCharStrDic.end() ? it->second : TCharStrData{};
}

TBonusStats TCharacterData::GetSkillBonusStats(std::uint8_t skillState) const {
    std::vector<TEquipEft> effects;
    const TBattleCharData row = BattleData();
    for (std::size_t i = 0; i < row.charSkill.size(); ++i)
        if (GFunction::GetBit0_7(skillState, static_cast<std::int32_t>(i) + 1) == 1)
            Append(effects, BattleSet::getSkillEftList(row.charSkill[i].skillID, true));
    return SumEffects(effects, *this);
}

TBonusStats TCharacterData::GetPotentialBonusState(std::span<const std::uint16_t> potentialAry) const {
    std::vector<TEquipEft> effects;
    for (std::uint16_t id : potentialAry) Append(effects, BattleSet::getSkillEftList(id, true));
    return SumEffects(effects, *this);
}

TBonusStats TCharacterData::GetSelfPotentialBonusState() const {
    const std::vector<std::uint16_t> ids = GFunction::GetPotentialSkillIDList(Index);
    return GetPotentialBonusState(ids);
}
