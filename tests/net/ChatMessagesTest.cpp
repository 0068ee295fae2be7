// Main 110 from the second server: chat messages of every room and kind, the answers to the player's own
// messages, and the chat log. Frames are written by the servers' own codec.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "ui/social/UI_Chat.h"
#include "ui/system/UI_Marquees.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plays the second server to a connected client and reads the result from the static chat lists,
// name cache and marquee texts. That state outlives a test, so it is reset on both sides of each
// one.
class ChatMessagesTest : public ::testing::Test {
protected:
    ChatMessagesTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        GFunction::ClearChatLog();
        UI_Marquees::ResetStatics();
        // The checks below compare against these texts: 15047 names the system speaker, 15048 and
        // 15247 are filled in for announcements and invitations, 15052 is the failure text, and
        // 4711 is the notice a guild message names by number.
        net_test::SetCommStr(15047, u"System");
        net_test::SetCommStr(15048, u" drew {0}!");
        net_test::SetCommStr(15052, u"not online");
        net_test::SetCommStr(15247, u"{0} invites you to room {1}");
        net_test::SetCommStr(4711, u"[b]{0}[/b] joined");
        EXPECT_TRUE(link.Connect());
        // Cleared a second time, so that rows written while connecting cannot count in a test.
        GFunction::ClearChatLog();
        GData::mNowAskingRoom = 3;
    }
    ~ChatMessagesTest() override {
        GFunction::ClearChatLog();
        UI_Marquees::ResetStatics();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // The newest message row of the channel: message rows carry their room kind, blank rows nothing.
    static const TChatData& LastRow(std::uint8_t roomKind) {
        // Static, so that the reference returned for a channel without message rows stays valid.
        static const TChatData kNone;
        // Room kinds start at 1 and the lists at 0, so a kind of 0 must not be passed. The row
        // returned lies in the live list: read it before more messages go to that room.
        const auto& list = GData::mChatDataListAy[roomKind - 1u];
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (!it->IsEmpty()) return *it;
        return kNone;
    }
    // Counts blank rows too, so an equal total means that not even a filler row was added.
    std::size_t Rows() {
        std::size_t n = 0;
        for (const auto& list : GData::mChatDataListAy) n += list.size();
        return n;
    }

    // The link takes the engine, so the engine has to be declared first.
    engine::testkit::TestEngine t;
    peers::SecondServerLink link{t};
};

TEST_F(ChatMessagesTest, EveryRoomAndKindBecomesItsRow) {
    // Lobby, system speaker, text: the system's name, no cache entry, and the marquee.
    link.Deliver(110, 0, wire::Writer().u32(1700000000).u8(1).u16(9).u32(0).u8(1).text(u"[ff0000]Maintenance"));
    // The frame holds the time, the room kind, a channel number for the lobby only, the speaker
    // id, the message kind and its content. Speaker 0 is the system and is not followed by a name,
    // while a player's id is.
    const TChatData& lobby = LastRow(1);
    EXPECT_EQ(lobby.SpeakerName, u"System");
    EXPECT_EQ(lobby.ChannelID, 9);
    EXPECT_EQ(lobby.ContentStr, u"[ff0000]Maintenance") << "the server's own text keeps its markup";
    EXPECT_EQ(lobby.TimeUnix, 1700000000.0);
    EXPECT_FALSE(lobby.isRead);
    ASSERT_EQ(UI_Marquees::TextList().size(), 1u);
    EXPECT_TRUE(GData::mPlayerNameCacheDic.empty());

    // Guild, system speaker, text: no marquee.
    link.Deliver(110, 0, wire::Writer().u32(1).u8(3).u32(0).u8(1).text(u"guild news"));
    EXPECT_EQ(LastRow(3).SpeakerName, u"System");
    EXPECT_EQ(UI_Marquees::TextList().size(), 1u);

    // Private, a player's text with markup: escaped in the row and in the name cache.
    link.Deliver(110, 0, wire::Writer().u32(2).u8(2).u32(42).text(u"[00ff00]Eve").u8(1).text(u"[sup]hi[/sup]"));
    const TChatData& priv = LastRow(2);
    EXPECT_EQ(priv.SpeakerID, 42u);
    EXPECT_EQ(priv.SpeakerName, GFunction::EscapeMarkup(u"[00ff00]Eve"));
    EXPECT_EQ(priv.ContentStr, GFunction::EscapeMarkup(u"[sup]hi[/sup]"));
    EXPECT_NE(priv.ContentStr, u"[sup]hi[/sup]");
    EXPECT_EQ(GData::mPlayerNameCacheDic.at(42), GFunction::EscapeMarkup(u"[00ff00]Eve"));

    // Co-op room, sticker: five rows.
    const std::size_t before = GData::mChatDataListAy[3].size();
    link.Deliver(110, 0, wire::Writer().u32(3).u8(4).u32(43).text(u"Bob").u8(2).u8(12));
    // The first of the five rows carries the sticker id; the old size is its index.
    EXPECT_EQ(GData::mChatDataListAy[3].size(), before + 5);
    EXPECT_EQ(GData::mChatDataListAy[3][before].StickerID, 12);

    // Five-star announcement in the lobby.
    link.Deliver(110, 0, wire::Writer().u32(4).u8(1).u16(1).u32(0).u8(3).u32(44).text(u"[i]Cy").u16(10001));
    const TChatData& star = LastRow(1);
    // Checks only how the row begins, because the rest depends on the name shown for 10001.
    EXPECT_EQ(star.ReceiverID, 0xFFFFFFFFu);
    EXPECT_EQ(star.ContentStr.rfind(GFunction::EscapeMarkup(u"[i]Cy"), 0), 0u);
    EXPECT_EQ(GData::mPlayerNameCacheDic.at(44), GFunction::EscapeMarkup(u"[i]Cy"));

    // Guild notice: the table's text keeps its markup, the player's argument does not.
    link.Deliver(110, 0, wire::Writer().u32(5).u8(3).u32(0).u8(4).u16(4711).u32(99).text(u"[b]Dan"));
    EXPECT_EQ(LastRow(3).ContentStr, u"[b]" + GFunction::EscapeMarkup(u"[b]Dan") + u"[/b] joined");

    // Co-op invitation: a link row with the room id.
    link.Deliver(110, 0, wire::Writer().u32(6).u8(2).u32(45).text(u"Fay").u8(5).u32(0).text(u"Fay").u32(777));
    const TChatData& invite = LastRow(2);
    EXPECT_EQ(invite.SpeakerID, 0xFFFFFFFFu);
    EXPECT_TRUE(invite.SpeakerName.empty());
    // A link row has no speaker and carries its target in ReceiverID, here room 777.
    EXPECT_EQ(invite.ReceiverID, 777u);
    EXPECT_EQ(invite.ContentStr, u"Fay invites you to room 777");
    // Two private rows, two guild rows and one room row make 5. The lobby's two messages and the
    // blank rows stay out of the count.
    EXPECT_EQ(GFunction::GetMsgNum(), 5) << "private, guild and room rows, none read";
}

TEST_F(ChatMessagesTest, HostileRoomKindsAndCutMessagesChangeNothing) {
    // One good message first, so the rows and the cache compared at the end are not empty.
    link.Deliver(110, 0, wire::Writer().u32(1).u8(2).u32(42).text(u"Eve").u8(1).text(u"kept"));
    const std::size_t rows = Rows();
    const auto cache = GData::mPlayerNameCacheDic;
    t.log().clear();
    // An unknown room kind reads its kind and is dropped by the log.
    link.Deliver(110, 0, wire::Writer().u32(1).u8(9).u8(1).text(u"nowhere"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "chat row of room kind 9 dropped"));
    // A text whose length runs past the frame.
    link.Deliver(110, 0, wire::Writer().u32(1).u8(2).u32(46).text(u"Gil").u8(1).u16(500).u16('x'));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "the chat message (110,0) is cut short"));
    // A log whose count promises more entries than it brings.
    link.Deliver(110, 4, wire::Writer().u8(3).u32(47).text(u"Hal").u32(1).u8(1).text(u"one"));
    // The first entry, Hal's, is complete and is still not kept: a log is taken whole or not at
    // all. The same goes for a name read before the cut, so neither Gil nor Hal may turn up in the
    // cache.
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "the chat log (110,4) is cut short"));
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(GData::mPlayerNameCacheDic, cache);
}

TEST_F(ChatMessagesTest, LogRowsArriveReadUnderTheRoomAskedFor) {
    // A log frame does not say which room it belongs to. The rows go to the room last asked for,
    // so this has to be set before each delivery.
    GData::mNowAskingRoom = 1;
    GData::mFirstChatLogReceived = false;
    link.Deliver(110, 4,
                 wire::Writer()
                     .u8(3)
                     .u32(50)
                     .text(u"[u]Ivy")
                     .u32(100)
                     .u8(1)
                     .text(u"[c]text")
                     .u32(51)
                     .text(u"Jon")
                     .u32(101)
                     .u8(2)
                     .u8(4)
                     .u32(0)
                     .text(u"")
                     .u32(102)
                     .u8(3));
    const auto& lobby = GData::mChatDataListAy[0];
    // Text takes three rows and a sticker five, and the entry of kind 3, which brings no content,
    // takes three as well. The entries therefore start at 0, 3 and 8.
    ASSERT_EQ(lobby.size(), 3u + 5u + 3u);
    EXPECT_TRUE(lobby[0].isRead);
    EXPECT_EQ(lobby[0].ChannelID, 1);
    EXPECT_EQ(lobby[0].RoomKind, 1);
    EXPECT_EQ(lobby[0].ContentStr, GFunction::EscapeMarkup(u"[c]text"));
    EXPECT_EQ(lobby[3].StickerID, 4);
    EXPECT_TRUE(lobby[8].ContentStr.empty());
    EXPECT_EQ(GData::mPlayerNameCacheDic.at(50), GFunction::EscapeMarkup(u"[u]Ivy"));
    // Speaker 0 with an empty name must not enter the cache.
    EXPECT_FALSE(GData::mPlayerNameCacheDic.contains(0));
    EXPECT_TRUE(GData::mFirstChatLogReceived);

    GData::mNowAskingRoom = 3;
    link.Deliver(110, 4, wire::Writer().u8(1).u32(52).text(u"Kim").u32(103).u8(1).text(u"g"));
    // Log entries bring no channel number: lobby rows get 1, as checked above, and guild rows 0.
    EXPECT_EQ(GData::mChatDataListAy[2][0].ChannelID, 0);
    EXPECT_EQ(GFunction::GetMsgNum(), 0) << "log rows never raise the badge";

    // An empty log sets the flag as well: it stands for an answer received, not for rows.
    GData::mFirstChatLogReceived = false;
    link.Deliver(110, 4, wire::Writer().u8(0));
    EXPECT_TRUE(GData::mFirstChatLogReceived);
}

TEST_F(ChatMessagesTest, OwnMessageResultsReachTheWindowShown) {
    UI_TeamFightRoom::Inst()->Show(true);
    link.Deliver(110, 1, wire::Writer().u8(1));
    EXPECT_EQ(UI_TeamFightRoom::Inst()->LastFailText(), u"not online");
    // Both windows are shown from here on, and the chat window is the one that gets the result.
    // The log is cleared before the check that the room window stayed out of it.
    UI_Chat::Inst()->Show(true);
    t.log().clear();
    link.Deliver(110, 1, wire::Writer().u8(0));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_Chat) AddMyMsg"));
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "(UI_TeamFightRoom) AddMyMsg"));
    link.Deliver(110, 1, wire::Writer().u8(1));
    EXPECT_EQ(UI_Chat::Inst()->LastFailText(), u"not online");
    t.log().clear();
    // Only result 0 adds the player's message: neither 2 for sub 1 nor 1 for sub 3 does.
    link.Deliver(110, 1, wire::Writer().u8(2));
    link.Deliver(110, 3, wire::Writer().u8(1));
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "AddMyMsg"));
    link.Deliver(110, 3, wire::Writer().u8(0));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_Chat) AddMyMsg"));
    link.Deliver(110, 2, wire::Writer().u8(0));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_Chat) UpdateFilter"));
}

}  // namespace
