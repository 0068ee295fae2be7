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
    // Forgets the list's saved position, so that it is built afresh.
    static void ResetListSaveState() { ++mResetCount; }
    inline static int mResetCount = 0;
};
