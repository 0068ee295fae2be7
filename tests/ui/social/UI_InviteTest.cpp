// The invitation page over the game connection: opened by the server's (2,6), its counts and state, the code sent
// as typed and the answers that change the page, the copy, the shares by platform, the information page's web view
// with the app's pause, and the view's frame over its area.

#include "data/GPageStates.h"
#include "engine/device/Device.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Invite.h"
#include "ui/versus/TowerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace UI_InviteTest_cpp {

using engine::device::Platform;
using tower_test::Text;
// Ends in a slash, so a child's path is appended as it stands.
const std::string kInvite = "UI Root (2D)/Camera/UI_Invite/UI_Invite/";

// Each test plays both ends: frames go in through Deliver, the page is read back through its
// labels, and what it sent is looked up with SentAs.
class UI_InviteTest : public tower_test::TowerFixture {
protected:
    void ResetScreens() override {
        // The entered flag and the platform live outside the page and outlast it. Without this
        // reset a test that ended on Android or with a code entered would change the next one.
        GInviteState::SetInputedInviteCode(false);
        engine::device::device().setPlatform(Platform::Desktop);
    }
    void Prepare() override {
        // Each text spells its own number, so an assertion on a label or a box tells which text
        // was chosen: 50095 reads "t50095".
        for (int id = 50092; id <= 50097; ++id) Text(id, u"t" + engine::text::toString(id));
        // The friend code takes the place of {0}, so the shares below are expected as "Join me:
        // FRCODE" and "My code FRCODE".
        Text(50214, u"Join me: {0}");
        Text(60096, u"My code {0}");
        // INVITE is the address the web view loads, OFFICIAL the link that goes out with the
        // Facebook share. They differ so that a mix-up would show.
        GData::mWebUrlDic["INVITE"] = "https://example.com/invite";
        GData::mWebUrlDic["OFFICIAL"] = "https://example.com/";
    }
    void CloseScreens() override {
        UI_MsgBox::CloseAndDestroy();
        UI_Invite::CloseInvite();
    }
    // The page as the server's answer to the friend menu's entry opens it.
    UI_Invite& Opened(std::uint8_t count, std::uint8_t lv20, bool entered) {
        // The payload's order is fixed: the invited count, the count for level 20, the player's
        // own code, then a byte that is 1 once a code has been entered.
        Deliver(2, 6, wire::Writer().u8(count).u8(lv20).text(u"FRCODE").u8(entered ? 1 : 0));
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and this
        // function has to return a reference.
        EXPECT_TRUE(Loaded<UI_Invite>());
        SettleScreen();
        return *UI_Invite::Inst();
    }
    std::u16string Label(const std::string& path) { return Ui().plainText(kInvite + path); }
    // False for an object that is absent as well as for one hidden by itself or by a parent, since
    // activeInHierarchy looks at the whole chain.
    bool Shown(const std::string& path) {
        const engine::Transform* at = UI_Invite::Inst()->object().transform().find("UI_Invite/" + path);
        return at && at->object().activeInHierarchy();
    }
    // An empty string stands for no visible box, so a test can expect "no message" with the same
    // comparison as a message.
    std::u16string Box() { return UI_MsgBox::ExistAndVisible() ? UI_MsgBox::Inst()->Shown().msgStr : std::u16string(); }
    // The assertion leaves only this helper, not the calling test. The two steps after the press
    // let the page react to the dismissal before it is read.
    void Ok() {
        ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
        UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok);
        t.step(2);
    }
};

TEST_F(UI_InviteTest, TheCountsAndTheStateFollowTheServerAndTheCodeGoesAsTyped) {
    struct Case {
        std::uint8_t count, lv20;
        bool entered;
        const char16_t *countText, *lv20Text, *state;
    };
    // The second case goes past the goal: 25 of 20 is printed as "25/20", not held at 20. The
    // entered flag alone picks the state text, 50093 or 50096.
    for (const Case& c :
         {Case{0, 0, false, u"0/20", u"0/20", u"t50096"}, Case{25, 3, true, u"25/20", u"3/20", u"t50093"}}) {
        SCOPED_TRACE(c.count);
        // The previous case's page is closed and given two steps to go, so each case is read from
        // a page newly opened by its own frame.
        CloseScreens();
        t.step(2);
        Opened(c.count, c.lv20, c.entered);
        EXPECT_EQ(Label("CopyInviteCode"), u"FRCODE");
        EXPECT_EQ(Label("L_InviteCount"), c.countText);
        EXPECT_EQ(Label("L_InviteLv20Count"), c.lv20Text);
        EXPECT_EQ(Label("L_InviteState"), c.state);
        EXPECT_EQ(Shown("I_InviteCode"), !c.entered);
        EXPECT_EQ(Shown("B_Send"), !c.entered);
        EXPECT_FALSE(Shown("InfoFlame"));
    }

    CloseScreens();
    t.step(2);
    Opened(1, 0, false);
    // The space inside the code would reveal trimming or filtering before the send.
    Ui().find(kInvite + "I_InviteCode")->getComponent<engine::InputField>()->setValue(u"ab 12");
    ASSERT_TRUE(Ui().tap(kInvite + "B_Send"));
    t.step(1);
    const auto sent = SentAs(2, 11);
    // Fatal, because sent[0] is read next.
    ASSERT_EQ(sent.size(), 1u);
    wire::Reader r(sent[0].payload);
    EXPECT_EQ(r.text(), u"ab 12") << "as typed, unchecked";
    EXPECT_EQ(r.remaining(), 0u);

    // Taken: the page refreshed, the input cleared, the state as it was.
    Deliver(2, 11, wire::Writer().u8(0));
    EXPECT_EQ(Box(), u"t50095");
    Ok();
    // The flag stays false and the input remains, so the next answer can be delivered to the same
    // page without opening it again.
    EXPECT_FALSE(GInviteState::InputedInviteCode());
    EXPECT_TRUE(Shown("I_InviteCode"));
    // Done: the page turns to the entered state once the box is dismissed.
    Deliver(2, 11, wire::Writer().u8(1));
    EXPECT_EQ(Box(), u"t50097");
    Ok();
    EXPECT_TRUE(GInviteState::InputedInviteCode());
    EXPECT_FALSE(Shown("I_InviteCode"));
    EXPECT_EQ(Label("L_InviteState"), u"t50093");
}

TEST_F(UI_InviteTest, TheCodeIsCopiedAndSharedWhereThePlatformAndTheAppAllow) {
    Opened(1, 0, false);
    ASSERT_TRUE(Ui().tap(kInvite + "B_Copy"));
    t.step(1);
    EXPECT_EQ(t.device().clipboard(), u"FRCODE");
    EXPECT_EQ(Box(), u"t50092");
    // The confirmation has to go before the loop below, which takes an empty Box() as success.
    Ok();

    // "posted" means the device opened LINE's address, "shared" that the social service received a
    // link. On the desktop neither happens and no box appears, while a phone without the apps
    // shows "No App" for both buttons.
    struct Case {
        Platform platform;
        bool installed;
        bool posted, shared;
    };
    // clang-format off
    const Case cases[] = {
        {Platform::Android, true,  true,  false},
        {Platform::IPhone,  true,  true,  true},
        {Platform::Desktop, true,  false, false},
        {Platform::IPhone,  false, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform) * 10 + c.installed);
        // The page was opened on the desktop and stays open, so the buttons must look at the
        // platform when they are tapped.
        engine::device::device().setPlatform(c.platform);
        // The fakes keep what earlier rows added, so each row is judged by growth from these two
        // counts.
        const std::size_t posted = t.device().openedUrls().size();
        const std::size_t shared = t.services().social->sharedLinks().size();
        // LINE is looked up by its package name on Android and by its address scheme elsewhere.
        // Facebook's presence is a separate switch in the social service.
        t.services().share->setInstalled(c.platform == Platform::Android ? "jp.naver.line.android" : "line://",
                                         c.installed);
        t.services().social->setInstalled(c.installed);
        for (const char* button : {"B_Line", "B_Facebook"}) {
            ASSERT_TRUE(Ui().tap(kInvite + button));
            t.step(1);
            EXPECT_EQ(Box(), c.installed ? u"" : u"No App") << button;
            // Dismissed at once, or the second button would be judged by the first one's box.
            if (!c.installed) Ok();
        }
        // LINE's text share is its own address, opened by the device.
        EXPECT_EQ(t.device().openedUrls().size(), posted + (c.posted ? 1 : 0));
        if (c.posted) {
            EXPECT_EQ(t.device().openedUrls().back(), "line://msg/text/My%20code%20FRCODE");
        }
        ASSERT_EQ(t.services().social->sharedLinks().size(), shared + (c.shared ? 1 : 0));
        if (c.shared) {
            EXPECT_EQ(t.services().social->sharedLinks().back().link, "https://example.com/");
            EXPECT_EQ(t.services().social->sharedLinks().back().title, u"Join me: FRCODE");
        }
    }
}

TEST_F(UI_InviteTest, TheInformationPageShowsTheWebViewWhichGoesDownOnCloseAndPause) {
    engine::testkit::FakeWebViewService& view = *t.services().webView;
    // Off the phones the button does nothing.
    Opened(1, 0, false);
    EXPECT_FALSE(view.created());
    ASSERT_TRUE(Ui().tap(kInvite + "B_OpenInfo"));
    SettleScreen();
    EXPECT_FALSE(Shown("InfoFlame"));
    CloseScreens();
    t.step(2);

    // Set before the page opens, because the view is made at the show. Changing the platform on
    // the open page would come too late for the checks that follow.
    engine::device::device().setPlatform(Platform::Android);
    UI_Invite& page = Opened(1, 0, false);
    EXPECT_TRUE(page.HasWebView()) << "made and loaded at the show";
    EXPECT_EQ(view.loadedUrls().back(), "https://example.com/invite");
    EXPECT_FALSE(view.visible());
    EXPECT_EQ(view.count("setFrame"), 0) << "no frame until the view reports its orientation";
    // Closing destroys the view, so the second round proves that the button can make a new one.
    // Both rounds add exactly one load, though the first starts with a view already loaded at the
    // show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::size_t loads = view.loadedUrls().size();
        ASSERT_TRUE(Ui().tap(kInvite + "B_OpenInfo"));
        SettleScreen([&page] { return page.InfoShown(); });
        EXPECT_TRUE(Shown("InfoFlame"));
        EXPECT_TRUE(view.visible());
        EXPECT_EQ(view.loadedUrls().size(), loads + 1);
        ASSERT_TRUE(Ui().tap(kInvite + "InfoFlame/B_Close"));
        SettleScreen([&page] { return !page.HasWebView(); });
        EXPECT_FALSE(Shown("InfoFlame"));
        EXPECT_FALSE(view.visible());
        EXPECT_FALSE(page.HasWebView());
        EXPECT_EQ(page.object().transform().find("UniWebView"), nullptr) << "its object destroyed";
    }

    // A pause with the page up (the app's pause hook) closes it; the resume brings nothing back.
    ASSERT_TRUE(Ui().tap(kInvite + "B_OpenInfo"));
    SettleScreen([&page] { return page.InfoShown(); });
    page.PauseUniWeb(true);
    SettleScreen([&page] { return !page.HasWebView(); });
    EXPECT_FALSE(Shown("InfoFlame"));
    EXPECT_FALSE(view.visible());
    page.PauseUniWeb(false);
    SettleScreen();
    EXPECT_FALSE(Shown("InfoFlame"));
    EXPECT_FALSE(view.visible());
}

// Both functions are static and work on plain numbers, so no fixture or screen is needed.
TEST(UI_InviteFrame, TheWebViewFrameStartsAtTheLeftAndTopMarginsAndKeepsWhatTheyLeave) {
    struct Case {
        int activeHeight, width, height;
        float y;
        int areaW, areaH;
        UI_Invite::TInsets insets;
        engine::Rect frame;
    };
    // The margins stand in the order top, left, bottom, right. First row: 1280 - 940 leaves 340,
    // half is 170, and y of -20 moves the area down, giving 190 above and 150 below; 720 - 660
    // leaves 30 at each side. Second row: the scale is 2560 / 1280 = 2, so 140 becomes 280 and 60
    // becomes 120.
    const Case cases[] = {
        {1280, 720, 1280, -20.0f, 660, 940, {190, 30, 150, 30}, {30, 190, 660, 940}},
        // A screen of twice the pixels: every margin doubles.
        {1280, 1440, 2560, 0.0f, 600, 1000, {280, 120, 280, 120}, {120, 280, 1200, 2000}},
    };
    for (const Case& c : cases) {
        const UI_Invite::TInsets got = UI_Invite::Insets(c.activeHeight, c.width, c.height, c.y, c.areaW, c.areaH);
        EXPECT_EQ(got, c.insets);
        // The frame is what the margins leave of the screen: 1440 - 120 - 120 = 1200 wide and 2560
        // - 280 - 280 = 2000 high in the second row.
        const engine::Rect frame = UI_Invite::FrameOf(got, c.width, c.height);
        EXPECT_EQ(frame.x, c.frame.x);
        EXPECT_EQ(frame.y, c.frame.y);
        EXPECT_EQ(frame.width, c.frame.width);
        EXPECT_EQ(frame.height, c.frame.height);
    }
}

}  // namespace UI_InviteTest_cpp
