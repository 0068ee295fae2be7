// The NPC half of the turn: the walks an automatic move is cut into (one table of boards and figures), the stage
// counters, the NPC order, a held player's turn, and a monster's turn that ends in a battle and comes back.

#include "stage/EvtBoardFixture.h"
#include "ui/explore/UI_Explore.h"

namespace MapNpcTurnTest_cpp {

using stage_test::EvtBoardTest;
using List = std::vector<std::string>;
const std::vector<std::string> kOpen = {".....", ".....", ".....", ".....", "....."};

class MapNpcTurnTest : public EvtBoardTest {};

TEST_F(MapNpcTurnTest, AutomaticMovesAreCutIntoStraightRuns) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::pair<std::uint8_t, std::uint8_t> player;
        std::pair<std::int32_t, std::int32_t> npc;
        EStageNpcType type;
        std::int32_t range;
        std::uint16_t battleID;  // 0: a map NPC
        List steps;
    };
    // In the corner cases the "#" is cell (0, 1), so the walker goes from (0, 0) by way of (1, 0)
    // and needs two runs of type 14, while the flyer needs one. From (4, 2) a range of 2 ends at
    // (2, 2), short of the player, so no battle is queued.
    const std::vector<Case> cases = {
        {"a monster two cells away in a line",
         kOpen,
         {0, 2},
         {2, 2},
         EStageNpcType::Normal,
         2,
         31,
         {"14(0,2)", "11(0,2)", "3(31,0)", "4(0,0)", "7(0,0)"}},
        {"a monster turning once walks to the corner first",
         {".....", "#....", ".....", ".....", "....."},
         {1, 1},
         {0, 0},
         EStageNpcType::Normal,
         2,
         31,
         {"14(1,0)", "14(1,1)", "11(1,1)", "3(31,0)", "4(0,0)", "7(0,0)"}},
        {"a flying monster takes no corner",
         {".....", "#....", ".....", ".....", "....."},
         {1, 1},
         {0, 0},
         EStageNpcType::Fly,
         2,
         31,
         {"14(1,1)", "11(1,1)", "3(31,0)", "4(0,0)", "7(0,0)"}},
        {"a monster whose target lies beyond its range walks its range",
         kOpen,
         {0, 2},
         {4, 2},
         EStageNpcType::Normal,
         2,
         31,
         {"14(2,2)"}},
        {"a walking map NPC stops before the player", kOpen, {0, 2}, {3, 2}, EStageNpcType::Normal, 3, 0, {"14(1,2)"}},
        {"a map NPC next to the player stays", kOpen, {0, 2}, {1, 2}, EStageNpcType::Normal, 3, 0, {}},
        {"a breaking NPC breaks a two-cell obstacle once",
         {".....", ".....", ".##..", ".....", "....."},
         {0, 2},
         {3, 2},
         EStageNpcType::Break,
         3,
         0,
         {"14(2,2)", "15(2,2)", "14(1,2)"}},
        {"a dashing NPC queues nothing for the obstacle it crosses",
         {".....", ".....", ".#...", ".....", "....."},
         {0, 2},
         {3, 2},
         EStageNpcType::Dash,
         3,
         0,
         {"14(1,2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.rows, {c.player, {4, 4}});
        // The cells of one obstacle share its origin.
        for (auto it = board->MapDataRef().obstacleDic.begin(); it != board->MapDataRef().obstacleDic.end(); ++it) {
            // Every obstacle cell gets the origin (1, 2). In the breaking case this joins (1, 2)
            // and (2, 2) into one obstacle, so 15(2,2) is queued and no second break follows for
            // (1, 2).
            it.value().relateCmpX = 1;
            it.value().relateCmpY = 2;
        }
        // A monster needs a block event that carries its battle. A map NPC is a bare component and
        // gets its movement type and range separately.
        if (c.battleID != 0) {
            AddBlockEvt(c.npc.first, c.npc.second, Monster(c.battleID), c.type, c.range);
        } else {
            AddComp(EStageEvtCmpType::Npc, static_cast<std::uint8_t>(c.npc.first),
                    static_cast<std::uint8_t>(c.npc.second), true);
            // back() is the NPC that the call above has just added.
            mgr->mEvtNpcList.back()->SetMoveData(c.type, c.range, 1);
        }
        // ProcNpcAutoMove is called directly here, so the turn state is set by hand: the NPCs'
        // half, with the first NPC acting.
        mgr->mNowTurn = 1;
        mgr->mNowNpcIdx = 0;
        mgr->ProcNpcAutoMove(mgr->mPlayer->NowPos(), *mgr->mEvtNpcList[0]);
        EXPECT_EQ(Steps(), c.steps);
        engine::scene::destroyImmediate(&mgr->object());
        GStageMgr::mStageStepData = TStageStepData{};
    }
}

TEST_F(MapNpcTurnTest, CountersTestAndChangeWithinSixteenBits) {
    Play(kOpen, {{0, 0}, {4, 4}});
    // Even 0 against 0 fails without a global component, and the change on the next line has
    // nothing to act on.
    EXPECT_FALSE(mgr->ChkCounter(0, 0, 0)) << "no global component, no counters";
    mgr->AddCounterVal(0, 5);
    AddComp(EStageEvtCmpType::Global, 0, 0, false, {}, {0, 65530, 3});
    struct Case {
        std::int32_t idx, type, value;
        bool holds;
    };
    // Counter 2 holds 3, so type 2 passes against 5 and type 4 against 2. Type 6 is no known
    // comparison and fails. Positions 3 and -1 lie outside the three counters and fail even when
    // compared with 0.
    for (const Case c :
         {Case{2, 2, 5, true}, Case{2, 5, 3, true}, Case{2, 1, 3, false}, Case{2, 0, 3, true}, Case{2, 3, 2, false},
          Case{2, 4, 2, true}, Case{2, 6, 3, false}, Case{3, 0, 0, false}, Case{-1, 0, 0, false}})
        EXPECT_EQ(mgr->ChkCounter(c.idx, c.type, c.value), c.holds) << c.idx << " " << c.type << " " << c.value;
    // 3 less 7 would wrap to 65,532 in sixteen bits, and 65,530 plus 100 to 94; both stop at the
    // limit instead. Position 9 does not exist and is ignored.
    mgr->AddCounterVal(2, -7);
    mgr->AddCounterVal(1, 100);
    mgr->AddCounterVal(9, 1);
    const auto& counters = mgr->GetCompByType(EStageEvtCmpType::Global)->CounterValAy();
    EXPECT_EQ(counters, (std::vector<std::uint16_t>{0, 65535, 0})) << "floored at 0, held at 65,535";
}

TEST_F(MapNpcTurnTest, VisibleNpcsComeFirstOnlyWhenAskedTo) {
    Play(kOpen, {{0, 0}, {4, 4}});
    // The last argument is visibility: the NPC at x = 2 is hidden and gets id 101.
    for (std::uint8_t x : {1, 2, 3}) AddComp(EStageEvtCmpType::Npc, x, 3, x != 2);
    const auto order = [&] {
        std::vector<std::int32_t> ids;
        for (const auto& npc : mgr->mEvtNpcList) ids.push_back(npc->ID());
        return ids;
    };
    // The flag is static and shared by all NPCs, so the test sets it outright and does not rely on
    // what adding them left behind.
    Com_StageEvtChar::mIsNeedResort = false;
    mgr->SortEvtNpcList();
    EXPECT_EQ(order(), (std::vector<std::int32_t>{100, 101, 102}));
    Com_StageEvtChar::mIsNeedResort = true;
    // The hidden 101 moves behind 102, the visible ones keep their order, and the flag is used up
    // by the sort.
    mgr->SortEvtNpcList();
    EXPECT_EQ(order(), (std::vector<std::int32_t>{100, 102, 101}));
    EXPECT_FALSE(Com_StageEvtChar::mIsNeedResort);
}

TEST_F(MapNpcTurnTest, AHeldPlayerPaysAndPassesTheTurn) {
    Play(kOpen, {{0, 0}, {4, 4}});
    TSkill pause;
    pause.skillID = 77;
    pause.skillEffID = GStageAdvMgr::kEffPauseMove;
    GData::mSkillDic[77] = pause;
    // The debuff names skill 77, which is why that skill is registered first with the same effect.
    GStageAdvMgr::mDebuffList.push_back({77, GStageAdvMgr::kEffPauseMove, 2, 3, -1, 0, 0});
    GStageAdvMgr::mResNow = {1, 10};
    GStageAdvMgr::mMoveCost = {3, 2};
    mgr->StartPlayerTurn();
    // The cost is paid although the player cannot move: 1 less 3 stops at 0, and 10 less 2 leaves
    // 8.
    EXPECT_EQ(GStageAdvMgr::mResNow, (std::array<std::int32_t, 2>{0, 8})) << "a cost above the amount leaves 0";
    // Read before time is stepped, since the next player turn begins within those three seconds.
    EXPECT_EQ(GStageAdvMgr::mDebuffList[0].mNowTurn, 1);
    t.stepFor(3.0f);
    EXPECT_EQ(Logged("npc turn"), 1u) << t.log().dump();
    EXPECT_EQ(Logged("player turn"), 2u) << "held, then the next turn after the NPCs";
}

TEST_F(MapNpcTurnTest, AMonsterChasesThePlayerIntoABattleAndTheTurnComesBack) {
    Play(kOpen, {{0, 2}, {4, 4}});
    // Two cells from the player with a range of 2, so the chase reaches (0, 2) in a single turn.
    AddBlockEvt(2, 2, Monster(31), EStageNpcType::Normal, 2);
    mgr->StartZombieTurn();
    // HasAdvMap is asked first so that board is not touched once the map is gone. The wait also
    // ends after its limit, so the expectations below are what prove that the battle began.
    t.stepUntil([&] { return !GStageAdvMgr::HasAdvMap() || !board->Visible(); }, 200);
    EXPECT_FALSE(board->Visible()) << "the battle hides the board";
    EXPECT_TRUE(mgr->mEvtNpcList[0]->IsSamePos(0, 2));
    // The result has to be set before DoProc, which carries the stage on from the battle.
    GStageMgr::SetBattleWin(true);
    GStageMgr::DoProc();
    // StartPlayerTurn was not called in this test, so the first "player turn" in the log is the
    // one that follows the battle.
    t.stepUntil([&] { return Logged("player turn") > 0; }, 200);
    EXPECT_TRUE(board->Visible());
    // Back in the player's half: turn 0, with -2 in place of an NPC position.
    EXPECT_EQ(mgr->mNowTurn, 0);
    EXPECT_EQ(mgr->mNowNpcIdx, -2);
    EXPECT_TRUE(mgr->mEvtNpcList.empty()) << "the beaten monster on the player's cell is gone";
}

}  // namespace MapNpcTurnTest_cpp
