#pragma once

#include "data/GData.h"
#include "ui/frame/UISingleton.h"

#include <array>

// The settings of the items carried into battle. For now only what its callers need.
class UI_ItemSetting : public UISingleton<UI_ItemSetting> {
    ENGINE_COMPONENT(UI_ItemSetting, engine::Component)

public:
    // On true: the six slots are taken again from the store and the settings close.
    void ResetItemData(bool isReset) {
        if (!isReset) return;
        mSlots = GData::PlayerBattleItemBag;
        LogAction("ResetItemData");
        Show(false);
    }
    const std::array<TBattleItemData, 6>& Slots() const { return mSlots; }

    // ---- the choosing state (read by the team formation screen) ----
    // True while the dialog is choosing an item; the team formation screen shows it again when it comes back.
    inline static bool IsSetting = false;

private:
    std::array<TBattleItemData, 6> mSlots{};
};
