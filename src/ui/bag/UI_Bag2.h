#pragma once

#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>

// The tabs of the bag screen.
enum class E_BagKind : std::int32_t {
    CharacterBag = 0,
    EquipmentBag_Atk = 1,
    EquipmentBag_Def = 2,
    OtherItemBag = 3,
    BeadIteamBag = 4,
};

// The bag screen. For now only what its callers need: the remembered scroll position of each tab and the request
// to rebuild the list.
class UI_Bag2 : public UISingleton<UI_Bag2> {
    ENGINE_COMPONENT(UI_Bag2, engine::Component)

public:
    // The tab opens at its top next time.
    static void Static_BagHighReset(E_BagKind bagkind) {
        const auto at = static_cast<std::size_t>(bagkind);
        if (at < mBagHigh.size()) mBagHigh[at] = 0.0f;
    }
    static float BagHigh(E_BagKind bagkind) {
        const auto at = static_cast<std::size_t>(bagkind);
        return at < mBagHigh.size() ? mBagHigh[at] : 0.0f;
    }
    static void SetBagHigh(E_BagKind bagkind, float high) {
        const auto at = static_cast<std::size_t>(bagkind);
        if (at < mBagHigh.size()) mBagHigh[at] = high;
    }
    // The list is rebuilt on the screen's next step.
    // Opens the bag on its equipment page.
    void Value_OpenNomalBag_WAO() { Show(true); }
    // Opens the bag in selling mode on the weapon, armour or item tab.
    void Value_Sell_WAO(E_BagKind bagkind) {
        mSellKind = static_cast<std::int32_t>(bagkind);
        engine::logf(engine::LogLevel::Info, "UI_Bag2", "Value_Sell_WAO {}", mSellKind);
        Show(true);
    }
    // Opens the bag in selling mode on the character tab.
    void Value_Sell_Character() {
        mSellKind = static_cast<std::int32_t>(E_BagKind::CharacterBag);
        LogAction("Value_Sell_Character");
        Show(true);
    }
    // The tab the selling mode opened on; -1 when it is not selling.
    std::int32_t mSellKind = -1;
    void Value_ReStartBag() {
        mRestartPending = true;
        LogAction("Value_ReStartBag");
    }
    bool RestartPending() const { return mRestartPending; }
    // The server took the chosen search-team members.
    void RecieveSetSearchTeam() { LogAction("RecieveSetSearchTeam"); }

private:
    inline static std::array<float, 5> mBagHigh{};
    bool mRestartPending = false;
};
