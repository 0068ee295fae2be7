#pragma once

// Stage map files from a compact description, and a way to put them where the resource loader finds them.

#include "data/TStageData.h"
#include "data/TStageMap.h"
#include "engine/testkit/TestEngine.h"

class GStageAdvMgr;

#include <cstdint>
#include <string>
#include <vector>

namespace support::stagemap {

// One row of characters per board row, all of one width: '.' a plain cell, '#' an obstacle, 'B' a custom block
// (picture blockPic), 'C' the origin of the map component compID.
struct MapSketch {
    std::int32_t mapID = 1;
    std::uint16_t defaultBlockGrp = 1;
    std::uint16_t blockPic = 102;
    std::uint16_t compID = 1;
    std::vector<std::string> rows;
};

TStageMap Describe(const MapSketch& sketch);
// The file's bytes, in the order the reader takes them.
std::vector<std::uint8_t> SmapBytes(const MapSketch& sketch);

// Writes the files (name -> bytes) as text assets into a bundle "ui/stagemaps" and adds their names to the index
// that ui_test::InstallLayouts wrote.
void InstallFiles(engine::testkit::TestEngine& t,
                  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files);

// A step with main events at the given cells (start first, goal last) and the given further components.
TStageStepData Step(std::int32_t mapID, const std::vector<std::pair<std::uint8_t, std::uint8_t>>& mainCells,
                    const std::vector<TStageEvtComp>& comps = {});

// The manager and the board on a bare object with the map read from its file and the cells built as bare objects
// (no resources), the step's main events at mainCells; the manager becomes the instance.
GStageAdvMgr* MakeBareBoard(const std::vector<std::string>& rows,
                            const std::vector<std::pair<std::uint8_t, std::uint8_t>>& mainCells);

}  // namespace support::stagemap
