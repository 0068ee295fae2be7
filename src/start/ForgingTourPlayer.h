#pragma once

// For unattended runs: forging as a person takes it, only through the input queue. Once the guest is home it enters
// the laboratory, opens the enhance page and chooses from the bag a weapon one step below its top level that the
// laboratory can forge with the materials held, enhances it to the top, and the page's forge button then opens
// forging on it with its list, where it picks the row
// of that weapon, confirms in the box, watches the animation before and after the new weapon shows, taps it away for
// the details and goes on to reform it on the machining page. With a captures folder it writes what it saw as PNGs
// (forging_…). A widget it needs that does not become pressable in time, or a screen that does not show what the
// step needs, ends the run as "stopped before".

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "start/TourScreens.h"
#include "start/TourSteps.h"
#include "start/UnattendedPlayers.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace client {

class ForgingTourPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(ForgingTourPlayer, engine::Component)
public:
    ForgingTourPlayer() : Steps("forging-tour player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    inline static bool mPlayed = false;
    // The enhance page offers forging at this level; its bag masks weapons there, so the tour enhances one to it.
    static constexpr std::uint8_t kTopLevel = 10;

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
        kEnhance,
        kGoForging,
        kPickRow,
        kConfirm,
        kAnswerBox,
        kAnimationBefore,
        kAnimationAfter,
        kDetails,
        kReform,
        kMachining,
    };

    static bool shown(engine::SceneObject* root, std::string_view path) { return tour::shown(root, path); }
    bool tapObject(engine::SceneObject* o) { return tour::tapObject(player_, o); }
    UI_Home* laboratory() {
        if (UI_Home* h = tour::facility(UI_Home::EHomeScene::Laboratory)) return h;
        player_.waitFor("the laboratory's menu");
        return nullptr;
    }
    static bool pageDone(EPage page) { return tour::pageDone(page); }
    template <class Screen>
    Screen* screenOn(EPage page) {
        return tour::screenOn<Screen>(player_, page);
    }
    template <class Screen>
    bool tapOn(Screen& s, std::string_view root, std::string_view path) {
        return tour::tapOn(player_, s, root, path);
    }
    // The forging screen on its page, whatever its bars show (the animation hides them).
    UI_EqForging* forging() {
        UI_EqForging* s = UI_EqForging::ExistAndVisible() ? UI_EqForging::Inst() : nullptr;
        if (s && s->IsLoaded()) return s;
        player_.waitFor("the forging screen");
        return nullptr;
    }
    // The row of the base weapon's forging list this weapon can be forged into now: the laboratory's level reached,
    // every material held; -1 for none.
    static int readyRow(std::uint16_t baseID) {
        const auto found = GData::mForgingBaseWpDic.find(baseID);
        if (found == GData::mForgingBaseWpDic.end()) return -1;
        for (std::size_t n = 0; n < found->second.size(); ++n) {
            const std::uint16_t mainID = found->second[n];
            if (GFunction::ChkWPForgingLV(mainID) && GFunction::ChkWPForgingItem(mainID) &&
                GData::mRoleData.gameCoin >= GFunction::GetForgingData(mainID).forgPrice)
                return static_cast<int>(n);
        }
        return -1;
    }
    // The details page's reform takes weapons above rarity 2; others are recast.
    static bool reformable(std::uint16_t wpID) { return GFunction::GetWeaponData(wpID).rareVal > 2; }
    bool chooseWeapon() {
        UI_Bag2* bag = UI_Bag2::ExistAndVisible() ? UI_Bag2::Inst() : nullptr;
        if (!bag || !bag->IsLoaded() || bag->mBoxObject.empty() || !UI_MainBottom::Inst()->isEventAnimeDone()) {
            player_.waitFor("the bag's chooser");
            return false;
        }
        if (!settled(30)) return false;
        // Best a dual weapon (two models) that forges into one that can be reformed, then any that can be reformed.
        const auto score = [](const TWeaponData& w) {
            const int row = readyRow(w.EquipmentID);
            if (w.Level + 1 != kTopLevel || row < 0) return -1;
            const std::uint16_t mainID = GData::mForgingBaseWpDic[w.EquipmentID][static_cast<std::size_t>(row)];
            return (reformable(mainID) ? 2 : 0) + (GFunction::GetWeaponData(w.EquipmentID).WeaponKind_L() == 2 ? 1 : 0);
        };
        std::size_t best = bag->mEquipWeaponBag.size();
        for (std::size_t pos = 0; pos < bag->mEquipWeaponBag.size(); ++pos)
            if (score(bag->mEquipWeaponBag[pos]) >= 0 &&
                (best == bag->mEquipWeaponBag.size() ||
                 score(bag->mEquipWeaponBag[pos]) > score(bag->mEquipWeaponBag[best])))
                best = pos;
        if (best < bag->mEquipWeaponBag.size()) {
            const TWeaponData& w = bag->mEquipWeaponBag[best];
            weapon_ = w.Index;
            baseID_ = w.EquipmentID;
            capture("forging_bag");
            if (!tapObject(tour::cellAt(*bag, best))) return false;
            next(fmt::format("weapon {} at {} chosen", w.EquipmentID, best));
            return true;
        }
        stop("the bag shows no weapon a step below its top level that the laboratory can forge now");
        return false;
    }

    void play() {
        switch (step_) {
            case kEnterLaboratory:
                if (tour::home() && !UnattendedPlay::BulletinDue() && settled(30) &&
                    tour::tapHome(player_, "MainMenu/Button1"))
                    next("laboratory");
                break;
            case kOpenEnhance:
                if (laboratory() && settled(20) && tour::tapHome(player_, "ClipPanel1/SlidePanel/Button0_1"))
                    next("enhance page");
                break;
            case kChooseOnEnhance:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE);
                    s && settled(30) && tapOn(*s, "UI_EqEnhance", "G_EquipInfo/B_EqSel"))
                    next("the enhance page's choice");
                break;
            case kWeaponInBag: chooseWeapon(); break;
            case kEnhance:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE); s && settled(30)) {
                    if (UI_EqEnhance::mWeaponIdx != weapon_) {
                        stop("the enhance page did not take the weapon chosen");
                        return;
                    }
                    if (tapOn(*s, "UI_EqEnhance", "B_Ok")) next("enhanced to the top level");
                }
                break;
            case kGoForging:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE)) {
                    // The page shows the new level, and its forge button, a second after the answer.
                    if (GFunction::FindWeaponByIndex(weapon_).Level != kTopLevel ||
                        !shown(&s->object(), "UI_EqEnhance/B_GoForg")) {
                        player_.waitFor("the forge button at the top level");
                        return;
                    }
                    if (!settled(30)) return;
                    capture("forging_enhance_top_level");
                    if (tapOn(*s, "UI_EqEnhance", "B_GoForg")) next("forging opened from the enhance page");
                }
                break;
            case kPickRow:
                if (UI_EqForging* s = screenOn<UI_EqForging>(EPage::EQUIP_FORGING)) {
                    // The list has arrived once it takes drags again.
                    if (UI_EqForging::UIState != UI_EqForging::UISTATE_BAGSHOWLIST ||
                        !shown(&s->object(), "UI_EqForging/G_ForgList") || s->IsSliding()) {
                        player_.waitFor("the forging list");
                        return;
                    }
                    if (!settled(20)) return;
                    capture("forging_list");
                    const int row = readyRow(baseID_);
                    if (tapOn(*s, "UI_EqForging", fmt::format("G_ForgList/P_ScrollView/G_Obj_{}", row)))
                        next(fmt::format("row {} picked", row));
                }
                break;
            case kConfirm:
                if (UI_EqForging* s = screenOn<UI_EqForging>(EPage::EQUIP_FORGING)) {
                    if (UI_EqForging::UIState != UI_EqForging::UISTATE_NORMAL || s->IsSliding() ||
                        UI_EqForging::mMainWpID == 0) {
                        player_.waitFor("the main page with the weapon picked");
                        return;
                    }
                    if (!settled(20)) return;
                    capture("forging_ready");
                    if (tapOn(*s, "UI_EqForging", "G_MainPage/B_Ok")) next("forging asked");
                }
                break;
            case kAnswerBox:
                if (tour::box(player_) && settled(12)) {
                    capture("forging_confirm");
                    if (tour::answerBox(player_)) next("forging confirmed");
                }
                break;
            case kAnimationBefore:
                if (UI_EqForging* s = forging()) {
                    if (!s->IsCanCloseAni() || !shown(&s->object(), "UI_EqForging/P_EQAnimation")) {
                        player_.waitFor("the forging animation");
                        return;
                    }
                    if (s->NewWeaponShown()) {
                        stop("the new weapon showed before the animation could be looked at");
                        return;
                    }
                    capture("forging_animation_before_switch");
                    next(fmt::format("animation: {} old model(s)", s->OldCnt()));
                }
                break;
            case kAnimationAfter:
                if (UI_EqForging* s = forging()) {
                    if (!s->NewWeaponShown()) {
                        player_.waitFor("the new weapon in the animation");
                        return;
                    }
                    if (!settled(10)) return;
                    capture("forging_animation_after_switch");
                    if (tapOn(*s, "UI_EqForging", "P_EQAnimation")) next("the animation tapped away");
                }
                break;
            case kDetails:
                if (UI_EqForging* s = forging()) {
                    if (!shown(&s->object(), "UI_EqForging/G_Details") || !pageDone(EPage::EQUIP_FORGING)) {
                        player_.waitFor("the forged weapon's details");
                        return;
                    }
                    if (!settled(30)) return;
                    const TWeaponData forged = GFunction::FindWeaponByIndex(weapon_);
                    if (forged.EquipmentID == baseID_) {
                        stop("the weapon did not change");
                        return;
                    }
                    capture("forging_details");
                    next(fmt::format("weapon {} forged into {}", baseID_, forged.EquipmentID));
                }
                break;
            case kReform: {
                const bool reform = reformable(GFunction::FindWeaponByIndex(weapon_).EquipmentID);
                if (UI_EqForging* s = forging();
                    s && tapOn(*s, "UI_EqForging", reform ? "G_Details/B_Reform" : "G_Details/B_Recast"))
                    next(reform ? "reform asked" : "recast asked");
                break;
            }
            case kMachining:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(30)) {
                    if (UI_EqMachining::mUiKind != UI_EqMachining::UIKIND_DECORATION ||
                        UI_EqMachining::mDecorationWpIdx != weapon_) {
                        stop("machining did not open on the forged weapon's decoration page");
                        return;
                    }
                    capture("forging_machining");
                    mPlayed = true;
                    engine::log(engine::LogLevel::Info, "Main", "forging-tour player: tour played: quitting");
                    step_ = kDone;
                    engine::ctx().requestQuit();
                }
                break;
            default: break;
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    std::int32_t weapon_ = -1;
    std::uint16_t baseID_ = 0;
};

}  // namespace client
