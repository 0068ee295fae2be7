#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

// The robbery screen. For now only what its callers need.
class UI_Fight : public UISingleton<UI_Fight> {
    ENGINE_COMPONENT(UI_Fight, engine::Component)

public:
    void updateRobberyEnergy() { LogAction("updateRobberyEnergy"); }
    // Shows the item the exchange hint offers.
    void showExchangeItem(const TCommItemData& item) {
        mExchangeItem = item;
        LogAction("showExchangeItem");
    }
    TCommItemData mExchangeItem;
};
