#pragma once

// Fixtures of the stage tables, the exploration map table, and the stage map and story script files, written field
// by field in the order of each file.

#include "data/TAvgData.h"
#include "data/TMapData.h"
#include "data/TStageData.h"
#include "data/TStageMap.h"
#include "support/TableWriter.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace support::tables {

// One row per record, as its dataVer lays it out: the limits from 4, the terrain and reserved bytes from 3, a
// partner count from 4 (below, exactly the first partner, or a zero one). The record's own lists give the counts;
// the steps written are the record's steps (a valid row has clearTimes of them, or one for clearTimes 0).
void writeStageRow(TableWriter& w, const TStageData& row);
TableWriter StageData_C(const std::vector<TStageData>& rows);

// A kind entry of blocks 2 and 3: its key and five bytes (non-zero byte i sets bit i).
struct StageKindBonus {
    std::uint16_t key = 0;
    std::array<std::uint8_t, 5> kinds{};
};
// An entry of block 4: its keys (the last one names it), its stage ids and the trailing skipped value.
struct StageItemBonus {
    std::vector<std::uint16_t> keys;
    std::vector<std::int32_t> stages;
    std::int32_t skipped = 0;
};
TableWriter StageBonus_C(const std::vector<TStageBouns>& bonuses, const std::vector<StageKindBonus>& apKinds,
                         const std::vector<StageKindBonus>& itemKinds, const std::vector<StageItemBonus>& itemLists);

TableWriter Story_C(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& storyCities,
                    const std::vector<std::pair<std::int32_t, std::uint16_t>>& frontierPoints);

// A map of a MapData_C block: its id and its points, each with the byte the loader keeps as the map's Idx.
struct MapFilePoint {
    std::uint8_t idx = 0;
    TMapPointData point;
};
struct MapFileMap {
    std::uint8_t mapId = 0;
    std::vector<MapFilePoint> points;
};
// One block per entry.
TableWriter MapData_C(const std::vector<std::vector<MapFileMap>>& blocks);

// A stage map file from its description: the head, the blocks, the components, then the obstacles (their
// related cells are not in the file).
TableWriter StageMapFile(const TStageMap& head, const std::vector<TMapBlockObj>& blocks,
                         const std::vector<TMapBlockObj>& comps, const std::vector<TObsObj>& obstacles);

// A story script file from its record.
TableWriter AvgFile(const TAvgData& story);

}  // namespace support::tables
