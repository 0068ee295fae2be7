/*
 * Builds small shop, reward and VIP tables in memory, loads them into the GData store and compares
 * the stored rows with what was written. Each test fills plain structs, lets a table writer turn
 * them into the file's bytes, and passes these to Load under the file's name. Where the size of a
 * file is checked before loading, the sum spells out the layout that writer and loader must share.
 * The store and the progress bar are static, so a second Load in a test replaces the table's rows
 * while the bar keeps counting.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"
#include "support/tables/ShopTables.h"

#include <gtest/gtest.h>

using support::TableWriter;
using namespace support::tables;

namespace {

// The store is reset before and after each test, because its dictionaries are static and rows from
// one test would otherwise be found by the next.
class ShopTablesTest : public DataTest {
protected:
    ShopTablesTest() { GData::ResetStore(); }
    ~ShopTablesTest() override { GData::ResetStore(); }
};

// Copies the entries in the order the dictionary yields them, so that comparing two results checks
// the order as well as the content.
std::vector<std::pair<std::uint8_t, std::uint8_t>> Pairs(const GData::Dic<std::uint8_t, std::uint8_t>& dic) {
    return {dic.begin(), dic.end()};
}

namespace ShopTablesTest_cpp {
TCommItemData It(std::uint8_t kind, std::uint8_t rare, std::int32_t p0, std::int32_t p1) {
    return {kind, rare, {p0, p1}};
}
}  // namespace ShopTablesTest_cpp

TEST_F(ShopTablesTest, GachaMachinesKeepTheirNonZeroCardSlotsAndTheFirstOfAnId) {
    TGachaMachine a{.GachaID = 5, .GachaOrder = 2, .GachaNameID = 70, .GachaBtnIconName = u"btn", .BannerName = u"bn"};
    a.TenTimesPrice = {1, 2, 3};
    a.TicketIcon = u"tk";
    a.StepNum = 3;
    a.StageFin = 70000;
    a.OpenDate = {25, 1, 2, 3};
    a.CloseDate = {26, 4, 5, 6};
    // Empty slots are written as 0 and dropped on loading, so the four slots end up as {7, 9} and
    // a slot's position in the file is not kept.
    a.CardAry = {0, 7, 0, 9};
    TGachaMachine none{.GachaID = 6};
    // Shares id 5 with the first machine but has another banner and card, so it would show if the
    // later row replaced the earlier one or was merged into it.
    TGachaMachine again{.GachaID = 5, .BannerName = u"second"};
    again.CardAry = {1};
    Load(GConst::FILE_NAME_GACHA_DATA,
         Gacha_C({a, none, again}, {{3, u"sprite3"}, {3, u"other"}}, {{501, 10, 300}, {502, 1, 50}}));
    ASSERT_EQ(GData::mGachaMachineDic.size(), 2u);
    const TGachaMachine& m = GData::mGachaMachineDic.at(5);
    EXPECT_EQ(m.CardAry, (std::vector<std::uint16_t>{7, 9}));
    EXPECT_EQ(m.BannerName, u"bn");
    EXPECT_EQ(m.TenTimesPrice, (std::array<std::uint16_t, 3>{1, 2, 3}));
    EXPECT_EQ(m.StageFin, 70000u);
    EXPECT_EQ(m.CloseDate.Hour, 6);
    EXPECT_TRUE(GData::mGachaMachineDic.at(6).CardAry.empty());
    EXPECT_EQ(GData::mGachaBtnDic.at(3).textStr, u"sprite3");
    EXPECT_EQ(GData::mGachaStepDic.at(502).Price, 50);
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

TEST_F(ShopTablesTest, GachaRatesKeepTheFirstRateOfAKeyAndStopWhereTheDataEnds) {
    Load(GConst::FILE_NAME_GACHA_PROP_DATA,
         GachaProp({{.gachaID = 1, .strID = 9, .rates = {{1, 50}, {8, 5}, {1, 99}}}, {.gachaID = 2, .rates = {}}}));
    ASSERT_EQ(GData::mGachaPropDic.size(), 2u);
    const auto& rates = GData::mGachaPropDic.at(1).ProbDic;
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates.at(1), 50);
    EXPECT_EQ(rates.at(8), 5);
    EXPECT_EQ(GData::mGachaPropDic.at(1).StrID, 9);

    // Cut inside the second record's count: it keeps what it read, one record of zeros follows, then the
    // table ends instead of repeating.
    const TableWriter whole = GachaProp({{.gachaID = 1, .rates = {{1, 50}}}, {.gachaID = 2, .strID = 4}});
    // Three bytes short, the second record has its id and strID but no complete count. The three
    // entries expected are therefore 1, 2 and the record of zeros under id 0.
    Load(GConst::FILE_NAME_GACHA_PROP_DATA, whole.truncated(whole.size() - 3), Loads::Refused);
    ASSERT_EQ(GData::mGachaPropDic.size(), 3u);
    EXPECT_EQ(GData::mGachaPropDic.at(2).StrID, 4);
    EXPECT_TRUE(GData::mGachaPropDic.at(0).ProbDic.empty());
}

TEST_F(ShopTablesTest, StoreReadsItsThreeBlocksWithTheShortFormOfAnEmptyReward) {
    TStoreData none{.ProductID = 1, .Price = 10, .PrestigeID = 4, .OpenDate = {24, 1, 1, 0}};
    TStoreData gem{.ProductID = 2,
                   .RewardItem = ShopTablesTest_cpp::It(6, 2, 1001, 3),
                   .Price = 20,
                   .CloseDate = {25, 12, 31, 23}};
    TInstructData ins{.ProductID = 9, .TicketNum = 5};
    ins.InstructPriceAy = {{{1, 10}, {3, 20}, {5, 30}, {7, 40}, {9, 50}, {11, 60}}};
    TPrestigeData pre{.PrestigeID = 4, .PrestigeName = u"gold"};
    // Each quantity is 100 plus its index, so a result tells which slot it came from: 114 is index
    // 14.
    for (std::size_t i = 0; i < 20; ++i) pre.QuantityAy[i] = static_cast<std::uint16_t>(100 + i);
    const TableWriter file = Store_C({none, gem}, {ins}, {pre});
    // Product rows: 33 bytes with a full item, 24 with an empty one.
    EXPECT_EQ(file.size(), 4u + 24 + 33 + 4 + 4 + 22 + 4 + (2 + 2 + 4 + 40));
    Load(GConst::FILE_NAME_STORE_DATA, file);
    EXPECT_EQ(GData::mStoreDataDic.at(1).RewardItem, TCommItemData{});
    EXPECT_EQ(GData::mStoreDataDic.at(1).OpenDate.Year, 24);
    EXPECT_EQ(GData::mStoreDataDic.at(2).RewardItem, ShopTablesTest_cpp::It(6, 2, 1001, 3));
    EXPECT_EQ(GData::mStoreDataDic.at(2).CloseDate.Hour, 23);
    const TInstructData& got = GData::mInstructDataDic.at(9);
    EXPECT_EQ(got.InstructPriceAy[5].CrystalPrice, 60);
    // The price comes from the first step whose count lies above the argument. 0 gives {1, 10}; 3
    // is past {3, 20} and gives {5, 30}; 11 has no step above it and stays at the last price, 60.
    EXPECT_EQ(got.PriceAfter(0), 10);
    EXPECT_EQ(got.PriceAfter(3), 30);
    EXPECT_EQ(got.PriceAfter(11), 60);
    const TPrestigeData& p = GData::mPrestigeDataDic.at(4);
    EXPECT_EQ(p.PrestigeName, u"gold");
    // Ranks count from 1, so rank 1 reads index 0 and rank 15 index 14. A rank above 15 gets the
    // quantity of rank 15, although the array goes on to index 19, and rank 0 gets that of rank 1.
    EXPECT_EQ(p.QuantityForRank(1), 100);
    EXPECT_EQ(p.QuantityForRank(15), 114);
    EXPECT_EQ(p.QuantityForRank(16), 114);
    EXPECT_EQ(p.QuantityForRank(40), 114);
    EXPECT_EQ(p.QuantityForRank(0), 100);
}

TEST_F(ShopTablesTest, FixedItemsAlwaysTakeTenBytesAndTheFirstKeyWins) {
    TExchangeData ex{.ExchangeID = 3,
                     .GroupID = 1,
                     .ExchangeItem = ShopTablesTest_cpp::It(5, 4, 12, 1),
                     .LimitNum = 2,
                     .OpenYear = 7};
    ex.RequireItemAy[0] = ShopTablesTest_cpp::It(6, 1, 10001, 30);
    // The repeated id must be dropped but its bytes still consumed: if the loader skipped the row
    // without reading it, the row with id 4 behind it would be read from the wrong place.
    TExchangeData dup{.ExchangeID = 3, .OpenYear = 99};
    TExchangeData after{.ExchangeID = 4, .OpenYear = 8};
    Load(GConst::FILE_NAME_EXCHANGE_DATA, Exchange_C({ex, dup, after}));
    ASSERT_EQ(GData::mExchangeDataDic.size(), 2u);
    EXPECT_EQ(GData::mExchangeDataDic.at(3).OpenYear, 7);
    EXPECT_EQ(GData::mExchangeDataDic.at(3).RequireItemAy[0], ShopTablesTest_cpp::It(6, 1, 10001, 30));
    EXPECT_EQ(GData::mExchangeDataDic.at(3).RequireItemAy[5], TCommItemData{});
    EXPECT_EQ(GData::mExchangeDataDic.at(4).OpenYear, 8);

    TLuckyBagData bag{.luckyBagId = 8, .luckyBagType = 2, .luckyBagPicId = 3};
    // The last of the ten slots is filled and the nine before it stay empty, so an empty item
    // stored in fewer than ten bytes would shift this one.
    bag.luckyBagContentAy[9] = ShopTablesTest_cpp::It(14, 5, 2001, 1);
    const TableWriter bags = LuckyBag_C({bag, {.luckyBagId = 9}});
    // A bag is ten items of ten bytes and 6 bytes of its own fields, whether its slots are filled
    // or not.
    EXPECT_EQ(bags.size(), 4u + 2 * 106);
    Load(GConst::FILE_NAME_LUCKYBAG_DATA, bags);
    EXPECT_EQ(GData::mLuckyBagDic.at(8).luckyBagContentAy[9], ShopTablesTest_cpp::It(14, 5, 2001, 1));
    EXPECT_TRUE(GData::mLuckyBagDic.contains(9));

    // The third row repeats id 1 with another string and no item; string 11 and the item of the
    // first row must survive it.
    Load(GConst::FILE_NAME_PACKAGE_DATA,
         package_C({{1, 11, ShopTablesTest_cpp::It(1, 0, 500, 0)}, {2, 12, {}}, {1, 13, {}}}));
    EXPECT_EQ(GData::mPackageDic.size(), 2u);
    EXPECT_EQ(GData::mPackageDic.at(1).packageStrID, 11);
    EXPECT_EQ(GData::mPackageDic.at(1).item, ShopTablesTest_cpp::It(1, 0, 500, 0));
}

TEST_F(ShopTablesTest, APayBagCountOf255ReadsAs255) {
    // 255 has all bits of a byte set and would come out as -1 if read as a signed byte. The fields
    // checked besides the count show that the row still lines up around it.
    Load(GConst::FILE_NAME_PAYBAG_DATA, PayBag_C({{.paybagId = 2,
                                                   .paybagKind = 1,
                                                   .buyCount = 255,
                                                   .crystalProduct = 60,
                                                   .packId = 7,
                                                   .bannerStr = u"b",
                                                   .productId = u"com.x.bag2"}}));
    const TPayBag& b = GData::mPayBagDic.at(2);
    EXPECT_EQ(b.buyCount, 255);
    EXPECT_EQ(b.productId, u"com.x.bag2");
    EXPECT_EQ(b.packId, 7);
}

TEST_F(ShopTablesTest, NegativeCountsReadNoRows) {
    for (std::string_view file :
         {GConst::FILE_NAME_PACKAGE_DATA, GConst::FILE_NAME_LUCKYBAG_DATA, GConst::FILE_NAME_PAYBAG_DATA}) {
        TableWriter w;
        // The eight bytes behind the count matter: a loader that took -3 for a huge unsigned count
        // would find data here to build a row from.
        w.i32(-3).raw({1, 2, 3, 4, 5, 6, 7, 8});
        Load(file, w);
    }
    EXPECT_TRUE(GData::mPackageDic.empty());
    EXPECT_TRUE(GData::mLuckyBagDic.empty());
    EXPECT_TRUE(GData::mPayBagDic.empty());
}

TEST_F(ShopTablesTest, VipLevelsGiveTheLowestLevelOfEachSearchTime) {
    std::vector<TVip> levels;
    // Indexed by level: levels 0 and 1 search for 4, levels 2 to 4 for 6, and level 5 for 8.
    const std::uint8_t times[] = {4, 4, 6, 6, 6, 8};
    for (std::uint8_t i = 0; i < 6; ++i) levels.push_back({.vipID = i, .upVal = i * 100u, .searchTime = times[i]});
    levels[5].itemData[3] = ShopTablesTest_cpp::It(2, 0, 300, 0);
    const TableWriter file = vip(levels, {{.vipID = 1, .itemData = {ShopTablesTest_cpp::It(1, 0, 5, 0), {}, {}}}}, 2);
    // Three blocks, each behind a head of 9 bytes: six level rows of 51, one login row of 31,
    // which is its level and three items of ten, and the two rows of 3 bytes asked for by the last
    // argument.
    EXPECT_EQ(file.size(), 9u + 6 * 51 + 9 + 31 + 9 + 2 * 3);
    Load(GConst::FILE_NAME_VIP_DATA, file);
    ASSERT_EQ(GData::mVipDataList.size(), 6u);
    EXPECT_EQ(GData::mVipDataList[5].itemData[3], ShopTablesTest_cpp::It(2, 0, 300, 0));
    EXPECT_EQ(GData::mVipLoginDataList.at(0).itemData[0], ShopTablesTest_cpp::It(1, 0, 5, 0));
    // Pairs of level and time, found from the last level down. Level 5 brings 8; level 4 brings 6,
    // which levels 3 and 2 carry down to 2; level 1 brings 4, carried down to level 0.
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> expected = {{5, 8}, {2, 6}, {0, 4}};
    EXPECT_EQ(Pairs(GData::mAllSearchTime), expected);

    // An empty file must clear what the first load left, including the search times derived from
    // the levels, and it still moves the progress bar.
    Load(GConst::FILE_NAME_VIP_DATA, TableWriter());
    EXPECT_TRUE(GData::mVipDataList.empty());
    EXPECT_TRUE(GData::mVipLoginDataList.empty());
    EXPECT_TRUE(GData::mAllSearchTime.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

// Equal times in neighbouring levels collapse to the lowest level of the run. In the last case
// time 1 is already listed for level 2 when the walk reaches level 0, so that entry stays at 2 and
// is not lowered to 0.
TEST_F(ShopTablesTest, AllSearchTimeWalksFromTheLastLevel) {
    struct Case {
        std::vector<std::pair<std::uint8_t, std::uint8_t>> levels;  // level, search time
        std::vector<std::pair<std::uint8_t, std::uint8_t>> expected;
    } cases[] = {
        {{}, {}},
        {{{3, 9}}, {{3, 9}}},
        {{{0, 2}, {1, 2}, {2, 2}}, {{0, 2}}},
        {{{0, 1}, {1, 2}, {2, 3}}, {{2, 3}, {1, 2}, {0, 1}}},
        // A time that comes back is not added a second time.
        {{{0, 1}, {1, 2}, {2, 1}}, {{2, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        // GetAllSearchTime works on the store's level list, so the list is filled directly here.
        // Without the clear, the levels of the previous case would stay in front of the new ones.
        GData::mVipDataList.clear();
        for (const auto& [level, time] : c.levels) GData::mVipDataList.push_back({.vipID = level, .searchTime = time});
        const auto got = GFunction::GetAllSearchTime();
        EXPECT_EQ(Pairs(got), c.expected);
    }
}

TEST_F(ShopTablesTest, FortuneWheelGroupsKeepTheirFirstSlotAndAnEmptyFileLeavesGroupZero) {
    std::vector<RotaryGroup> groups;
    // The item's amount is 100 times the group number, so the 500 found in group 5 proves that its
    // slot was not taken from another group.
    for (std::uint8_t g = 1; g <= 5; ++g) groups.push_back({g, {{1, 7, ShopTablesTest_cpp::It(1, 0, 100 * g, 0)}}});
    // Slot number 1 a second time in group 1, told apart by event 8. It is dropped, which leaves
    // group 1 with slots 1 and 2, and slot 1 still belongs to event 7.
    groups[0].slots.push_back({1, 8, ShopTablesTest_cpp::It(2, 0, 1, 0)});
    groups[0].slots.push_back({2, 8, {}});
    const TableWriter file = FortuneWheel_C(
        {{.eventId = 7, .changeContentPrice = 30, .rolletPrice = 5, .eventName = 70001, .eventStr = 70002}}, groups);
    // The event count, one event of 13 bytes, five group heads of 9 and seven slots of 13: one in
    // each group and the two added to group 1.
    EXPECT_EQ(file.size(), 4u + 13 + 5 * 9 + 7 * 13);
    Load(GConst::FILE_NAME_ROTARY_DATA, file);
    const TRotaryData& e = GData::mRotaryEventDic.at(7);
    EXPECT_EQ(e.eventName, 70001u);
    EXPECT_EQ(e.eventStr, 70002u);
    EXPECT_EQ(e.changeContentPrice, 30);
    EXPECT_EQ(e.rolletPrice, 5);
    ASSERT_EQ(GData::mRotaryItemDic.size(), 5u);
    EXPECT_EQ(GData::mRotaryItemDic.at(1).size(), 2u);
    EXPECT_EQ(GData::mRotaryItemDic.at(1).at(1).eventId, 7);
    EXPECT_EQ(GData::mRotaryItemDic.at(5).at(1).itemData, ShopTablesTest_cpp::It(1, 0, 500, 0));

    // With no bytes to read, a group's number comes out as 0. The store then holds one group
    // without slots under key 0, so code that goes through the groups cannot take a non-empty
    // dictionary as a sign of loaded data.
    Load(GConst::FILE_NAME_ROTARY_DATA, TableWriter());
    EXPECT_TRUE(GData::mRotaryEventDic.empty());
    ASSERT_EQ(GData::mRotaryItemDic.size(), 1u);
    EXPECT_TRUE(GData::mRotaryItemDic.at(0).empty());
}

TEST_F(ShopTablesTest, EveryTableOfTheFamilyStepsOnceAndLogsNothingForEmptyData) {
    const std::string_view files[] = {
        GConst::FILE_NAME_GACHA_DATA,           GConst::FILE_NAME_GACHA_PROP_DATA,
        GConst::FILE_NAME_STORE_DATA,           GConst::FILE_NAME_EXCHANGE_DATA,
        GConst::FILE_NAME_PACKAGE_DATA,         GConst::FILE_NAME_LUCKYBAG_DATA,
        GConst::FILE_NAME_PAYBAG_DATA,          GConst::FILE_NAME_VIP_DATA,
        GConst::FILE_NAME_ROTARY_DATA,          GConst::FILE_NAME_LOGIN_REWARD_DATA,
        GConst::FILE_NAME_EVENT_REWARD_DATA,    GConst::FILE_NAME_CLASS_REWARD_DATA,
        GConst::FILE_NAME_LV_PRESENT_DATA,      GConst::FILE_NAME_DAILY_AP_DATA,
        GConst::FILE_NAME_FIRSTWEEK_BONUS_DATA, GConst::FILE_NAME_MISSION_DATA,
        GConst::FILE_NAME_BANNER_DATA,          GConst::FILE_NAME_DEFENCE_REWARD_DATA,
        GConst::FILE_NAME_FRONTIER_REWARD_DATA, GConst::FILE_NAME_GUILD_DATA,
        GConst::FILE_NAME_FACILITY_LEVEL_DATA,  GConst::FILE_NAME_ROBBERY_DATA,
        GConst::FILE_NAME_NOVICETEACH,          GConst::FILE_NAME_HOMETOWN_DATA,
        GConst::FILE_NAME_HOMETOWN_TALK_DATA,   GConst::FILE_NAME_L2D_ACTION_SET_DATA,
        GConst::FILE_NAME_TOUCHCOORD_DATA,      GConst::FILE_NAME_MORALE_ROUTINE_DATA,
        GConst::FILE_NAME_MEMORY_DATA,          GConst::FILE_NAME_L2DSELL_DATA,
        GConst::FILE_NAME_CARD_COLLECT_DATA,    GConst::FILE_NAME_CARD_COLLECT_DISPLAY_DATA,
    };
    for (std::string_view f : files) Load(f, TableWriter());
    // The expected progress follows the length of the list, so a table added above is counted
    // without a change here. A loader that stepped twice, or returned early on empty data without
    // stepping, would break the sum.
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(static_cast<int>(std::size(files))));
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(GData::mLoginRewardRegetPriceAy, (std::array<std::uint16_t, 31>{}));
}

}  // namespace
