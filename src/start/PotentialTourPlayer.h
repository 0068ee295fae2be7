#pragma once

// For unattended runs: the biotechnology room's potential table and gene unlock as a person takes them, only
// through the input queue. Once the guest is home it enters the biotechnology room and opens the potential table
// (its third function): in the bag it chooses the rarity-7 card, then on its table selects a first-layer node,
// unlocks it and says yes; the server refuses that first unlock (the local game server is told to), and the node
// must come back locked with no unlock pending; it unlocks it again, and this time the node must come back
// unlocked. It spreads two fingers on the tree (it must grow), names the table through the name box by typing,
// switches to the second table and leaves, which sends the switch. Back in the room it opens the gene unlock (the
// first function) on its empty page, chooses the same card in the bag, presses OK and says yes, watches the
// presentation, skips it to its count and taps out once it has ended; the page must come back empty and the card
// must be the one the gene unlock made. From the room it walks the collection's road (start/CollectionRoad.h):
// the bottom bar's menu, the grid scrolled, a character tapped and back to the grid where it was left, and comes
// home. With a captures folder it writes what it saw as PNGs (potential_…, gene_…, collection_…). A widget it
// needs that does not become pressable in time, or a screen that does not show what the step needs, ends the run
// as "stopped before".

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "start/CollectionRoad.h"
#include "start/MeetTourPlayer.h"
#include "start/TourScreens.h"
#include "start/TourSteps.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_GeneAnimation.h"
#include "ui/character/UI_GeneUnlock.h"
#include "ui/character/UI_PotentialTable.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace client {

class PotentialTourPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(PotentialTourPlayer, engine::Component)
public:
    PotentialTourPlayer() : Steps("potential-tour player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    inline static bool mPlayed = false;

    // The sample player's potential card (the local game server's potential content) and what its gene unlock
    // makes of it.
    static constexpr std::uint16_t kPotentialCard = 7;
    static constexpr std::uint16_t kUnlockedCard = 8;
    static constexpr std::uint8_t kFirstNode = 11;
    static constexpr std::u16string_view kTableName = u"Lab one";

    void update() override {
        // The pinch's second finger moves beside the first.
        second_.onFrame();
        if (!mayStep(player_, kTimeoutSeconds) || second_.busy()) return;
        if (step_ < kOpenGene) {
            potential();
        } else if (step_ < kCollection) {
            gene();
        } else {
            collection();
        }
    }

private:
    enum : int {
        kEnterRoom = 0,
        kOpenTable,
        kChooseCard,
        kSelectNode,
        kRefusedUnlock,
        kRefusedYes,
        kRefused,
        kUnlock,
        kUnlockYes,
        kUnlocked,
        kPinch,
        kPinched,
        kNameBox,
        kTypeName,
        kNamed,
        kSwitch,
        kSwitched,
        kCloseTable,
        kLeaveBag,
        kOpenGene,
        kGeneChoose,
        kGeneChooseCard,
        kGeneOk,
        kGeneYes,
        kGeneShown,
        kGeneCount,
        kGeneEnd,
        kCollection,
        kCollectionHome,
        kTourEnd,
        kMeetLeg,
    };

    bool tapObject(engine::SceneObject* o) { return tour::tapObject(player_, o); }
    static engine::SceneObject* child(engine::Component& screen, std::string_view name) {
        return screen.object().findDescendant(name);
    }

    UI_PotentialTable* table() {
        UI_PotentialTable* t = UI_PotentialTable::ExistAndVisible() ? UI_PotentialTable::Inst() : nullptr;
        if (t && t->IsLoaded() && UI_MainBottom::NowLvAPage().Page == EPage::POTENTIAL &&
            UI_MainBottom::Inst()->isEventAnimeDone() && !UI_MsgBox::ExistAndVisible())
            return t;
        player_.waitFor("the potential table");
        return nullptr;
    }
    UI_GeneUnlock* genePage() {
        UI_GeneUnlock* page = UI_GeneUnlock::ExistAndVisible() ? UI_GeneUnlock::Inst() : nullptr;
        if (page && page->IsLoaded() && UI_MainBottom::NowLvAPage().Page == EPage::GENE_UNLOCK &&
            UI_MainBottom::Inst()->isEventAnimeDone())
            return page;
        player_.waitFor("the gene unlock page");
        return nullptr;
    }
    UI_GeneAnimation* presentation() {
        UI_GeneAnimation* a = UI_GeneAnimation::ExistAndVisible() ? UI_GeneAnimation::Inst() : nullptr;
        if (a && a->IsLoaded()) return a;
        player_.waitFor("the gene presentation");
        return nullptr;
    }
    UI_Home* room() {
        if (UI_Home* h = tour::facility(UI_Home::EHomeScene::Biotechnology)) return h;
        player_.waitFor("the biotechnology room");
        return nullptr;
    }
    bool tapTable(UI_PotentialTable& t, std::string_view path) {
        return player_.tap(fmt::format("UI_PotentialTable/{}", path), &t.object());
    }
    // The first table's first group (the card row's order).
    static std::uint8_t firstGroup() { return GFunction::GetBattleCharData(kPotentialCard).potentialGroupID[0]; }
    bool chooseCard(UI_Bag2& bag, std::uint16_t cardId) {
        for (std::size_t i = 0; i < bag.mCharacterBag.size(); ++i) {
            if (bag.mCharacterBag[i].CardID != cardId) continue;
            card_ = bag.mCharacterBag[i].Index;
            return tapObject(tour::cellAt(bag, i));
        }
        stop(fmt::format("the bag shows no card {}", cardId));
        return false;
    }

    void potential() {
        switch (step_) {
            case kEnterRoom:
                if (tour::home() && !UnattendedPlay::BulletinDue() && settled(30) &&
                    tour::tapHome(player_, "MainMenu/Button2"))
                    next("biotechnology");
                break;
            case kOpenTable:
                if (UI_MsgBox::ExistAndVisible()) {
                    stop("the biotechnology room is closed");
                    return;
                }
                if (room() && settled(20) && tour::tapHome(player_, "ClipPanel1/SlidePanel/Button0_2"))
                    next("the room's potential table");
                break;
            case kChooseCard:
                if (UI_Bag2* bag = tour::bagOn(player_, EPage::BAG_SELECT_CHARACTER);
                    bag && settled(30) && chooseCard(*bag, kPotentialCard))
                    next(fmt::format("card {} chosen for its table", kPotentialCard));
                break;
            case kSelectNode:
                if (UI_PotentialTable* t = table(); t && settled(30)) {
                    if (t->IsDataError() || t->ViewType() != UI_PotentialTable::ETableViewType::SET_TYPE) {
                        stop("the table did not open for setting");
                        return;
                    }
                    capture("potential_table");
                    if (tapTable(*t, fmt::format("ClipPanel/Table/{}_Grp/node_{}", firstGroup(), kFirstNode)))
                        next("a first-layer node selected");
                }
                break;
            // The same node twice: the server refuses the first unlock, takes the second.
            case kRefusedUnlock:
            case kUnlock:
                if (UI_PotentialTable* t = table(); t && settled(10)) {
                    const bool first = step_ == kRefusedUnlock;
                    if (first) capture("potential_selected");
                    if (tapTable(*t, "SkillPanel/B_Unlock"))
                        next(first ? "unlock pressed (the server will refuse it)" : "unlock pressed again");
                }
                break;
            case kRefusedYes:
            case kUnlockYes:
                if (tour::answerBox(player_)) next("unlock confirmed");
                break;
            case kRefused:
                if (UI_PotentialTable* t = table()) {
                    if (t->LastAnswer() == "ReceiveTableData") {
                        stop("the first unlock was taken, not refused");
                        return;
                    }
                    if (t->LastAnswer() != "ReceiveUnlockRefused") {
                        player_.waitFor("the unlock's refusal");
                        return;
                    }
                    // Locked again in the player's data, offered again on the tree, nothing spent.
                    const UI_PotentialTable::TPotentialNode* node = t->Node(firstGroup(), kFirstNode);
                    const auto& tables = t->PotentialData().potentialInfos;
                    if (!node || node->nodeState != 2 || t->IsUnlocking() || t->UsePoint() != 0 ||
                        t->NowTableIdx() >= tables.size() ||
                        GFunction::GetNodeState(tables[t->NowTableIdx()], firstGroup(), kFirstNode) != 0) {
                        stop("the refused unlock was not reverted");
                        return;
                    }
                    if (!settled(20)) return;
                    capture("potential_refused");
                    next("the refused unlock reverted: the node locked again");
                }
                break;
            case kUnlocked:
                if (UI_PotentialTable* t = table()) {
                    if (t->LastAnswer() != "ReceiveTableData" || t->IsUnlocking()) {
                        player_.waitFor("the unlock's answer");
                        return;
                    }
                    const UI_PotentialTable::TPotentialNode* node = t->Node(firstGroup(), kFirstNode);
                    if (!node || node->nodeState != 1) {
                        stop("the node did not come back unlocked");
                        return;
                    }
                    if (!settled(20)) return;
                    capture("potential_unlocked");
                    next("the node unlocked");
                }
                break;
            case kPinch:
                // Two fingers from the middle of the tree, apart: the tree grows.
                if (UI_PotentialTable* t = table(); t && settled(10)) {
                    scaleBefore_ = t->Scale();
                    if (player_.drag("UI_PotentialTable/DragBox", {-150.0f, 0.0f}, 20, &t->object()) &&
                        second_.drag("UI_PotentialTable/DragBox", {150.0f, 0.0f}, 20, &t->object()))
                        next("a pinch out");
                }
                break;
            case kPinched:
                if (UI_PotentialTable* t = table(); t && settled(10)) {
                    if (t->Scale() <= scaleBefore_) {
                        stop(fmt::format("the pinch left the tree at {}", t->Scale()));
                        return;
                    }
                    capture("potential_pinched");
                    if (tapTable(*t, "TopBar/TableName"))
                        next(fmt::format("the name box (tree at {:.2f})", t->Scale()));
                }
                break;
            case kNameBox:
                if (UI_PotentialTable* t = table()) {
                    if (!tour::shown(&t->object(), "UI_PotentialTable/InputBox")) {
                        player_.waitFor("the name box");
                        return;
                    }
                    if (!settled(10)) return;
                    player_.type(kTableName);
                    next("a name typed");
                }
                break;
            case kTypeName:
                if (UI_PotentialTable* t = table(); t && settled(5)) {
                    capture("potential_name");
                    if (tapTable(*t, "InputBox/B_InputOK")) next("the name sent");
                }
                break;
            case kNamed:
                if (UI_PotentialTable* t = table()) {
                    if (t->LastAnswer() != "ReceiveSetTableName") {
                        player_.waitFor("the name's answer");
                        return;
                    }
                    if (!settled(10)) return;
                    capture("potential_named");
                    if (tapTable(*t, "Tabs/B_Table_1")) next("the second table");
                }
                break;
            case kSwitch:
                if (UI_PotentialTable* t = table()) {
                    if (t->NowTableIdx() != 1) {
                        player_.waitFor("the second table shown");
                        return;
                    }
                    if (!settled(20)) return;
                    capture("potential_table_2");
                    next("the second table shown");
                }
                break;
            case kSwitched:
                if (table() && tour::tapBack(player_)) next("the table left (the switch sent)");
                break;
            case kCloseTable:
                if (UI_Bag2* bag = tour::bagOn(player_, EPage::BAG_SELECT_CHARACTER);
                    bag && settled(20) && tour::tapBack(player_))
                    next("back from the bag");
                break;
            case kLeaveBag:
                if (room() && settled(20) && tour::tapHome(player_, "ClipPanel1/SlidePanel/Button0_0"))
                    next("the room's gene unlock");
                break;
            default: break;
        }
    }

    void gene() {
        switch (step_) {
            case kOpenGene:
                if (UI_GeneUnlock* page = genePage(); page && settled(30)) {
                    if (UI_GeneUnlock::mCardIndex >= 1) {
                        stop("the gene unlock page opened with a card");
                        return;
                    }
                    capture("gene_empty");
                    if (tapObject(child(*page, "CardObject1"))) next("the gene card box");
                }
                break;
            case kGeneChoose:
                if (UI_Bag2* bag = tour::bagOn(player_, EPage::BAG_CHARACTER);
                    bag && settled(30) && chooseCard(*bag, kPotentialCard))
                    next(fmt::format("card {} chosen for its gene unlock", kPotentialCard));
                break;
            case kGeneChooseCard:
                if (UI_GeneUnlock* page = genePage(); page && settled(30)) {
                    if (UI_GeneUnlock::mCardIndex != card_) {
                        stop("the gene unlock page did not take the card chosen");
                        return;
                    }
                    capture("gene_chosen");
                    if (tapObject(child(*page, "B_Ok"))) next("gene unlock pressed");
                }
                break;
            case kGeneOk:
                if (tour::answerBox(player_)) next("gene unlock confirmed");
                break;
            case kGeneYes:
                // A tap skips only while the drop plays.
                if (UI_GeneAnimation* a = presentation()) {
                    if (!a->IsSkip()) {
                        player_.waitFor("the presentation's drop");
                        return;
                    }
                    if (!settled(30)) return;
                    capture("gene_presentation");
                    if (tapObject(child(*a, "ClickCollider"))) next("the presentation skipped");
                }
                break;
            case kGeneShown:
                if (UI_GeneAnimation* a = presentation()) {
                    if (a->IsSkip()) {
                        player_.waitFor("the presentation's skip");
                        return;
                    }
                    next("the presentation counting");
                }
                break;
            case kGeneCount:
                if (UI_GeneAnimation* a = presentation()) {
                    if (!a->IsEnd()) {
                        player_.waitFor("the presentation's end");
                        return;
                    }
                    if (!settled(10)) return;
                    capture("gene_presentation_end");
                    if (tapObject(child(*a, "ClickCollider"))) next("tapped out of the presentation");
                }
                break;
            case kGeneEnd:
                if (UI_GeneUnlock* page = genePage(); page && !UI_GeneAnimation::ExistAndVisible() && settled(30)) {
                    if (UI_GeneUnlock::mCardIndex >= 1) {
                        stop("the gene unlock page came back with a card");
                        return;
                    }
                    const TCharacterData unlocked = GFunction::FindCharacterByIndex(card_);
                    if (unlocked.CardID != kUnlockedCard) {
                        stop(fmt::format("the card became {}, not {}", unlocked.CardID, kUnlockedCard));
                        return;
                    }
                    capture("gene_after");
                    if (tour::tapBack(player_)) next("the gene unlock page empty again: back to the room");
                }
                break;
            default: break;
        }
    }

    void collection() {
        switch (step_) {
            case kCollection:
                if (collection_.walk(player_)) next("the collection walked");
                break;
            case kCollectionHome:
                if (tour::tapBack(player_)) next("back from the collection");
                break;
            case kTourEnd:
                if (!tour::home()) {
                    player_.waitFor("the home");
                    return;
                }
                if (settled(20)) next("home: story stage 1 rewarding a new character");
                break;
            case kMeetLeg:
                // The leg plays the stage and its presentations on its own; the tour only waits for its end.
                if (!MeetTourPlayer::Played(object())) break;
                mPlayed = true;
                engine::log(engine::LogLevel::Info, "Main", "potential-tour player: tour played: quitting");
                step_ = kDone;
                engine::ctx().requestQuit();
                break;
            default: break;
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    engine::widgets::UiPlayer second_{engine::inputQueue(), kTimeoutSeconds, 1};
    tour::CollectionRoad collection_{
        "potential-tour player", mCapturesDir, {.scrollFirst = true, .thenCollected = false}};
    std::int32_t card_ = -1;
    float scaleBefore_ = 1.0f;
};

}  // namespace client
