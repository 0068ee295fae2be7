#pragma once

// The character collection's road as a person walks it, only through the input queue, for the unattended players
// that go there: from the home (or a facility of it) it opens the bottom bar's menu and its collection, may first
// scroll the grid with a finger, then taps a character the player has not collected: the character page opens on a
// virtual card of it at its highest rarity, whose story tab waits until the character is met; the back key returns
// to the collection. Then it taps a character the player has, whose virtual card opens with its story tab, and turns
// to its story page; the back key returns to the collection, which must show the grid where it was left each time.
// With a captures folder it writes what it saw as PNGs (collection_…).

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "tours/TourSteps.h"
#include "tours/UnattendedPlayers.h"
#include "ui/character/UI_CharacterCollect.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace client::tour {

class CollectionRoad : private Steps {
public:
    struct Options {
        // A finger scrolls the grid before the first tap.
        bool scrollFirst = false;
        // After the character not collected, one collected and its story page. Without, a collected one is tapped
        // only when every character in view is collected.
        bool thenCollected = true;
    };
    // `who` and the captures folder must outlive the road (the player's literal and static folder).
    CollectionRoad(std::string_view who, const std::string& capturesDir, Options options)
        : Steps(who, capturesDir), options_(options) {}

    // One step, on a frame the owner's player may take one; true once the road is walked.
    bool walk(engine::widgets::UiPlayer& player) {
        if (step_ == kDone) return walked_;
        switch (step_) {
            case kOpenMenu:
                if (homeUp() && !UnattendedPlay::BulletinDue() && settled(30) && tapBar(player, "DownBtnGrp/B_Menu"))
                    next("the bottom bar's menu");
                break;
            case kOpenCollection:
                if (UI_MainBottom::Inst()->NowLvBPage().Page == EPage::MENU && settled(10) &&
                    tapBar(player, "P_Menu/G1/B05")) {
                    next("the collection");
                    if (!options_.scrollFirst) step_ = kTapLacking;
                }
                break;
            case kScroll:
                // The finger goes up: the grid moves on towards its later rows.
                if (UI_CharacterCollect* screen = collection(player); screen && settled(30)) {
                    clipSaved_ = clipOf(*screen);
                    if (player.drag("UI_CharacterCollect/DragPanel", {0.0f, 400.0f}, 20, &screen->object()))
                        next("the grid scrolled");
                }
                break;
            case kScrolled:
                if (UI_CharacterCollect* screen = collection(player); screen && settled(20)) {
                    if (std::fabs(clipOf(*screen) - clipSaved_) <= 0.5f) {
                        stop("the grid did not scroll");
                        return false;
                    }
                    capture("collection_scrolled");
                    next(fmt::format("the grid at {:.0f} (row {})", clipOf(*screen), screen->CurrentStartRow()));
                }
                break;
            case kTapLacking: tapEntry(player, true); break;
            case kLackingCard:
                if (UI_CharacterInfomation* info = infoOn(player, "Info_File"); info && settled(40)) {
                    if (!shownCard(*info)) return false;
                    engine::SceneObject* tab =
                        engine::widgets::findPath("UI_CharacterInfomation/Tabs/B03", &info->object());
                    const auto* box = tab ? tab->getComponent<engine::BoxCollider>() : nullptr;
                    if (!box || box->enabled()) {
                        stop("the story tab of a character not met takes touches");
                        return false;
                    }
                    capture("collection_card_not_met");
                    player.key(engine::Key::Escape);
                    next("back from a character not met");
                }
                break;
            case kBackFromLacking:
                if (!backWhereLeft(player)) break;
                if (options_.thenCollected) {
                    next("the collection again, where it was left");
                } else {
                    finish();
                }
                break;
            case kTapMet: tapEntry(player, false); break;
            case kVirtualCard:
                if (UI_CharacterInfomation* info = infoOn(player, "Info_File"); info && settled(40)) {
                    if (!shownCard(*info)) return false;
                    capture("collection_virtual_card");
                    if (player.tap("UI_CharacterInfomation/Tabs/B03", &info->object()))
                        next(fmt::format("the virtual card {}: its story tab", shownCard_));
                }
                break;
            case kStoryPage:
                if (infoOn(player, "Info_Story") && settled(30)) {
                    capture("collection_story");
                    player.key(engine::Key::Escape);
                    next("back");
                }
                break;
            case kBack:
                if (backWhereLeft(player)) finish();
                break;
            default: break;
        }
        return walked_;
    }

    std::uint16_t tappedNpc() const { return tappedNpc_; }
    std::uint16_t shownCard() const { return shownCard_; }

private:
    enum : int {
        kOpenMenu = 0,
        kOpenCollection,
        kScroll,
        kScrolled,
        kTapLacking,
        kLackingCard,
        kBackFromLacking,
        kTapMet,
        kVirtualCard,
        kStoryPage,
        kBack
    };

    void finish() {
        capture("collection_back");
        next("the collection again, where it was left");
        walked_ = true;
        step_ = kDone;
    }
    static bool homeUp() {
        return UI_Home::ExistAndVisible() && UI_MainBottom::ExistAndVisible() &&
               UI_MainBottom::NowLvAPage().Page == EPage::HOME && UI_MainBottom::Inst()->isEventAnimeDone();
    }
    static bool tapBar(engine::widgets::UiPlayer& player, std::string_view path) {
        return player.tap(fmt::format("UI_MainBottom/{}", path), &UI_MainBottom::Inst()->object());
    }
    static float clipOf(const UI_CharacterCollect& screen) {
        const engine::Panel* panel = screen.SlidePanel();
        return panel ? panel->clipOffset().y : 0.0f;
    }
    static UI_CharacterCollect* collection(engine::widgets::UiPlayer& player) {
        UI_CharacterCollect* screen = UI_CharacterCollect::ExistAndVisible() ? UI_CharacterCollect::Inst() : nullptr;
        const engine::ScrollView* view = screen ? screen->IconScrollView() : nullptr;
        if (screen && screen->IsLoaded() && view && !view->isMoving() &&
            UI_MainBottom::NowLvAPage().Page == EPage::COLLECT && UI_MainBottom::Inst()->isEventAnimeDone())
            return screen;
        player.waitFor("the collection, settled");
        return nullptr;
    }
    static UI_CharacterInfomation* infoOn(engine::widgets::UiPlayer& player, std::string_view page) {
        UI_CharacterInfomation* screen =
            UI_CharacterInfomation::ExistAndVisible() ? UI_CharacterInfomation::Inst() : nullptr;
        if (screen && screen->IsLoaded() && UI_MainBottom::NowLvAPage().Page == EPage::CHARACTER_INFO &&
            UI_MainBottom::Inst()->isEventAnimeDone() &&
            shown(&screen->object(), fmt::format("UI_CharacterInfomation/{}", page)))
            return screen;
        player.waitFor(fmt::format("the character page's {}", page));
        return nullptr;
    }

    // The page shows the tapped character's virtual card.
    bool shownCard(UI_CharacterInfomation& info) {
        const TCharacterData* card = info.Current();
        if (!card || !UI_CharacterInfomation::isVirtualData || card->BattleData().npcID != tappedNpc_) {
            stop("the character page does not show the tapped character's virtual card");
            return false;
        }
        shownCard_ = card->CardID;
        return true;
    }
    bool backWhereLeft(engine::widgets::UiPlayer& player) {
        UI_CharacterCollect* screen = collection(player);
        if (!screen || !settled(30)) return false;
        if (!screen->SlidePanel() || std::fabs(clipOf(*screen) - clipSaved_) > 0.5f ||
            screen->CurrentStartRow() != startRow_) {
            stop("the collection did not come back where it was left");
            return false;
        }
        return true;
    }
    // An icon of the first two rows wholly in view that opens a character the player lacks (or has). With none
    // lacking, that part of the road is passed over.
    void tapEntry(engine::widgets::UiPlayer& player, bool lacking) {
        UI_CharacterCollect* screen = collection(player);
        if (!screen || !settled(30)) return;
        const engine::Panel* panel = screen->SlidePanel();
        const float scrolled = panel ? panel->transform().localPosition().y : 0.0f;
        const std::int32_t firstRow =
            std::max(0, static_cast<std::int32_t>(std::ceil(scrolled / UI_CharacterCollect::ICON_CELL_HEIGHT - 0.01f)));
        const std::int32_t from = firstRow * UI_CharacterCollect::ICON_NUM_PER_ROW;
        const std::int32_t to = from + 2 * UI_CharacterCollect::ICON_NUM_PER_ROW;
        const TCollectionIcon* pick = nullptr;
        for (const TCollectionIcon& icon : screen->Icons()) {
            const engine::SceneObject* obj = icon.rootObj.get();
            if (!obj || !obj->activeSelf() || icon.currentIndex < from || icon.currentIndex >= to || !icon.rootBtn ||
                !icon.rootBtn->enabled())
                continue;
            if ((icon.mask && icon.mask->activeSelf()) == lacking && (!pick || icon.currentIndex < pick->currentIndex))
                pick = &icon;
        }
        if (!pick && lacking) {
            step_ = kTapMet;
            engine::log(engine::LogLevel::Info, "Main", "collection road: every character in view is collected");
            return;
        }
        if (!pick) {
            stop("the collection shows no collected character to tap");
            return;
        }
        const auto index = static_cast<std::size_t>(pick->currentIndex);
        tappedNpc_ = GFunction::GetCharNpcID(screen->FilteredList()[index].charId);
        clipSaved_ = clipOf(*screen);
        startRow_ = screen->CurrentStartRow();
        capture(lacking ? "collection" : "collection_before_story");
        engine::SceneObject* obj = pick->rootObj.get();
        if (obj->parent() && player.tap(obj->name(), obj->parent()))
            next(fmt::format("entry {} (npc {}) tapped", index, tappedNpc_));
    }

    Options options_;
    bool walked_ = false;
    float clipSaved_ = 0.0f;
    std::int32_t startRow_ = 0;
    std::uint16_t tappedNpc_ = 0;
    std::uint16_t shownCard_ = 0;
};

}  // namespace client::tour
