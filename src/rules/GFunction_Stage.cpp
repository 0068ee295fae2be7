// The look-ups of the stage and map tables and the player's stage progress.

#include "app/GPlayerPrefs.h"
#include "data/GData.h"
#include "engine/runtime/Engine.h"
#include "rules/GFunction.h"

#include <string>

const TStageData& GFunction::GetStageData(std::int32_t stageID) {
    static const TStageData kEmpty{};
    const auto it = GData::mStageDic.find(stageID);
    return it != GData::mStageDic.end() ? it->second : kEmpty;
}

std::u16string GFunction::GetKeyStr(std::int32_t posX, std::int32_t posY, std::int32_t posDistance) {
    std::string key = std::to_string(posX) + "_" + std::to_string(posY);
    if (posDistance >= 1) key += "_" + std::to_string(posDistance);
    return std::u16string(key.begin(), key.end());
}

std::int32_t GFunction::GetStageState(std::int32_t stageID) {
    if (ChkStoryStage(stageID)) return stageID == GData::mNowStoryStageID ? GData::mNowStoryStageStat : -1;
    if (stageID >= 100000 && stageID != 1000000) {
        const auto it = GData::mStageStatDic.find(stageID);
        if (it == GData::mStageStatDic.end()) return -1;
        const std::uint8_t stat = it->second;
        const TStageData& stage = GetStageData(stageID);
        if (stage.clearTimes != 0) return stat & 0x7F;
        if (!stage.clearCollectItemAy.empty()) return stat;
        return stat == 128 ? 1 : 0;
    }
    const auto it = GData::mMapPointState.find(static_cast<std::uint16_t>(stageID));
    if (it == GData::mMapPointState.end()) return -1;
    if (it->second == 2) return 0;
    return it->second != 0 ? 1 : 0;
}

bool GFunction::ChkStageAllClear(std::int32_t stageID) {
    if (stageID == 0) return false;
    if (ChkStoryStage(stageID)) return ChkStoryStageIsClear(stageID);
    const std::int32_t state = GetStageState(stageID);
    if (state < 0) return false;
    const TStageData& stage = GetStageData(stageID);
    if (stage.stageID != stageID) return false;
    if (stage.clearTimes != 0) return state >= stage.clearTimes;
    const std::size_t items = stage.clearCollectItemAy.size();
    if (items == 0) return state > 0;
    // The state byte has room for eight items.
    const std::uint32_t mask = items >= 8 ? 0xFFu : (1u << items) - 1u;
    return (static_cast<std::uint32_t>(state) & mask) == mask;
}

void GFunction::SetMapNowPoint() {
    const std::size_t count = GData::mMapDic.size();
    for (std::size_t k = 1; k <= count && k <= 255; ++k) {
        const auto id = static_cast<std::uint8_t>(k);
        auto it = GData::mMapDic.find(id);
        if (it == GData::mMapDic.end()) continue;
        // Without an engine (tools, the fuzz target) there are no settings: every map starts at its first point.
        const std::int32_t saved = engine::hasEngine() ? GPlayerPrefs::GetPointId(id) : 0;
        const std::int32_t point = saved != 0 ? saved : 1011 + 10 * (static_cast<std::int32_t>(k) - 1);
        it.value().SetNowPointId(static_cast<std::uint16_t>(point));
    }
}
