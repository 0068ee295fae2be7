#pragma once

#include "data/GData.h"
#include "data/TBattleModeData.h"
#include "engine/core/Math.h"
#include "engine/time/FrameClock.h"

#include <cstdint>
#include <vector>

// Where the stage pages stood when last left, kept between their showings so that a page opens where the player
// left it; the stage replies forget a place that no longer holds, and the pages read and write the rest.

// The map's stage list: the row and the scroll position it opens on.
class GExploreListPlace {
public:
    GExploreListPlace() = delete;
    inline static std::int32_t mNowStageIdx = 0;
    inline static engine::Vec2 mNowStagePanelOffset{};
    inline static engine::Vec2 mNowStageListY{};
    // Forgets the row and scroll position, so that the list opens at its top.
    static void Reset() {
        mNowStageIdx = 0;
        mNowStagePanelOffset = {};
        mNowStageListY = {};
    }
};

// Seconds of the real clock when the event stage times arrived (below 0 before any): the countdowns of the
// activity stages run from then.
class GActStageTimes {
public:
    GActStageTimes() = delete;
    inline static double mReceived = -1.0;
    static void Note() { mReceived = engine::clock().realtimeSinceStartup(); }
};

// The event square's lists: the banner list's place and each event group's stage list place.
struct TEventListPlace {
    std::int32_t mNowObjIdx = 0;
    std::int32_t mNowIndex = 0;
    std::int32_t listIdx = 0;
    engine::Vec2 mPanelOffset{0.0f, 0.0f};
    engine::Vec2 mListPos{0.0f, 0.0f};
    std::uint8_t groupId = 0;
};

class GEventListPlaces {
public:
    GEventListPlaces() = delete;
    inline static TEventListPlace mBannerIdxData;
    inline static std::vector<TEventListPlace> mNowStageIdxList;
    // What the message handlers' tests read: the resets asked.
    inline static std::int32_t mLastResetStage = 0;
    inline static int mResetCount = 0;

    // The group's stage list opens at its top again (group 0: none).
    static void ResetEntryOf(std::uint8_t groupId) {
        for (TEventListPlace& e : mNowStageIdxList)
            if (e.groupId == groupId && groupId != 0) {
                e = TEventListPlace{};
                e.groupId = groupId;
                return;
            }
    }
    // The banner list, and the list of the stage's event group when the stage is an event stage, open at their top.
    static void ResetListIndexState(std::int32_t stageId) {
        mLastResetStage = stageId;
        ++mResetCount;
        mBannerIdxData = TEventListPlace{};
        const auto it = GData::mActStageDic.find(stageId);
        if (it == GData::mActStageDic.end()) return;
        ResetEntryOf(it->second.groupId);
    }
    static void Reset() {
        mBannerIdxData = TEventListPlace{};
        mNowStageIdxList.clear();
    }
};
