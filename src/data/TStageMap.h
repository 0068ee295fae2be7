#pragma once

#include "data/TCommItemData.h"
#include "data/TStageData.h"
#include "engine/core/Containers.h"
#include "engine/core/Math.h"
#include "packet/RecordFields.h"

#include <cstdint>
#include <string>
#include <vector>

// A stage map file's board and the small records the adventure map keeps about its cells.

// A custom block (its picture id, whose hundreds give its block group) or a component (its id) on a cell.
struct TMapBlockObj {
    std::uint8_t posX = 0;
    std::uint8_t posY = 0;
    std::uint16_t customObj = 0;
};
RECORD_FIELDS(TMapBlockObj, posX, posY, customObj);

// A cell that cannot be entered, and the cell of the component covering it (-1, -1 when none).
struct TObsObj {
    std::uint8_t posX = 0;
    std::uint8_t posY = 0;
    std::int32_t relateCmpX = -1;
    std::int32_t relateCmpY = -1;
};
RECORD_FIELDS(TObsObj, posX, posY, relateCmpX, relateCmpY);

// The board of one stage map. Cells are keyed "x_y" (GFunction::GetKeyStr); the dictionaries keep file order.
struct TStageMap {
    std::int32_t mapID = 0;
    std::uint8_t mapWidth = 0;
    std::uint8_t mapHeight = 0;
    // The group of every cell without a custom block.
    std::uint16_t defaultBlockGrp = 0;
    engine::OrderedMap<std::u16string, TMapBlockObj> customBlockDic;
    engine::OrderedMap<std::u16string, TMapBlockObj> customCompDic;
    engine::OrderedMap<std::u16string, TObsObj> obstacleDic;

    void Clear() { *this = TStageMap{}; }
    bool Contains(std::int32_t posX, std::int32_t posY) const {
        return posX >= 0 && posY >= 0 && posX < mapWidth && posY < mapHeight;
    }
};

// An item offered by a cell event.
struct TEvtItemData {
    std::uint16_t praID = 0;
    std::uint8_t isAdd = 0;
    TCommItemData rewardItem;
};
RECORD_FIELDS(TEvtItemData, praID, isAdd, rewardItem);

// An event the game server places on a cell of the adventure map.
struct TClientBlockEvt {
    std::uint8_t evtType = 0;
    std::int32_t praVal1 = 0;
    std::int32_t praVal2 = 0;
    TStageBattle battleData;
    std::vector<TEvtItemData> itemDataAy;

    void Clear() { *this = TClientBlockEvt{}; }
    // A new array of fresh items when the length differs; the old items are not kept. A negative size is refused.
    void SetItemDataAy(std::int32_t newSize) {
        if (newSize < 0 || static_cast<std::size_t>(newSize) == itemDataAy.size()) return;
        itemDataAy.assign(static_cast<std::size_t>(newSize), TEvtItemData{});
    }
};
RECORD_FIELDS(TClientBlockEvt, evtType, praVal1, praVal2, battleData, itemDataAy);

// A move order for a world object: where to and in how many seconds.
struct TMoveTo {
    engine::Vec3 endPos;
    float spendSecs = 0.0f;
};
