/*
 * Plays a fixed sequence of taps as a state machine: play() looks at the current step once per
 * permitted update and either waits, stops the run with a reason or taps and moves on. Screen
 * helpers hand back a pointer once their page is ready and null otherwise, so a step is simply
 * tried again at a later update. Card indexes remembered in weapon_, decorated_ and item_ tie the
 * steps together, because a card chosen in the bag is checked again on the page that receives it
 * and in the player's records. Progress is judged from game state such as levels, pending rolls
 * and stored slots, not from the taps having been sent. The steps depend on their order, since
 * later ones use the levels and indexes that earlier ones left behind.
 */
#pragma once

// For unattended runs: the laboratory's equipment pages as a person takes them, only through the input queue. Once
// the guest is home it enters the laboratory and opens the enhance page; chooses a rarity-3 weapon at level 5 from
// the bag, presses OK and waits for the level a second after the server's answer (6, which opens its first
// socket). It then opens the automatic enhance, raises its target to 9, starts it and waits for the three steps and
// the box that ends the run. Back in the laboratory it opens machining: on the decoration page it chooses the
// rarity-3 weapon at level 9 (a bead already in its first socket) and a bead from the chooser's list that fits it,
// decorates, and keeps the new roll on the panel that asks. Then it turns to the reorder page, chooses the enhanced
// weapon, pays in crystals through the box that asks and waits for the new attack order. Last, from the lounge's
// team setting it opens the battle items, taps slot 1, chooses an item in the bag and sends the slots with OK, and
// waits for the server's records. With a captures folder it
// writes what it saw as PNGs (equip_…). A widget it needs that does not become pressable in time, or a screen that
// does not show what the step needs, ends the run as "stopped before".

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
#include "ui/bag/UI_ItemSetting.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace client {

// The step machinery (step_, settle_, next, stop, capture, mayStep) comes from the private base
// tour::Steps; this class adds the equipment steps and what they must remember between updates.
class EquipmentTourPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(EquipmentTourPlayer, engine::Component)
public:
    // The base is constructed before this class's own members. mCapturesDir can be handed to it
    // because it is static and lives apart from the object; an ordinary string member would not
    // exist yet at this point.
    EquipmentTourPlayer() : Steps("equipment-tour player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    // Set by the last step just before it asks to quit, so a tour that stopped on the way leaves
    // it false.
    inline static bool mPlayed = false;
    // The weapon the tour grows: the first of rarity 3 at this level.
    static constexpr std::uint8_t kRarity = 3;
    // Other numbers follow from this one: the single enhance must give 5 + 1 = 6, the automatic
    // target may start no lower than 5 + 2 = 7, and it ends at 5 + 4 = 9. Changing it moves all
    // three, but not kDecoratedLevel.
    static constexpr std::uint8_t kLevel = 5;
    // The automatic run's target: three steps from the level the first one gave.
    static constexpr std::int32_t kAutoTargetLevel = kLevel + 4;
    // The decorated weapon: the first of the tour's rarity at this level, its first socket taken.
    static constexpr std::uint8_t kDecoratedLevel = 9;

    void update() override {
        // The time limit is the same constant player_ is built with, so the two agree when it is
        // changed.
        if (!mayStep(player_, kTimeoutSeconds)) return;
        play();
    }

private:
    // The order of the values is the order of play: next() is given only a text for the log and no
    // target step. A new step therefore goes between its neighbours here and needs its own case in
    // play(); a value without one would fall to the default and do nothing.
    enum : int {
        kEnterLaboratory = 0,
        kOpenEnhance,
        kChooseOnEnhance,
        kWeaponInBag,
        kPressOk,
        kLevelShown,
        kOpenAuto,
        kAutoTarget,
        kAutoStart,
        kAutoEnded,
        kLeaveEnhance,
        kOpenMachining,
        kChooseForDecoration,
        kWeaponForDecoration,
        kChooseBead,
        kBeadInList,
        kDecorate,
        kConfirmDecoration,
        kKeepNewRoll,
        kDecorated,
        kReorderTab,
        kChooseOnMachining,
        kWeaponForReorder,
        kPayCrystals,
        kConfirmReorder,
        kReordered,
        kLeaveMachining,
        kLeaveLaboratory,
        kEnterLounge,
        kOpenTeamSetting,
        kItemButton,
        kItemSlot,
        kItemInBag,
        kItemsOk,
        kItemsStored,
    };

    static bool shown(const engine::SceneObject* o) { return tour::shown(o); }
    bool tapObject(engine::SceneObject* o) { return tour::tapObject(player_, o); }
    static UI_Home* home() { return tour::home(); }
    // Being in the laboratory is not enough: the menu must also have reached MENU_SHOWN, or the
    // buttons the callers tap may not be in place yet. Null means the wait has been noted and the
    // caller should leave its step as it is.
    UI_Home* laboratory() {
        UI_Home* h = home();
        if (h && h->NowScene() == UI_Home::EHomeScene::Laboratory && h->Menu0State() == UI_Home::MENU_SHOWN) return h;
        player_.waitFor("the laboratory's menu");
        return nullptr;
    }
    bool tapHome(std::string_view path) { return tour::tapHome(player_, path); }
    // The visibility test has to come first, because the bar's instance is dereferenced at the
    // end. The page number alone can match while the bar is still sliding, hence the last
    // condition.
    static bool pageDone(EPage page) {
        return UI_MainBottom::ExistAndVisible() && UI_MainBottom::NowLvAPage().Page == page &&
               UI_MainBottom::Inst()->isEventAnimeDone();
    }
    // Gives the screen only when it is visible, loaded and the bar stands on the expected page,
    // and otherwise notes the wait and returns null. A non-null result also tells the caller that
    // UI_MainBottom exists, which kLeaveEnhance relies on.
    template <class Screen>
    Screen* screenOn(EPage page) {
        Screen* s = Screen::ExistAndVisible() ? Screen::Inst() : nullptr;
        if (s && s->IsLoaded() && pageDone(page)) return s;
        player_.waitFor(fmt::format("page {}", static_cast<int>(page)));
        return nullptr;
    }
    // The path is searched from the screen's own object, with the root's name in front: root
    // "UI_EqEnhance" and path "B_Ok" give "UI_EqEnhance/B_Ok". The result says whether the tap was
    // made, so callers advance only on true.
    template <class Screen>
    bool tapOn(Screen& s, std::string_view root, std::string_view path) {
        return player_.tap(fmt::format("{}/{}", root, path), &s.object());
    }
    // The bag's chooser, loaded with its cards laid.
    UI_Bag2* chooser() {
        UI_Bag2* bag = UI_Bag2::ExistAndVisible() ? UI_Bag2::Inst() : nullptr;
        // A loaded bag may still have no card objects; without the mBoxObject test a caller could
        // ask for a cell that has not been laid.
        if (bag && bag->IsLoaded() && !bag->mBoxObject.empty() && UI_MainBottom::Inst()->isEventAnimeDone()) return bag;
        player_.waitFor("the bag's chooser");
        return nullptr;
    }
    static engine::SceneObject* cellAt(UI_Bag2& bag, std::size_t pos) { return tour::cellAt(bag, pos); }
    // The chooser's position of the weapon with that card index, or of the first of the tour's rarity at level.
    // With taken, only a weapon whose first socket holds a bead.
    static std::size_t weaponPos(const UI_Bag2& bag, std::int32_t index, std::uint8_t level, bool taken) {
        // A non-negative index decides alone, and level and taken are then ignored; they count
        // only for the first search, with index -1. The bag's size is returned when nothing
        // matches, so callers must compare with it before using the position.
        for (std::size_t i = 0; i < bag.mEquipWeaponBag.size(); ++i) {
            const TWeaponData& w = bag.mEquipWeaponBag[i];
            if (index >= 0 ? w.Index == index
                           : w.Level == level && Rarity(w) == kRarity && (!taken || w.AddAble[0] != 0))
                return i;
        }
        return bag.mEquipWeaponBag.size();
    }
    // An id without a row in the dictionary counts as rarity 0, which cannot equal kRarity, so
    // such a weapon is passed over instead of ending the search.
    static int Rarity(const TWeaponData& w) {
        const auto row = GData::mWeaponDic.find(w.EquipmentID);
        return row == GData::mWeaponDic.end() ? 0 : row->second.rareVal;
    }
    // Looks in the player's own records, not in the list the chooser shows. The pointer leads into
    // PlayerWeaponBag and is good only while that element stays where it is, so the steps look the
    // weapon up again at each update and keep just its index.
    static const TWeaponData* owned(std::int32_t index) {
        for (const TWeaponData& w : GData::PlayerWeaponBag)
            if (w.Index == index) return &w;
        return nullptr;
    }
    // Taps the weapon in the chooser; index -1 takes the first of the tour's rarity at level (its first socket
    // taken, with taken) and sets index.
    bool chooseWeapon(std::string_view what, std::int32_t& index, std::uint8_t level, bool taken = false) {
        // Calls next() or stop() itself, so the steps that use it need not look at the result.
        // False covers both a wait and a stopped run.
        UI_Bag2* bag = chooser();
        if (!bag || !settled(30)) return false;
        const std::size_t pos = weaponPos(*bag, index, level, taken);
        if (pos == bag->mEquipWeaponBag.size()) {
            stop(fmt::format("the bag shows no rarity-{} weapon at level {}", kRarity, level));
            return false;
        }
        // Stored before the tap: if the tap is not made, the next try finds this same card by its
        // index instead of searching by level again.
        index = bag->mEquipWeaponBag[pos].Index;
        capture(fmt::format("equip_bag_{}", what));
        if (!tapObject(cellAt(*bag, pos))) return false;
        next(fmt::format("weapon {} at {} chosen for {}", bag->mEquipWeaponBag[pos].EquipmentID, pos, what));
        return true;
    }
    // The bead chooser, its list laid.
    UI_Bag2* beadChooser() {
        // The same UI_Bag2 serves weapons, beads and items, so mBagState must say that it is
        // choosing beads. The page and the first row's data are tested after that, and each test
        // has its own waiting text, which shows in the log how far the chooser had come.
        UI_Bag2* bag = UI_Bag2::ExistAndVisible() ? UI_Bag2::Inst() : nullptr;
        if (!bag || !bag->IsLoaded() || bag->mBagState != UI_Bag2::E_BagState::BeadSelect) {
            player_.waitFor("the bead chooser");
        } else if (!pageDone(EPage::BAG_SELECT_BEAD)) {
            player_.waitFor(fmt::format("page {} for the bead chooser", static_cast<int>(EPage::BAG_SELECT_BEAD)));
        } else if (bag->mBeadItemObjListAy[0].dataIdx < 0) {
            player_.waitFor(fmt::format("the bead chooser's list ({} beads)", bag->mOtherBag.size()));
        } else {
            return bag;
        }
        return nullptr;
    }
    // The first row of the list that shows a bead the chosen piece takes (no mask over it).
    static engine::SceneObject* fittingBeadRow(UI_Bag2& bag) {
        // A row is passed over when it is hidden, when its dataIdx is negative and so points to no
        // bead, or when its mask is shown. Null means no row qualifies; the caller treats that as
        // the end of the run, not as something to wait for.
        for (const UI_Bag2::TBeadListItem& row : bag.mBeadItemObjListAy) {
            engine::SceneObject* obj = row.objRoot.get();
            if (shown(obj) && row.dataIdx >= 0 && !shown(row.objMask.get())) return obj;
        }
        return nullptr;
    }
    // Searches by name at any depth below the screen, where tapOn needs the full path. The name
    // should therefore be unique within the screen, or another widget may be the one found.
    template <class Screen>
    bool tapNamed(Screen& s, std::string_view name) {
        engine::SceneObject* o = s.object().findDescendant(name);
        if (shown(o)) return tapObject(o);
        player_.waitFor(fmt::format("{} shown", name));
        return false;
    }
    // The battle items' pop-up, loaded and shown.
    UI_ItemSetting* itemSetting() {
        // Compares no page, unlike screenOn: being visible, loaded and past the bar's slide is
        // enough for this pop-up.
        UI_ItemSetting* s = UI_ItemSetting::ExistAndVisible() ? UI_ItemSetting::Inst() : nullptr;
        if (s && s->IsLoaded() && UI_MainBottom::Inst()->isEventAnimeDone()) return s;
        player_.waitFor("the battle items' pop-up");
        return nullptr;
    }
    // The box's first shown button of those named (its yes, or a titled box's one button), once it shows.
    template <class Box>
    bool answer(std::string_view what, std::initializer_list<const char*> buttons) {
        // Works for any box type that offers the same static and instance calls. The pause before
        // the capture lets the box stand for a moment, so that the picture and the tap meet it in
        // place.
        Box* b = Box::ExistAndVisible() ? Box::Inst() : nullptr;
        if (!b || !b->IsLoaded()) {
            player_.waitFor("a message box");
            return false;
        }
        if (!settled(12)) return false;
        capture(fmt::format("equip_box_{}", what));
        // The order of the names is the order of preference. With {"B_Right", "B_Left"} the left
        // button is tapped only if the right one is not shown; a shown button whose tap fails is
        // not replaced by the next, and the whole step is tried again.
        for (const char* button : buttons)
            if (engine::SceneObject* o = b->object().findDescendant(button); shown(o)) return tapObject(o);
        player_.waitFor("the message box's button");
        return false;
    }
    bool answerBox(std::string_view what) { return answer<UI_MsgBox>(what, {"B_Right"}); }

    void play() {
        switch (step_) {
            case kEnterLaboratory:
                // The conditions run from left to right, so nothing is tapped while a bulletin is
                // still due, even if the home screen is already there.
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
            // weapon_ is still -1 here, so this is the search by rarity and level; it leaves the
            // card index that the enhance and reorder steps use from now on.
            case kWeaponInBag: chooseWeapon("enhance", weapon_, kLevel); break;
            case kPressOk:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE); s && settled(30)) {
                    // Checked before OK is pressed, because OK acts on whatever the page holds;
                    // with another card in place the tour would spend materials on it and then
                    // wait for a level change on weapon_.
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
                // Only level 6 exactly lets the step pass. The value is read from the player's
                // records, so the button press alone does not count as success.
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
            case kOpenAuto:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE);
                    s && settled(20) && tapNamed(*s, "B_Auto"))
                    next("the automatic enhance's panel");
                break;
            case kAutoTarget:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE); s && settled(10)) {
                    // With the weapon at 6, a first target of 7 is expected. If each press adds
                    // one, the values read are 7, 8 and 9: two presses, and the third reading
                    // moves on. Anything below 7 or above 9 stops the run, since the plus button
                    // could not be trusted to lead to 9.
                    if (s->AutoEnTargetLv() == kAutoTargetLevel) {
                        capture("equip_auto_set");
                        next(fmt::format("automatic target {}, {} steps at most", kAutoTargetLevel,
                                         s->AutoEnTargetCount()));
                    } else if (s->AutoEnTargetLv() > kAutoTargetLevel || s->AutoEnTargetLv() < kLevel + 2) {
                        stop(fmt::format("the automatic target shows {}", s->AutoEnTargetLv()));
                    } else if (tapNamed(*s, "B_LvAdd")) {
                        // Starts the pause again, so the target is read only after the press has
                        // had time to show. Without it the old value could be read at the next
                        // update and a further press sent, carrying the target past 9 and ending
                        // the run.
                        settle_ = 0;
                    }
                }
                break;
            case kAutoStart:
                if (UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE);
                    s && settled(10) && tapNamed(*s, "B_Start"))
                    next("automatic enhance started");
                break;
            case kAutoEnded: {
                const TWeaponData* w = owned(weapon_);
                UI_EqEnhance* s = screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE);
                // While the run goes on, this branch is the one taken, and the level is not judged
                // until it is over. It is also reached with s null, which is why the capture
                // condition tests s again.
                if (!w || !s || s->IsAutoEn()) {
                    if (s && s->IsAutoEn() && s->AutoEnCount() == 2 && settle_ == 0) capture("equip_auto_running");
                    player_.waitFor("the automatic run's end");
                    return;
                }
                // A run can end before its target. The level is checked before the box is
                // answered, so a short run is reported with the level it reached.
                if (w->Level != kAutoTargetLevel) {
                    stop(fmt::format("the automatic run ended at level {}", w->Level));
                    return;
                }
                if (answer<UI_MsgBoxTitle>("auto_ended", {"B_Right", "B_Left"}))
                    next(fmt::format("automatic run: {} steps, level {}", s->AutoEnCount(), w->Level));
                break;
            }
            case kLeaveEnhance:
                // screenOn must come first: its success is what guarantees that the bar's instance
                // used for B_back exists.
                if (screenOn<UI_EqEnhance>(EPage::EQUIP_ENHANCE) && settled(10) &&
                    tapObject(UI_MainBottom::Inst()->object().findDescendant("B_back")))
                    next("back from the enhance page");
                break;
            case kOpenMachining:
                // The same button path opens the team setting in the lounge, so it is the
                // laboratory() test that gives this tap its meaning.
                if (laboratory() && settled(30) && tapHome("ClipPanel1/SlidePanel/Button0_2")) next("machining");
                break;
            case kChooseForDecoration:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(30)) {
                    // The steps that follow tap widgets of the decoration page, so the tour relies
                    // on machining opening there and does not turn to that tab itself.
                    if (UI_EqMachining::mUiKind != UI_EqMachining::UIKIND_DECORATION) {
                        stop("the machining page did not open on decoration");
                        return;
                    }
                    capture("equip_machining");
                    if (tapOn(*s, "UI_EqMachining", "G_EqSelect/B_EqSel")) next("the decoration page's choice");
                }
                break;
            // By now the enhanced weapon is also of rarity 3 and level 9. Asking for a taken first
            // socket is what keeps an enhanced weapon with an empty socket from being picked here.
            case kWeaponForDecoration: chooseWeapon("decoration", decorated_, kDecoratedLevel, true); break;
            case kChooseBead:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(30)) {
                    if (UI_EqMachining::mDecorationWpIdx != decorated_) {
                        stop("the decoration page did not take the weapon chosen");
                        return;
                    }
                    const TWeaponData* w = owned(decorated_);
                    if (!w || w->AddAble[0] == 0) {
                        stop("the decorated weapon's first socket is empty");
                        return;
                    }
                    // Kept before decorating, because this socket is the one whose content is
                    // reported afterwards; the old id could not be read from the record once a new
                    // bead is in.
                    oldBead_ = w->AddAble[0];
                    if (tapOn(*s, "UI_EqMachining", "G_Page/G_PageDecoration/G_BeadSelect/B_BeSel"))
                        next("the bead chooser");
                }
                break;
            case kBeadInList:
                if (UI_Bag2* bag = beadChooser(); bag && settled(30)) {
                    engine::SceneObject* row = fittingBeadRow(*bag);
                    if (!row) {
                        stop("the bead chooser shows no bead the weapon takes");
                        return;
                    }
                    capture("equip_bead_list");
                    if (tapObject(row)) next(fmt::format("bead row {}", row->name()));
                }
                break;
            case kDecorate:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(30)) {
                    // A negative index means the page holds no bead, so OK would have nothing to
                    // work with.
                    if (UI_EqMachining::mBeadIdx < 0) {
                        stop("the decoration page did not take the bead chosen");
                        return;
                    }
                    capture("equip_decoration_chosen");
                    if (tapOn(*s, "UI_EqMachining", "G_Page/G_PageDecoration/B_Ok")) next("decoration asked");
                }
                break;
            case kConfirmDecoration:
                if (answerBox("decoration")) next("decoration confirmed");
                break;
            case kKeepNewRoll:
                // Both signs are needed: a pending roll with a weapon id that is not 0, and the
                // panel on the glass. The roll alone may be there before the panel can be tapped.
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING);
                    s && UI_EqMachining::PendingDecoration().equipID != 0 &&
                    tour::shown(&s->object(), "UI_EqMachining/G_Hint")) {
                    if (!settled(60)) return;
                    capture("equip_decoration_keep_or_reject");
                    if (tapOn(*s, "UI_EqMachining", "G_Hint/B_Right")) next("the new roll kept");
                } else {
                    player_.waitFor("the keep-or-reject panel");
                }
                break;
            case kDecorated: {
                const TWeaponData* w = owned(decorated_);
                UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING);
                // The reverse of the step before: the roll must no longer be pending and the panel
                // must be gone. Only then is the socket read, so the bead logged is the one that
                // was kept.
                if (!w || !s || UI_EqMachining::PendingDecoration().equipID != 0 ||
                    tour::shown(&s->object(), "UI_EqMachining/G_Hint")) {
                    player_.waitFor("the decoration's answer");
                    return;
                }
                if (!settled(60)) return;
                capture("equip_decoration_done");
                // The bead is reported and not compared with the old one, so a decoration that
                // puts in the same bead id passes too.
                next(fmt::format("socket 1 of weapon {}: bead {} for {}", w->EquipmentID, w->AddAble[0], oldBead_));
                break;
            }
            case kReorderTab:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(30)) {
                    if (tapOn(*s, "UI_EqMachining", "G_PageTab/G_TabOrder")) next("the reorder page");
                }
                break;
            case kChooseOnMachining:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(20)) {
                    // The button tapped next has the same path on both machining pages. mUiKind is
                    // the only thing here that tells them apart, so tapping before the tab has
                    // turned would choose a weapon for decoration.
                    if (UI_EqMachining::mUiKind != UI_EqMachining::UIKIND_WPREORDER) {
                        stop("the reorder tab did not turn the page");
                        return;
                    }
                    if (tapOn(*s, "UI_EqMachining", "G_EqSelect/B_EqSel")) next("the reorder page's choice");
                }
                break;
            // weapon_ already holds a card index, so the card is found by it and kLevel has no
            // effect; the weapon stands at level 9 by now and a search for level 5 would miss it.
            case kWeaponForReorder: chooseWeapon("reorder", weapon_, kLevel); break;
            case kPayCrystals:
                if (UI_EqMachining* s = screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING); s && settled(30)) {
                    const TWeaponData* w = owned(weapon_);
                    if (!w) {
                        stop("the weapon left the bag");
                        return;
                    }
                    order_ = w->AtkOrderVal;
                    // Must come before the tap: kReordered takes any played effect as the sign of
                    // success, so effects left from the decoration would end its wait too early.
                    s->ClearPlayed();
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
                // The effects are the sign of completion, not a changed order value, so a new roll
                // that happens to equal the old order does not leave the tour waiting.
                if (!w || !s || s->PlayedEffects().empty()) {
                    player_.waitFor("the new attack order");
                    return;
                }
                if (!settled(60)) return;
                capture("equip_reorder_done");
                next(fmt::format("attack order {} to {}", order_, w->AtkOrderVal));
                break;
            }
            case kLeaveMachining:
                if (screenOn<UI_EqMachining>(EPage::EQUIP_MACHINING) && settled(10) && tour::tapBack(player_))
                    next("back from machining");
                break;
            case kLeaveLaboratory:
                if (laboratory() && settled(30) && tapHome("BackButtonPanel/Button0_B")) next("out of the laboratory");
                break;
            case kEnterLounge:
                if (tour::hall() && settled(30) && tapHome("MainMenu/Button0")) next("lounge");
                break;
            case kOpenTeamSetting:
                if (tour::facility(UI_Home::EHomeScene::Lounge) && settled(20) &&
                    tapHome("ClipPanel1/SlidePanel/Button0_2"))
                    next("team setting");
                break;
            case kItemButton:
                if (UI_BattleSetting* s = screenOn<UI_BattleSetting>(EPage::BATTLE_SETTING);
                    s && settled(30) && tapOn(*s, "UI_BattleSetting", "OtherBtn/B_ItemSetting"))
                    next("the battle items");
                break;
            case kItemSlot:
                if (UI_ItemSetting* s = itemSetting(); s && settled(30)) {
                    capture("equip_items_open");
                    if (tapOn(*s, "UI_ItemSetting", "ItemSetting/Item_1")) next("battle item slot 1");
                }
                break;
            case kItemInBag:
                if (UI_Bag2* bag = tour::bagOn(player_, EPage::BAG_SELECT_ITEM); bag && settled(30)) {
                    // The list opens with the empty choice, which clears the slot.
                    std::size_t pos = 0;
                    // Stops at the first entry with an item id and no mask. With ids 0, 7, 8 and a
                    // mask over 7, pos goes from 0 to 2. The bounds test comes first, so the end
                    // of the list is reached without reading past it.
                    while (pos < bag->mOtherBag.size() &&
                           (bag->mOtherBag[pos].ItemId == 0 || bag->Box_CheckBoxMask(static_cast<std::int32_t>(pos))))
                        ++pos;
                    if (pos == bag->mOtherBag.size()) {
                        stop("the bag shows no item a battle slot takes");
                        return;
                    }
                    // The item's card index is kept, not its position in this list, because the
                    // pop-up and the stored record both name their item by bagIndex.
                    item_ = bag->mOtherBag[pos].Index;
                    capture("equip_items_bag");
                    if (tapObject(cellAt(*bag, pos)))
                        next(fmt::format("item {} at {} for slot 1", bag->mOtherBag[pos].ItemId, pos));
                }
                break;
            case kItemsOk:
                if (UI_ItemSetting* s = itemSetting(); s && settled(30)) {
                    // The widget Item_1 belongs to element 0 here and in PlayerBattleItemBag. This
                    // is the pop-up's choice before it is sent; the stored record is compared in
                    // the next step.
                    if (UI_ItemSetting::mStaticItemData[0].bagIndex != item_) {
                        stop("slot 1 did not take the item chosen");
                        return;
                    }
                    capture("equip_items_chosen");
                    if (tapOn(*s, "UI_ItemSetting", "ItemSetting/B_OK")) next("battle items sent");
                }
                break;
            case kItemsStored:
                // Three things must hold together: the pop-up is gone, the player's record names
                // the chosen item, and the team setting is back on its page. The pop-up closing
                // would not prove by itself that the slots were stored.
                if (UI_ItemSetting::IsExist() || GData::PlayerBattleItemBag[0].bagIndex != item_ ||
                    !screenOn<UI_BattleSetting>(EPage::BATTLE_SETTING)) {
                    player_.waitFor("the battle items stored");
                    return;
                }
                if (!settled(30)) return;
                capture("equip_items_stored");
                engine::logf(engine::LogLevel::Info, "Main",
                             "equipment-tour player: battle item at {} in slot 1, {} of it", item_,
                             GData::PlayerBattleItemBag[0].itemCount);
                mPlayed = true;
                engine::log(engine::LogLevel::Info, "Main", "equipment-tour player: tour played: quitting");
                // Leaves the last step at once, so an update that still arrives before the program
                // ends does not log and ask to quit a second time.
                step_ = kDone;
                engine::ctx().requestQuit();
                break;
            default: break;
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    // -1 stands for "not chosen yet" and makes weaponPos search by rarity and level. From the
    // first choice on it holds the card index, which stays usable while the weapon's level
    // changes.
    std::int32_t weapon_ = -1;
    // Kept apart from weapon_ because the decoration works on a second card, while the reorder
    // goes back to the first.
    std::int32_t decorated_ = -1;
    std::uint16_t oldBead_ = 0;
    std::int32_t item_ = -1;  // the card index of the item put in slot 1
    // The attack order before the reorder, kept only so that the log can show old and new side by
    // side.
    int order_ = -1;
};

}  // namespace client
