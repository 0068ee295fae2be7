/*
 * Checks the loaders of two crafting tables: forging rows, stored by main weapon and also listed
 * by base weapon, and maker rows, split into weapon, armor and other lists. The helpers fill
 * sample rows, which are written to a file in memory, loaded and compared in GData. Forging logs
 * and drops unusable rows, while the maker lists keep whatever was read. Cut, empty and
 * overcounted files show what happens to the tables, the log and the load progress.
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

class CraftingTablesTest : public DataTest {
protected:
    CraftingTablesTest() { GData::ResetStore(); }
    ~CraftingTablesTest() override { GData::ResetStore(); }
};

TForgingData Forging(std::uint16_t mainWp, std::uint16_t baseWp, std::uint32_t price = 500) {
    TForgingData r{};
    r.mainWpID = mainWp;
    r.baseWpID = baseWp;
    r.labLv = 3;
    r.forgPrice = price;
    // Only the first and last of the six places are filled, so a reader that stops early loses the
    // 7 at place 5.
    r.materialAy[0] = {10001, 2};
    r.materialAy[5] = {10006, 7};
    return r;
}

TMakerData Maker(std::uint16_t id, std::uint8_t kind = 0) {
    TMakerData r{};
    r.MakerId = id;
    r.MakerLevel = 4;
    r.ItemKind = kind;
    r.Cost = -20;
    // The zeros in the middle must keep their places: material 10006 stays at place 5, beside its
    // count of 6.
    r.MaterialId = {10001, 10002, 0, 0, 0, 10006};
    r.MaterialCount = {1, 2, 0, 0, 0, 6};
    return r;
}

TEST_F(CraftingTablesTest, RowSizes) {
    TableWriter forging, equip, other;
    writeForging(forging, TForgingData{});
    // The last argument adds the ItemKind byte, which makes 32 bytes out of 31.
    writeMaker(equip, TMakerData{}, false);
    writeMaker(other, TMakerData{}, true);
    EXPECT_EQ(forging.size(), 33u);
    EXPECT_EQ(equip.size(), 31u);
    EXPECT_EQ(other.size(), 32u);
}

TEST_F(CraftingTablesTest, ForgingKeepsTheFirstMainWeaponAndListsMainsByBase) {
    Load(GConst::FILE_NAME_FORGING_DATA, WeaponForging({Forging(11, 1), Forging(12, 1), Forging(11, 2, 1),
                                                        Forging(13, 1), Forging(14, 0), Forging(0, 3)}));
    // The second row for 11 and the row with main id 0 are dropped, leaving 11, 12, 13 and 14. Row
    // 14 stays although its base is 0.
    ASSERT_EQ(GData::mForgingDataDic.size(), 4u);
    EXPECT_EQ(GFunction::GetForgingData(11).forgPrice, 500u);
    EXPECT_EQ(GFunction::GetForgingData(11).baseWpID, 1);
    EXPECT_EQ(GFunction::GetForgingData(11).materialAy[5].matNum, 7);
    EXPECT_EQ(GFunction::GetForgingData(11).labLv, 3);
    EXPECT_EQ(GFunction::GetForgingData(99).mainWpID, 0);
    EXPECT_TRUE(GData::mForgingDataDic.contains(14));
    // Dropped rows add nothing here, so bases 2 and 3 have no list, and neither has base 0.
    ASSERT_EQ(GData::mForgingBaseWpDic.size(), 1u);
    EXPECT_EQ(GData::mForgingBaseWpDic.at(1), (std::vector<std::uint16_t>{11, 12, 13}));
    // The lines follow the order of the rows. The last row, idx 5 counted from 0, causes two of
    // them.
    EXPECT_EQ(ErrorTexts(),
              (std::vector<std::string>{"WeaponForging mainWpID duplicate:11", "WeaponForging baseWpID = 0 id:14",
                                        "WeaponForging mainWpID = 0 idx:5", "WeaponForging mainWpID duplicate:0"}));
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

TEST_F(CraftingTablesTest, ForgingCutShortOrEmpty) {
    // The second row cut after one byte: it reads as zeros and is dropped with its three lines.
    Load(GConst::FILE_NAME_FORGING_DATA, WeaponForging({Forging(11, 1), Forging(12, 1)}).truncated(4 + 33 + 1),
         Loads::Refused);
    EXPECT_EQ(GData::mForgingDataDic.size(), 1u);
    EXPECT_EQ(ErrorTexts().size(), 3u);
    Load(GConst::FILE_NAME_FORGING_DATA, TableWriter{});
    EXPECT_TRUE(GData::mForgingDataDic.empty());
    EXPECT_TRUE(GData::mForgingBaseWpDic.empty());
    TableWriter hostile;
    hostile.i32(0x7FFFFFFF).raw({1, 2});
    Load(GConst::FILE_NAME_FORGING_DATA, hostile, Loads::Refused);
    // The two bytes left bound the count to two rows of up to three lines each. The three lines of
    // the first load are still in the log, hence 3 + 6.
    EXPECT_LE(ErrorTexts().size(), 3u + 6u);
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

TEST_F(CraftingTablesTest, MakerSplitsTheFirstBlockAtFiftyThousandAndKeepsEveryRow) {
    Load(GConst::FILE_NAME_MAKERDATA,
         Manufacture_C({Maker(49999), Maker(50000), Maker(1001), Maker(1001)}, {Maker(7, 3), Maker(7, 0)}));
    // In the first block ids below 50000 are weapons and the rest armor. The repeated 1001 stays
    // twice, as nothing is keyed by id.
    ASSERT_EQ(GData::mMaker_Weapon.size(), 3u);
    ASSERT_EQ(GData::mMaker_Armor.size(), 1u);
    ASSERT_EQ(GData::mMaker_Other.size(), 2u);
    EXPECT_EQ(GData::mMaker_Weapon[0].MakerId, 49999);
    // Rows of the first block carry no kind byte, so ItemKind is 0.
    EXPECT_EQ(GData::mMaker_Weapon[0].ItemKind, 0);
    EXPECT_EQ(GData::mMaker_Weapon[0].Cost, -20);
    EXPECT_EQ(GData::mMaker_Weapon[0].MaterialId[5], 10006);
    EXPECT_EQ(GData::mMaker_Weapon[0].MaterialCount[1], 2);
    EXPECT_EQ(GData::mMaker_Armor[0].MakerId, 50000);
    EXPECT_EQ(GData::mMaker_Armor[0].ItemKind, 0);
    EXPECT_EQ(GData::mMaker_Other[0].ItemKind, 3);
    EXPECT_EQ(GData::mMaker_Other[0].MaterialCount[5], 6);
    EXPECT_EQ(GData::mMaker_Other[1].ItemKind, 0);
    EXPECT_TRUE(log_.lines().empty());

    // A second reading replaces the lists; a cut file gives zero rows and a second count of 0.
    Load(GConst::FILE_NAME_MAKERDATA, Manufacture_C({Maker(1), Maker(2)}, {Maker(3, 1)}).truncated(4 + 31 + 1),
         Loads::Refused);
    ASSERT_EQ(GData::mMaker_Weapon.size(), 2u);
    // The cut row reads as id 0, which is below 50000, so it lands among the weapons.
    EXPECT_EQ(GData::mMaker_Weapon[1].MakerId, 0);
    EXPECT_TRUE(GData::mMaker_Armor.empty());
    EXPECT_TRUE(GData::mMaker_Other.empty());
    Load(GConst::FILE_NAME_MAKERDATA, TableWriter{});
    EXPECT_TRUE(GData::mMaker_Weapon.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

}  // namespace
