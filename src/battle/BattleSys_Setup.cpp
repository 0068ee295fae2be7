// The lookups of the team set-up: my cards' weapons, NPC pieces and the bench's state.

#include "battle/BattleSys.h"
#include "rules/GFunction.h"

// Answers small lookups from the rule tables and the bench without changing battle state; a
// negative weapon index or a weapon id of 0 falls back to the card's own wpID.
std::uint16_t BattleSys::GetWeaponID(std::uint16_t charID, std::int32_t wpIndex) {
    if (wpIndex < 0) return GFunction::GetBattleCharData(charID).wpID;
    return GFunction::FindWeaponByIndex(wpIndex).WeaponData().weaponID;
}

TEquipInfo BattleSys::GetNpcWeapon(std::uint16_t charID, std::uint16_t weaponID) {
    if (weaponID == 0) weaponID = GFunction::GetBattleCharData(charID).wpID;
    TEquipInfo piece;
    piece.cardID = GFunction::GetWeaponData(weaponID).weaponID;
    piece.lv = 0;
    return piece;
}

TEquipInfo BattleSys::GetNpcArmor(std::uint16_t armorID) {
    TEquipInfo piece;
    piece.cardID = GFunction::GetArmorData(armorID).armorID;
    piece.lv = 0;
    return piece;
}

bool BattleSys::isSupExist(std::uint8_t idx) {
    return idx < SupTeam.size() && SupTeam[idx].Index != -1 && SupTeam[idx].Hp_Now > 0;
}

// Not the opposite of isSupExist: an index past the end or a slot with Index -1 makes both false.
bool BattleSys::isSupDead(std::uint8_t idx) {
    return idx < SupTeam.size() && SupTeam[idx].Index != -1 && SupTeam[idx].Hp_Now <= 0;
}
