/*
 * Feeds the reward tables to their GData loaders and checks what ends up in the static store. Most
 * files are built by table writers, and a few are written byte by byte or cut short to reach
 * values and endings a writer would not produce. The loaders differ in how they treat a repeated
 * id: some keep the first entry and others let the later one replace it, so the tests pin this
 * down table by table. Several tests load the same table twice and rely on the second load
 * clearing the first.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"
#include "support/tables/ShopTables.h"

#include <gtest/gtest.h>

using support::TableWriter;
using namespace support::tables;

namespace {

// The tables are static members of GData, so resetting on both sides keeps one test's rows from
// reaching another.
class RewardTablesTest : public DataTest {
protected:
    RewardTablesTest() { GData::ResetStore(); }
    ~RewardTablesTest() override { GData::ResetStore(); }
};

namespace RewardTablesTest_cpp {
// Builds an item from its kind and two parameters, with the field between them left at zero.
TCommItemData It(std::uint8_t kind, std::int32_t p0, std::int32_t p1 = 0) { return {kind, 0, {p0, p1}}; }
}  // namespace RewardTablesTest_cpp

engine::DateTime RewardAt(int y, int m, int d, int h) { return engine::DateTime::tryMake(y, m, d, h).value(); }

TEST_F(RewardTablesTest, LoginCalendarPricesAndALaterMonthGroupReplacesTheEarlier) {
    // Month 5 comes twice, and the later group replaces the earlier whole: one entry with package
    // 300 remains, not three. Price slots past the three given read as zero.
    Load(GConst::FILE_NAME_LOGIN_REWARD_DATA,
         LoginReward_C({10, 20, 30}, {{5, {{100, true}, {101, false}}}, {6, {{200, false}}}, {5, {{300, false}}}}));
    EXPECT_EQ(GData::mLoginRewardRegetPriceAy[2], 30);
    EXPECT_EQ(GData::mLoginRewardRegetPriceAy[3], 0);
    EXPECT_EQ(GData::mLoginRewardRegetPriceAy[30], 0);
    ASSERT_EQ(GData::mLoginRewardDic.size(), 2u);
    ASSERT_EQ(GData::mLoginRewardDic.at(5).size(), 1u);
    EXPECT_EQ(GData::mLoginRewardDic.at(5)[0].packageID, 300);
    EXPECT_TRUE(ErrorTexts().empty());

    // A rare byte other than 1 is not rare.
    TableWriter w;
    // Month 1 holds two entries of a 16-bit package id and a rare byte: package 1 with byte 1 and
    // package 2 with byte 2.
    w.i32(0).i32(0).u8(1).i32(2).u16(1).u8(1).u16(2).u8(2);
    Load(GConst::FILE_NAME_LOGIN_REWARD_DATA, w);
    EXPECT_TRUE(GData::mLoginRewardDic.at(1)[0].isRare);
    EXPECT_FALSE(GData::mLoginRewardDic.at(1)[1].isRare);
}

TEST_F(RewardTablesTest, MoreThan31PricesAreSkippedSoTheMonthsStillRead) {
    std::vector<std::uint16_t> prices(33);
    // Prices run from 1 to 33, so the last slot, index 30, holds 31. The two extra prices must
    // still be read off the packet, or their bytes would be taken for the month groups.
    for (std::size_t i = 0; i < prices.size(); ++i) prices[i] = static_cast<std::uint16_t>(i + 1);
    Load(GConst::FILE_NAME_LOGIN_REWARD_DATA, LoginReward_C(prices, {{2, {{77, false}}}}));
    EXPECT_EQ(GData::mLoginRewardRegetPriceAy[30], 31);
    EXPECT_EQ(GData::mLoginRewardDic.at(2).at(0).packageID, 77);
}

TEST_F(RewardTablesTest, ALoginCalendarCutShortLogsAFormatErrorAndKeepsTheGroupsRead) {
    const TableWriter whole = LoginReward_C({1}, {{1, {{10, false}}}, {2, {{20, false}, {21, false}}}});
    // The missing byte is the rare flag of package 21, the very last entry. Package 20, read
    // before the cut, stays in month 2, and the load still counts as a step.
    Load(GConst::FILE_NAME_LOGIN_REWARD_DATA, whole.truncated(whole.size() - 1), Loads::Refused);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"LoginReward_C format error!"});
    ASSERT_EQ(GData::mLoginRewardDic.size(), 2u);
    EXPECT_EQ(GData::mLoginRewardDic.at(2).at(0).packageID, 20);
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

TEST_F(RewardTablesTest, EventDayListsReplaceTheCampaignPackagesAndListsForNoCampaignAreDropped) {
    TLoginEventData a{.eventID = 1,
                      .packList = {50},
                      .titleName = u"A",
                      .getKind = 2,
                      .bgPicID = u"bg",
                      .startDate = {25, 1, 1, 0},
                      .endDate = {25, 2, 1, 0}};
    TLoginEventData b{.eventID = 2, .packList = {60}};
    // Campaign 1 has its single package 50 replaced by the seven listed, and campaign 2 has no
    // list and keeps 60. The list for 9 matches no campaign and must not create one.
    Load(GConst::FILE_NAME_EVENT_REWARD_DATA, ActLoginReward_C({a, b}, {{1, {1, 2, 3, 4, 5, 6, 7}}, {9, {8}}}));
    EXPECT_EQ(GData::mEventRewardDic.at(1).packList, (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(GData::mEventRewardDic.at(1).bgPicID, u"bg");
    EXPECT_EQ(GData::mEventRewardDic.at(1).endDate.Month, 2);
    EXPECT_EQ(GData::mEventRewardDic.at(2).packList, (std::vector<std::uint16_t>{60}));
    EXPECT_FALSE(GData::mEventRewardDic.contains(9));
}

TEST_F(RewardTablesTest, ClassRewardLinesGoToTheirListsBySelector) {
    // Selector 1 is split by the first number: 99 goes to the rank list and 100 to the top list. A
    // null list means that the line is dropped.
    struct Case {
        std::uint16_t a, selector;
        std::vector<TClassReward>* list;
    } cases[] = {{99, 1, &GData::mClassRewardRank},
                 {100, 1, &GData::mClassRewardTop},
                 {0, 2, &GData::mClassRewardPoint},
                 {0, 3, &GData::mClassRewardPlayTime},
                 {0, 4, nullptr}};
    for (const Case& c : cases) {
        Load(GConst::FILE_NAME_CLASS_REWARD_DATA,
             RankPvP_Prize({{c.a, c.selector, {7, RewardTablesTest_cpp::It(2, 500)}}, {1, 2, {8, {}}}}, {}, {}, {}));
        // The total also shows that each load clears the four lists, since otherwise it would grow
        // from case to case.
        const std::size_t total = GData::mClassRewardRank.size() + GData::mClassRewardTop.size() +
                                  GData::mClassRewardPlayTime.size() + GData::mClassRewardPoint.size();
        // The second line is always a point line; a dropped line still consumes its bytes.
        EXPECT_EQ(total, c.list ? 2u : 1u) << c.a << "/" << c.selector;
        EXPECT_EQ(GData::mClassRewardPoint.back().parms, 8);
        if (c.list) {
            // With selector 2 both lines land in the point list, so the case's own line is looked
            // for at the front and the fixed second line at the back.
            EXPECT_EQ(c.list->front().commItem, RewardTablesTest_cpp::It(2, 500));
        }
    }
}

TEST_F(RewardTablesTest, ClassLuckyBagsDropEmptySlotsAndRankingLinesFollow) {
    // A zero slot is empty and is left out, so 3, 0, 0, 8 becomes 3, 8, and ten slots with only
    // the last filled become a single 4. The ranking value -5 shows that this field is read as
    // signed.
    Load(GConst::FILE_NAME_CLASS_REWARD_DATA,
         RankPvP_Prize({}, {{1, {3, 0, 0, 8}}}, {{2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}}},
                       {{-5, RewardTablesTest_cpp::It(1, 9)}}));
    EXPECT_EQ(GData::mClassRewardWin.at(0).luckyBag, (std::vector<std::uint16_t>{3, 8}));
    EXPECT_EQ(GData::mClassRewardLose.at(0).luckyBag, (std::vector<std::uint16_t>{4}));
    EXPECT_EQ(GData::mClassRewardRanking.at(0).parms, -5);
    EXPECT_EQ(GData::mClassRewardRanking.at(0).commItem, RewardTablesTest_cpp::It(1, 9));
}

TEST_F(RewardTablesTest, LevelPresentsKeepTheFirstGroupAndAGroupWithoutPresentsOnlyItsProduct) {
    const TableWriter file =
        LvPresent_C({{1, u"pid1", {{10, RewardTablesTest_cpp::It(5, 3)}, {20, {}}}}, {2, u"pid2", {}}});
    // Two groups of 15 bytes, product id text included, and two presents of 11 bytes make 52. No
    // group count heads the file, which is why the empty file below is a valid table.
    EXPECT_EQ(file.size(), 2 * (4u + 1 + 2 + 4 + 4) + 2 * 11);
    Load(GConst::FILE_NAME_LV_PRESENT_DATA, file);
    EXPECT_EQ(GData::mLvPresentPID.at(2), u"pid2");
    // A group without presents records its product id but gets no entry in the present dictionary,
    // so a reader must look the key up before using it.
    EXPECT_FALSE(GData::mLvPresentDataDic.contains(2));
    EXPECT_EQ(GData::mLvPresentDataDic.at(1).at(1).playerLv, 20);
    EXPECT_EQ(GData::mLvPresentDataDic.at(1).at(0).rewardData, RewardTablesTest_cpp::It(5, 3));

    // An empty file clears what the load above left in both dictionaries and still counts as a
    // step.
    Load(GConst::FILE_NAME_LV_PRESENT_DATA, TableWriter());
    EXPECT_TRUE(GData::mLvPresentPID.empty());
    EXPECT_TRUE(GData::mLvPresentDataDic.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(RewardTablesTest, DailyApFirstWeekAndMissionsReadTheirFileOrder) {
    Load(GConst::FILE_NAME_DAILY_AP_DATA,
         DailyAP({{.id = 1, .apType = 2, .apVal = 30, .startHour = 12, .endHour = 14}}));
    // The five numbers all differ, so two fields read in the wrong order would show.
    const TDailyApInfo& d = GData::mDailyApInfoList.at(0);
    EXPECT_EQ(std::vector<int>({d.id, d.apType, d.apVal, d.startHour, d.endHour}),
              std::vector<int>({1, 2, 30, 12, 14}));

    // Key 1 comes twice, and the first package, 100, is kept over 300.
    Load(GConst::FILE_NAME_FIRSTWEEK_BONUS_DATA, SevenDaysLogin({{1, 100}, {2, 200}, {1, 300}}));
    EXPECT_EQ(GData::mFirstWeekBonusInfoDic.size(), 2u);
    EXPECT_EQ(GData::mFirstWeekBonusInfoDic.at(1).packageId, 100);

    TMissionData m{.ID = 7, .Lv = 3, .PreID = 6, .NextID = 8, .Condition = {54, {1, 30}}};
    // Only the second prize is filled, which shows that an empty first slot keeps its place and is
    // not closed up.
    m.PrizeAy[1] = RewardTablesTest_cpp::It(2, 1000);
    const TableWriter file = Mission({m});
    // A four-byte count and one mission of 36 bytes.
    EXPECT_EQ(file.size(), 4u + 36);
    Load(GConst::FILE_NAME_MISSION_DATA, file);
    const TMissionData& got = GData::mMissionDataDic.at(7);
    EXPECT_EQ(got.PreID, 6);
    EXPECT_EQ(got.NextID, 8);
    EXPECT_EQ(got.Condition.Pras[1], 30u);
    EXPECT_EQ(got.PrizeAy[1], RewardTablesTest_cpp::It(2, 1000));
}

TEST_F(RewardTablesTest, BannerTimesAreHoursFrom2000AndAnImpossibleDateIsTheEpoch) {
    TableWriter w;
    w.u32(2);
    // April has 30 days, so the end date 24, 4, 31 becomes the epoch while the start date of the
    // same banner is kept.
    w.u16(1).str(u"b1").u8(1).u8(2).u16(3).str(u"http://x").raw({24, 3, 1, 10}).raw({24, 4, 31, 0});
    // Month 0 is as impossible as a day too many and gives the epoch too. The row also shows that
    // empty texts are read without shifting the dates behind them.
    w.u16(2).str(u"").u8(0).u8(0).u16(0).str(u"").raw({25, 0, 1, 0}).raw({25, 12, 31, 23});
    Load(GConst::FILE_NAME_BANNER_DATA, w);
    ASSERT_EQ(GData::mBannerData.size(), 2u);
    EXPECT_EQ(GData::mBannerData[0].startTime, RewardAt(2024, 3, 1, 10));
    EXPECT_EQ(GData::mBannerData[0].url, u"http://x");
    EXPECT_EQ(GData::mBannerData[0].endTime, engine::DateTime::fromUnixSeconds(0));
    EXPECT_EQ(GData::mBannerData[1].startTime, engine::DateTime::fromUnixSeconds(0));
    EXPECT_EQ(GData::mBannerData[1].endTime, RewardAt(2025, 12, 31, 23));
}

TEST_F(RewardTablesTest, DefenceRewardsKeepTheFirstListsOfAnIdAndStopWhenCutShort) {
    DefenceRewardGroup g{
        1, {{1, RewardTablesTest_cpp::It(1, 10)}}, {{2, RewardTablesTest_cpp::It(1, 20)}, {3, {}}}, {}};
    // Repeats id 1 with other lists, and all of them are ignored. The self-point list stays empty
    // although this group brings one, because the first group already stored an empty list under
    // the id.
    DefenceRewardGroup again{1, {{9, {}}}, {}, {{4, RewardTablesTest_cpp::It(1, 40)}}};
    Load(GConst::FILE_NAME_DEFENCE_REWARD_DATA, DefenceReward({g, again, {2, {}, {}, {{5, {}}}}}));
    EXPECT_EQ(GData::mDefenceGuildRankDic.at(1).at(0).parms, 1);
    EXPECT_EQ(GData::mDefenceGuildPointDic.at(1).size(), 2u);
    EXPECT_TRUE(GData::mDefenceSelfPointDic.at(1).empty());
    EXPECT_EQ(GData::mDefenceSelfPointDic.at(2).at(0).parms, 5);

    const TableWriter whole = DefenceReward({g});
    // One byte short, the first group still keeps its rank entry and both of its guild point
    // entries.
    Load(GConst::FILE_NAME_DEFENCE_REWARD_DATA, whole.truncated(whole.size() - 1), Loads::Refused);
    // The group read in part stays, one of zeros follows, and the table ends.
    ASSERT_EQ(GData::mDefenceGuildRankDic.size(), 2u);
    EXPECT_EQ(GData::mDefenceGuildPointDic.at(1).size(), 2u);
    EXPECT_TRUE(GData::mDefenceGuildRankDic.contains(0));
}

TEST_F(RewardTablesTest, FrontierRewardsSplitByKindAndPointRewardsAreReversed) {
    // Kind 2 goes to the point list, kind 1 to the rank list, and kind 7 to neither. The point
    // rewards stand in the file as 100 then 200 and are stored the other way round, so index 0
    // holds 200 and index 1 holds item 1.
    Load(GConst::FILE_NAME_FRONTIER_REWARD_DATA,
         FrontierReward_C({{.rewardKind = 2, .itemId = 1, .rewardPoint = 100},
                           {.rewardKind = 1, .itemId = 2, .rewardRankParm1 = 1, .rewardRankParm2 = 10},
                           {.rewardKind = 7},
                           {.rewardKind = 2, .itemId = 3, .rewardPoint = 200}}));
    ASSERT_EQ(GData::mFPointRewardList.size(), 2u);
    EXPECT_EQ(GData::mFPointRewardList[0].rewardPoint, 200);
    EXPECT_EQ(GData::mFPointRewardList[1].itemId, 1);
    ASSERT_EQ(GData::mFRankRewardList.size(), 1u);
    EXPECT_EQ(GData::mFRankRewardList[0].rewardRankParm2, 10);
    EXPECT_EQ(GData::mFRankRewardList[0].itemId, 2);
}

}  // namespace
