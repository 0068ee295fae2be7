/*
 * Checks the equipment tables all the way from bytes to the values shown for a piece. Eft, Weapon
 * and Armor build rows with recognisable numbers, the table writers turn them into files, and Load
 * passes those to the store's loaders, which fill the static GData dictionaries. The tests then
 * read the rows directly, through GFunction, or through owned pieces that find their row by
 * EquipmentID. Tables loaded from different files stand side by side in the store, so a test loads
 * growth, equipment and text rows before it asks for a combined value. The fixture resets the
 * store around each test.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/tables/EquipmentTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using support::TableWriter;
using namespace support::tables;

namespace {

// The store outlives a test, so it is emptied on both sides; the base class already captures the
// log and sets the progress bar to 0.
class EquipmentTablesTest : public DataTest {
protected:
    EquipmentTablesTest() { GData::ResetStore(); }
    ~EquipmentTablesTest() override { GData::ResetStore(); }
};

// Every field of a record, as the codec writes it.
template <class R>
std::vector<std::uint8_t> Bytes(const R& r) {
    PacketData pd;
    pd.Push(r);
    auto d = pd.Data();
    // Only the first Size() bytes were written, so the copy stops there. It is a copy because pd
    // ends with this function.
    return {d.begin(), d.begin() + pd.Size()};
}

// The first two parameters are the low and high end of the bonus range; equal ends give a fixed
// amount. Parameters not named here stay 0.
TEquipEft Eft(std::uint16_t id, std::uint16_t lo, std::uint16_t hi, std::uint16_t p2 = 0) {
    TEquipEft e{};
    e.skillEftID = id;
    e.parms[0] = lo;
    e.parms[1] = hi;
    e.parms[2] = p2;
    return e;
}

// The fields hold different, recognisable values, so a loader that swaps or shifts fields is
// caught. The model id follows from the id, for example 1501 for weapon 1001.
TWeapon Weapon(std::uint16_t id, std::u16string name = u"", std::uint16_t baseAtk = 100, std::uint8_t grow = 0) {
    TWeapon w{};
    w.weaponID = id;
    w.occuType = 2;
    w.weaponKind = 37;
    w.modelID = static_cast<std::uint16_t>(id + 500);
    w.rareVal = 4;
    w.atkID = {1, 0, 3};
    w.powerUpGrowKind = grow;
    w.baseAtk = baseAtk;
    // The empty slot in the middle shows that slots keep their position: effect 12 must come back
    // in slot 2, not move up to slot 1.
    w.equipEft = {Eft(11, 5, 9, 2), Eft(0, 0, 0), Eft(12, 1, 1)};
    w.effectName = std::move(name);
    w.hitSound = 7;
    // Larger than 65535, so a cost cut down to 16 bits would not come back as 70000.
    w.buyCost = 70000;
    w.crystalKind = 2;
    w.exchangeNum = 300;
    w.dedicatedUseGrp = 9;
    // Has the top bit of 16 set, so a signed or narrowed read would change the value.
    w.obtainSource1 = 0x8001;
    w.obtainSource2 = 0x0002;
    return w;
}

// Works like Weapon with an offset of 900, so armour 2001 gets model 2901. The two unused effect
// slots stay at id 0.
TArmor Armor(std::uint16_t id, std::uint16_t baseDef = 80, std::uint8_t grow = 0) {
    TArmor a{};
    a.armorID = id;
    a.armorKind = 3;
    a.modelID = static_cast<std::uint16_t>(id + 900);
    a.rareVal = 2;
    a.powerUpGrowKind = grow;
    a.baseDef = baseDef;
    a.equipEft = {Eft(21, 3, 4), Eft(0, 0, 0), Eft(0, 0, 0)};
    a.buyCost = 123456;
    a.crystalKind = 1;
    a.exchangeNum = 55;
    a.obtainSource1 = 4;
    a.obtainSource2 = 8;
    return a;
}

TEST_F(EquipmentTablesTest, RowSizesFollowTheLayout) {
    struct Case {
        TableWriter bytes;
        std::size_t size;
    } cases[] = {
        {[] {
             TableWriter w;
             writeWeapon(w, Weapon(1));
             return w;
         }(),
         54},
        {[] {
             TableWriter w;
             // The three letters add three bytes to the 54 of a nameless weapon, so this name
             // takes one byte per character in the file.
             writeWeapon(w, Weapon(1, u"abc"));
             return w;
         }(),
         57},
        {[] {
             TableWriter w;
             writeArmor(w, Armor(1));
             return w;
         }(),
         44},
        {EquipLvUp_C({TAbleGrow{}}), 4 + 21},
        {Suit({TSuit{}}), 4 + 29},
        {SuitEffect({TSuitEffect{}}), 4 + 24},
    };
    // The list files add 4 bytes to the row for their leading count, which is why those sizes are
    // written as sums.
    for (const Case& c : cases) EXPECT_EQ(c.bytes.size(), c.size);
}

TEST_F(EquipmentTablesTest, EquipmentLoadsBothListsFieldForFieldFirstIdWins) {
    // Shares id 1001 with the first weapon but differs in name and attack, so a later row that
    // replaced the first would show.
    TWeapon dup = Weapon(1001, u"other");
    dup.baseAtk = 1;
    TArmor dupA = Armor(2001);
    dupA.baseDef = 1;
    Load(GConst::FILE_NAME_EQUIP_DATA,
         Equipment_C({Weapon(1001, u"EF_1_2_3"), Weapon(1002), dup}, {Armor(2001), dupA}));
    ASSERT_EQ(GData::mWeaponDic.size(), 2u);
    ASSERT_EQ(GData::mArmorDic.size(), 1u);
    const TWeapon& w = GData::mWeaponDic.at(1001);
    const TWeapon want = Weapon(1001, u"EF_1_2_3");
    EXPECT_EQ(w.effectName, u"EF_1_2_3");
    EXPECT_EQ(w.baseAtk, 100);
    EXPECT_EQ(w.atkID, want.atkID);
    EXPECT_EQ(w.equipEft[0].skillEftID, 11);
    EXPECT_EQ(w.equipEft[0].parms[0], 5);
    EXPECT_EQ(w.equipEft[0].parms[1], 9);
    EXPECT_EQ(w.equipEft[0].parms[2], 2);
    EXPECT_EQ(w.equipEft[0].parms[3], 0);
    EXPECT_EQ(w.equipEft[2].skillEftID, 12);
    EXPECT_EQ(w.hitSound, 7);
    EXPECT_EQ(w.buyCost, 70000u);
    EXPECT_EQ(w.exchangeNum, 300);
    EXPECT_EQ(w.dedicatedUseGrp, 9);
    EXPECT_EQ(w.obtainSource1, 0x8001);
    EXPECT_EQ(w.obtainSource2, 0x0002);
    // The kind 37 set by Weapon gives 3 here.
    EXPECT_EQ(w.WeaponKind_L(), 3);
    const TArmor& a = GData::mArmorDic.at(2001);
    EXPECT_EQ(a.baseDef, 80);
    EXPECT_EQ(a.modelID, 2901);
    EXPECT_EQ(a.equipEft[0].parms[1], 4);
    EXPECT_EQ(a.buyCost, 123456u);
    EXPECT_EQ(a.obtainSource2, 8);
    // The repeated ids were dropped without a log line, and one file moves the bar by one step.
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

TEST_F(EquipmentTablesTest, TruncatedOrEmptyEquipmentNeverReadsPastTheEnd) {
    const TableWriter full = Equipment_C({Weapon(1), Weapon(2)}, {Armor(3)});
    // The second weapon cut after one byte: it reads as zeros under id 0; the armour count reads 0.
    Load(GConst::FILE_NAME_EQUIP_DATA, full.truncated(4 + 54 + 1), Loads::Refused);
    EXPECT_EQ(GData::mWeaponDic.size(), 2u);
    EXPECT_TRUE(GData::mWeaponDic.contains(1));
    EXPECT_TRUE(GData::mWeaponDic.contains(0));
    EXPECT_TRUE(GData::mArmorDic.empty());
    // A hostile count: bounded by the bytes, no hang.
    TableWriter hostile;
    // Announces about four billion weapons but supplies two bytes, so the reader has to stop at
    // the end of the data and not at the count.
    hostile.u32(0xFFFFFFFFu).u16(5);
    Load(GConst::FILE_NAME_EQUIP_DATA, hostile, Loads::Refused);
    EXPECT_LE(GData::mWeaponDic.size(), 2u);
    // A file of no bytes counts as whole and replaces the rows of the previous load with none.
    Load(GConst::FILE_NAME_EQUIP_DATA, TableWriter{});
    EXPECT_TRUE(GData::mWeaponDic.empty());
    // Refused loads move the bar as well, so three loads make three steps.
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

TEST_F(EquipmentTablesTest, PricesReplaceTwoArraysAndResizeTheDecorationArray) {
    std::vector<std::uint32_t> enhance(20), remove(11);
    for (std::uint32_t i = 0; i < 20; ++i) enhance[i] = 100 + i;
    for (std::uint32_t i = 0; i < 11; ++i) remove[i] = 900 + i;
    // Seven old entries against two in the file: the array becomes 3 + 2 = 5 long, so the old 10
    // to 13 disappear while 7, 8 and 9 stay.
    GData::mEqDecorationPriceAy = {7, 8, 9, 10, 11, 12, 13};
    Load(GConst::FILE_NAME_EQUIPPRICE_DATA, EquipmentPrice(enhance, {40, 50}, remove));
    EXPECT_EQ(GData::mEqEnhancePriceAy, enhance);
    EXPECT_EQ(GData::mEqRemovePriceAy, remove);
    // Entries 0..2 are not in the file: they keep what the array had.
    EXPECT_EQ(GData::mEqDecorationPriceAy, (std::vector<std::uint32_t>{7, 8, 9, 40, 50}));
    // With nothing to keep, the three leading entries are filled with 0.
    GData::mEqDecorationPriceAy.clear();
    Load(GConst::FILE_NAME_EQUIPPRICE_DATA, EquipmentPrice(enhance, {40, 50}, remove));
    EXPECT_EQ(GData::mEqDecorationPriceAy, (std::vector<std::uint32_t>{0, 0, 0, 40, 50}));

    // The enhance index is (rare - 1) x 10 + level: rarity 2 at level 9 reads entry 19, which is
    // 119, and level 10 falls past the 20 entries and gives 0. The decoration price is indexed by
    // rarity itself, so 3 reads 40 and 5 is past the end. Rarity -1 at level 30 would compute
    // entry 10, yet must give 0, so a rarity below 1 has to be refused before the index is used.
    struct Case {
        int rare, level;
        std::uint32_t enhance, remove, decoration;
    } cases[] = {
        {1, 0, 100, 900, 0}, {1, 5, 105, 905, 0}, {2, 9, 119, 0, 0}, {2, 10, 0, 0, 0},  {3, 0, 0, 0, 40},
        {4, 0, 0, 0, 50},    {5, 0, 0, 0, 0},     {0, 3, 0, 0, 0},   {-1, 30, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rare << "/" << c.level);
        EXPECT_EQ(GData::GetEqEnhancePrice(c.rare, c.level), c.enhance);
        EXPECT_EQ(GData::GetEqRemovePrice(c.rare, c.level), c.remove);
        EXPECT_EQ(GData::GetEqDecorationPrice(c.rare), c.decoration);
    }
    // An empty file keeps the arrays; negative and hostile counts allocate nothing, and a count past the bytes fails
    // the load.
    Load(GConst::FILE_NAME_EQUIPPRICE_DATA, TableWriter{});
    EXPECT_EQ(GData::mEqEnhancePriceAy, enhance);
    TableWriter odd;
    // The counts come in the order enhance, decoration, remove. The -5 leaves the enhance array
    // empty, -2 plus the three leading entries gives a decoration array of one, and the huge last
    // count yields just the single value that is present.
    odd.i32(-5).i32(-2).i32(0x7FFFFFFF).u32(1);
    Load(GConst::FILE_NAME_EQUIPPRICE_DATA, odd, Loads::Refused);
    EXPECT_TRUE(GData::mEqEnhancePriceAy.empty());
    EXPECT_EQ(GData::mEqDecorationPriceAy.size(), 1u);
    EXPECT_EQ(GData::mEqRemovePriceAy, (std::vector<std::uint32_t>{1}));
}

TEST_F(EquipmentTablesTest, GrowthMultiplierAndLevelledValues) {
    TAbleGrow grow{};
    grow.kindId = 4;
    // Growth is stored in percent for levels 1 to 10: entry 0 is 110 and gives 1.1 at level 1,
    // entry 9 is 200 and gives 2.0 at level 10.
    for (int i = 0; i < 10; ++i) grow.growable[i] = static_cast<std::uint16_t>(110 + 10 * i);
    TAbleGrow dup = grow;
    dup.growable[0] = 999;
    Load(GConst::FILE_NAME_EQUIPABLEGROW, EquipLvUp_C({grow, dup}));
    ASSERT_EQ(GData::mEquipmentAbleGrow.size(), 1u);
    // Weapon 2 names growth kind 9, which has no row, so its attack stays at 155 whatever its
    // level.
    Load(GConst::FILE_NAME_EQUIP_DATA,
         Equipment_C({Weapon(1, u"", 155, 4), Weapon(2, u"", 155, 9)}, {Armor(3, 77, 4)}));
    struct Case {
        // Levels 0 and 11 lie just outside the ten entries and fall back to a multiplier of 1, as
        // does the unknown kind 9.
        std::uint8_t kind, level;
        float grow;
    } cases[] = {{4, 1, 1.1f}, {4, 10, 2.0f}, {4, 0, 1.0f}, {4, 11, 1.0f}, {9, 5, 1.0f}};
    for (const Case& c : cases) EXPECT_EQ(GFunction::GetEquipmentAbleGrow(c.kind, c.level), c.grow);
    // The exact product is 170.5, so the result shows that the fraction is cut off and not rounded
    // up.
    EXPECT_EQ(GFunction::GetWeaponLevelUpAtk(1, 1), 170);  // floor(155 x 1.1f)
    EXPECT_EQ(GFunction::GetWeaponLevelUpAtk(1, 3), 201);  // floor(155 x 1.3f)
    EXPECT_EQ(GFunction::GetWeaponLevelUpAtk(2, 3), 155);
    // An id without a weapon row gives 0 instead of an error.
    EXPECT_EQ(GFunction::GetWeaponLevelUpAtk(99, 3), 0);
    EXPECT_EQ(GFunction::GetArmorLevelUpDef(3, 2), 92);  // floor(77 x 1.2f)
    EXPECT_EQ(GFunction::GetArmorLevelUpDef(99, 2), 0);
}

TEST_F(EquipmentTablesTest, AttackEffectReadsRowsToTheEnd) {
    TWeaponEffectData a{1001, {{1, 2, 3}, {4, 0, 6}}};
    TWeaponEffectData b{1002, {}};
    TWeaponEffectData dup{1001, {{9, 9, 9}}};
    // The 77 does not match the three rows that follow, yet the load counts as whole. The rows
    // vary in length, since each brings its own number of entries.
    Load(GConst::FILE_NAME_WEAPONEFFECT_DATA, AttackEffect({a, b, dup}, 77));
    ASSERT_EQ(GData::mWeaponEffectDic.size(), 2u);
    ASSERT_EQ(GData::mWeaponEffectDic.at(1001).data.size(), 2u);
    EXPECT_EQ(GData::mWeaponEffectDic.at(1001).data[1].overwriteParam2, 6);
    EXPECT_TRUE(GData::mWeaponEffectDic.at(1002).data.empty());

    // Ends inside the second entry of a row: that row is stored with zeros and reading stops.
    Load(GConst::FILE_NAME_WEAPONEFFECT_DATA, AttackEffect({a}).truncated(4 + 2 + 4 + 4), Loads::Refused);
    ASSERT_EQ(GData::mWeaponEffectDic.size(), 1u);
    const auto& cut = GData::mWeaponEffectDic.at(1001).data;
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].referenceParam, 4);
    EXPECT_EQ(cut[1].overwriteParam1, 0);
    EXPECT_EQ(cut[1].overwriteParam2, 0);

    // A hostile entry count: a few zero entries at most.
    TableWriter hostile;
    // The three bytes after the count are enough for one entry only.
    hostile.u32(0).u16(5).u32(0xFFFFFFFFu).raw({1, 2, 3});
    Load(GConst::FILE_NAME_WEAPONEFFECT_DATA, hostile, Loads::Refused);
    EXPECT_LE(GData::mWeaponEffectDic.at(5).data.size(), 2u);
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

TEST_F(EquipmentTablesTest, OverwriteEffName) {
    // Each entry holds the first part to match, then the new second and third parts, where 0
    // leaves a part alone. Names starting with 3 get 07 as second part from the first match, so
    // {3, 9, 9} is not used; names starting with 5 keep 01 and get 12 as third part.
    const TWeaponEffectData eff{1, {{3, 7, 0}, {3, 9, 9}, {5, 0, 12}}};
    struct Case {
        // A fifth part is dropped on a match, which is why the name ending in 99 comes out
        // shorter. Names with fewer than four parts, with no matching entry, or with a first part
        // that is no number or exceeds a byte come back unchanged.
        std::u16string in, out;
    } cases[] = {
        {u"3_01_02_04", u"3_07_02_04"},
        {u"5_01_02_04", u"5_01_12_04"},
        {u"3_01_02_04_99", u"3_07_02_04"},
        {u"3_01_02", u"3_01_02"},
        {u"4_01_02_04", u"4_01_02_04"},
        {u"x_01_02_04", u"x_01_02_04"},
        {u"256_01_02_04", u"256_01_02_04"},
        {u"", u""},
        {u"___", u"___"},
    };
    // Into a string that held a longer name before: nothing of it is left.
    std::u16string kept = u"9_99_99_99_long_left_over";
    for (const Case& c : cases) {
        EXPECT_EQ(GFunction::GetOverwriteEffName(c.in, eff), c.out) << std::string(c.in.begin(), c.in.end());
        // The same string is passed in on every round, so each case also shows that the result of
        // the one before is replaced.
        GFunction::GetOverwriteEffName(c.in, eff, kept);
        EXPECT_EQ(kept, c.out) << std::string(c.in.begin(), c.in.end());
    }
    EXPECT_EQ(GFunction::GetOverwriteEffName(u"3_01_02_04", TWeaponEffectData{}), u"3_01_02_04");
}

TEST_F(EquipmentTablesTest, SuitsAndSuitEffects) {
    TSuit s{};
    s.suitID = 7;
    s.equipID = {1, 2, 3, 4, 5, 6};
    s.suitEff[0] = {2, 70};
    // Slot 4 is filled while slots 1 to 3 stay empty, so the check on slot 4 also proves that the
    // gaps are kept.
    s.suitEff[4] = {6, 74};
    TSuit dup = s;
    dup.equipID[0] = 99;
    Load(GConst::FILE_NAME_SUIT_DATA, Suit({s, dup}));
    ASSERT_EQ(GData::mSuitDic.size(), 1u);
    EXPECT_EQ(GFunction::GetSuitData(7).equipID, s.equipID);
    EXPECT_EQ(GFunction::GetSuitData(7).suitEff[4].suitEffID, 74);
    EXPECT_EQ(GFunction::GetSuitData(7).suitEff[4].equipNum, 6);
    // An unknown suit gives an empty row with id 0, so a caller can tell it by the id.
    EXPECT_EQ(GFunction::GetSuitData(8).suitID, 0);

    TSuitEffect e{70, 33, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    // The second row repeats id 70 with other contents; the 33 read back below proves that the
    // first one was kept.
    Load(GConst::FILE_NAME_SUIT_EFFECT_DATA, SuitEffect({e, TSuitEffect{70, 1, {}}}));
    ASSERT_EQ(GData::mSuitEffDic.size(), 1u);
    const TSkill skill = GFunction::GetSuitEffData(70).getSkillData();
    EXPECT_EQ(skill.skillID, 70);
    EXPECT_EQ(skill.skillEffID, 33);
    EXPECT_EQ(skill.skillPar, e.skillPar);
    // The suit row has no dash data, so this field must keep the default of a new TSkill.
    EXPECT_EQ(skill.dashPos, TSkill{}.dashPos);
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(EquipmentTablesTest, NamesOfWeaponsAndArmour) {
    Load(GConst::FILE_NAME_EQUIP_DATA, Equipment_C({Weapon(1001)}, {Armor(2001)}));
    GData::mWeaponStrDic.emplace(1001, TTwoTextData{1001, u"Sword", u"Sharp"});
    GData::mArmorStrDic.emplace(2001, TTwoTextData{2001, u"Mail", u"Heavy"});
    EXPECT_EQ(GFunction::GetWeaponHeadPicName(1001), "WS1501");
    // An id without a row still gives a name, built from model 0.
    EXPECT_EQ(GFunction::GetWeaponHeadPicName(5), "WS0");
    EXPECT_EQ(GFunction::GetArmorHeadPicName(2001), "AS2901");
    EXPECT_EQ(GFunction::GetArmorHeadPicName(5), "AS0");
    EXPECT_EQ(GFunction::GetWeaponResName(42), "WP42");
    EXPECT_EQ(GFunction::GetParticleEffName(42), "EF00042");
    // The number is padded to five digits and never cut. A minus sign is not counted as a digit,
    // so -42 becomes -00042.
    EXPECT_EQ(GFunction::GetParticleEffName(1234567), "EF1234567");
    EXPECT_EQ(GFunction::GetParticleEffName(-42), "EF-00042");
    EXPECT_EQ(GFunction::GetWeaponName(1001), u"Sword");
    // The sum is 66537, which is 1001 again once cut down to 16 bits, so the lookup finds the same
    // weapon.
    EXPECT_EQ(GFunction::GetWeaponName(1001 + 65536), u"Sword");
    EXPECT_EQ(GFunction::GetArmorName(2001), u"Mail");
    EXPECT_EQ(GFunction::GetArmorName(1), u"");
    EXPECT_TRUE(GFunction::CheckParticleEffID(u"12"));
    EXPECT_TRUE(GFunction::CheckParticleEffID(u"00"));
    // Two characters pass and one does not; the value plays no part, since 00 passed above.
    EXPECT_FALSE(GFunction::CheckParticleEffID(u"0"));
    EXPECT_FALSE(GFunction::CheckParticleEffID(u""));
    const std::vector<std::uint8_t> order = GFunction::GetWeaponAtkOrderFromID(1001);
    // The row holds 1, 0, 3; the 0 marks an unused step and is left out.
    EXPECT_EQ(order, (std::vector<std::uint8_t>{1, 3}));
    EXPECT_TRUE(GFunction::GetWeaponAtkOrderFromID(5).empty());
    struct Case {
        std::uint8_t val;
        // The value is read in base 3 with 1 added to each digit: 5 is 0, 1, 2 and gives 1, 2, 3.
        // The leading digit has no upper limit, so 27 gives 4, 1, 1, and 255, which is 28 x 9 + 3,
        // gives 29, 2, 1.
        std::array<std::uint8_t, 3> order;
    } cases[] = {{0, {1, 1, 1}}, {5, {1, 2, 3}}, {26, {3, 3, 3}}, {27, {4, 1, 1}}, {255, {29, 2, 1}}};
    for (const Case& c : cases) EXPECT_EQ(GFunction::GetWeaponAtkOrderAry(c.val), c.order);
}

TEST_F(EquipmentTablesTest, OwnedPiecesGiveTheirRowTextsAndValues) {
    TAbleGrow grow{};
    grow.kindId = 4;
    // Level 1 multiplies by 1.5 and level 2 by 2.0, so the weapon's 101 becomes 202 at level 2 and
    // the armour's 51 becomes 76 at level 1, cut from 76.5.
    grow.growable = {150, 200};
    Load(GConst::FILE_NAME_EQUIPABLEGROW, EquipLvUp_C({grow}));
    Load(GConst::FILE_NAME_EQUIP_DATA, Equipment_C({Weapon(1001, u"", 101, 4)}, {Armor(2001, 51, 4)}));
    GData::mWeaponStrDic.emplace(1001, TTwoTextData{1001, u"Sword", u"Sharp"});

    TWeaponData wp{};
    wp.EquipmentID = 1001;
    wp.SN = 1234;
    wp.Level = 2;
    wp.Lock = true;
    wp.Index = 2003;
    wp.SpriteName = u"spr";
    wp.User_Index = 1005;
    wp.HaveUser = 1;
    wp.BaseAble = {1, 2, 3};
    wp.AddAble = {37501, 30, 40, 0, 0, 0, 0, 0};
    wp.AtkOrderVal = 7;
    wp.BagOrder = 2;
    wp.BagIndex = 3;
    EXPECT_EQ(wp.Atk(), 101);
    EXPECT_EQ(wp.NowAtk(), 202);
    EXPECT_EQ(wp.Name(), u"Sword");
    EXPECT_EQ(wp.Explanation(), u"Sharp");

    // A clone keeps the piece but not its serial number or attack order, both of which come back
    // as 0.
    const TWeaponData copy = wp.Clone();
    EXPECT_EQ(copy.SN, 0u);
    EXPECT_EQ(copy.AtkOrderVal, 0);
    TWeaponData expect = wp;
    expect.SN = 0;
    expect.AtkOrderVal = 0;
    // Comparing the encoded bytes covers all fields the codec writes, including those that are not
    // checked one by one here.
    EXPECT_EQ(Bytes(copy), Bytes(expect));
    TWeaponData changed = copy;
    // Changing the copy must not reach the source, so the two may not share the array.
    changed.AddAble[1] = 1;
    EXPECT_EQ(wp.AddAble[1], 30);

    TEquipData view{};
    view.SetData(wp);
    // The bag type tells the two kinds of piece apart: 2 for a weapon and 3 for an armour further
    // down.
    EXPECT_EQ(view.bagType, 2);
    EXPECT_EQ(view.bagIdx, 2);
    EXPECT_EQ(view.itemIdx, 3);
    EXPECT_EQ(view.eqID, 1001);
    EXPECT_EQ(view.rareVal, 4);
    EXPECT_EQ(view.enLevel, 2);
    EXPECT_EQ(view.initBaseVal, 101);
    EXPECT_EQ(view.nowVal, 202);
    EXPECT_EQ(view.powerUpGrowKind, 4);
    EXPECT_EQ(view.reformData, wp.AddAble);
    EXPECT_EQ(view.atkOrderVal, 7);
    EXPECT_EQ(view.setKind, 2);
    EXPECT_EQ(view.userIdx, 1005);
    EXPECT_TRUE(view.isLock);
    EXPECT_EQ(view.EqName(), u"Sword");
    view.Clear();
    EXPECT_EQ(view.eqID, 0);
    // Clear drops the id but leaves the computed value as it was, so eqID is what tells whether a
    // view is in use.
    EXPECT_EQ(view.nowVal, 202);
    EXPECT_EQ(view.EqName(), u"");

    TArmorData ar{};
    ar.EquipmentID = 2001;
    ar.Level = 1;
    ar.SN = 9;
    // Fills the same view again, so values left from the weapon, such as the attack order of 7,
    // must not show through.
    view.SetData(ar);
    EXPECT_EQ(view.bagType, 3);
    EXPECT_EQ(view.initBaseVal, 51);
    EXPECT_EQ(view.nowVal, 76);
    EXPECT_EQ(view.atkOrderVal, 0);
    EXPECT_EQ(view.setKind, 3);
    // BagIndex was not set on this armour; 255 is its default and passes through unchanged.
    EXPECT_EQ(view.itemIdx, 255);
    EXPECT_EQ(ar.Clone().SN, 0u);
    EXPECT_EQ(ar.Clone().BagIndex, 255);
    EXPECT_EQ(ar.Name(), u"");

    // An unknown piece: empty row, 0 values, empty texts.
    TWeaponData none{};
    none.EquipmentID = 7;
    EXPECT_EQ(none.Atk(), 0);
    EXPECT_EQ(none.NowAtk(), 0);
    EXPECT_EQ(none.Name(), u"");

    GData::PlayerWeaponBag = {wp, copy};
    // The copy has the same Index as its source, so it gets its own to make the two lookups
    // differ.
    GData::PlayerWeaponBag[1].Index = 4001;
    EXPECT_EQ(GFunction::FindWeaponByIndex(4001).SN, 0u);
    EXPECT_EQ(GFunction::FindWeaponByIndex(2003).SN, 1234u);
    // A miss returns a record with Index -1 and BagIndex 255 rather than the first piece in the
    // bag.
    EXPECT_EQ(GFunction::FindWeaponByIndex(9).Index, -1);
    EXPECT_EQ(GFunction::FindWeaponByIndex(9).BagIndex, 255);
}

TEST_F(EquipmentTablesTest, BonusSumsCountBothSocketsThenTheRowInOrder) {
    TBeadItem bead{};
    bead.itemID = 37501;
    bead.effGrp0[0] = 150;  // flat attack
    bead.effGrp1[0] = 0;
    GData::mBeadItemDic.emplace(37501, bead);
    TWeapon w = Weapon(1001);
    // The second slot has values but id 0, so it must add nothing. Effect 8 with 5 to 5 is a fixed
    // 5 on critical.
    w.equipEft = {Eft(8, 5, 5), Eft(0, 9, 9), Eft(0, 0, 0)};
    TArmor a = Armor(2001);
    a.equipEft = {Eft(151, 12, 12), Eft(0, 0, 0), Eft(0, 0, 0)};
    Load(GConst::FILE_NAME_EQUIP_DATA, Equipment_C({w}, {a}));
    const TCharacterData card{};

    TWeaponData wp{};
    wp.EquipmentID = 1001;
    // The eight numbers are two sockets of four, each starting with a bead id and its two amounts.
    // The bead's first effect is 150, so 30 goes to attack; its second effect is 0, so 40 is not
    // counted.
    wp.AddAble = {37501, 30, 40, 0, 37999, 50, 60, 0};  // socket 1: a bead without a row adds nothing
    const TBonusStats sum = wp.GetEquipBonusStats(card);
    TBonusStats want{};
    want.atk = 30;
    want.critical = 5;
    EXPECT_EQ(sum, want);

    TBonusStats stats{};
    stats.atk = 100;
    stats.hpMax = 7;
    // This form adds to the sums passed in: attack goes from 100 to 130, and hpMax keeps its 7.
    wp.GetEquipBonusStats(card, stats);
    EXPECT_EQ(stats.atk, 130);
    EXPECT_EQ(stats.critical, 5);
    EXPECT_EQ(stats.hpMax, 7);

    TArmorData ar{};
    ar.EquipmentID = 2001;
    // The first socket is empty and the second is filled, so an empty one must not end the loop
    // early.
    ar.AddAble = {0, 0, 0, 0, 37501, 8, 0, 0};
    TBonusStats armourWant{};
    armourWant.atk = 8;
    armourWant.def = 12;
    EXPECT_EQ(ar.GetEquipBonusStats(card), armourWant);
    // No row and no beads leave a sum of zero.
    ar.EquipmentID = 9;
    ar.AddAble = {};
    EXPECT_EQ(ar.GetEquipBonusStats(card), TBonusStats{});
}

TEST_F(EquipmentTablesTest, RangedBonusesDrawInSocketThenRowOrder) {
    TBeadItem bead{};
    bead.itemID = 37501;
    bead.effGrp0[0] = 8;
    bead.effGrp1[0] = 150;
    GData::mBeadItemDic.emplace(37501, bead);
    TWeapon w = Weapon(1001);
    // The wide ranges make the sums depend on the random numbers drawn, and the three effects go
    // to different stats, so a changed drawing order would most likely change the result.
    w.equipEft = {Eft(150, 1, 1000), Eft(8, 1, 1000), Eft(151, 1, 1000)};
    Load(GConst::FILE_NAME_EQUIP_DATA, Equipment_C({w}, {}));
    const TCharacterData card{};
    TWeaponData wp{};
    wp.EquipmentID = 1001;
    wp.AddAble = {37501, 3, 4, 0, 0, 0, 0, 0};

    GData::mRandomSeed.seed(77);
    const TBonusStats got = wp.GetEquipBonusStats(card);
    // Seeding again with the same number replays the sequence that the call above drew from.
    GData::mRandomSeed.seed(77);
    TBonusStats want{};
    TEquipEft s0{}, s1{};
    s0.skillEftID = 8;
    // Equal ends pin the socket effects to the bead amounts 3 and 4 from AddAble.
    s0.parms[0] = s0.parms[1] = 3;
    s1.skillEftID = 150;
    s1.parms[0] = s1.parms[1] = 4;
    // Rebuilds the expected sum in the order the piece must follow: both effects of the first
    // socket, then the three slots of the weapon row. New code that draws in between or changes
    // the order would fail here.
    for (const TEquipEft& e : {s0, s1, w.equipEft[0], w.equipEft[1], w.equipEft[2]})
        want += BattleSet::GetEftBonusVal(e, 0, 0, 0, 0);
    EXPECT_EQ(got, want);
}

}  // namespace
