// The look-ups of the stage and map tables and the player's stage progress.

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "rules/GFunction.h"

#include <string>

// Gives a reference, never null. A missing id yields the shared empty record, so callers compare
// stageID with the id they asked for to notice a miss.
const TStageData& GFunction::GetStageData(std::int32_t stageID) {
    static const TStageData kEmpty{};
    const auto it = GData::mStageDic.find(stageID);
    return it != GData::mStageDic.end() ? it->second : kEmpty;
}

// -1 means there is no progress to show. What the other values mean depends on the kind of stage:
// a step count, item bits or a plain 0 or 1.
std::int32_t GFunction::GetStageState(std::int32_t stageID) {
    if (ChkStoryStage(stageID)) return stageID == GData::mNowStoryStageID ? GData::mNowStoryStageStat : -1;
    if (stageID >= 100000 && stageID != 1000000) {
        const auto it = GData::mStageStatDic.find(stageID);
        if (it == GData::mStageStatDic.end()) return -1;
        const std::uint8_t stat = it->second;
        const TStageData& stage = GetStageData(stageID);
        // Bit 7 is a separate mark and is stripped from the count: 0x83 gives 3.
        if (stage.clearTimes != 0) return stat & 0x7F;
        // Here the whole byte is a set of item bits, so bit 7 is kept.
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
    // Stops an id the table lacks from being judged by the empty record's fields.
    if (stage.stageID != stageID) return false;
    if (stage.clearTimes != 0) return state >= stage.clearTimes;
    const std::size_t items = stage.clearCollectItemAy.size();
    if (items == 0) return state > 0;
    // The state byte has room for eight items.
    const std::uint32_t mask = items >= 8 ? 0xFFu : (1u << items) - 1u;
    // All the wanted bits must be set. Three items make the mask 7; a state of 5 lacks the second
    // item and is not clear.
    return (static_cast<std::uint32_t>(state) & mask) == mask;
}

std::u16string GFunction::GetStageBuffIntroStr(std::uint16_t skillID, std::int32_t nowTurn) {
    const std::u16string fmt = GetSkillIntroTextStr(skillID);
    if (fmt.empty()) return {};
    // A nowTurn of -1 asks for the skill's own turn count; other values are shown as given.
    return engine::text::format(fmt, nowTurn == -1 ? GetStageBuffTurn(skillID) : nowTurn);
}
