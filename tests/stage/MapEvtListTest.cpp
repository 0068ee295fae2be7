// What a move lists: the steps the cells on the player's way queue, as one table of boards, events and taps;
// the states a component fires on contact and on its own turn; and the removal kinds.

#include "stage/EvtBoardFixture.h"

#include <functional>

namespace MapEvtListTest_cpp {

using stage_test::EvtBoardTest;
using stage_test::StateSketch;
using List = std::vector<std::string>;
const std::vector<std::string> kOpen = {".....", ".....", ".....", ".....", "....."};

// Adds nothing to the fixture; it names the suite and is the type that the table's place functions
// receive.
class MapEvtListTest : public EvtBoardTest {};

TEST_F(MapEvtListTest, AMoveListsWhatItsCellsHold) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        // The first entry is the player's start and the last the goal; entries between them are
        // middle points.
        std::vector<std::pair<std::uint8_t, std::uint8_t>> mains;
        std::vector<std::uint16_t> lastMainParams;  // story before, battle, story after
        std::int32_t range;
        // Runs after Play, so it can change the board and stage data that Play has built. Cases
        // that need nothing extra leave it empty.
        std::function<void(MapEvtListTest&)> place;
        std::pair<std::int32_t, std::int32_t> tap;
        List steps;
    };
    // Each step reads as its type with its first two arguments in brackets. The row is y and the
    // character is x, so the "#" in the first row is cell (1, 0). There the tap asks for (3, 0),
    // yet no step names a cell past the obstacle.
    const std::vector<Case> cases = {
        {"an obstacle on the second cell ends the examination",
         {".#...", ".....", ".....", ".....", "....."},
         {{0, 0}, {4, 4}},
         {},
         3,
         {},
         {3, 0},
         {"9(1,0)", "21(1,0)", "22(1,0)"}},
        {"a box on the way does not end the walk",
         kOpen,
         {{0, 0}, {4, 4}},
         {},
         2,
         [](MapEvtListTest& f) { f.AddBlockEvt(1, 0, Box(6, 11, 3)); },
         {2, 0},
         {"23(3,-1)", "9(1,0)", "12(0,0)", "1011(-1,0)", "24(3,100)", "9(2,0)"}},
        {"a choice on the way does not end the walk",
         kOpen,
         {{0, 0}, {4, 4}},
         {},
         2,
         [](MapEvtListTest& f) {
             // A type 8 event with two options. Its closing step is 24(1,100) where the box had
             // 24(3,100), and the walk still goes on with 9(2,0).
             TClientBlockEvt e;
             e.evtType = 8;
             e.SetItemDataAy(2);
             f.AddBlockEvt(1, 0, e);
         },
         {2, 0},
         {"23(1,-1)", "9(1,0)", "13(0,0)", "20(1,0)", "24(1,100)", "9(2,0)"}},
        {"a monster on the way ends the walk there",
         kOpen,
         {{0, 0}, {4, 4}},
         {},
         2,
         [](MapEvtListTest& f) { f.AddBlockEvt(1, 0, Monster(31)); },
         {2, 0},
         {"23(2,0)", "9(1,0)", "11(1,0)", "3(31,0)", "4(0,0)", "7(0,0)"}},
        {"a goal with only a battle",
         kOpen,
         {{0, 0}, {2, 0}},
         {0, 7, 0},
         2,
         {},
         {2, 0},
         {"23(4,-1)", "9(2,0)", "10(0,0)", "3(7,0)", "4(1,0)", "6(0,0)", "1(0,0)"}},
        {"a goal with neither story nor battle waits for the result",
         kOpen,
         {{0, 0}, {1, 0}},
         {0, 0, 0},
         1,
         {},
         {1, 0},
         {"23(4,-1)", "9(1,0)", "10(0,0)", "25(1,0)", "6(0,0)", "1(0,0)"}},
        {"a goal with a story only goes on after its clear request",
         kOpen,
         {{0, 0}, {1, 0}},
         {5, 0, 0},
         1,
         {},
         {1, 0},
         {"23(4,-1)", "9(1,0)", "10(0,0)", "25(2,0)", "2(5,0)", "6(0,0)", "1(0,0)"}},
        {"a middle point with stories before and after",
         kOpen,
         {{0, 0}, {1, 0}, {4, 4}},
         {},
         1,
         [](MapEvtListTest&) {
             // Entry 1 is the middle point, between start and goal. Story 5, no battle and story 6
             // give two steps of type 2 and then 7, without the 6 and 1 that end the goal's lists.
             GStageMgr::mStageStepData.mainEvtCompAy[1].praValAy.assign({5, 0, 6});
         },
         {1, 0},
         {"23(4,-1)", "9(1,0)", "10(0,0)", "2(5,0)", "2(6,0)", "7(0,0)"}},
        {"a block component: story, enabling, showing another component",
         kOpen,
         {{0, 0}, {4, 4}},
         {},
         1,
         [](MapEvtListTest& f) {
             const auto avg = f.AddEvent(EStageBasicEvtType::Avg, {9});
             // The leading 1 is a component's position in the order of the AddComp calls, here the
             // one at (3, 3) added second. Swapping the two calls would make these events point at
             // the block itself.
             const auto en = f.AddEvent(EStageBasicEvtType::EnableComp, {1, 1});
             const auto show = f.AddEvent(EStageBasicEvtType::ShowComp, {1, 1});
             f.AddComp(EStageEvtCmpType::Block, 1, 0, false,
                       {{EStageEvtStateType::SeePlayer, true, {avg, en, show}, {}}});
             // Has no states of its own; it is only the target, and its cell is the one in step
             // 16(3,3).
             f.AddComp(EStageEvtCmpType::Block, 3, 3, false);
         },
         {1, 0},
         {"23(1,-1)", "9(1,0)", "9(1,0)", "1000(9,0)", "7(0,0)", "16(3,3)", "1010(1,1)", "16(0,0)", "24(1,100)"}},
        {"a block component with a story only",
         kOpen,
         {{0, 0}, {4, 4}},
         {},
         1,
         [](MapEvtListTest& f) {
             // The counterpart of the case before: with no other component involved, steps 16 and
             // 1010 are gone, while 7 still stands between the story and the removal.
             const auto avg = f.AddEvent(EStageBasicEvtType::Avg, {9});
             f.AddComp(EStageEvtCmpType::Block, 1, 0, false, {{EStageEvtStateType::SeePlayer, true, {avg}, {}}});
         },
         {1, 0},
         {"23(1,-1)", "9(1,0)", "9(1,0)", "1000(9,0)", "7(0,0)", "24(1,100)"}},
        {"only the first enabled SeePlayer state fires on contact",
         kOpen,
         {{0, 0}, {4, 4}},
         {},
         1,
         [](MapEvtListTest& f) {
             const auto a = f.AddEvent(EStageBasicEvtType::Avg, {1});
             const auto b = f.AddEvent(EStageBasicEvtType::Avg, {2});
             const auto c = f.AddEvent(EStageBasicEvtType::Avg, {3});
             // Normal is ignored on contact, the disabled SeePlayer is passed over, and {b} fires
             // as 1000(2,0). The last state is enabled as well but comes too late.
             f.AddComp(EStageEvtCmpType::Block, 1, 0, false,
                       {{EStageEvtStateType::Normal, true, {a}, {}},
                        {EStageEvtStateType::SeePlayer, false, {a}, {}},
                        {EStageEvtStateType::SeePlayer, true, {b}, {}},
                        {EStageEvtStateType::SeePlayer, true, {c}, {}}});
         },
         {1, 0},
         {"23(1,-1)", "9(1,0)", "9(1,0)", "1000(2,0)", "7(0,0)", "24(1,100)"}},
        {"a reward box component plays its effect; short and out-of-range events are skipped",
         kOpen,
         {{0, 0}, {4, 4}},
         {},
         1,
         [](MapEvtListTest& f) {
             // The arguments are kind, rarity, id and count. Being added first, this event has
             // index 0, which step 1011(0,0) carries; a box from AddBlockEvt has -1 there.
             const auto item = f.AddEvent(EStageBasicEvtType::GetCommItem, {6, 1, 11, 2});
             const auto cut = f.AddEvent(EStageBasicEvtType::GetCommItem, {6, 1});
             // The short event stands before the good one and index 99 after it, so a bad entry
             // must be stepped over without giving up the rest of the list.
             f.AddComp(EStageEvtCmpType::RewardBox, 1, 0, true,
                       {{EStageEvtStateType::SeePlayer, true, {cut, item, 99}, {}}});
         },
         {1, 0},
         {"23(3,-1)", "9(1,0)", "12(0,0)", "1011(0,0)", "24(3,100)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.rows, c.mains, c.range);
        // Has to follow Play, which fills mainEvtCompAy from mains, and precede the move that
        // reads it. The last entry is the goal.
        if (!c.lastMainParams.empty())
            GStageMgr::mStageStepData.mainEvtCompAy.back().praValAy.assign(c.lastMainParams.begin(),
                                                                           c.lastMainParams.end());
        // Calling an empty std::function would throw, hence the test.
        if (c.place) c.place(*this);
        mgr->ProcPlayerMove(c.tap.first, c.tap.second);
        EXPECT_EQ(Steps(), c.steps);
        EXPECT_EQ(mgr->mNowProcEvtIdx, 1) << "the first step has started, nothing else";
        // The step data is static and would carry this case's main points into the next one.
        engine::scene::destroyImmediate(&mgr->object());
        GStageMgr::mStageStepData = TStageStepData{};
    }
}

TEST_F(MapEvtListTest, StatesFireFromACopyOfTheListAndCountersGate) {
    Play(kOpen, {{0, 0}, {4, 4}});
    // Component 0, state 1, switched on.
    const auto enable = AddEvent(EStageBasicEvtType::EnableState, {0, 1, 1});
    const auto story = AddEvent(EStageBasicEvtType::Avg, {3});
    const auto count = AddEvent(EStageBasicEvtType::AddCounterVal, {0, 2});
    // State 2 fires when counter 0 passes comparison 4 against the value 2, which means strictly
    // above 2. Both counters start at 0.
    const auto global = AddComp(EStageEvtCmpType::Global, 0, 0, false,
                                {{EStageEvtStateType::Normal, true, {enable, count}, {}},
                                 {EStageEvtStateType::Normal, false, {story}, {}},
                                 {EStageEvtStateType::ChkPraVal, true, {story}, {0, 4, 2}}},
                                {0, 0});
    // Component ids run from 100 in the order of adding, so the returned position needs that
    // offset.
    Com_StageEvtComp* comp = mgr->GetCompByID(100 + global, false);
    ASSERT_NE(comp, nullptr);
    mgr->mNowTurn = 1;
    mgr->mNowNpcIdx = -1;
    // First pass: state 0 switches state 1 on and adds 2 to the counter. State 1 was off when the
    // pass began and does not fire, and state 2 finds 2, which is not above 2.
    mgr->ProcEvtState(*comp);
    EXPECT_EQ(Steps(), List{}) << "the state enabled in this pass waits; the counter is 2, not above it";
    EXPECT_TRUE(comp->StateAy()[1].Enable());
    EXPECT_EQ(comp->CounterValAy()[0], 2);
    // Second pass: state 0 fires again and lifts the counter to 4 before state 2 tests it, so
    // counters are read live although the enabled states are not. States 1 and 2 each queue story
    // 3.
    mgr->ProcEvtState(*comp);
    EXPECT_EQ(Steps(), (List{"1000(3,0)", "1000(3,0)"})) << "state 1 now, and the counter went past 2";
    EXPECT_TRUE(mgr->mNeedBackAdv);
}

TEST_F(MapEvtListTest, TheRunnerRemovesComponentsByTriggerKind) {
    struct Case {
        EStageEvtCmpType kind;
        bool removed;
    };
    // The board holds the same box every time; only the kind written in the step differs, so that
    // kind alone decides about the removal.
    for (const Case c : {Case{EStageEvtCmpType::MainEvt, false}, Case{EStageEvtCmpType::Npc, false},
                         Case{EStageEvtCmpType::None, false}, Case{EStageEvtCmpType::Block, true},
                         Case{EStageEvtCmpType::RewardBox, true}, Case{EStageEvtCmpType::Global, true},
                         Case{EStageEvtCmpType::PlayerPK, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Play(kOpen, {{0, 0}, {4, 4}});
        AddBlockEvt(2, 3, Box(6, 1, 1));
        // The last argument is the cell as x * 100 + y: 203 stands for (2, 3), just as 24(3,100)
        // in the table above stands for (1, 0).
        mgr->AddProc(24, static_cast<std::int32_t>(c.kind), 203);
        GStageAdvMgr::DoProcEvt();
        EXPECT_EQ(mgr->mEvtCompDic.contains(u"2_3"), !c.removed);
        // Taken from the step even when the component stays.
        EXPECT_EQ(mgr->mNowTrigType, c.kind);
        engine::scene::destroyImmediate(&mgr->object());
    }
}

}  // namespace MapEvtListTest_cpp
