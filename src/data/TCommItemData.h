#pragma once

#include "packet/RecordFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// What a common item reference gives or takes.
enum class ECommItmKind : std::uint8_t {
    None = 0,
    Coin = 1,
    Money = 2,
    PlayerExp = 3,
    BasicRes = 4,
    Character = 5,
    Item = 6,
    Buff = 7,
    LuckyBag = 8,
    StageItem = 9,
    CharSkill = 10,
    GachaTicket = 11,
    EnergyCharge = 12,
    RefineTicket = 13,
    Weapon = 14,
    Armor = 15,
    PublicOrder = 16,
    PrivateNormalOrder = 17,
    PrivateRareOrder = 18,
    LuckyChar = 19,
    Heraldic = 20,
    FriendPoint = 21,
    CharExp = 22,
    CollectItem = 23,
    Resurrection = 24,
    EventPoint = 25,
    RotaryPass = 26,
    ConsumeItem = 27,
    InstructionTicket = 28,
    RobStopItem = 29,
    RobWater = 30,
    CrusadeEnergyDrink = 31,
    StageKey = 32,
    VipPoint = 33,
    EnhanceStone = 34,
    DefendAPPotion = 35,
    Live2D = 36,
};

// The common reference to a reward, a cost or a drop: what kind of item (0 for none), its rarity and its two
// parameters (what within the kind, then how many). Copies are whole values: an assigned copy owns its own
// parameters, so no write reaches another record. The parameters are held inline: tables hold tens of thousands of
// items, and a heap block for two ints each would cost more than the item.
struct TCommItemData {
    std::uint8_t itemKind = 0;
    std::uint8_t itemRarity = 0;
    std::array<std::int32_t, 2> itemPraAy{};

    // Kind, rarity and parameters of the source, into this record's own parameters.
    void Copy(const TCommItemData& itemSource) {
        itemKind = itemSource.itemKind;
        itemRarity = itemSource.itemRarity;
        itemPraAy = itemSource.itemPraAy;
    }
    TCommItemData Clone() const { return {itemKind, itemRarity, itemPraAy}; }

    // The parameter at i, 0 outside the array.
    std::int32_t Param(std::size_t i) const { return i < itemPraAy.size() ? itemPraAy[i] : 0; }

    friend bool operator==(const TCommItemData& a, const TCommItemData& b) {
        return a.itemKind == b.itemKind && a.itemRarity == b.itemRarity && a.itemPraAy == b.itemPraAy;
    }
    std::size_t GetHashCode() const {
        std::size_t h = std::hash<std::uint32_t>{}(static_cast<std::uint32_t>(itemKind) << 8 | itemRarity);
        for (std::int32_t p : itemPraAy) h = h * 31 + std::hash<std::int32_t>{}(p);
        return h;
    }
};
RECORD_FIELDS(TCommItemData, itemKind, itemRarity, itemPraAy);

// Read and written by itself in its own short form. As a field of another record it is an ordinary record, except
// that its parameters are written but not read (tables carry only the kind and the rarity there).
template <>
inline constexpr bool kCommItemRule<TCommItemData> = true;

template <>
struct std::hash<TCommItemData> {
    std::size_t operator()(const TCommItemData& item) const { return item.GetHashCode(); }
};
