#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The frontier screen. For now only what its callers need.
class UI_Frontier : public UISingleton<UI_Frontier> {
    ENGINE_COMPONENT(UI_Frontier, engine::Component)

public:
    // Which rank list the screen opens on; kept between openings.
    inline static std::uint8_t mRankListType = 0;
    // The first page of the frontier information opens next.
    static void InitFirstPage() { ++mInitFirstPageCount; }
    inline static int mInitFirstPageCount = 0;
    void OpenFrontierInfo() { LogAction("OpenFrontierInfo"); }
    // The ranking the server sent is in the store.
    void ReciveSeverPlayerData() { LogAction("ReciveSeverPlayerData"); }
};
