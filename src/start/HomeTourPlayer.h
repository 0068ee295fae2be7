#pragma once

// The home tour of scripted runs and of its end-to-end test: from the home page it enters each facility of the main
// menu and comes back by the back button (a closed one answers with its box, which is closed), then, when the
// banner row is shown (out of the tutorial), taps the banner in view, then the card offer, and comes home again by
// the bottom bar after each. Then it eats at the feast from the event entrance, plays a memory episode from the
// menu's memories (a player past story stage 8), and sets another assistant from the player profile that the top
// bar's level opens. Like the other unattended players it touches only through the input queue at the widgets'
// screen positions.

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "start/TourSteps.h"
#include "start/UnattendedPlayers.h"
#include "ui/event/UI_EventEntrance.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Feast.h"
#include "ui/home/UI_Home.h"
#include "ui/home/UI_Memories.h"
#include "ui/home/UI_SetHelper.h"
#include "ui/system/UI_PlayerInfomation.h"
#include "ui/system/UI_SystemAnnouncement.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace client {

struct HomeTour {
    // The tour went round the whole home.
    inline static bool mPlayedHomeTour = false;
    // What it found, for the tests: facilities entered and closed ones, and whether a banner was tapped.
    inline static int mRoomsEntered = 0;
    inline static int mRoomsClosed = 0;
    inline static bool mBannerTapped = false;
    inline static bool mCardOfferTapped = false;
    // The feast eaten from the event entrance, the memory stories played, and the assistant set (0: none).
    inline static bool mFeastEaten = false;
    inline static int mMemoryStoriesPlayed = 0;
    inline static std::uint16_t mAssistantSet = 0;

    static void Reset() {
        mFeastEaten = false;
        mMemoryStoriesPlayed = 0;
        mAssistantSet = 0;
        mCardOfferTapped = false;
        mPlayedHomeTour = false;
        mRoomsEntered = 0;
        mRoomsClosed = 0;
        mBannerTapped = false;
    }
};

class HomeTourPlayer : public engine::Component {
    ENGINE_COMPONENT(HomeTourPlayer, engine::Component)
public:
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    // Frames a closed facility is given to answer before it counts as one that does nothing.
    static constexpr int kClosedFrames = 60;

    void update() override {
        player_.onFrame();
        if (UnattendedPlay::mStoppedBefore || step_ == Step::Done) return;
        if (!player_.stuck().empty()) {
            stop(fmt::format("{} (waited {} s)", player_.stuck(), kTimeoutSeconds));
            return;
        }
        if (player_.busy()) return;
        switch (step_) {
            case Step::Hall: hall(); break;
            case Step::Enter: enter(); break;
            case Step::InRoom: inRoom(); break;
            case Step::Back: back(); break;
            case Step::Banner: banner(); break;
            case Step::BannerPage: awayPage("home_banner", Step::CardOffer); break;
            case Step::CardOffer: cardOffer(); break;
            case Step::CardOfferPage: awayPage("home_card_offer", Step::EventEntry); break;
            case Step::EventEntry: eventEntry(); break;
            case Step::EventPage: eventPage(); break;
            case Step::Feast: feast(); break;
            case Step::FeastEaten: feastEaten(); break;
            case Step::FeastClose: feastClose(); break;
            case Step::FeastHome: awayPage("home_event_entrance", Step::Memories); break;
            case Step::Memories: memories(); break;
            case Step::MemoriesMenu: memoriesMenu(); break;
            case Step::MemoriesPage: memoriesPage(); break;
            case Step::MemoryStory: memoryStory(); break;
            case Step::MemoriesHome: awayPage("home_memories", Step::Profile); break;
            case Step::Profile: profile(); break;
            case Step::ProfileShown: profileShown(); break;
            case Step::Assistant: assistant(); break;
            case Step::AssistantSet: assistantSet(); break;
            case Step::AssistantHome: awayPage("home_assistant", Step::Home); break;
            case Step::Home: homeAgain(); break;
            case Step::Done: break;
        }
    }

private:
    enum class Step {
        Hall,
        Enter,
        InRoom,
        Back,
        Banner,
        BannerPage,
        CardOffer,
        CardOfferPage,
        EventEntry,
        EventPage,
        Feast,
        FeastEaten,
        FeastClose,
        FeastHome,
        Memories,
        MemoriesMenu,
        MemoriesPage,
        MemoryStory,
        MemoriesHome,
        Profile,
        ProfileShown,
        Assistant,
        AssistantSet,
        AssistantHome,
        Home,
        Done
    };
    using Scene = UI_Home::EHomeScene;
    static constexpr int kFacilities = 5;

    // The home page at rest in its hall: bars in, menu shown, nothing over it.
    static bool hallUp() {
        if (!UI_Home::ExistAndVisible() || !UI_Home::Inst()->Settled() || UnattendedPlay::BulletinDue()) return false;
        if (!UI_MainBottom::ExistAndVisible() || UI_MainBottom::NowLvAPage().Page != EPage::HOME ||
            !UI_MainBottom::Inst()->isEventAnimeDone())
            return false;
        if (UI_MsgBox::ExistAndVisible() || UI_SystemAnnouncement::ExistAndVisible()) return false;
        const UI_Home& home = *UI_Home::Inst();
        return home.NowScene() == Scene::Main && home.MenuState() == UI_Home::MENU_SHOWN;
    }
    static engine::SceneObject* homeRoot() { return &UI_Home::Inst()->object(); }
    static bool shown(engine::SceneObject* root, std::string_view path) { return tour::shown(root, path); }

    void capture(std::string_view name) const { tour::capture(mCapturesDir, "home tour", name); }
    void stop(std::string_view why) {
        tour::stopRun("home tour", why);
        step_ = Step::Done;
    }
    void go(Step next, std::string_view what) {
        engine::logf(engine::LogLevel::Info, "Main", "home tour: {}", what);
        step_ = next;
        settle_ = 0;
    }
    bool settled(int frames = 20) { return ++settle_ >= frames; }

    void hall() {
        if (!hallUp()) {
            // The way in is the guest player's: its waits are its own.
            if (UI_Home::ExistAndVisible() && UI_Home::Inst()->Settled() && !UnattendedPlay::BulletinDue())
                player_.waitFor("the home's hall");
            settle_ = 0;
            return;
        }
        if (!settled(40)) return;
        capture("home_hall");
        go(Step::Enter, "in the hall");
    }

    // The next facility's button of the main menu, or the banner once all were tried.
    void enter() {
        if (facility_ >= kFacilities) {
            go(Step::Banner, "every facility tried");
            return;
        }
        if (!hallUp()) {
            player_.waitFor("the hall before a facility");
            return;
        }
        if (!settled(10)) return;
        if (player_.tap(fmt::format("UI_Home/MainMenu/Button{}", facility_), homeRoot()))
            go(Step::InRoom, fmt::format("facility {} tapped", facility_));
    }

    void inRoom() {
        const std::string room = fmt::format("home_room_{}", facility_);
        if (UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded()) {
            // A closed facility explains itself; its one button closes the box.
            if (!settled(15)) return;
            capture(room + "_closed");
            if (player_.tap("UI_MsgBox/TweenParent/B_Right", &UI_MsgBox::Inst()->object())) {
                ++HomeTour::mRoomsClosed;
                ++facility_;
                go(Step::Enter, fmt::format("facility {} is closed: its box closed", facility_ - 1));
            }
            return;
        }
        if (UI_MainBottom::ExistAndVisible() && UI_MainBottom::NowLvAPage().Page != EPage::HOME) {
            // A facility that is a page of its own (the search teams, the guild): looked at, then home.
            if (!UI_MainBottom::Inst()->isEventAnimeDone() || !settled(30)) return;
            capture(room + "_page");
            if (player_.tap("UI_MainBottom/DownBtnGrp/B_Main", &UI_MainBottom::Inst()->object())) {
                ++HomeTour::mRoomsEntered;
                go(Step::Back, fmt::format("facility {} opened page {}: home", facility_,
                                           static_cast<int>(UI_MainBottom::NowLvAPage().Page)));
            }
            return;
        }
        const UI_Home& home = *UI_Home::Inst();
        // The first room's functions caught half-way in.
        if (!slideShot_ && home.Menu0State() == UI_Home::MENU_SHOWING && ++slideFrames_ >= 5) {
            capture("home_menus_mid_slide");
            slideShot_ = true;
        }
        const bool inside = home.NowScene() != Scene::Main &&
                            (home.Menu0State() == UI_Home::MENU_SHOWN || home.Menu1State() == UI_Home::MENU_SHOWN);
        if (!inside) {
            if (home.NowScene() == Scene::Main && home.MenuState() == UI_Home::MENU_SHOWN && settled(kClosedFrames)) {
                ++HomeTour::mRoomsClosed;
                ++facility_;
                go(Step::Enter, fmt::format("facility {} is closed: nothing happened", facility_ - 1));
            }
            return;
        }
        if (!settled(30)) return;
        capture(room);
        if (player_.tap("UI_Home/BackButtonPanel/Button0_B", homeRoot())) {
            ++HomeTour::mRoomsEntered;
            go(Step::Back, fmt::format("room {} entered: back", static_cast<int>(home.NowScene())));
        }
    }

    void back() {
        if (!hallUp()) {
            player_.waitFor("the hall after a room");
            return;
        }
        ++facility_;
        go(Step::Enter, "back in the hall");
    }

    // The banner in view, when the row is shown; in the tutorial the hall has none.
    void banner() {
        if (!hallUp()) {
            player_.waitFor("the hall before the banner");
            return;
        }
        if (!settled(10)) return;
        const UI_Home& home = *UI_Home::Inst();
        if (home.CurrentBannerCount() == 0) {
            go(Step::CardOffer, "no banner row in the hall");
            return;
        }
        // The talk box covers the row while it is up.
        if (!shown(homeRoot(), "UI_Home/Banner")) {
            player_.waitFor("the banner row");
            settle_ = 0;
            return;
        }
        if (!settled(40)) return;
        if (!bannerShot_) capture("home_hall_banners");
        bannerShot_ = true;
        if (player_.tap(fmt::format("UI_Home/Banner/ClipPanel/SlidePanel/MainPicture{}", home.CurrentBannerIdx()),
                        homeRoot())) {
            HomeTour::mBannerTapped = true;
            go(Step::BannerPage, fmt::format("banner {} tapped", home.CurrentBannerIdx()));
        }
    }

    // Where a touch in the hall led (a page, a box or nothing), then home by the bottom bar's home button.
    void awayPage(std::string_view shot, Step next) {
        if (!settled(60)) return;
        if (UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded()) {
            capture(fmt::format("{}_box", shot));
            if (player_.tap("UI_MsgBox/TweenParent/B_Right", &UI_MsgBox::Inst()->object()))
                go(next, fmt::format("{}: its box closed", shot));
            return;
        }
        if (UI_MainBottom::NowLvAPage().Page == EPage::HOME) {
            go(next, fmt::format("{}: stayed in the hall", shot));
            return;
        }
        if (!UI_MainBottom::ExistAndVisible() || !UI_MainBottom::Inst()->isEventAnimeDone()) {
            player_.waitFor(fmt::format("the page of {}", shot));
            return;
        }
        capture(fmt::format("{}_page", shot));
        if (player_.tap("UI_MainBottom/DownBtnGrp/B_Main", &UI_MainBottom::Inst()->object()))
            go(next, fmt::format("{}: page {}: home", shot, static_cast<int>(UI_MainBottom::NowLvAPage().Page)));
    }

    // A page waited on is captured once, however many frames its touch waits.
    void captureOnce(const std::string& name) {
        if (name == lastShot_) return;
        lastShot_ = name;
        capture(name);
    }
    static bool boxUp() { return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded(); }
    static bool pageUp(EPage page) {
        return UI_MainBottom::ExistAndVisible() && UI_MainBottom::NowLvAPage().Page == page &&
               UI_MainBottom::Inst()->isEventAnimeDone();
    }

    // The hall's event entry leads to the event entrance, whose feast entry asks for the feast's window.
    void eventEntry() {
        if (!hallUp()) {
            player_.waitFor("the hall before the event entry");
            return;
        }
        if (!settled(20)) return;
        if (!shown(homeRoot(), "UI_Home/EventHint")) {
            go(Step::Memories, "no event entry in the hall");
            return;
        }
        if (player_.tap("UI_Home/EventHint", homeRoot())) go(Step::EventPage, "event entry tapped");
    }

    void eventPage() {
        if (!pageUp(EPage::EVENT_ENTRANCE) || !UI_EventEntrance::ExistAndVisible() ||
            !UI_EventEntrance::Inst()->IsLoaded()) {
            player_.waitFor("the event entrance");
            settle_ = 0;
            return;
        }
        if (!settled(30)) return;
        capture("home_event_entrance");
        if (player_.tap("UI_EventEntrance/List/FeastEntry", &UI_EventEntrance::Inst()->object()))
            go(Step::Feast, "the feast's entry tapped");
    }

    // The feast comes over the entrance on the server's answer; its dish is eaten while the window is open.
    void feast() {
        if (!UI_Feast::ExistAndVisible() || !UI_Feast::Inst()->Initialized() || GFunction::IsWaitServer()) {
            player_.waitFor("the feast");
            settle_ = 0;
            return;
        }
        if (!settled(60)) return;
        capture("home_feast_open");
        const engine::BoxCollider* eat = UI_Feast::Inst()->EatButton();
        if (!eat || !eat->enabled()) {
            go(Step::FeastClose, "the feast is closed now");
            return;
        }
        if (player_.tap("UI_Feast/MainClipPanel/Food", &UI_Feast::Inst()->object()))
            go(Step::FeastEaten, "the dish tapped");
    }

    void feastEaten() {
        if (!boxUp()) {
            player_.waitFor("the feast's answer");
            settle_ = 0;
            return;
        }
        if (!settled(20)) return;
        capture("home_feast_eaten");
        if (player_.tap("UI_MsgBox/TweenParent/B_Right", &UI_MsgBox::Inst()->object())) {
            HomeTour::mFeastEaten = true;
            go(Step::FeastClose, "eaten: its box closed");
        }
    }

    // The box's OK asks for the window again; once answered the feast is closed by its own button.
    void feastClose() {
        if (boxUp() || GFunction::IsWaitServer()) {
            player_.waitFor("the feast's window asked again");
            settle_ = 0;
            return;
        }
        if (!settled(30)) return;
        if (!UI_Feast::ExistAndVisible()) {
            go(Step::FeastHome, "the feast closed");
            return;
        }
        if (player_.tap("UI_Feast/CloseButton", &UI_Feast::Inst()->object())) go(Step::FeastHome, "the feast closed");
    }

    // The memories are one of the bottom bar menu's buttons.
    void memories() {
        if (!hallUp()) {
            player_.waitFor("the hall before the memories");
            return;
        }
        if (!settled(20)) return;
        if (player_.tap("UI_MainBottom/DownBtnGrp/B_Menu", &UI_MainBottom::Inst()->object()))
            go(Step::MemoriesMenu, "the menu opened");
    }

    void memoriesMenu() {
        if (!shown(&UI_MainBottom::Inst()->object(), "UI_MainBottom/P_Menu/G1/B13")) {
            player_.waitFor("the menu's memories");
            settle_ = 0;
            return;
        }
        if (!settled(30)) return;
        if (player_.tap("UI_MainBottom/P_Menu/G1/B13", &UI_MainBottom::Inst()->object()))
            go(Step::MemoriesPage, "memories tapped");
    }

    // Down the memories' pages, the story chapters and the first chapter, to its first episode; a locked box
    // (a player before stage 8) ends this part of the tour.
    void memoriesPage() {
        if (boxUp()) {
            go(Step::MemoriesHome, "the memories are locked");
            return;
        }
        if (!pageUp(EPage::MEMORY) || !UI_Memories::ExistAndVisible() || !UI_Memories::Inst()->IsLoaded() ||
            UI_Memories::Inst()->IsDraging()) {
            player_.waitFor("the memories' page");
            settle_ = 0;
            return;
        }
        if (!settled(40)) return;
        UI_Memories& screen = *UI_Memories::Inst();
        engine::SceneObject* root = &screen.object();
        using Page = UI_Memories::EMemoryPage;
        switch (screen.Page()) {
            case Page::Menu:
                captureOnce("home_memories_menu");
                if (player_.tap("UI_Memories/TypePage/MainBanner", root)) go(Step::MemoriesPage, "story memories");
                return;
            case Page::Chapter:
                captureOnce("home_memories_chapters");
                if (player_.tap("UI_Memories/ChapterPage/ChapterClipPanel/0", root))
                    go(Step::MemoriesPage, "the first chapter");
                return;
            case Page::Episode:
                captureOnce("home_memories_episodes");
                if (screen.Episodes().empty() || !screen.Episodes().front().obj) {
                    go(Step::MemoriesHome, "no episode open");
                    return;
                }
                storiesBefore_ = UI_AvgMode::mPlayAvgCount;
                if (player_.tap("UI_Memories/EpisodePage/EpisodeClipPanel/" + screen.Episodes().front().obj->name(),
                                root))
                    go(Step::MemoryStory, "the first episode");
                return;
            case Page::None: break;
        }
        player_.waitFor("a memories page");
    }

    // The episode's stories read as a person reads them, a tap about every half second; the memories come back
    // after the last.
    void memoryStory() {
        if (UI_Memories::ExistAndVisible() && !(UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying)) {
            if (!settled(30)) return;
            HomeTour::mMemoryStoriesPlayed = UI_AvgMode::mPlayAvgCount - storiesBefore_;
            go(Step::MemoriesHome, fmt::format("{} memory stories played", HomeTour::mMemoryStoriesPlayed));
            return;
        }
        if (!UI_AvgMode::IsExist() || !UI_AvgMode::Inst()->IsPlaying) {
            player_.waitFor("the memory's story");
            return;
        }
        UI_AvgMode* avg = UI_AvgMode::Inst();
        if (!avg->IsLoaded() || avg->IsStoping() || avg->IsClickLocked()) {
            player_.waitFor("the story's step to end");
            return;
        }
        if (++storyFrames_ < 25) return;
        captureOnce("home_memory_story");
        engine::SceneObject* select = avg->SelectPanel();
        const bool choice = select && select->activeInHierarchy();
        if (player_.tap(choice ? "UI_AvgMode/panSelect/btnSelect_1" : "UI_AvgMode/clickBoxUp", &avg->object()))
            storyFrames_ = 0;
    }

    // The player profile opens from the top bar's level.
    void profile() {
        if (!hallUp()) {
            player_.waitFor("the hall before the profile");
            return;
        }
        if (!settled(20)) return;
        if (!UI_MainTop::ExistAndVisible()) {
            player_.waitFor("the top bar");
            return;
        }
        if (player_.tap("UI_MainTop/L_PlayerLv", &UI_MainTop::Inst()->object()))
            go(Step::ProfileShown, "the top bar's level tapped");
    }

    void profileShown() {
        if (!UI_PlayerInfomation::ExistAndVisible() || !UI_PlayerInfomation::Inst()->IsLoaded()) {
            player_.waitFor("the player profile");
            settle_ = 0;
            return;
        }
        if (!settled(30)) return;
        capture("home_profile");
        if (player_.tap("UI_PlayerInfomation/B_helper", &UI_PlayerInfomation::Inst()->object()))
            go(Step::Assistant, "the profile's assistant button tapped");
    }

    // Along the row to an assistant that is not the current one, then set.
    void assistant() {
        if (!pageUp(EPage::SET_HELPER) || !UI_SetHelper::ExistAndVisible() || !UI_SetHelper::Inst()->IsLoaded() ||
            UI_SetHelper::Inst()->DisplayData().empty() || UI_SetHelper::Inst()->IsLoadingHelper()) {
            player_.waitFor("the assistant row");
            settle_ = 0;
            return;
        }
        if (!settled(40)) return;
        UI_SetHelper& screen = *UI_SetHelper::Inst();
        engine::SceneObject* root = &screen.object();
        captureOnce("home_assistant");
        const std::size_t at = static_cast<std::size_t>(screen.CurrentIndex());
        const std::uint16_t id = at < screen.DisplayData().size() ? screen.DisplayData()[at].NpcID : 0;
        if (id != 0 && id != GData::mCurrentAssistantID && shown(root, "UI_SetHelper/BuyButton")) {
            chosen_ = id;
            if (player_.tap("UI_SetHelper/BuyButton", root))
                go(Step::AssistantSet, fmt::format("assistant {} set", id));
            return;
        }
        if (++assistantSteps_ > static_cast<int>(screen.DisplayData().size())) {
            go(Step::AssistantHome, "no other assistant in the row");
            return;
        }
        if (player_.tap("UI_SetHelper/R", root)) settle_ = 0;
    }

    void assistantSet() {
        if (!boxUp()) {
            player_.waitFor("the assistant's answer");
            settle_ = 0;
            return;
        }
        if (!settled(20)) return;
        capture("home_assistant_set");
        if (player_.tap("UI_MsgBox/TweenParent/B_Right", &UI_MsgBox::Inst()->object())) {
            if (GData::mCurrentAssistantID == chosen_) HomeTour::mAssistantSet = chosen_;
            go(Step::AssistantHome, "the assistant's box closed");
        }
    }

    // The card offer's button of the hall, shown out of the store's review.
    void cardOffer() {
        if (!hallUp()) {
            player_.waitFor("the hall before the card offer");
            return;
        }
        if (!settled(20)) return;
        if (!shown(homeRoot(), "UI_Home/B_PB")) {
            go(Step::Home, "no card offer in the hall");
            return;
        }
        if (player_.tap("UI_Home/B_PB", homeRoot())) {
            HomeTour::mCardOfferTapped = true;
            go(Step::CardOfferPage, "card offer tapped");
        }
    }

    void homeAgain() {
        if (!hallUp()) {
            player_.waitFor("the hall at the tour's end");
            return;
        }
        if (!settled(30)) return;
        capture("home_end");
        HomeTour::mPlayedHomeTour = true;
        step_ = Step::Done;
        engine::logf(engine::LogLevel::Info, "Main",
                     "home tour: toured ({} rooms entered, {} closed{}{}{}, {} memory stories{}): quitting",
                     HomeTour::mRoomsEntered, HomeTour::mRoomsClosed,
                     HomeTour::mBannerTapped ? ", a banner tapped" : "",
                     HomeTour::mCardOfferTapped ? ", the card offer tapped" : "",
                     HomeTour::mFeastEaten ? ", the feast eaten" : "", HomeTour::mMemoryStoriesPlayed,
                     HomeTour::mAssistantSet != 0 ? ", an assistant set" : "");
        engine::ctx().requestQuit();
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    Step step_ = Step::Hall;
    int settle_ = 0;
    int facility_ = 0;
    bool bannerShot_ = false;
    bool slideShot_ = false;
    int slideFrames_ = 0;
    int storiesBefore_ = 0;
    int storyFrames_ = 0;
    std::string lastShot_;
    int assistantSteps_ = 0;
    std::uint16_t chosen_ = 0;
};

}  // namespace client
