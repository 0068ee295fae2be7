// The mailbox on its layout and over the game connection: every object it looks up, the show task's fetches in
// order and the flags they leave, the loading look, tabs and hints, the six-row ring of the text mails, the ages,
// opening a mail once and again, a text that never came, and deleting the open mail or a selection.

#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/MailTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_FriendList.h"
#include "ui/social/UI_Mail.h"
#include "ui/system/UI_Connect.h"
#include "ui/versus/TowerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UI_MailTest_cpp {

using Mail = UI_Mail;
using State = UI_Mail::UIMailState;
using tower_test::Text;
const std::string kRoot = "UI Root (2D)/Camera/UI_Mail/UI_Mail/";

// Tests reach the mailbox through its static instance and play the server by hand. A request
// nobody answers leaves the game waiting, which a test ends with an answer or with
// ForceStopWaitServer.
class UI_MailTest : public tower_test::TowerFixture {
protected:
    // The tab last shown is kept in a static that outlives the screen, so it has to be cleared
    // between tests or the next one could open on the wrong tab.
    void ResetScreens() override { Mail::ResetState(); }
    void Prepare() override {
        // The units begin with a space because the number is put directly in front of them: 2 and
        // " min" give "2 min".
        Text(FriendTexts::MinutesAgo, u" min");
        Text(FriendTexts::HoursAgo, u" h");
        Text(FriendTexts::DaysAgo, u" d");
        Text(MailTexts::LongAgo, u"long ago");
        Text(MailTexts::DeleteMode, u"Select");
        Text(MailTexts::DeleteModeOn, u"Done");
        Text(MailTexts::PlayerMailTitle, u"Mail");
        Text(MailTexts::SystemMailTitle, u"Notice");
        // With both lists marked as current, a show goes straight to the package tab without
        // asking the server. Tests about fetching set the flags themselves.
        GData::PlayerPackageNeedUpdate = false;
        GData::PlayerMailNeedUpdate = false;
    }
    void CloseScreens() override {
        UI_MsgBox::CloseAndDestroy();
        UI_FriendList::CloseAndDestroy();
        Mail::CloseAndDestroy();
    }
    // n mails, newest first, mail i sent i hours ago, serial 100 + i; even ones from players.
    static void Mails(int n) {
        // Replaces the whole box, so a test can call it again to shrink the list under an open
        // screen.
        GData::PlayerMailBox.clear();
        // Read once, so that the mails lie exactly an hour apart.
        const engine::DateTime now = GFunction::GetFixedServerUtcTime();
        for (int i = 0; i < n; ++i) {
            TTextMail m;
            // idx counts from 1 and is not the position in the list: the mail at position 0 has
            // idx 1 and serial 100. Requests name a mail by idx and serial together.
            m.idx = i + 1;
            m.serialNum = static_cast<std::uint32_t>(100 + i);
            // 0 marks a mail that no player sent. Mail 0 comes from player 5000 and mail 2 from
            // 5002, while mail 1 has no player behind it.
            m.sourceId = i % 2 == 0 ? 5000 + i : 0;
            m.sourceName = u"Sender " + engine::text::toString(i);
            m.titleText = u"Title " + engine::text::toString(i);
            m.sourceCharId = 1;
            m.time = now - engine::TimeSpan::fromHours(i);
            GData::PlayerMailBox.push_back(m);
        }
    }
    Mail& Opened(State tab = State::Package) {
        // As the home's gift box opens it.
        Mail::ResetState();
        UI_MainBottom::Inst()->openLvAPage(
            EPage::MAIL, [] { Mail::Inst()->OpenWithDefaultPage(); },
            [] {
                // The hiding callback can run after the screen has been destroyed, so it checks
                // for an instance before using one.
                if (Mail::IsExist()) Mail::Inst()->Show(false);
            },
            u"", true, 1, true, true);
        EXPECT_TRUE(Loaded<Mail>());
        // Waits for the package tab even when the mail tab is wanted, because tab presses are
        // ignored while the lists are loading.
        EXPECT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::Package; }, 60));
        if (tab == State::Mail) Mail::Inst()->OnClickTabMail(nullptr);
        // The bottom bar's own asks get no answer here; their waiting overlay would cover the list.
        Settle();
        return *Mail::Inst();
    }
    // Until the page change has let go of the screen and no waiting overlay covers it.
    void Settle() { SettleScreen(); }
    std::u16string Label(const std::string& path) { return Ui().plainText(kRoot + path); }
    // A row's object is named after the mail it currently shows, not after its slot, so the path
    // has to be built from the live name. After scrolling, slot 0 may be called "6".
    std::string Row(int slot) { return "Mail/SlidePanel/" + RowName(slot); }
    std::string RowName(int slot) {
        const auto& row = Mail::Inst()->MailRows()[static_cast<std::size_t>(slot)];
        // A slot without an object gives "?", a name no row carries, so the lookup fails in the
        // test instead of dereferencing null.
        return row.rootObject ? row.rootObject->name() : std::string("?");
    }
    // moveRelative takes an offset, so the present position is subtracted first: going from 800 to
    // 1200 moves by 400. This only moves the panel; tests call UpdateMailObject themselves to have
    // the rows follow.
    void ScrollTo(float y) {
        engine::ScrollView* s = Mail::Inst()->MailScrollView();
        s->moveRelative({0.0f, y - s->transform().localPosition().y, 0.0f});
    }
};

TEST_F(UI_MailTest, EveryObjectTheScreenLooksUpIsThere) {
    Opened();
    // Paths are relative to kRoot. The checks are not fatal, so one run lists every path that is
    // missing.
    const std::vector<std::string> paths = {"L_MailCount",
                                            "B01/L1",
                                            "B01/Hint/Label",
                                            "B02/L1",
                                            "B02/Hint/Label",
                                            "Background",
                                            "Mail/SlidePanel/EndObject",
                                            "Mail/ReceivePanel/B03/L1",
                                            "Mail/ReceivePanel/B02",
                                            "Mail/ReceivePanel/B01",
                                            "Package/SlidePanel/EndObject",
                                            "Package/ReceivePanel/B01",
                                            "Package/ReceivePanel/B02",
                                            "Package/ReceivePanel/L1",
                                            "Package/ReceivePanel/L2",
                                            "Package/ReceivePanel/L3",
                                            "MailContents/L1",
                                            "MailContents/B01",
                                            "MailContents/B02",
                                            "MailContents/TitlePanel/L1",
                                            "MailContents/TitlePanel/L2",
                                            "MailContents/TitlePanel/L3",
                                            "MailContents/TitlePanel/Icon/RaritySprite",
                                            "MailContents/TitlePanel/Icon/Profession",
                                            "MailContents/TitlePanel/Icon/MainPicture",
                                            "MailContents/TitlePanel/Icon/Sort_Text",
                                            "MailWrite/Input1",
                                            "MailWrite/TitlePanel/Input1/L1",
                                            "MailWrite/TitlePanel/Input2",
                                            "MailWrite/TitlePanel/Icon/Sort_Text",
                                            "MailWrite/B01"};
    for (const std::string& p : paths) EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    // The rows are checked through the screen's own pointers, not by path, because their names
    // change with the mails they show.
    for (int slot = 0; slot < Mail::MAIL_OBJECT_COUNT; ++slot) {
        const auto& row = Mail::Inst()->MailRows()[static_cast<std::size_t>(slot)];
        EXPECT_TRUE(row.iconObject && row.contentObject && row.titleLabel && row.contentLabel && row.timeLabel &&
                    row.checkSprite && row.newSprite && row.professionSprite && row.raritySprite && row.mainTexture &&
                    row.lvText)
            << "mail row " << slot;
    }
    EXPECT_FALSE(Ui().activeSelf(kRoot + "Mail/SlidePanel/DragObject")) << "the template is hidden";
    EXPECT_FALSE(Ui().activeSelf(kRoot + "MailContents/TitlePanel/Icon/Sort_Text"));
}

TEST_F(UI_MailTest, AgesRoundHalvesToEvenAndCountMinutesHoursAndDays) {
    struct Case {
        double seconds;
        std::u16string text;
    };
    // The unit is chosen from the exact age and only then is the number rounded. So 59 min 40 s
    // gives "60 min" and not "1 h", and 23.5 hours give "24 h". Halves go to the even number: 90 s
    // is 1.5 and gives 2, 150 s is 2.5 and also gives 2. From 30 days on the number is dropped.
    const Case cases[] = {
        {0, u"0 min"},         {59 * 60 + 40, u"60 min"}, {90, u"2 min"},      {150, u"2 min"},
        {3600, u"1 h"},        {23.5 * 3600, u"24 h"},    {24 * 3600, u"1 d"}, {2.5 * 86400, u"2 d"},
        {29 * 86400, u"29 d"}, {30 * 86400, u"long ago"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mail::GetTimeString(engine::TimeSpan::fromSeconds(c.seconds)), c.text) << c.seconds;
}

TEST_F(UI_MailTest, TheShowFetchesEachStaleListInTurnAndAWaitWithoutItsReplyLeavesTheListStale) {
    GData::PlayerPackageNeedUpdate = true;
    GData::PlayerMailNeedUpdate = true;
    // Opened directly and not through Opened(), which waits for the package tab; here that tab
    // cannot come before the server has been heard.
    Mail::Inst()->OpenWithDefaultPage();
    ASSERT_TRUE(t.stepUntil([] { return Mail::IsExist() && Mail::Inst()->IsLoaded(); }, 300));
    t.step(2);
    EXPECT_EQ(Mail::Inst()->GetCurrentState(), State::Loading);
    // While loading, the count is a question mark, so an unknown number is not mistaken for an
    // empty box.
    EXPECT_EQ(Label("L_MailCount"), u"?/200");
    EXPECT_FALSE(Ui().activeSelf(kRoot + "B01/Hint"));
    Mail::Inst()->OnClickTabMail(nullptr);
    EXPECT_EQ(Mail::Inst()->GetCurrentState(), State::Loading) << "tabs wait for the lists";
    ASSERT_EQ(SentAs(12, 1).size(), 1u);
    EXPECT_TRUE(SentAs(12, 11).empty()) << "the mail list waits for the package list";
    // An empty package list is still an answer: it clears the stale flag and lets the second
    // request go out.
    Deliver(12, 1, wire::Writer().u8(0));
    t.step(2);
    ASSERT_EQ(SentAs(12, 11).size(), 1u);
    EXPECT_FALSE(GData::PlayerPackageNeedUpdate);
    // The mail list's reply never comes: the wait ends, the screen shows what the store holds, and the list is
    // asked for again at the next show.
    game->ForceStopWaitServer();
    t.step(3);
    EXPECT_EQ(Mail::Inst()->GetCurrentState(), State::Package);
    // Only a reply clears the flag, not the end of the wait. Clearing it here would leave the
    // player with an old list and no further request.
    EXPECT_TRUE(GData::PlayerMailNeedUpdate);
    EXPECT_EQ(Label("L_MailCount"), u"0/200");
    Mail::Inst()->RefreshData();
    t.step(2);
    // SentAs still counts the first request on this connection, so 2 means one new request.
    EXPECT_EQ(SentAs(12, 11).size(), 2u);
    Deliver(12, 11, wire::Writer().u8(0));
    t.step(2);
    EXPECT_FALSE(GData::PlayerMailNeedUpdate);
}

TEST_F(UI_MailTest, TabsAndHintsFollowTheCountersAndTheHomeOpensThePackageTab) {
    Mails(3);
    struct Case {
        std::uint8_t unread;
        bool shown;
        std::u16string text;
    };
    Mail& m = Opened();
    EXPECT_EQ(m.GetCurrentState(), State::Package);
    EXPECT_TRUE(Ui().activeSelf(kRoot + "Package"));
    EXPECT_FALSE(Ui().activeSelf(kRoot + "Mail"));
    // 99 is the last number written out, and 100 becomes "99+". The 7 at the end shows that the
    // hint returns to a plain number, and 0 hides it.
    for (const Case& c : {Case{0, false, u""}, Case{99, true, u"99"}, Case{100, true, u"99+"}, Case{7, true, u"7"}}) {
        GData::PlayerUnreadMailCount = c.unread;
        // The counter is written directly into the shared data here, so the hint has to be told to
        // read it again.
        m.UpdateTabHint();
        EXPECT_EQ(Ui().activeSelf(kRoot + "B02/Hint"), c.shown) << int(c.unread);
        if (c.shown) {
            EXPECT_EQ(Label("B02/Hint/Label"), c.text);
        }
    }
    m.OnClickTabMail(nullptr);
    EXPECT_EQ(m.GetCurrentState(), State::Mail);
    EXPECT_EQ(Label("L_MailCount"), u"3/200");
    // This static is what brings the mail tab back at the next show.
    EXPECT_EQ(Mail::mLastState, State::Mail);
    // Shown again from its page, the mail tab returns; from the home, the package tab.
    m.OpenWithDefaultPage();
    t.step(3);
    EXPECT_EQ(m.GetCurrentState(), State::Mail);
    // Forgets the tab, as the home's button does before opening.
    Mail::ResetState();
    m.OpenWithDefaultPage();
    t.step(3);
    EXPECT_EQ(m.GetCurrentState(), State::Package);
}

TEST_F(UI_MailTest, SixRowsRingOverTheListAndTheLastSixStayAtTheEnd) {
    Mails(10);
    Opened(State::Mail);
    struct Case {
        float y;
        int first;
    };
    // round-half-even(y) div 200: 299.5 rounds to 300 (1), 100.5 to 100 (0); past the end the last six stay.
    const Case cases[] = {{0, 0}, {-150, 0}, {199, 0}, {299.5f, 1}, {100.5f, 0}, {800, 4}, {650, 3}, {2000, 4}};
    for (const Case& c : cases) {
        ScrollTo(c.y);
        // Forced, so the rows are filled even where the start index equals the one before, as for
        // 0 and then -150.
        Mail::Inst()->UpdateMailObject(true);
        EXPECT_EQ(Mail::Inst()->MailStartIndex(), c.first) << c.y;
        for (int i = c.first; i < c.first + 6; ++i) {
            // Mail i sits in slot i % 6, so a scroll by one row refills one slot and leaves the
            // other five alone. From start 4, mails 4 to 9 occupy slots 4, 5, 0, 1, 2, 3.
            const auto& row = Mail::Inst()->MailRows()[static_cast<std::size_t>(i % 6)];
            EXPECT_EQ(row.currentIndex, i);
            EXPECT_EQ(row.rootObject->name(), std::to_string(i));
            EXPECT_EQ(row.contentLabel->text(), u"Title " + engine::text::toString(i));
        }
    }
    // Not forced, a position past the end changes nothing.
    ScrollTo(0);
    Mail::Inst()->UpdateMailObject(true);
    ScrollTo(2000);
    // 2000 / 200 is 10, past the last start of 4, so an unforced update returns with the rows
    // still at 0. A forced one would have moved them to 4, as above.
    Mail::Inst()->UpdateMailObject(false);
    EXPECT_EQ(Mail::Inst()->MailStartIndex(), 0);

    // With fewer than six mails the other rows hide.
    Mails(2);
    // The list was exchanged behind the screen's back, so it has to be told. No request follows,
    // since neither list is marked stale.
    Mail::Inst()->RefreshData();
    t.step(3);
    ScrollTo(0);
    Mail::Inst()->UpdateMailObject(true);
    int shown = 0;
    // Spare rows stay in the array and are only switched off, so the active ones are counted
    // instead of the array's size.
    for (const auto& row : Mail::Inst()->MailRows()) shown += row.rootObject->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

TEST_F(UI_MailTest, AMailsTextIsAskedOnceAndATextThatNeverCameOpensNoPage) {
    Mails(2);
    Opened(State::Mail);
    // Two unread mails, so that reading one leaves 1 and a drop to zero would be noticed.
    GData::PlayerUnreadMailCount = 2;
    ASSERT_TRUE(Ui().tap(kRoot + Row(0) + "/Content"));
    t.step(2);
    const std::vector<wire::ClientFrame> asked = SentAs(12, 12);
    ASSERT_EQ(asked.size(), 1u);
    // The mail's idx in one byte, then its serial in four with the lowest first: 1, and 100 as
    // 100, 0, 0, 0.
    EXPECT_EQ(asked[0].payload, (std::vector<std::uint8_t>{1, 100, 0, 0, 0}));
    // The wait ends without the text: the list is drawn again, no empty page.
    game->ForceStopWaitServer();
    t.step(4);
    EXPECT_EQ(Mail::Inst()->GetCurrentState(), State::Mail) << "the refresh keeps the tab shown";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "did not arrive"));

    // The overlay has to be gone before the next tap, or the tap would land on it and not on the
    // row.
    Settle();
    ASSERT_TRUE(Ui().tap(kRoot + Row(0) + "/Content"));
    ASSERT_EQ(SentAs(12, 12).size(), 2u);
    // The reply opens with the same idx and serial as the request, 1 and 100, which ties the text
    // to the mail. The body carries a colour tag on purpose.
    Deliver(12, 12, wire::Writer().u8(1).u32(100).u32(0).u8(3).u32(0).text(u"Hello").text(u"[FF0000]body"));
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailContent; }, 60));
    EXPECT_EQ(GData::PlayerUnreadMailCount, 1);
    EXPECT_TRUE(Ui().activeSelf(kRoot + "MailContents"));
    // A player's text is escaped before it reaches the label, so the tag shows as typed characters
    // and does not colour the page.
    EXPECT_EQ(Ui().text(kRoot + "MailContents/L1"), GFunction::EscapeMarkup(u"[FF0000]body"));
    EXPECT_TRUE(Ui().activeSelf(kRoot + "MailContents/B01")) << "a player's mail can be answered";

    // Back on the list, a second opening sends nothing.
    UI_MainBottom::Inst()->closeLvAPage(1);
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::Mail; }, 60));
    Settle();
    ASSERT_TRUE(Ui().tap(kRoot + Row(0) + "/Content"));
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailContent; }, 60));
    // Still the two requests from before: the text is kept with the mail once it has arrived.
    EXPECT_EQ(SentAs(12, 12).size(), 2u);
}

TEST_F(UI_MailTest, DeleteModeSelectsUpToTenInOrderAndAnUnmatchedCountRefreshes) {
    Mails(12);
    Mail& m = Opened(State::Mail);
    m.OnClickMailDeleteMode(nullptr);
    EXPECT_TRUE(m.IsDeletingMail());
    EXPECT_EQ(Label("Mail/ReceivePanel/B03/L1"), u"Done");
    EXPECT_FALSE(Ui().activeSelf(kRoot + "Mail/ReceivePanel/B01"));
    // Four rows fit on the glass: 3, 1, 3 again (off), 0 and 2 at the top, then further down.
    const auto tapMail = [this](int i) {
        return Ui().tap(kRoot + "Mail/SlidePanel/" + std::to_string(i) + "/Content");
    };
    for (int i : {3, 1, 3, 0, 2}) ASSERT_TRUE(tapMail(i)) << i;
    // Tapping 3 a second time removes it, and the rest keep the order of the taps, not of the
    // list. The request below is sent in this same order.
    EXPECT_EQ(m.MailSelection(), (std::vector<std::int32_t>{1, 0, 2}));
    ScrollTo(800);
    // 800 / 200 puts the ring at mails 4 to 9, so rows named 4 to 7 now exist.
    m.UpdateMailObject(false);
    for (int i : {4, 5, 6, 7}) ASSERT_TRUE(tapMail(i)) << i;
    // Twelve mails give a last start of 12 - 6 = 6, which 1200 reaches exactly. Going straight to
    // 1580 would not do: 1580 / 200 is 7, past the end, and an unforced update would leave the
    // rows at 4. The second scroll only slides mails 8 to 11 onto the glass.
    ScrollTo(1200);
    m.UpdateMailObject(false);
    ScrollTo(1580);
    m.UpdateMailObject(false);
    // Three mails are selected at the top and four in the middle, so 8, 9 and 10 fill the ten
    // places and 11 is the one turned away.
    for (int i : {8, 9, 10, 11}) ASSERT_TRUE(tapMail(i)) << i;
    EXPECT_EQ(m.MailSelection().size(), 10u) << "the eleventh is ignored";
    // Called as the answer to the confirmation box would call it, so no box has to be pressed.
    m.OnMailDeleteComfirm({});
    const std::vector<wire::ClientFrame> asked = SentAs(12, 13);
    ASSERT_EQ(asked.size(), 1u);
    // One byte for the count, then five for each mail: idx in one and serial in four, 51 bytes in
    // all.
    ASSERT_EQ(asked[0].payload.size(), 1u + 10u * 5u);
    EXPECT_EQ(asked[0].payload[0], 10);
    EXPECT_EQ(asked[0].payload[1], 2) << "mail 1 first, its idx 2";
    // The lowest byte of serial 101, the serial of mail 1.
    EXPECT_EQ(asked[0].payload[2], 101);
    // Only two gone: the screen asks for the lists again.
    Deliver(12, 13, wire::Writer().u8(2).u8(2).u32(101).u8(1).u32(100));
    t.step(2);
    EXPECT_EQ(GData::PlayerMailBox.size(), 10u);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "RefreshData"));
}

TEST_F(UI_MailTest, AReplysTitleTakesThePrefixOnceAndOnlyTheFullWidthColonCounts) {
    struct Case {
        std::u16string title, expected;
    };
    // The prefix ends in the full-width colon U+FF1A. A title that already begins with it is kept,
    // so replies to replies do not pile up prefixes. An ASCII colon or a bare "Re" does not count,
    // and an empty title becomes the prefix alone.
    const Case cases[] = {
        {u"Re\uFF1AHello", u"Re\uFF1AHello"},
        {u"Hello", u"Re\uFF1AHello"},
        {u"Re:Hello", u"Re\uFF1ARe:Hello"},
        {u"Re", u"Re\uFF1ARe"},
        {u"", u"Re\uFF1A"},
        {u"Re\uFF1A", u"Re\uFF1A"},
        // Another player's title is stored escaped; the reply starts from what the player typed.
        {GFunction::EscapeMarkup(u"[FF0000]GM"), u"Re\uFF1A[FF0000]GM"},
    };
    for (const Case& c : cases) EXPECT_EQ(Mail::ReplyTitle(c.title), c.expected);
}

TEST_F(UI_MailTest, WritingAsksForAReceiverAndATitleAndSendsAnEmptyText) {
    Text(MailTexts::WriteTitle, u"Write");
    Mail& m = Opened(State::Mail);
    m.OnClickMailWrite(nullptr);
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailWrite; }, 60));
    Settle();
    // The title is filled in first, so the missing receiver is the only thing left to refuse.
    m.WriteTitleInput()->setValue(u"Hi");
    m.OnClickMailWriteSendBtn(nullptr);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, MailTexts::NoReceiver);
    TFriendData friendData;
    friendData.friendId = 100002;
    friendData.friendName = u"Aria";
    // Hands over a friend as the friend list would, without opening that list.
    m.OnSelectReceiverCallback(friendData);
    EXPECT_EQ(Label("MailWrite/TitlePanel/Input1/L1"), u"Aria");
    m.WriteTitleInput()->setValue(u"");
    m.OnClickMailWriteSendBtn(nullptr);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, MailTexts::NoTitle);
    // Both refusals happen on the client, before anything goes out.
    EXPECT_TRUE(SentAs(12, 14).empty());
    UI_MsgBox::CloseAndDestroy();
    m.WriteTitleInput()->setValue(u"Hi");
    m.OnClickMailWriteSendBtn(nullptr);
    const std::vector<wire::ClientFrame> sent = SentAs(12, 14);
    ASSERT_EQ(sent.size(), 1u);
    // The receiver's id, the title and the text, in that order. An empty text is written as an
    // empty string and not left out, so the payload keeps its shape.
    EXPECT_EQ(sent[0].payload, wire::Writer().u32(100002).text(u"Hi").text(u"").bytes());
    // Refused: its text, and the page stays with what was typed.
    Deliver(12, 14, wire::Writer().u8(2));
    t.step(2);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 60009);
    EXPECT_EQ(m.WriteTitleInput()->value(), u"Hi");
    // Sent: the page closes onto the mail tab.
    game->ForceStopWaitServer();
    // The refusal's box and whatever wait remains are cleared before the second press, which sends
    // the kept title and receiver without their being entered again.
    UI_MsgBox::CloseAndDestroy();
    m.OnClickMailWriteSendBtn(nullptr);
    Deliver(12, 14, wire::Writer().u8(0));
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::Mail; }, 120));
}

// A mail cut by a reconnect goes out once more on the new connection, and its answer there closes the page onto the
// mail tab as a first answer would; the page waits meanwhile with what was typed.
TEST_F(UI_MailTest, AMailCutByAReconnectIsSentOnceMoreAndItsAnswerClosesThePage) {
    Mail& m = Opened(State::Mail);
    m.OnClickMailWrite(nullptr);
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailWrite; }, 60));
    Settle();
    TFriendData friendData;
    friendData.friendId = 100002;
    friendData.friendName = u"Aria";
    m.OnSelectReceiverCallback(friendData);
    m.WriteTitleInput()->setValue(u"Hi");
    m.OnClickMailWriteSendBtn(nullptr);
    const std::vector<wire::ClientFrame> first = SentAs(12, 14);
    ASSERT_EQ(first.size(), 1u);
    CutAndLogInAgain();
    // The count starts afresh with the new connection: 1 is the repeated mail alone, not the first
    // sending plus the second.
    const std::vector<wire::ClientFrame> again = SentAs(12, 14);
    ASSERT_EQ(again.size(), 1u) << "resent once after the login";
    EXPECT_EQ(again[0].payload, wire::Writer().u32(100002).text(u"Hi").text(u"").bytes());
    // The client goes on waiting after the reconnect, since the repeated mail still needs its
    // answer.
    EXPECT_TRUE(game->IsWaitServer());
    EXPECT_EQ(m.GetCurrentState(), State::MailWrite);
    EXPECT_EQ(m.WriteTitleInput()->value(), u"Hi");
    Deliver(12, 14, wire::Writer().u8(0));
    EXPECT_FALSE(game->IsWaitServer());
    // The page change waits for the login's own asks that follow the answer (the co-op state on the second server,
    // which this bench does not connect, then the crusade's), which nobody answers here.
    ASSERT_TRUE(t.stepUntil(
        [this] {
            // Repeated at each poll, because the asks come one after another and stopping the wait
            // once would release only the first.
            lobby->ForceStopWaitServer();
            game->ForceStopWaitServer();
            return Mail::Inst()->GetCurrentState() == State::Mail;
        },
        120));
    // Gives a late repeat time to show itself before the sends are counted for the last time.
    t.step(10);
    EXPECT_EQ(SentAs(12, 14).size(), 1u) << "answered, never sent a third time";
}

TEST_F(UI_MailTest, TheReceiverIsPickedOnTheFriendListAndWhatWasTypedStays) {
    Text(MailTexts::WriteTitle, u"Write");
    TFriendData aria;
    aria.friendId = 100002;
    aria.friendIdx = 1;
    aria.friendName = u"Aria";
    aria.friendLv = 10;
    aria.friendLeaderId = 1;
    aria.friendLeaderLv = 3;
    // The friend is put straight into the stored list, so the picker has a row to show without any
    // reply from the server.
    GData::mFriendDataList = {aria};
    Mail& m = Opened(State::Mail);
    m.OnClickMailWrite(nullptr);
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailWrite; }, 60));
    Settle();
    m.WriteTitleInput()->setValue(u"Hi");
    m.WriteContentInput()->setValue(u"Hello");
    ASSERT_TRUE(Ui().tap(kRoot + "MailWrite/TitlePanel/Input1"));
    ASSERT_TRUE(t.stepUntil(
        [this] {
            // Opening the friend list can start waits that nobody answers here, so they are
            // dropped while polling. The list must also have stopped moving before a row is used.
            game->ForceStopWaitServer();
            return UI_FriendList::IsExist() && UI_FriendList::Inst()->IsLoaded() &&
                   !UI_FriendList::Inst()->IsListMoving();
        },
        300));
    // The mail screen is hidden, not destroyed. That is why the reference m stays valid and what
    // was typed survives the trip.
    EXPECT_FALSE(m.Visible());
    const UI_FriendList::TFriendObject* row = nullptr;
    // The row is found by the friend's id and not by position, and the fatal check below guards
    // the pointer before it is used.
    for (const UI_FriendList::TFriendObject& r : UI_FriendList::Inst()->Rows())
        if (r.friendId == aria.friendId) row = &r;
    ASSERT_NE(row, nullptr);
    UI_FriendList::Inst()->B_FriendBox(row->friendObj.get());
    ASSERT_TRUE(t.stepUntil(
        [] {
            // Both halves matter: the picker must be gone and the mail screen back on its writing
            // page, or the checks below could read a screen still changing.
            return !UI_FriendList::IsExist() && Mail::Inst()->Visible() &&
                   Mail::Inst()->GetCurrentState() == State::MailWrite;
        },
        300));
    EXPECT_EQ(m.WriteReceiver().friendId, aria.friendId);
    EXPECT_EQ(Label("MailWrite/TitlePanel/Input1/L1"), u"Aria");
    EXPECT_EQ(m.WriteTitleInput()->value(), u"Hi");
    EXPECT_EQ(m.WriteContentInput()->value(), u"Hello");
}

TEST_F(UI_MailTest, AReplyGoesToTheSenderAndComesBackToTheMail) {
    Text(MailTexts::ReplyTitle, u"Reply");
    Mails(1);
    // The text counts as already received, so the tap opens the mail without a request and no
    // reply has to be played.
    GData::PlayerMailBox[0].isReceivedContent = true;
    // Stored escaped, as titles from other players are. The reply below must start from the
    // unescaped "[u]Hi", or the escape would travel back to the sender.
    GData::PlayerMailBox[0].titleText = GFunction::EscapeMarkup(u"[u]Hi");
    Mail& m = Opened(State::Mail);
    ASSERT_TRUE(Ui().tap(kRoot + Row(0) + "/Content"));
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailContent; }, 60));
    Settle();
    m.OnClickMailContentReplyBtn(nullptr);
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailWrite; }, 60));
    Settle();
    // Mail 0 was sent by player 5000, so the reply is addressed without a trip to the friend list.
    EXPECT_EQ(m.WriteReceiver().friendId, 5000u);
    EXPECT_EQ(Label("MailWrite/TitlePanel/Input1/L1"), u"Sender 0");
    EXPECT_EQ(m.WriteTitleInput()->value(), u"Re\uFF1A[u]Hi");
    // With both colliders off, taps reach neither the receiver nor the title: in a reply these two
    // are fixed and only the text is written.
    EXPECT_FALSE(Ui().find(kRoot + "MailWrite/TitlePanel/Input1")->getComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(Ui().find(kRoot + "MailWrite/TitlePanel/Input2")->getComponent<engine::Collider>()->enabled());
    m.WriteContentInput()->setValue(u"Thanks");
    m.OnClickMailWriteSendBtn(nullptr);
    const std::vector<wire::ClientFrame> sent = SentAs(12, 14);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, wire::Writer().u32(5000).text(u"Re\uFF1A[u]Hi").text(u"Thanks").bytes());
    Deliver(12, 14, wire::Writer().u8(0));
    // Returns to the mail that was answered, whereas a mail newly written returns to the list.
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailContent; }, 120));
}

TEST_F(UI_MailTest, TheGuildPageStartsEmptyAsksNothingAndSendsNoReceiver) {
    Text(MailTexts::GuildReceiver, u"All members");
    // Marked stale on purpose: the guild page must open without fetching the package list, which
    // the normal opening would do.
    GData::PlayerPackageNeedUpdate = true;
    Mail::Inst()->OpenWithMailWriteGuildPage();
    ASSERT_TRUE(t.stepUntil([] { return Mail::IsExist() && Mail::Inst()->IsLoaded(); }, 300));
    ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailWriteGuild; }, 60));
    Mail& m = *Mail::Inst();
    EXPECT_TRUE(SentAs(12, 1).empty());
    EXPECT_EQ(Label("MailWrite/TitlePanel/Input1/L1"), u"All members");
    EXPECT_TRUE(m.WriteTitleInput()->value().empty());
    m.WriteTitleInput()->setValue(u"Meeting");
    m.OnClickMailWriteSendBtn(nullptr);
    // A guild mail has a message number of its own, and its payload holds title and text only.
    // There is no receiver id in front.
    const std::vector<wire::ClientFrame> sent = SentAs(18, 52);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, wire::Writer().text(u"Meeting").text(u"").bytes());
    // Shown again, the page is empty.
    game->ForceStopWaitServer();
    // The title typed before must not return, in contrast to the player's writing page, which
    // keeps its text while the friend list is open.
    m.OpenWithMailWriteGuildPage();
    t.step(3);
    EXPECT_TRUE(m.WriteTitleInput()->value().empty());
}

// The writer's icon: the leader of the battle team in use, wherever the leader stands in it; with no team in use
// (the server's 0), the first team's.
TEST_F(UI_MailTest, TheWriterIconShowsTheLeaderOfTheTeamInUse) {
    GData::PlayerCharacterBag.clear();
    // Three cards numbered 1 to 3 at bag positions 0 to 2. Rarity runs from 2 to 4 and profession
    // from 1 to 3, so no two cards share a frame or an icon and a wrong leader is visible in each
    // sprite.
    for (std::uint8_t i = 0; i < 3; ++i) {
        const auto card = static_cast<std::uint16_t>(i + 1);
        TBattleCharData& record = GData::mBattleCharDic[card];
        record.charID = card;
        record.rareVal = static_cast<std::uint8_t>(2 + i);
        record.occuType = static_cast<std::uint8_t>(1 + i);
        TCharacterData c;
        c.CardID = card;
        c.BagOrder = 1;
        c.BagIndex = i;
        // Teams refer to a card by this index, built from its bag order and position, and not by
        // the card's number. It must match the values put into the teams below.
        c.Index = GFunction::GetCardIndex(1, i);
        GData::PlayerCharacterBag.push_back(c);
    }
    // -1 marks an empty place. The first team has a single member, the card at bag position 2,
    // which is card 3.
    GData::BattleTeam[0].charIdx.fill(-1);
    GData::BattleTeam[0].charIdx[0] = GFunction::GetCardIndex(1, 2);
    GData::BattleTeam[0].leaderIdx = 0;
    GData::BattleTeam[2].charIdx.fill(-1);
    GData::BattleTeam[2].charIdx[0] = GFunction::GetCardIndex(1, 0);
    GData::BattleTeam[2].charIdx[4] = GFunction::GetCardIndex(1, 1);
    // The leader stands in place 4 and is card 2, while place 0 holds card 1. Taking the first
    // member for the leader would therefore show the wrong card.
    GData::BattleTeam[2].leaderIdx = 4;
    Text(MailTexts::GuildReceiver, u"All members");
    struct Case {
        std::uint8_t teamUse;
        std::uint16_t leader;
    };
    // 2 selects the team at array index 2, led by card 2. 255 matches no team and falls back to
    // the one at index 0, led by card 3.
    for (const Case c : {Case{2, 2}, Case{255, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.teamUse));
        GData::mRoleData.BattleTeamUse = c.teamUse;
        Mail::Inst()->OpenWithMailWriteGuildPage();
        ASSERT_TRUE(t.stepUntil([] { return Mail::IsExist() && Mail::Inst()->IsLoaded(); }, 300));
        ASSERT_TRUE(t.stepUntil([] { return Mail::Inst()->GetCurrentState() == State::MailWriteGuild; }, 60));
        t.step(3);
        const TBattleCharData& record = GData::mBattleCharDic[c.leader];
        const std::string icon = kRoot + "MailWrite/TitlePanel/Icon/";
        EXPECT_EQ(Ui().sprite(icon + "RaritySprite"), GFunction::GetRarityFrame(record.rareVal, true));
        EXPECT_EQ(Ui().sprite(icon + "Profession"), GFunction::GetProfessionPic(record.occuType));
        // Compares the name the widget asked for, so the check does not depend on the picture
        // itself having been loaded.
        EXPECT_EQ(Ui().find(icon + "MainPicture")->getComponent<engine::TextureWidget>()->wantedName,
                  engine::text::toUtf8(GFunction::GetCharHeadPicName(c.leader)));
        // The screen is destroyed between the cases, so the second icon is built anew and cannot
        // be left over from the first.
        CloseScreens();
        t.step(2);
    }
}

}  // namespace UI_MailTest_cpp
