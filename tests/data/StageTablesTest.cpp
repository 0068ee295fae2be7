/*
 * Checks that rows built in memory come back whole from a load into the static GData tables, and
 * that the GFunction lookups answer from those tables. The usual path runs from a record through a
 * builder such as StageData_C to the bytes of a TableWriter, then through Load, and ends with a
 * look at the table, ErrorTexts and the progress value. Damaged input is a good file with bytes
 * cut off its end. Some tests skip the bytes and fill GData directly. The tables are static and
 * outlive a test, so the fixture resets them on both sides.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/TestEngine.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"
#include "support/tables/StageTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using support::TableWriter;
using namespace support::tables;

namespace {

class StageTablesTest : public DataTest {
protected:
    // The base part of the fixture is built before this reset and torn down after the one in the
    // destructor. With a reset on both sides a test neither sees rows of an earlier one nor leaves
    // its own rows to a test of another fixture.
    StageTablesTest() { GData::ResetStore(); }
    ~StageTablesTest() override { GData::ResetStore(); }
};

namespace StageTablesTest_cpp {
// The second member is fixed at 2, so items built here differ in their kind and their two
// parameters alone.
TCommItemData Item(std::uint8_t kind, std::int32_t p0, std::int32_t p1) { return {kind, 2, {p0, p1}}; }
}  // namespace StageTablesTest_cpp

// Both lists are taken by value and moved in, so one state object can be handed to several
// components and each gets its own copy. blockFlag is 3 for all of them.
TStageEvtComp Comp(std::uint8_t x, std::uint8_t y, std::uint8_t type, decltype(TStageEvtComp::praValAy) pra,
                   decltype(TStageEvtComp::compStateAy) states = {}) {
    TStageEvtComp c;
    c.posX = x;
    c.posY = y;
    c.compType = type;
    c.praValAy = std::move(pra);
    c.blockFlag = 3;
    c.compStateAy = std::move(states);
    return c;
}

// A stage of version 4 whose one step is played on map 12 with every list filled.
TStageData MapStage(std::int32_t id) {
    TStageData s;
    // Version 4 is needed for the full comparison: a row of version 2 or 3 comes back with
    // teamBattlePowerLimit 0, and one of version 2 also loses the terrain and the reserved values.
    s.dataVer = 4;
    s.stageID = id;
    s.stageKind = 2;
    s.stageFlag = 0x06;
    s.stageLevel = 30;
    s.energyCost = 8;
    s.itemCost = StageTablesTest_cpp::Item(6, 10001, 2);
    s.classLimitFlag = 1;
    s.teamBattlePowerLimit = 50000;
    s.singleBattlePowerLimit = -1;
    s.teamMemberNumLimit = 3;
    s.openCondAy = {{1, {105, 0}}, {2, {-7, 9}}};
    s.nextStageArea = 4;
    // clearTimes also tells the loader how many steps follow, so it must agree with
    // stageStepDataAy below: 1 here for one step. With 0 the row would carry the collect list as
    // well.
    s.clearTimes = 1;
    s.clearReward = StageTablesTest_cpp::Item(1, 0, 500);
    // The second reward is an empty item, which is stored as a single byte where a filled one
    // takes ten. A reader that took a fixed size for each item would lose its place from here on.
    s.rewardListAy = {StageTablesTest_cpp::Item(14, 1, 1), TCommItemData{}};
    TStageStepData step;
    // The map id decides what else the step holds in the file. With a map come the component and
    // event lists; without one, only three values for main component 0 are stored.
    step.advMapID = 12;
    step.partnerAy = {{3, 40, 7}, {4, 41, 8}};
    step.terrianType = 5;
    step.reservedAy = {1, 2, 3, 4, 5, 6, 7, 8};
    step.stepRewardAy = {StageTablesTest_cpp::Item(2, 0, 30)};
    step.advBgID = 900;
    step.mapMoveCostAy = {1, 2};
    step.mapMoveQuotaAy = {30, 40};
    TStageEvtState state;
    state.stateType = 9;
    state.praValAy = {11, 12};
    state.stateFlag = 1;
    state.blockEvtIdxAy = {{0}, {1}};
    // The two components differ in the sizes of their lists: three parameters and no state, then
    // one parameter and one state. Each size therefore has to be read per component and cannot be
    // carried over from the one before.
    step.mainEvtCompAy = {Comp(0, 0, 4, {1, 2, 3}), Comp(5, 6, 7, {8}, {state})};
    step.stageEvtCompAy = {Comp(9, 9, 1, {}, {state, state})};
    step.stageEventAy = {{3, {-1, 70000}}, {4, {}}};
    s.stageStepDataAy = {step};
    return s;
}

TEST_F(StageTablesTest, AFullRowOfVersionFourRoundTrips) {
    const TStageData want = MapStage(100001);
    Load(GConst::FILE_NAME_STAGE_DATA, StageData_C({want}));
    // The size is asserted, not just expected, because the lookup below answers an unknown id with
    // an empty record; without this stop a failed load would show up as a row of misleading value
    // mismatches.
    ASSERT_EQ(GData::mStageDic.size(), 1u);
    const TStageData& got = GFunction::GetStageData(100001);
    EXPECT_EQ(got.itemCost, want.itemCost);
    EXPECT_EQ(got.teamBattlePowerLimit, 50000);
    EXPECT_EQ(got.singleBattlePowerLimit, -1);
    EXPECT_EQ(got.teamMemberNumLimit, 3);
    ASSERT_EQ(got.openCondAy.size(), 2u);
    EXPECT_EQ(got.openCondAy[1].openPraAy, (std::array<std::int32_t, 2>{-7, 9}));
    EXPECT_TRUE(got.clearCollectItemAy.empty());
    EXPECT_EQ(got.rewardListAy, want.rewardListAy);
    ASSERT_EQ(got.stageStepDataAy.size(), 1u);
    const TStageStepData& step = got.stageStepDataAy[0];
    const TStageStepData& ws = want.stageStepDataAy[0];
    EXPECT_EQ(step.partnerAy.size(), 2u);
    EXPECT_EQ(step.partnerAy[1].partnerAI, 8);
    EXPECT_EQ(step.reservedAy, ws.reservedAy);
    EXPECT_EQ(step.mapMoveQuotaAy, ws.mapMoveQuotaAy);
    ASSERT_EQ(step.mainEvtCompAy.size(), 2u);
    EXPECT_EQ(step.mainEvtCompAy[1].praValAy, (decltype(TStageEvtComp::praValAy){8}));
    ASSERT_EQ(step.mainEvtCompAy[1].compStateAy.size(), 1u);
    EXPECT_EQ(step.mainEvtCompAy[1].compStateAy[0].praValAy, ws.mainEvtCompAy[1].compStateAy[0].praValAy);
    EXPECT_TRUE(step.mainEvtCompAy[1].compStateAy[0].Enable());
    ASSERT_EQ(step.stageEvtCompAy.size(), 1u);
    EXPECT_EQ(step.stageEvtCompAy[0].compStateAy.size(), 2u);
    EXPECT_EQ(step.stageEventAy, ws.stageEventAy);
    EXPECT_TRUE(step.rndBattleAy.empty());
    EXPECT_TRUE(ErrorTexts().empty());
    // One load moves the bar by one step, whatever the number of rows. Further loads in the same
    // test add to it, refused and empty ones included.
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

TEST_F(StageTablesTest, TheFirstMainComponentOfAMapStepIsReadWholeOverTheFreshOne) {
    // The step comes with a fresh first component (type 4, three zero parameters, no states); the file's one
    // replaces all of it, whatever its sizes.
    TStageEvtState state;
    // Both states of the last case are copies of this one, so the inner loop can compare every
    // state read back with it.
    state.stateType = 2;
    state.praValAy = {5};
    state.blockEvtIdxAy = {{1}};
    struct Case {
        const char* what;
        TStageEvtComp first;
    };
    // The parameter counts 0, 1 and 5 lie on both sides of the three zeros a fresh component has.
    // Reading over the old list without resizing it would turn {7} into {7, 0, 0}, and appending
    // would give {0, 0, 0, 7}; both fail the comparison.
    const std::vector<Case> cases = {
        {"no parameters", Comp(1, 2, 3, {})},
        {"fewer parameters", Comp(0, 1, 4, {7})},
        {"more parameters and states", Comp(7, 5, 2, {1, 2, 3, 4, 5}, {state, state})},
    };
    for (const Case& c : cases) {
        // Every case uses id 40, so the store goes back to its start values first and what the
        // lookup finds can only stem from this round's load.
        GData::ResetStore();
        TStageData want = MapStage(40);
        want.stageStepDataAy[0].mainEvtCompAy = {c.first};
        Load(GConst::FILE_NAME_STAGE_DATA, StageData_C({want}));
        const TStageEvtComp& got = GFunction::GetStageData(40).stageStepDataAy.at(0).mainEvtCompAy.at(0);
        EXPECT_EQ(got, c.first) << c.what;
        EXPECT_EQ(got.praValAy, c.first.praValAy) << c.what;
        ASSERT_EQ(got.compStateAy.size(), c.first.compStateAy.size()) << c.what;
        for (std::size_t i = 0; i < got.compStateAy.size(); ++i) {
            EXPECT_EQ(got.compStateAy[i].praValAy, state.praValAy) << c.what;
            EXPECT_EQ(got.compStateAy[i].blockEvtIdxAy.size(), 1u) << c.what;
        }
        EXPECT_EQ(GFunction::GetStageData(40).stageStepDataAy[0].mainEvtCompAy.size(), 1u) << c.what;
    }
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(StageTablesTest, TheRowVersionGatesTheLimitsTheTerrainAndThePartnerCount) {
    struct Case {
        std::uint16_t dataVer;
        std::size_t rowBytes;  // of a one-step row without a map, one partner, no lists
        bool terrain;
    };
    // Head 15, counts and clear fields 4, clear reward and list count 2; the step: 4, partner 5, rewards 1, 6.
    const Case cases[] = {{2, 37, false}, {3, 46, true}, {4, 56, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataVer);
        TStageData s;
        s.dataVer = c.dataVer;
        s.stageID = 7;
        s.clearTimes = 1;
        s.teamBattlePowerLimit = 99;
        TStageStepData step;
        step.partnerAy = {{5, 6, 7}};
        step.terrianType = 3;
        step.reservedAy[7] = 9;
        // Index 0 can be used without adding anything, since a new step already has one main
        // component. The step's six last bytes hold these three values, two bytes each, so 301 and
        // 302 fit although they are above 255.
        step.mainEvtCompAy[0].praValAy = {301, 8, 302};
        s.stageStepDataAy = {step};
        const TableWriter file = StageData_C({s});
        // The size is checked before the load, so that a writer which ignored the version is told
        // apart from a reader which did.
        EXPECT_EQ(file.size(), c.rowBytes);
        // Id 7 is loaded in each round without a reset in between. This works because a load
        // begins with an empty table; otherwise the second round would log a duplicate and keep
        // the values of version 2.
        Load(GConst::FILE_NAME_STAGE_DATA, file);
        const TStageData& got = GFunction::GetStageData(7);
        // The record was built with 99 for every version. Below version 4 the value is not in the
        // row, so the loaded record keeps its default of 0.
        EXPECT_EQ(got.teamBattlePowerLimit, c.dataVer >= 4 ? 99 : 0);
        const TStageStepData& gs = got.stageStepDataAy.at(0);
        ASSERT_EQ(gs.partnerAy.size(), 1u);
        EXPECT_EQ(gs.partnerAy[0].partnerAI, 7);
        EXPECT_EQ(gs.terrianType, c.terrain ? 3 : 0);
        EXPECT_EQ(gs.reservedAy[7], c.terrain ? 9 : 0);
        // Without a map: main component 0 keeps type 4 at 0, 0 with the three values.
        ASSERT_EQ(gs.mainEvtCompAy.size(), 1u);
        EXPECT_EQ(gs.mainEvtCompAy[0].compType, 4);
        EXPECT_EQ(gs.mainEvtCompAy[0].praValAy, (decltype(TStageEvtComp::praValAy){301, 8, 302}));
        EXPECT_TRUE(gs.stageEvtCompAy.empty());
        EXPECT_TRUE(gs.stageEventAy.empty());
    }
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(StageTablesTest, ClearTimesDecideTheCollectListAndTheNumberOfSteps) {
    TStageData collect;
    collect.dataVer = 4;
    collect.stageID = 200001;
    // With clearTimes 0 the row holds the list of items to collect and exactly one step. With 3,
    // as in the next record, it holds three steps.
    collect.clearTimes = 0;
    collect.clearCollectItemAy = {StageTablesTest_cpp::Item(9, 1, 1), StageTablesTest_cpp::Item(9, 2, 1),
                                  StageTablesTest_cpp::Item(9, 3, 1)};
    collect.stageStepDataAy = {TStageStepData{}};
    TStageData three;
    three.dataVer = 4;
    three.stageID = 200002;
    three.clearTimes = 3;
    three.stageStepDataAy.resize(3);
    // Each step carries its own index as the middle value. Step 2 must therefore come back as {0,
    // 2, 3}, which shows that the steps are read separately and in order.
    for (std::uint16_t i = 0; i < 3; ++i) three.stageStepDataAy[i].mainEvtCompAy[0].praValAy = {0, i, 3};
    // A map step whose main component count is 0 keeps the constructor's component.
    TStageData mapNoComp = MapStage(200003);
    // MapStage gave component 0 the parameters {1, 2, 3}. Clearing the list writes a count of 0,
    // so the {0, 0, 0} expected below can only come from the newly made step.
    mapNoComp.stageStepDataAy[0].mainEvtCompAy.clear();
    Load(GConst::FILE_NAME_STAGE_DATA, StageData_C({collect, three, mapNoComp}));
    EXPECT_EQ(GFunction::GetStageData(200001).clearCollectItemAy, collect.clearCollectItemAy);
    EXPECT_EQ(GFunction::GetStageData(200001).stageStepDataAy.size(), 1u);
    const TStageData& g3 = GFunction::GetStageData(200002);
    ASSERT_EQ(g3.stageStepDataAy.size(), 3u);
    EXPECT_EQ(g3.stageStepDataAy[2].mainEvtCompAy[0].praValAy, (decltype(TStageEvtComp::praValAy){0, 2, 3}));
    const auto& mains = GFunction::GetStageData(200003).stageStepDataAy.at(0).mainEvtCompAy;
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_EQ(mains[0].compType, 4);
    EXPECT_EQ(mains[0].praValAy, (decltype(TStageEvtComp::praValAy){0, 0, 0}));
    EXPECT_EQ(GFunction::GetStageData(200003).stageStepDataAy[0].stageEventAy.size(), 2u);
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(StageTablesTest, DuplicateAndZeroIdsAreLoggedAndTheNextRowStillLoads) {
    TStageData a = MapStage(5);
    TStageData dup = MapStage(5);
    dup.stageLevel = 99;
    TStageData zero = MapStage(0);
    TStageData after = MapStage(6);
    // The rejected rows have to be read to their end before they are dropped, or row 6 would start
    // at the wrong byte. Of the two rows with id 5 the first stays, hence level 30 and not 99.
    Load(GConst::FILE_NAME_STAGE_DATA, StageData_C({a, dup, zero, after}));
    EXPECT_EQ(GData::mStageDic.size(), 2u);
    EXPECT_EQ(GFunction::GetStageData(5).stageLevel, 30);
    EXPECT_EQ(GFunction::GetStageData(6).stageStepDataAy.at(0).stageEventAy.size(), 2u);
    // An id of 0 is refused with the same text as a real duplicate, although no row 0 exists.
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"StageData_C ID duplicate:5", "StageData_C ID duplicate:0"}));
}

TEST_F(StageTablesTest, ACutShortRowIsKeptThenTheFormatErrorStopsTheTable) {
    const TableWriter file = StageData_C({MapStage(1), MapStage(2)});
    // The three missing bytes belong to row 2. That row is still stored with what could be read,
    // which is why two rows are expected although the load is refused.
    Load(GConst::FILE_NAME_STAGE_DATA, file.truncated(file.size() - 3), Loads::Refused);
    EXPECT_EQ(GData::mStageDic.size(), 2u);
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"StageData_C format error!"}));
    // Empty data: an empty table and still one step of the bar.
    Load(GConst::FILE_NAME_STAGE_DATA, TableWriter());
    EXPECT_TRUE(GData::mStageDic.empty());
    // The refused load counted as a step too, so the empty one brings the bar to two. The empty
    // load also dropped rows 1 and 2, and the lookups of id 1 below therefore find nothing.
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
    // A lookup of an unknown id gives an empty record.
    EXPECT_EQ(GFunction::GetStageData(1).stageID, 0);
    EXPECT_EQ(GFunction::GetStageData(1).itemCost, TCommItemData{});
}

TEST_F(StageTablesTest, ListsPastTheirLimitsStayInStepAndKeepTheFirstEntries) {
    TStageData s = MapStage(9);
    // Each list is made longer than the loader keeps: 7 conditions for 5, 9 rewards for 8, 6
    // partners for 5, 14 main components for 12 and 11 stage components for 10.
    s.openCondAy.assign(7, {1, {2, 3}});
    s.rewardListAy.assign(9, StageTablesTest_cpp::Item(1, 0, 1));
    TStageStepData& step = s.stageStepDataAy[0];
    step.partnerAy.assign(6, {1, 1, 1});
    step.mainEvtCompAy.assign(14, Comp(1, 1, 2, {}));
    step.stageEvtCompAy.assign(11, Comp(2, 2, 1, {}));
    Load(GConst::FILE_NAME_STAGE_DATA, StageData_C({s, MapStage(10)}));
    const TStageData& got = GFunction::GetStageData(9);
    EXPECT_EQ(got.openCondAy.size(), 5u);
    EXPECT_EQ(got.rewardListAy.size(), 8u);
    EXPECT_EQ(got.stageStepDataAy[0].partnerAy.size(), 5u);
    EXPECT_EQ(got.stageStepDataAy[0].mainEvtCompAy.size(), 12u);
    EXPECT_EQ(got.stageStepDataAy[0].stageEvtCompAy.size(), 10u);
    // Row 10 stands behind the overlong one. It is right only if the surplus entries were read and
    // thrown away; stopping at the limit would leave their bytes to be taken for the next fields.
    EXPECT_EQ(GFunction::GetStageData(10).stageLevel, 30);
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(StageTablesTest, StageBonusBlocks) {
    // Key 3 appears twice in the first block and the first record wins, so exploreBouns stays 130
    // and is not replaced by the 1 of the second.
    const TStageBouns b1{3, 50, 60, 150, 120, 200, 110, 130};
    const TableWriter file =
        StageBonus_C({b1, {3, 1, 1, 1, 1, 1, 1, 1}, {4, 100, 100, 100, 100, 100, 100, 100}},
                     {{7, {1, 0, 0, 2, 0}}, {7, {1, 1, 1, 1, 1}}, {8, {0, 0, 0, 0, 9}}}, {{2, {0, 1, 0, 0, 0}}},
                     {{{5, 9, 12}, {100001, 100002}, 77}, {{}, {3}, 0}, {{12}, {1}, 0}});
    Load(GConst::FILE_NAME_STAGE_BONUS_DATA, file);
    ASSERT_EQ(GData::mStageBounsDic.size(), 2u);
    EXPECT_EQ(GData::mStageBounsDic.at(3).exploreBouns, 130);
    EXPECT_EQ(GData::mStageBounsDic.at(3).apBouns, 50);
    // Five flags are packed into one number, entry i into bit i, and any value but 0 sets the bit.
    // {1, 0, 0, 2, 0} gives 1 + 8 = 0x09 and {0, 0, 0, 0, 9} gives 0x10. The second row of key 7
    // would give 0x1F and is dropped.
    EXPECT_EQ(GData::mStageKindApBounsDic.at(7), 0x09);
    EXPECT_EQ(GData::mStageKindApBounsDic.at(8), 0x10);
    EXPECT_EQ(GData::mStageKindItemBounsDic.at(2), 0x02);
    ASSERT_EQ(GData::mStageItemBounsDic.size(), 2u);
    // The last number of an entry's first list becomes the key, so {5, 9, 12} is stored under 12
    // alone. An empty first list gives key 0. The third entry repeats key 12 and leaves the
    // earlier value in place.
    EXPECT_EQ(GData::mStageItemBounsDic.at(12), (std::vector<std::int32_t>{100001, 100002}));
    EXPECT_EQ(GData::mStageItemBounsDic.at(0), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(ErrorTexts().empty());

    // Only block 4 checks the read: an entry cut short is kept, logged, and ends the table.
    Load(GConst::FILE_NAME_STAGE_BONUS_DATA, file.truncated(file.size() - 2), Loads::Refused);
    EXPECT_EQ(GData::mStageItemBounsDic.size(), 2u);
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"StageBonus_C format error!"}));
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(StageTablesTest, StoryCitiesKeepTheLastPairOfAKey) {
    // Unlike the stage rows, a repeated key here takes the later value: city 1 ends as 11, not 10.
    // The second list goes into a table of its own, where a negative key such as -4 is accepted.
    Load(GConst::FILE_NAME_STOYRCITY_DATA, Story_C({{1, 10}, {2, 20}, {1, 11}}, {{300001, 5}, {-4, 6}}));
    EXPECT_EQ(GData::mStoryCityDic.size(), 2u);
    EXPECT_EQ(GData::mStoryCityDic.at(1), 11);
    // Removed and added again: the repeated key now stands last.
    EXPECT_EQ(GData::mStoryCityDic.begin()->first, 2);
    EXPECT_EQ(GData::mFrontierStoryStageDic.at(-4), 6);
    Load(GConst::FILE_NAME_STOYRCITY_DATA, TableWriter());
    EXPECT_TRUE(GData::mStoryCityDic.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(StageTablesTest, RenewalsReplaceTheStatusByteAndMoveItLast) {
    // The new byte replaces the old one and is not merged with it: 0x81 followed by 0x02 leaves
    // 0x02, where an OR would leave 0x83. The renewed id then stands behind 100002.
    GData::ReNewStageStat(100001, 0x81);
    GData::ReNewStageStat(100002, 1);
    GData::ReNewStageStat(100001, 0x02);
    EXPECT_EQ(GData::mStageStatDic.at(100001), 0x02);
    EXPECT_EQ(GData::mStageStatDic.begin()->first, 100002);
    GData::ReNewMapStat(1011, 5);
    // A status of 0 is stored like any other value. The entry stays in the table and is not
    // removed.
    GData::ReNewMapStat(1011, 0);
    EXPECT_EQ(GData::mMapPointState.at(1011), 0);
    EXPECT_EQ(GData::mMapPointState.size(), 1u);
}

// Only the id, the condition and the way back vary; MapId and Cost1 are left as a new record has
// them, so a test can see what the loader puts there.
TMapPointData Point(std::uint16_t id, std::uint8_t cond, std::int32_t par, std::uint16_t back) {
    TMapPointData p;
    p.PointId = id;
    p.PointCond = {cond, par};
    p.CostAP = 4;
    p.eventType = 2;
    p.BackPointId = back;
    return p;
}

TEST_F(StageTablesTest, MapDataFillsMapsPointsAndTheirCurrentPoints) {
    const TableWriter file = MapData_C(
        {{{1, {{4, Point(1011, 2, 100001, 0)}, {4, Point(1012, 3, 5, 1011)}, {5, Point(1013, 0, 0, 1012)}}}, {2, {}}},
         {{3, {{1, Point(1031, 0, 0, 0)}}}}});
    // Each of the two blocks opens with a four-byte count. A map takes 5 bytes and each of its
    // points 12, so map 1 with three points takes 5 + 36 and the whole file 71.
    EXPECT_EQ(file.size(), 4 + (5 + 36) + 5 + 4 + (5 + 12));
    Load(GConst::FILE_NAME_MAP_DATA, file);
    ASSERT_EQ(GData::mMapDic.size(), 3u);
    const TMapData& m1 = GData::mMapDic.at(1);
    // The number paired with each point ends up in the map's Idx, and the last one stays: 4, 4, 5
    // gives 5.
    EXPECT_EQ(m1.Idx, 5);
    ASSERT_EQ(m1.MapPoint.size(), 3u);
    // Point() did not set this, so the 1 comes from the map that the point was listed under.
    EXPECT_EQ(m1.MapPoint[1].MapId, 1);
    EXPECT_EQ(m1.MapPoint[1].PointCond.CondPar, 5);
    EXPECT_EQ(m1.MapPoint[2].BackPointId, 1012);
    EXPECT_EQ(m1.MapPoint[0].Cost1, 0);
    EXPECT_TRUE(GData::mMapDic.at(2).MapPoint.empty());
    EXPECT_EQ(GData::mMapDic.at(1).NowPointId, 1011);
    // Without a saved point a map starts at 1000 + 10 x map + 1, so map 2 gives 1021. The number
    // is computed and not looked up: map 2 has no points at all.
    EXPECT_EQ(GData::mMapDic.at(2).NowPointId, 1021);
    EXPECT_EQ(GData::mMapDic.at(3).NowPointId, 1031);
    // The list gets one entry per loaded map, from both blocks together, and an empty load empties
    // it again.
    EXPECT_EQ(GData::mIsFirstSendServer, std::vector<bool>(3, false));
    EXPECT_TRUE(ErrorTexts().empty());

    // The missing byte belongs to the only point of map 3, the last thing in the file. The map and
    // its point are kept all the same, and the error is logged.
    Load(GConst::FILE_NAME_MAP_DATA, file.truncated(file.size() - 1), Loads::Refused);
    EXPECT_EQ(GData::mMapDic.size(), 3u);
    EXPECT_EQ(GData::mMapDic.at(3).MapPoint.at(0).BackPointId, 0);
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"MapData_C format error!"}));

    Load(GConst::FILE_NAME_MAP_DATA, TableWriter());
    EXPECT_TRUE(GData::mMapDic.empty());
    EXPECT_TRUE(GData::mIsFirstSendServer.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(3));
}

TEST_F(StageTablesTest, ASavedPointOfAMapIsItsCurrentPoint) {
    engine::testkit::TestEngine t;
    // The point has to be saved before the load, because the current point is chosen while the
    // maps are read. 1025 is taken although map 2 lists no points, so it is not checked against
    // them.
    GPlayerPrefs::SetPointId(2, 1025);
    Load(GConst::FILE_NAME_MAP_DATA, MapData_C({{{1, {}}, {2, {}}}}));
    EXPECT_EQ(GData::mMapDic.at(1).NowPointId, 1011);
    EXPECT_EQ(GData::mMapDic.at(2).NowPointId, 1025);
}

TEST_F(StageTablesTest, StageStateAndAllClearFollowTheKindOfStage) {
    // Rows go straight into the table, without a file, so the number of steps need not fit
    // clearTimes here.
    auto stage = [](std::int32_t id, std::uint8_t clearTimes, std::size_t items) {
        TStageData s;
        s.stageID = id;
        s.clearTimes = clearTimes;
        s.clearCollectItemAy.assign(items, TCommItemData{});
        GData::mStageDic.emplace(id, s);
    };
    stage(100003, 3, 0);
    stage(100004, 0, 3);
    stage(100010, 0, 10);
    stage(100005, 0, 0);
    // Stage 40 is the current story stage. Its state is read from mNowStoryStageStat as a whole
    // byte, and the story stages before it count as cleared.
    GData::mNowStoryStageID = 40;
    GData::mNowStoryStageStat = 0x85;
    struct Case {
        std::int32_t id;
        std::uint8_t stored;
        std::int32_t state;
        bool allClear;
    };
    // What the stored byte means depends on the row. With clearTimes 3 the top bit is taken off,
    // so 0x83 gives 3. With items to collect the byte is a set of bits: three items need 0x07, and
    // 0x05 lacks the second. Ten items cannot fit one byte, so all eight bits are enough, while
    // 0x7F is not. With neither, 128 gives state 1 and the value 1 gives state 0.
    const Case cases[] = {
        {100003, 0x83, 3, true},
        {100003, 0x02, 2, false},
        {100004, 0x07, 7, true},
        {100004, 0x05, 5, false},
        {100010, 0xFF, 255, true},
        {100010, 0x7F, 127, false},
        {100005, 128, 1, true},
        {100005, 1, 0, false},
        // A stored state with no row: the row must carry the id.
        {100099, 0x83, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GData::ReNewStageStat(c.id, c.stored);
        EXPECT_EQ(GFunction::GetStageState(c.id), c.state);
        EXPECT_EQ(GFunction::ChkStageAllClear(c.id), c.allClear);
    }
    EXPECT_EQ(GFunction::GetStageState(40), 0x85);
    // An earlier story stage has no state of its own and answers -1, yet counts as all clear. Id 0
    // lies below 40 as well but must not count as cleared.
    EXPECT_EQ(GFunction::GetStageState(39), -1);
    EXPECT_TRUE(GFunction::ChkStageAllClear(39));
    EXPECT_FALSE(GFunction::ChkStageAllClear(40));
    EXPECT_FALSE(GFunction::ChkStageAllClear(0));
    EXPECT_FALSE(GFunction::ChkStageAllClear(100777));
    // Ids outside the story and stage ranges are map points.
    GData::ReNewMapStat(10011, 2);
    GData::ReNewMapStat(10012, 5);
    // The stored point status is turned into 0 or 1: status 2 gives 0 and status 5 gives 1. A
    // point without a stored status gives -1, which keeps it apart from the 0.
    EXPECT_EQ(GFunction::GetStageState(10011), 0);
    EXPECT_EQ(GFunction::GetStageState(10012), 1);
    EXPECT_EQ(GFunction::GetStageState(10013), -1);
}

TEST_F(StageTablesTest, NamesAndCellKeys) {
    // Numbers are filled with zeros to five digits, and longer ones are not cut: 305 becomes 00305
    // while 123456 keeps its six digits.
    EXPECT_EQ(GFunction::GetStageMapFileName(12), u"SMAP00012");
    EXPECT_EQ(GFunction::GetAvgFileName(305), u"SAVG00305");
    EXPECT_EQ(GFunction::GetAvgFileName(123456), u"SAVG123456");
    // The third part is added only when it is above 0, so both 0 and -5 leave a key of two parts.
    // The first two parts are written even when they are negative or 0.
    EXPECT_EQ(GFunction::GetKeyStr(3, 12, 0), u"3_12");
    EXPECT_EQ(GFunction::GetKeyStr(3, 12, 2), u"3_12_2");
    EXPECT_EQ(GFunction::GetKeyStr(-1, 0, -5), u"-1_0");
}

}  // namespace
