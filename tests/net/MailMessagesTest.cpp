// Main 12 from the test game server: counts, the gift box, the mailbox, reading, deleting and sending mails.

#include "net/SocialTestServer.h"
#include "ui/social/UI_Mail.h"

namespace {

using MailState = UI_Mail::UIMailState;

// Feeds main 12 messages to the client and checks the mail and gift data it stores, then the calls
// that reach an open mail screen. The constructor supplies the texts and sender names that system
// mails refer to only by number, so those mails can be resolved without the game's data files.
class MailMessagesTest : public social_test::SocialServerTest {
protected:
    MailMessagesTest() {
        TMailTextData title;
        title.mailID = 7;
        title.textStr1 = engine::text::PooledText(u"Welcome");
        title.textStr2 = engine::text::PooledText(u"Body of seven");
        title.charId = 20;
        GData::mMailStrDic[7] = title;
        TCharStrData c20;
        c20.charID = 20;
        c20.charName = engine::text::PooledText(u"Guide");
        GData::mCharStrDic[20] = c20;
        TCharStrData c10003 = c20;
        c10003.charID = 10003;
        c10003.charName = engine::text::PooledText(u"Office");
        GData::mCharStrDic[10003] = c10003;
    }
    // A mailbox of a player mail (1, 100), unread, and a system mail (2, 200), read.
    void SendTwoMails() {
        // The second byte of an entry goes with its kind and state: 2 for this unread player mail,
        // 1 for the read system mail, 0 for the unread notice used further down. A player mail
        // carries its title and sender, while the system mail carries only text number 7, which
        // leads to "Welcome" and character 20.
        wire::Writer w;
        w.u8(2);
        w.u8(1).u8(2).u32(1000).u32(100).text(u"Hi").u32(555).text(u"Ann").u16(30).u16(4);
        w.u8(2).u8(1).u32(2000).u32(200).u16(7);
        Send(12, 11, w);
    }
    // Searches by index, not by serial number, and returns nullptr if there is no such mail. The
    // pointer goes into the mailbox itself, so fetch it again after a message that replaces or
    // shrinks the box.
    static const TTextMail* Mail(std::uint8_t idx) {
        for (const TTextMail& m : GData::PlayerMailBox)
            if (m.idx == idx) return &m;
        return nullptr;
    }
};

TEST_F(MailMessagesTest, CountsRaiseTheNeedUpdateFlagsOnlyWhenTheyChange) {
    // Flags down and counts equal to those in the first message, so a flag raised by it could only
    // come from an update without a change.
    GData::PlayerPackageNeedUpdate = false;
    GData::PlayerMailNeedUpdate = false;
    GData::PlayerPackageCount = 3;
    GData::PlayerUnreadMailCount = 2;
    Send(12, 0, wire::Writer().u8(3).u8(9).u8(2));
    EXPECT_FALSE(GData::PlayerPackageNeedUpdate);
    EXPECT_FALSE(GData::PlayerMailNeedUpdate);
    Send(12, 0, wire::Writer().u8(4).u8(9).u8(5));
    EXPECT_TRUE(GData::PlayerPackageNeedUpdate);
    EXPECT_TRUE(GData::PlayerMailNeedUpdate);
    EXPECT_EQ(GData::PlayerPackageCount, 4);
    EXPECT_EQ(GData::PlayerUnreadMailCount, 5);
    // The message ends before its third byte. The package count of 1 had already arrived, yet 4
    // must stay: a cut message changes nothing.
    Send(12, 0, wire::Writer().u8(1).u8(9));
    EXPECT_EQ(GData::PlayerPackageCount, 4);
    EXPECT_TRUE(ErrorLogged("(12,0) is cut short"));
}

TEST_F(MailMessagesTest, TheGiftBoxListFillsTheBoxAndACutListKeepsIt) {
    TTextUshortIdData text;
    text.textID = 9;
    text.textStr = engine::text::PooledText(u"Gift (0) of (1)");
    GData::mPackageStrDic[9] = text;
    wire::Writer w;
    w.u8(2);
    // This entry uses text 9, whose marks (0) and (1) are filled with the two numbers after the
    // text number, giving "Gift 5 of 6". The second entry also names text 9 but brings its own
    // text, which wins.
    w.u8(1).u8(0).u32(100).u16(24).u16(9).u16(5).u16(6).u32(11).u8(0).u8(6).u8(1).i32(3001).i32(2);
    w.u8(2).u8(1).u32(200).u16(1).u16(9).u16(0).u16(0).u32(12).u8(0).u8(3).u8(2).i32(0).i32(50).text(u"Own text");
    Send(12, 1, w);
    ASSERT_EQ(GData::PlayerPackageBox.size(), 2u);
    EXPECT_EQ(GData::PlayerPackageCount, 2);
    EXPECT_FALSE(GData::PlayerPackageNeedUpdate);
    // Newest first.
    EXPECT_EQ(GData::PlayerPackageBox[0].descText, u"Own text");
    EXPECT_EQ(GData::PlayerPackageBox[1].descText, u"Gift 5 of 6");
    EXPECT_EQ(GData::PlayerPackageBox[1].commonData.itemPraAy[0], 3001);

    wire::Writer cut;
    // Announces three gifts and stops inside the first. The old box and count must survive, so the
    // list has to be read completely before it replaces anything.
    cut.u8(3).u8(1).u8(0).u32(100);
    Send(12, 1, cut);
    EXPECT_EQ(GData::PlayerPackageBox.size(), 2u);
    EXPECT_EQ(GData::PlayerPackageCount, 2);
    EXPECT_TRUE(ErrorLogged("cut short"));

    // Two entries, with serial numbers 11 and 99. The first removes its gift; the second matches
    // nothing and is passed over, leaving serial 12.
    Send(12, 4, wire::Writer().u8(2).u8(1).u32(11).u8(0).u8(1).u32(99).u8(0));
    ASSERT_EQ(GData::PlayerPackageBox.size(), 1u);
    EXPECT_EQ(GData::PlayerPackageBox[0].serialNum, 12u);

    // A complete list of zero gifts does empty the box, unlike the cut one above.
    Send(12, 1, wire::Writer().u8(0));
    EXPECT_TRUE(GData::PlayerPackageBox.empty());
    EXPECT_EQ(GData::PlayerPackageCount, 0);
}

TEST_F(MailMessagesTest, TheMailboxReadsPlayerAndSystemMails) {
    SendTwoMails();
    wire::Writer own;
    // Text number 40001 is not in the table, and the entry brings its own title. The sender is
    // then character 10003, "Office".
    own.u8(1).u8(3).u8(0).u32(3000).u32(300).u16(40001).u16(0).text(u"Notice");
    Send(12, 11, own);
    ASSERT_EQ(GData::PlayerMailBox.size(), 1u) << "a new list replaces the box";
    const TTextMail& notice = GData::PlayerMailBox[0];
    EXPECT_EQ(notice.sourceCharId, 10003);
    EXPECT_EQ(notice.sourceName, u"Office");
    EXPECT_EQ(notice.titleText, u"Notice");
    EXPECT_TRUE(notice.isUnread);

    SendTwoMails();
    ASSERT_EQ(GData::PlayerMailBox.size(), 2u);
    EXPECT_EQ(GData::PlayerMailBox[0].idx, 2) << "newest first";
    const TTextMail* player = Mail(1);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->sourceId, 555);
    EXPECT_EQ(player->sourceName, u"Ann");
    EXPECT_EQ(player->sourceCharLv, 4);
    EXPECT_TRUE(player->isUnread);
    const TTextMail* system = Mail(2);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->titleText, u"Welcome");
    EXPECT_EQ(system->sourceName, u"Guide");
    EXPECT_FALSE(system->isUnread);
}

// Reading lowers the unread count for a mail that was unread, once; a read mail, a mail not in the box and a
// count of 0 lower nothing.
TEST_F(MailMessagesTest, ReadingLowersTheUnreadCountOnlyForUnreadMails) {
    SendTwoMails();
    // The count is set by hand and differs from the one unread mail in the box, so the test shows
    // it being lowered by one and not counted anew.
    GData::PlayerUnreadMailCount = 2;
    const auto playerBody = [] {
        wire::Writer w;
        w.u8(1).u32(100).u32(0).u8(2).u32(0).text(u"Hi again").text(u"Player body");
        return w;
    };
    Send(12, 12, playerBody());
    EXPECT_EQ(GData::PlayerUnreadMailCount, 1);
    ASSERT_TRUE(Mail(1));
    EXPECT_EQ(Mail(1)->contentText, u"Player body");
    EXPECT_EQ(Mail(1)->titleText, u"Hi again");
    // The body message has no sender, so the one stored from the list must be kept.
    EXPECT_EQ(Mail(1)->sourceId, 555);
    EXPECT_FALSE(Mail(1)->isUnread);
    EXPECT_TRUE(Mail(1)->isReceivedContent);

    Send(12, 12, playerBody());
    EXPECT_EQ(GData::PlayerUnreadMailCount, 1) << "the same mail fetched twice";

    Send(12, 12, wire::Writer().u8(2).u32(200).u32(0).u8(0).u32(0).u16(7));
    EXPECT_EQ(GData::PlayerUnreadMailCount, 1) << "the system mail was read already";
    EXPECT_EQ(Mail(2)->contentText, u"Body of seven");
    EXPECT_EQ(Mail(2)->titleText, u"Welcome");

    Send(12, 12, wire::Writer().u8(9).u32(900).u32(0).u8(2).u32(0).text(u"x").text(u"y"));
    EXPECT_EQ(GData::PlayerUnreadMailCount, 1);

    // Sending the list again makes mail 1 unread once more. Without that, the count would stay at
    // 0 simply because the mail was already read, and the lower limit would go untested.
    SendTwoMails();
    GData::PlayerUnreadMailCount = 0;
    Send(12, 12, playerBody());
    EXPECT_EQ(GData::PlayerUnreadMailCount, 0);

    SendTwoMails();
    GData::PlayerUnreadMailCount = 1;
    // The title is there but the body is missing. The mail must stay unread and the count at 1, so
    // that it can be fetched again.
    Send(12, 12, wire::Writer().u8(1).u32(100).u32(0).u8(2).u32(0).text(u"cut"));
    EXPECT_EQ(GData::PlayerUnreadMailCount, 1);
    EXPECT_TRUE(Mail(1)->isUnread);
    EXPECT_TRUE(ErrorLogged("(12,12) is cut short"));
}

TEST_F(MailMessagesTest, DeletingAndSendingReachTheShownMailScreenByItsState) {
    SendTwoMails();
    UI_Mail* screen = UI_Mail::Inst();
    screen->Show(true);
    screen->SetAskDeleteCount(1);
    screen->SetCurrentState(MailState::MailContent);
    Send(12, 13, wire::Writer().u8(1).u8(1).u32(100));
    ASSERT_EQ(GData::PlayerMailBox.size(), 1u);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "OnSendDeleteMailProtocolResult"));
    screen->SetCurrentState(MailState::Mail);
    // Names a mail that is not in the box. The box stays as it is, but the screen is still told,
    // now through the list's handler because the state is Mail and not MailContent.
    Send(12, 13, wire::Writer().u8(1).u8(7).u32(7));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "OnSendDeleteSelectedMailProtocolResult"));
    Send(12, 13, wire::Writer().u8(0));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "RefreshData"));
    EXPECT_EQ(GData::PlayerMailBox.size(), 1u);

    // The result is -1 until an answer reaches the screen, so this shows that the answer is
    // dropped outside the writing state. The same answer is then sent again in the right state.
    Send(12, 14, wire::Writer().u8(3));
    EXPECT_EQ(screen->mLastResult, -1) << "not in the writing state";
    screen->SetCurrentState(MailState::MailWrite);
    Send(12, 14, wire::Writer().u8(3));
    EXPECT_EQ(screen->mLastResult, 3);
    Send(18, 52, wire::Writer().u8(4));
    EXPECT_EQ(screen->mLastResult, 3) << "the guild mail's answer needs the guild writing state";
    screen->SetCurrentState(MailState::MailWriteGuild);
    Send(18, 52, wire::Writer().u8(4));
    EXPECT_EQ(screen->mLastResult, 4);

    // The screen is still in the guild writing state, and its last result changes from 4 to 0, so
    // this answer does reach it there.
    Send(12, 3, wire::Writer().u8(0));
    EXPECT_EQ(screen->mLastResult, 0);
}

}  // namespace
