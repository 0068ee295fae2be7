// The figures' range search and paths on small boards: one table of cases on 5 x 5, each a board sketch, a figure
// and what it must reach; plus the teleport draw, the depths and a walk to the figure's own cell.

#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "stage/BoardFixture.h"
#include "stage/Com_StageEvtChar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MapPathFindingTest_cpp {

using Keys = std::vector<std::u16string>;

// Cases fill this by position, so the order of the fields matters: {1, EStageNpcType::Dash, 25, 1,
// 1} is an NPC of the dash kind with move range 25 at (1, 1).
struct Figure {
    std::uint8_t charType;  // 0 the player, 1 an NPC
    EStageNpcType type;
    // How far the figure may move, which is not how far it searches: a case can give the search a
    // larger range, and the path is then still cut to this one.
    std::int32_t range;
    std::int32_t x;
    std::int32_t y;
};

class MapPathFindingTest : public stage_test::BareBoardTest {
protected:
    // The caller owns the figure. It is not entered in the manager here; the chase test does that
    // itself with AddEvtNpc.
    std::unique_ptr<Com_StageEvtChar> Place(const Figure& f) {
        auto c = std::make_unique<Com_StageEvtChar>();
        c->SetMoveData(f.type, f.range, f.charType);
        c->SetNowPos(f.x, f.y);
        return c;
    }
    // Keeps the order in which the search dictionary enumerates its keys, so comparing with a list
    // checks the order of discovery too. The figure's own cell is not among the expected keys.
    static Keys Reached(const Com_StageEvtChar& c) {
        Keys out;
        for (const auto& [key, parent] : c.SearchListDic()) out.push_back(key);
        return out;
    }
};

// Each row gets its own board and figure, runs the range search, compares the reached cells where
// the row lists them, and then asks for a path to the target.
TEST_F(MapPathFindingTest, RangesAndPathsOnFiveByFive) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        // These matter for the player's obstacles: with (1, 2) revealed, 1_2 is missing from the
        // reached cells, while the equal but unrevealed obstacle at (3, 2) is still offered.
        std::vector<std::pair<std::int32_t, std::int32_t>> walked;  // revealed cells
        Figure fig;
        std::int32_t searchRange;  // 0: the figure's move range
        Keys reached;              // empty: not checked
        std::pair<std::int32_t, std::int32_t> target;
        Keys path;  // GetPath / GetDashPath towards the target
        bool dash;
    };
    // The first string is row y = 0 and x counts along it, so ".#.#." as third string puts
    // obstacles at (1, 2) and (3, 2). Keys are written x_y.
    const std::vector<std::string> empty = {".....", ".....", ".....", ".....", "....."};
    // Neighbours are expected in the order left, right, y - 1, y + 1. Where search and move range
    // differ, both count: from (0, 0) the target (4, 1) is 5 steps off and found at search range
    // 25, but move range 2 keeps only 1_0 and 2_0. A flying figure's path holds just the landing
    // cell.
    const std::vector<Case> cases = {
        {"player range 1 at (2, 2)",
         empty,
         {},
         {0, EStageNpcType::Normal, 1, 2, 2},
         0,
         {u"1_2", u"3_2", u"2_1", u"2_3"},
         {3, 2},
         {u"3_2"},
         false},
        {"revealed obstacle left out, unrevealed one kept",
         {".....", ".....", ".#.#.", ".....", "....."},
         {{1, 2}},
         {0, EStageNpcType::Normal, 1, 2, 2},
         0,
         {u"3_2", u"2_1", u"2_3"},
         {1, 2},
         {},
         false},
        {"dash NPC at (1, 1) keeps to row 1 and column 1",
         empty,
         {},
         {1, EStageNpcType::Dash, 25, 1, 1},
         25,
         {u"0_1", u"2_1", u"1_0", u"1_2", u"3_1", u"1_3", u"4_1", u"1_4"},
         {4, 1},
         {u"2_1", u"3_1", u"4_1"},
         false},
        {"target outside the search: no path",
         empty,
         {},
         {1, EStageNpcType::Normal, 1, 0, 0},
         1,
         {u"1_0", u"0_1"},
         {4, 4},
         {},
         false},
        {"5 steps away at range 2: the first 2 cells",
         empty,
         {},
         {1, EStageNpcType::Normal, 2, 0, 0},
         25,
         {},
         {4, 1},
         {u"1_0", u"2_0"},
         false},
        {"a normal NPC walks round obstacles",
         {".#...", ".#...", ".....", ".....", "....."},
         {},
         {1, EStageNpcType::Normal, 9, 0, 0},
         25,
         {},
         {2, 0},
         {u"0_1", u"0_2", u"1_2", u"2_2", u"2_1", u"2_0"},
         false},
        {"fly NPC: one cell", empty, {}, {1, EStageNpcType::Fly, 2, 0, 0}, 2, {}, {2, 0}, {u"2_0"}, true},
        {"dash towards a cell off its lines falls back to its row",
         empty,
         {},
         {1, EStageNpcType::Dash, 4, 0, 0},
         25,
         {},
         {3, 2},
         {u"1_0", u"2_0", u"3_0"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GStageAdvMgr& m = Board(c.rows, {{0, 4}});
        // Cells have to be revealed before the search below, which decides by them which obstacles
        // the player may pick.
        for (const auto& [x, y] : c.walked) m.AddWalkedPos(x, y);
        auto fig = Place(c.fig);
        fig->AviableRangeFind(c.fig.x, c.fig.y, c.searchRange, false, false);
        // Compared before a path is asked for, so the check sees exactly what AviableRangeFind
        // left behind.
        if (!c.reached.empty()) {
            EXPECT_EQ(Reached(*fig), c.reached);
        }
        const Keys path = c.dash ? fig->GetDashPath(c.target.first, c.target.second, c.searchRange, false)
                                 : fig->GetPath(c.target.first, c.target.second, c.searchRange);
        EXPECT_EQ(path, c.path);
        // The next row builds a new board, so this row's manager goes at once and not at the end
        // of the test.
        engine::scene::destroyImmediate(&m.object());
    }
}

TEST_F(MapPathFindingTest, TeleportDrawsInSearchOrderAndStaysWithoutCandidate) {
    Board({".....", ".....", ".....", ".....", "....."}, {{0, 4}});
    auto fig = Place({1, EStageNpcType::Normal, 1, 2, 2});
    // Candidates at distance 2 and 3, in the order the search reached them: index 9 is the second of distance 3.
    engine::testkit::ScriptedRandom draw{9};
    // Injected only after the board is built, so that the single scripted value is left for the
    // teleport.
    GData::mRandomSeed.inject(&draw);
    // The search leaves (2, 2) by 1_2 first, and from there reaches 0_2 first. Expanding 0_2 gives
    // 0_1 and 0_3 as the first two cells of distance 3, at indexes 8 and 9.
    EXPECT_EQ(fig->GetRndTransPos(2, 3), u"0_3");
    ASSERT_EQ(draw.calls().size(), 1u);
    // On 5 x 5 there are 8 cells at distance 2 from the centre and 8 at distance 3; the upper
    // bound of the draw is their count, 16.
    EXPECT_EQ(draw.calls()[0].args, (std::vector<double>{0, 16}));
    // Each value must still parse as two coordinates and a distance after the teleport has used
    // the search.
    for (const auto& [key, parent] : fig->SearchListDic()) {
        std::int32_t x = 0, y = 0, d = 0;
        ASSERT_TRUE(GFunction::GetPosFromStr(parent, x, y, d)) << "distances are kept";
    }

    engine::scene::destroyImmediate(&mgr->object());
    // The board's grounds draw from the same generator; only the teleport's draw is scripted.
    GData::mRandomSeed.inject(nullptr);
    // The last four points are the direct neighbours of (2, 2), so the NPC has no cell to leave by
    // and its own cell is the answer.
    Board({".....", ".....", ".....", ".....", "....."}, {{0, 4}, {1, 2}, {3, 2}, {2, 1}, {2, 3}});
    auto boxed = Place({1, EStageNpcType::Normal, 1, 2, 2});
    GData::mRandomSeed.inject(&draw);
    EXPECT_EQ(boxed->GetRndTransPos(2, 3), u"2_2");
    // The count runs over both halves of the test: the one call is the first teleport's.
    EXPECT_EQ(draw.calls().size(), 1u) << "no draw without a candidate";
}

TEST_F(MapPathFindingTest, DepthFollowsTheModelAndAWalkToItsOwnCellOnlyCallsBack) {
    Board({".....", ".....", ".....", ".....", "....."});
    auto fig = Place({0, EStageNpcType::Normal, 1, 2, 2});
    EXPECT_EQ(fig->GetDepth(), 4) << "no model";
    engine::SceneObject* body = engine::scene::createObject("body");
    auto* ctrl = body->addComponent<ModelAnimController>();
    fig->AttachModel(ctrl);
    // Depth goes in steps and not with every unit of height: 396 and 495 share depth 4, 596 gives
    // 6.
    for (const auto& [y, depth] : std::vector<std::pair<float, int>>{{396.0f, 4}, {495.0f, 4}, {596.0f, 6}}) {
        ctrl->PositionLocal({0.0f, y, 0.0f});
        EXPECT_EQ(fig->GetDepth(), depth) << y;
    }
    int calls = 0;
    // No engine step follows, so the callback has to run inside WalkTo itself.
    fig->WalkTo(2, 2, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fig->IsMoved());
    EXPECT_TRUE(fig->IsSamePos(2, 2));
}

// A chase's search ends once it reaches its target, and a search marks the NPCs' cells once instead of scanning
// them per cell: both must leave every path and every cell test as the whole-board scan gives them.
TEST_F(MapPathFindingTest, AChaseEndingAtItsTargetWalksTheWholeSearchsPath) {
    const std::vector<std::string> rows = {"..........", ".##...#...", "...#..#.#.", ".#....#...", "...##.....",
                                           "......###.", ".#.#......", ".#...##.#.", "...#......", ".........."};
    GStageAdvMgr& m = Board(rows);
    const std::vector<std::pair<std::int32_t, std::int32_t>> npcCells = {{4, 3}, {7, 8}, {2, 5}, {9, 1}};
    for (std::size_t i = 0; i < npcCells.size(); ++i) {
        auto npc = Place({1, EStageNpcType::Normal, 1, npcCells[i].first, npcCells[i].second});
        // Set before the move below, after which npc no longer holds the figure.
        npc->Visible(i != 3);  // a hidden NPC blocks nothing
        m.AddEvtNpc(std::move(npc));
    }
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 10; ++x) {
            // The scan's answer is taken before the marks exist. They live until the end of the
            // iteration, so the next cell starts with a plain scan again.
            const bool scanned = m.ChkNpcCanWalk(x, y);
            const GStageAdvMgr::NpcCellMarks marks(&m);
            EXPECT_EQ(m.ChkNpcCanWalk(x, y), scanned) << x << "," << y;
        }
    const EStageNpcType types[] = {EStageNpcType::Normal, EStageNpcType::Fly, EStageNpcType::Dash,
                                   EStageNpcType::Break};
    const std::pair<std::int32_t, std::int32_t> targets[] = {{0, 0}, {9, 9}, {5, 0}, {0, 6}, {8, 4}, {3, 3}};
    for (const EStageNpcType type : types)
        for (const auto& [tx, ty] : targets) {
            auto chaser = Place({1, type, 3, 6, 6});
            const bool straight = type == EStageNpcType::Fly || type == EStageNpcType::Dash;
            // Range 100 cannot cut a search on 100 cells, as a path without repeats has at most 99
            // steps. The chaser's move range 3 still shortens the path.
            chaser->AviableRangeFind(6, 6, 100, false, false);
            // Both reference paths are read before FindAutoMovePath, which searches anew on the
            // same figure.
            const Keys whole = straight ? chaser->GetDashPath(tx, ty, 100, false) : chaser->GetPath(tx, ty, 100);
            const Keys wholeWalk = chaser->GetPath(tx, ty, 0);
            EXPECT_EQ(chaser->FindAutoMovePath(tx, ty, 100), whole)
                << static_cast<int>(type) << " to " << tx << "," << ty;
            EXPECT_EQ(chaser->GetPath(tx, ty, 0), wholeWalk) << "the walk reads the same search afterwards";
        }
}

}  // namespace MapPathFindingTest_cpp
