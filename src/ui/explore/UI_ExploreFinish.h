#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The exploration clear window. Only what the stage result and the battle finish screen call; built later.
class UI_ExploreFinish : public UISingleton<UI_ExploreFinish> {
    ENGINE_COMPONENT(UI_ExploreFinish, engine::Component)

public:
    // ---- clear reward (ui/explore/UI_ExploreFinish_StubsEntry.cpp) ----
    // What its close does: 0 back to the map, 1 the endless mode's floor.
    inline static std::uint8_t mOnCloseMode = 0;
    // Opens the window with the reward. Not built yet: the reward is noted and, in mode 0, the way back to the map
    // starts at once, as its close would.
    static void OpenExploreFinish(const TCommItemData& itemReward);
    // The window may close (its reward presentation has ended).
    bool IsCanClose() const { return true; }
    // The next button: the window closes; during a stage round its reward joins the round's and the round leads on.
    void ClickNextStep();
    inline static TCommItemData mLastReward;
    inline static int mOpenCount = 0;
};
