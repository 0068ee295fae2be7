#include "app/GDefine.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using login_test::kGameHost;
using login_test::kLobbyHost;
using login_test::LoginRequest;

// A rules text several views long.
std::u16string LongRules() {
    std::u16string text;
    for (int i = 1; i <= 60; ++i) text += u"Rule " + engine::text::toUtf16(std::to_string(i)) + u" of the terms.\n";
    return text;
}

class UI_LoginTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        ShowLoaded<UI_Login>(t);
    }
};

// Every kind of login sends (1,1) with the version, the account in lower case, its password, the login hash of the
// account and the kind byte, each checked by the peer's own reading.
TEST_F(UI_LoginTest, EveryLoginKindSendsItsLoginRequest) {
    struct Case {
        const char* name;
        std::function<void(login_test::LoginBench&)> start;
        std::u16string account;   // empty: the guest's random name
        std::u16string password;  // empty: the derived one
        std::uint8_t kind;
    };
    const std::vector<Case> cases = {
        {"guest", [](login_test::LoginBench& f) { f.Login().DoFastLogin(); }, u"", u"", 0},
        {"facebook",
         [](login_test::LoginBench& f) {
             f.t.services().social->nextLogIn().succeeds("FbUser77");
             f.Login().clickFB();
         },
         u"fbuser77@fb", u"", 1},
        {"google",
         [](login_test::LoginBench& f) {
             f.t.services().signIn->succeeds("GoogleAcc5");
             f.Login().clickGoogle();
         },
         u"googleacc5@goo", u"", 2},
        {"saved account and password",
         [](login_test::LoginBench& f) {
             GPlayerPrefs::AccountName(u"saved01");
             GPlayerPrefs::Password(u"Secret99");
             f.game->SocketConnect(kGameHost, GDefine::GAME_SERVER_PORT);
         },
         u"saved01", u"Secret99", 0},
        {"saved account without a password",
         [](login_test::LoginBench& f) {
             GPlayerPrefs::AccountName(u"saved02");
             GPlayerPrefs::Password(u"");
             f.game->SocketConnect(kGameHost, GDefine::GAME_SERVER_PORT);
         },
         u"saved02", u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->DisConnect();
        t.net().endpoint(kGameHost, GDefine::GAME_SERVER_PORT).peer().clearWritten();
        UI_Login::DestroyInst();
        t.step();
        ShowLoaded<UI_Login>(t);
        c.start(*this);
        t.step();
        ConnectAndGreet();
        std::u16string account = c.account;
        if (account.empty()) {
            // The guest asks whether its random name is free, and asks again with a new one while it is taken.
            std::vector<wire::ClientFrame> asks = SentAs(1, 5);
            ASSERT_EQ(asks.size(), 1u);
            const std::u16string first = wire::Reader(asks[0].payload).text();
            Deliver(1, 5, wire::Writer().u8(1));
            asks = SentAs(1, 5);
            ASSERT_EQ(asks.size(), 2u);
            account = wire::Reader(asks[1].payload).text();
            EXPECT_NE(account, first);
            EXPECT_TRUE(SentAs(1, 1).empty()) << "no login while the name is taken";
            Deliver(1, 5, wire::Writer().u8(0));
            ASSERT_EQ(account.size(), 8u);
            for (char16_t ch : account) EXPECT_TRUE((ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'));
        }
        const std::optional<LoginRequest> sent = LastLogin();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->version, 20205);
        EXPECT_EQ(sent->account, account);
        EXPECT_EQ(sent->password, c.password.empty() ? ServerPassword(account) : c.password);
        EXPECT_EQ(sent->hash, GFunction::GetHash(account));
        EXPECT_EQ(sent->kind, c.kind);
        EXPECT_EQ(game->WaitMainKind(), 1);
        EXPECT_EQ(game->WaitSubKind(), 0);
    }
}

TEST_F(UI_LoginTest, TheDerivedPasswordIsSixUpperCaseHexDigitsAndNeverLogged) {
    for (const std::u16string account : {u"abcd1234", u"someone@fb", u"x@goo"}) {
        const std::u16string pw = UI_Login::GetAccountPassword(account);
        ASSERT_EQ(pw.size(), 6u);
        for (char16_t ch : pw) EXPECT_TRUE((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F')) << int(ch);
        EXPECT_EQ(pw, ServerPassword(account));
    }
    EXPECT_NE(UI_Login::GetAccountPassword(u"abcd1234"), UI_Login::GetAccountPassword(u"abcd1235"));
    // The key is the configuration's setting ("secrets" of client.json), its built-in value the default.
    const Secrets shipped = Secrets::Get();
    const std::u16string withShipped = UI_Login::GetAccountPassword(u"abcd1234");
    ASSERT_TRUE(Secrets::LoadOverrides(R"({"ACCOUNT_PASSWORD_KEY": "another key"})"));
    EXPECT_NE(UI_Login::GetAccountPassword(u"abcd1234"), withShipped);
    EXPECT_EQ(UI_Login::GetAccountPassword(u"abcd1234"), ServerPassword(u"abcd1234"));
    Secrets::Set(shipped);

    t.services().social->nextLogIn().succeeds("Secretive1");
    Login().clickFB();
    t.step();
    ConnectAndGreet();
    const std::string password = engine::text::toUtf8(UI_Login::GetAccountPassword(u"secretive1@fb"));
    LoggedIn(u"secretive1@fb", engine::text::toUtf16(password));
    for (const engine::LogLine& line : t.log().lines()) {
        EXPECT_EQ(line.formatted().find(password), std::string::npos) << line.formatted();
        EXPECT_EQ(line.formatted().find("secretive1"), std::string::npos) << line.formatted();
    }
}

// Every way a login can fail gives the busy lock back, so that the player can try again.
TEST_F(UI_LoginTest, FailuresReleaseTheClickLock) {
    struct Case {
        const char* name;
        std::function<void(login_test::LoginBench&)> fail;
    };
    const std::vector<Case> cases = {
        {"login result 3: box 151",
         [](login_test::LoginBench& f) {
             f.Deliver(1, 0, wire::Writer().u8(3));
             EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 151);
             UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok);
         }},
        {"the player leaves the failed wait", [](login_test::LoginBench& f) { f.game->LeaveWait({}); }},
        {"facebook cancelled",
         [](login_test::LoginBench& f) {
             f.game->DisConnect();
             f.Login().CancelLogin();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->DisConnect();
        Login().DoFastLogin();
        t.step();
        ConnectAndGreet();
        Deliver(1, 5, wire::Writer().u8(0));
        ASSERT_TRUE(Login().IsClick());
        c.fail(*this);
        t.step();
        EXPECT_FALSE(Login().IsClick());
    }

    // A rejected typed account name: box 70003, whose button gives the lock back.
    for (const std::u16string& bad :
         std::vector<std::u16string>{u"abc", std::u16string(31, u'a'), u"ab_cd", u"ab.cd"}) {
        EXPECT_FALSE(Login().ChkCanLogin(bad, u"goodpass"));
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 70003);
    }
    EXPECT_TRUE(Login().ChkCanLogin(u"a@b+c", u"pass"));
    t.services().signIn->fails("no");
    Login().clickGoogle();
    EXPECT_TRUE(Login().IsClick());
    t.step(2);
    EXPECT_FALSE(Login().IsClick()) << "a failed sign-in";
    EXPECT_EQ(Login().LoginMode(), ELoginMode::Auto);
}

// The second connection opens once, one second of engine time after the game connection has logged in.
TEST_F(UI_LoginTest, TheSecondConnectionOpensOneSecondAfterLogin) {
    auto& lobbyEnd = t.net().endpoint(kLobbyHost, GDefine::LUR_SERVER_PORT);
    Login().DoFastLogin();
    t.step();
    ConnectAndGreet();
    Deliver(1, 5, wire::Writer().u8(0));
    t.step(30);
    EXPECT_EQ(lobbyEnd.connectAttempts(), 0) << "never before the login";
    const std::u16string account = UI_Login::AccountNameUnderWay();
    LoggedIn(account, ServerPassword(account));
    ASSERT_TRUE(game->NowIsLogin());
    EXPECT_EQ(GPlayerPrefs::AccountName(), account);
    EXPECT_EQ(GPlayerPrefs::Password(), ServerPassword(account));
    const double loggedAt = engine::clock().time();
    engine::clock().setTimeScale(2.0f);  // engine time, not wall time: twice as fast
    while (engine::clock().time() - loggedAt < 0.8) t.step();
    EXPECT_EQ(lobbyEnd.connectAttempts(), 0);
    while (engine::clock().time() - loggedAt < 1.2) t.step();
    t.step(2);
    EXPECT_EQ(lobbyEnd.connectAttempts(), 1);
    t.step(60);
    EXPECT_EQ(lobbyEnd.connectAttempts(), 1) << "once";
}

// The title takes one tap, and only once its animation has ended; then the account choice: the user rules in a
// release build (agreeing needs them read to the very end), the developer's account page in a debug build, which
// never puts the saved password into a field, though the saved account still logs in with it.
TEST_F(UI_LoginTest, TheTitleThenTheAccountChoice) {
    GPlayerPrefs::AccountName(u"saved01");
    GData::mUserRuleText = LongRules();
    engine::testkit::UiDriver ui(t, &Login().object());
    t.step(2);
    ASSERT_TRUE(ui.active("UI_Login/Title"));
    Login().ClickedGameLogo();
    EXPECT_FALSE(Login().IsClickLogo()) << "the title is still coming in";
    t.stepFor(1.6);
    ASSERT_TRUE(Login().IsShowLogoOK);
    ui.click("UI_Login/Title");
    EXPECT_TRUE(Login().IsClickLogo());
    t.stepFor(1.2);
    ASSERT_TRUE(Login().IsChoosingAccount());
    EXPECT_FALSE(ui.active("UI_Login/Title"));

    if constexpr (GDefine::_Debug) {
        GPlayerPrefs::Password(u"Secret99");
        Login().clickedOldLogin();
        EXPECT_EQ(
            ui.find("UI_Login/AccountPage/Grp_2/InputLabel/InputUserName")->getComponent<engine::InputField>()->value(),
            u"saved01");
        auto* pw = ui.find("UI_Login/AccountPage/Grp_2/InputLabel/InputPassWord")->getComponent<engine::InputField>();
        EXPECT_EQ(pw->value(), u"") << "the saved password is never put into a field";
        EXPECT_EQ(pw->inputType, engine::InputType::Password);
        for (const char* path : {"UI_Login/AccountPage/Grp_2/InputLabel/InputUserName/Label",
                                 "UI_Login/AccountPage/Grp_2/InputLabel/InputPassWord/Label"})
            EXPECT_EQ(ui.text(path).find(u"Secret99"), std::u16string::npos);
        ui.click("UI_Login/AccountPage/Grp_2/LoginButton");
        t.step();
        ConnectAndGreet();
        const std::optional<LoginRequest> sent = LastLogin();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->account, u"saved01");
        EXPECT_EQ(sent->password, u"Secret99");
    } else {
        ASSERT_TRUE(ui.active("UI_Login/LoginPage/Grp_1"));
        EXPECT_FALSE(ui.active("UI_Login/LoginPage/Grp_2"));
        auto* bar = ui.find("UI_Login/LoginPage/Grp_1/SlideBar")->getComponent<engine::ScrollBar>();
        bar->setValue(0.99f);
        EXPECT_FALSE(ui.active("UI_Login/LoginPage/Grp_1/B1")) << "not read to the end";
        bar->setValue(1.0f);
        EXPECT_TRUE(ui.active("UI_Login/LoginPage/Grp_1/B1"));
        ui.click("UI_Login/LoginPage/Grp_1/B2");
        EXPECT_TRUE(ui.active("UI_Login/Title")) << "disagreeing goes back to the title";
        EXPECT_FALSE(Login().IsClickLogo());
    }
}

// The user rules are agreed to only once read to their end, by whatever way a person scrolls: a drag on the text,
// the mouse wheel over it, or the scroll bar's thumb pulled down. A text that fits its view is read as soon as it
// shows. After each gesture "Agree" shows exactly when the bar has reported the end.
TEST_F(UI_LoginTest, TheUserRulesAreAgreedToOnlyOnceReadToTheirEnd) {
    if constexpr (GDefine::_Debug) GTEST_SKIP() << "debug builds show the developer's account page instead";
    enum class Way { Drag, Wheel, Bar };
    struct Case {
        const char* name;
        bool fits;
        Way way;
    };
    const std::u16string longText = LongRules();
    const Case cases[] = {
        {"fits, drag", true, Way::Drag},
        {"fits, wheel", true, Way::Wheel},
        {"fits, bar", true, Way::Bar},
        {"does not fit, drag", false, Way::Drag},
        {"does not fit, wheel", false, Way::Wheel},
        {"does not fit, bar", false, Way::Bar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GData::mUserRuleText = c.fits ? u"Short terms." : longText;
        Login().clickUserRuleNotOk();  // back to the title, the rules unread again
        engine::testkit::UiDriver ui(t, &Login().object());
        t.stepFor(1.6);
        ASSERT_TRUE(ui.tap("UI_Login/Title"));
        t.stepFor(1.2);
        ASSERT_TRUE(ui.active("UI_Login/LoginPage/Grp_1"));
        auto* bar = ui.find("UI_Login/LoginPage/Grp_1/SlideBar")->getComponent<engine::ScrollBar>();
        const auto* view = ui.find("UI_Login/LoginPage/Grp_1/L_Text")->getComponent<engine::ScrollView>();
        EXPECT_EQ(bar->value(), c.fits ? 1.0f : 0.0f);
        EXPECT_EQ(ui.active("UI_Login/LoginPage/Grp_1/B1"), c.fits);
        if (!c.fits) {
            EXPECT_LT(bar->barSize(), 0.6f) << "the bar shows how much of the text is in view";
        }
        engine::Vec2 text;
        engine::Vec2 thumb;
        ASSERT_TRUE(ui.screenPoint("UI_Login/LoginPage/Grp_1/DragArea", text));
        bool reachedEnd = c.fits;
        int gestures = 0;
        while (!reachedEnd && gestures < 20) {
            ++gestures;
            switch (c.way) {
                case Way::Drag: t.input().drag(text, text + engine::Vec2{0.0f, 150.0f}, 6); break;
                case Way::Wheel: t.input().wheel(text, -1.0f); break;
                case Way::Bar: {
                    // The thumb itself, taken where it is and pulled down a little.
                    const auto corners = bar->foreground->worldCorners();
                    const engine::Vec3 mid = (corners[0] + corners[2]) * 0.5f;
                    ASSERT_TRUE(ui.screenPoint("UI_Login/LoginPage/Grp_1/SlideBar", thumb));
                    const engine::Vec3 s = engine::widgets::eventCameraFor(bar->object())->worldToScreenPoint(mid);
                    t.input().drag({thumb.x, s.y}, {thumb.x, s.y - 120.0f}, 4);
                    break;
                }
            }
            t.step(12);
            t.stepUntil([view] { return !view->isMoving(); }, 200);
            if (bar->value() == 1.0f) reachedEnd = true;
            EXPECT_EQ(ui.active("UI_Login/LoginPage/Grp_1/B1"), reachedEnd) << "after gesture " << gestures;
        }
        EXPECT_TRUE(reachedEnd);
        if (!c.fits) {
            EXPECT_GT(gestures, 1) << "one gesture of that size does not read the whole text";
            EXPECT_FLOAT_EQ(view->dragAmount().y, 1.0f) << "the end of the text is in view";
        }
        ASSERT_TRUE(ui.tap("UI_Login/LoginPage/Grp_1/B1"));
        EXPECT_TRUE(ui.active("UI_Login/LoginPage/Grp_2"));
        EXPECT_FALSE(ui.active("UI_Login/LoginPage/Grp_1"));
    }
}

}  // namespace
