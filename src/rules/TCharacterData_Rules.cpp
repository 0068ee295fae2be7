// The derived values of an owned card that follow the game's rules: the skills that cleared stages unlock, the
// attack order of the weapon worn, the potential skills and the card's picture. The record's other values are the
// store's own (data/GData_CharacterCard.cpp).

#include "data/TCharacterData.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <vector>

std::u16string TCharacterData::AvgSprite() const { return GFunction::GetCharPicName(CardID); }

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

TBonusStats TCharacterData::GetSelfPotentialBonusState() const {
    const std::vector<std::uint16_t> ids = GFunction::GetPotentialSkillIDList(Index);
    return GetPotentialBonusState(ids);
}
