#pragma once

// Fixture builders of the equipment, item and crafting tables, written from their file layouts.

#include "data/TCraftData.h"
#include "data/TEquipment.h"
#include "data/TItem.h"
#include "support/TableWriter.h"

#include <cstdint>
#include <vector>

namespace support::tables {

// A u32 count of weapons and the weapons, then the same for armour. An effect stands as its id and parms 0..2.
TableWriter Equipment_C(const std::vector<TWeapon>& weapons, const std::vector<TArmor>& armours);
void writeWeapon(TableWriter& w, const TWeapon& r);
void writeArmor(TableWriter& w, const TArmor& r);

// The three price lists: enhancing (rows of 10), decorating (from entry 3), unbinding (rows of 11). Each list is
// written with its count; the count is the number of rows, or of values for decorating.
TableWriter EquipmentPrice(const std::vector<std::uint32_t>& enhance, const std::vector<std::uint32_t>& decoration,
                           const std::vector<std::uint32_t>& remove);
TableWriter EquipLvUp_C(const std::vector<TAbleGrow>& rows);
// Rows until the end; lead is the u32 that leads each row and is ignored.
TableWriter AttackEffect(const std::vector<TWeaponEffectData>& rows, std::uint32_t lead = 0);
TableWriter Suit(const std::vector<TSuit>& rows);
TableWriter SuitEffect(const std::vector<TSuitEffect>& rows);

// The eight blocks of the item families, each a u32 count and its rows.
struct ItemTables {
    std::vector<TItem> items;
    std::vector<TMatItem> mats;
    std::vector<TSpItem> sps;
    std::vector<TPlusItem> pluses;
    std::vector<TTraffic> traffics;
    std::vector<TBeadItem> beads;
    std::vector<TRobItem> robs;
    std::vector<TCommItemSource> sources;
};
TableWriter Item_C(const ItemTables& t);
void writeItem(TableWriter& w, const TItem& r);
void writeMatItem(TableWriter& w, const TMatItem& r);
void writeSkillItem(TableWriter& w, const TSpItem& r);
void writeTraffic(TableWriter& w, const TTraffic& r);
void writeBead(TableWriter& w, const TBeadItem& r);
void writeRobItem(TableWriter& w, const TRobItem& r);
void writeItemSource(TableWriter& w, const TCommItemSource& r);

TableWriter WeaponForging(const std::vector<TForgingData>& rows);
void writeForging(TableWriter& w, const TForgingData& r);
// The equipment recipes (no ItemKind), then the other recipes (with it).
TableWriter Manufacture_C(const std::vector<TMakerData>& equipment, const std::vector<TMakerData>& others);
void writeMaker(TableWriter& w, const TMakerData& r, bool withKind);

}  // namespace support::tables
