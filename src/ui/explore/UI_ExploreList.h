#pragma once

#include "ui/frame/UISingleton.h"

// The stage list of an area map. For now only what its callers need; the screen fills it in later.
class UI_ExploreList : public UISingleton<UI_ExploreList> {
    ENGINE_COMPONENT(UI_ExploreList, engine::Component)

public:
    void ReLoadExploreList() { LogAction("ReLoadExploreList"); }
};
