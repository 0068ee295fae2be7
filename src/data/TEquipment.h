#pragma once

#include "data/TCommRecords.h"
#include "data/TSkill.h"
#include "data/TTextData.h"
#include "engine/core/TableMemory.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The equipment tables (weapons, armour, growth, attack effects, suits) and the pieces the player owns.

struct TBonusStats;
struct TCharacterData;

// One weapon of Equipment_C.
struct TWeapon {
    std::uint16_t weaponID = 0;
    // The same numbering as the characters' profession type.
    std::uint8_t occuType = 0;
    std::uint8_t weaponKind = 0;
    std::uint16_t modelID = 0;
    std::uint8_t rareVal = 0;
    std::array<std::uint8_t, 3> atkID{};
    // Key of mEquipmentAbleGrow.
    std::uint8_t powerUpGrowKind = 0;
    std::uint16_t baseAtk = 0;
    std::array<TEquipEft, 3> equipEft{};
    engine::text::PooledText effectName{};
    std::uint16_t hitSound = 0;
    std::uint32_t buyCost = 0;
    // Kind and amount of the second price.
    std::uint8_t crystalKind = 0;
    std::uint16_t exchangeNum = 0;
    std::uint16_t dedicatedUseGrp = 0;
    // Bit b: obtain source b (first mask) or 16 + b (second mask).
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;

    std::uint8_t WeaponKind_L() const { return static_cast<std::uint8_t>(weaponKind / 10); }
};
RECORD_FIELDS(TWeapon, weaponID, occuType, weaponKind, modelID, rareVal, atkID, powerUpGrowKind, baseAtk, equipEft,
              effectName, hitSound, buyCost, crystalKind, exchangeNum, dedicatedUseGrp, obtainSource1, obtainSource2);

// One armour piece of Equipment_C.
struct TArmor {
    std::uint16_t armorID = 0;
    std::uint8_t armorKind = 0;
    std::uint16_t modelID = 0;
    std::uint8_t rareVal = 0;
    std::uint8_t powerUpGrowKind = 0;
    std::uint16_t baseDef = 0;
    std::array<TEquipEft, 3> equipEft{};
    std::uint32_t buyCost = 0;
    std::uint8_t crystalKind = 0;
    std::uint16_t exchangeNum = 0;
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;
};
RECORD_FIELDS(TArmor, armorID, armorKind, modelID, rareVal, powerUpGrowKind, baseDef, equipEft, buyCost, crystalKind,
              exchangeNum, obtainSource1, obtainSource2);

// Growth multipliers in percent of one growth kind, for enhancement levels 1 to 10 (EquipLvUp_C).
struct TAbleGrow {
    std::uint8_t kindId = 0;
    std::array<std::uint16_t, 10> growable{};
};
RECORD_FIELDS(TAbleGrow, kindId, growable);

// A rewrite of the effect names of one group: non-zero numbers replace the second and third name parts.
struct TWeaponEffectSubData {
    std::uint8_t referenceParam = 0;
    std::uint8_t overwriteParam1 = 0;
    std::uint8_t overwriteParam2 = 0;
};
RECORD_FIELDS(TWeaponEffectSubData, referenceParam, overwriteParam1, overwriteParam2);

// The effect-name rewrites of one weapon (AttackEffect).
struct TWeaponEffectData {
    std::uint16_t weaponId = 0;
    engine::TableVec<TWeaponEffectSubData> data{};
};
RECORD_FIELDS(TWeaponEffectData, weaponId, data);

// One step of a suit: with equipNum pieces worn, the effect suitEffID.
struct TSuitCoef {
    std::uint8_t equipNum = 0;
    std::uint16_t suitEffID = 0;
};
RECORD_FIELDS(TSuitCoef, equipNum, suitEffID);

struct TSuit {
    std::uint16_t suitID = 0;
    std::array<std::uint16_t, 6> equipID{};
    std::array<TSuitCoef, 5> suitEff{};
};
RECORD_FIELDS(TSuit, suitID, equipID, suitEff);

struct TSuitUnit {
    std::uint16_t suitID = 0;
    TSuitCoef suitCoef{};
};
RECORD_FIELDS(TSuitUnit, suitID, suitCoef);

struct TSuitEffect {
    std::uint16_t suitEffID = 0;
    std::uint16_t skillEffID = 0;
    std::array<std::uint16_t, 10> skillPar{};

    // The effect as a skill row (id suitEffID), as the battle set-up lists suit effects. The parameters are a
    // copy: nothing writes them through the skill.
    TSkill getSkillData() const {
        TSkill skill{};
        skill.skillID = suitEffID;
        skill.skillEffID = skillEffID;
        skill.skillPar = skillPar;
        return skill;
    }
};
RECORD_FIELDS(TSuitEffect, suitEffID, skillEffID, skillPar);

// The fields an owned weapon and an owned armour piece both begin with, in their wire order: Index is the bag
// order x 1000 + the index in the bag, User_Index the card index of the wearer (-1 for none).
#define OWNED_EQUIPMENT_FIELDS(X)               \
    X(EquipmentID, 0, std::uint16_t)            \
    X(SN, 0, std::uint32_t)                     \
    X(Level, 0, std::uint8_t)                   \
    X(Lock, false, bool)                        \
    X(Index, -1, std::int32_t)                  \
    X(SpriteName, , std::u16string)             \
    X(User_Index, -1, std::int32_t)             \
    X(HaveUser, 0, std::uint8_t)                \
    X(BaseAble, , std::array<std::uint16_t, 3>) \
    X(AddAble, , std::array<std::uint16_t, 8>)
// The type last: it may hold a comma.
#define OWNED_EQUIPMENT_MEMBER_(name, init, ...) __VA_ARGS__ name{init};
#define OWNED_EQUIPMENT_NAME_(name, init, ...) name,

// One weapon the player owns. AddAble holds two bead sockets of four entries: the bead's item id (0: empty),
// the values of its first and second effect, and an entry that stays 0.
struct TWeaponData {
    OWNED_EQUIPMENT_FIELDS(OWNED_EQUIPMENT_MEMBER_)
    std::uint8_t AtkOrderVal = 0;
    std::uint8_t BagOrder = 0;
    std::uint8_t BagIndex = 255;

    TWeapon WeaponData() const;
    std::uint16_t Atk() const;
    std::int32_t NowAtk() const;
    std::u16string Name() const;
    std::u16string Explanation() const;
    // A copy without the serial number and the attack order.
    TWeaponData Clone() const;
    // The stat bonuses this piece grants to the character: bead sockets 0 and 1, then the row's effects, drawn in
    // that order.
    TBonusStats GetEquipBonusStats(const TCharacterData& charData) const;
    void GetEquipBonusStats(const TCharacterData& charData, TBonusStats& stats) const;

private:
    TTwoTextData StringData() const;
};
RECORD_FIELDS(TWeaponData, OWNED_EQUIPMENT_FIELDS(OWNED_EQUIPMENT_NAME_) AtkOrderVal, BagOrder, BagIndex);

// One armour piece the player owns; the sockets as in TWeaponData.
struct TArmorData {
    OWNED_EQUIPMENT_FIELDS(OWNED_EQUIPMENT_MEMBER_)
    std::uint8_t BagOrder = 0;
    std::uint8_t BagIndex = 255;

    TArmor ArmorData() const;
    std::uint16_t Def() const;
    std::int32_t NowDef() const;
    std::u16string Name() const;
    std::u16string Explanation() const;
    // A copy without the serial number.
    TArmorData Clone() const;
    TBonusStats GetEquipBonusStats(const TCharacterData& charData) const;
    void GetEquipBonusStats(const TCharacterData& charData, TBonusStats& stats) const;

private:
    TTwoTextData StringData() const;
};
RECORD_FIELDS(TArmorData, OWNED_EQUIPMENT_FIELDS(OWNED_EQUIPMENT_NAME_) BagOrder, BagIndex);

enum class EBagType : std::int32_t { None = 0, Character = 1, Weapon = 2, Armor = 3, Other = 4 };

// A flat view of one owned weapon or armour piece for the equipment screens; eqID 0 marks an empty view.
struct TEquipData {
    std::int32_t bagType = 0;
    std::int32_t bagIdx = 0;
    std::int32_t itemIdx = 0;
    std::int32_t eqID = 0;
    std::int32_t rareVal = 0;
    std::int32_t enLevel = 0;
    std::int32_t initBaseVal = 0;
    std::int32_t nowVal = 0;
    std::uint8_t powerUpGrowKind = 0;
    std::array<std::uint16_t, 8> reformData{};
    std::uint8_t atkOrderVal = 0;
    // Weapon: the row's occuType; armour: its armorKind.
    std::uint8_t setKind = 0;
    std::int32_t userIdx = 0;
    bool isLock = false;

    void Clear() { eqID = 0; }
    void SetData(const TWeaponData& wp);
    void SetData(const TArmorData& ar);
    std::u16string EqName() const;
};
RECORD_FIELDS(TEquipData, bagType, bagIdx, itemIdx, eqID, rareVal, enLevel, initBaseVal, nowVal, powerUpGrowKind,
              reformData, atkOrderVal, setKind, userIdx, isLock);
