#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <vector>

// The stage list of an area map. For now only what its callers need; the screen fills it in later.
class UI_ExploreList : public UISingleton<UI_ExploreList> {
    ENGINE_COMPONENT(UI_ExploreList, engine::Component)

public:
    void ReLoadExploreList() { LogAction("ReLoadExploreList"); }
    void ReLoadExploreList(const std::vector<std::int32_t>&) { ReLoadExploreList(); }
    // The list of the city the server answered for, as a second-level page; until the list lands it only says so.
    void ShowExploreList() { LogAction("ShowExploreList"); }
    static void CloseExploreList() { CloseAndDestroy(); }
    // Forgets the list's saved position, so that it is built afresh.
    static void ResetListSaveState() { ++mResetCount; }
    inline static int mResetCount = 0;
};
