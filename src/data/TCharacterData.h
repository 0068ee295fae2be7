#pragma once

#include "data/BattleSet.h"
#include "data/TBattleCharData.h"
#include "data/TTextData.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One character card the player owns, with the values derived from its table row. Copies are whole values:
// EquipmentIndex is a fixed array, so a copy's equipment never writes through to its source.
struct TCharacterData {
    std::uint16_t CardID = 0;
    std::uint32_t SN = 0;
    std::uint16_t Level = 0;
    std::uint32_t Exp = 0;
    // Rank-ups: the break count of the stat formulas.
    std::uint8_t Rank = 0;
    bool Lock = false;
    std::uint8_t Morale = 0;
    std::u16string SpriteName{};
    // Card indices of the weapon (entry 0) and the five armour pieces; -1 for an empty slot.
    std::array<std::int32_t, 6> EquipmentIndex{-1, -1, -1, -1, -1, -1};
    // This card's card index (bag order x 1000 + index in the bag).
    std::int32_t Index = -1;
    std::uint8_t BagOrder = 0;
    std::uint8_t BagIndex = 255;
    // The card index of the card's potential record; -1: none.
    std::int32_t potentialTableIndex = -1;

    // The card's Character_C row, or an empty row.
    TBattleCharData BattleData() const;
    std::u16string Name() const;
    std::u16string AvgSprite() const;
    // The card's own values, without equipment, skills or potential.
    std::uint32_t CharHp() const;
    std::uint32_t CharAtk() const;
    std::uint32_t CharDef() const;
    // Bit i + 1 set: stage-unlocked skill i (0 to 3) is open.
    std::uint8_t SkillState() const;
    std::vector<std::uint8_t> AtkOrder() const;
    std::uint16_t KizunaVal() const;
    std::uint8_t KizunaLv() const;

    TCharStrData StringData() const;
    TBonusStats GetSkillBonusStats(std::uint8_t skillState) const;
    void GetSkillBonusStats(std::uint8_t skillState, TBonusStats& stats) const {
        stats += GetSkillBonusStats(skillState);
    }
    // Every one of the four skills, open or not.
    TBonusStats GetAllSkillBonusStats() const { return GetSkillBonusStats(255); }
    void GetAllSkillBonusStats(TBonusStats& stats) const { stats += GetAllSkillBonusStats(); }
    TBonusStats GetPotentialBonusState(std::span<const std::uint16_t> potentialAry) const;
    void GetPotentialBonusState(std::span<const std::uint16_t> potentialAry, TBonusStats& stats) const {
        stats += GetPotentialBonusState(potentialAry);
    }
    // The skills of the unlocked nodes of the card's potential table in use.
    TBonusStats GetSelfPotentialBonusState() const;
    void GetSelfPotentialBonusState(TBonusStats& stats) const { stats += GetSelfPotentialBonusState(); }
    TCharacterData Copy() const { return *this; }

private:
    std::int32_t PotentialPoint() const;
};
RECORD_FIELDS(TCharacterData, CardID, SN, Level, Exp, Rank, Lock, Morale, SpriteName, EquipmentIndex, Index, BagOrder,
              BagIndex, potentialTableIndex);
