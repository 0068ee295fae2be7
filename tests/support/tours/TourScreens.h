#pragma once

// What the tours of the home's facilities read and press alike: the home once its bar's slide is over, the bag on
// a page with its cards laid, the cell that shows a list position, the common message box and its button. Every
// touch goes through the player's input queue; a screen not there yet is named as the player's wait.

#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "tours/UnattendedPlay.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace client::tour {

inline bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

inline bool tapObject(engine::widgets::UiPlayer& player, engine::SceneObject* o) {
    return o && o->parent() && player.tap(o->name(), o->parent());
}

// The home with its bar on the home page and the bar's slide over.
inline UI_Home* home() {
    UI_Home* screen = UI_Home::ExistAndVisible() ? UI_Home::Inst() : nullptr;
    return screen && UI_MainBottom::ExistAndVisible() && UI_MainBottom::NowLvAPage().Page == EPage::HOME &&
                   UI_MainBottom::Inst()->isEventAnimeDone()
               ? screen
               : nullptr;
}
inline bool tapHome(engine::widgets::UiPlayer& player, std::string_view path) {
    UI_Home* screen = home();
    return screen && player.tap(fmt::format("UI_Home/{}", path), &screen->object());
}
// The home on its hall, the main scene with the facilities' menu.
inline UI_Home* hall() {
    UI_Home* h = home();
    return h && h->NowScene() == UI_Home::EHomeScene::Main ? h : nullptr;
}
// The home's facility scene with its menu slid in.
inline UI_Home* facility(UI_Home::EHomeScene scene) {
    UI_Home* h = home();
    return h && h->NowScene() == scene && h->Menu0State() == UI_Home::MENU_SHOWN ? h : nullptr;
}

// The bag on a page, loaded, its cards laid and its page's slide over.
inline UI_Bag2* bagOn(engine::widgets::UiPlayer& player, EPage page) {
    UI_Bag2* bag = UI_Bag2::ExistAndVisible() ? UI_Bag2::Inst() : nullptr;
    if (!bag || !bag->IsLoaded() || bag->mBoxObject.empty() || UI_MainBottom::NowLvAPage().Page != page ||
        !UI_MainBottom::Inst()->isEventAnimeDone()) {
        player.waitFor(fmt::format("the bag on page {}", static_cast<int>(page)));
        return nullptr;
    }
    return bag;
}
// The cell that shows a list position.
inline engine::SceneObject* cellAt(UI_Bag2& bag, std::size_t pos) {
    const std::string name = std::to_string(pos);
    for (const auto& ref : bag.mBoxObject)
        if (engine::SceneObject* cell = ref.get(); cell && cell->name() == name && cell->parent()) return cell;
    return nullptr;
}

inline UI_MsgBox* box(engine::widgets::UiPlayer& player) {
    UI_MsgBox* b = UI_MsgBox::ExistAndVisible() ? UI_MsgBox::Inst() : nullptr;
    if (b && b->IsLoaded()) return b;
    player.waitFor("a message box");
    return nullptr;
}
// The box's one button, or its yes.
inline bool answerBox(engine::widgets::UiPlayer& player) {
    UI_MsgBox* b = box(player);
    if (!b) return false;
    for (const char* button : {"B_Third", "B_Right"}) {
        engine::SceneObject* o =
            engine::widgets::findPath(fmt::format("UI_MsgBox/TweenParent/{}", button), &b->object());
        if (shown(o)) return tapObject(player, o);
    }
    player.waitFor("the message box's button");
    return false;
}

// A screen of the bar's page, loaded, once the page's slide is over; otherwise named as the player's wait.
inline bool pageDone(EPage page) {
    return UI_MainBottom::ExistAndVisible() && UI_MainBottom::NowLvAPage().Page == page &&
           UI_MainBottom::Inst()->isEventAnimeDone();
}
template <class Screen>
Screen* screenOn(engine::widgets::UiPlayer& player, EPage page) {
    Screen* s = Screen::ExistAndVisible() ? Screen::Inst() : nullptr;
    if (s && s->IsLoaded() && pageDone(page)) return s;
    player.waitFor(fmt::format("page {}", static_cast<int>(page)));
    return nullptr;
}
template <class Screen>
bool tapOn(engine::widgets::UiPlayer& player, Screen& s, std::string_view root, std::string_view path) {
    return player.tap(fmt::format("{}/{}", root, path), &s.object());
}

// The bar's back button.
inline bool tapBack(engine::widgets::UiPlayer& player) {
    return UI_MainBottom::ExistAndVisible() &&
           tapObject(player, UI_MainBottom::Inst()->object().findDescendant("B_back"));
}

}  // namespace client::tour
