#pragma once

#include "data/TVersusReplies.h"
#include "engine/core/Containers.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <cstdint>

// What the defence replies told of the cities of the world map, by city id in the order the server listed them:
// the icons (19,6) replace every entry, the open states (19,7) merge into them, and the defence map paints from
// what is held. Cleared with the engine's reset hooks, so that one run's cities never reach the next.
class GDefenceMapInfo {
public:
    GDefenceMapInfo() = delete;
    static constexpr std::uint8_t kLastCity = 8;

    // Each city's guild name and icon.
    static void SetIcons(const TDefenceCities& cities) {
        mMapInfo.clear();
        for (const auto& [city, entry] : cities) Merge(city, entry);
    }
    // Each city's defence id and whether a battle runs.
    static void SetOpenStates(const TDefenceCities& cities) {
        for (const auto& [city, entry] : cities) Merge(city, entry);
    }
    static void Reset() { mMapInfo.clear(); }

    inline static engine::OrderedMap<std::uint8_t, TDefenceMap> mMapInfo;

private:
    // An entry of a city already held keeps what the new one leaves empty; a city outside the map is dropped.
    static void Merge(std::uint8_t city, const TDefenceMap& entry) {
        if (city < 1 || city > kLastCity) {
            engine::logf(engine::LogLevel::Warning, "UI_WorldMap", "defence city {} is no city of the map: dropped",
                         city);
            return;
        }
        const auto it = mMapInfo.find(city);
        if (it == mMapInfo.end())
            mMapInfo.emplace(city, entry);
        else
            mMapInfo[city] = it->second.Combine(entry);
    }

    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};
