// The battle-mode tables: challenge tower, search-team events, event stages, sanctuary, crusade, co-op fights
// and defence stages.

#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"
#include "support/tables/BattleTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using support::TableWriter;
using namespace support::tables;

namespace {

// The loaders write to static lists and dictionaries of GData, which outlive a test. Resetting the
// store both before and after each test keeps rows from leaking between tests, so the exact sizes
// expected below hold in whatever order the tests run.
class BattleModeTablesTest : public DataTest {
protected:
    BattleModeTablesTest() { GData::ResetStore(); }
    ~BattleModeTablesTest() override { GData::ResetStore(); }

    // Loads through the store's table and checks the read index stays in the buffer.
};

// battleVal serves as a tag: it tells two rows of the same floor apart once they have been sorted.
TTowerData Floor(std::uint16_t f, std::uint32_t battleVal = 0) {
    TTowerData t;
    t.towerFloor = f;
    t.battleVal = battleVal;
    return t;
}

// The fight band is left at 0 to 0. The id matters, since the tests expect the map id to be the
// group id divided by 100: 101 and 102 belong to map 1, 205 to map 2.
TSearchTeamReward Group(std::uint16_t id, engine::TableVec<TSearchEvtData> events = {}) {
    return {id, 0, 0, std::move(events)};
}

// ---- challenge tower ----

TEST_F(BattleModeTablesTest, TowerFloorsAndRewardsAreSortedStably) {
    TTowerData three = Floor(3, 300);
    three.cardIDAy = {1, 2, 3};
    three.towerConditionAy[2] = {15, -1, 7, {0, 4, {11, 12}}};
    // Floor 1 comes twice, tagged 100 and then 101, and neither list is in order. Sorting by floor
    // must give 100, 101, 200, 300; a sort that isn't stable could swap the first two.
    const TableWriter file = Challenge_C({three, Floor(1, 100), Floor(2, 200), Floor(1, 101)},
                                         {{30, {1, 0, {0, 3}}}, {10, {1, 0, {0, 1}}}, {20, {1, 0, {0, 2}}}});
    const PacketData pd = Load(GConst::FILE_NAME_TOWER_DATA, file);
    // The read index at the end of the buffer shows that the loader took every byte. A wrong field
    // width would leave it short.
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mTowerDataList.size(), 4u);
    std::vector<std::uint32_t> order;
    for (const TTowerData& f : GData::mTowerDataList) order.push_back(f.battleVal);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{100, 101, 200, 300}));
    const TTowerData& top = GData::mTowerDataList[3];
    EXPECT_EQ(top.cardIDAy, (std::array<std::uint16_t, 3>{1, 2, 3}));
    // A fixed item is read in full even of kind 0.
    const TTowerCondition& c = top.towerConditionAy[2];
    EXPECT_EQ(c.conditionKind, 15);
    EXPECT_EQ(c.pra1, -1);
    EXPECT_EQ(c.pra2, 7);
    EXPECT_EQ(c.itemReward, (TCommItemData{0, 4, {11, 12}}));
    std::vector<std::uint16_t> stars;
    for (const TTowerRewardData& r : GData::mTowerRewardList) stars.push_back(r.starNum);
    EXPECT_EQ(stars, (std::vector<std::uint16_t>{10, 20, 30}));
    // The row of 10 stars was written second with 1 as its second item parameter, so this shows
    // that the item moved along with its star number.
    EXPECT_EQ(GData::mTowerRewardList[0].rewardItem.Param(1), 1);
    // The tower loader makes no progress step, unlike the event, sanctuary and crusade loaders,
    // which are expected to make one per load.
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, 0.0f);
}

TEST_F(BattleModeTablesTest, TowerRowSizesAndEmptyFile) {
    // Both counts are written even when a list is empty, so the header is 14 bytes in either case
    // below. The conditions take 57 of a floor's 69 bytes, which leaves 12 for its other fields.
    const std::size_t header = 6 + 4 + 4;
    // Three conditions of 19 bytes each: kind, two ints and a fixed item.
    EXPECT_EQ(Challenge_C({Floor(1)}, {}).size(), header + 69);
    EXPECT_EQ(Challenge_C({}, {{1, {}}}).size(), header + 12);
    // Stale rows are put in by hand, so that the empty file has something to clear. Without them
    // the two checks for empty lists would pass even if the loader did nothing.
    GData::mTowerDataList.push_back(Floor(9));
    GData::mTowerRewardList.push_back({});
    Load(GConst::FILE_NAME_TOWER_DATA, TableWriter());
    EXPECT_TRUE(GData::mTowerDataList.empty());
    EXPECT_TRUE(GData::mTowerRewardList.empty());
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, 0.0f);
}

// ---- search-team events ----

TEST_F(BattleModeTablesTest, SearchTeamGroupsJoinTheirMapInOrderOfFirstAppearance) {
    // The record takes the upper end of the fight band before the lower one, 5000 and then 1000,
    // which is the reverse of the file's order. Swapped reads would show up in the two band checks
    // below.
    TSearchTeamReward first{101, 5000, 1000, {{1, 900, {5, 3, {12, 1}}}, {2, 901, {0, 0, {7, 8}}}}};
    // Group 205 stands between the two groups of map 1. Group 102 must still join the entry that
    // 101 opened, giving map 1 with 101 and 102, then map 2 with 205.
    const TableWriter file = SpecialEvtGroup_C({first, Group(205), Group(102)});
    // An entry has 18 bytes of header and 14 per event. The sum leaves no room for a count at the
    // head of the file, so entries simply follow one another to the end.
    EXPECT_EQ(SpecialEvtGroup_C({Group(1, {{}})}).size(), 18u + 14u);
    const PacketData pd = Load(GConst::FILE_NAME_SEARCHTEAM_DATA, file);
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mSearchTeamDataList.size(), 2u);
    const TSearchTeamData& map1 = GData::mSearchTeamDataList[0];
    EXPECT_EQ(map1.mapId, 1);
    ASSERT_EQ(map1.rewardData.size(), 2u);
    EXPECT_EQ(map1.rewardData[0].groupId, 101);
    EXPECT_EQ(map1.rewardData[1].groupId, 102);
    // The file holds the band's lower end first.
    EXPECT_EQ(map1.rewardData[0].minFightVal, 1000);
    EXPECT_EQ(map1.rewardData[0].maxFightVal, 5000);
    ASSERT_EQ(map1.rewardData[0].evtData.size(), 2u);
    EXPECT_EQ(map1.rewardData[0].evtData[0].commItem, (TCommItemData{5, 3, {12, 1}}));
    EXPECT_EQ(map1.rewardData[0].evtData[1].evtStrId, 901);
    // An event's item has a fixed size: kind 0 still carries its parameters 7 and 8, where a
    // sanctuary row would drop them.
    EXPECT_EQ(map1.rewardData[0].evtData[1].commItem, (TCommItemData{0, 0, {7, 8}}));
    EXPECT_EQ(GData::mSearchTeamDataList[1].mapId, 2);
    EXPECT_EQ(GData::mSearchTeamDataList[1].rewardData.at(0).groupId, 205);
    EXPECT_TRUE(log_.lines().empty()) << log_.dump();
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, 0.0f);
}

TEST_F(BattleModeTablesTest, SearchTeamCutShortLogsAFormatErrorAndKeepsWhatWasRead) {
    // The first entry takes 18 + 14 = 32 bytes and the second 18 + 2 * 14 = 46, so the whole file
    // has 78. The cuts below fall at 35, 64 and 77.
    const TableWriter whole = SpecialEvtGroup_C({Group(101, {{1, 1, {}}}), Group(201, {{2, 2, {}}, {3, 3, {}}})});
    const std::size_t firstEntry = 18 + 14;
    struct Case {
        std::size_t cut;
        std::size_t maps;
        std::size_t eventsOfLast;  // events kept in the entry that was cut
    };
    const Case cases[] = {
        {firstEntry + 3, 2, 0},             // inside the second entry's header
        {firstEntry + 18 + 14, 2, 1},       // at the end of its first event, before the second
        {firstEntry + 18 + 14 + 13, 2, 1},  // one byte short of the second event
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        log_.clear();
        // The load is expected to be refused, yet what was read before the cut stays in the store,
        // which the checks below count.
        Load(GConst::FILE_NAME_SEARCHTEAM_DATA, whole.truncated(c.cut), Loads::Refused);
        EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"SpecialEvtGroup_C format error!"});
        // Three bytes of the second header are enough for its map to appear, with no events. An
        // event cut short is dropped: at 77 bytes the second event lacks one byte and just the
        // first is kept.
        ASSERT_EQ(GData::mSearchTeamDataList.size(), c.maps);
        EXPECT_EQ(GData::mSearchTeamDataList[0].rewardData.at(0).evtData.size(), 1u);
        EXPECT_EQ(GData::mSearchTeamDataList.back().rewardData.at(0).evtData.size(), c.eventsOfLast);
    }
    log_.clear();
    // With no count in the file, an end after byte 32 can't be told from a shorter table, so it
    // loads without a log line.
    Load(GConst::FILE_NAME_SEARCHTEAM_DATA, whole.truncated(firstEntry));
    EXPECT_TRUE(log_.lines().empty()) << "an end between entries is no error";
    EXPECT_EQ(GData::mSearchTeamDataList.size(), 1u);
}

// ---- event stages ----

TEST_F(BattleModeTablesTest, EventGroupTimes) {
    struct Case {
        TDateCustom bytes;
        bool limit;
        engine::DateTime when;
    };
    // Year 18 means 2018. Year and month both 0 fall back to year 1, month 1, so 0,0,3,12,0 is
    // noon on the third day of year 1. Five zeros mean no limit. A lone zero month, 30 February,
    // hour 24 or day 0 with an hour set name no time, but the limit stays on.
    const Case cases[] = {
        {{18, 7, 1, 10, 30}, true, *engine::DateTime::tryMake(2018, 7, 1, 10, 30, 0)},
        {{0, 0, 3, 12, 0}, true, *engine::DateTime::tryMake(1, 1, 3, 12, 0, 0)},
        {{0, 0, 0, 0, 0}, false, engine::DateTime()},
        // Bytes that name no time keep the limit and the default time.
        {{18, 0, 1, 0, 0}, true, engine::DateTime()},
        {{18, 2, 30, 0, 0}, true, engine::DateTime()},
        {{18, 1, 1, 24, 0}, true, engine::DateTime()},
        {{0, 0, 0, 5, 0}, true, engine::DateTime()},
    };
    for (const Case& c : cases) {
        // The casts make the fields print as numbers; a byte-sized field would go to the message
        // as a character.
        SCOPED_TRACE(testing::Message() << int(c.bytes.Year) << "," << int(c.bytes.Month) << "," << int(c.bytes.Day)
                                        << "," << int(c.bytes.Hour) << "," << int(c.bytes.Minute));
        // The same bytes go into the opening time of group 1 and the closing time of group 2, with
        // the other slot left zero, so a loader that mixed up the two would fail.
        Load(GConst::FILE_NAME_EVENT, Event_C({{1, 0, u"", {}, 0, c.bytes, {}}, {2, 0, u"", {}, 0, {}, c.bytes}}, {}));
        ASSERT_EQ(GData::mActBannerList.size(), 2u);
        EXPECT_EQ(GData::mActBannerList[0].openTimeLimit, c.limit);
        EXPECT_EQ(GData::mActBannerList[0].actOpenTime, c.when);
        EXPECT_FALSE(GData::mActBannerList[0].closeTimeLimit);
        EXPECT_EQ(GData::mActBannerList[1].closeTimeLimit, c.limit);
        EXPECT_EQ(GData::mActBannerList[1].actCloseTime, c.when);
    }
}

TEST_F(BattleModeTablesTest, EventGroupsInFileOrderAndStagesFirstIdWins) {
    // Groups 9 and 3 are in order neither by id nor by sort index, so the list must keep the
    // file's order. Stage 10001 comes twice, and its later row names another group, icon and
    // index.
    const TableWriter file =
        Event_C({{9, 2, u"banner9", {32, 1, {5001, 1}}, 4, {}, {}}, {3, 1, u"banner3", {0, 0, {0, 0}}, 0, {}, {}}},
                {{10001, 9, 1, u"icon a"}, {10002, 3, 2, u"icon b"}, {10001, 3, 7, u"again"}});
    const PacketData pd = Load(GConst::FILE_NAME_EVENT, file);
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mActBannerList.size(), 2u);
    const TActStageGroupData& g = GData::mActBannerList[0];
    EXPECT_EQ(g.groupId, 9);
    EXPECT_EQ(g.sortIdx, 2);
    EXPECT_EQ(g.imgStr, u"banner9");
    EXPECT_EQ(g.keyOpenTime, 4);
    EXPECT_TRUE(g.IsKeyLock());
    EXPECT_EQ(g.commItem, (TCommItemData{32, 1, {5001, 1}}));
    // The loader doesn't attach stages to their groups, even though stage 10001 names group 9. At
    // this point the link is just the stage's groupId.
    EXPECT_TRUE(g.stageList.empty());
    EXPECT_FALSE(GData::mActBannerList[1].IsKeyLock());
    ASSERT_EQ(GData::mActStageDic.size(), 2u);
    const TActStageData& s = GData::mActStageDic.at(10001);
    EXPECT_EQ(s.groupId, 9);
    EXPECT_EQ(s.iconName, u"icon a");
    EXPECT_EQ(s.sortIdx, 1);
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, Steps(1));
    // A record nobody filled has no key item and zero parameters.
    EXPECT_FALSE(TActStageGroupData{}.IsKeyLock());
    EXPECT_EQ(TActStageGroupData{}.commItem, (TCommItemData{0, 0, {0, 0}}));
}

// ---- sanctuary ----

TEST_F(BattleModeTablesTest, SanctuaryRowsUseTheCommonItemRule) {
    // An item of kind 0 is stored as its kind byte alone. The other fields take 10 bytes, so a row
    // has 10 + 1 = 11 bytes without an item and 10 + 10 = 20 with one.
    const TSanctuaryData a{4, 10, 77, 5, 6, 1, {6, 2, {300, 9}}};
    const TSanctuaryData none{5, 1, 2, 3, 4, 0, {0, 0, {0, 0}}};
    EXPECT_EQ(SanctuaryBattle_C({none}).size(), 4u + 11u);
    EXPECT_EQ(SanctuaryBattle_C({a}).size(), 4u + 20u);
    // The third row repeats id 4 with 99 in its fields. It must be read to its end, or the index
    // check fails, and then dropped, so costAP stays 10.
    const PacketData pd =
        Load(GConst::FILE_NAME_SANCTUARY_DATA, SanctuaryBattle_C({a, none, {4, 99, 99, 99, 99, 9, {}}}));
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mSanctuaryDic.size(), 2u);
    const TSanctuaryData& got = GData::mSanctuaryDic.at(4);
    EXPECT_EQ(got.costAP, 10);
    EXPECT_EQ(got.rewardData, (TCommItemData{6, 2, {300, 9}}));
    EXPECT_EQ(GData::mSanctuaryDic.at(5).rewardData, (TCommItemData{0, 0, {0, 0}}));
    // A sanctuary row has one map and no talk. The conversion puts 77 in the first map slot and
    // leaves the other four maps and the ten talks at 0.
    const TBattleData b = got.getBattleData();
    EXPECT_EQ(b.battleID, 4);
    EXPECT_EQ(b.map, (std::array<std::uint16_t, 5>{77, 0, 0, 0, 0}));
    EXPECT_EQ(b.monsterMusic, 5);
    EXPECT_EQ(b.bossMusic, 6);
    EXPECT_EQ(b.showWinProp, 1);
    EXPECT_EQ(b.talk, (std::array<std::uint16_t, 10>{}));
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

// ---- crusade ----

TEST_F(BattleModeTablesTest, CrusadeRecordsUntilTheEnd) {
    const TCrusadeData a{1, 70001, 10, 11, {101, 102, 103, 104}, {{1, 501}, {2, 502}}};
    const TCrusadeData b{1, 70002, 0, 0, {}, {}};
    // The 26 bytes are one record without bosses, its four-byte boss count included. The file has
    // no record count, so reading goes on until the bytes run out.
    EXPECT_EQ(Crusade_C({b}).size(), 26u);
    const TableWriter file = Crusade_C({a, b});
    const PacketData pd = Load(GConst::FILE_NAME_CRUSADE_DATA, file);
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mCrusadeDataList.size(), 2u);
    const TCrusadeData& got = GData::mCrusadeDataList[0];
    EXPECT_EQ(got.actSerial, 70001u);
    EXPECT_EQ(got.firstBattleEndAvg, 11);
    EXPECT_EQ(got.bossIdAy, a.bossIdAy);
    ASSERT_EQ(got.bossDataList.size(), 2u);
    EXPECT_EQ(got.bossDataList[1].packageId, 502);
    EXPECT_EQ(GData::mCrusadeDataList[1].actSerial, 70002u);
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, Steps(1));

    // A last byte that no field can take ends the table, and a huge boss count cannot outgrow the bytes.
    TableWriter odd = Crusade_C({b});
    odd.u8(7);
    // The extra byte makes the load fail, but it adds no second record and the first one stays.
    Load(GConst::FILE_NAME_CRUSADE_DATA, odd, Loads::Refused);
    EXPECT_EQ(GData::mCrusadeDataList.size(), 1u);
    TableWriter hostile;
    // The record's 26 fixed bytes end in a boss count of 4294967295, with four bytes after it.
    // These make one boss entry, 1 and 2, so the loader must limit the count by what is left.
    hostile.u32(0).u16(3).u32(0).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).u32(0xffffffffu).u16(1).u16(2);
    Load(GConst::FILE_NAME_CRUSADE_DATA, hostile, Loads::Refused);
    ASSERT_EQ(GData::mCrusadeDataList.size(), 1u);
    const auto& bosses = GData::mCrusadeDataList[0].bossDataList;
    ASSERT_FALSE(bosses.empty());
    EXPECT_LE(bosses.size(), 4u) << "no more entries than the bytes that were left";
    EXPECT_EQ(bosses[0].packageId, 2);
    // Each of the three loads made its step, the two refused ones included.
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

TEST_F(BattleModeTablesTest, CrusadeBossByLevelBand) {
    const TCrusadeData c{1, 0, 0, 0, {10, 20, 30, 40}, {}};
    // Each band is 50 levels wide and includes its upper end: 50 gives the first boss, 51 the
    // second. Levels below 1 use the first boss and those above 150 the last, so no level reads
    // outside the four ids.
    const std::pair<int, std::uint16_t> cases[] = {{-5, 10},  {1, 10},   {50, 10},  {51, 20},  {100, 20},
                                                   {101, 30}, {150, 30}, {151, 40}, {9999, 40}};
    for (const auto& [lv, boss] : cases) EXPECT_EQ(c.GetBossCharIdByLv(lv), boss) << lv;
}

// ---- co-op team fights ----

TEST_F(BattleModeTablesTest, TeamFightBattlesAndDropListsOverBlocks) {
    TConnectBattle fight{12, 300, 2, 40, 15, {24, 1, 2, 3}, {24, 12, 31, 23}, 0, 5, 6};
    TeamFightDrop drop{12, {}};
    // Slots 0 and 3 are filled and the rest stay empty, to show that the loader closes the gap
    // between them.
    drop.items[0] = {5, 1, {1001, 1}};
    drop.items[3] = {6, 0, {2002, 3}};
    // A block is a count with 21 bytes per fight, then a count with 82 bytes per drop list. A drop
    // list has a fixed size, an id and eight items of 10 bytes, so empty slots take room too.
    EXPECT_EQ(TeamFight_C({{{fight}, {}}}).size(), 4u + 21u + 4u);
    EXPECT_EQ(TeamFight_C({{{}, {drop}}}).size(), 4u + 4u + 82u);
    TConnectBattle later = fight;
    later.battleID = 999;
    TeamFightDrop otherDrop{13, {}};
    const TConnectBattle another{.id = 14, .openDate = {}, .closeDate = {}};
    // The second block repeats fight 12 with battle 999 and drop list 12 with no items. In both
    // dictionaries the row of the first block must win.
    const TableWriter file = TeamFight_C({{{fight}, {drop}}, {{later, another}, {otherDrop, {12, {}}}}});
    const PacketData pd = Load(GConst::FILE_NAME_CONNECT_BATTLE_DATA, file);
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mConnectBattleDic.size(), 2u);
    const TConnectBattle& got = GData::mConnectBattleDic.at(12);
    EXPECT_EQ(got.battleID, 300);
    EXPECT_EQ(got.costAP, 15);
    EXPECT_EQ(got.openDate.Hour, 3);
    EXPECT_EQ(got.closeDate.Month, 12);
    EXPECT_EQ(got.winKind, 0) << "the stored win kind, not the default";
    EXPECT_EQ(got.winKindProp2, 6);
    // The default is 1 and the file holds 0, so the check above would fail if the loader left the
    // field alone.
    EXPECT_EQ(TConnectBattle{}.winKind, 1);
    ASSERT_EQ(GData::mConnectDropDic.size(), 2u);
    const auto& list = GData::mConnectDropDic.at(12);
    // Of eight slots two remain, in their old order: slot 3 becomes index 1. The empty list for 12
    // in the second block neither cleared nor replaced them.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (TCommItemData{5, 1, {1001, 1}}));
    EXPECT_EQ(list[1], (TCommItemData{6, 0, {2002, 3}}));
    // A list without items still gets its entry, so at() finds id 13 instead of throwing.
    EXPECT_TRUE(GData::mConnectDropDic.at(13).empty());
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, 0.0f);
}

TEST_F(BattleModeTablesTest, TeamFightOddEndsStopTheBlocks) {
    const TableWriter one = TeamFight_C({{{TConnectBattle{.id = 1, .openDate = {}, .closeDate = {}}}, {}}});
    // One to three bytes are too few for the four-byte count that would open another block. The
    // load is refused and the fight already read stays.
    for (std::size_t extra : {1u, 2u, 3u}) {
        TableWriter w = one;
        for (std::size_t i = 0; i < extra; ++i) w.u8(0xff);
        Load(GConst::FILE_NAME_CONNECT_BATTLE_DATA, w, Loads::Refused);
        EXPECT_EQ(GData::mConnectBattleDic.size(), 1u) << extra;
    }
    // The loop left a fight in the store, so this also shows that an empty file clears the earlier
    // rows.
    Load(GConst::FILE_NAME_CONNECT_BATTLE_DATA, TableWriter());
    EXPECT_TRUE(GData::mConnectBattleDic.empty());
    EXPECT_TRUE(GData::mConnectDropDic.empty());
}

// ---- defence ----

TEST_F(BattleModeTablesTest, DefenceStagesThroughTheGenericLoader) {
    // Both rows have id 3. The first, with battle 40, is kept; the second is dropped and logged as
    // data set 1, its place counted from 0. The battle table drops such rows without a line.
    const TableWriter file = block(std::vector<TDefence>{{3, 40, 5, 6, 7, 2, 1}, {3, 41, 0, 0, 0, 0, 0}});
    EXPECT_EQ(block(std::vector<TDefence>{{}}).size(), 4u + 12u);
    Load(GConst::FILE_NAME_DEFENCE_DATA, file);
    ASSERT_EQ(GData::mDefenceDic.size(), 1u);
    EXPECT_EQ(GData::mDefenceDic.at(3).battleID, 40);
    EXPECT_EQ(GData::mDefenceDic.at(3).cityID, 2);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Defence_C data set 1 id duplicate (3)"});
}

// Every prefix of a valid file of each table: no read outside the buffer, no hang, at most one format line.
TEST_F(BattleModeTablesTest, EveryPrefixOfEveryTableLoadsSafely) {
    TConnectBattle fight{.id = 1, .openDate = {}, .closeDate = {}};
    TeamFightDrop drop{1, {}};
    drop.items[7] = {5, 1, {2, 3}};
    const std::pair<std::string_view, TableWriter> files[] = {
        {GConst::FILE_NAME_TOWER_DATA, Challenge_C({Floor(2), Floor(1)}, {{3, {1, 0, {0, 5}}}})},
        {GConst::FILE_NAME_SEARCHTEAM_DATA, SpecialEvtGroup_C({Group(101, {{1, 2, {}}}), Group(202)})},
        {GConst::FILE_NAME_EVENT, Event_C({{1, 1, u"img", {}, 0, {18, 1, 1, 0, 0}, {}}}, {{5, 1, 0, u"ic"}})},
        {GConst::FILE_NAME_SANCTUARY_DATA, SanctuaryBattle_C({{1, 2, 3, 4, 5, 6, {6, 1, {2, 3}}}})},
        {GConst::FILE_NAME_CRUSADE_DATA, Crusade_C({{1, 2, 3, 4, {5, 6, 7, 8}, {{1, 2}}}})},
        {GConst::FILE_NAME_CONNECT_BATTLE_DATA, TeamFight_C({{{fight}, {drop}}, {{fight}, {}}})},
    };
    for (const auto& [file, whole] : files) {
        // The bound includes the full size, so the uncut file is tried as well as the empty one.
        for (std::size_t n = 0; n <= whole.size(); ++n) {
            log_.clear();
            // A cut at a row's end leaves a whole table of fewer rows.
            const bool full = n == 0 || n == whole.size();
            // A cut may fall between two rows of a table without a count, which is valid, or
            // inside a row, which is not. The test accepts either result there and is strict at
            // both ends.
            const PacketData pd = Load(file, whole.truncated(n), full ? Loads::Whole : Loads::Either);
            EXPECT_LE(log_.lines().size(), 1u) << file << " cut at " << n;
        }
    }
}

}  // namespace
