/*
 * Decides whether a card standing in a team slot can attack from there. The own-card and the
 * friend-card check follow one order: slot, attack range, weapon effect, skill effect, and last an
 * empty slot in front; the first that holds answers true. Own cards are found by charIdx, a friend
 * card by its card id plus the partner record that supplies its weapon and skill state. Skill data
 * comes through CardSkills.
 */
#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/common/CardSkills.h"

#include <algorithm>

namespace UI_ExploreSetting_Reach_cpp {

// Slots 0 to 2 form the front column and 3 to 5 the back one; back slot n stands behind slot n -
// 3.
constexpr std::int32_t kFrontColumnEnd = 2;
constexpr std::int32_t kBackColumnEnd = 5;
constexpr std::int32_t kEmptySlot = -1;

bool HasEffect(const std::vector<TEquipEft>& effects, std::uint16_t eftID) {
    return std::any_of(effects.begin(), effects.end(), [eftID](const TEquipEft& e) { return e.skillEftID == eftID; });
}

bool WeaponHasEffect(std::uint16_t weaponID, std::uint16_t eftID) {
    const TWeapon weapon = GFunction::GetWeaponData(weaponID);
    return std::any_of(weapon.equipEft.begin(), weapon.equipEft.end(),
                       [eftID](const TEquipEft& e) { return e.skillEftID == eftID; });
}

// Whether nobody stands in front of back slot standIdx in saved team teamNum. A team number the server or a caller
// got wrong names no team: it is logged and counts as free, so it never marks a member.
bool FrontSlotEmpty(std::int32_t teamNum, std::int32_t standIdx) {
    if (teamNum < 0 || static_cast<std::size_t>(teamNum) >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Warning, "UI_ExploreSetting", "reach check of team {}: no such team", teamNum);
        return true;
    }
    // Needs standIdx from 3 to 5, which both callers have made sure of: slot 4 reads entry 1,
    // while a slot below 3 would turn into a huge index.
    return GData::BattleTeam[static_cast<std::size_t>(teamNum)].charIdx[static_cast<std::size_t>(standIdx - 3)] ==
           kEmptySlot;
}

}  // namespace UI_ExploreSetting_Reach_cpp

bool UI_ExploreSetting::isInRange(std::int32_t charIdx, std::int16_t standIdx, std::int32_t teamNum) {
    // With no card, a front slot or a slot past the back column, reach is no question, so nothing
    // is looked up.
    if (charIdx <= 0 || standIdx <= UI_ExploreSetting_Reach_cpp::kFrontColumnEnd ||
        standIdx > UI_ExploreSetting_Reach_cpp::kBackColumnEnd)
        return true;
    const TCharacterData card = GFunction::FindCharacterByIndex(charIdx);
    const TBattleCharData battle = card.BattleData();
    if (battle.atkRange >= 2) return true;
    // The first equipment entry is the weapon; an EquipmentID of 0 means none is worn, and the
    // card's own wpID counts instead.
    const std::uint16_t equipped = GFunction::FindWeaponByIndex(card.EquipmentIndex[0]).EquipmentID;
    if (UI_ExploreSetting_Reach_cpp::WeaponHasEffect(equipped != 0 ? equipped : battle.wpID, BACK_ATTACK_EFT_ID))
        return true;
    if (CheckCharSkill(charIdx, BACK_ATTACK_EFT_ID)) return true;
    return UI_ExploreSetting_Reach_cpp::FrontSlotEmpty(teamNum, standIdx);
}

bool UI_ExploreSetting::ChkFriendRange(std::int32_t teamNum) const {
    if (mFriendCard.mFriendCardId == 0 || mFriendCard.mFriend <= UI_ExploreSetting_Reach_cpp::kFrontColumnEnd)
        return true;
    // A friend card on the bench does not fight, as an own card there does not.
    if (mFriendCard.mFriend > UI_ExploreSetting_Reach_cpp::kBackColumnEnd) {
        // Slots 6 to 9 pass quietly, 10 and up pass with a warning.
        if (mFriendCard.mFriend > 9)
            engine::logf(engine::LogLevel::Warning, typeName(), "friend slot {} is no team slot", mFriendCard.mFriend);
        return true;
    }
    // A lent card has no player and so no friend record, whatever the partner list holds under id 0.
    const TFriendData partner =
        mFriendCard.mFriendId != 0 ? GFunction::GetParnterDataFromId(mFriendCard.mFriendId) : TFriendData{};
    const TBattleCharData battle = GFunction::GetBattleCharData(mFriendCard.mFriendCardId);
    if (battle.atkRange >= 2) return true;
    if (UI_ExploreSetting_Reach_cpp::WeaponHasEffect(partner.wpID != 0 ? partner.wpID : battle.wpID,
                                                     BACK_ATTACK_EFT_ID))
        return true;
    // Hands over the partner's isOpenSkill; the overload for own cards tests the player's cleared
    // stages instead.
    if (CheckCharSkill(mFriendCard.mFriendCardId, BACK_ATTACK_EFT_ID, partner.isOpenSkill)) return true;
    return UI_ExploreSetting_Reach_cpp::FrontSlotEmpty(teamNum, mFriendCard.mFriend);
}

bool UI_ExploreSetting::CheckCharSkill(std::int32_t charIdx, std::uint16_t eftID) {
    const TBattleCharData battle = GFunction::FindCharacterByIndex(charIdx).BattleData();
    for (const TSkillUnlock& skill : battle.charSkill) {
        // A stageID of 0 asks for no clear; with another one the skill counts once
        // ChkStageAllClear holds for that stage.
        if (skill.stageID != 0 && !GFunction::ChkStageAllClear(static_cast<std::int32_t>(skill.stageID))) continue;
        if (UI_ExploreSetting_Reach_cpp::HasEffect(GetSkillEftList(skill.skillID), eftID)) return true;
    }
    return false;
}

bool UI_ExploreSetting::CheckCharSkill(std::uint16_t cardId, std::uint16_t eftID, std::uint8_t skillOpen) {
    return CardSkills::OpenSkillHasEffect(cardId, eftID, skillOpen);
}

std::vector<std::int32_t> UI_ExploreSetting::GetSkillList(std::int32_t skillID) {
    return CardSkills::SkillList(skillID);
}

std::vector<TEquipEft> UI_ExploreSetting::GetSkillEftList(std::uint16_t skillID) {
    return CardSkills::SkillEftList(skillID);
}
