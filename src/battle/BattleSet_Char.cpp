/*
 * Gives a fighter its starting stats and then layers weapon, armour and suit on top. Own cards
 * name their gear by bag index, enemies by table id, and partners and opponents by the equipment
 * info they came with. These paths differ in where the flat attack or defence comes from and
 * whether beads count, but they all end in setEquipEftAbility. setBattleChar has to come first: it
 * overwrites the stats, clears the buff lists and stores the CardId that the effects are
 * calculated from.
 */
#include "app/BattleConst.h"
#include "battle/BattleCharData.h"
#include "battle/BattleRecords.h"
#include "battle/BattleSys.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "rules/GFunction.h"

namespace BattleSet_Char_cpp {

// Fits a list of any length into three steps: {2, 1} becomes {2, 1, 0}, and steps past the third
// are dropped.
std::array<std::uint8_t, 3> OrderOfWeaponID(std::uint16_t weaponID) {
    const std::vector<std::uint8_t> steps = GFunction::GetWeaponAtkOrderFromID(weaponID);
    std::array<std::uint8_t, 3> order{};
    for (std::size_t i = 0; i < order.size() && i < steps.size(); ++i) order[i] = steps[i];
    return order;
}

// An owned piece's two bead sockets: AddAble 0-2 and 4-6; entries 3 and 7 play no part in battle.
void OwnedEnchants(TCharacter_BattleData& d, const std::array<std::uint16_t, 8>& addAble, EEftLevel level) {
    for (std::size_t slot = 0; slot < 2; ++slot) {
        // Slot 1 starts at entry 4, so entries 4, 5 and 6 form the second enchant.
        const std::size_t at = slot * 4;
        BattleSet::setEnchantAbility(d, TEnchant{addAble[at], addAble[at + 1], addAble[at + 2]}, level, false);
    }
}

// Here the enchants arrive already split into sockets, so no unpacking of an AddAble array is
// needed.
void InfoEnchants(TCharacter_BattleData& d, const TEquipInfo& piece, EEftLevel level) {
    for (const TEnchant& e : piece.enchant) BattleSet::setEnchantAbility(d, e, level, false);
}

// Effects are applied one suit unit at a time, so an effect id of 0 ends the list of its own unit
// and the next unit still counts.
void SuitEffects(TCharacter_BattleData& d, const std::vector<TSuitUnit>& units, bool isPveAi) {
    for (const TSuitUnit& u : units) {
        const std::vector<TEquipEft> effects = BattleSet::getSkillEftList(u.suitCoef.suitEffID, false);
        BattleSet::setEquipEftAbility(d, effects, static_cast<std::uint8_t>(EEftLevel::Suit), isPveAi);
    }
}

std::vector<TSuitUnit> SuitOfIds(int weaponID, int headID, int bodyID, int pantsID, int handID, int otherID) {
    // Ids are cut to 16 bits, so a value must stay within 0 to 65535; 65537 would be looked up as
    // 1.
    const auto id = [](int v) { return static_cast<std::uint16_t>(v); };
    return GFunction::getSuitEffByEquip(id(weaponID), id(headID), id(bodyID), id(pantsID), id(handID), id(otherID));
}

constexpr auto kWeapon = static_cast<std::uint8_t>(EEftLevel::Weapon);

}  // namespace BattleSet_Char_cpp

// Level and BreakCount are used for the stats but not stored in d. The caller must set both
// itself, because setEquipEftAbility reads them from d for percent effects. AtkOrder is left to
// the weapon setters.
void BattleSet::setBattleChar(TCharacter_BattleData& d, int level, std::uint8_t breakCount, std::uint16_t cardID,
                              std::uint16_t weaponID) {
    const TBattleCharData row = GFunction::GetBattleCharData(cardID);
    d.CardId = cardID;
    d.weaponID = weaponID;
    // Card values only; nothing of the weapon is in them, although its id is stored above.
    d.Hp_Max = static_cast<std::int32_t>(GFunction::GetCharHp(row.hp, level, row.rareVal, breakCount));
    d.Hp_Now = d.Hp_Max;
    d.Skill_Max = BattleConst::MAX_SP;
    d.Skill_Now = 0;
    d.Attack_Cd_Now = 0.0f;
    d.Attack_Cd_Max = BattleConst::ATK_CD_TIME;
    d.atk = static_cast<std::int32_t>(GFunction::GetCharAtk(row.atk, level, row.rareVal, breakCount));
    d.def = static_cast<std::int32_t>(GFunction::GetCharDef(row.def, level, row.rareVal, breakCount));
    // Raises the table value to the scale in which effects 8 and 34 add their rolls: a table value
    // of 5 becomes 500, and a roll of 150 then makes it 650.
    d.critical = row.critical * 100;
    d.beCritical = 0;
    d.fireResist = row.fireResist;
    d.coldResist = row.coldResist;
    d.mindResist = row.mindResist;
    d.fearResist = row.fearResist;
    d.palsyResist = row.palsyResist;
    d.disableResist = row.disableResist;
    d.heavy = row.baseWeight;
    d.defDamage = BattleConst::DEF_DAMAGE_DOWN;
    d.criticalDamage = BattleConst::CRITICAL_DAMAGE_UP;
    d.beCriticalDamage = 0;
    d.flyDamage = BattleConst::FLY_DAMAGE_UP;
    d.beFlyDamage = 0;
    d.healValUp = BattleConst::HEAL_VALUE_UP;
    d.beHitSpPlus = 0;
    // Emptying the lists here means that running this after equipment or skills would throw away
    // the hidden buffs they made.
    d.hideBuffState = {};
    d.hitBonusState = {};
    d.beHitBonusState = {};
    d.healBonusState = {};
    d.beHealBonusState = {};
}

void BattleSet::setMyTeamWpAbility(TCharacter_BattleData& d, int weaponIdx) {
    // A negative index means that no weapon from the bag is worn. The fighter then uses the weapon
    // id stored by setBattleChar, with its attack order and table effects, but gets no weapon
    // attack and no beads.
    if (weaponIdx < 0) {
        d.AtkOrder = BattleSet_Char_cpp::OrderOfWeaponID(d.weaponID);
        setEquipEftAbility(d, GFunction::GetWeaponData(d.weaponID).equipEft, BattleSet_Char_cpp::kWeapon, false);
        return;
    }
    const TWeaponData owned = GFunction::FindWeaponByIndex(weaponIdx);
    d.atk += owned.NowAtk();
    // The attack order is decoded from the owned weapon's own value, not looked up by weapon id as
    // in the branch above.
    d.AtkOrder = GFunction::GetWeaponAtkOrderAry(owned.AtkOrderVal);
    setEquipEftAbility(d, owned.WeaponData().equipEft, BattleSet_Char_cpp::kWeapon, false);
    BattleSet_Char_cpp::OwnedEnchants(d, owned.AddAble, EEftLevel::Weapon);
}

// An empty armour slot changes nothing. The level is passed on as the source of both the table
// effects and the beads, so buffs from one piece share a source.
void BattleSet::setMyTeamArmorAbility(TCharacter_BattleData& d, int armorIdx, EEftLevel level) {
    if (armorIdx < 0) return;
    const TArmorData owned = GFunction::FindEquipmentByIndex(armorIdx);
    d.def += owned.NowDef();
    setEquipEftAbility(d, owned.ArmorData().equipEft, static_cast<std::uint8_t>(level), false);
    BattleSet_Char_cpp::OwnedEnchants(d, owned.AddAble, level);
}

// Takes bag indices, not table ids, and hands them on as they are, negative ones included.
void BattleSet::setMyTeamSuitAbility(TCharacter_BattleData& d, int weaponIdx, int headIdx, int bodyIdx, int pantsIdx,
                                     int handIdx, int otherIdx) {
    BattleSet_Char_cpp::SuitEffects(
        d, GFunction::getSuitEffByEquipIdx(weaponIdx, headIdx, bodyIdx, pantsIdx, handIdx, otherIdx), false);
}

void BattleSet::setEnemyWpAbility(TCharacter_BattleData& d, int weaponID) {
    // With id 0 the attack order stays whatever d already held, since setBattleChar does not set
    // it.
    if (weaponID == 0) return;
    const TWeapon row = GFunction::GetWeaponData(weaponID);
    // Enemies get the table's base attack without any level growth, and no beads.
    d.atk += static_cast<std::int32_t>(row.baseAtk);
    d.AtkOrder = BattleSet_Char_cpp::OrderOfWeaponID(row.weaponID);
    // The last argument marks a computer enemy. HideBuff uses it to leave out some buffs and to
    // allow others, such as 65, that do not arise without it.
    setEquipEftAbility(d, row.equipEft, BattleSet_Char_cpp::kWeapon, true);
}

// Works like the enemy weapon: base defence from the table plus effects marked as an enemy's.
void BattleSet::setEnemyArmorAbility(TCharacter_BattleData& d, int armorID, EEftLevel level) {
    if (armorID == 0) return;
    const TArmor row = GFunction::GetArmorData(armorID);
    d.def += static_cast<std::int32_t>(row.baseDef);
    setEquipEftAbility(d, row.equipEft, static_cast<std::uint8_t>(level), true);
}

void BattleSet::setEnemySuitAbility(TCharacter_BattleData& d, int weaponID, int headID, int bodyID, int pantsID,
                                    int handID, int otherID) {
    BattleSet_Char_cpp::SuitEffects(
        d, BattleSet_Char_cpp::SuitOfIds(weaponID, headID, bodyID, pantsID, handID, otherID), true);
}

// The attack order is a separate argument because it came with the fighter's data and is not
// derived from the weapon id. In TEquipInfo, cardID is the table id of the piece, and 0 means an
// empty slot.
void BattleSet::setPvpWpAbility(TCharacter_BattleData& d, const TEquipInfo& weapon,
                                const std::array<std::uint8_t, 3>& atkOrder) {
    if (weapon.cardID == 0) return;
    // The attack for the weapon's level is added before the effects, but their percentages do not
    // include it, because they are taken from the card's table stats.
    d.atk += GFunction::GetWeaponLevelUpAtk(weapon.cardID, weapon.lv);
    d.AtkOrder = atkOrder;
    setEquipEftAbility(d, GFunction::GetWeaponData(weapon.cardID).equipEft, BattleSet_Char_cpp::kWeapon, false);
    BattleSet_Char_cpp::InfoEnchants(d, weapon, EEftLevel::Weapon);
}

void BattleSet::setPvpArmorAbility(TCharacter_BattleData& d, const TEquipInfo& armor, EEftLevel level) {
    if (armor.cardID == 0) return;
    d.def += GFunction::GetArmorLevelUpDef(armor.cardID, armor.lv);
    setEquipEftAbility(d, GFunction::GetArmorData(armor.cardID).equipEft, static_cast<std::uint8_t>(level), false);
    BattleSet_Char_cpp::InfoEnchants(d, armor, level);
}

// Differs from the enemy suit in the last argument alone, so the same suit can give other hidden
// buffs here.
void BattleSet::setPvpSuitAbility(TCharacter_BattleData& d, int weaponID, int headID, int bodyID, int pantsID,
                                  int handID, int otherID) {
    BattleSet_Char_cpp::SuitEffects(
        d, BattleSet_Char_cpp::SuitOfIds(weaponID, headID, bodyID, pantsID, handID, otherID), false);
}

void BattleSet::setFriendWpAbility(TCharacter_BattleData& d) {
    // The weapon is read from BattleSys::mFriend and not from the arguments, so the partner's data
    // must be filled in before this call.
    setPvpWpAbility(d, BattleSys::mFriend.weapon, BattleSys::mFriend.atkOrder);
}

void BattleSet::setFriendArmorAbility(TCharacter_BattleData& d, const TEquipInfo& armor, EEftLevel level) {
    setPvpArmorAbility(d, armor, level);
}

void BattleSet::setFriendSuitAbility(TCharacter_BattleData& d, int weaponID, int headID, int bodyID, int pantsID,
                                     int handID, int otherID) {
    setPvpSuitAbility(d, weaponID, headID, bodyID, pantsID, handID, otherID);
}
