/*
 * Drives the game from update(), one step per frame at most, with step_ naming the point reached.
 * A step does nothing until its screen is up and settled. It then checks what the previous tap was
 * meant to cause, takes a picture in most cases, and sends the next tap through player_. next()
 * moves to the following step, while a step that merely breaks off is tried again on a later
 * frame. Figures noted before a sale or a choice, such as weaponsBefore_, stack_ and armour_, are
 * kept in members so that later steps can compare the rebuilt screens with them.
 */
#pragma once

// For unattended runs: a tour of the bag's modes as a person takes it, only through the input queue. Once the guest
// is home it enters the laboratory and opens its sale; taps a weapon, looks at the armour tab (the choice is emptied)
// and back, holds a free weapon and slides onto the next free one (a range), and sells the two through the sale's
// confirmation; the server's answer is shown and the bag rebuilt without them. On the items tab it taps a stack of
// two or more, and in the quantity dialog steps down to none, wraps round to all held and up to none again, holds
// the plus until the count climbs, and sells that many through the confirmation. Then back in the hall it enters the
// lounge, opens the character bag on the equipment page, taps a starting card that wears no weapon, taps its weapon
// slot, takes the first free weapon in the bag that opens and confirms box 10107; back on the character page with
// the weapon worn it opens the quick wear, puts on a free armour piece from the armour tab and confirms. With a
// captures folder it writes what it saw as PNGs (bag_…). A widget it needs that does not become pressable in time,
// or a screen that does not show what the step needs, ends the run as "stopped before".

#include "engine/core/Log.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "start/TourScreens.h"
#include "start/TourSteps.h"
#include "start/UnattendedPlayers.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// Steps is a private base: step_, next(), stop(), settled() and capture() serve the steps in here
// but are no part of what other code can call on the component.
class BagTourPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(BagTourPlayer, engine::Component)
public:
    // The base is built before the members below, yet it can be given mCapturesDir, because that
    // is static and does not belong to the instance.
    BagTourPlayer() : Steps("bag-tour player", mCapturesDir) {}
    // Used twice, for mayStep() and for player_, so that both wait equally long.
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    // Set in the last step alone, so a run that stops earlier leaves it false. Being static, it
    // can be read without the component.
    inline static bool mPlayed = false;
    // Frames the finger rests on the first weapon before it slides: well past the bag's 0.3 s at any frame rate a
    // run has.
    static constexpr int kHoldFrames = 40;
    static constexpr std::uint16_t kStartingLevel = 20;
    // A hold on the quantity's plus: its repeats start after half a second of real time.
    static constexpr int kQuantityHoldFrames = 120;
    // The limit is tested after the count, so the result of the fourth hold is still looked at
    // before the run is stopped.
    static constexpr int kMaxHolds = 4;

    // The two halves share one step_ counter: values 0 to 22 go to laboratorySale(), and those
    // from 23 on to loungeBag().
    void update() override {
        if (!mayStep(player_, kTimeoutSeconds)) return;
        if (step_ < kLoungeBag) {
            laboratorySale();
        } else {
            loungeBag();
        }
    }

private:
    // Has to equal the number of laboratory steps, since update() splits on it and the second enum
    // starts from it.
    static constexpr int kLoungeBag = 23;

    // The order here is the order of the tour, as next() goes on to the following value. A step
    // put in between needs its case in laboratorySale() and a kLoungeBag one higher.
    enum : int {
        kEnterLaboratory = 0,
        kOpenSale,
        kTapWeapon,
        kArmourTab,
        kWeaponTab,
        kSlide,
        kSell,
        kConfirm,
        kSold,
        kItemsTab,
        kTapStack,
        kQuantityDown,
        kQuantityWrapUp,
        kQuantityUp,
        kQuantityHold,
        kQuantityYes,
        kItemSell,
        kItemConfirm,
        kItemSold,
        kLeaveSale,
        kLeaveLaboratory,
        kEnterLounge,
        kOpenCharacterBag,
    };
    // kOpenCharacterBag is 22, so 22 + 1 gives 23. Adding a laboratory step without raising
    // kLoungeBag fails the build, where otherwise two steps would share a number.
    static_assert(kOpenCharacterBag + 1 == kLoungeBag, "the lounge's steps follow the laboratory's");
    // Runs on from 23 to 31, so that next() in the last laboratory step leads straight to
    // kTapCard.
    enum : int {
        kTapCard = kLoungeBag,
        kWeaponSlot,
        kChooseWeapon,
        kConfirmWeapon,
        kQuickWear,
        kQuickArmourTab,
        kQuickArmour,
        kQuickOk,
        kQuickWorn,
    };

    static bool shown(const engine::SceneObject* o) { return tour::shown(o); }
    static UI_Home* home() { return tour::home(); }
    static engine::SceneObject* cellAt(UI_Bag2& bag, std::size_t pos) { return tour::cellAt(bag, pos); }
    // This and its neighbours pass player_ to the shared tour helpers, so that the taps and waits
    // of this tour go through one UiPlayer.
    bool tapObject(engine::SceneObject* o) { return tour::tapObject(player_, o); }
    bool tapHome(std::string_view path) { return tour::tapHome(player_, path); }
    // Null means the bag is not ready on that page; the callers then leave step_ as it is and ask
    // again on a later frame.
    UI_Bag2* bagOn(EPage page) { return tour::bagOn(player_, page); }
    // The positions of the pieces nobody wears (and, for a sale, nobody locked), in the list's order.
    template <class Piece>
    static std::vector<std::size_t> freePieces(const std::vector<Piece>& list, bool forSale = false) {
        // The results are positions in the list, which is what cellAt() takes, so they hold only
        // until the bag is rebuilt. With a free piece, a worn one and a free but locked one, a
        // sale gets {0} and any other use gets {0, 2}.
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].User_Index == -1 && !(forSale && list[i].Lock)) out.push_back(i);
        return out;
    }
    // Gives null when the bag has no tab row or no child of that name. The steps expect P2 to lead
    // to the weapons, P3 to the armour and P4 to the items, and check mBagKind after the change.
    engine::SceneObject* tab(UI_Bag2& bag, const char* name) {
        engine::SceneObject* tabs = bag.TopPageS.get();
        engine::Transform* t = tabs ? tabs->transform().find(name) : nullptr;
        return t ? &t->object() : nullptr;
    }
    // The sale's quantity dialog, settled, when it shows `count`.
    UI_Bag2* quantityShows(std::uint32_t count) {
        UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO);
        if (!bag || !shown(bag->Info_ItemQuantity.get()) || !settled(10)) return nullptr;
        // Another count is waited for, not treated as a failure, because the previous tap may not
        // have shown its effect yet.
        if (bag->mItemQuantity_Count != count) {
            player_.waitFor(fmt::format("the quantity {}", count));
            return nullptr;
        }
        return bag;
    }
    // Call this only after seeing the bag and its quantity dialog in the same frame: it uses the
    // bag's instance without testing it. The button is looked up from the dialog's own object.
    void tapQuantity(const char* button, std::string_view done) {
        UI_Bag2* bag = UI_Bag2::Inst();
        if (tapObject(engine::widgets::findPath(button, bag->Info_ItemQuantity.get()))) next(done);
    }
    // The sale's confirmation, once it shows: captured and confirmed.
    void confirmSale(const char* shot, std::string_view done) {
        if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO); bag && shown(bag->Info_SellObjectB.get()) && settled(10)) {
            // The picture comes before the tap, while the confirmation is still up.
            capture(shot);
            if (tapObject(bag->SellObjectB_OkButton.get())) next(done);
        }
    }
    UI_MsgBox* box() { return tour::box(player_); }
    bool answerBox() { return tour::answerBox(player_); }
    UI_CharacterInfomation* info() {
        UI_CharacterInfomation* screen =
            UI_CharacterInfomation::ExistAndVisible() ? UI_CharacterInfomation::Inst() : nullptr;
        // Being on the page is not enough. With an equipment request still pending, the card could
        // show what it wore before, and the steps that read EquipmentIndex would judge the old
        // state.
        if (screen && screen->IsLoaded() && UI_MainBottom::NowLvAPage().Page == EPage::CHARACTER_INFO &&
            !screen->WholeEquipmentPending() && screen->PendingSlot() == -1 && screen->EquipButtonsOn() &&
            shown(engine::widgets::findPath("UI_CharacterInfomation/Info_Equip", &screen->object())))
            return screen;
        player_.waitFor("the character page's equipment, answered");
        return nullptr;
    }
    bool tapInfo(UI_CharacterInfomation& screen, std::string_view path) {
        return player_.tap(fmt::format("UI_CharacterInfomation/{}", path), &screen.object());
    }

    void laboratorySale() {
        switch (step_) {
            case kEnterLaboratory:
                // A bulletin that is still due holds back the first tap.
                if (home() && !UnattendedPlay::BulletinDue() && settled(30) && tapHome("MainMenu/Button1"))
                    next("laboratory");
                break;
            case kOpenSale:
                // The right scene alone does not do: the button sits in the sliding menu, so the
                // menu must have reached its shown state as well.
                if (UI_Home* h = home(); h && h->NowScene() == UI_Home::EHomeScene::Laboratory &&
                                         h->Menu0State() == UI_Home::MENU_SHOWN && settled(20) &&
                                         tapHome("ClipPanel1/SlidePanel/Button0_3"))
                    next("the laboratory's sale");
                break;
            case kTapWeapon:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO); bag && settled(30)) {
                    // Locked weapons are left out here. The positions are used again by kSlide,
                    // which is sound because nothing is sold in between.
                    free_ = freePieces(bag->mEquipWeaponBag, true);
                    // Taken before anything is sold; kSold measures the rebuilt bag against it.
                    weaponsBefore_ = bag->mEquipWeaponBag.size();
                    // The sale uses free_[0] and free_[1], so two must exist. The third stays
                    // unsold, and kChooseWeapon later needs a free weapon to put on.
                    if (free_.size() < 3) {
                        stop(fmt::format("the sale shows {} free weapons, not three", free_.size()));
                        return;
                    }
                    capture("bag_sale");
                    if (tapObject(cellAt(*bag, free_[0]))) next(fmt::format("weapon at {} tapped", free_[0]));
                }
                break;
            case kArmourTab:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO); bag && settled(10)) {
                    // Checks the tap of the step before: one tap must choose exactly one weapon.
                    if (bag->mSelectIndex.size() != 1) {
                        stop(fmt::format("a tap chose {} weapons", bag->mSelectIndex.size()));
                        return;
                    }
                    capture("bag_sale_tapped");
                    if (tapObject(tab(*bag, "P3"))) next("armour tab");
                }
                break;
            case kWeaponTab:
                // mBagKind shows that the tab has really changed. Without it the selection could
                // be read while the weapons are still listed, and the weapon chosen there would
                // look like one the armour tab had kept.
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO);
                    bag && bag->mBagKind == E_BagKind::EquipmentBag_Def && settled(20)) {
                    if (!bag->mSelectIndex.empty()) {
                        stop("the armour tab kept the weapon chosen");
                        return;
                    }
                    capture("bag_sale_armour");
                    if (tapObject(tab(*bag, "P2"))) next("weapon tab");
                }
                break;
            case kSlide:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO);
                    bag && bag->mBagKind == E_BagKind::EquipmentBag_Atk && settled(20)) {
                    // Only the positions are kept across the tab changes; the cells themselves are
                    // looked up anew.
                    engine::SceneObject* from = cellAt(*bag, free_[0]);
                    engine::SceneObject* to = cellAt(*bag, free_[1]);
                    if (!from || !to) {
                        player_.waitFor("the two free weapons' cells");
                        return;
                    }
                    // The drag takes an offset, not a target. With press points at (100, 200) and
                    // (180, 200) the finger moves by (80, 0).
                    const engine::Vec2 delta =
                        engine::widgets::pressPoint(*to).screen - engine::widgets::pressPoint(*from).screen;
                    if (player_.holdThenDrag(from->name(), kHoldFrames, delta, 10, from->parent()))
                        next(fmt::format("held the weapon at {} and slid onto {}", free_[0], free_[1]));
                }
                break;
            case kSell:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO); bag && settled(10)) {
                    // Worn or locked weapons between the two ends must not be chosen. With free_
                    // starting {0, 3} the slide crosses positions 1 and 2, and the count must
                    // still be two.
                    if (bag->mSelectIndex.size() != 2) {
                        stop(fmt::format("the slide chose {} weapons, not two", bag->mSelectIndex.size()));
                        return;
                    }
                    capture("bag_sale_range");
                    if (tapObject(bag->SellObjectA_YesButton.get())) next("sale asked");
                }
                break;
            case kConfirm: confirmSale("bag_sale_confirm", "sale confirmed"); break;
            case kSold:
                if (box() && settled(10)) {
                    UI_Bag2* bag = UI_Bag2::ExistAndVisible() ? UI_Bag2::Inst() : nullptr;
                    // Twelve weapons before must be ten now, as 10 + 2 = 12. Adding on the left
                    // avoids an unsigned subtraction that would wrap round with fewer than two. A
                    // bag that is not visible stops the run here instead of being waited for.
                    if (!bag || bag->mEquipWeaponBag.size() + 2 != weaponsBefore_ || !bag->mSelectIndex.empty()) {
                        stop("the bag was not rebuilt without the two weapons sold");
                        return;
                    }
                    capture("bag_sale_done");
                    if (answerBox()) next("sale answered: two weapons sold");
                }
                break;
            case kItemsTab:
                // The answer's box must be gone before the tab is tapped.
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO); bag && !UI_MsgBox::ExistAndVisible() && settled(20))
                    if (tapObject(tab(*bag, "P4"))) next("items tab");
                break;
            case kTapStack:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO);
                    bag && bag->mBagKind == E_BagKind::OtherItemBag && settled(20)) {
                    // Finds the first stack of two or more; pos equal to the size means there is
                    // none. A single item would not do, because kQuantityHold has to see the count
                    // reach two.
                    std::size_t pos = 0;
                    while (pos < bag->mOtherBag.size() && bag->mOtherBag[pos].ItemCount < 2) ++pos;
                    if (pos == bag->mOtherBag.size()) {
                        stop(fmt::format("the sale's items tab shows no stack of two among {}", pos));
                        return;
                    }
                    // A copy, because the bag is rebuilt after the sale. Its Index finds the stack
                    // again and its ItemCount is the amount held before.
                    stack_ = bag->mOtherBag[pos];
                    if (tapObject(cellAt(*bag, pos)))
                        next(fmt::format("stack of {} at {} tapped", stack_.ItemCount, pos));
                }
                break;
            // For a stack of five the dialog starts at 1, goes down to 0, wraps to 5 on the next
            // tap down, and is then tapped up past 5. Each of these three steps taps only once the
            // count it starts from is shown.
            case kQuantityDown:
                // One down from the first count is none; one more wraps to all that is held.
                if (quantityShows(1)) tapQuantity("ReduceButton", "quantity down to none");
                break;
            case kQuantityWrapUp:
                if (quantityShows(0)) tapQuantity("ReduceButton", "quantity wrapped to all held");
                break;
            case kQuantityUp:
                // Seeing the full count of the stack proves that the step down from none wrapped
                // round.
                if (quantityShows(stack_.ItemCount)) tapQuantity("AddButton", "quantity up past all held");
                break;
            case kQuantityHold:
                // The plus repeats on real time: the finger stays until the count has climbed, a few holds at most.
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO);
                    bag && shown(bag->Info_ItemQuantity.get()) && settled(10)) {
                    // At least one hold is required. Otherwise the full count, if still shown from
                    // the wrap, would pass for the result of holding.
                    if (holds_ > 0 && bag->mItemQuantity_Count >= 2) {
                        next(fmt::format("quantity held up to {}", bag->mItemQuantity_Count));
                        return;
                    }
                    if (holds_ == kMaxHolds) {
                        stop(fmt::format("holding the plus left the quantity at {}", bag->mItemQuantity_Count));
                        return;
                    }
                    engine::SceneObject* add = engine::widgets::findPath("AddButton", bag->Info_ItemQuantity.get());
                    // A zero offset makes the drag a plain hold. Only a gesture the player accepts
                    // is counted, so a button not yet pressable uses up none of the tries.
                    if (add && player_.holdThenDrag(add->name(), kQuantityHoldFrames, {0.0f, 0.0f}, 1, add->parent()))
                        ++holds_;
                }
                break;
            case kQuantityYes:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO);
                    bag && shown(bag->Info_ItemQuantity.get()) && settled(10)) {
                    // Read before the yes is tapped, as this is the amount that the selection and
                    // the rebuilt bag are checked against.
                    quantity_ = bag->mItemQuantity_Count;
                    capture("bag_quantity_dialog");
                    tapQuantity("YesButton", fmt::format("quantity {} of {} taken", quantity_, stack_.ItemCount));
                }
                break;
            case kItemSell:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO);
                    bag && !shown(bag->Info_ItemQuantity.get()) && settled(10)) {
                    // This selection is keyed by the item's Index, not by its position. If three
                    // are taken of the item with Index 57, the map must hold the single entry 57
                    // with 3.
                    const auto chosen = bag->mSelectIndex_Count.find(stack_.Index);
                    if (bag->mSelectIndex_Count.size() != 1 || chosen == bag->mSelectIndex_Count.end() ||
                        chosen->second != quantity_) {
                        stop("the quantity dialog's yes did not choose the stack at its count");
                        return;
                    }
                    capture("bag_sale_items");
                    if (tapObject(bag->SellObjectA_YesButton.get())) next("item sale asked");
                }
                break;
            case kItemConfirm: confirmSale("bag_sale_items_confirm", "item sale confirmed"); break;
            case kItemSold:
                if (box() && settled(10)) {
                    UI_Bag2* bag = UI_Bag2::ExistAndVisible() ? UI_Bag2::Inst() : nullptr;
                    // Stays 0 if the stack is no longer listed, which is right when all of it was
                    // sold: 0 + 5 = 5. Selling three of five must leave two, as 2 + 3 = 5.
                    std::uint32_t held = 0;
                    if (bag)
                        for (const TItemData& item : bag->mOtherBag)
                            if (item.Index == stack_.Index) held = item.ItemCount;
                    if (!bag || !bag->mSelectIndex_Count.empty() || held + quantity_ != stack_.ItemCount) {
                        stop(fmt::format("the bag was not rebuilt with {} of the stack sold", quantity_));
                        return;
                    }
                    if (answerBox()) next(fmt::format("item sale answered: {} left", held));
                }
                break;
            case kLeaveSale:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELL_WAO); bag && !UI_MsgBox::ExistAndVisible() && settled(20)) {
                    UI_MainBottom& bar = *UI_MainBottom::Inst();
                    if (tapObject(bar.object().findDescendant("B_back"))) next("back from the sale");
                }
                break;
            case kLeaveLaboratory:
                // The sale was opened from the laboratory, so going back leads there first and the
                // hall takes a second back.
                if (UI_Home* h = home(); h && h->NowScene() == UI_Home::EHomeScene::Laboratory && settled(30) &&
                                         tapHome("BackButtonPanel/Button0_B"))
                    next("back in the hall");
                break;
            case kEnterLounge:
                if (tour::hall() && settled(30) && tapHome("MainMenu/Button0")) next("lounge");
                break;
            case kOpenCharacterBag:
                if (UI_Home* h = home(); h && h->NowScene() == UI_Home::EHomeScene::Lounge &&
                                         h->Menu0State() == UI_Home::MENU_SHOWN && settled(20) &&
                                         tapHome("ClipPanel1/SlidePanel/Button0_1"))
                    next("the lounge's character bag, equipment page");
                break;
            default: break;
        }
    }

    void loungeBag() {
        switch (step_) {
            case kTapCard:
                if (UI_Bag2* bag = bagOn(EPage::BAG_CHARACTER); bag && settled(30)) {
                    // A starting card that wears no weapon (level 20: the growth content has a card 2 of its own).
                    std::size_t pos = bag->mCharacterBag.size();
                    // pos starts at the size, meaning nothing found, and the loop ends as soon as
                    // it changes, so the first fitting card wins.
                    for (std::size_t i = 0; i < bag->mCharacterBag.size() && pos == bag->mCharacterBag.size(); ++i) {
                        const TCharacterData& c = bag->mCharacterBag[i];
                        // Slot 0 of EquipmentIndex is the weapon, and a value below 1 counts as an
                        // empty slot.
                        if (c.CardID == 2 && c.Level == kStartingLevel && c.EquipmentIndex[0] < 1) pos = i;
                    }
                    if (pos == bag->mCharacterBag.size()) {
                        stop("the character bag shows no card 2 without a weapon");
                        return;
                    }
                    capture("bag_lounge_characters");
                    if (tapObject(cellAt(*bag, pos))) next(fmt::format("card at {} tapped", pos));
                }
                break;
            case kWeaponSlot:
                if (UI_CharacterInfomation* screen = info(); screen && settled(30)) {
                    capture("bag_character_equip");
                    if (tapInfo(*screen, "Info_Equip/Weapon")) next("weapon slot tapped");
                }
                break;
            case kChooseWeapon:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELECT_WEAPON); bag && settled(30)) {
                    // Locked weapons are allowed here, since the lock is only looked at for a
                    // sale.
                    const std::vector<std::size_t> free = freePieces(bag->mEquipWeaponBag);
                    if (free.empty()) {
                        stop("the bag shows no free weapon");
                        return;
                    }
                    capture("bag_select_weapon");
                    if (tapObject(cellAt(*bag, free[0]))) next(fmt::format("weapon at {} chosen", free[0]));
                }
                break;
            case kConfirmWeapon:
                if (UI_MsgBox* b = box(); b && settled(10)) {
                    // The number is checked before answering, so that a different message is not
                    // confirmed by mistake and the tour does not carry on from a wrong state.
                    if (b->Shown().strID != 10107) {
                        stop(fmt::format("box {} in place of 10107", b->Shown().strID));
                        return;
                    }
                    capture("bag_box_10107");
                    if (answerBox()) next("weapon confirmed");
                }
                break;
            case kQuickWear:
                if (UI_CharacterInfomation* screen = info(); screen && screen->Current() && settled(30)) {
                    // The page can be up before the card shows the new weapon, so an empty slot is
                    // waited on and not taken as a failure.
                    if (screen->Current()->EquipmentIndex[0] < 1) {
                        player_.waitFor("the weapon worn");
                        return;
                    }
                    capture("bag_weapon_worn");
                    if (tapInfo(*screen, "Info_Equip/Quick")) next("quick wear");
                }
                break;
            case kQuickArmourTab:
                // The quick wear opens on the same page value as the weapon choice; only
                // Info_SpeedWear being shown tells the two apart.
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELECT_WEAPON);
                    bag && shown(bag->Info_SpeedWear.get()) && settled(30)) {
                    capture("bag_quick_wear");
                    if (tapObject(tab(*bag, "P3"))) next("quick wear's armour tab");
                }
                break;
            case kQuickArmour:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELECT_WEAPON);
                    bag && bag->mBagKind == E_BagKind::EquipmentBag_Def && settled(20)) {
                    const std::vector<std::size_t> free = freePieces(bag->mEquipDefBag);
                    if (free.empty()) {
                        stop("the quick wear shows no free armour");
                        return;
                    }
                    // Keeps the piece's Index and not its position, because kQuickWorn has to find
                    // it among the card's EquipmentIndex values.
                    armour_ = bag->mEquipDefBag[free[0]].Index;
                    if (tapObject(cellAt(*bag, free[0]))) next(fmt::format("armour at {} chosen", free[0]));
                }
                break;
            case kQuickOk:
                if (UI_Bag2* bag = bagOn(EPage::BAG_SELECT_WEAPON); bag && settled(10)) {
                    capture("bag_quick_wear_chosen");
                    if (tapObject(bag->SpeedWear_OkButton.get())) next("quick wear confirmed");
                }
                break;
            case kQuickWorn:
                if (UI_CharacterInfomation* screen = info(); screen && screen->Current() && settled(30)) {
                    bool worn = false;
                    // Starts at 1 to pass over the weapon, and searches the remaining slots
                    // because the first free piece may belong to any of them. With armour_ 88 and
                    // slots {41, 0, 88}, the match comes at slot 2.
                    for (std::size_t s = 1; s < screen->Current()->EquipmentIndex.size(); ++s)
                        worn = worn || screen->Current()->EquipmentIndex[s] == armour_;
                    if (!worn) {
                        player_.waitFor("the armour worn");
                        return;
                    }
                    capture("bag_quick_wear_worn");
                    mPlayed = true;
                    engine::log(engine::LogLevel::Info, "Main", "bag-tour player: tour played: quitting");
                    // Set by hand because no step follows. It comes before the quit request so
                    // that a frame still run afterwards does not play this step again.
                    step_ = kDone;
                    engine::ctx().requestQuit();
                }
                break;
            default: break;
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    // Positions in the weapon list as it stood at kTapWeapon; out of date once the two weapons are
    // sold.
    std::vector<std::size_t> free_;
    std::size_t weaponsBefore_ = 0;
    // Holds -1 until kQuickArmour has picked a piece.
    std::int32_t armour_ = -1;
    TItemData stack_{};
    // The number taken in the dialog, needed by kItemSell for the selection and by kItemSold for
    // what is left.
    std::uint16_t quantity_ = 0;
    // Not reset anywhere, as the tour passes kQuantityHold once.
    int holds_ = 0;
};

}  // namespace client
