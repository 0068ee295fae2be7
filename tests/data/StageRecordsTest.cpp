/*
 * Exercises the stage, step, component, event and story records directly in memory, with no files
 * or loaders involved. The steps get most of the attention: their components hold states, and the
 * states name events by index into the step's event list. Deleting an event or a component
 * therefore has to keep those indices pointing at the same events. The remaining tests pin default
 * values, list limits, how resizing treats old entries, and that copies share no data with their
 * source.
 */
#include "data/TAvgData.h"
#include "data/TMapData.h"
#include "data/TStageData.h"
#include "data/TStageMap.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace {

TEST(StageRecordsTest, FreshRecordsHaveTheirDefaults) {
    // A step is never born empty: it starts with one main component of type 4 and three zero
    // values. Code that reads the first main component of a new step relies on that.
    const TStageStepData step;
    ASSERT_EQ(step.mainEvtCompAy.size(), 1u);
    EXPECT_EQ(step.mainEvtCompAy[0].compType, 4);
    // The decltype borrows the container type of the field, so the expected value follows if that
    // type changes.
    EXPECT_EQ(step.mainEvtCompAy[0].praValAy, (decltype(TStageEvtComp::praValAy){0, 0, 0}));
    EXPECT_EQ(TStageBattle{}.moveRange, 1);
    EXPECT_EQ(TStageBuff{}.mSelIdx, -1);
    EXPECT_EQ(TStageGotReward{}.evtIdx, -1);
    EXPECT_EQ(TStageGotReward{}.selIdx, -1);
    EXPECT_EQ(TObsObj{}.relateCmpX, -1);
    EXPECT_EQ(TClientBlockEvt{}.battleData.moveRange, 1);
    EXPECT_EQ(TStageData{}.itemCost.itemPraAy.size(), 2u);
    TStageData s;
    s.stageID = 4;
    s.AddOpenCond();
    s.Clear();
    EXPECT_EQ(s.stageID, 0);
    EXPECT_TRUE(s.openCondAy.empty());
}

TEST(StageRecordsTest, AddOperationsStopAtTheirLimits) {
    TStageData s;
    TStageStepData step;
    TStageEvtComp comp;
    TStageEvtState state;
    // Twenty rounds go past the highest limit, 12, so each list ends at its own maximum and the
    // surplus calls do nothing.
    for (int i = 0; i < 20; ++i) {
        s.AddOpenCond();
        s.AddClearCollItem();
        s.AddRewardList();
        step.AddStepReward();
        step.AddPartner();
        step.AddStaticEvtComp();
        // The argument is a check index, and an entry is appended only if it isn't below the
        // current length. Passing the length itself asks for one more each time: from the one
        // default component the list grows to 12 and stops.
        step.AddMainEvtComp(static_cast<std::int32_t>(step.mainEvtCompAy.size()));
        comp.AddState();
        state.AddEvtIdx();
    }
    EXPECT_EQ(s.openCondAy.size(), 5u);
    EXPECT_EQ(s.clearCollectItemAy.size(), 5u);
    EXPECT_EQ(s.rewardListAy.size(), 8u);
    EXPECT_EQ(step.stepRewardAy.size(), 5u);
    EXPECT_EQ(step.partnerAy.size(), 5u);
    EXPECT_EQ(step.stageEvtCompAy.size(), 10u);
    EXPECT_EQ(step.stageEvtCompAy[9].compType, 1);
    EXPECT_EQ(step.stageEvtCompAy[9].blockFlag, 2);
    EXPECT_EQ(step.mainEvtCompAy.size(), 12u);
    EXPECT_EQ(comp.compStateAy.size(), 10u);
    EXPECT_EQ(state.blockEvtIdxAy.size(), 10u);
    // A check index below the length appends nothing.
    TStageStepData fresh;
    fresh.AddMainEvtComp(0);
    EXPECT_EQ(fresh.mainEvtCompAy.size(), 1u);
    fresh.AddMainEvtComp(-1);
    EXPECT_EQ(fresh.mainEvtCompAy.size(), 1u);
}

TEST(StageRecordsTest, DeletesMoveTheLastOrShiftAndIgnoreBadIndices) {
    TStageStepData step;
    step.partnerAy = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // The last partner fills the gap, so order is not kept: 1, 2, 3 becomes 3, 2.
    step.DelPartner(0);
    ASSERT_EQ(step.partnerAy.size(), 2u);
    EXPECT_EQ(step.partnerAy[0].partnerCharID, 3);
    EXPECT_EQ(step.partnerAy[1].partnerCharID, 2);
    // After the delete the length is 2, which makes index 2 the first one out of range.
    for (std::int32_t bad : {-1, 2, 1000}) step.DelPartner(bad);
    EXPECT_EQ(step.partnerAy.size(), 2u);

    step.mainEvtCompAy = {TStageStepData::MakeComp(4, 0, 0, 3), TStageStepData::MakeComp(4, 1, 0, 3),
                          TStageStepData::MakeComp(4, 2, 0, 3)};
    // Main components shift down instead and keep their order: positions 0, 1, 2 become 1, 2.
    step.DelMainEvtComp(0);
    ASSERT_EQ(step.mainEvtCompAy.size(), 2u);
    EXPECT_EQ(step.mainEvtCompAy[0].posX, 1);
    EXPECT_EQ(step.mainEvtCompAy[1].posX, 2);
    step.DelMainEvtComp(5);
    EXPECT_EQ(step.mainEvtCompAy.size(), 2u);
}

// Type and single parameter carry the same value, so events made from different letters never
// compare equal and can be told apart after a move.
TBasicMapEvt Evt(std::uint8_t type) { return TBasicMapEvt{type, {type}}; }

TEST(StageRecordsTest, DeletingAnEventRenamesTheIndicesOfTheMovedOne) {
    TStageStepData step;
    step.stageEventAy = {Evt('A'), Evt('B'), Evt('C')};
    TStageEvtState state;
    state.blockEvtIdxAy = {{2}, {0}};
    step.stageEvtCompAy = {TStageStepData::MakeComp(1, 3, 2, 0)};
    step.stageEvtCompAy[0].compStateAy = {state};
    // C moves from slot 2 into the freed slot 1, so the state's index 2 has to become 1. Index 0
    // names A, which stays where it is.
    step.DelEvent(1);
    EXPECT_EQ(step.stageEventAy, (std::vector<TBasicMapEvt>{Evt('A'), Evt('C')}));
    EXPECT_EQ(step.stageEvtCompAy[0].compStateAy[0].blockEvtIdxAy[0].evtIdx, 1);
    EXPECT_EQ(step.stageEvtCompAy[0].compStateAy[0].blockEvtIdxAy[1].evtIdx, 0);
    // Two events are left, so index 2 is out of range and nothing is deleted.
    step.DelEvent(2);
    EXPECT_EQ(step.stageEventAy.size(), 2u);
}

TEST(StageRecordsTest, DeletingAComponentDeletesTheEventsItsStatesName) {
    TStageStepData step;
    step.stageEventAy = {Evt('A'), Evt('B'), Evt('C'), Evt('D')};
    // The component names B and D; deleting B moves D into slot 1, and the second index follows it there.
    TStageEvtState state;
    state.blockEvtIdxAy = {{1}, {3}};
    TStageEvtComp named = TStageStepData::MakeComp(1, 1, 2, 0);
    named.compStateAy = {state};
    TStageEvtState other;
    other.blockEvtIdxAy = {{2}};
    TStageEvtComp keeper = TStageStepData::MakeComp(1, 2, 2, 0);
    keeper.compStateAy = {other};
    step.stageEvtCompAy = {named, keeper};
    // The events go one at a time: A B C D becomes A D C, then A C. The second delete moves C from
    // slot 2 to slot 1, so the index held by the other component must change from 2 to 1 as well.
    step.DelStaticEvtComp(0);
    EXPECT_EQ(step.stageEventAy, (std::vector<TBasicMapEvt>{Evt('A'), Evt('C')}));
    ASSERT_EQ(step.stageEvtCompAy.size(), 1u);
    EXPECT_EQ(step.stageEvtCompAy[0].posX, 2);
    // Looks the event up through the surviving index, which tests the renaming and not just the
    // order of the list.
    EXPECT_EQ(step.stageEventAy[step.stageEvtCompAy[0].compStateAy[0].blockEvtIdxAy[0].evtIdx], Evt('C'));
}

TEST(StageRecordsTest, ResetAndClearOfTheMapComponents) {
    TStageStepData step;
    step.stageEventAy = {Evt(1)};
    // A reset gives two main components, not the single one of a fresh step, plus one static
    // component of type 5 at x = 255. The events are dropped, since the components that could name
    // them are replaced.
    step.ResetMapEvtComp();
    ASSERT_EQ(step.mainEvtCompAy.size(), 2u);
    EXPECT_EQ(step.mainEvtCompAy[1].posX, 1);
    EXPECT_EQ(step.mainEvtCompAy[1].praValAy.size(), 3u);
    ASSERT_EQ(step.stageEvtCompAy.size(), 1u);
    EXPECT_EQ(step.stageEvtCompAy[0].compType, 5);
    EXPECT_EQ(step.stageEvtCompAy[0].posX, 255);
    EXPECT_TRUE(step.stageEventAy.empty());
}

TEST(StageRecordsTest, ComponentLookupPrefersTheMainComponents) {
    TStageStepData step;
    step.mainEvtCompAy = {TStageStepData::MakeComp(4, 2, 0, 3)};
    step.mainEvtCompAy[0].posY = 3;
    step.stageEvtCompAy = {TStageStepData::MakeComp(1, 2, 0, 0), TStageStepData::MakeComp(1, 7, 0, 0)};
    step.stageEvtCompAy[0].posY = 3;
    step.stageEvtCompAy[1].posY = 1;
    // A main and a static component share this cell; the main one wins and its plain index is
    // returned.
    EXPECT_EQ(step.GetEvtCompIdx(2, 3), 0);
    // Static components are reported as 100 plus their index, here 100 + 1. Callers have to tell
    // the two ranges apart before indexing a list.
    EXPECT_EQ(step.GetEvtCompIdx(7, 1), 101);
    EXPECT_EQ(step.GetEvtCompIdx(9, 9), -1);
}

TEST(StageRecordsTest, ResizesKeepTheFirstEntriesAndRespectTheirLimits) {
    TStageData s;
    s.SetStageStepAy(2);
    s.stageStepDataAy[0].advMapID = 5;
    s.SetStageStepAy(3);
    EXPECT_EQ(s.stageStepDataAy[0].advMapID, 5);
    EXPECT_EQ(s.stageStepDataAy[2].mainEvtCompAy.size(), 1u);
    // A negative count is ignored here and the three steps stay, whereas SetPraValAy below treats
    // a negative count as zero and empties the list.
    s.SetStageStepAy(-1);
    EXPECT_EQ(s.stageStepDataAy.size(), 3u);

    TStageStepData step;
    step.SetRndBattle(3);
    ASSERT_EQ(step.rndBattleAy.size(), 3u);
    // Slots added by a resize have a move range of 0, unlike a default TStageBattle, which starts
    // with 1.
    EXPECT_EQ(step.rndBattleAy[2].moveRange, 0);
    // Ten is over the limit, so the call leaves the three entries alone instead of cutting the
    // request down. Nine reward boxes are still accepted.
    step.SetRndBattle(10);
    EXPECT_EQ(step.rndBattleAy.size(), 3u);
    step.SetRndRewardBox(9);
    EXPECT_EQ(step.rndRewardBoxAy.size(), 9u);
    EXPECT_EQ(step.rndRewardBoxAy[8], TCommItemData{});

    TStageEvtState state;
    state.praValAy = {1, 2};
    // Growing keeps the old values and fills up with zeros: 1, 2 becomes 1, 2, 0.
    state.SetPraValAy(3);
    EXPECT_EQ(state.praValAy, (decltype(TStageEvtComp::praValAy){1, 2, 0}));
    state.SetPraValAy(-4);
    EXPECT_TRUE(state.praValAy.empty());
    TBasicMapEvt evt;
    evt.SetPraValAy(-1);
    EXPECT_TRUE(evt.praValAy.empty());
}

TEST(StageRecordsTest, StatesCopyByValueAndEnableNeedsAnIndex) {
    TStageEvtState src;
    src.stateType = 3;
    src.stateFlag = 0x81;
    src.praValAy = {4, 5};
    TStageEvtState dst;
    dst.praValAy = {9};
    dst.Copy(src);
    EXPECT_EQ(dst.praValAy, src.praValAy);
    // Being enabled takes two things: the lowest bit of the flag, copied here with 0x81, and at
    // least one event index. The source had no index, so the copy isn't enabled until AddEvtIdx.
    EXPECT_FALSE(dst.Enable());
    dst.AddEvtIdx();
    EXPECT_TRUE(dst.Enable());
    dst.Enable(false);
    // Switching off clears the lowest bit only; the other bits of the flag survive.
    EXPECT_EQ(dst.stateFlag, 0x80);
    EXPECT_FALSE(dst.Enable());
    dst.praValAy[0] = 77;
    EXPECT_EQ(src.praValAy[0], 4);
}

TEST(StageRecordsTest, EqualityOfComponentsEventsAndPoints) {
    TStageEvtComp a = TStageStepData::MakeComp(1, 2, 3, 2);
    TStageEvtComp b = TStageStepData::MakeComp(1, 2, 3, 0);
    // The two differ only in the last argument of MakeComp, which equality leaves out. A different
    // posY is enough to make them unequal.
    EXPECT_EQ(a, b);
    b.posY = 1;
    EXPECT_NE(a, b);
    EXPECT_EQ((TBasicMapEvt{1, {2, 3}}), (TBasicMapEvt{1, {2, 3}}));
    EXPECT_NE((TBasicMapEvt{1, {2, 3}}), (TBasicMapEvt{1, {2}}));
    EXPECT_EQ((TBasicMapEvt{1, {2, 3}}).GetHashCode(), (TBasicMapEvt{1, {2, 3}}).GetHashCode());
    EXPECT_EQ((TPoint{2, 5}), (TPoint{2, 5}));
    EXPECT_NE((TPoint{2, 5}), (TPoint{5, 2}));
    // The repeated point collapses into one entry, while swapped coordinates count as another
    // cell.
    const std::unordered_set<TPoint> cells{{2, 5}, {5, 2}, {2, 5}};
    EXPECT_EQ(cells.size(), 2u);
    TPoint p;
    p.SetPos(TPoint{7, -1});
    EXPECT_EQ(p, (TPoint{7, -1}));
}

TEST(StageRecordsTest, RoundInfoTakesTheCountsOfTheSettings) {
    TStageRoundInfo info;
    info.stageId = 9;
    TStageRoundSetting setting;
    setting.roundCount = 5;
    setting.useRecoverApCount = 2;
    setting.useRebornBattleCount = 1;
    // Only the three counts are taken over; the stage id set before must survive.
    info.SetData(setting);
    EXPECT_EQ(info.roundLastCount, 5);
    EXPECT_EQ(info.recoverApLastCount, 2);
    EXPECT_EQ(info.rebornBattleCount, 1);
    EXPECT_EQ(info.stageId, 9);
}

TEST(StageRecordsTest, CellEventsAndStoriesResize) {
    TClientBlockEvt evt;
    evt.itemDataAy.assign(3, TEvtItemData{7, 1, {}});
    // Asking for the length the list already has keeps its entries. Any other length, even a
    // shorter one, starts over with default items, which is why praID is 0 after the next call.
    evt.SetItemDataAy(3);
    EXPECT_EQ(evt.itemDataAy[2].praID, 7);
    evt.SetItemDataAy(2);
    ASSERT_EQ(evt.itemDataAy.size(), 2u);
    EXPECT_EQ(evt.itemDataAy[0].praID, 0);

    TAvgData src;
    src.avgID = 3;
    src.actorAy = {10, 11};
    for (std::int32_t i = 0; i < 10; ++i) src.avgEventAy.push_back({static_cast<std::uint16_t>(i), 1, {i, i}});
    TAvgData dst;
    // The second argument is the index of the first event to copy: from 10 events, starting at 3,
    // events 3 to 9 arrive, 7 in all. The actors are copied in full.
    dst.CopyFrom(src, 3);
    ASSERT_EQ(dst.avgEventAy.size(), 7u);
    EXPECT_EQ(dst.avgEventAy[0].eventID, 3);
    EXPECT_EQ(dst.avgEventAy[6].praAy, (std::vector<std::int32_t>{9, 9}));
    EXPECT_EQ(dst.actorAy, src.actorAy);
    dst.avgEventAy[0].praAy[0] = -5;
    EXPECT_EQ(src.avgEventAy[3].praAy[0], 3);
    // A start past the end, or exactly at it as with 10 below, gives an empty event list and no
    // failure.
    dst.CopyFrom(src, 11);
    EXPECT_TRUE(dst.avgEventAy.empty());
    dst.CopyFrom(src, 10);
    EXPECT_TRUE(dst.avgEventAy.empty());
    // Source and target are the same object here, so the events have to be taken out before the
    // target's list is cleared or overwritten. Events 8 and 9 remain.
    src.CopyFrom(src, 8);
    EXPECT_EQ(src.avgEventAy.size(), 2u);
    EXPECT_EQ(src.avgEventAy[0].eventID, 8);
}

}  // namespace
