#pragma once

// A board without its resources: the manager and the board on a bare object, a map from a sketch, and the cells
// built as bare objects, so that rules on cells and figures are checked on the real classes.

#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "packet/PacketData.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/stage/StageMapBuilder.h"

#include <gtest/gtest.h>

namespace stage_test {

class BareBoardTest : public ::testing::Test {
protected:
    void SetUp() override { GData::ResetStore(); }
    void TearDown() override {
        GStageAdvMgr::mInst = nullptr;
        GStageMgr::mStageStepData = TStageStepData{};
        GData::mRandomSeed.inject(nullptr);
        GData::ResetStore();
    }

    // Builds the board from rows and makes the manager the instance.
    GStageAdvMgr& Board(const std::vector<std::string>& rows,
                        const std::vector<std::pair<std::uint8_t, std::uint8_t>>& mainCells = {{0, 0}}) {
        engine::SceneObject* obj = engine::scene::createObject("StageMap");
        mgr = obj->addComponent<GStageAdvMgr>();
        board = obj->addComponent<Com_StageMap>();
        mgr->mStageMap = board;
        GStageAdvMgr::mInst = mgr;
        support::stagemap::MapSketch sketch;
        sketch.rows = rows;
        const std::vector<std::uint8_t> bytes = support::stagemap::SmapBytes(sketch);
        PacketData pd;
        pd.PushBytes(bytes);
        GData::LoadStageMapData(pd, &board->MapDataRef());
        GStageMgr::mStageStepData = support::stagemap::Step(1, mainCells);
        board->LoadMap();
        mgr->ResetCellGrids();
        return *mgr;
    }

    engine::testkit::TestEngine t;
    GStageAdvMgr* mgr = nullptr;
    Com_StageMap* board = nullptr;
};

}  // namespace stage_test
