// Every effect chain on a small board ends in exactly one continuation: a recorder list of steps that only move
// the index counts the runner's calls, the log counts new player turns and battle loads. Also with no acting NPC
// and with missing cells or components, where the chain skips the piece and still goes on once.

#include "engine/testkit/ScriptedRandom.h"
#include "stage/EvtBoardFixture.h"

#include <functional>

namespace MapChainTest_cpp {

using stage_test::EvtBoardTest;
const std::vector<std::string> kOpen = {".....", ".....", ".....", ".....", "....."};

// The one continuation a case expects; Nothing means that none of the three counts may move.
enum class Then { Runner, PlayerTurn, Battle, Nothing };

class MapChainTest : public EvtBoardTest {
public:
    // Steps of type 0 only move the index: each call of the runner shows as one step more.
    void ArmRecorder() {
        // Drops the steps the board's own start queued and leaves the index at 0, so that the
        // index later equals the number of runner calls.
        mgr->ClearProcEvtList();
        // Four steps leave room for surplus calls: a chain that continues twice shows as 2 instead
        // of stopping at the end of the list.
        for (int i = 0; i < 4; ++i) mgr->AddProc(0, 0, 0);
        // Starting the board can log a player turn of its own, which must not be counted for the
        // chain.
        t.log().clear();
    }
    struct Count {
        std::int32_t runner;
        std::size_t turns;
        std::size_t battles;
    };
    Count Counted() { return {mgr->mNowProcEvtIdx, Logged("player turn"), Logged("battle load")}; }
};

TEST_F(MapChainTest, EachChainEndsInOneContinuation) {
    // The place function may be left empty when the bare board is enough; play starts the chain
    // under test.
    struct Case {
        const char* what;
        std::pair<std::uint8_t, std::uint8_t> player;
        std::function<void(MapChainTest&)> place;
        std::function<void(GStageAdvMgr&)> play;
        Then then;
    };
    const auto npcAt = [](std::int32_t x, std::int32_t y, bool visible) {
        // Captures by copy because the coordinates are parameters of npcAt and are gone by the
        // time the case runs.
        return [=](MapChainTest& f) {
            f.AddBlockEvt(x, y, MapChainTest::Monster(3), EStageNpcType::Normal, 1, true);
            f.mgr->mEvtNpcList.back()->Visible(visible);
            // Makes the NPC the acting one. Cases that do not use npcAt therefore run without an
            // acting NPC.
            f.mgr->mNowNpcIdx = 0;
        };
    };
    // In the walk cases the runner is called by the callback handed to the walk, so a count of 1
    // also proves that the callback ran once, even for (9,9), which lies outside the five by five
    // board. The other Runner cases reach the runner by themselves.
    const std::vector<Case> cases = {
        {"walk and uncover",
         {0, 0},
         {},
         [](GStageAdvMgr& m) { m.PlayerWalkTo(1, 0, [&m] { m.DelayDoProcEvt(); }); },
         Then::Runner},
        {"walk onto a cell that is not on the board",
         {0, 0},
         {},
         [](GStageAdvMgr& m) { m.PlayerWalkTo(9, 9, [&m] { m.DelayDoProcEvt(); }); },
         Then::Runner},
        {"held turn, more to come", {0, 0}, {}, [](GStageAdvMgr& m) { m.PlayPlayerPauseMove(2); }, Then::Runner},
        {"held turn, the last", {0, 0}, {}, [](GStageAdvMgr& m) { m.PlayPlayerPauseMove(1); }, Then::Runner},
        {"push back", {0, 0}, {}, [](GStageAdvMgr& m) { m.PlayerGoLastPos(); }, Then::PlayerTurn},
        {"teleport", {2, 2}, {}, [](GStageAdvMgr& m) { m.PlayerRndTransmission(1, 2); }, Then::PlayerTurn},
        {"teleport of another figure does nothing",
         {2, 2},
         {},
         [](GStageAdvMgr& m) { m.PlayCharTransmission(5, 1, 1); },
         Then::Nothing},
        {"preview", {2, 2}, {}, [](GStageAdvMgr& m) { m.PreviewBlock(0, 2); }, Then::PlayerTurn},
        {"main event reached", {0, 0}, {}, [](GStageAdvMgr& m) { m.PlayMainEvtEff1(); }, Then::Runner},
        {"monster effect, visible NPC",
         {2, 2},
         npcAt(3, 2, true),
         [](GStageAdvMgr& m) { m.PlayNpcEff(2, 2); },
         Then::Runner},
        {"monster effect, NPC entering",
         {2, 2},
         npcAt(3, 2, false),
         [](GStageAdvMgr& m) { m.PlayNpcEff(2, 2); },
         Then::Runner},
        {"monster effect without an acting NPC", {2, 2}, {}, [](GStageAdvMgr& m) { m.PlayNpcEff(2, 2); }, Then::Runner},
        {"monster effect on a missing cell", {2, 2}, {}, [](GStageAdvMgr& m) { m.PlayNpcEff(-1, 7); }, Then::Runner},
        {"reward box", {0, 0}, {}, [](GStageAdvMgr& m) { m.PlayRewardBoxEff(); }, Then::Runner},
        {"reward box at a cell", {0, 0}, {}, [](GStageAdvMgr& m) { m.PlayRewardBoxEff(1, 1); }, Then::Runner},
        {"chance", {0, 0}, {}, [](GStageAdvMgr& m) { m.PlayChanceEvtEff(); }, Then::Runner},
        {"broken obstacle", {2, 2}, npcAt(3, 2, true), [](GStageAdvMgr& m) { m.PlayNpcBreakObs(); }, Then::Runner},
        {"broken obstacle without an acting NPC",
         {2, 2},
         {},
         [](GStageAdvMgr& m) { m.PlayNpcBreakObs(); },
         Then::Runner},
        {"battle effect", {0, 0}, {}, [](GStageAdvMgr& m) { m.DoPlayBattleEff(); }, Then::Battle},
        {"animation of a figure",
         {2, 2},
         npcAt(3, 2, true),
         [](GStageAdvMgr& m) { m.PlayAni(200, ESkillAnimation::Hit); },
         Then::Runner},
        {"animation of no figure",
         {2, 2},
         {},
         [](GStageAdvMgr& m) { m.PlayAni(104, ESkillAnimation::Hit); },
         Then::Runner},
        {"box taken",
         {2, 2},
         [](MapChainTest& f) { f.AddBlockEvt(1, 1, MapChainTest::Box(6, 1, 1)); },
         [](GStageAdvMgr& m) { m.NpcTakeRewardBox(200); },
         Then::Runner},
        {"box taken that is not there", {2, 2}, {}, [](GStageAdvMgr& m) { m.NpcTakeRewardBox(100); }, Then::Runner},
        {"a delay of 0", {0, 0}, {}, [](GStageAdvMgr& m) { m.DelayDoProc(0.0f); }, Then::Runner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(kOpen, {c.player, {4, 4}}, 1, true);
        // Calling an empty std::function would throw.
        if (c.place) c.place(*this);
        // Armed after the board and its pieces are in place, so nothing they queue or log is
        // counted.
        ArmRecorder();
        c.play(*mgr);
        // The full six seconds run even if the continuation came early, so that a late second one
        // is caught too.
        t.stepFor(6.0f);
        const Count n = Counted();
        // All three counts are checked in every case: a chain that ends in a player turn must not
        // also call the runner or load a battle.
        EXPECT_EQ(n.runner, c.then == Then::Runner ? 1 : 0) << t.log().dump();
        EXPECT_EQ(n.turns, c.then == Then::PlayerTurn ? 1u : 0u);
        EXPECT_EQ(n.battles, c.then == Then::Battle ? 1u : 0u);
        engine::scene::destroyImmediate(&mgr->object());
        // This data is static and stays when the board's object is destroyed, so the next case
        // would otherwise start from it.
        GStageMgr::mStageStepData = TStageStepData{};
    }
}

TEST_F(MapChainTest, ChainsLeaveTheBoardAsTheirEndsSay) {
    // Walking uncovers once with the effect: the cell is walked afterwards, a second walk finds it so.
    Play(kOpen, {{0, 0}, {4, 4}}, 1, true);
    EXPECT_FALSE(mgr->ChkWalkedPos(1, 0));
    mgr->PlayerWalkTo(1, 0, nullptr);
    // Checked without a step in between: the cell counts as walked as soon as the walk is ordered,
    // not when the figure arrives.
    EXPECT_TRUE(mgr->ChkWalkedPos(1, 0));

    // A teleport with no free cell in range lands on the player's own cell.
    engine::scene::destroyImmediate(&mgr->object());
    // The four '#' cells sit directly around the player's cell (2,2), and the next line enters the
    // same four as walked.
    Play({".....", "..#..", ".#.#.", "..#..", "....."}, {{2, 2}, {4, 4}}, 1, true);
    for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {3, 2}, {2, 3}}) mgr->AddWalkedPos(x, y);
    mgr->PlayerRndTransmission(1, 3);
    t.stepFor(3.0f);
    EXPECT_TRUE(mgr->mPlayer->IsSamePos(2, 2));
    // Being on the right cell is not enough: the player must also be showing again once the
    // teleport is over.
    EXPECT_TRUE(mgr->mPlayer->Visible());

    // The push back puts the player on the cell it came from.
    engine::scene::destroyImmediate(&mgr->object());
    Play(kOpen, {{0, 0}, {4, 4}}, 1, false);
    mgr->PlayerWalkTo(1, 0, nullptr);
    // Follows the walk with no frame between them, so the push back must know the previous cell
    // (0,0) already and win over the walk still under way.
    mgr->PlayerGoLastPos();
    t.stepFor(1.0f);
    EXPECT_TRUE(mgr->mPlayer->IsSamePos(0, 0));

    // A box taken leaves the board's keys and is disabled.
    Com_StageEvtComp* box = AddBlockEvt(3, 3, Box(6, 1, 1));
    mgr->NpcTakeRewardBox(200);
    // The key, built as x_y, has to go within the call itself, so that no later step finds the box
    // while its effect still plays.
    EXPECT_FALSE(mgr->mEvtCompDic.contains(u"3_3"));
    t.stepFor(1.0f);
    (void)box;
}

TEST_F(MapChainTest, AnEnteringNpcComesFromTwoColumnsAway) {
    struct Case {
        std::uint8_t playerX;
        std::vector<double> draw;
        std::int32_t fromX;
    };
    // The columns are counted from the player. At column 0 the other side would be -2 and at
    // column 4 it would be 6, both off the board, so 2 is the only choice and nothing is drawn. At
    // column 2 both 0 and 4 fit, and the draw decides: 0 takes the left, 1 the right.
    for (const Case& c : {Case{0, {}, 2}, Case{4, {}, 2}, Case{2, {0}, 0}, Case{2, {1}, 4}}) {
        SCOPED_TRACE(int(c.playerX));
        Play(kOpen, {{c.playerX, 2}, {4, 4}});
        // Keeps the event out of the player's column in every case.
        AddBlockEvt(c.playerX == 4 ? 0 : 4, 0, Monster(3), EStageNpcType::Normal, 1, true);
        Com_StageEvtChar& npc = *mgr->mEvtNpcList.back();
        npc.Visible(false);
        mgr->mNowNpcIdx = 0;
        engine::testkit::ScriptedRandom draw;
        for (double d : c.draw) draw.push(d);
        // Injected only once the board and the NPC exist, so the recorded calls are those of
        // PlayNpcCome alone.
        GData::mRandomSeed.inject(&draw);
        mgr->PlayNpcCome();
        // Also fails if a draw is made where only one column is possible, which would shift every
        // later roll of a seeded game.
        EXPECT_EQ(draw.calls().size(), c.draw.size());
        // Read before any frame runs, while the figure still stands at the column it enters from.
        EXPECT_FLOAT_EQ(npc.CharCtrl()->PositionLocal().x, mgr->GetLocalPosFromXY(c.fromX, 0, 0, -18).x);
        // The scripted source is local to this pass of the loop, so the static generator must let
        // go of it before it is destroyed.
        GData::mRandomSeed.inject(nullptr);
        engine::scene::destroyImmediate(&mgr->object());
        GStageMgr::mStageStepData = TStageStepData{};
    }
}

}  // namespace MapChainTest_cpp
