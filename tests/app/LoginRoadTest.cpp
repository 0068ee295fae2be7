// The first road a player takes, whole and headless: start-up and download against the resource peer, the data
// tables, the game connection and the second connection to their peers, a guest login, the character's name, and
// the page frame with both bars around the home page.

#include "app/GDefine.h"
#include "app/GPlayerPrefs.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollBar.h"
#include "net/QEVSocket.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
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
    road.Install(game, second);
    support::app::SampleOptions options;
    options.gameServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, game.port());
    options.secondServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, second.port());
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    StartupRig rig(options, capture, true);

    // Start-up, download and the tables, up to the title of the login screen.
    ASSERT_TRUE(rig.StartToLogin());
    EXPECT_TRUE(rig.Engine().log().contains(engine::LogLevel::Info, "all 107 tables loaded"));
    EXPECT_TRUE(GData::mIsLoaded);
    ASSERT_TRUE(rig.StepUntil([] { return UI_Login::Inst()->IsLoaded() && UI_Login::Inst()->IsShowLogoOK; }));
    const std::string title = engine::testkit::saveCapture(*capture, "login_title");
    EXPECT_FALSE(title.empty());

    engine::testkit::UiDriver ui(rig.Engine(), &UI_Login::Inst()->object());
    ui.click("UI_Login/Title");
    ASSERT_TRUE(rig.StepUntil([] { return UI_Login::Inst()->IsChoosingAccount(); }));
    if constexpr (GDefine::_Debug) {
        // The developer's account page: back to its menu, then the guest.
        ui.click("UI_Login/AccountPage/Grp_2/CancelButton");
        EXPECT_TRUE(ui.active("UI_Login/AccountPage/Grp_1"));
        rig.Engine().step(30);
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, "login_account_page").empty());
        ui.click("UI_Login/AccountPage/Grp_1/B1");
    } else {
        // The user rules: read to the end, agreed, then the guest.
        EXPECT_FALSE(ui.active("UI_Login/LoginPage/Grp_1/B1")) << "agreeing needs the rules read to the end";
        ui.find("UI_Login/LoginPage/Grp_1/SlideBar")->getComponent<engine::ScrollBar>()->setValue(1.0f);
        ASSERT_TRUE(ui.active("UI_Login/LoginPage/Grp_1/B1"));
        ui.click("UI_Login/LoginPage/Grp_1/B1");
        rig.Engine().step(30);
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, "login_choice").empty());
        ui.click("UI_Login/LoginPage/Grp_2/B1");
    }
    ASSERT_TRUE(rig.StepUntil([] { return StartupRig::BoxShows(60179); }));
    ASSERT_TRUE(rig.StepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }));
    ASSERT_TRUE(StartupRig::PressBox(UI_MsgBox::EButton::Right));

    // A new player: the server says so, and the character creation asks for a name.
    ASSERT_TRUE(
        rig.StepUntil([] { return UI_CharacterCreate::ExistAndVisible() && UI_CharacterCreate::Inst()->IsLoaded(); }));
    EXPECT_FALSE(UI_Login::IsExist()) << "the login screen is gone once the game is entered";
    EXPECT_EQ(road.LoginsAccepted(), 1);
    engine::testkit::UiDriver create(rig.Engine(), &UI_CharacterCreate::Inst()->object());
    UI_CharacterCreate::Inst()->NameInput()->setValue(u"Mira");
    rig.Engine().step(10);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "character_create").empty());
    create.click("UI_CharacterCreate/B_Right");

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
