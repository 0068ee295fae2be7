// Captures of the sample board: covers on a checkerboard, grounds, the 2 x 2 component revealed, a talk bubble in
// the last column, then the mask over it.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/stage/StageMapBuilder.h"
#include "support/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

namespace StageMapCaptureTest_cpp {

TEST(StageMapCaptureTest, TheSampleBoardWithATalkBubbleAndTheMask) {
    // The test keeps its own share of the backend, because the config takes a copy of the pointer
    // and saveCapture reads the drawn frames from this one later.
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        c.renderBackend = capture;
        c.loadFont = true;
    });
    GData::ResetStore();
    ui_test::InstallLayouts(t);
    support::stagemap::MapSketch sketch;
    // The C stands in row 1, column 1, which is the cell that ShowCompByObs(1, 1) names below.
    sketch.rows = {"....B", ".C...", "..#..", ".....", "...#."};
    support::stagemap::InstallFiles(t, {{"SMAP00001", support::stagemap::SmapBytes(sketch)}});
    GStageMgr::mStageStepData = support::stagemap::Step(1, {{0, 0}, {4, 2}, {4, 4}});
    FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::Init());
    // Init runs as a frame task, so the manager appears some steps later; the wait has to end
    // before Inst() is dereferenced below.
    ASSERT_TRUE(t.stepUntil([] { return GStageAdvMgr::Inst() != nullptr; }, 50));
    FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::LoadAdv(1, 1, false));
    ASSERT_TRUE(t.stepUntil([] { return GStageMgr::mNowInAdvMap; }, 200));
    Com_StageMap* board = GStageAdvMgr::Inst()->mStageMap;
    board->ShowCompByObs(1, 1, false);
    board->SetBlockEvtImg(4, 2, EStageEvtKind::Middle);
    board->ShowTalk(4, 1, 1);
    t.stepFor(0.6f);
    const std::string shot = engine::testkit::saveCapture(*capture, "stage_map_board");
    EXPECT_TRUE(engine::io::exists(shot));

    board->MapMask(true);
    // The mask needs new frames: a capture taken right after MapMask would still hold the board
    // drawn before it.
    t.step(2);
    const std::string masked = engine::testkit::saveCapture(*capture, "stage_map_mask");
    EXPECT_TRUE(engine::io::exists(masked));
    // The manager pointer and the stage values are static and outlive the test. Left set, mInst
    // would dangle and a later wait for Inst() would end at once.
    engine::scene::destroyImmediate(&GStageAdvMgr::Inst()->object());
    GStageAdvMgr::mInst = nullptr;
    GStageMgr::mStageStepData = TStageStepData{};
    GStageMgr::mNowInAdvMap = false;
    GData::ResetStore();
}

}  // namespace StageMapCaptureTest_cpp
