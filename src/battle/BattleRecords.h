#pragma once

#include "app/GConst.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PacketData;

// One monster of a wave.
struct TMonsterInfo {
    std::uint8_t lv = 0;
    // Model index 6-23 (the start reader converts the server's cell mask; a saved wave keeps it as saved).
    std::uint8_t idx = 0;
    std::uint16_t monsterID = 0;
    std::uint16_t aiID = 0;
};

// One drop box: the model index of the enemy that drops it and its rarity.
struct TDropBox {
    std::uint8_t dropIdx = 0;
    std::uint8_t prizeRare = 0;
};

// One wave of a PvE battle.
struct TBattleWave {
    std::vector<TMonsterInfo> monsterList;
    // Bit n marks model index 6 + n as a boss.
    std::uint8_t boss = 0;
    std::vector<TDropBox> dropList;
};

// The target state of an item use.
struct TItemTarget {
    std::uint8_t state = 0;
    std::vector<std::uint8_t> targetIdx;
};

// One enchantment slot; a skillID of 0 is empty.
struct TEnchant {
    std::uint16_t skillID = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
};

// One equipment piece of a fighter that is not the player's own card; cardID 0 is no piece.
struct TEquipInfo {
    std::uint16_t cardID = 0;
    std::uint8_t lv = 0;
    std::array<TEnchant, 2> enchant{};
};

// The partner card of my team.
struct TFriendInfo {
    bool isOpenSkill = false;
    std::uint16_t cardID = 0;
    std::uint8_t lv = 1;
    std::uint8_t breakCount = 0;
    bool isNpc = false;
    std::uint8_t skillOn = 0;
    TEquipInfo weapon;
    std::array<TEquipInfo, 5> armor{};
    std::array<std::uint8_t, 3> atkOrder{};
    bool isPotential = false;
    std::u16string potentialName;
    std::array<std::uint16_t, GConst::POTENTIAL_TABLE_COUNT> potentialBinary{};
};

// One fighter of another player's team.
struct TPvpInfo {
    // The model index the fighter starts on (6-11).
    std::uint8_t stand = 0;
    std::uint16_t charID = 0;
    std::uint16_t lv = 1;
    std::uint8_t breakCount = 0;
    std::uint8_t skillOn = 0;
    TEquipInfo weapon;
    std::array<TEquipInfo, 5> armor{};
    std::array<std::uint8_t, 3> atkOrder{};
    bool isPotential = false;
    std::array<std::uint16_t, GConst::POTENTIAL_TABLE_COUNT> potentialBinary{};
};

// The saved sub-records that the battle state and the resume files share.
namespace BattleRecordRead {
// uint16 cardID, uint8 lv, then two enchantments of three uint16 each (15 bytes).
TEquipInfo equip(PacketData& data);
// uint8 n, then n steps. Nothing for an order longer than three steps (no fighter has more), with the buffer
// marked malformed.
std::optional<std::array<std::uint8_t, 3>> atkOrder(PacketData& data);
}  // namespace BattleRecordRead
