/*
 * Turns rows of the equipment, item and crafting tables into the fields of a `TableWriter`, in the
 * order a reader of those tables expects. The row writers lay out one record by chaining sized
 * writes, and the table functions put a row count ahead of the records and join the blocks.
 * Nothing marks where a field or a row begins, so the order and width of each write is the format
 * itself. Fixed-size arrays go out without a length, and an empty list still leaves its zero count
 * behind.
 */
#include "support/tables/EquipmentTables.h"

namespace support::tables {

namespace {

// Always three slots of four u16 values, twelve values in all. An unused slot has to be written
// too, or every later field of the row would shift.
void writeEffects(TableWriter& w, const std::array<TEquipEft, 3>& effects) {
    for (const TEquipEft& e : effects) w.u16(e.skillEftID).u16(e.parms[0]).u16(e.parms[1]).u16(e.parms[2]);
}

namespace EquipmentTables_cpp {
// Builds one self-contained block in a writer of its own, so that a caller can append blocks one
// after another. `write` is called as `write(w, row)`, once per row in list order. No rows gives a
// block that holds only the count 0.
template <class Row, class Write>
TableWriter counted(const std::vector<Row>& rows, Write write) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(rows.size()));
    for (const Row& r : rows) write(w, r);
    return w;
}
}  // namespace EquipmentTables_cpp

// N comes from the field's type and isn't written, so changing the array's size in the row type
// changes the layout without any edit here.
template <std::size_t N>
void writeU16s(TableWriter& w, const std::array<std::uint16_t, N>& values) {
    for (std::uint16_t v : values) w.u16(v);
}

}  // namespace

void writeWeapon(TableWriter& w, const TWeapon& r) {
    w.u16(r.weaponID).u8(r.occuType).u8(r.weaponKind).u16(r.modelID).u8(r.rareVal);
    // The attack ids carry no count; as many bytes go out as `atkID` has elements.
    for (std::uint8_t id : r.atkID) w.u8(id);
    w.u8(r.powerUpGrowKind).u16(r.baseAtk);
    writeEffects(w, r.equipEft);
    w.str(r.effectName).u16(r.hitSound).u32(r.buyCost).u8(r.crystalKind).u16(r.exchangeNum);
    w.u16(r.dedicatedUseGrp).u16(r.obtainSource1).u16(r.obtainSource2);
}

void writeArmor(TableWriter& w, const TArmor& r) {
    w.u16(r.armorID).u8(r.armorKind).u16(r.modelID).u8(r.rareVal).u8(r.powerUpGrowKind).u16(r.baseDef);
    writeEffects(w, r.equipEft);
    w.u32(r.buyCost).u8(r.crystalKind).u16(r.exchangeNum).u16(r.obtainSource1).u16(r.obtainSource2);
}

TableWriter Equipment_C(const std::vector<TWeapon>& weapons, const std::vector<TArmor>& armours) {
    // The weapon block has to come first: only its count tells a reader where the armour block
    // begins.
    TableWriter w = EquipmentTables_cpp::counted(weapons, writeWeapon);
    w.append(EquipmentTables_cpp::counted(armours, writeArmor));
    return w;
}

TableWriter EquipmentPrice(const std::vector<std::uint32_t>& enhance, const std::vector<std::uint32_t>& decoration,
                           const std::vector<std::uint32_t>& remove) {
    TableWriter w;
    // The list is flat, with ten values to a row, so 30 values give a count of 3. The division
    // drops a remainder while the loop writes every value, so the list's length must be a multiple
    // of ten for count and data to agree.
    w.i32(static_cast<std::int32_t>(enhance.size() / 10));
    for (std::uint32_t v : enhance) w.u32(v);
    // Here a value is a row of its own, so the count is the plain size: 4 values give 4.
    w.i32(static_cast<std::int32_t>(decoration.size()));
    for (std::uint32_t v : decoration) w.u32(v);
    // Eleven values to a row: 22 values give a count of 2. As with enhancing, the length must be a
    // whole number of rows.
    w.i32(static_cast<std::int32_t>(remove.size() / 11));
    for (std::uint32_t v : remove) w.u32(v);
    return w;
}

TableWriter EquipLvUp_C(const std::vector<TAbleGrow>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const TAbleGrow& r : rows) {
        w.u8(r.kindId);
        // One grow row is its kind byte followed by the whole `growable` array, with no length
        // between them.
        writeU16s(w, r.growable);
    }
    return w;
}

TableWriter AttackEffect(const std::vector<TWeaponEffectData>& rows, std::uint32_t lead) {
    TableWriter w;
    // No row count is written, unlike in the other tables, so the end of the data is what ends the
    // list, and nothing may be appended after it. Each row does carry the count of its own
    // sub-entries: with two of them it is lead, id, 2 and then six bytes.
    for (const TWeaponEffectData& r : rows) {
        w.u32(lead).u16(r.weaponId).u32(static_cast<std::uint32_t>(r.data.size()));
        for (const TWeaponEffectSubData& s : r.data) w.u8(s.referenceParam).u8(s.overwriteParam1).u8(s.overwriteParam2);
    }
    return w;
}

TableWriter Suit(const std::vector<TSuit>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const TSuit& r : rows) {
        w.u16(r.suitID);
        writeU16s(w, r.equipID);
        // The pairs of a piece count and a suit effect id follow the equipment ids directly, and
        // neither list has a count.
        for (const TSuitCoef& c : r.suitEff) w.u8(c.equipNum).u16(c.suitEffID);
    }
    return w;
}

TableWriter SuitEffect(const std::vector<TSuitEffect>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const TSuitEffect& r : rows) {
        w.u16(r.suitEffID).u16(r.skillEffID);
        writeU16s(w, r.skillPar);
    }
    return w;
}

void writeItem(TableWriter& w, const TItem& r) {
    w.u16(r.itemID).u16(r.picID).u8(r.rareVal).u8(r.takeMax).u8(r.consumeVal).u8(r.effRange).u16(r.skillEffID);
    w.u8(r.hitCount);
    writeU16s(w, r.skillPar);
    w.u8(r.effSubject).str(r.effectID).u16(r.effectSound).u32(r.buyCost).u8(r.crystalKind).u16(r.exchangeNum);
    w.u16(r.obtainSource1).u16(r.obtainSource2);
}

void writeMatItem(TableWriter& w, const TMatItem& r) {
    w.u16(r.itemID).u16(r.picID).u8(r.rareVal).u32(r.buyCost).u8(r.crystalKind).u16(r.exchangeNum);
    w.u16(r.obtainSource1).u16(r.obtainSource2);
}

// The plus items share the special items' layout (`TPlusItem` is `TSpItem`).
void writeSkillItem(TableWriter& w, const TSpItem& r) {
    // Serves both the special and the plus items, so a field added or moved here changes two
    // blocks of `Item_C` at once.
    w.u16(r.itemID).u16(r.picID).u8(r.rareVal).u16(r.skillEffID);
    writeU16s(w, r.skillPar);
    w.u32(r.buyCost).u8(r.crystalKind).u16(r.exchangeNum).u16(r.obtainSource1).u16(r.obtainSource2);
}

void writeTraffic(TableWriter& w, const TTraffic& r) {
    w.u16(r.itemID).u16(r.picID).u8(r.rareVal).u8(r.rule).u8(r.stepNum).u16(r.oilCost).u32(r.buyCost);
    w.u8(r.crystalKind).u16(r.exchangeNum).u16(r.obtainSource1).u16(r.obtainSource2);
}

void writeBead(TableWriter& w, const TBeadItem& r) {
    // A bead's rarity comes after its two kind fields, not straight after the picture as in the
    // other item rows. The price below is followed directly by the sources, without a crystal kind
    // or exchange number.
    w.u16(r.itemID).u16(r.picID).u8(r.beadKind).u16(r.setKind).u8(r.rareVal);
    writeU16s(w, r.effGrp0);
    writeU16s(w, r.effGrp1);
    w.u32(r.buyCost).u16(r.obtainSource1).u16(r.obtainSource2);
}

void writeRobItem(TableWriter& w, const TRobItem& r) {
    w.u16(r.itemID).u16(r.picID).u8(r.rareVal).u16(r.obtainSource1).u16(r.obtainSource2);
}

void writeItemSource(TableWriter& w, const TCommItemSource& r) {
    w.u16(r.ItemKind).u16(r.obtainSource1).u16(r.obtainSource2);
}

TableWriter Item_C(const ItemTables& t) {
    // The eight blocks follow each other with no tag to tell them apart, so only their order
    // identifies them. A family without rows must still be appended: with `ItemTables` left empty
    // the result is eight zero counts.
    TableWriter w = EquipmentTables_cpp::counted(t.items, writeItem);
    w.append(EquipmentTables_cpp::counted(t.mats, writeMatItem));
    w.append(EquipmentTables_cpp::counted(t.sps, [](TableWriter& x, const TSpItem& r) { writeSkillItem(x, r); }));
    w.append(EquipmentTables_cpp::counted(t.pluses, [](TableWriter& x, const TPlusItem& r) { writeSkillItem(x, r); }));
    w.append(EquipmentTables_cpp::counted(t.traffics, writeTraffic));
    w.append(EquipmentTables_cpp::counted(t.beads, writeBead));
    w.append(EquipmentTables_cpp::counted(t.robs, writeRobItem));
    w.append(EquipmentTables_cpp::counted(t.sources, writeItemSource));
    return w;
}

void writeForging(TableWriter& w, const TForgingData& r) {
    w.u16(r.mainWpID).u16(r.baseWpID).u8(r.labLv).u32(r.forgPrice);
    // Material id and amount alternate, and no count precedes the pairs.
    for (const TForgMatData& m : r.materialAy) w.u16(m.matID).u16(m.matNum);
}

TableWriter WeaponForging(const std::vector<TForgingData>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const TForgingData& r : rows) writeForging(w, r);
    return w;
}

void writeMaker(TableWriter& w, const TMakerData& r, bool withKind) {
    w.u16(r.MakerId).u8(r.MakerLevel).i32(r.Cost);
    // The kind sits between the cost and the materials, so the flag decides where the materials
    // start. Nothing in the row records the choice; a reader knows it from which block the row
    // stands in.
    if (withKind) w.u8(r.ItemKind);
    // The two arrays are written as interleaved pairs, id then amount. The loop runs on
    // `MaterialId`'s size, so `MaterialCount` must have at least as many elements.
    for (std::size_t j = 0; j < r.MaterialId.size(); ++j) w.u16(r.MaterialId[j]).u16(r.MaterialCount[j]);
}

TableWriter Manufacture_C(const std::vector<TMakerData>& equipment, const std::vector<TMakerData>& others) {
    TableWriter w;
    // The first block is written without the kind and the second with it, so swapping the lists
    // changes the row layout as well as the order.
    w.i32(static_cast<std::int32_t>(equipment.size()));
    for (const TMakerData& r : equipment) writeMaker(w, r, false);
    w.i32(static_cast<std::int32_t>(others.size()));
    for (const TMakerData& r : others) writeMaker(w, r, true);
    return w;
}

}  // namespace support::tables
