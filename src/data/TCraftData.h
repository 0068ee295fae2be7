#pragma once

#include "packet/RecordFields.h"

#include <array>
#include <cstdint>

// The crafting tables: forging one weapon into another, and the recipes of the maker.

struct TForgMatData {
    std::uint16_t matID = 0;
    std::uint16_t matNum = 0;
};
RECORD_FIELDS(TForgMatData, matID, matNum);

// One row of WeaponForging: the base weapon baseWpID forges into mainWpID.
struct TForgingData {
    std::uint16_t mainWpID = 0;
    std::uint16_t baseWpID = 0;
    std::uint8_t labLv = 0;
    std::uint32_t forgPrice = 0;
    std::array<TForgMatData, 6> materialAy{};
};
RECORD_FIELDS(TForgingData, mainWpID, baseWpID, labLv, forgPrice, materialAy);

// One recipe of Manufacture_C; ItemKind only in the rows of the third list.
struct TMakerData {
    std::uint16_t MakerId = 0;
    std::uint8_t MakerLevel = 0;
    std::uint8_t ItemKind = 0;
    std::int32_t Cost = 0;
    std::array<std::uint16_t, 6> MaterialId{};
    std::array<std::uint16_t, 6> MaterialCount{};
};
RECORD_FIELDS(TMakerData, MakerId, MakerLevel, ItemKind, Cost, MaterialId, MaterialCount);
