#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <vector>

// One affection level reached on the battle finish screen: the member box, the card and the level's first value.
struct TKizunaShow {
    std::int32_t order = 0;
    std::uint16_t charID = 0;
    std::uint16_t kizunaVal = 0;
};

// The affection level-up screen. Only what the battle finish screen calls; the screen is built later.
class UI_LoveValUp : public UISingleton<UI_LoveValUp> {
    ENGINE_COMPONENT(UI_LoveValUp, engine::Component)

public:
    // ---- affection level-ups (ui/character/UI_LoveValUp_StubsEntry.cpp) ----
    // Shows the level-ups one by one and runs the end action after the last. Not built yet: the list is noted and
    // the end action runs a frame later.
    static void OpenUI(const std::vector<TKizunaShow>& showList, std::function<void()> endAction);
    // Set while a page loads its character picture.
    bool IsCharLoading = false;
    // The next page; after the last one the end action runs and the screen closes.
    void ClickNextStep();
    inline static std::vector<TKizunaShow> mLastShowList;
    inline static int mOpenCount = 0;
};
