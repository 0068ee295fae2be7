#pragma once

#include "data/TCharacterData.h"
#include "data/TTeamData.h"
#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>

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

    // ---- choosing a team member (ui/bag/UI_Bag2_StubsFormation.cpp) ----
    // Empties the chosen character (Index -1), remembers the team, the slot being filled and whether the front
    // slot of that row holds a card, and shows the character bag for choosing; the choice is left in
    // Get_SaveCharData when the bag's page closes.
    void Value_BattleSettingBag(TBattleTeam useTeamMember, std::uint8_t MemberTeamIndex, bool isChkFrontRow,
                                std::function<void()> backFunction);
    // The explore team has no choosing mode: nothing happens.
    void Value_ExploreBattleSettingBag(TBattleTeam useTeamMember, std::uint8_t MemberTeamIndex, bool isChkFrontRow,
                                       std::function<void()> backFunction);
    static TCharacterData& Get_SaveCharData() { return mSaveCharData; }
    TBattleTeam mChooseTeam{};
    std::int32_t mChooseLineUp = -1;
    bool mChooseFrontRow = false;

private:
    inline static std::array<float, 5> mBagHigh{};
    inline static TCharacterData mSaveCharData{};
    bool mRestartPending = false;
};
