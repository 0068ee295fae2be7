// The mailbox drawn at 720x1280 and written as captures: the gift box with a marked package, the mail tab with a
// player's mail whose name, title and text are markup, and a mail's content page.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/PooledText.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/MailTexts.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Mail.h"

#include <gtest/gtest.h>

#include <memory>

namespace MailCaptureTest_cpp {

// Fills the mailbox or the gift box by hand, opens the page through the bottom bar and saves
// captures of what is drawn. SetUp starts from wiped state, the small sample tables and five
// texts; TearDown closes the screens, steps three frames and wipes again. Both tests put their
// rows into GData before OpenPage, then wait twice: once for the window to load and once for it to
// reach the tab they expect.
class MailCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        UI_Mail::ResetState();
        GData::PlayerPackageNeedUpdate = false;
        GData::PlayerMailNeedUpdate = false;
        // These replace entries of the same id from the sample tables, so the loop has to come
        // after the load.
        for (auto [id, text] : {std::pair{FriendTexts::MinutesAgo, u" min ago"},
                                {FriendTexts::HoursAgo, u" h ago"},
                                {FriendTexts::DaysAgo, u" d ago"},
                                {MailTexts::LongAgo, u"Long ago"},
                                {MailTexts::DeleteMode, u"Select"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        UI_Mail::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        // Lets the closing of both screens play out before the state they read is reset.
        t.step(3);
        UI_Mail::ResetState();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // As the home opens it: under the page title and between the bars, which the list must clear.
    static void OpenPage() {
        // The first callback opens the mailbox on its default page, the second hides it. The
        // second asks IsExist first, since TearDown destroys the mailbox before the bar and there
        // may be no window left to hide.
        UI_MainBottom::Inst()->openLvAPage(
            EPage::MAIL, [] { UI_Mail::Inst()->OpenWithDefaultPage(); },
            [] {
                if (UI_Mail::IsExist()) UI_Mail::Inst()->Show(false);
            },
            u"", true, 1, true, true);
    }
};

TEST_F(MailCaptureTest, TheMailTabAndAMailAreDrawn) {
    const engine::DateTime now = GFunction::GetFixedServerUtcTime();
    const struct {
        std::int32_t source;
        const char16_t* name;
        const char16_t* title;
        double hours;
        bool unread;
    } mails[] = {{5001, u"Aria", u"Thanks for the help", 0.3, true},
                 {5002, u"[-][u]", u"[FF0000]GM[-] [u][c][00FF00]x", 5, true},
                 {0, u"Announcer", u"Maintenance notice", 30, false},
                 {0, u"Announcer", u"Welcome", 24 * 40, false}};
    for (const auto& m : mails) {
        TTextMail mail;
        // Taken from the box's size before the push, so the mails are numbered 1 to 4 and their
        // serials run from 101 to 104.
        mail.idx = static_cast<std::int32_t>(GData::PlayerMailBox.size() + 1);
        mail.serialNum = static_cast<std::uint32_t>(100 + mail.idx);
        mail.sourceId = m.source;
        // A source of 0 marks a mail that is not from a player: its name and title go in as
        // written. A player's are escaped, so the tags in the second mail should show as
        // characters.
        mail.sourceName = m.source != 0 ? GFunction::EscapeMarkup(m.name) : std::u16string(m.name);
        mail.titleText = m.source != 0 ? GFunction::EscapeMarkup(m.title) : std::u16string(m.title);
        // The body is the same escaped text for all four mails, whoever the source is.
        mail.contentText = GFunction::EscapeMarkup(u"[u][c][00FF00]x [FF0000]GM[-]");
        // Marks the body as already held. Without it, opening the content page further down could
        // not count on the text being there.
        mail.isReceivedContent = true;
        mail.isUnread = m.unread;
        mail.sourceCharId = 1;
        // The ages run from 18 minutes over 5 hours and 30 hours to 960 hours, which is 40 days,
        // so the rows have times of very different size to word.
        mail.time = now - engine::TimeSpan::fromHours(m.hours);
        GData::PlayerMailBox.push_back(mail);
    }
    // Pushing into the box does not count anything; this has to be kept equal to the number of
    // rows marked unread above, which is two.
    GData::PlayerUnreadMailCount = 2;
    // Set before the page opens, because the default page follows the last state. The gift box
    // test leaves it as SetUp reset it and lands on the packages.
    UI_Mail::mLastState = UI_Mail::UIMailState::Mail;
    OpenPage();
    ASSERT_TRUE(t.stepUntil([] { return UI_Mail::IsExist() && UI_Mail::Inst()->IsLoaded(); }, 300));
    // Being loaded and showing the right tab are separate moments, so the tab is waited for on its
    // own.
    ASSERT_TRUE(t.stepUntil([] { return UI_Mail::Inst()->GetCurrentState() == UI_Mail::UIMailState::Mail; }, 60));
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "mail_list"));
    // The second row's mail, whose text is held: the page opens without asking.
    UI_Mail::Inst()->OnClickMailContent(UI_Mail::Inst()->MailRows()[1].contentObject.get());
    // The content page is reached over some frames and not within the click, so the capture must
    // wait for the state to change.
    ASSERT_TRUE(
        t.stepUntil([] { return UI_Mail::Inst()->GetCurrentState() == UI_Mail::UIMailState::MailContent; }, 120));
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "mail_content"));
}

TEST_F(MailCaptureTest, TheGiftBoxIsDrawn) {
    const engine::DateTime now = GFunction::GetFixedServerUtcTime();
    const struct {
        const char16_t* text;
        std::uint8_t kind;
        std::int32_t p0, p1;
        double hoursLeft;
    } packages[] = {{u"Login reward: coins", 1, 0, 5000, 0},
                    {u"Event reward: crystals", 2, 0, 50, 50},
                    {u"Stage reward: item", 6, 10001, 3, 0.5},
                    {u"A lucky bag", 8, 1, 1, 0},
                    {u"[FF0000]GM[-] [u][c][00FF00]x", 1, 0, 10, 0}};
    for (const auto& p : packages) {
        TPackageMail pkg;
        // Numbered like the mails, from the size before the push: indexes 1 to 5, serials 201 to
        // 205.
        pkg.idx = static_cast<std::int32_t>(GData::PlayerPackageBox.size() + 1);
        pkg.serialNum = static_cast<std::uint32_t>(200 + pkg.idx);
        // Stored as written, without EscapeMarkup, so the tags in the fifth package reach the
        // window unchanged.
        pkg.descText = p.text;
        pkg.time = now;
        // A length of time, not a date. The rows cover 0, 50 hours (two days and two hours) and
        // half an hour.
        pkg.expireTime = engine::TimeSpan::fromHours(p.hoursLeft);
        pkg.commonData = {p.kind, 2, {p.p0, p.p1}};
        GData::PlayerPackageBox.push_back(pkg);
    }
    GData::PlayerCharacterBagCountMax = 100;
    GData::PlayerWeaponBagCountMax = 80;
    GData::PlayerEquipmentBagCountMax = 80;
    OpenPage();
    ASSERT_TRUE(t.stepUntil([] { return UI_Mail::IsExist() && UI_Mail::Inst()->IsLoaded(); }, 300));
    // No last state was chosen in this test, so the page is expected to open on the packages.
    ASSERT_TRUE(t.stepUntil([] { return UI_Mail::Inst()->GetCurrentState() == UI_Mail::UIMailState::Package; }, 60));
    // Clicks the icon of the second row, so that the capture holds one marked package among
    // unmarked ones.
    UI_Mail::Inst()->OnClickPackageIcon(UI_Mail::Inst()->PackageRows()[1].iconObject.get());
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "gift_box"));
}

}  // namespace MailCaptureTest_cpp
