#pragma once

// The home tour of scripted runs and of its end-to-end test: from the home page it enters each facility of the main
// menu and comes back by the back button (a closed one answers with its box, which is closed), then, when the
// banner row is shown (out of the tutorial), taps the banner in view, then the card offer, and comes home again by
// the bottom bar after each. Like
// the other unattended players it touches only through the input queue at the widgets' screen positions.

#include "engine/core/Log.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "start/TourSteps.h"
#include "start/UnattendedPlayers.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/system/UI_SystemAnnouncement.h"

#include <fmt/format.h>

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

    static void Reset() {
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
            case Step::CardOfferPage: awayPage("home_card_offer", Step::Home); break;
            case Step::Home: homeAgain(); break;
            case Step::Done: break;
        }
    }

private:
    enum class Step { Hall, Enter, InRoom, Back, Banner, BannerPage, CardOffer, CardOfferPage, Home, Done };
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
        engine::logf(engine::LogLevel::Info, "Main", "home tour: toured ({} rooms entered, {} closed{}{}): quitting",
                     HomeTour::mRoomsEntered, HomeTour::mRoomsClosed,
                     HomeTour::mBannerTapped ? ", a banner tapped" : "",
                     HomeTour::mCardOfferTapped ? ", the card offer tapped" : "");
        engine::ctx().requestQuit();
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    Step step_ = Step::Hall;
    int settle_ = 0;
    int facility_ = 0;
    bool bannerShot_ = false;
};

}  // namespace client
