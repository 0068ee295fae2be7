#pragma once

#include <cstdint>

// The products bought with crystals through the shared purchase flow; the number is the product key on the wire
// and in the store states.
enum class EProductType : std::uint16_t {
    All = 0,
    CharExpand = 2,
    WeaponExpand = 3,
    EquipExpand = 4,
    ItemExpand = 5,
    FriendExpand = 6,
    APRecover = 7,
    PvPAP = 8,
    RobAP = 10,
    BattleReborn = 12,
    InteractCount = 13,
    DefenceAP = 14,
    ChangeName = 15,
    MaxChar = 16,
    MaxWeapon = 17,
    MaxEquip = 18,
    MaxFriend = 19,
    CrusadeEnergy = 20,
    None = 255,
};

// The store page that a shortage dialog opens.
enum class EEntryType : std::int32_t {
    Store = 0,
    Prestige = 1,
    Shop = 3,
    Expand = 5,
    Exchange = 6,
    Crystal = 8,
    Menu = 9,
    Search = 10,
    GuildExchange = 11,
    GeneExchange = 12,
};
