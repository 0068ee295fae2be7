// The equipment, item and crafting tables of the sample set: weapons 1..weaponIds and armour 50001.. with skill
// effects 1..skills, every item family from its first id, suits of those pieces, forging and recipes naming them.

#include "app/GConst.h"
#include "support/TableWriter.h"
#include "support/tables/EquipmentTables.h"
#include "support/tables/GuideSample.h"
#include "support/tables/SampleData.h"
#include "support/tables/SampleWrite.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace support::sample {

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;

// A small deterministic generator for the values that are neither ids nor references.
class EquipmentGen {
public:
    // The product wraps at 32 bits. The added constant differs from the character generator's, so
    // the same seed gives the two sets different sequences, and it keeps seed 0 from giving state
    // 0, which the shifts would never leave.
    explicit EquipmentGen(std::uint32_t seed) : state_(seed * 2654435761u + 0x7F4A7C15u) {}
    // Returns 0 to bound - 1. The state moves on even for a bound of 0, so each call uses up one
    // step, and adding or removing a call changes all values drawn after it.
    std::uint32_t next(std::uint32_t bound) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return bound == 0 ? 0 : state_ % bound;
    }

private:
    std::uint32_t state_;
};

// The position in kItemFamilyFirsts decides which family gets which id range, so reordering that
// array would move the families.
constexpr int kMatFirst = kItemFamilyFirsts[0], kSpFirst = kItemFamilyFirsts[1], kPlusFirst = kItemFamilyFirsts[2],
              kTrafficFirst = kItemFamilyFirsts[3], kBeadFirst = kItemFamilyFirsts[4], kRobFirst = kItemFamilyFirsts[5];

// Fills two of the three slots and leaves the last zero. The first parameter is 1 to 20 and the
// second 0 to 9 above it, so the pair never runs backwards; each call takes four draws.
std::array<TEquipEft, 3> effects(EquipmentGen& gen, int skills, int k) {
    std::array<TEquipEft, 3> out{};
    for (int e = 0; e < 2; ++e) {
        out[e].skillEftID = static_cast<u16>(wrap(k + e, skills));
        out[e].parms[0] = static_cast<u16>(1 + gen.next(20));
        out[e].parms[1] = static_cast<u16>(out[e].parms[0] + gen.next(10));
    }
    return out;
}

// The effects of a fixed row, as the drawn rows name theirs but with set values.
std::array<TEquipEft, 3> fixedEffects(int skills, int k) {
    // Slot 0 gets the parameters 10 and 15, slot 1 gets 15 and 20, and slot 2 stays zero.
    std::array<TEquipEft, 3> out{};
    for (int e = 0; e < 2; ++e)
        out[e] = {static_cast<u16>(wrap(k + e, skills)), {static_cast<u16>(10 + 5 * e), static_cast<u16>(15 + 5 * e)}};
    return out;
}

// Bounds the drawn rarities and also the rows of the price lists, so each drawn rarity from 1 to 6
// finds its prices.
constexpr int kRarities = 6;

// The weapons, drawing on gen in their order.
std::vector<TWeapon> sampleWeapons(EquipmentGen& gen, const Scale& s, int rows) {
    std::vector<TWeapon> weapons;
    for (int i = 1; i <= s.weapons; ++i) {
        TWeapon r{};
        r.weaponID = static_cast<u16>(i);
        r.occuType = static_cast<u8>(1 + gen.next(5));
        // The tens digit is 1 to 6 and the units digit 0 to 2: draws of 3 and 2 give 42.
        r.weaponKind = static_cast<u8>(10 * (1 + gen.next(6)) + gen.next(3));
        r.modelID = static_cast<u16>(i);
        r.rareVal = static_cast<u8>(1 + gen.next(kRarities));
        // Braced values are evaluated from left to right, so the order of these three draws is
        // fixed.
        r.atkID = {static_cast<u8>(1 + gen.next(3)), static_cast<u8>(gen.next(4)), static_cast<u8>(gen.next(4))};
        r.powerUpGrowKind = static_cast<u8>(wrap(i, rows));
        r.baseAtk = static_cast<u16>(50 + gen.next(400));
        r.equipEft = effects(gen, s.skills, i);
        r.effectName = ascii(std::to_string(wrap(i, rows)) + "_01_02_0" + std::to_string(1 + gen.next(3)));
        r.hitSound = static_cast<u16>(1 + gen.next(30));
        r.buyCost = 100 * (1 + gen.next(100));
        r.crystalKind = static_cast<u8>(gen.next(3));
        r.exchangeNum = static_cast<u16>(gen.next(500));
        // Exactly one of sixteen bits is set: a draw of 3 gives 8.
        r.obtainSource1 = static_cast<u16>(1u << gen.next(16));
        weapons.push_back(r);
    }
    // The fixed rows draw nothing: the rows after them stay as they were drawn.
    for (std::size_t k = 0; k < kFixedWeaponRarities.size(); ++k) {
        // Ids go on straight after the drawn weapons: with 20 of those, the first fixed one is 21.
        const int i = s.weapons + 1 + static_cast<int>(k);
        TWeapon r{};
        r.weaponID = static_cast<u16>(i);
        r.occuType = static_cast<u8>(1 + k % 5);
        r.weaponKind = static_cast<u8>(10 * (1 + k % 6));
        r.modelID = static_cast<u16>(i);
        r.rareVal = kFixedWeaponRarities[k];
        r.atkID = {1, 0, 0};
        r.powerUpGrowKind = static_cast<u8>(wrap(i, rows));
        // Attack climbs 400, 500, 600 with the place in the list, and the price below 8000, 10000,
        // 12000.
        r.baseAtk = static_cast<u16>(400 + 100 * k);
        r.equipEft = fixedEffects(s.skills, i);
        r.effectName = ascii(std::to_string(wrap(i, rows)) + "_01_02_01");
        r.hitSound = static_cast<u16>(1 + k);
        r.buyCost = static_cast<std::uint32_t>(8000 + 2000 * k);
        r.exchangeNum = 100;
        r.obtainSource1 = 1;
        weapons.push_back(r);
    }
    return weapons;
}

// Takes no generator, so the list of fixed rarities can grow without changing a drawn value. The
// ids follow the drawn armours, as the fixed weapons follow theirs.
std::vector<TArmor> fixedArmours(const Scale& s, int rows) {
    std::vector<TArmor> armours;
    for (std::size_t k = 0; k < kFixedArmourRarities.size(); ++k) {
        const int i = s.armours + 1 + static_cast<int>(k);
        TArmor r{};
        r.armorID = static_cast<u16>(armourId(i));
        r.armorKind = static_cast<u8>(1 + k % 4);
        r.modelID = static_cast<u16>(i);
        r.rareVal = kFixedArmourRarities[k];
        r.powerUpGrowKind = static_cast<u8>(wrap(i, rows));
        r.baseDef = static_cast<u16>(300 + 50 * k);
        r.equipEft = fixedEffects(s.skills, i + 7);
        r.buyCost = static_cast<std::uint32_t>(6000 + 2000 * k);
        r.exchangeNum = 100;
        r.obtainSource2 = 1;
        armours.push_back(r);
    }
    return armours;
}

}  // namespace

// Gives one name per weapon in table order, the fixed ones included. The row count is part of each
// name, so it must be derived here exactly as writeEquipmentTables does it, with the same floor of
// 1.
std::vector<std::u16string> SampleWeaponEffectNames(const Scale& s) {
    // The weapons draw first, so the same generator gives the same rows as the table.
    EquipmentGen gen(s.seed);
    std::vector<std::u16string> names;
    for (const TWeapon& w : sampleWeapons(gen, s, std::max(s.rowsPerTable, 1))) names.push_back(w.effectName.str());
    return names;
}

namespace {

// A recipe of the crafting table; materials by their place in the material family.
TMakerData recipe(const Scale& s, int id, int level, int cost, std::initializer_list<std::pair<int, int>> materials,
                  std::uint8_t kind = 0) {
    // Entries past the given materials stay zero. The list must fit the material arrays, as
    // nothing here checks its length.
    TMakerData m{};
    m.MakerId = static_cast<u16>(id);
    m.MakerLevel = static_cast<u8>(level);
    m.ItemKind = kind;
    m.Cost = cost;
    std::size_t j = 0;
    for (const auto& [place, count] : materials) {
        // With no items the modulo below would divide by zero, so the recipe is left without
        // materials.
        if (s.items <= 0) break;
        // Places wrap within the family: with three items, place 4 becomes place 1, and two places
        // of one recipe can then name the same material.
        m.MaterialId[j] = static_cast<u16>(kMatFirst + place % s.items);
        m.MaterialCount[j] = static_cast<u16>(count);
        ++j;
    }
    return m;
}

// Rows past the designed ones, up to the set's rows per table, at levels above the sample laboratory's.
void fillRecipes(std::vector<TMakerData>& rows, const Scale& s, std::uint32_t salt, bool items) {
    // A generator of its own, so filling recipes takes no draws from the other tables; the salt
    // keeps the equipment and item lists from drawing the same values.
    EquipmentGen gen(s.seed + salt);
    // Starts at the number of designed rows and adds nothing when the set asks for no more than
    // those.
    for (int k = static_cast<int>(rows.size()); k < s.rowsPerTable; ++k) {
        const bool armour = k % 2 == 1;
        // Equipment rows alternate, armour on odd k and a weapon on even k, while item rows walk
        // through the skill family and wrap at its size.
        const int id = items ? (s.items > 0 ? kSpFirst + k % s.items : 0)
                             : (armour ? armourId(wrap(k, s.armours)) : wrap(k, s.weapons));
        // Levels run from 3 to 10, costs from 500 to 5000, and each of the two neighbouring
        // materials is needed 1 to 5 times.
        TMakerData m =
            recipe(s, id, 3 + static_cast<int>(gen.next(8)), 500 * (1 + static_cast<int>(gen.next(10))),
                   {{k, 1 + static_cast<int>(gen.next(5))}, {k + 1, 1 + static_cast<int>(gen.next(5))}}, items ? 3 : 0);
        rows.push_back(m);
    }
}

}  // namespace

// The sample laboratory stands at level 2: the level-3 rows stay out of its lists. Material 2 is the one the
// generated player holds for crafting (ten); 0 it holds in plenty, 1 once and 4 once.
std::vector<TMakerData> SampleEquipmentRecipes(const Scale& s) {
    // Ten of material 2 cover the first recipe three times and the fourth five times. The second
    // and fifth are within the level but ask for four of material 1 and three of material 4, where
    // one is held. This needs at least five items in the set; with fewer, the places wrap onto
    // other materials.
    std::vector<TMakerData> rows{
        recipe(s, wrap(1, s.weapons), 1, 3000, {{2, 3}}),
        recipe(s, wrap(2, s.weapons), 2, 5000, {{1, 4}, {0, 2}}),
        recipe(s, wrap(3, s.weapons), 3, 8000, {{0, 5}}),
        recipe(s, armourId(wrap(0, s.armours)), 1, 2000, {{2, 2}}),
        recipe(s, armourId(wrap(1, s.armours)), 2, 4000, {{4, 3}}),
    };
    fillRecipes(rows, s, 101, false);
    return rows;
}

// Item 1 of the skill family is made from what the player holds (up to five at once), item 2 needs five of
// material 4, item 3 one of material 0; item 4 waits for level 3.
std::vector<TMakerData> SampleItemRecipes(const Scale& s) {
    // Without items there is no id to make and sp would divide by zero, so the list stays empty,
    // fill rows included.
    if (s.items <= 0) return {};
    // Wraps like the materials do: in a set of three items, sp(4) is the same item as sp(1).
    const auto sp = [&s](int k) { return kSpFirst + k % s.items; };
    std::vector<TMakerData> rows{
        recipe(s, sp(1), 1, 1000, {{2, 2}, {0, 3}}, 3),
        recipe(s, sp(2), 2, 2000, {{2, 1}, {4, 5}}, 3),
        recipe(s, sp(3), 1, 500, {{0, 1}}, 3),
        recipe(s, sp(4), 3, 3000, {{0, 2}}, 3),
    };
    fillRecipes(rows, s, 202, true);
    return rows;
}

// One generator runs through all the blocks below, so their order is part of the result: moving a
// block or adding a draw changes each table drawn after it.
void writeEquipmentTables(TableFiles& out, const Scale& s) {
    using C = GConst;
    EquipmentGen gen(s.seed);
    const int rows = std::max(s.rowsPerTable, 1);

    const std::vector<TWeapon> weapons = sampleWeapons(gen, s, rows);
    std::vector<TArmor> armours;
    for (int i = 1; i <= s.armours; ++i) {
        TArmor r{};
        r.armorID = static_cast<u16>(armourId(i));
        r.armorKind = static_cast<u8>(1 + gen.next(4));
        r.modelID = static_cast<u16>(i);
        r.rareVal = static_cast<u8>(1 + gen.next(kRarities));
        r.powerUpGrowKind = static_cast<u8>(wrap(i, rows));
        r.baseDef = static_cast<u16>(30 + gen.next(300));
        r.equipEft = effects(gen, s.skills, i + 7);
        r.buyCost = 100 * (1 + gen.next(100));
        r.crystalKind = static_cast<u8>(gen.next(3));
        r.exchangeNum = static_cast<u16>(gen.next(500));
        r.obtainSource2 = static_cast<u16>(1u << gen.next(16));
        armours.push_back(r);
    }
    // Added after the drawn rows, so the suits and recipes, which wrap at s.armours, do not name
    // the fixed pieces.
    for (const TArmor& r : fixedArmours(s, rows)) armours.push_back(r);
    put(out, C::FILE_NAME_EQUIP_DATA, tables::Equipment_C(weapons, armours));

    // Flat lists without keys, where the position is the key: ten enhance and eleven remove prices
    // per rarity. Rarity 3 at level 4 is enhance entry 24 with 380, and remove entry 26 with 190.
    std::vector<std::uint32_t> enhance, decoration, remove;
    for (int r = 1; r <= kRarities; ++r) {
        for (int l = 0; l < 10; ++l) enhance.push_back(static_cast<std::uint32_t>(100 * r + 20 * l));
        for (int l = 0; l < 11; ++l) remove.push_back(static_cast<std::uint32_t>(50 * r + 10 * l));
    }
    for (int r = 1; r <= kRarities; ++r) decoration.push_back(static_cast<std::uint32_t>(1000 * r));
    put(out, C::FILE_NAME_EQUIPPRICE_DATA, tables::EquipmentPrice(enhance, decoration, remove));

    std::vector<TAbleGrow> grows;
    // The kind id is one byte, so the rows stop at 255; a 256th would be stored as kind 0.
    for (int k = 1; k <= std::min(rows, 255); ++k) {
        TAbleGrow g{};
        g.kindId = static_cast<u8>(k);
        // The step per level is 5 to 9, depending on the kind: kind 3 grows by 8, from 108 to 180.
        for (int l = 0; l < 10; ++l) g.growable[l] = static_cast<u16>(100 + (5 + k % 5) * (l + 1));
        grows.push_back(g);
    }
    put(out, C::FILE_NAME_EQUIPABLEGROW, tables::EquipLvUp_C(grows));

    std::vector<TWeaponEffectData> attackEffects;
    for (int i = 1; i <= std::min(rows, s.weapons); ++i) {
        TWeaponEffectData e{static_cast<u16>(i), {}};
        // The first value is wrapped just like the number that opens this weapon's effectName, so
        // the two agree.
        e.data.push_back({static_cast<u8>(wrap(i, rows)), static_cast<u8>(1 + gen.next(9)), 0});
        attackEffects.push_back(e);
    }
    put(out, C::FILE_NAME_WEAPONEFFECT_DATA, tables::AttackEffect(attackEffects));

    std::vector<TSuit> suits;
    std::vector<TSuitEffect> suitEffects;
    for (int i = 1; i <= rows; ++i) {
        TSuit su{};
        su.suitID = static_cast<u16>(i);
        su.equipID[0] = static_cast<u16>(wrap(i, s.weapons));
        // The five armour pieces are neighbours in the armour list; a set with fewer than five
        // armours repeats some of them within a suit.
        for (int p = 1; p < 6; ++p) su.equipID[p] = static_cast<u16>(armourId(wrap(i + p, s.armours)));
        // The steps ask for 2 to 6 pieces, six being the whole suit. The effect ids wrap at rows
        // because this same loop writes one suit effect per row.
        for (int k = 0; k < 5; ++k) su.suitEff[k] = {static_cast<u8>(k + 2), static_cast<u16>(wrap(i + k, rows))};
        suits.push_back(su);
        TSuitEffect se{};
        se.suitEffID = static_cast<u16>(i);
        se.skillEffID = static_cast<u16>(wrap(i, s.skills));
        se.skillPar[0] = static_cast<u16>(1 + gen.next(50));
        // Equal bounds give the effect one set value instead of a range.
        se.skillPar[1] = se.skillPar[0];
        suitEffects.push_back(se);
    }
    put(out, C::FILE_NAME_SUIT_DATA, tables::Suit(suits));
    put(out, C::FILE_NAME_SUIT_EFFECT_DATA, tables::SuitEffect(suitEffects));

    tables::ItemTables items;
    // Each pass adds one row to every family at the same offset k, with rarity and cost drawn once
    // and shared by the rows that carry them. With no items the lists stay empty here.
    for (int k = 0; k < s.items; ++k) {
        const auto rare = static_cast<u8>(1 + gen.next(kRarities));
        const auto cost = 10 * (1 + gen.next(1000));
        TItem it{};
        it.itemID = static_cast<u16>(1 + k);
        it.picID = it.itemID;
        it.rareVal = rare;
        it.takeMax = static_cast<u8>(1 + gen.next(5));
        it.consumeVal = static_cast<u8>(1 + gen.next(3));
        it.skillEffID = static_cast<u16>(wrap(k, s.skills));
        it.hitCount = 1;
        it.skillPar[0] = static_cast<u16>(10 + gen.next(90));
        it.effectID = ascii(std::to_string(1 + k));
        it.buyCost = cost;
        items.items.push_back(it);
        const auto id = [k](int first) { return static_cast<u16>(first + k); };
        // These rows are filled by position, so the values must follow the order in which the
        // struct declares its fields.
        items.mats.push_back({id(kMatFirst), id(kMatFirst), rare, cost, 0, 0, 1, 0});
        items.sps.push_back(
            {id(kSpFirst), id(kSpFirst), rare, static_cast<u16>(wrap(k, s.skills)), {5}, cost, 0, 0, 2, 0});
        items.pluses.push_back(
            {id(kPlusFirst), id(kPlusFirst), rare, static_cast<u16>(wrap(k + 1, s.skills)), {3}, cost, 0, 0, 4, 0});
        items.traffics.push_back({id(kTrafficFirst), id(kTrafficFirst), rare, static_cast<u8>(gen.next(3)),
                                  static_cast<u8>(1 + gen.next(5)), static_cast<u16>(gen.next(100)), cost, 0, 0, 8, 0});
        items.beads.push_back({id(kBeadFirst),
                               id(kBeadFirst),
                               static_cast<u8>(gen.next(3)),
                               static_cast<u16>(1 + gen.next(0x1FF)),
                               rare,
                               {static_cast<u16>(wrap(k, s.skills))},
                               {static_cast<u16>(wrap(k + 2, s.skills))},
                               cost,
                               16,
                               0});
        items.robs.push_back({id(kRobFirst), id(kRobFirst), rare, 0, 1});
        items.sources.push_back({static_cast<u16>(50000 + 100 * 6 + k), static_cast<u16>(1 + gen.next(0xFFFF)), 0});
    }
    // The exploration's items, 20001 to 20006 with effects 2001 to 2006: a member's pick, two used at once, two the
    // exploration has no use for, and supplies of 30 food and 20 water.
    for (u16 e = 1; e <= 6; ++e) {
        const auto id = static_cast<u16>(kSpFirst + e);
        auto at = std::find_if(items.sps.begin(), items.sps.end(), [id](const TSpItem& r) { return r.itemID == id; });
        // With seven or more items the rows already exist and are changed in place. With three,
        // the first two are found and the other four are added at the end, still in id order. The
        // iterator that insert returns is needed because the old one may no longer be valid.
        if (at == items.sps.end()) at = items.sps.insert(items.sps.end(), TSpItem{id, id, 2, 0, {}, 100, 0, 0, 2, 0});
        at->skillEffID = static_cast<u16>(2000 + e);
        // Clears what the loop above set, so only the supplies carry parameters.
        at->skillPar = {};
        if (e == 6) at->skillPar = {30, 20};
    }
    // Changes the potion after all item draws, so the other rows keep their values; a set too
    // small to hold that id is left as it is.
    for (TItem& it : items.items) {
        if (it.itemID != guide::kTutorialPotion) continue;
        it.skillEffID = guide::kPotionHealEffect;
        it.effSubject = guide::kPotionOneMember;
        it.skillPar = {};
        // Both bounds are the same, so the heal does not vary.
        it.skillPar[0] = it.skillPar[1] = guide::kPotionHeal;
        it.consumeVal = guide::kPotionCost;
        // No effect of its own to preload: the sample resources carry the battle's shared effects only.
        it.effectID.clear();
    }
    put(out, C::FILE_NAME_ITEM_DATA, tables::Item_C(items));

    // Weapon k + 1 is forged from weapon k with materials of the item families.
    std::vector<TForgingData> forging;
    // Stops one short of the last drawn weapon so that k + 1 still exists: four weapons give the
    // steps 1 to 2, 2 to 3 and 3 to 4, or fewer if rows is smaller.
    for (int k = 1; k < s.weapons && k <= rows; ++k) {
        TForgingData f{};
        f.mainWpID = static_cast<u16>(k + 1);
        f.baseWpID = static_cast<u16>(k);
        f.labLv = static_cast<u8>(1 + gen.next(5));
        f.forgPrice = 1000 * (1 + gen.next(20));
        // The check on s.items guards the modulo; without items both material slots stay zero. A
        // set of one item names the same material twice.
        for (int m = 0; m < 2 && s.items > 0; ++m)
            f.materialAy[m] = {static_cast<u16>(kMatFirst + (k + m) % s.items), static_cast<u16>(1 + gen.next(9))};
        forging.push_back(f);
    }
    put(out, C::FILE_NAME_FORGING_DATA, tables::WeaponForging(forging));

    // Both lists depend on the scale alone and not on gen, so a caller that builds them from the
    // same scale gets the rows written here.
    put(out, C::FILE_NAME_MAKERDATA, tables::Manufacture_C(SampleEquipmentRecipes(s), SampleItemRecipes(s)));
}

}  // namespace support::sample
