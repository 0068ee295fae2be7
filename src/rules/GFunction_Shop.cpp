// The shared functions over the gacha, store and VIP tables.

#include "rules/GFunction.h"

#include <algorithm>

GData::Dic<std::uint8_t, std::uint8_t> GFunction::GetAllSearchTime() {
    GData::Dic<std::uint8_t, std::uint8_t> out;
    const std::vector<TVip>& levels = GData::mVipDataList;
    if (levels.empty()) return out;
    const auto absent = [&out](std::uint8_t level, std::uint8_t time) {
        return !out.contains(level) &&
               std::none_of(out.begin(), out.end(), [time](const auto& entry) { return entry.second == time; });
    };
    std::uint8_t curLevel = levels.back().vipID;
    std::uint8_t curTime = levels.back().searchTime;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
        if (it->searchTime != curTime) {
            if (absent(curLevel, curTime)) out.emplace(curLevel, curTime);
            curLevel = it->vipID;
            curTime = it->searchTime;
        } else if (it->vipID < curLevel) {
            curLevel = it->vipID;
        }
    }
    if (absent(levels.front().vipID, levels.front().searchTime))
        out.emplace(levels.front().vipID, levels.front().searchTime);
    return out;
}
