#pragma once

// For unattended runs: the character collection as a person reaches it, only through the input queue. Once the
// guest is home it opens the bottom bar's menu and its collection, looks at the grid and taps a character the
// player has not collected: the character page opens on a virtual card of it at its highest rarity, whose story tab
// waits until the character is met; the back key returns to the collection. Then it taps a character the player
// has, whose virtual card opens with its story tab, and turns to its story page; the back key returns to the
// collection, which must show the grid where it was left each time. With a captures folder it writes what it saw as
// PNGs (collection_…). A widget it needs that does not become pressable in time, or a screen that does not show what
// the step needs, ends the run as "stopped before".

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "start/TourSteps.h"
#include "start/UnattendedPlayers.h"
#include "ui/character/UI_CharacterCollect.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace client {

class CollectionPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(CollectionPlayer, engine::Component)
public:
    CollectionPlayer() : Steps("collection player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    inline static bool mPlayed = false;
    // What the road saw, for its test.
    inline static std::uint16_t mTappedNpc = 0;
    inline static std::uint16_t mShownCard = 0;

    void update() override {
        if (!mayStep(player_, kTimeoutSeconds)) return;
        switch (step_) {
            case kOpenMenu:
                if (homeUp() && !UnattendedPlay::BulletinDue() && settled(30) && tapBar("DownBtnGrp/B_Menu"))
                    next("the bottom bar's menu");
                break;
            case kOpenCollection:
                if (UI_MainBottom::Inst()->NowLvBPage().Page == EPage::MENU && settled(10) && tapBar("P_Menu/G1/B05"))
                    next("the collection");
                break;
            case kTapLacking: tapEntry(true); break;
            case kLackingCard:
                if (UI_CharacterInfomation* info = infoOn("Info_File"); info && settled(40)) {
                    if (!shownCard(*info)) return;
                    engine::SceneObject* tab =
                        engine::widgets::findPath("UI_CharacterInfomation/Tabs/B03", &info->object());
                    const auto* box = tab ? tab->getComponent<engine::BoxCollider>() : nullptr;
                    if (!box || box->enabled()) {
                        stop("the story tab of a character not met takes touches");
                        return;
                    }
                    capture("collection_card_not_met");
                    player_.key(engine::Key::Escape);
                    next("back from a character not met");
                }
                break;
            case kBackFromLacking:
                if (backWhereLeft()) next("the collection again");
                break;
            case kTapMet: tapEntry(false); break;
            case kVirtualCard:
                if (UI_CharacterInfomation* info = infoOn("Info_File"); info && settled(40)) {
                    if (!shownCard(*info)) return;
                    capture("collection_virtual_card");
                    if (player_.tap("UI_CharacterInfomation/Tabs/B03", &info->object()))
                        next(fmt::format("the virtual card {}: its story tab", mShownCard));
                }
                break;
            case kStoryPage:
                if (infoOn("Info_Story") && settled(30)) {
                    capture("collection_story");
                    player_.key(engine::Key::Escape);
                    next("back");
                }
                break;
            case kBack:
                if (backWhereLeft()) {
                    capture("collection_back");
                    mPlayed = true;
                    engine::log(engine::LogLevel::Info, "Main", "collection player: road walked: quitting");
                    step_ = kDone;
                    engine::ctx().requestQuit();
                }
                break;
            default: break;
        }
    }

private:
    enum : int {
        kOpenMenu = 0,
        kOpenCollection,
        kTapLacking,
        kLackingCard,
        kBackFromLacking,
        kTapMet,
        kVirtualCard,
        kStoryPage,
        kBack
    };

    static bool homeUp() {
        return UI_Home::ExistAndVisible() && UI_MainBottom::ExistAndVisible() &&
               UI_MainBottom::NowLvAPage().Page == EPage::HOME && UI_MainBottom::Inst()->isEventAnimeDone();
    }
    bool tapBar(std::string_view path) {
        return player_.tap(fmt::format("UI_MainBottom/{}", path), &UI_MainBottom::Inst()->object());
    }
    UI_CharacterCollect* collection() {
        UI_CharacterCollect* screen = UI_CharacterCollect::ExistAndVisible() ? UI_CharacterCollect::Inst() : nullptr;
        const engine::ScrollView* view = screen ? screen->IconScrollView() : nullptr;
        if (screen && screen->IsLoaded() && view && !view->isMoving() &&
            UI_MainBottom::NowLvAPage().Page == EPage::COLLECT && UI_MainBottom::Inst()->isEventAnimeDone())
            return screen;
        player_.waitFor("the collection, settled");
        return nullptr;
    }
    UI_CharacterInfomation* infoOn(std::string_view page) {
        UI_CharacterInfomation* screen =
            UI_CharacterInfomation::ExistAndVisible() ? UI_CharacterInfomation::Inst() : nullptr;
        if (screen && screen->IsLoaded() && UI_MainBottom::NowLvAPage().Page == EPage::CHARACTER_INFO &&
            UI_MainBottom::Inst()->isEventAnimeDone() &&
            tour::shown(&screen->object(), fmt::format("UI_CharacterInfomation/{}", page)))
            return screen;
        player_.waitFor(fmt::format("the character page's {}", page));
        return nullptr;
    }

    // The page shows the tapped character's virtual card.
    bool shownCard(UI_CharacterInfomation& info) {
        const TCharacterData* card = info.Current();
        if (!card || !UI_CharacterInfomation::isVirtualData || card->BattleData().npcID != mTappedNpc) {
            stop("the character page does not show the tapped character's virtual card");
            return false;
        }
        mShownCard = card->CardID;
        return true;
    }
    bool backWhereLeft() {
        UI_CharacterCollect* screen = collection();
        if (!screen || !settled(30)) return false;
        const engine::Panel* panel = screen->SlidePanel();
        if (!panel || std::fabs(panel->clipOffset().y - clipSaved_) > 0.5f || screen->CurrentStartRow() != startRow_) {
            stop("the collection did not come back where it was left");
            return false;
        }
        return true;
    }
    // An icon of the first two rows that opens a character the player lacks (or has). With none lacking, that part
    // of the road is passed over.
    void tapEntry(bool lacking) {
        UI_CharacterCollect* screen = collection();
        if (!screen || !settled(30)) return;
        const TCollectionIcon* pick = nullptr;
        for (const TCollectionIcon& icon : screen->Icons()) {
            const engine::SceneObject* obj = icon.rootObj.get();
            if (!obj || !obj->activeSelf() || icon.currentIndex < 0 || !icon.rootBtn || !icon.rootBtn->enabled() ||
                icon.currentIndex >= 2 * UI_CharacterCollect::ICON_NUM_PER_ROW)
                continue;
            if ((icon.mask && icon.mask->activeSelf()) == lacking && (!pick || icon.currentIndex < pick->currentIndex))
                pick = &icon;
        }
        if (!pick && lacking) {
            step_ = kTapMet;
            engine::log(engine::LogLevel::Info, "Main", "collection player: every character shown is collected");
            return;
        }
        if (!pick) {
            stop("the collection shows no collected character to tap");
            return;
        }
        const auto index = static_cast<std::size_t>(pick->currentIndex);
        mTappedNpc = GFunction::GetCharNpcID(screen->FilteredList()[index].charId);
        clipSaved_ = screen->SlidePanel() ? screen->SlidePanel()->clipOffset().y : 0.0f;
        startRow_ = screen->CurrentStartRow();
        capture(lacking ? "collection" : "collection_before_story");
        engine::SceneObject* obj = pick->rootObj.get();
        if (obj->parent() && player_.tap(obj->name(), obj->parent()))
            next(fmt::format("entry {} (npc {}) tapped", index, mTappedNpc));
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    float clipSaved_ = 0.0f;
    std::int32_t startRow_ = 0;
};

}  // namespace client
