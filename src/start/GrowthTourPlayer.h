/*
 * Runs a step machine that drives two card-growth screens by simulated taps and checks the game's
 * state between them. Each update handles the one current step: it fetches the screen it needs,
 * lets it settle, checks it, taps, and moves on only once the tap was accepted. The first half
 * stores the chosen card and the previewed level, experience and rank, then holds the presentation
 * and the returning page against them. The second half follows one card by its index from the bag
 * to its risen form. A screen that is not ready leaves the step to be tried again, while a wrong
 * value stops the run.
 */
#pragma once

// For unattended runs: the lounge's two growth screens as a person takes them, only through the input queue. Once
// the guest is home it enters the lounge and opens the strengthen page (its third function): it chooses the card to
// strengthen in the bag, then two cards of its own character as materials and the bag's counter OK; reads the
// preview (level, cap and ranks), presses OK and says yes in the page's box; the presentation must show the card the
// server answered, at the previewed level and ranks, and is left by a tap once it has run through; the page comes
// back with the same card and no materials. Then back in the lounge it opens the star-up page (the fourth): it
// chooses a card short of a material (a red count, OK off), then one with every material, holds the card it will
// become for the small information panel and closes it, presses OK, says yes, watches the presentation to its
// result and taps out to an empty page. With a captures folder it writes what it saw as PNGs (growth_…). A widget
// it needs that does not become pressable in time, or a screen that does not show what the step needs, ends the run
// as "stopped before".

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "start/TourScreens.h"
#include "start/TourSteps.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_CharacterStarUp.h"
#include "ui/character/UI_CharacterStrengthen.h"
#include "ui/character/UI_Character_Animation.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace client {

// The steps come from the privately inherited base, which holds step_ and the calls that advance,
// stop, settle and capture. This class adds the order of the steps and what each must find on
// screen.
class GrowthTourPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(GrowthTourPlayer, engine::Component)
public:
    // The base is constructed before this class's own members, so the folder can be passed here
    // only because it is static and already exists.
    GrowthTourPlayer() : Steps("growth-tour player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    // Within this class it becomes true only in the last step, after the final check, so a run
    // that stopped earlier leaves it false.
    inline static bool mPlayed = false;

    // The sample player's growth cards (the local game server's growth content), told apart by level.
    static constexpr std::uint16_t kMainCard = 4;
    static constexpr std::uint16_t kReadyCard = 2;
    // Shares its id with kRisenCard, so once the ready card has risen the id alone no longer tells
    // the two apart; the last step therefore looks its card up by index.
    static constexpr std::uint16_t kShortCard = 3;
    static constexpr std::uint16_t kRisenCard = 3;  // the ready card's star-up row
    // The bag must hold at least three copies of kMainCard at this level: one to strengthen and
    // two to feed it.
    static constexpr std::uint16_t kGrowthLevel = 1;
    // Both star-up cards are looked up at this level, so the sample data needs card 2 and card 3
    // at level 10, the first with every material and the second short of one.
    static constexpr std::uint16_t kStarUpLevel = 10;
    // Frames a finger rests on a card for a long press: well past its hold time at any frame rate a run has.
    static constexpr int kHoldFrames = 60;

    void update() override {
        if (!mayStep(player_, kTimeoutSeconds)) return;
        // Splits the steps by their order in the enum: everything before kOpenStarUp goes to
        // strengthen(), including the step that leaves for the star-up page, and the rest to
        // starUp(). A step placed on the wrong side would land in the other function's default
        // case and do nothing.
        if (step_ < kOpenStarUp) {
            strengthen();
        } else {
            starUp();
        }
    }

private:
    // The order is the order of play, since next() is given only a text for the log and no target.
    // kChooseSecond must stay directly after kChooseFirst, because their difference is used as the
    // number of materials already selected.
    enum : int {
        kEnterLounge = 0,
        kOpenStrengthen,
        kMainBox,
        kChooseMain,
        kMaterialBox,
        kChooseFirst,
        kChooseSecond,
        kCounterOk,
        kPreview,
        kConfirm,
        kIntro,
        kMidBar,
        kFinish,
        kStrengthenBack,
        kLeaveStrengthen,
        kOpenStarUp,
        kChooseShort,
        kShort,
        kChooseReady,
        kHoldFuture,
        kPanel,
        kStarUpOk,
        kStarUpConfirm,
        kStarUpIntro,
        kStarUpResult,
        kStarUpEmpty,
    };

    bool tapObject(engine::SceneObject* o) { return tour::tapObject(player_, o); }

    // Gives the page only when it is loaded, is the current page of the navigation and the bottom
    // bar's transition has ended. Otherwise it notes what is being waited for and returns null, so
    // the caller does nothing and tries again on a later update.
    UI_CharacterStrengthen* strengthenPage() {
        UI_CharacterStrengthen* page =
            UI_CharacterStrengthen::ExistAndVisible() ? UI_CharacterStrengthen::Inst() : nullptr;
        if (page && page->IsLoaded() && UI_MainBottom::NowLvAPage().Page == EPage::CHARACTER_STRENGTHEN &&
            UI_MainBottom::Inst()->isEventAnimeDone())
            return page;
        player_.waitFor("the strengthen page");
        return nullptr;
    }
    UI_CharacterStarUp* starUpPage() {
        UI_CharacterStarUp* page = UI_CharacterStarUp::ExistAndVisible() ? UI_CharacterStarUp::Inst() : nullptr;
        // Also requires the small information panel to be gone, so after the panel's close button
        // is tapped the OK step waits here instead of tapping the page underneath it.
        if (page && page->IsLoaded() && UI_MainBottom::NowLvAPage().Page == EPage::CHARACTER_STARUP &&
            UI_MainBottom::Inst()->isEventAnimeDone() && !UI_CharacterInfomationMini::ExistAndVisible())
            return page;
        player_.waitFor("the star-up page");
        return nullptr;
    }
    UI_Character_Animation* presentation(UI_Character_Animation::UIKind kind) {
        UI_Character_Animation* a =
            UI_Character_Animation::ExistAndVisible() ? UI_Character_Animation::Inst() : nullptr;
        // One screen class plays both presentations, so the kind is compared too; a strengthen
        // presentation is not accepted where the star-up one is expected.
        if (a && a->IsLoaded() && a->Kind() == kind) return a;
        player_.waitFor("the growth presentation");
        return nullptr;
    }
    static engine::SceneObject* child(engine::Component& screen, std::string_view name) {
        return screen.object().findDescendant(name);
    }
    // The list position of the first card with this id and level that the bag does not mask.
    static std::size_t cardAt(UI_Bag2& bag, std::uint16_t cardId, std::uint16_t level, std::int32_t besides = -1) {
        // Returns the size of the list when nothing matches, which callers must test before using
        // the result as a position.
        for (std::size_t i = 0; i < bag.mCharacterBag.size(); ++i) {
            const TCharacterData& c = bag.mCharacterBag[i];
            if (c.CardID == cardId && c.Level == level && c.Index != besides) return i;
        }
        return bag.mCharacterBag.size();
    }
    // A missing card ends the run, as waiting would not bring it. A tap that is not accepted only
    // returns false, and the same search is made again on the next try.
    bool chooseCard(UI_Bag2& bag, std::uint16_t cardId, std::uint16_t level, std::int32_t besides = -1) {
        const std::size_t pos = cardAt(bag, cardId, level, besides);
        if (pos == bag.mCharacterBag.size()) {
            stop(fmt::format("the bag shows no card {} at level {}", cardId, level));
            return false;
        }
        // The card's Index is kept, not its list position: the position only finds the cell to
        // tap, while later steps compare the Index with the page and look the card up by it.
        chosen_ = bag.mCharacterBag[pos].Index;
        return tapObject(tour::cellAt(bag, pos));
    }
    void tapOut(UI_Character_Animation& a) { tapObject(child(a, "OnClick_TouchSceen")); }

    void strengthen() {
        using S = UI_CharacterStrengthen;
        switch (step_) {
            case kEnterLounge:
                // The tap stands last in the condition, so it is not sent until the home screen is
                // up, no bulletin is due and the screen has settled. Most steps below rely on this
                // order.
                if (tour::home() && !UnattendedPlay::BulletinDue() && settled(30) &&
                    tour::tapHome(player_, "MainMenu/Button0"))
                    next("lounge");
                break;
            case kOpenStrengthen:
                if (tour::facility(UI_Home::EHomeScene::Lounge) && settled(20) &&
                    tour::tapHome(player_, "ClipPanel1/SlidePanel/Button0_3"))
                    next("the lounge's strengthen");
                break;
            case kMainBox:
                if (S* page = strengthenPage(); page && settled(20)) {
                    capture("growth_strengthen_empty");
                    if (tapObject(child(*page, "FramButton"))) next("the card box");
                }
                break;
            case kChooseMain:
                if (UI_Bag2* bag = tour::bagOn(player_, EPage::BAG_SELECT_CHARACTER);
                    bag && settled(30) && chooseCard(*bag, kMainCard, kGrowthLevel))
                    next(fmt::format("card {} chosen to strengthen", kMainCard));
                break;
            case kMaterialBox:
                if (S* page = strengthenPage(); page && settled(20)) {
                    // Confirms that the page took the tapped card before any material is fed to
                    // it.
                    if (S::MainCharIndex != chosen_) {
                        stop("the strengthen page did not take the card chosen");
                        return;
                    }
                    // Copied because chosen_ is overwritten by each later chooseCard(); main_
                    // keeps naming the strengthened card until the page has come back.
                    main_ = chosen_;
                    if (tapObject(child(*page, "SpendMember"))) next("the material boxes");
                }
                break;
            case kChooseFirst:
            case kChooseSecond:
                if (UI_Bag2* bag = tour::bagOn(player_, EPage::BAG_SELECT_CHARACTER); bag && settled(20)) {
                    // The selection must hold 0 cards before the first pick and 1 before the
                    // second. The second pick therefore waits until the bag has registered the
                    // first tap, instead of choosing from an outdated selection.
                    if (UI_Bag2::Get_SelectIndexS.size() != static_cast<std::size_t>(step_ - kChooseFirst)) {
                        player_.waitFor("the material chosen");
                        return;
                    }
                    // For the first pick this repeats the main card and excludes nothing more; for
                    // the second it excludes the first material.
                    const std::int32_t besides = step_ == kChooseFirst ? main_ : first_;
                    // The first copy in the list after the main card is the first material; the next, the second.
                    std::size_t pos = bag->mCharacterBag.size();
                    // Searched here and not with cardAt(), which can leave out only one card,
                    // while the second pick must leave out two. With copies of index 7 (main), 8
                    // and 9 in that order, the first pass picks 8 and the second 9.
                    for (std::size_t i = 0; i < bag->mCharacterBag.size(); ++i) {
                        const TCharacterData& c = bag->mCharacterBag[i];
                        if (c.CardID == kMainCard && c.Level == kGrowthLevel && c.Index != main_ &&
                            c.Index != besides) {
                            pos = i;
                            break;
                        }
                    }
                    if (pos == bag->mCharacterBag.size()) {
                        stop("the bag shows no second copy of the card to feed it");
                        return;
                    }
                    // Stored before the tap; if the tap is not accepted, the step runs again,
                    // finds the same card and writes the same value.
                    if (step_ == kChooseFirst) first_ = bag->mCharacterBag[pos].Index;
                    if (tapObject(tour::cellAt(*bag, pos))) next(fmt::format("material at {} chosen", pos));
                }
                break;
            case kCounterOk:
                if (UI_Bag2* bag = tour::bagOn(player_, EPage::BAG_SELECT_CHARACTER); bag && settled(20)) {
                    // The counter's OK is tapped only with both materials registered, since the
                    // preview step ends the run for any other number.
                    if (UI_Bag2::Get_SelectIndexS.size() != 2) {
                        player_.waitFor("two materials chosen");
                        return;
                    }
                    capture("growth_materials_counter");
                    if (tapObject(bag->mSelectCount_OkButton.get())) next("the bag's counter OK");
                }
                break;
            case kPreview:
                if (S* page = strengthenPage(); page && settled(30)) {
                    if (S::SpendMemberIndex.size() != 2) {
                        stop(fmt::format("the page shows {} materials, not two", S::SpendMemberIndex.size()));
                        return;
                    }
                    // Read while the card is still unstrengthened, so it gives the level and rank
                    // that the preview must exceed.
                    const TCharacterData card = GFunction::FindCharacterByIndex(main_);
                    // The cap follows from the rarity and the card's present rank, before the rank
                    // gained from the materials is added.
                    const std::int32_t cap = GFunction::GetCharLevelMax(card.BattleData().rareVal, card.Rank);
                    // The expected result is computed with the page's own functions from the
                    // materials it holds. preview_ supplies the level and experience to compare
                    // with later; the rank is worked out separately below.
                    preview_ = S::GetAddExpFinish(card, S::TotalExp(main_, S::SpendMemberIndex), cap);
                    previewRank_ = card.Rank + S::RankGain(main_, S::SpendMemberIndex);
                    engine::logf(engine::LogLevel::Info, "Main",
                                 "growth-tour player: preview: level {} exp {} of cap {}, rank {}", preview_.Level,
                                 preview_.Exp, cap, previewRank_);
                    // Both must rise. A card going from level 1 to 8 with its rank unchanged still
                    // ends the run, because the later steps are meant to see the level phase and
                    // the rank phase.
                    if (preview_.Level <= card.Level || previewRank_ <= card.Rank) {
                        stop("the preview shows no level or rank gained");
                        return;
                    }
                    capture("growth_strengthen_preview");
                    if (tapObject(child(*page, "B_Ok"))) next("strengthen OK");
                }
                break;
            case kConfirm:
                if (S* page = strengthenPage(); page && settled(10)) {
                    // The page has two boxes, with and without a title, and either may be the one
                    // on screen. The titled one is tried first, and the choice also decides the
                    // capture's name.
                    engine::SceneObject* titled = child(*page, "UI_MsgBoxTitle");
                    engine::SceneObject* plain = child(*page, "UI_MsgBox");
                    engine::SceneObject* shownBox =
                        tour::shown(titled) ? titled : (tour::shown(plain) ? plain : nullptr);
                    if (!shownBox) {
                        player_.waitFor("the strengthen page's box");
                        return;
                    }
                    capture(shownBox == titled ? "growth_strengthen_box_titled" : "growth_strengthen_box");
                    // The button is looked up inside the box that is shown, so the other box's
                    // button cannot be taken by mistake.
                    if (tapObject(shownBox->findDescendant("B_Right"))) next("strengthen confirmed");
                }
                break;
            case kIntro:
                if (UI_Character_Animation* a = presentation(UI_Character_Animation::UIKind::StrengthenAni);
                    a && settled(5)) {
                    const TCharacterData& after = a->After();
                    // Compares the card the presentation received with the stored preview, before
                    // the bar has run. All three values must match: a preview of level 8 with 40
                    // experience and an answer of level 8 with 30 ends the run.
                    if (after.Level != preview_.Level || after.Exp != preview_.Exp || after.Rank != previewRank_) {
                        stop(fmt::format("the server answered level {} exp {} rank {}, the preview said {} {} {}",
                                         after.Level, after.Exp, after.Rank, preview_.Level, preview_.Exp,
                                         previewRank_));
                        return;
                    }
                    capture("growth_strengthen_intro");
                    next(fmt::format("the strengthen presentation: level {} rank {}", after.Level, after.Rank));
                }
                break;
            case kMidBar:
                if (UI_Character_Animation* a = presentation(UI_Character_Animation::UIKind::StrengthenAni)) {
                    // Must be tested before the wait for Print below: once the state is Finish,
                    // that wait would be for something already past and would run into the
                    // timeout. A bar that finished early is no failure; only its capture is left
                    // out.
                    if (a->State() == UI_Character_Animation::CS_State::Finish) {
                        next("the bar had run before it was seen");
                        return;
                    }
                    if (a->State() != UI_Character_Animation::CS_State::Print) {
                        player_.waitFor("the experience bar's run");
                        return;
                    }
                    // Some three seconds in: past the rank-up's wait, the bar between levels.
                    if (settled(180)) {
                        capture("growth_strengthen_bar");
                        next("the bar runs");
                    }
                }
                break;
            case kFinish:
                if (UI_Character_Animation* a = presentation(UI_Character_Animation::UIKind::StrengthenAni)) {
                    // Both are needed: the screen must accept leaving, and its state must have
                    // reached Finish, so the tap does not cut the presentation short.
                    if (!a->CanLeave() || a->State() != UI_Character_Animation::CS_State::Finish) {
                        player_.waitFor("the presentation run through");
                        return;
                    }
                    if (!settled(10)) return;
                    // The finish shows the answered card's level, and its ranks once their steps have run.
                    if (a->RunExpNowLevel() != preview_.Level || !a->LevelPhaseDone() || !a->RankPhaseDone()) {
                        stop(fmt::format("the presentation ran to level {}, its steps {}/{}", a->RunExpNowLevel(),
                                         a->LevelPhaseDone(), a->RankPhaseDone()));
                        return;
                    }
                    capture("growth_strengthen_finish");
                    tapOut(*a);
                    next("tapped out of the strengthen presentation");
                }
                break;
            case kStrengthenBack:
                if (S* page = strengthenPage(); page && settled(30)) {
                    // The card is looked up afresh, so its level comes from the player's data
                    // after the answer and not from the copy used for the preview.
                    const TCharacterData card = GFunction::FindCharacterByIndex(S::MainCharIndex);
                    // Checks three things at once: the same card is still on the page, it has the
                    // previewed level, and the materials used up are no longer listed.
                    if (S::MainCharIndex != main_ || card.Level != preview_.Level || !S::SpendMemberIndex.empty()) {
                        stop("the strengthen page did not come back with the card at its new level and no materials");
                        return;
                    }
                    capture("growth_strengthen_after");
                    if (tour::tapBack(player_)) next("back from the strengthen page");
                }
                break;
            case kLeaveStrengthen:
                // The page was left by the back button, so the lounge menu must be up again before
                // its star-up entry can be tapped.
                if (tour::facility(UI_Home::EHomeScene::Lounge) && settled(30) &&
                    tour::tapHome(player_, "ClipPanel1/SlidePanel/Button0_4"))
                    next("the lounge's star-up");
                break;
            default: break;
        }
    }

    // Plays the second half on the same step counter. The bag is visited twice, first for a card
    // that must leave OK disabled and then for one that must enable it.
    void starUp() {
        using U = UI_CharacterStarUp;
        switch (step_) {
            case kOpenStarUp:
                if (U* page = starUpPage(); page && settled(20)) {
                    capture("growth_starup_empty");
                    if (tapObject(child(*page, "CardObject1"))) next("the star-up card box");
                }
                break;
            case kShort:
                if (U* page = starUpPage(); page && settled(20)) {
                    // The index is compared as well as the button, because an empty page with OK
                    // off would otherwise pass as the short card's page. Either mismatch ends the
                    // run.
                    if (U::MainCharIndex != chosen_ || page->OkEnabled()) {
                        stop("the star-up page offers OK for a card short of a material");
                        return;
                    }
                    capture("growth_starup_short");
                    if (tapObject(child(*page, "CardObject1"))) next("the star-up card box again");
                }
                break;
            case kChooseShort:
            case kChooseReady:
                // Both choices share this code and differ only in the card id. The page waited for
                // is BAG_CHARACTER, not the BAG_SELECT_CHARACTER used for strengthening.
                if (UI_Bag2* bag = tour::bagOn(player_, EPage::BAG_CHARACTER); bag && settled(30)) {
                    const bool ready = step_ == kChooseReady;
                    // Replaces chosen_ each time, so after the second visit it names the ready
                    // card and stays so until the last check.
                    if (chooseCard(*bag, ready ? kReadyCard : kShortCard, kStarUpLevel))
                        next(ready ? "a card with every material chosen" : "a card short of a material chosen");
                }
                break;
            case kHoldFuture:
                if (U* page = starUpPage(); page && settled(20)) {
                    // The counterpart of the short card's check: the same page must now hold the
                    // new card and have OK enabled.
                    if (U::MainCharIndex != chosen_ || !page->OkEnabled()) {
                        stop("the star-up page does not offer OK with every material held");
                        return;
                    }
                    capture("growth_starup_ready");
                    engine::SceneObject* future = child(*page, "CardObject2");
                    // A drag with a zero offset keeps the finger in place, which makes this a
                    // plain long press of kHoldFrames. The hold is given the card's name and its
                    // parent, so both objects must exist first.
                    if (future && future->parent() &&
                        player_.holdThenDrag(future->name(), kHoldFrames, {0.0f, 0.0f}, 1, future->parent()))
                        next("held the card it becomes");
                }
                break;
            case kPanel:
                // The condition is the negative one, so the waiting case comes first; mini stays
                // in scope in the else branch, where it is known to be loaded.
                if (UI_CharacterInfomationMini* mini =
                        UI_CharacterInfomationMini::ExistAndVisible() ? UI_CharacterInfomationMini::Inst() : nullptr;
                    !mini || !mini->IsLoaded()) {
                    player_.waitFor("the small information panel");
                } else if (settled(30)) {
                    capture("growth_panel_file");
                    if (tapObject(child(*mini, "CloseButton"))) next("the small panel closed");
                }
                break;
            case kStarUpOk:
                if (U* page = starUpPage(); page && settled(20) && tapObject(child(*page, "B_Ok"))) next("star-up OK");
                break;
            case kStarUpConfirm:
                if (tour::box(player_) && settled(10)) {
                    capture("growth_starup_box");
                    if (tour::answerBox(player_)) next("star-up confirmed");
                }
                break;
            case kStarUpIntro:
                if (UI_Character_Animation* a = presentation(UI_Character_Animation::UIKind::StarUpAni);
                    a && settled(5)) {
                    // Only the card before the rise is checked here; what it became is checked
                    // from the player's data once the page is back.
                    if (a->Before().CardID != kReadyCard) {
                        stop(fmt::format("the star-up presentation shows card {}", a->Before().CardID));
                        return;
                    }
                    capture("growth_starup_intro");
                    next("the star-up presentation");
                }
                break;
            case kStarUpResult:
                if (UI_Character_Animation* a = presentation(UI_Character_Animation::UIKind::StarUpAni)) {
                    // The result may be tapped away only when the screen allows leaving; the
                    // capture waits for that as well, so it shows the end and not the animation.
                    if (!a->CanLeave()) {
                        player_.waitFor("the star-up result");
                        return;
                    }
                    if (!settled(30)) return;
                    capture("growth_starup_result");
                    tapOut(*a);
                    next("tapped out of the star-up presentation");
                }
                break;
            case kStarUpEmpty:
                if (U* page = starUpPage(); page && settled(30)) {
                    // An index of -1 means that no card is on the page, which is how it must look
                    // after a finished star-up.
                    if (U::MainCharIndex != -1) {
                        stop("the star-up page came back with a card");
                        return;
                    }
                    // The index survives the star-up while the card id changes: the entry chosen
                    // as card 2 must now read card 3. Searching by id could instead find the short
                    // card, which is also a 3.
                    const TCharacterData risen = GFunction::FindCharacterByIndex(chosen_);
                    if (risen.CardID != kRisenCard) {
                        stop(fmt::format("the card became {}, not {}", risen.CardID, kRisenCard));
                        return;
                    }
                    capture("growth_starup_after");
                    mPlayed = true;
                    engine::log(engine::LogLevel::Info, "Main", "growth-tour player: tour played: quitting");
                    // Leaves the last step, so an update that still comes after the quit request
                    // does not repeat the capture and the request.
                    step_ = kDone;
                    engine::ctx().requestQuit();
                }
                break;
            default: break;
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    // These values are members because choosing a card and checking it happen in different
    // updates. The -1 stands for no card chosen yet.
    std::int32_t chosen_ = -1;
    std::int32_t main_ = -1;
    std::int32_t first_ = -1;
    TCharacterData preview_;
    // Kept as a total, the card's rank plus the gain from both materials, so it can be compared
    // directly with the rank in the answer.
    std::int32_t previewRank_ = 0;
};

}  // namespace client
