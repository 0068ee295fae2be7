// The on-demand files: stage maps ("SMAP%05d") and story scripts ("SAVG%05d").

#include "data/GData.h"
#include "data/GLookups.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <cstdint>
#include <string>

namespace {

// Fills a stage map or a story script that the caller owns from the packet of its file. Both
// loaders log and return on a null target, clear the record, and leave it cleared when the packet
// is empty. The head is read first because the rest depends on it: the board size decides which
// cells are accepted, and the story's counts size its lists before they are filled.
void LogError(const std::string& text) { engine::log(engine::LogLevel::Error, "GData", text); }

// A cell outside the board would be drawn and walked on nowhere; it is refused, never stored.
template <class Obj>
void ReadCells(PacketData& pd, TStageMap& map, engine::OrderedMap<std::u16string, Obj>& dic, const char* what) {
    const std::int32_t n = tableread::CappedCount(pd, pd.Get<std::uint16_t>());
    for (std::int32_t i = 0; i < n; ++i) {
        Obj obj;
        obj.posX = pd.Get<std::uint8_t>();
        obj.posY = pd.Get<std::uint8_t>();
        // Only cell types that have a customObj member carry these two bytes, so a cell takes four
        // bytes for them and two for the others.
        if constexpr (requires { obj.customObj; }) obj.customObj = pd.Get<std::uint16_t>();
        // The check comes after the whole cell is read, so skipping a refused one leaves the
        // cursor at the next cell.
        if (!map.Contains(obj.posX, obj.posY)) {
            LogError("LoadStageMapData map " + std::to_string(map.mapID) + " " + what + " " + std::to_string(obj.posX) +
                     "_" + std::to_string(obj.posY) + " outside " + std::to_string(map.mapWidth) + "x" +
                     std::to_string(map.mapHeight));
            continue;
        }
        // The key is made from the position, so a second cell at the same place is ignored and the
        // first one stays.
        std::u16string key = GLookups::GetKeyStr(obj.posX, obj.posY, 0);
        if (!dic.contains(key)) dic.emplace(std::move(key), obj);
    }
}

}  // namespace

void GData::LoadStageMapData(PacketData& packData, TStageMap* mapData) {
    if (mapData == nullptr) {
        LogError("LoadStageMapData param mapData null");
        return;
    }
    TStageMap& map = *mapData;
    // Cleared before the size check, so that an empty packet does not leave the previous map in a
    // reused record.
    map.Clear();
    if (packData.Size() == 0) return;
    map.mapID = packData.Get<std::int32_t>();
    map.mapWidth = packData.Get<std::uint8_t>();
    map.mapHeight = packData.Get<std::uint8_t>();
    map.defaultBlockGrp = packData.Get<std::uint16_t>();
    // The three lists follow each other in this order with nothing to mark them. Width and height
    // must be set by now, since ReadCells tests each cell against them.
    ReadCells(packData, map, map.customBlockDic, "block");
    ReadCells(packData, map, map.customCompDic, "component");
    ReadCells(packData, map, map.obstacleDic, "obstacle");
}

void GData::LoadAvgData(PacketData& packData, TAvgData* avgData) {
    if (avgData == nullptr) {
        LogError("LoadAvgData param avgData null");
        return;
    }
    TAvgData& avg = *avgData;
    avg.Clear();
    if (packData.Size() == 0) return;
    avg.avgID = packData.Get<std::uint16_t>();
    avg.initBgPicID = packData.Get<std::uint16_t>();
    avg.initBgmID = packData.Get<std::uint16_t>();
    const std::uint16_t actors = packData.Get<std::uint16_t>();
    // A count equal to the limit is accepted. Above it the load stops, because the events behind
    // the actors could not be found without reading them; the record keeps only its three head
    // ids.
    if (actors > TAvgData::kMaxActor) {
        LogError("LoadAvgData story " + std::to_string(avg.avgID) + " actor count " + std::to_string(actors) +
                 " above " + std::to_string(TAvgData::kMaxActor));
        return;
    }
    avg.SetActorAy(actors);
    for (std::uint16_t& actor : avg.actorAy) actor = packData.Get<std::uint16_t>();
    const std::uint16_t events = packData.Get<std::uint16_t>();
    // Stopping here keeps the head and the actors already read, with no events.
    if (events > TAvgData::kMaxEvent) {
        LogError("LoadAvgData story " + std::to_string(avg.avgID) + " event count " + std::to_string(events) +
                 " above " + std::to_string(TAvgData::kMaxEvent));
        return;
    }
    // The list gets its final size first, and the loop then fills exactly that many events.
    avg.SetAvgEventAy(events);
    for (TAvgEvent& evt : avg.avgEventAy) {
        evt.eventID = packData.Get<std::uint16_t>();
        evt.effID = packData.Get<std::uint16_t>();
        // Bounded by the bytes left: a cut-short file must not allocate a full count of zeros per event.
        evt.SetPraAy(tableread::CappedCount(packData, packData.Get<std::uint16_t>()));
        for (std::int32_t& v : evt.praAy) v = packData.Get<std::int32_t>();
    }
}
