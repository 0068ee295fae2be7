/*
 * Checks the item file, which holds eight blocks, one after another, for the different item
 * families, and the functions that pick a family from an id. AllFamilies supplies one row for each
 * block, with ids inside the range of their family, and Item_C turns them into bytes for the
 * loader. The later tests load the same rows and query them through GFunction and TItemData, so a
 * wrong range or a wrong table gives a visibly different value. The fixture clears the shared
 * tables before and after each test.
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

class ItemTablesTest : public DataTest {
protected:
    ItemTablesTest() { GData::ResetStore(); }
    ~ItemTablesTest() override { GData::ResetStore(); }

    // This hides the base version and fixes the file name. As a default argument, __builtin_LINE()
    // takes the line of the caller, so a failure points at the test and not at this helper.
    static void Load(const TableWriter& w, Loads expect = Loads::Whole, int line = __builtin_LINE()) {
        DataTest::Load(GConst::FILE_NAME_ITEM_DATA, w, expect, line);
    }
};

namespace ItemTablesTest_cpp {
TItem Item(std::uint16_t id, std::u16string eff = u"") {
    TItem r{};
    r.itemID = id;
    // The picture id differs from the item id, so code that mixes them up gives 5 where 6 is
    // expected.
    r.picID = static_cast<std::uint16_t>(id + 1);
    r.rareVal = 3;
    r.takeMax = 5;
    r.consumeVal = 2;
    r.effRange = 1;
    r.skillEffID = 44;
    r.hitCount = 2;
    r.skillPar = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    r.effSubject = 1;
    r.effectID = std::move(eff);
    r.effectSound = 12;
    r.buyCost = 1500;
    r.crystalKind = 2;
    r.exchangeNum = 30;
    r.obtainSource1 = 3;
    r.obtainSource2 = 5;
    return r;
}
}  // namespace ItemTablesTest_cpp

// One row of every family, with values that tell the fields apart.
ItemTables AllFamilies() {
    ItemTables t;
    // Pictures, costs and sources differ from family to family. A lookup that lands in the wrong
    // table therefore cannot return the expected number by chance.
    t.items = {ItemTablesTest_cpp::Item(5, u"EF_5")};
    t.mats = {TMatItem{10001, 11, 2, 200, 1, 20, 1, 2}};
    t.sps = {TSpItem{20001, 21, 3, 301, {9, 8}, 300, 2, 30, 4, 5}};
    t.pluses = {TPlusItem{25001, 26, 4, 401, {7}, 400, 3, 40, 6, 7}};
    t.traffics = {TTraffic{30001, 31, 5, 1, 6, 77, 500, 4, 50, 8, 9}};
    t.beads = {TBeadItem{37600, 38, 2, 0x0105, 5, {5, 1, 2, 3}, {6, 0, 0, 0}, 600, 10, 11}};
    t.robs = {TRobItem{40001, 41, 1, 12, 13}};
    t.sources = {TCommItemSource{50601, 14, 15}};
    return t;
}

TEST_F(ItemTablesTest, RowSizesFollowTheLayout) {
    // The writer calls are wrapped in lambdas that run at once, because each row of this array
    // needs a finished writer as an initial value.
    struct Case {
        TableWriter bytes;
        std::size_t size;
    } cases[] = {
        {[] {
             TableWriter w;
             writeItem(w, TItem{});
             return w;
         }(),
         47},
        {[] {
             TableWriter w;
             // The text adds one byte per letter here: 47 bytes for the empty item and 4 for
             // "abcd" make 51.
             writeItem(w, ItemTablesTest_cpp::Item(1, u"abcd"));
             return w;
         }(),
         51},
        {[] {
             TableWriter w;
             writeMatItem(w, TMatItem{});
             return w;
         }(),
         16},
        {[] {
             TableWriter w;
             writeSkillItem(w, TSpItem{});
             return w;
         }(),
         38},
        {[] {
             TableWriter w;
             // Plus items go through the same writer name as the special items and have the same
             // 38 bytes.
             writeSkillItem(w, TPlusItem{});
             return w;
         }(),
         38},
        {[] {
             TableWriter w;
             writeTraffic(w, TTraffic{});
             return w;
         }(),
         20},
        {[] {
             TableWriter w;
             writeBead(w, TBeadItem{});
             return w;
         }(),
         32},
        {[] {
             TableWriter w;
             writeRobItem(w, TRobItem{});
             return w;
         }(),
         9},
        {[] {
             TableWriter w;
             writeItemSource(w, TCommItemSource{});
             return w;
         }(),
         6},
    };
    for (const Case& c : cases) EXPECT_EQ(c.bytes.size(), c.size);
}

TEST_F(ItemTablesTest, LoadsTheEightBlocksInOrder) {
    ItemTables t = AllFamilies();
    // The repeated ids come after the originals in their blocks, and a later row must neither
    // replace the first nor disturb the reading of the next block.
    t.items.push_back(ItemTablesTest_cpp::Item(5, u"dup"));
    TBeadItem dupBead{};
    dupBead.itemID = 37600;
    dupBead.picID = 99;
    t.beads.push_back(dupBead);
    const TableWriter file = Item_C(t);
    // The packet is kept here instead of going through Load, so that its read position can be
    // checked afterwards.
    PacketData pd = file.packet();
    GData::LoadItemData(pd);
    // Ending exactly at the last byte shows that the widths of the rows in the eight blocks add
    // up.
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mItemDic.size(), 1u);
    const TItem& it = GData::mItemDic.at(5);
    EXPECT_EQ(it.effectID, u"EF_5");
    EXPECT_EQ(it.skillPar[9], 10);
    EXPECT_EQ(it.effectSound, 12);
    EXPECT_EQ(it.obtainSource2, 5);
    EXPECT_EQ(GData::mMatItemDic.at(10001).exchangeNum, 20);
    EXPECT_EQ(GData::mSpItemDic.at(20001).skillPar[1], 8);
    EXPECT_EQ(GData::mSpItemDic.at(20001).obtainSource2, 5);
    EXPECT_EQ(GData::mPlusItemDic.at(25001).exchangeNum, 40);
    EXPECT_EQ(GData::mTrafficDic.at(30001).oilCost, 77);
    EXPECT_EQ(GData::mTrafficDic.at(30001).obtainSource2, 9);
    ASSERT_EQ(GData::mBeadItemDic.size(), 1u);
    const TBeadItem& b = GData::mBeadItemDic.at(37600);
    EXPECT_EQ(b.picID, 38);
    EXPECT_EQ(b.effGrp0, (std::array<std::uint16_t, 4>{5, 1, 2, 3}));
    EXPECT_EQ(b.effGrp1[0], 6);
    EXPECT_EQ(b.buyCost, 600u);
    EXPECT_EQ(b.obtainSource2, 11);
    EXPECT_EQ(GData::mRobItemDic.at(40001).obtainSource2, 13);
    EXPECT_EQ(GData::mCommItemSourceDic.at(50601).obtainSource1, 14);
    // Repeated items and beads are dropped without a log line, unlike repeated display entries of
    // the card collection.
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

TEST_F(ItemTablesTest, AFileWithOnlyTheFirstBlockLeavesTheOthersEmpty) {
    TableWriter w;
    // The count of 2 is met in full; what the file lacks is the start of the second block.
    w.u32(2);
    writeItem(w, ItemTablesTest_cpp::Item(1));
    writeItem(w, ItemTablesTest_cpp::Item(2));
    Load(w, Loads::Refused);
    EXPECT_EQ(GData::mItemDic.size(), 2u);
    EXPECT_TRUE(GData::mMatItemDic.empty());
    EXPECT_TRUE(GData::mBeadItemDic.empty());
    EXPECT_TRUE(GData::mCommItemSourceDic.empty());
    // Cut inside a bead: the bead keeps zeros for its missing fields, the later blocks stay empty.
    ItemTables t = AllFamilies();
    const TableWriter full = Item_C(t);
    // Adds up the blocks before the first bead: each has a 4-byte count, and the item row is 47
    // bytes plus 4 for the text EF_5. The last 4 is the count of the beads, so the bead itself
    // starts at 187.
    const std::size_t beadStart = 4 + 47 + 4 + 4 + 16 + 4 + 38 + 4 + 38 + 4 + 20 + 4;
    // Ten bytes reach just past the first value of effGrp0, so that one is read and the next is
    // zero.
    Load(full.truncated(beadStart + 10), Loads::Refused);
    ASSERT_EQ(GData::mBeadItemDic.size(), 1u);
    const TBeadItem& b = GData::mBeadItemDic.at(37600);
    EXPECT_EQ(b.effGrp0[0], 5);
    EXPECT_EQ(b.effGrp0[1], 0);
    EXPECT_EQ(b.buyCost, 0u);
    EXPECT_TRUE(GData::mRobItemDic.empty());
    // Traffic comes before the beads, so the cut does not touch it.
    EXPECT_EQ(GData::mTrafficDic.size(), 1u);
    // An empty table is accepted as whole, and it still clears the rows loaded before.
    Load(TableWriter{});
    EXPECT_TRUE(GData::mItemDic.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

TEST_F(ItemTablesTest, KindAndPictureOfAnIdByRange) {
    // Pairs of ids sit on both sides of each border. The kinds do not rise with the ids: 37500 to
    // 39999 is kind 8, while 40000 to 49999 is kind 7. Negative ids and ids from 50000 have kind
    // 0.
    struct Case {
        std::int32_t id;
        std::uint8_t kind;
    } cases[] = {{-1, 0},    {0, 1},     {9999, 1},  {10000, 2}, {19999, 2}, {20000, 3}, {24999, 3},
                 {25000, 4}, {29999, 4}, {30000, 5}, {34999, 5}, {35000, 6}, {37499, 6}, {37500, 8},
                 {39999, 8}, {40000, 7}, {49999, 7}, {50000, 0}, {70000, 0}};
    for (const Case& c : cases) EXPECT_EQ(GFunction::GetKindItem(c.id), c.kind) << c.id;

    Load(Item_C(AllFamilies()));
    // Id 6 lies in a known range but has no row, so its picture is 0. Id 36000 gives an empty
    // name, and 50601, which is outside the ranges, uses its own id as the picture number.
    struct Pic {
        std::int32_t id;
        std::string name;
    } pics[] = {{5, "IS6"},  {6, "IS0"},      {10001, "IS11"}, {20001, "IS21"},    {25001, "IS26"}, {30001, "IS31"},
                {36000, ""}, {37600, "IS38"}, {40001, "IS41"}, {50601, "IS50601"}, {-5, "IS0"}};
    for (const Pic& p : pics) EXPECT_EQ(GFunction::GetItemHeadPicName(p.id), p.name) << p.id;
}

TEST_F(ItemTablesTest, OwnedStacksReadTheRowOfTheirFamily) {
    Load(Item_C(AllFamilies()));
    // Names are looked up by the low 16 bits of the id: 70000 - 65536 = 4464. The item rows use
    // the full id, which is why 70000 has kind 0 in the table below.
    GData::mItemStrDic.emplace(4464, TTwoTextData{4464, u"Wrapped", u"Key 70000 as u16"});
    GData::mItemStrDic.emplace(5, TTwoTextData{5, u"Potion", u"Heals"});
    // The kind follows from the id alone, so 6 is kind 1 although it has no row and its other
    // values are zero. Beads have a price but no second currency, and they are the only rows here
    // with a set kind. For 40001 the values stay zero even though its row is loaded.
    struct Case {
        std::int32_t id;
        std::uint8_t kind, rarity;
        std::uint16_t pic;
        std::uint32_t sell;
        std::uint8_t sellKind;
        std::uint32_t sell2;
        std::uint16_t beadSet;
    } cases[] = {
        {5, 1, 3, 6, 1500, 2, 30, 0},     {10001, 2, 2, 11, 200, 1, 20, 0}, {20001, 3, 3, 21, 300, 2, 30, 0},
        {25001, 4, 4, 26, 400, 3, 40, 0}, {30001, 5, 5, 31, 500, 4, 50, 0}, {37600, 8, 5, 38, 600, 0, 0, 0x0105},
        {36000, 6, 0, 0, 0, 0, 0, 0},     {45000, 7, 0, 0, 0, 0, 0, 0},     {40001, 7, 0, 0, 0, 0, 0, 0},
        {6, 1, 0, 0, 0, 0, 0, 0},         {70000, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TItemData d{};
        d.ItemId = c.id;
        EXPECT_EQ(d.KindItem(), c.kind);
        EXPECT_EQ(d.Rarity2(), c.rarity);
        EXPECT_EQ(d.PicId(), c.pic);
        EXPECT_EQ(d.SellMoney(), c.sell);
        EXPECT_EQ(d.SellMoneyKind(), c.sellKind);
        EXPECT_EQ(d.SellMoney2(), c.sell2);
        EXPECT_EQ(d.BeadSetKind(), c.beadSet);
    }
    TItemData d{};
    d.ItemId = 70000;
    EXPECT_EQ(d.Name(), u"Wrapped");
    d.ItemId = 5;
    EXPECT_EQ(d.Name(), u"Potion");
    EXPECT_EQ(d.Explanation(), u"Heals");
    // Id 7 has no text at all, and the answer is an empty string.
    d.ItemId = 7;
    EXPECT_EQ(d.Name(), u"");
    // Neither field was touched by the lookups, so these are the defaults of a stack that has no
    // place in a bag yet.
    EXPECT_EQ(d.Index, -1);
    EXPECT_EQ(d.BagIndex, 255);
}

TEST_F(ItemTablesTest, LookupsOfUnknownIdsGiveEmptyRows) {
    Load(Item_C(AllFamilies()));
    EXPECT_EQ(GFunction::GetItemData(5).picID, 6);
    EXPECT_EQ(GFunction::GetItemData(7).itemID, 0);
    // Id 5 exists, but as an ordinary item. Each lookup searches its own table, so the material
    // lookup answers with a zeroed row.
    EXPECT_EQ(GFunction::GetMatItemData(5).itemID, 0);
    EXPECT_EQ(GFunction::GetSpItemData(20001).skillEffID, 301);
    EXPECT_EQ(GFunction::GetPlusItemData(1).picID, 0);
    EXPECT_EQ(GFunction::GetTrafficData(30001).stepNum, 6);
    EXPECT_EQ(GFunction::GetRobItemData(40001).rareVal, 1);
    EXPECT_EQ(GFunction::GetBeadItem(1).itemID, 0);
}

}  // namespace
