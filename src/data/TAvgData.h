#pragma once

#include "packet/RecordFields.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A story script: its opening picture and music, its actors and its events in playing order.

struct TAvgEvent {
    std::uint16_t eventID = 0;
    std::uint16_t effID = 0;
    std::vector<std::int32_t> praAy;

    // Keeps the first values, adds zeros; a negative size is refused.
    void SetPraAy(std::int32_t praNum) {
        if (praNum >= 0 && static_cast<std::size_t>(praNum) != praAy.size())
            praAy.resize(static_cast<std::size_t>(praNum));
    }
};
RECORD_FIELDS(TAvgEvent, eventID, effID, praAy);

struct TAvgData {
    // The most a story file may hold.
    static constexpr std::size_t kMaxActor = 20;
    static constexpr std::size_t kMaxEvent = 2000;

    std::uint16_t avgID = 0;
    std::uint16_t initBgPicID = 0;
    std::uint16_t initBgmID = 0;
    std::vector<std::uint16_t> actorAy;
    std::vector<TAvgEvent> avgEventAy;

    void Clear() { *this = TAvgData{}; }
    void SetActorAy(std::int32_t actorNum) {
        if (actorNum >= 0 && static_cast<std::size_t>(actorNum) != actorAy.size())
            actorAy.resize(static_cast<std::size_t>(actorNum));
    }
    void SetAvgEventAy(std::int32_t evtNum) {
        if (evtNum >= 0 && static_cast<std::size_t>(evtNum) != avgEventAy.size())
            avgEventAy.resize(static_cast<std::size_t>(evtNum));
    }
    // The ids and actors of aSource and its events from startIdx on, as this record's events 0, 1, ...; a start
    // outside 0 to the source's event count copies no event.
    void CopyFrom(const TAvgData& aSource, std::int32_t startIdx) {
        const std::int32_t total = static_cast<std::int32_t>(aSource.avgEventAy.size());
        const bool inRange = startIdx >= 0 && startIdx <= total;
        if (&aSource == this) {
            const TAvgData source = aSource;
            CopyFrom(source, startIdx);
            return;
        }
        avgID = aSource.avgID;
        initBgPicID = aSource.initBgPicID;
        initBgmID = aSource.initBgmID;
        actorAy = aSource.actorAy;
        SetAvgEventAy(inRange ? total - startIdx : 0);
        if (!inRange) return;
        for (std::size_t i = 0; i < avgEventAy.size(); ++i) {
            const TAvgEvent& from = aSource.avgEventAy[static_cast<std::size_t>(startIdx) + i];
            TAvgEvent& to = avgEventAy[i];
            to.eventID = from.eventID;
            to.effID = from.effID;
            to.SetPraAy(static_cast<std::int32_t>(from.praAy.size()));
            std::copy(from.praAy.begin(), from.praAy.end(), to.praAy.begin());
        }
    }
};
RECORD_FIELDS(TAvgData, avgID, initBgPicID, initBgmID, actorAy, avgEventAy);
