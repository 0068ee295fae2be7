/*
 * Plays a new guest's way into the game by tapping the screens and stepping the engine until the
 * next one is up. The full road starts a rig, logs in, skips the opening story, types the name,
 * waits for the home frame and closes the bulletin. Failed expectations are recorded without
 * stopping, so later steps still run. Each driver is bound to one window's object, so that window
 * must be there before its driver is made.
 */
#include "support/app/NewGuestRoad.h"

#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/UiDriver.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/system/UI_Login.h"
#include "ui/system/UI_SystemAnnouncement.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace support::app {

// The existence test stands before Inst(), so the bar is asked about its animation only once it is
// there and this can be polled while the home is still coming up.
bool HomeFrameUp() {
    return UI_MainBottom::ExistAndVisible() && UI_MainBottom::Inst()->isEventAnimeDone() &&
           UI_MainTop::ExistAndVisible() && UI_Home::ExistAndVisible() &&
           UI_MainBottom::NowLvAPage().Page == EPage::HOME;
}

void CloseTheDaysBulletin(StartupRig& rig) {
    if (GData::mIsNovice || !GData::NeedShowBulletin) return;
    EXPECT_TRUE(rig.StepUntil([] {
        return UI_SystemAnnouncement::ExistAndVisible() && UI_SystemAnnouncement::Inst()->IsLoaded();
    })) << "the day's bulletin over the home\n"
        << rig.Engine().log().dump();
    // The expectation above does not leave the function, so a bulletin that never came must be
    // caught before Inst() is used.
    if (!UI_SystemAnnouncement::ExistAndVisible()) return;
    rig.Engine().step(10);
    EXPECT_TRUE(engine::testkit::UiDriver(rig.Engine(), &UI_SystemAnnouncement::Inst()->object())
                    .tap("UI_SystemAnnouncement/CloseButton"));
    // Waiting for the flag as well as the window means a second call finds nothing due and returns
    // at once.
    EXPECT_TRUE(rig.StepUntil([] { return !UI_SystemAnnouncement::IsExist() && !GData::NeedShowBulletin; }));
}

void LogInGuestByTheScreens(StartupRig& screens) {
    StartupRig* rig = &screens;
    engine::testkit::UiDriver ui(rig->Engine(), &UI_Login::Inst()->object());
    EXPECT_TRUE(ui.tap("UI_Login/Title"));
    EXPECT_TRUE(rig->StepUntil([] { return UI_Login::Inst()->IsChoosingAccount(); }));
    // The road is picked at compile time, but as this is no template both branches must still
    // compile.
    if constexpr (GDefine::_Debug) {
        EXPECT_TRUE(ui.tap("UI_Login/AccountPage/Grp_2/CancelButton"));
        EXPECT_TRUE(ui.tap("UI_Login/AccountPage/Grp_1/B1"));
    } else {
        EXPECT_TRUE(rig->StepUntil([&] { return ui.visible("UI_Login/LoginPage/Grp_1/L_Text"); }));
        rig->Engine().step(60);
        engine::Vec2 text;
        EXPECT_TRUE(ui.screenPoint("UI_Login/LoginPage/Grp_1/DragArea", text));
        // Drags until the button is active, ten times at most, so a page that never gives way
        // fails at the tap below instead of looping.
        for (int i = 0; i < 10 && !ui.active("UI_Login/LoginPage/Grp_1/B1"); ++i) {
            rig->Engine().input().drag(text, text + engine::Vec2{0.0f, 300.0f}, 8);
            rig->Engine().step(40);
        }
        EXPECT_TRUE(ui.tap("UI_Login/LoginPage/Grp_1/B1"));
        rig->Engine().step(30);
        EXPECT_TRUE(ui.tap("UI_Login/LoginPage/Grp_2/B1"));
    }
    EXPECT_TRUE(rig->StepUntil([] { return StartupRig::BoxShows(60179) && UI_MsgBox::Inst()->IsLoaded(); }));
    rig->Engine().step(20);
    EXPECT_TRUE(
        engine::testkit::UiDriver(rig->Engine(), &UI_MsgBox::Inst()->object()).tap("UI_MsgBox/TweenParent/B_Right"));
}

std::unique_ptr<StartupRig> NameNewGuestByTheScreens(peers::ServerPeer& game, peers::ServerPeer& second,
                                                     std::shared_ptr<engine::render::CaptureBackend> capture,
                                                     std::u16string_view name) {
    auto rig = std::make_unique<StartupRig>(game, second, std::move(capture));
    EXPECT_TRUE(rig->StartToLogin());
    EXPECT_TRUE(rig->StepUntil([] { return UI_Login::Inst()->IsLoaded() && UI_Login::Inst()->IsShowLogoOK; }));
    LogInGuestByTheScreens(*rig);
    // A new player's opening story comes before the name is asked.
    EXPECT_TRUE(rig->StepUntil([&] {
        // Skipping inside the condition repeats the attempt at each check, so a story that appears
        // late, or whose button is still covered, is caught on a later one.
        SkipTheStoryOnScreen(*rig);
        return UI_CharacterCreate::ExistAndVisible() && UI_CharacterCreate::Inst()->IsLoaded();
    }));
    rig->Engine().step(10);
    engine::testkit::UiDriver create(rig->Engine(), &UI_CharacterCreate::Inst()->object());
    // Typed text goes to the engine's input, not to a named field, so the field is tapped first.
    EXPECT_TRUE(create.tap("UI_CharacterCreate/InputUserName/InputUserName"));
    rig->Engine().input().type(name);
    rig->Engine().step(10);
    EXPECT_TRUE(create.tap("UI_CharacterCreate/B_Right"));
    return rig;
}

void SkipTheStoryOnScreen(StartupRig& rig) {
    if (!UI_AvgMode::IsExist() || !UI_AvgMode::Inst()->IsPlaying || !UI_AvgMode::Inst()->IsLoaded() ||
        UI_AvgMode::Inst()->IsStoping())
        return;
    constexpr std::string_view kSkip = "UI_AvgMode/btnSkip";
    const engine::testkit::UiDriver story(rig.Engine(), &UI_AvgMode::Inst()->object());
    // While the story fades in, or a screen still stands over it, the button waits as a person's finger would.
    engine::Vec2 at;
    // The button must be what a touch at its own point would reach; otherwise this returns and
    // leaves the next call to try again.
    if (!story.screenPoint(kSkip, at) || story.receiverAt(at.x, at.y) != story.find(kSkip)) return;
    story.tap(kSkip);
}

std::unique_ptr<StartupRig> LogInNewGuestByTheScreens(peers::ServerPeer& game, peers::ServerPeer& second,
                                                      std::shared_ptr<engine::render::CaptureBackend> capture,
                                                      std::u16string_view name) {
    std::unique_ptr<StartupRig> rig = NameNewGuestByTheScreens(game, second, std::move(capture), name);
    // The closing step reads the bulletin's flags once on entry and returns if none is due, so the
    // home frame is waited for first.
    EXPECT_TRUE(rig->StepUntil(&HomeFrameUp));
    CloseTheDaysBulletin(*rig);
    return rig;
}

}  // namespace support::app
