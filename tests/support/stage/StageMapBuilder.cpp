/*
 * Turns a drawn map into stage map bytes and brings them to the game code in one of two ways.
 * InstallFiles puts such bytes into a bundle and the resource index on disk, for tests that go
 * through the loader. MakeBareBoard feeds them straight to the map reader and sets up the board
 * and its manager without resource files. Both the description and the bytes come from Split, so
 * they agree for the same sketch.
 */
#include "support/stage/StageMapBuilder.h"

#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/scene/World.h"
#include "engine/testkit/BundleBuilder.h"
#include "packet/PacketData.h"
#include "res/RMSData.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/tables/StageTables.h"

#include <gtest/gtest.h>

namespace support::stagemap {

namespace {

struct Parts {
    TStageMap head;
    std::vector<TMapBlockObj> blocks;
    std::vector<TMapBlockObj> comps;
    std::vector<TObsObj> obstacles;
};

// Sorts the characters into the lists the file stores. The rows "..#" and "B.." give width 3,
// height 2, an obstacle at (2, 0) and a block at (0, 1). The width is that of the first row, so
// the others must match it, and sizes and positions are bytes, so neither side may exceed 255.
Parts Split(const MapSketch& sketch) {
    Parts p;
    p.head.mapID = sketch.mapID;
    p.head.mapHeight = static_cast<std::uint8_t>(sketch.rows.size());
    p.head.mapWidth = static_cast<std::uint8_t>(sketch.rows.empty() ? 0 : sketch.rows[0].size());
    p.head.defaultBlockGrp = sketch.defaultBlockGrp;
    for (std::size_t y = 0; y < sketch.rows.size(); ++y) {
        for (std::size_t x = 0; x < sketch.rows[y].size(); ++x) {
            const auto px = static_cast<std::uint8_t>(x);
            const auto py = static_cast<std::uint8_t>(y);
            switch (sketch.rows[y][x]) {
                case '#': p.obstacles.push_back({px, py}); break;
                case 'B': p.blocks.push_back({px, py, sketch.blockPic}); break;
                case 'C': p.comps.push_back({px, py, sketch.compID}); break;
                default: break;
            }
        }
    }
    return p;
}

}  // namespace

TStageMap Describe(const MapSketch& sketch) { return Split(sketch).head; }

std::vector<std::uint8_t> SmapBytes(const MapSketch& sketch) {
    const Parts p = Split(sketch);
    return tables::StageMapFile(p.head, p.blocks, p.comps, p.obstacles).bytes();
}

// The index must exist already. A failed ASSERT returns from this function only, so the caller
// goes on unless it checks for fatal failures.
void InstallFiles(engine::testkit::TestEngine& t,
                  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files) {
    const std::string dataDir = t.persistentDir() + "/data";
    engine::testkit::BundleBuilder bundle;
    for (const auto& [name, bytes] : files)
        bundle.addText(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    bundle.writeBinary(dataDir + "/ui/stagemaps.pkg");
    std::optional<std::vector<std::uint8_t>> indexBytes = engine::io::readAll(dataDir + "/ResMagData.txt");
    ASSERT_TRUE(indexBytes.has_value());
    engine::codec::Bytes raw(indexBytes->begin(), indexBytes->end());
    std::optional<RMSData::Map> index = RMSData::Decode(raw);
    ASSERT_TRUE(index.has_value());
    // Folder and bundle name must match the path written above. A name the index already has is
    // redirected to this bundle.
    for (const auto& [name, bytes] : files) index->insert_or_assign(name, ResData("stagemaps", "ui"));
    ASSERT_TRUE(engine::io::writeAll(dataDir + "/ResMagData.txt", RMSData::Encode(*index)));
}

TStageStepData Step(std::int32_t mapID, const std::vector<std::pair<std::uint8_t, std::uint8_t>>& mainCells,
                    const std::vector<TStageEvtComp>& comps) {
    TStageStepData step;
    step.advMapID = mapID;
    // Leaves the given cells as the only main events, in their order, whatever a new step starts
    // with.
    step.mainEvtCompAy.clear();
    for (std::size_t i = 0; i < mainCells.size(); ++i) {
        TStageEvtComp main;
        main.posX = mainCells[i].first;
        main.posY = mainCells[i].second;
        main.compType = 4;
        main.blockFlag = 3;
        step.mainEvtCompAy.push_back(main);
    }
    for (const TStageEvtComp& c : comps) step.stageEvtCompAy.push_back(c);
    return step;
}

GStageAdvMgr* MakeBareBoard(const std::vector<std::string>& rows,
                            const std::vector<std::pair<std::uint8_t, std::uint8_t>>& mainCells) {
    engine::SceneObject* obj = engine::scene::createObject("StageMap");
    GStageAdvMgr* mgr = obj->addComponent<GStageAdvMgr>();
    Com_StageMap* board = obj->addComponent<Com_StageMap>();
    mgr->mStageMap = board;
    // The instance and the step data are static, so they outlast this call and the next call
    // replaces them.
    GStageAdvMgr::mInst = mgr;
    MapSketch sketch;
    sketch.rows = rows;
    PacketData pd;
    pd.PushBytes(SmapBytes(sketch));
    GData::LoadStageMapData(pd, &board->MapDataRef());
    // The map data and the step are both in place before LoadMap runs, and the grids are reset
    // only once the map is loaded. The step's map ID 1 equals the sketch's default mapID.
    GStageMgr::mStageStepData = Step(1, mainCells);
    board->LoadMap();
    mgr->ResetCellGrids();
    return mgr;
}

}  // namespace support::stagemap
