#pragma once

// A board without its resources: the manager and the board on a bare object, a map from a sketch, and the cells
// built as bare objects, so that rules on cells and figures are checked on the real classes.

#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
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
        mgr = support::stagemap::MakeBareBoard(rows, mainCells);
        board = mgr->mStageMap;
        return *mgr;
    }

    engine::testkit::TestEngine t;
    GStageAdvMgr* mgr = nullptr;
    Com_StageMap* board = nullptr;
};

}  // namespace stage_test
