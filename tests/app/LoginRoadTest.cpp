// The first road a player takes, whole and headless: start-up and download against the resource peer, the data
// tables, the game connection and the second connection to their peers, a guest login, the character's name, and
// the page frame with both bars around the home page; played through the input as a person plays it.

#include "app/GDefine.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TRoleData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollBar.h"
#include "net/QEVSocket.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/home/UI_Home.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/system/UI_Login.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using support::app::StartupRig;

// The page change has run: the home page's screen was asked for and the frame is idle again.
bool HomeFrameUp() {
    return UI_MainBottom::ExistAndVisible() && UI_MainTop::ExistAndVisible() && UI_Home::ExistAndVisible() &&
           UI_MainBottom::NowLvAPage().Page == EPage::HOME && UI_MainBottom::Inst()->isEventAnimeDone();
}

TEST(LoginRoadTest, AGuestGoesFromStartUpToTheHomePageFrame) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad road;
    road.SetNewPlayersStartTutorial(false);
    road.Install(game, second);
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    StartupRig rig(game, second, capture);

    // Start-up, download and the tables, up to the title of the login screen.
    ASSERT_TRUE(rig.StartToLogin());
    EXPECT_TRUE(rig.Engine().log().contains(engine::LogLevel::Info, "all 107 tables loaded"));
    EXPECT_TRUE(GData::mIsLoaded);
    ASSERT_TRUE(rig.StepUntil([] { return UI_Login::Inst()->IsLoaded() && UI_Login::Inst()->IsShowLogoOK; }));
    const std::string title = engine::testkit::saveCapture(*capture, "login_title");
    EXPECT_FALSE(title.empty());

    // Through the input, as a person: touches at the widgets' screen points, drags, typed text and keys.
    engine::testkit::UiDriver ui(rig.Engine(), &UI_Login::Inst()->object());
    ASSERT_TRUE(ui.tap("UI_Login/Title"));
    ASSERT_TRUE(rig.StepUntil([] { return UI_Login::Inst()->IsChoosingAccount(); }));
    if constexpr (GDefine::_Debug) {
        // The developer's account page: back to its menu, then the guest.
        ASSERT_TRUE(ui.tap("UI_Login/AccountPage/Grp_2/CancelButton"));
        EXPECT_TRUE(ui.active("UI_Login/AccountPage/Grp_1"));
        rig.Engine().step(30);
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, "login_account_page").empty());
        ASSERT_TRUE(ui.tap("UI_Login/AccountPage/Grp_1/B1"));
    } else {
        // The user rules: read to the end by dragging the text up, agreed, then the guest.
        ASSERT_TRUE(rig.StepUntil([&] { return ui.visible("UI_Login/LoginPage/Grp_1/L_Text"); }));
        rig.Engine().step(60);  // the white screen has faded away
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, "login_rules_top").empty());
        EXPECT_FALSE(ui.active("UI_Login/LoginPage/Grp_1/B1")) << "agreeing needs the rules read to the end";
        engine::Vec2 text;
        ASSERT_TRUE(ui.screenPoint("UI_Login/LoginPage/Grp_1/DragArea", text));
        for (int i = 0; i < 10 && !ui.active("UI_Login/LoginPage/Grp_1/B1"); ++i) {
            rig.Engine().input().drag(text, text + engine::Vec2{0.0f, 300.0f}, 8);
            rig.Engine().step(40);
        }
        ASSERT_TRUE(ui.active("UI_Login/LoginPage/Grp_1/B1"));
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, "login_rules_end").empty());
        ASSERT_TRUE(ui.tap("UI_Login/LoginPage/Grp_1/B1"));
        rig.Engine().step(30);
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, "login_choice").empty());
        ASSERT_TRUE(ui.tap("UI_Login/LoginPage/Grp_2/B1"));
    }
    ASSERT_TRUE(rig.StepUntil([] { return StartupRig::BoxShows(60179); }));
    ASSERT_TRUE(rig.StepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }));
    // The back key on the two-button question closes it without an answer; the guest button asks again.
    rig.Engine().input().key(engine::Key::Escape);
    ASSERT_TRUE(rig.StepUntil([] { return !UI_MsgBox::ExistAndVisible(); }));
    EXPECT_EQ(road.LoginsAccepted(), 0);
    if constexpr (GDefine::_Debug) {
        ASSERT_TRUE(ui.tap("UI_Login/AccountPage/Grp_1/B1"));
    } else {
        ASSERT_TRUE(ui.tap("UI_Login/LoginPage/Grp_2/B1"));
    }
    ASSERT_TRUE(rig.StepUntil([] { return StartupRig::BoxShows(60179) && UI_MsgBox::Inst()->IsLoaded(); }));
    rig.Engine().step(20);  // the box has scaled in
    engine::testkit::UiDriver box(rig.Engine(), &UI_MsgBox::Inst()->object());
    ASSERT_TRUE(box.tap("UI_MsgBox/TweenParent/B_Right"));

    // A new player: the server says so, the opening story plays (skipped), and the character creation asks for a
    // name, typed into its field.
    ASSERT_TRUE(rig.StepUntil([&] {
        support::app::SkipTheStoryOnScreen(rig);
        return UI_CharacterCreate::ExistAndVisible() && UI_CharacterCreate::Inst()->IsLoaded();
    }));
    EXPECT_FALSE(UI_Login::IsExist()) << "the login screen is gone once the game is entered";
    EXPECT_EQ(road.LoginsAccepted(), 1);
    engine::testkit::UiDriver create(rig.Engine(), &UI_CharacterCreate::Inst()->object());
    rig.Engine().step(10);
    ASSERT_TRUE(create.tap("UI_CharacterCreate/InputUserName/InputUserName"));
    rig.Engine().input().type(u"Mira");
    rig.Engine().step();
    EXPECT_EQ(UI_CharacterCreate::Inst()->NameInput()->value(), u"Mira");
    EXPECT_EQ(create.text("UI_CharacterCreate/InputUserName/InputUserName/Label"), u"Mira");
    rig.Engine().step(10);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "character_create").empty());
    ASSERT_TRUE(create.tap("UI_CharacterCreate/B_Right"));

    ASSERT_TRUE(rig.StepUntil(&HomeFrameUp));
    EXPECT_EQ(road.CharactersCreated(), 1);
    EXPECT_FALSE(UI_CharacterCreate::IsExist() && UI_CharacterCreate::ExistAndVisible());
    EXPECT_EQ(GData::mRoleData.roleName, u"Mira");
    EXPECT_TRUE(GData::mIsLoginServer);

    // Both connections are up: the second one a second after the login.
    ASSERT_TRUE(rig.StepUntil([] { return GData::mLURSocket.get() && GData::mLURSocket->NowIsLogin(); }));
    EXPECT_EQ(game.connectionCount(), 1);
    EXPECT_EQ(second.connectionCount(), 1);
    EXPECT_TRUE(GData::mQEVSocket->NowIsLogin());

    // The account is saved for the next start: a guest name with the password both sides derive.
    const std::u16string account = GPlayerPrefs::AccountName();
    EXPECT_EQ(account.size(), 8u);
    EXPECT_EQ(GPlayerPrefs::Password(), peers::LoginRoad::DerivedPassword(account));
    ASSERT_TRUE(road.Accounts().contains(account));

    rig.Engine().step(30);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "home_page_frame").empty());
}

}  // namespace
