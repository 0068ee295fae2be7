// The co-op room's chat on its layout: the lobby page's lines and stickers drawn by a pool of 16 rows, a record
// always in row k mod 16, the list kept at its top or its newest lines by its length; the tabs and fields, texts
// sent and joining the list in the order the server confirms them, the flood mute, the channel, the private text
// held for its receiver's name, touches on names and invitations, and the sticker grid.

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "support/net/ChatSendWire.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "ui/social/ChatCompose.h"
#include "ui/social/ChatRowLook.h"
#include "ui/versus/TeamFightFixture.h"
#include "ui/versus/TowerFixture.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace team_fight_room_chat_test {

using team_fight_test::kMe;

// Acts as player and server around the room's chat. A test opens the room with Room(link), adds
// records to GData::mChatDataListAy or presses the chat's buttons, and then reads the drawn rows,
// the sent requests and the list. Page 0 of that list is the lobby and page 1 the private chat; a
// line is followed there by blank records that make room for it. A typed text joins the list when
// the test delivers the answer to its request, whereas notices go in at once. Records written into
// the list directly need UpdateChatPanel to be drawn. The last test lays out the sticker cells
// without a window.
TChatData Line(std::uint32_t speaker, std::u16string text, std::uint8_t sticker = 255) {
    TChatData d;
    d.isRead = false;
    d.StickerID = sticker;
    d.RoomKind = 1;
    d.ChannelID = 1;
    d.SpeakerID = speaker;
    d.SpeakerName = u"Speaker " + engine::text::toString(speaker);
    d.ContentStr = std::move(text);
    d.TimeUnix = 1'800'000'000.0;
    return d;
}

// The other player in these tests: the speaker of lobby lines and the receiver of private texts.
constexpr std::uint32_t kBea = 900002;

class TeamFightRoomChatTest : public team_fight_test::TeamFightFixture {
protected:
    // The base comes first because it resets the store that the role name and server group are
    // then written to.
    void SetUp() override {
        TeamFightFixture::SetUp();
        GFunction::ClearChatLog();
        GData::mRoleData.roleName = u"Me";
        GData::mPlayerLoginInfo.serverGroupID = 1;
        // The room opens on the channel kept in the preferences. The channel test leaves 100
        // there, so it is set back to 1 for each test.
        GPlayerPrefs::ChannelID(1);
        // Short texts under the notices' IDs let the tests compare literals; {0} takes the number,
        // so "wait {0}" is seen as "wait 30". The pair spelled out in the first entry gives the
        // others their type.
        for (auto [id, text] : {std::pair{15019, u"Notice"},
                                {15053, u"empty"},
                                {15064, u"no guild"},
                                {31711, u"no receiver"},
                                {15206, u"bad channel"},
                                {15045, u"channel {0}"},
                                {15071, u"wait {0}"},
                                {15052, u"not online"}})
            tower_test::Text(id, text);
    }
    // The log is cleared after the base has closed the room, so no open chat is left drawing from
    // it.
    void TearDown() override {
        TeamFightFixture::TearDown();
        GFunction::ClearChatLog();
    }
    // Opens the room as its host. The room number, stage and member slot are set before Show, and
    // 301 is what later counts as "this room" when an invitation is touched. The link must already
    // be connected, since the room's opening request has to be seen and answered here.
    UI_TeamFightRoom& Room(peers::SecondServerLink& link) {
        GData::mConnRoomID = 301;
        GData::mConnStageID = 1;
        GData::mConnMemAry[0] = TConnBattMemInfo{
            .playerID = kMe, .playerLv = 30, .cardID = 1, .playerName = u"H", .colorKind = 1, .isHost = true};
        UI_TeamFightRoom::Inst()->Show(true);
        EXPECT_TRUE(
            t.stepUntil([] { return UI_TeamFightRoom::IsExist() && UI_TeamFightRoom::Inst()->IsLoaded(); }, 300));
        // The answer is delivered once the room has really asked, so it meets a request that is
        // waiting for it.
        EXPECT_TRUE(t.stepUntil([&] { return !link.Requests(120, 34).empty(); }, 10));
        link.Deliver(120, 34, std::vector<std::uint8_t>{0, 0});
        t.step(3);
        return *UI_TeamFightRoom::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_TeamFightRoom::Inst()->object()); }
    // Types a text and presses send; the server confirms it when asked to.
    void Say(peers::SecondServerLink& link, UI_TeamFightRoom& room, std::u16string text, bool confirm) {
        room.ChatInput()->setValue(std::move(text));
        // The count from before tells whether this press sent anything. A muted or refused text
        // sends no request, and a confirmation for it would answer nothing.
        const std::size_t before = link.Requests(110, 1).size();
        room.B_SendMsg();
        t.step(1);
        if (confirm && link.Requests(110, 1).size() > before) link.Deliver(110, 1, std::vector<std::uint8_t>{0});
    }
    // Walks back from the end because a line is followed by blanks, so the last record is usually
    // not the last text.
    static const TChatData& LastOf(std::size_t page) {
        const auto& list = GData::mChatDataListAy[page];
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (!it->IsEmpty()) return *it;
        // Static, so the returned reference stays valid when the page holds no text; the caller's
        // comparison then fails instead of reading past the list.
        static const TChatData none;
        return none;
    }
    // The texts of a page's non-empty records, oldest first.
    static std::vector<std::u16string> Texts(std::size_t page) {
        std::vector<std::u16string> out;
        for (const TChatData& r : GData::mChatDataListAy[page])
            if (!r.IsEmpty()) out.push_back(r.ContentStr);
        return out;
    }
};

TEST_F(TeamFightRoomChatTest, ALineAndAStickerAreDrawnOnTheLobbyPage) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    auto& lobby = GData::mChatDataListAy[0];
    // A line takes three rows (the record and two blanks), a sticker five.
    lobby = {Line(900002, u"Hello!"), {}, {}, Line(900002, u"", 2), {}, {}, {}, {}};
    // The blanks are marked read and the two real records stay unread, so the later check on
    // lobby[0] shows that drawing it set the flag.
    for (std::size_t i : {1u, 2u, 4u, 5u, 6u, 7u}) lobby[i].isRead = true;
    // The argument is a chat kind and not a page index: 1 draws page 0.
    room.UpdateChatPanel(1);
    t.step(2);
    const auto& rows = room.ChatRows();
    ASSERT_TRUE(rows[0].ChatObj && rows[0].ChatObj->activeSelf());
    EXPECT_EQ(rows[0].ContentLabel->text(), u"Hello!");
    EXPECT_EQ(rows[0].NameLabel->text(), u"[u]Speaker 900002[/u]");
    EXPECT_FALSE(rows[0].SticketTexture->object().activeSelf());
    EXPECT_TRUE(rows[3].SticketTexture->object().activeSelf()) << "a sticker record without text shows its picture";
    EXPECT_EQ(rows[1].ContentLabel->text(), u"");
    // The list holds records 0 to 7, so row 8 is the first of the pool with nothing to draw.
    EXPECT_FALSE(rows[8].ChatObj->activeSelf()) << "past the list";
    EXPECT_TRUE(lobby[0].isRead);
    const float gap = UI_TeamFightRoom::CHAT_OBJECT_GAP;
    // Rows go downwards, so y falls as the index rises and record 3 lies three gaps below record
    // 0.
    EXPECT_FLOAT_EQ(rows[0].ChatObj->transform().localPosition().y - rows[3].ChatObj->transform().localPosition().y,
                    3 * gap);

    // Another page's record leaves the lobby page as it is.
    room.UpdateChatPanel(4);
    EXPECT_EQ(rows[0].ContentLabel->text(), u"Hello!");
}

TEST_F(TeamFightRoomChatTest, FortyRecordsReuseTheRowsAndRowThreeDrawsThreeNineteenAndThirtyFive) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    auto& lobby = GData::mChatDataListAy[0];
    lobby.clear();
    // Written without blanks, so a record's index equals the number in its text and the check can
    // name the line by its index.
    for (int i = 0; i < 40; ++i) lobby.push_back(Line(900002, u"Line " + engine::text::toString(i)));
    room.UpdateChatPanel(1);
    t.step(3);
    // Scrolled to the top, one row past the pool's first 16, then to the last 16 (24 to 39): record k is always drawn
    // by row k mod 16.
    engine::SceneObject* view = Ui().find("UI_TeamFightRoom/ChatPanel");
    ASSERT_NE(view, nullptr);
    struct Case {
        float y;
        std::int32_t start, row3;
    };
    // Once scrolled, the start is one row less than the distance, which keeps a spare row above
    // the view: 17 rows give 16, 25 give 24. From 16 the pool holds records 16 to 31 and row 3
    // draws 19; from 24 it holds 24 to 39, where row 3 draws 35 because 35 mod 16 is 3.
    for (const Case c : {Case{0.0f, 0, 3}, Case{17 * 25.0f, 16, 19}, Case{25 * 25.0f, 24, 35}}) {
        // Moving the panel itself takes the place of a drag; the step that follows lets the room
        // notice the new position and refill its rows.
        engine::Vec3 p = view->transform().localPosition();
        p.y = c.y;
        view->transform().setLocalPosition(p);
        t.step(1);
        EXPECT_EQ(room.CurrentStartIndex(), c.start) << c.y;
        EXPECT_EQ(room.ChatRows()[3].CurrentIndex, c.row3) << c.y;
        EXPECT_EQ(room.ChatRows()[3].ContentLabel->text(), u"Line " + engine::text::toString(c.row3));
    }
    // Less than one row of scrolling must not make the start negative.
    EXPECT_EQ(UI_TeamFightRoom::ChatStartIndex(10.0f), 0);
}

TEST_F(TeamFightRoomChatTest, TenRecordsStayAtTheTopAndMoreOpenAtTheNewestLines) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    // Lines already in the list when the room opens: it opens at the newest.
    for (int i = 0; i < 40; ++i) GData::mChatDataListAy[0].push_back(Line(kBea, u"Early " + engine::text::toString(i)));
    UI_TeamFightRoom& room = Room(link);
    t.step(30);
    // 40 records less the 16 pooled rows is 24, the last start at which each row still has a
    // record.
    EXPECT_EQ(room.CurrentStartIndex(), 24);
    engine::SceneObject* view = Ui().find("UI_TeamFightRoom/ChatPanel");
    ASSERT_NE(view, nullptr);
    // Records are 25 apart below the list's top; the panel shows a little over ten of them.
    struct Case {
        int count;
        float y;  // how far the list is scrolled up: 0 at its top
        std::int32_t start;
    };
    // Ten records fit, so the list stays at its top, and the eleventh is what moves it. With 40
    // the list is scrolled more than 29 rows of 25, yet the start stays at 24, since a later one
    // would leave pooled rows without a record.
    const Case cases[] = {{10, 0.0f, 0}, {11, 21.0f, 0}, {40, 736.0f, 24}};
    for (const Case& c : cases) {
        auto& lobby = GData::mChatDataListAy[0];
        lobby.clear();
        for (int i = 0; i < c.count; ++i) lobby.push_back(Line(kBea, u"Line " + engine::text::toString(i)));
        room.UpdateChatPanel(1);
        // The position is checked after 30 steps, and within 1.5 units, so that the scrolling has
        // time to settle.
        t.step(30);
        EXPECT_NEAR(view->transform().localPosition().y, c.y, 1.5f) << c.count;
        EXPECT_EQ(room.CurrentStartIndex(), c.start) << c.count;
    }
    // At the end of 40 the pool holds records 24 to 39, the newest drawn.
    EXPECT_EQ(room.ChatRows()[39 % 16].CurrentIndex, 39);
    EXPECT_EQ(room.ChatRows()[39 % 16].ContentLabel->text(), u"Line 39");
}

TEST_F(TeamFightRoomChatTest, TabsAndFieldsFollowThePageAndPagesWithNobodyToTalkToRefuseWithANotice) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    auto ui = Ui();
    EXPECT_FALSE(ui.active("UI_TeamFightRoom/Page3")) << "the room's own chat has no fight tab";
    EXPECT_TRUE(ui.active("UI_TeamFightRoom/Page0"));
    EXPECT_EQ(room.ChatPage(), EChatPage::All);
    EXPECT_TRUE(room.ChannelInput()->object().activeSelf());
    // This is the channel SetUp put into the preferences.
    EXPECT_EQ(room.ChannelInput()->value(), u"1");
    EXPECT_FALSE(room.SubjectInput()->object().activeSelf());

    // Outside a guild the guild tab does nothing.
    room.B_Page2();
    EXPECT_EQ(room.ChatPage(), EChatPage::All);
    room.B_Page1();
    EXPECT_EQ(room.ChatPage(), EChatPage::Private);
    EXPECT_FALSE(room.ChannelInput()->object().activeSelf());
    EXPECT_TRUE(room.SubjectInput()->object().activeSelf());

    struct Case {
        const char* name;
        std::u16string subject, text;
        std::size_t page;
        const char16_t* notice;
    };
    // The cases run on the private page, so the notices are looked for on page 1. The first has
    // neither text nor receiver and still reports the empty text, so the text is checked before
    // the receiver. 12345 is a number, but not of the long form that GetLongId makes.
    const Case cases[] = {
        {"empty text", u"", u"", 1, u"empty"},
        {"no receiver", u"", u"hello", 1, u"no receiver"},
        {"not a long id", u"12345", u"hello", 1, u"no receiver"},
    };
    for (const Case& c : cases) {
        room.SubjectInput()->setValue(c.subject);
        room.ChatInput()->setValue(c.text);
        room.B_SendMsg();
        EXPECT_EQ(LastOf(c.page).ContentStr, c.notice) << c.name;
        EXPECT_EQ(room.ChatInput()->value(), u"") << c.name << ": a notice clears the text";
    }
    // Covers the three refusals together: none of them reached the server.
    EXPECT_TRUE(link.Requests(110, 1).empty());

    // "clear" empties this page alone and sends nothing.
    GFunction::AddChatData(Line(kBea, u"lobby line"));
    room.ChatInput()->setValue(u"clear");
    room.B_SendMsg();
    EXPECT_TRUE(GData::mChatDataListAy[1].empty());
    // The lobby line was added while the private page was open, so it would be gone if "clear"
    // emptied more than the page shown.
    EXPECT_EQ(Texts(0), std::vector<std::u16string>{u"lobby line"});
    EXPECT_TRUE(link.Requests(110, 1).empty());
}

TEST_F(TeamFightRoomChatTest, LinesGoAsTypedAndJoinTheListInTheOrderTheServerConfirmsThem) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    // Holds a line break and a colour mark on purpose: the break is taken out before sending,
    // while the mark goes to the server unchanged and is escaped later, for the list.
    Say(link, room, u"a\nb[FF0000]", false);
    const auto sends = link.Requests(110, 1);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(ReadChatTextSend(sends[0]), (TChatSendWire{.channelKind = 1, .kind = 1, .text = u"ab[FF0000]"}))
        << "a lobby text, as typed";
    EXPECT_TRUE(Texts(0).empty()) << "nothing before the server confirms";

    // A notice while the line waits goes in on its own; the confirmation still adds the line, escaped.
    room.ChatInput()->setValue(u"");
    // Sending an empty text is the quickest way to a notice. It lands ahead of the line still
    // waiting, which is why "empty" comes first below although it was typed second.
    room.B_SendMsg();
    link.Deliver(110, 1, std::vector<std::uint8_t>{0});
    EXPECT_EQ(Texts(0), (std::vector<std::u16string>{u"empty", GFunction::EscapeMarkup(u"ab[FF0000]")}));
    EXPECT_EQ(LastOf(0).SpeakerID, kMe);
    // The confirmation has to take the line off the queue as well, or the next answer would be
    // matched to the wrong text.
    EXPECT_EQ(room.PendingLines(), 0u);

    // Not online: the line waiting is dropped for the notice, and a channel's confirmation adds nothing.
    Say(link, room, u"second", false);
    // The answer 1 in place of 0 is the refusal: the notice takes the place of "second", which
    // must not show up in the list.
    link.Deliver(110, 1, std::vector<std::uint8_t>{1});
    // Answers to a channel change arrive under 3, not 1, and must not be mistaken for a text's
    // confirmation.
    link.Deliver(110, 3, std::vector<std::uint8_t>{0});
    EXPECT_EQ(Texts(0).back(), u"not online");
    // The three are "empty", the confirmed line and "not online".
    EXPECT_EQ(Texts(0).size(), 3u);
    EXPECT_EQ(room.PendingLines(), 0u);
}

TEST_F(TeamFightRoomChatTest, FiveSendsWithinFiveSecondsGoAndTheSixthMutesForThirty) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    struct Step {
        double at;  // seconds since the first send
        bool sent;
        const char16_t* notice;
    };
    // Five texts go out from 0 to 4 seconds. The sixth at 4.5 falls within five seconds of the
    // first and mutes until 34.5, so 14.5 still has 20 to wait and 35 is free again. The try at
    // 14.5 does not lengthen the mute, or the last send would be refused.
    const Step steps[] = {{0, true, nullptr},        {1, true, nullptr},   {2, true, nullptr},
                          {3, true, nullptr},        {4, true, nullptr},   {4.5, false, u"wait 30"},
                          {14.5, false, u"wait 20"}, {35.0, true, nullptr}};
    t.setDelta(10000);
    const double start = engine::clock().realtimeSinceStartup();
    for (const Step& s : steps) {
        // Say steps a frame itself, so the time passed is read from the clock again and just the
        // remainder is waited; the small delays do not add up over the steps.
        const double now = engine::clock().realtimeSinceStartup() - start;
        if (s.at > now) t.stepFor(s.at - now);
        const std::size_t before = link.Requests(110, 1).size();
        Say(link, room, u"hey", true);
        EXPECT_EQ(link.Requests(110, 1).size(), before + (s.sent ? 1u : 0u)) << "at " << s.at;
        // The mute has to last exactly as long as the notices do, and be lifted by the time the 35
        // second text goes.
        EXPECT_EQ(room.IsForbidden(), s.notice != nullptr) << "at " << s.at;
        if (s.notice) {
            EXPECT_EQ(LastOf(0).ContentStr, s.notice) << "at " << s.at;
        }
    }
}

TEST_F(TeamFightRoomChatTest, TheLobbyChannelTakesZeroToAHundredAndNothingElse) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    struct Case {
        const char16_t* typed;
        bool sent;
        const char16_t* notice;
        std::uint16_t after;
    };
    // The cases run in order on one room, so "after" carries over: the channel is 1 until 0 is
    // accepted, then 100. Both ends of the range are allowed. Typing the current channel, 1, gives
    // the usual notice without asking the server.
    const Case cases[] = {
        {u"101", false, u"bad channel", 1}, {u"x", false, u"bad channel", 1}, {u"-1", false, u"bad channel", 1},
        {u"1", false, u"channel 1", 1},     {u"0", true, u"channel 0", 0},    {u"100", true, u"channel 100", 100},
    };
    for (const Case& c : cases) {
        const std::size_t before = link.Requests(110, 3).size();
        room.ChannelInput()->setValue(c.typed);
        room.B_ChangeChannel();
        t.step(1);
        const auto asks = link.Requests(110, 3);
        ASSERT_EQ(asks.size(), before + (c.sent ? 1u : 0u)) << engine::text::toUtf8(c.typed);
        if (c.sent) {
            wire::Reader r(asks.back());
            EXPECT_EQ(r.u16(), c.after);
            // The change is answered before the checks, since the server has a say in it.
            link.Deliver(110, 3, std::vector<std::uint8_t>{0});
            t.step(2);
        }
        EXPECT_EQ(LastOf(0).ContentStr, c.notice) << engine::text::toUtf8(c.typed);
        EXPECT_EQ(room.ChannelID(), c.after);
        // After a refusal the field goes back to the channel in use: 101 is typed and 1 is shown.
        EXPECT_EQ(room.ChannelInput()->value(), engine::text::toString(c.after));
    }
    // The last accepted channel is also saved, for the next time a room opens.
    EXPECT_EQ(GPlayerPrefs::ChannelID(), 100);
}

TEST_F(TeamFightRoomChatTest, APrivateTextWaitsForItsReceiversNameAndThenGoes) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    room.B_Page1();
    // With the receiver's name already cached there would be nothing to wait for.
    GData::mPlayerNameCacheDic.clear();
    // The 1 is the server group given to the player in SetUp. The field takes the long form of the
    // ID, and the short number is what goes out as the receiver.
    room.SubjectInput()->setValue(GFunction::GetLongId(kBea, 1));
    room.ChatInput()->setValue(u"psst");
    room.B_SendMsg();
    EXPECT_TRUE(room.IsWaitForSend());
    EXPECT_TRUE(link.Requests(110, 1).empty());

    // Somebody else's name arriving sends nothing; the receiver's sends the text to them.
    GFunction::SetPlayerNameToCache(99, u"Other");
    room.UpdatePlayerName(99);
    EXPECT_TRUE(room.IsWaitForSend());
    // The name goes into the cache before the room is told, because UpdatePlayerName is given just
    // the ID and the name has to be found there.
    GFunction::SetPlayerNameToCache(kBea, u"Bea");
    room.UpdatePlayerName(kBea);
    EXPECT_FALSE(room.IsWaitForSend());
    const auto sends = link.Requests(110, 1);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(ReadChatTextSend(sends[0]),
              (TChatSendWire{.channelKind = 2, .receiver = kBea, .kind = 1, .text = u"psst"}));
    EXPECT_EQ(room.ReceiverID(), kBea);
    // The typed ID is replaced by the name, while ReceiverID keeps the number to send to.
    EXPECT_EQ(room.SubjectInput()->value(), u"Bea");
    link.Deliver(110, 1, std::vector<std::uint8_t>{0});
    EXPECT_EQ(LastOf(1).ContentStr, u"psst");
    EXPECT_EQ(LastOf(1).ReceiverID, kBea);
}

TEST_F(TeamFightRoomChatTest, NamesChooseTheReceiverAndInvitationLinesAskForTheirRoom) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    GFunction::SetPlayerNameToCache(kBea, u"Bea");
    TChatData system = Line(0, u"Maintenance tonight");
    system.SpeakerName = u"System";
    // An invitation is an ordinary chat record with a special speaker, and its ReceiverID holds
    // the room to join instead of a player.
    auto invite = [](std::uint32_t roomId) {
        TChatData d = Line(TChatRowLook::kInviteSpeaker, u"Bea invites you to room " + engine::text::toString(roomId));
        d.ReceiverID = roomId;
        return d;
    };
    for (const TChatData& d : {system, invite(302), invite(301), Line(kBea, u"hi")}) GFunction::AddChatData(d);
    t.step(2);
    // Finds the row by the record it draws at the moment, since rows are reused, and gives null if
    // the record is not drawn. The click handlers take the name's object, just as a touch would
    // hand it over.
    auto nameOf = [&](std::int32_t record) -> engine::SceneObject* {
        for (const auto& row : room.ChatRows())
            if (row.CurrentIndex == record) return &row.NameLabel->object();
        return nullptr;
    };
    // Records 0, 3, 6 and 9: the system line, the two invitations, the player's line.
    ASSERT_NE(nameOf(3), nullptr);
    EXPECT_EQ(room.ChatRows()[3].NameLabel->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}))
        << "invitations are green";
    room.B_ClickPlayer(nameOf(0));
    EXPECT_EQ(room.ChatPage(), EChatPage::All) << "a system line names nobody";
    // Record 6 invites to 301, the room that Room() put the player in.
    room.B_JoinRoom(nameOf(6));
    EXPECT_TRUE(link.Requests(120, 1).empty()) << "an invitation to this room leads nowhere";
    room.B_JoinRoom(nameOf(3));
    const auto asks = link.Requests(120, 1);
    ASSERT_EQ(asks.size(), 1u);
    // A byte of 1 and then the room's number: the same search that accepting in the invitation
    // window sends.
    EXPECT_EQ(asks[0], (wire::Writer().u8(1).u32(302).bytes()));
    // Done last because it leaves the lobby page, whose records the other clicks need.
    room.B_ClickPlayer(nameOf(9));
    EXPECT_EQ(room.ChatPage(), EChatPage::Private);
    EXPECT_EQ(room.ReceiverID(), kBea);
    EXPECT_EQ(room.SubjectInput()->value(), u"Bea");
}

TEST_F(TeamFightRoomChatTest, TheStickerGridSlidesUpAndOnlyStickersThatLoadedGo) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    // The stickers load after the room does. A cell's index stays below 0 until it is given one,
    // so the first cell tells when the grid is ready.
    ASSERT_TRUE(t.stepUntil([&] { return room.StickerCells()[0].CurrentIndex >= 0; }, 200));
    auto ui = Ui();
    engine::SceneObject* bar = ui.find("UI_TeamFightRoom/InputObj");
    // Taken before opening, so the end of the test can check that the bar returns to exactly this
    // place.
    const float closedY = bar->transform().localPosition().y;
    room.B_Sticker();
    t.step(30);
    EXPECT_TRUE(room.IsStickerOn());
    EXPECT_TRUE(ui.active("UI_TeamFightRoom/InputObj/Mask"));
    EXPECT_FLOAT_EQ(bar->transform().localPosition().y, UI_TeamFightRoom::STICKER_OPEN_Y);
    // The grid slides over the members' models: its sheet and bar draw after them (the stickers' own panel follows).
    for (const engine::Widget* widget :
         {ui.find("UI_TeamFightRoom/InputObj/StickerBack")->getComponent<engine::Widget>(),
          ui.find("UI_TeamFightRoom/InputObj/I_Chat")->getComponent<engine::Widget>()}) {
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->drawCall(), nullptr) << widget->object().name();
        EXPECT_GT(widget->drawCall()->renderQueue(), ModelAnimController::MODEL_RENDER_QUEUE)
            << widget->object().name();
    }
    // Three rows of room however few stickers loaded.
    const float top = ui.find("UI_TeamFightRoom/InputObj/StickerPanel/StartObject")->transform().localPosition().y;
    // The end marker sets how far the grid reaches, and it lies below the start, hence the
    // subtraction.
    EXPECT_FLOAT_EQ(ui.find("UI_TeamFightRoom/InputObj/StickerPanel/EndObject")->transform().localPosition().y,
                    top - 3 * ChatCompose::STICKER_HEIGHT);
    // A cell past the stickers that loaded sends nothing.
    engine::SceneObject* past = engine::scene::createObject(std::to_string(room.StickerList().size()));
    room.B_SendSticker(past);
    EXPECT_TRUE(link.Requests(110, 1).empty());
    room.B_Sticker();
    t.step(30);
    EXPECT_FALSE(room.IsStickerOn());
    EXPECT_FLOAT_EQ(bar->transform().localPosition().y, closedY);
}

// The grid's pooled cells for 12 and 22 stickers: sticker k in cell k mod 20, the sixth row reached by scrolling.
TEST(ChatStickerGrid, CellsFollowTheScrollAndTheSixthRowReusesTheFirstRowsCells) {
    std::array<TChatSticker, ChatCompose::STICKER_COUNT> cells;
    struct Case {
        std::int32_t stickers;
        float y;
        std::int32_t first;
        std::int32_t cell0;  // the sticker cell 0 shows
    };
    // Rows hold four stickers and are 144 high, and the 20 cells cover five rows. 22 stickers need
    // six, so one row of scrolling starts at row 1 with stickers 4 onwards, and cell 0, free
    // again, shows sticker 20. Ten rows of scrolling are held at 6 - 5 = 1. 12 stickers fill three
    // rows and need no reuse.
    const Case cases[] = {
        {12, 0.0f, 0, 0},
        {22, 0.0f, 0, 0},
        {22, 144.0f, 1, 20},
        {22, 10 * 144.0f, 1, 20},  // past the end: the last five rows
    };
    for (const Case& c : cases) {
        // The cells are shared by the cases; without this an index left from the case before could
        // pass for a new one.
        for (TChatSticker& s : cells) s.CurrentIndex = -1;
        const std::int32_t first = ChatCompose::LayStickers(cells, c.stickers, 214.0f, c.y, -1, true);
        EXPECT_EQ(first, c.first) << c.stickers << " at " << c.y;
        EXPECT_EQ(cells[0].CurrentIndex, c.cell0) << c.stickers << " at " << c.y;
        // Adding 3 before dividing rounds up to whole rows: 12 gives 15 / 4 = 3, and 22 gives 25 /
        // 4 = 6, the last row holding two stickers.
        EXPECT_EQ(ChatCompose::StickerRows(c.stickers), (c.stickers + 3) / 4);
    }
    EXPECT_EQ(ChatCompose::StickerRows(12), 3);
    EXPECT_EQ(ChatCompose::StickerRows(22), 6);
}

}  // namespace team_fight_room_chat_test
