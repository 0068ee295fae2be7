#pragma once

#include "ui/frame/UISingleton.h"

// The crusade information screen with the ranking. For now only what its callers need.
class UI_CrusadeInfo : public UISingleton<UI_CrusadeInfo> {
    ENGINE_COMPONENT(UI_CrusadeInfo, engine::Component)

public:
    // Shows GData::mPlayerCrusadeData.crusadeRankList.
    void GetRankList() { LogAction("GetRankList"); }
};
