/*
 * Fills the store with one card, its weapon, a second weapon, an armour, a bead and a growth row,
 * then puts an owned weapon and an owned armour in the player's bags. The rows are tied by id: the
 * card's wpID names kTableWeapon, and each bag entry names its table row by EquipmentID and the
 * bead in AddAble. Table rows replace a row of the same id but bag entries are appended, so a
 * second call without a reset leaves duplicates.
 */
#include "support/battle/EquipTables.h"

#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TCommRecords.h"
#include "data/TEquipment.h"
#include "data/TItem.h"

namespace battlerig {

void EquipTables::Add() {
    TBattleCharData c;
    c.charID = kCard;
    c.rareVal = 1;
    c.occuType = 2;
    c.wpID = kTableWeapon;
    c.hp.baseNum = c.hp.maxNum = 1000;
    c.atk.baseNum = c.atk.maxNum = 100;
    c.def.baseNum = c.def.maxNum = 50;
    c.critical = 7;
    c.fireResist = 1;
    c.coldResist = 2;
    c.mindResist = 3;
    c.fearResist = 4;
    c.palsyResist = 5;
    c.disableResist = 6;
    c.baseWeight = 9;
    GData::mBattleCharDic.insert_or_assign(kCard, c);

    // Both kWeapon and kArmor name this row through powerUpGrowKind 1. At level 2 the 150 turns
    // base attack 40 into 60 and base defence 20 into 30.
    TAbleGrow grow;
    grow.kindId = 1;
    grow.growable = {100, 150};
    GData::mEquipmentAbleGrow.insert_or_assign(std::uint8_t{1}, grow);

    TWeapon w;
    w.weaponID = kWeapon;
    w.atkID = {2, 3, 0};
    w.powerUpGrowKind = 1;
    w.baseAtk = 40;
    // atk + 5, then a hidden buff that PvE enemies never get
    w.equipEft = {TEquipEft{150, {5, 5}}, TEquipEft{23, {4, 4}}, TEquipEft{}};
    GData::mWeaponDic.insert_or_assign(kWeapon, w);
    TWeapon own;
    own.weaponID = kTableWeapon;
    own.atkID = {3, 1, 0};
    own.baseAtk = 999;
    own.equipEft = {TEquipEft{151, {7, 7}}};
    GData::mWeaponDic.insert_or_assign(kTableWeapon, own);

    TArmor a;
    a.armorID = kArmor;
    a.powerUpGrowKind = 1;
    a.baseDef = 20;
    a.equipEft = {TEquipEft{91, {1}}};
    GData::mArmorDic.insert_or_assign(kArmor, a);

    TBeadItem bead;
    bead.itemID = kBead;
    bead.effGrp0 = {159, 0, 0, 0};
    bead.effGrp1 = {8, 0, 0, 0};
    GData::mBeadItemDic.insert_or_assign(kBead, bead);

    TWeaponData ownedWeapon;
    ownedWeapon.EquipmentID = kWeapon;
    ownedWeapon.Level = 2;
    ownedWeapon.Index = kOwnWeaponIdx;
    ownedWeapon.AtkOrderVal = 5;  // [1, 2, 3]
    // socket 0 is the bead at 20 / 30; entry 3 is no bead id
    ownedWeapon.AddAble = {kBead, 20, 30, kBead, 0, 0, 0, 0};
    GData::PlayerWeaponBag.push_back(ownedWeapon);
    TArmorData ownedArmor;
    ownedArmor.EquipmentID = kArmor;
    ownedArmor.Level = 2;
    ownedArmor.Index = kOwnArmorIdx;
    // Each socket takes four entries, so the bead id at entry 4 belongs to socket 1.
    ownedArmor.AddAble = {0, 0, 0, 0, kBead, 11, 12, 0};
    GData::PlayerEquipmentBag.push_back(ownedArmor);
}

}  // namespace battlerig
