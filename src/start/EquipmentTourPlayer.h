#pragma once

// For unattended runs: the laboratory's equipment pages as a person takes them, only through the input queue. Once
// the guest is home it enters the laboratory and opens the enhance page; chooses a rarity-3 weapon at level 5 from
// the bag, presses OK and waits for the level a second after the server's answer (6, which opens its first
// socket). Back in the laboratory it opens machining, turns to the reorder page, chooses the same weapon, pays in
// crystals through the box that asks and waits for the new attack order. With a captures folder it writes what it saw
// as PNGs (equip_…). A widget it needs that does not become pressable in time, or a screen that does not show what the
// step needs, ends the run as "stopped before".

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "start/TourScreens.h"
#include "start/TourSteps.h"
#include "start/UnattendedPlayers.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace client {

class EquipmentTourPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(EquipmentTourPlayer, engine::Component)
public:
    EquipmentTourPlayer() : Steps("equipment-tour player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    inline static bool mPlayed = false;
    // The weapon the tour grows: the first of rarity 3 at this level.
    static constexpr std::uint8_t kRarity = 3;
    static constexpr std::uint8_t kLevel = 5;

    void update() override {
        if (!mayStep(player_, kTimeoutSeconds)) return;
        play();
    }

private:
    enum : int {
        kEnterLaboratory = 0,
        kOpenEnhance,
        kChooseOnEnhance,
        kWeaponInBag,
        kPressOk,
        kLevelShown,
        kLeaveEnhance,
        kOpenMachining,
        kReorderTab,
        kChooseOnMachining,
        kWeaponForReorder,
        kPayCrystals,
        kConfirmReorder,
        kReordered,
    };

    static bool shown(const engine::SceneObject* o) { return tour::shown(o); }
    bool tapObject(engine::SceneObject* o) { return tour::tapObject(player_, o); }
    static UI_Home* home() { return tour::home(); }
    UI_Home* laboratory() {
        UI_Home* h = home();
        if (h && h->NowScene() == UI_Home::EHomeScene::Laboratory && h->Menu0State() == UI_Home::MENU_SHOWN) return h;
        player_.waitFor("the laboratory's menu");
        return nullptr;
    }
    bool tapHome(std::string_view path) { return tour::tapHome(player_, path); }
    static bool pageDone(EPage page) {
        return UI_MainBottom::ExistAndVisible() && UI_MainBottom::NowLvAPage().Page == page &&
               UI_MainBottom::Inst()->isEventAnimeDone();
    }
    template <class Screen>
    Screen* screenOn(EPage page) {
        Screen* s = Screen::ExistAndVisible() ? Screen::Inst() : nullptr;
        if (s && s->IsLoaded() && pageDone(page)) return s;
        player_.waitFor(fmt::format("page {}", static_cast<int>(page)));
        return nullptr;
    }
    template <class Screen>
    bool tapOn(Screen& s, std::string_view root, std::string_view path) {
        return player_.tap(fmt::format("{}/{}", root, path), &s.object());
    }
    // The bag's chooser, loaded with its cards laid.
    UI_Bag2* chooser() {
        UI_Bag2* bag = UI_Bag2::ExistAndVisible() ? UI_Bag2::Inst() : nullptr;
        if (bag && bag->IsLoaded() && !bag->mBoxObject.empty() && UI_MainBottom::Inst()->isEventAnimeDone()) return bag;
        player_.waitFor("the bag's chooser");
        return nullptr;
    }
    static engine::SceneObject* cellAt(UI_Bag2& bag, std::size_t pos) { return tour::cellAt(bag, pos); }
    // The chooser's position of the weapon with that card index, or of the first of the tour's rarity and level.
    static std::size_t weaponPos(const UI_Bag2& bag, std::int32_t index) {
        for (std::size_t i = 0; i < bag.mEquipWeaponBag.size(); ++i) {
            const TWeaponData& w = bag.mEquipWeaponBag[i];
            if (index >= 0 ? w.Index == index : w.Level == kLevel && Rarity(w) == kRarity) return i;
        }
        return bag.mEquipWeaponBag.size();
    }
    static int Rarity(const TWeaponData& w) {
        const auto row = GData::mWeaponDic.find(w.EquipmentID);
        return row == GData::mWeaponDic.end() ? 0 : row->second.rareVal;
    }
    static const TWeaponData* owned(std::int32_t index) {
        for (const TWeaponData& w : GData::PlayerWeaponBag)
            if (w.Index == index) return &w;
        return nullptr;
    }
    bool chooseWeapon(std::string_view what) {
        UI_Bag2* bag = chooser();
        if (!bag || !settled(30)) return false;
        const std::size_t pos = weaponPos(*bag, weapon_);
        if (pos == bag->mEquipWeaponBag.size()) {
            stop(fmt::format("the bag shows no rarity-{} weapon at level {}", kRarity, kLevel));
            return false;
        }
        weapon_ = bag->mEquipWeaponBag[pos].Index;
        capture(fmt::format("equip_bag_{}", what));
        if (!tapObject(cellAt(*bag, pos))) return false;
        next(fmt::format("weapon {} at {} chosen for {}", bag->mEquipWeaponBag[pos].EquipmentID, pos, what));
        return true;
    }
    // The box's yes, once it shows.
    bool answerBox(std::string_view what) {
        UI_MsgBox* b = UI_MsgBox::ExistAndVisible() ? UI_MsgBox::Inst() : nullptr;
        if (!b || !b->IsLoaded()) {
            player_.waitFor("a message box");
            return false;
        }
        if (!settled(12)) return false;
        capture(fmt::format("equip_box_{}", what));
        return tapObject(engine::widgets::findPath("UI_MsgBox/TweenParent/B_Right", &b->object()));
    }

    void play() {
        switch (step_) {
            case kEnterLaboratory:
                if (home() && !UnattendedPlay::BulletinDue() && settled(30) && tapHome("MainMenu/Button1"))
                    next("laboratory");
                break;
            case kOpenEnhance:
                if (laboratory() && settled(20) && tapHome("ClipPanel1/SlidePanel/Button0_1")) next("enhance page");
                break;
            case kChooseOnEnhance:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE); s && settled(30)) {
                    capture("equip_enhance_empty");
                    if (tapOn(*s, "UI_EqEnhance", "G_EquipInfo/B_EqSel")) next("the enhance page's choice");
                }
                break;
            case kWeaponInBag: chooseWeapon("enhance"); break;
            case kPressOk:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE); s && settled(30)) {
                    if (UI_EqEnhance::mWeaponIdx != weapon_) {
                        stop("the enhance page did not take the weapon chosen");
                        return;
                    }
                    capture("equip_enhance_chosen");
                    if (tapOn(*s, "UI_EqEnhance", "B_Ok")) next("enhance step asked");
                }
                break;
            case kLevelShown: {
                const TWeaponData* w = owned(weapon_);
                if (!w || w->Level != kLevel + 1) {
                    player_.waitFor("the level the server gave");
                    return;
                }
                // The page shows the new level a second after the answer.
                if (screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE) && settled(90)) {
                    capture("equip_enhance_done");
                    next(fmt::format("enhanced to {}", w->Level));
                }
                break;
            }
            case kLeaveEnhance:
                if (screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE) && settled(10) &&
                    tapObject(UI_MainBottom::Inst()->object().findDescendant("B_back")))
                    next("back from the enhance page");
                break;
            case kOpenMachining:
                if (laboratory() && settled(30) && tapHome("ClipPanel1/SlidePanel/Button0_2")) next("machining");
                break;
            case kReorderTab:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(30)) {
                    capture("equip_machining");
                    if (tapOn(*s, "UI_EqMachining", "G_PageTab/G_TabOrder")) next("the reorder page");
                }
                break;
            case kChooseOnMachining:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(20)) {
                    if (UI_EqMachining::mUiKind != UI_EqMachining::UIKIND_WPREORDER) {
                        stop("the reorder tab did not turn the page");
                        return;
                    }
                    if (tapOn(*s, "UI_EqMachining", "G_EqSelect/B_EqSel")) next("the reorder page's choice");
                }
                break;
            case kWeaponForReorder: chooseWeapon("reorder"); break;
            case kPayCrystals:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(30)) {
                    const TWeaponData* w = owned(weapon_);
                    if (!w) {
                        stop("the weapon left the bag");
                        return;
                    }
                    order_ = w->AtkOrderVal;
                    capture("equip_reorder_chosen");
                    if (tapOn(*s, "UI_EqMachining", "G_Page/G_PageOrder/B_CostMoney2")) next("reorder for crystals");
                }
                break;
            case kConfirmReorder:
                if (answerBox("reorder")) next("reorder confirmed");
                break;
            case kReordered: {
                const TWeaponData* w = owned(weapon_);
                UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING);
                if (!w || !s || s->PlayedEffects().empty()) {
                    player_.waitFor("the new attack order");
                    return;
                }
                if (!settled(60)) return;
                capture("equip_reorder_done");
                engine::logf(engine::LogLevel::Info, "Main", "equipment-tour player: attack order {} to {}", order_,
                             w->AtkOrderVal);
                mPlayed = true;
                engine::log(engine::LogLevel::Info, "Main", "equipment-tour player: tour played: quitting");
                step_ = kDone;
                engine::ctx().requestQuit();
                break;
            }
            default: break;
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    std::int32_t weapon_ = -1;
    int order_ = -1;
};

}  // namespace client
