// The board through its real content: "StageMap" and the sample block group and component loaded by name, a stage
// map file read through the resource path, the manager's load with its components, lookups and time scales, and
// the ways out of a map that cannot be played.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/DraggableCamera.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/stage/StageMapBuilder.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_Explore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace StageMapBoardTest_cpp {

using support::stagemap::MapSketch;

// 5 x 5 with the 2 x 2 sample component at (1, 1), a file obstacle inside its footprint and one outside it, and a
// custom block at (4, 0).
MapSketch Sample() {
    MapSketch s;
    s.mapID = 1;
    s.rows = {"....B", ".C...", "..#..", ".....", "...#."};
    return s;
}

TStageEvtComp Comp(std::uint8_t type, std::uint8_t x, std::uint8_t y, std::uint8_t flag,
                   std::vector<std::uint16_t> params = {}) {
    TStageEvtComp c;
    c.compType = type;
    c.posX = x;
    c.posY = y;
    c.blockFlag = flag;
    c.praValAy.assign(params.begin(), params.end());
    TStageEvtState state;
    state.stateFlag = 0;
    state.blockEvtIdxAy.push_back({0});
    c.compStateAy.push_back(state);
    return c;
}

TClientBlockEvt Evt(EStageEvtKind kind) {
    TClientBlockEvt e;
    e.evtType = static_cast<std::uint8_t>(kind);
    return e;
}

class StageMapBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        MapSketch empty;
        empty.mapID = 3;
        MapSketch wide;
        wide.mapID = 4;
        wide.rows.assign(10, std::string(10, '.'));
        support::stagemap::InstallFiles(t, {{"SMAP00001", support::stagemap::SmapBytes(Sample())},
                                            {"SMAP00003", support::stagemap::SmapBytes(empty)},
                                            {"SMAP00004", support::stagemap::SmapBytes(wide)}});
        // The NPC at (3, 3) has no character row: a figure without a model. The chest at (0, 3) is visible.
        GStageMgr::mStageStepData =
            support::stagemap::Step(1, {{0, 0}, {4, 2}, {4, 4}}, {Comp(2, 3, 3, 3, {0, 0, 2}), Comp(3, 0, 3, 3)});
        FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::Init());
        t.stepUntil([] { return GStageAdvMgr::Inst() != nullptr; }, 50);
        mgr = GStageAdvMgr::Inst();
        board = mgr->mStageMap;
    }
    void TearDown() override {
        if (GStageAdvMgr* m = GStageAdvMgr::Inst()) engine::scene::destroyImmediate(&m->object());
        GStageAdvMgr::mInst = nullptr;
        GStageMgr::mStageStepData = TStageStepData{};
        GStageMgr::mNowInAdvMap = false;
        GData::ResetStore();
    }

    void Load(std::int32_t mapID) {
        GStageMgr::mNowInAdvMap = false;
        FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::LoadAdv(mapID, 1, false));
        t.stepUntil([] { return GStageMgr::mNowInAdvMap; }, 200);
        if (!GStageMgr::mNowInAdvMap) ADD_FAILURE() << t.log().dump();
    }
    std::string SpriteAt(const std::string& path) { return ui.sprite(path); }
    std::vector<std::string> Grounds() {
        std::vector<std::string> out;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                const BlockItem* cell = board->GetBlockEvtImg(x, y);
                out.push_back(cell && cell->imgGnd ? cell->imgGnd->spriteName() : "-");
            }
        return out;
    }

    engine::testkit::TestEngine t;
    engine::testkit::UiDriver ui{t};
    GStageAdvMgr* mgr = nullptr;
    Com_StageMap* board = nullptr;
};

TEST_F(StageMapBoardTest, TheSampleBoardIsBuiltFromItsFileAndResources) {
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->Visible()) << "hidden until a map is shown";
    GData::mRandomSeed.seed(7);
    Load(1);
    ASSERT_TRUE(GStageAdvMgr::HasAdvMap()) << t.log().dump();
    EXPECT_TRUE(board->Visible());
    EXPECT_EQ(board->BlockCount(), 25u);
    EXPECT_FLOAT_EQ(engine::clock().timeScale(), 1.3f);

    // Covers on a checkerboard, the start uncovered without an effect.
    const std::string root = "StageMap/panParent/panBlock/";
    EXPECT_EQ(SpriteAt(root + "1_0/S_1_0"), "EICO000b");
    EXPECT_EQ(SpriteAt(root + "2_0/S_2_0"), "EICO000a");
    ASSERT_TRUE(board->GetBlockEvtImg(0, 0)->imgBlock) << ui.dump(ui.find("StageMap/panParent/panBlock/0_0"));
    EXPECT_FLOAT_EQ(board->GetBlockEvtImg(0, 0)->imgBlock->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(board->GetBlockEvtImg(1, 0)->imgBlock->alpha(), 1.0f);
    // Grounds: the custom block's picture, and one of the group's five elsewhere.
    EXPECT_EQ(SpriteAt(root + "4_0/M_4_0"), "p00102");
    for (const std::string& g : Grounds()) EXPECT_TRUE(g >= "p00101" && g <= "p00105") << g;

    // The component's footprint replaces the file's obstacle and adds three more, all related to (1, 1).
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
        EXPECT_TRUE(board->ChkIsObs(x, y));
        EXPECT_EQ(board->GetObsRelate(x, y), (TPoint{1, 1})) << x << "_" << y;
    }
    EXPECT_EQ(board->GetObsRelate(3, 4), (TPoint{-1, -1}));
    const BlockItem* origin = board->GetBlockEvtImg(1, 1);
    ASSERT_TRUE(origin->imgCmp);
    EXPECT_FLOAT_EQ(origin->imgCmp->alpha(), 0.0f);
    board->ShowCompByObs(2, 2, false);
    EXPECT_FLOAT_EQ(origin->imgCmp->alpha(), 1.0f);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
        EXPECT_TRUE(mgr->ChkWalkedPos(x, y));
        EXPECT_FLOAT_EQ(board->GetBlockEvtImg(x, y)->imgBlock->alpha(), 0.0f);
    }
    board->RemoveCompByObs(1, 2);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}})
        EXPECT_FALSE(board->ChkIsObs(x, y));

    // The frame around the grid, the bottom anchor at the last cell.
    const engine::Sprite* frame = ui.find("StageMap/panParent/panBlock/S_Bak(Clone)")->getComponent<engine::Sprite>();
    ASSERT_NE(frame, nullptr) << t.log().dump();
    EXPECT_EQ(frame->width(), 5 * 144 + 6);
    EXPECT_EQ(ui.find("StageMap/panParent/panBlock/Bottom")->transform().localPosition(),
              (engine::Vec3{-288 + 4 * 143 + 72, 396 - 4 * 143 - 157, 0}));

    // Same seed, same grounds.
    const std::vector<std::string> first = Grounds();
    mgr->StartUnload();
    t.stepUntil([] { return !GStageAdvMgr::HasAdvMap(); }, 50);
    t.step(5);
    EXPECT_FLOAT_EQ(engine::clock().timeScale(), 1.0f);
    GData::mRandomSeed.seed(7);
    Load(1);
    EXPECT_EQ(Grounds(), first);
}

TEST_F(StageMapBoardTest, ComponentsAreMadeFromTheStepAndTheServersEvents) {
    mgr->mAdvBlockEvtDic.emplace(u"2_4", Evt(EStageEvtKind::Chance));
    mgr->mAdvBlockEvtDic.emplace(u"3_0", Evt(EStageEvtKind::Chance));
    mgr->mAdvBlockEvtDic.emplace(u"0_3", Evt(EStageEvtKind::Chance));  // the chest's cell: dropped
    mgr->mAdvBlockEvtDic.emplace(u"bad", Evt(EStageEvtKind::Chance));  // not a cell: skipped
    mgr->mAdvBlockEvtDic.emplace(u"4_3", Evt(EStageEvtKind::RewardBox));
    Load(1);
    ASSERT_TRUE(GStageAdvMgr::HasAdvMap());
    TClientBlockEvt monster = Evt(EStageEvtKind::Monster);
    ASSERT_EQ(mgr->mEvtNpcList.size(), 1u);
    EXPECT_EQ(mgr->mEvtNpcList[0]->ID(), 100);
    EXPECT_EQ(mgr->mEvtNpcList[0]->GObj(), nullptr) << "character 0: no model";

    Com_StageEvtComp* chest = mgr->GetCompByPos(0, 3);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->ID(), 101);
    EXPECT_EQ(chest->CompType(), EStageEvtCmpType::RewardBox);
    EXPECT_FALSE(chest->IsRndEvt()) << "the step's chest won its cell";
    EXPECT_EQ(board->GetBlockEvtImg(0, 3)->imgIcon->spriteName(), "EICO004");
    EXPECT_TRUE(mgr->ChkWalkedPos(0, 3)) << "a visible component's cell is walked";

    EXPECT_EQ(mgr->GetCompByID(100, true), nullptr);
    EXPECT_EQ(mgr->GetCompByID(100, false), mgr->mEvtNpcList[0].get());
    EXPECT_EQ(mgr->GetCompByID(200, false), mgr->GetCompByPos(2, 4)) << "the first enumerated of id 200";
    EXPECT_EQ(mgr->GetCompByPos(2, 4)->CompType(), EStageEvtCmpType::Block);
    EXPECT_EQ(board->GetBlockEvtImg(2, 4)->imgIcon->spriteName(), "EICO007");
    EXPECT_EQ(mgr->GetCompNumByType(EStageEvtCmpType::Block), 2);
    EXPECT_EQ(mgr->GetCompNumByType(EStageEvtCmpType::RewardBox), 2);
    EXPECT_EQ(mgr->GetCompNumByType(EStageEvtCmpType::Npc), 1);

    // States are the component's own: enabling one changes neither the step data nor another component.
    mgr->EnableCompStateByID(101, 0, true);
    EXPECT_TRUE((chest->StateAy()[0].stateFlag & 1u) != 0);
    EXPECT_EQ(GStageMgr::mStageStepData.stageEvtCompAy[1].compStateAy[0].stateFlag, 0);

    int shown = 0;
    mgr->ShowCompByID(999, true, [&] { ++shown; });
    mgr->ShowCompByID(101, true, [&] { ++shown; });
    EXPECT_EQ(shown, 1) << "unknown id: no callback; already visible: at once";

    // NPCs may not stand on main events other than the start, nor on visible components.
    EXPECT_TRUE(mgr->ChkNpcCanWalk(0, 0));
    EXPECT_FALSE(mgr->ChkNpcCanWalk(4, 2));
    EXPECT_FALSE(mgr->ChkNpcCanWalk(0, 3));
    EXPECT_TRUE(mgr->ChkNpcCanWalk(2, 4)) << "server events start hidden";
    (void)monster;
}

TEST_F(StageMapBoardTest, TimeScaleFollowsTheShownMap) {
    Load(1);
    EXPECT_FLOAT_EQ(engine::clock().timeScale(), 1.3f);
    GStageAdvMgr::ShowMap(false, false);
    EXPECT_FLOAT_EQ(engine::clock().timeScale(), 1.0f);
    engine::clock().setTimeScale(1.4f);  // a fast automatic battle in between
    GStageAdvMgr::ShowMap(true, false);
    EXPECT_FLOAT_EQ(engine::clock().timeScale(), 1.3f);
}

TEST_F(StageMapBoardTest, MapsWithoutCellsLeaveTheStage) {
    for (const std::int32_t mapID : {2, 3}) {
        SCOPED_TRACE(mapID);
        t.log().clear();
        FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::LoadAdv(mapID, 1, false));
        t.step(60);
        EXPECT_FALSE(GStageAdvMgr::HasAdvMap());
        EXPECT_FALSE(GStageMgr::mNowInAdvMap);
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "has no cells")) << t.log().dump();
        EXPECT_EQ(board->GetLocalPosFromXY(3, 2, 0, 0), (engine::Vec3{141, 110, 0})) << "no division by width 0";
    }
}

TEST_F(StageMapBoardTest, TalkBubbleInTheLastColumnIsMirrored) {
    Load(1);
    board->ShowTalk(4, 1, 1);
    board->ShowTalk(1, 1, 1);
    engine::Transform* talks = board->TalkParentTrans();
    ASSERT_EQ(talks->childCount(), 2);
    engine::SceneObject& last = talks->child(0)->object();
    engine::SceneObject& inner = talks->child(1)->object();
    EXPECT_EQ(last.transform().localPosition(), board->GetLocalPosFromXY(4, 1, -132, 240));
    EXPECT_EQ(inner.transform().localPosition(), board->GetLocalPosFromXY(1, 1, 132, 240));
    EXPECT_EQ(last.transform().find("imgChat")->object().getComponent<engine::Sprite>()->flip(),
              engine::SpriteFlip::Horizontally);
    EXPECT_EQ(inner.transform().find("imgChat")->object().getComponent<engine::Sprite>()->flip(),
              engine::SpriteFlip::Nothing);
}

TEST_F(StageMapBoardTest, ViewPositionsClampToTheAnchorsAndTravelOnlyWhenFar) {
    struct Case {
        engine::Vec3 in;
        engine::Vec3 out;
    };
    // 5 x 5 is narrower and shorter than the view: the top anchor (-360, 468) holds wherever the view is asked to
    // go, the far corner included.
    Load(1);
    for (const Case& c : std::vector<Case>{{{-288.7f, 378.2f, 3}, {0, -172, 3}},
                                           {{500, -100, 0}, {0, -172, 0}},
                                           {{-1000, -173, 0}, {0, -172, 0}},
                                           {{5000, -5000, 0}, {0, -172, 0}}})
        EXPECT_EQ(board->GetViewPos(c.in), c.out) << "5 x 5 " << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(board->GetAdjViewPosTime(engine::Vec3{0, -172, 0}), 0.2f);

    // 10 x 10 is wider and taller: the view moves between the top anchor and the bottom one (1071, -1048).
    Load(4);
    for (const Case& c : std::vector<Case>{{{-1000, 1000, 0}, {0, -172, 0}},
                                           {{300.6f, -300.2f, 0}, {300, -300, 0}},
                                           {{5000, -5000, 0}, {711, -408, 0}}})
        EXPECT_EQ(board->GetViewPos(c.in), c.out) << "10 x 10 " << c.in.x << "," << c.in.y;

    ASSERT_TRUE(t.stepUntil([] { return UI_Explore::ExistAndVisible() && !UI_Explore::Inst()->IsLocked(); }, 400));
    UI_Explore* explore = UI_Explore::Inst();
    board->SetViewPos(0, 0);
    int arrived = 0;
    board->MoveViewPos(1, 1, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1) << "already there: at once";
    EXPECT_FALSE(explore->IsLocked());
    board->MoveViewPos(4, 4, [&] { ++arrived; });
    EXPECT_TRUE(explore->IsLocked());
    EXPECT_EQ(board->ViewPos(), (TPoint{4, 4}));
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(t.stepUntil([&] { return arrived == 2; }, 100));
    EXPECT_EQ(board->MapCamTrans()->localPosition(), (engine::Vec3{284, -194, 0}));
}

// A tap's release lets the drag bounds of the cells bring the view back within them; on a board shorter than the
// view the view the board puts on a low cell must already be there, or the view jumps in the frames after the tap
// and the next tap lands on another cell than the one seen.
TEST_F(StageMapBoardTest, ATapOnALowCellOfAShortBoardLeavesTheViewWhereTheBoardPutIt) {
    Load(1);
    ASSERT_TRUE(t.stepUntil([] { return UI_Explore::ExistAndVisible() && !UI_Explore::Inst()->IsLocked(); }, 400));
    board->SetViewPos(2, 4);
    const engine::Vec3 put = board->MapCamTrans()->localPosition();
    engine::Vec2 at;
    ASSERT_TRUE(ui.screenPoint("StageMap/panParent/panBlock/2_3", at));
    t.input().tap(at);
    t.step(3);
    EXPECT_FALSE(board->DraggableCam()->isMoving());
    t.stepFor(1.0f);
    EXPECT_EQ(board->MapCamTrans()->localPosition(), put);
}

TEST_F(StageMapBoardTest, ThePlayerDragsTheViewOverTheCellsAndItSettlesWithinThem) {
    Load(4);
    // The target's presentation moves the view first; the finger takes it only once the board is the player's.
    ASSERT_TRUE(t.stepUntil([] { return UI_Explore::ExistAndVisible() && !UI_Explore::Inst()->IsLocked(); }, 400));
    ASSERT_NE(board->DraggableCam(), nullptr);
    // No momentum after the release, so that the way of the finger is the way of the view.
    board->DraggableCam()->dragEffect = engine::DragEffect::Spring;
    engine::Transform& cam = *board->MapCamTrans();
    const engine::Vec3 start = cam.localPosition();
    // 10 x 10 cells of 144: the view (720 x 1280) has 720 units to go to the right and 160 downwards.
    const engine::Vec2 centre{360.0f, 640.0f};
    t.input().press(centre);
    t.input().moveTo(centre + engine::Vec2{-300.0f, 100.0f}, 30);
    t.step(32);
    t.input().release();
    t.stepFor(2.0f);
    EXPECT_NEAR(cam.localPosition().x, start.x + 300.0f, 1.0f) << "the cells follow the finger";
    EXPECT_NEAR(cam.localPosition().y, start.y - 100.0f, 1.0f);
    // Far past the first column: back to where the view began, at the board's left and top edges.
    t.input().press(centre);
    t.input().moveTo(centre + engine::Vec2{900.0f, -400.0f}, 30);
    t.step(32);
    t.input().release();
    t.stepFor(2.0f);
    EXPECT_NEAR(cam.localPosition().x, start.x, 4.0f);
    EXPECT_NEAR(cam.localPosition().y, start.y, 4.0f);
    EXPECT_FALSE(board->DraggableCam()->isMoving());
}

TEST_F(StageMapBoardTest, CellEffectsCallBackByKind) {
    Load(1);
    struct Case {
        EStageEvtKind kind;
        std::int32_t x;
        int calls;  // after the effect has had time to end
    };
    const std::vector<Case> cases = {
        {EStageEvtKind::Normal, 2, 0},    {EStageEvtKind::Start, 2, 0},   {EStageEvtKind::PlayerPK, 2, 0},
        {EStageEvtKind::SelChance, 2, 0}, {EStageEvtKind::Preview, 2, 1}, {EStageEvtKind::Chance, 2, 1},
        {EStageEvtKind::Goal, 9, 1},  // no such cell: at once, with no duration
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<float> got;
        board->PlayEvtEff(c.x, 3, c.kind, 1, [&](float secs) { got.push_back(secs); });
        t.stepFor(3.0f);
        EXPECT_EQ(static_cast<int>(got.size()), c.calls);
        if (c.x == 9) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_FLOAT_EQ(got[0], 0.0f);
        }
    }
}

TEST_F(StageMapBoardTest, AStepWithAMapIsPlayedOnTheBoardFromTheStageManagersEvents) {
    TStageStepData& step = GStageMgr::mStageStepData;
    step.advMapID = 1;
    step.advBgID = 1;
    GStageMgr::mProcEvtList = GStageMgr::BuildProcEvtList(step);
    ASSERT_FALSE(GStageMgr::mProcEvtList.empty());
    EXPECT_EQ(GStageMgr::mProcEvtList[0].procType, 5) << "a map step starts on its board";
    GStageMgr::mNowProcEvtIdx = 0;
    GStageMgr::DoProcEvt();
    ASSERT_TRUE(t.stepUntil([] { return GStageMgr::mNowInAdvMap; }, 200)) << t.log().dump();
    // The opening effect, then the target's presentation, hand the board to the player.
    EXPECT_TRUE(t.stepUntil([] { return UI_Explore::ExistAndVisible() && !UI_Explore::Inst()->IsLocked(); }, 400));
    EXPECT_TRUE(GStageAdvMgr::HasAdvMap());
    EXPECT_TRUE(board->Visible());
    EXPECT_EQ(mgr->mNowTurn, 0);
    ASSERT_NE(mgr->mPlayer, nullptr);
    EXPECT_TRUE(mgr->mPlayer->IsSamePos(0, 0));
    EXPECT_EQ(mgr->mEvtNpcList.size(), 1u);
    // From here the stage manager's next events go to the board.
    t.log().clear();
    GStageMgr::DoProc();
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(GStageAdvMgr) list end")) << t.log().dump();
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0) << t.log().dump();
}

}  // namespace StageMapBoardTest_cpp
