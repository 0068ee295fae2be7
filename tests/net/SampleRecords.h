#pragma once

// Records shaped like the game's tables and saves, for the codec's tests, fuzzer and benchmark.

#include "data/TCommItemData.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

struct TDate {
    std::uint8_t Year = 0;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0;
    std::uint8_t Hour = 0;
};
RECORD_FIELDS(TDate, Year, Month, Day, Hour);

// Fixed counts: two ushort arrays of four.
struct TBeadItem {
    std::uint16_t id = 0;
    std::array<std::uint16_t, 4> effGrp0{};
    std::array<std::uint16_t, 4> effGrp1{};
};
RECORD_FIELDS(TBeadItem, id, effGrp0, effGrp1);

// One field of every plain kind.
struct TAllKinds {
    std::uint8_t b = 0;
    bool flag = false;
    std::int16_t s = 0;
    std::uint16_t us = 0;
    std::int32_t i = 0;
    std::uint32_t ui = 0;
    std::int64_t l = 0;
    std::uint64_t ul = 0;
    float f = 0;
    double d = 0;
    std::u16string text;
    std::array<std::uint8_t, 3> bytes{};
    std::array<bool, 2> flags{};
    std::array<std::int16_t, 2> shorts{};
    std::array<std::int32_t, 2> ints{};
    std::array<std::uint32_t, 1> uints{};
    friend bool operator==(const TAllKinds&, const TAllKinds&) = default;
};
RECORD_FIELDS(TAllKinds, b, flag, s, us, i, ui, l, ul, f, d, text, bytes, flags, shorts, ints, uints);

// A counted number array: written whole, read as empty.
struct TCounted {
    std::uint8_t before = 0;
    std::vector<std::int32_t> values;
    std::uint8_t after = 0;
};
RECORD_FIELDS(TCounted, before, values, after);

// A table record holding common items, as the mission table does.
struct TMissionData {
    std::uint16_t id = 0;
    std::array<TCommItemData, 2> PrizeAy{};
    std::u16string name;
};
RECORD_FIELDS(TMissionData, id, PrizeAy, name);

// Arrays of records: a fixed one and one whose length the template decides.
struct TMatItem {
    std::uint16_t itemID = 0;
    std::uint8_t count = 0;
};
RECORD_FIELDS(TMatItem, itemID, count);

struct TForgingData {
    std::uint16_t id = 0;
    std::array<TMatItem, 2> mats{};
    std::vector<TMatItem> extra;
    std::int32_t price = 0;
};
RECORD_FIELDS(TForgingData, id, mats, extra, price);

// Five records deep: Level1 > Level2 > Level3 > Level4 > Level5.
struct Level5 {
    std::uint8_t v = 0;
};
RECORD_FIELDS(Level5, v);
struct Level4 {
    std::uint8_t a = 0;
    Level5 deeper;
    std::uint8_t b = 0;
};
RECORD_FIELDS(Level4, a, deeper, b);
struct Level3 {
    std::uint8_t v = 0;
    Level4 next;
};
RECORD_FIELDS(Level3, v, next);
struct Level2 {
    std::uint8_t v = 0;
    Level3 next;
};
RECORD_FIELDS(Level2, v, next);
struct Level1 {
    std::uint8_t v = 0;
    Level2 next;
    std::uint8_t tail = 0;
};
RECORD_FIELDS(Level1, v, next, tail);

// A typical data-table row: mostly numbers, a fixed array, a common item and a short name (long texts live in
// the text tables).
struct TItemData {
    std::uint16_t id = 0;
    std::uint8_t kind = 0;
    std::uint8_t subKind = 0;
    std::uint8_t rarity = 0;
    std::uint16_t iconID = 0;
    std::int32_t price = 0;
    std::int32_t sellPrice = 0;
    std::uint16_t maxStack = 0;
    bool canSell = false;
    bool canTrade = false;
    std::int32_t hp = 0;
    std::int32_t atk = 0;
    std::int32_t def = 0;
    std::int32_t matk = 0;
    std::int32_t mdef = 0;
    std::int16_t spd = 0;
    float critRate = 0;
    float critDamage = 0;
    std::uint16_t skillID = 0;
    std::uint8_t lvLimit = 0;
    std::uint32_t flags = 0;
    std::array<std::uint16_t, 4> effects{};
    TCommItemData source;
    std::u16string name;
};
RECORD_FIELDS(TItemData, id, kind, subKind, rarity, iconID, price, sellPrice, maxStack, canSell, canTrade, hp, atk, def,
              matk, mdef, spd, critRate, critDamage, skillID, lvLimit, flags, effects, source, name);

// A text table row, read in the UTF-8 form.
struct TTextData {
    std::int32_t id = 0;
    std::u16string text;
};
RECORD_FIELDS(TTextData, id, text);

}  // namespace sample
