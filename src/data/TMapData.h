#pragma once

#include "packet/RecordFields.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The exploration maps and their points, and the grid point of the stage maps.

// Kind 2: the stage CondPar is fully cleared; kind 3: the story stage CondPar is cleared.
struct TMapPointCond {
    std::uint8_t PointCond = 0;
    std::int32_t CondPar = 0;
};
RECORD_FIELDS(TMapPointCond, PointCond, CondPar);

// One point of a map. The table leaves PointType and the further costs at 0.
struct TMapPointData {
    std::uint8_t MapId = 0;
    std::uint8_t PointType = 0;
    std::uint16_t PointId = 0;
    TMapPointCond PointCond;
    std::uint8_t CostAP = 0;
    std::uint8_t CostItem1 = 0;
    std::int32_t Cost1 = 0;
    std::int32_t Cost2 = 0;
    std::uint8_t CostItem2 = 0;
    std::int32_t Cost3 = 0;
    std::int32_t Cost4 = 0;
    std::uint8_t eventType = 0;
    std::uint16_t BackPointId = 0;
};
RECORD_FIELDS(TMapPointData, MapId, PointType, PointId, PointCond, CostAP, CostItem1, Cost1, Cost2, CostItem2, Cost3,
              Cost4, eventType, BackPointId);

// One exploration map; MapCount and mapName are not in the table.
struct TMapData {
    std::uint8_t MapId = 0;
    std::uint8_t MapCount = 0;
    std::uint8_t Idx = 0;
    // Where the player stands on this map.
    std::uint16_t NowPointId = 0;
    std::u16string mapName;
    std::vector<TMapPointData> MapPoint;

    void SetNowPointId(std::uint16_t aId) { NowPointId = aId; }
};
RECORD_FIELDS(TMapData, MapId, MapCount, Idx, NowPointId, mapName, MapPoint);

// A cell position on a grid.
struct TPoint {
    std::int32_t pX = 0;
    std::int32_t pY = 0;

    void SetPos(std::int32_t posX, std::int32_t posY) {
        pX = posX;
        pY = posY;
    }
    void SetPos(const TPoint& point) { SetPos(point.pX, point.pY); }
    bool Equals(const TPoint& other) const { return pX == other.pX && pY == other.pY; }
    friend bool operator==(const TPoint& a, const TPoint& b) { return a.Equals(b); }
    std::size_t GetHashCode() const {
        return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(static_cast<std::uint32_t>(pX)) << 32 |
                                          static_cast<std::uint32_t>(pY));
    }
};
RECORD_FIELDS(TPoint, pX, pY);

template <>
struct std::hash<TPoint> {
    std::size_t operator()(const TPoint& p) const { return p.GetHashCode(); }
};
