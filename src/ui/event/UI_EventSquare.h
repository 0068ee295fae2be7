#pragma once

#include "data/TBattleModeData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The event square with the activity stages. For now only what its callers need; the screen fills it in later.
class UI_EventSquare : public UISingleton<UI_EventSquare> {
    ENGINE_COMPONENT(UI_EventSquare, engine::Component)

public:
    // Forgets the saved list position of the activity stage's group.
    static void ResetListIndexState(std::int32_t stageId) {
        mLastResetStage = stageId;
        ++mResetCount;
    }
    inline static std::int32_t mLastResetStage = 0;
    inline static int mResetCount = 0;

    // The group whose key the player used last (group id 0: none since the last report).
    inline static TActStageGroupData mLastUseKeyData;
    // Rebuilds the banner list from the groups and key times.
    void ResetBannerList() { LogAction("ResetBannerList"); }
    // Enters the event stage the server let in.
    void ReciveActStage(std::int32_t stageId) {
        mEnteredStage = stageId;
        LogAction("ReciveActStage");
    }
    // Opens the square on the group's banners (0: the first).
    void OpenEventSquare(std::uint8_t group) {
        mOpenGroup = group;
        LogAction("OpenEventSquare");
    }
    std::int32_t mEnteredStage = 0;
    std::uint8_t mOpenGroup = 0;
};
