// The chat log: row groups, the 200-message cap of every channel over long runs, the unread badge, the windows
// it tells, the filter switch and the log fetch after the second server's login.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "support/net/SecondServerLink.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_Chat.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

class ChatLogTest : public ::testing::Test {
protected:
    ChatLogTest() {
        GData::ResetStore();
        GFunction::ClearChatLog();
    }
    ~ChatLogTest() override {
        GFunction::ClearChatLog();
        GData::ResetStore();
    }

    static TChatData ChatRow(std::uint8_t roomKind, std::uint32_t serial, bool sticker, bool isRead) {
        TChatData row;
        row.RoomKind = roomKind;
        row.SpeakerID = 7;
        row.ReceiverID = serial;  // names the message, so the test sees which ones stayed
        row.isRead = isRead;
        row.StickerID = sticker ? 3 : 255;
        row.ContentStr = sticker ? u"" : u"hello";
        return row;
    }
    static bool Has(std::int32_t level, const std::string& text, engine::testkit::TestEngine& t) {
        return t.log().contains(static_cast<engine::LogLevel>(level), text);
    }

    engine::testkit::TestEngine t;
};

// A model of one channel: the messages it should hold, newest last.
struct ChatLogModelMsg {
    std::uint32_t serial;
    bool sticker;
    bool isRead;
};

TEST_F(ChatLogTest, EveryChannelKeepsItsNewestTwoHundredOverFiveHundredMessages) {
    std::array<std::deque<ChatLogModelMsg>, 4> model;
    for (std::uint32_t i = 1; i <= 500; ++i) {
        for (std::uint8_t room = 1; room <= 4; ++room) {
            // Stickers and read rows in patterns that differ by channel, so groups of 3 and 5 rows mix.
            const bool sticker = (i + room) % 3 == 0;
            const bool isRead = (i * room) % 4 == 0;
            GFunction::AddChatData(ChatRow(room, i, sticker, isRead));
            auto& m = model[room - 1u];
            m.push_back({i, sticker, isRead});
            if (m.size() > GFunction::CHAT_MSG_MAX) m.pop_front();
        }
        if (i % 50 != 0 && i != 201) continue;
        std::int32_t unread = 0;
        for (std::size_t ch = 0; ch < 4; ++ch) {
            SCOPED_TRACE(testing::Message() << "after " << i << " messages, channel " << ch);
            const auto& list = GData::mChatDataListAy[ch];
            const auto& m = model[ch];
            ASSERT_EQ(GData::mRealMsgAy[ch], m.size());
            // Walk the rows group by group against the model.
            std::size_t row = 0;
            for (const ChatLogModelMsg& msg : m) {
                ASSERT_LT(row, list.size());
                EXPECT_EQ(list[row].ReceiverID, msg.serial);
                EXPECT_EQ(list[row].isRead, msg.isRead);
                const std::size_t blanks = msg.sticker ? 4 : 2;
                for (std::size_t b = 1; b <= blanks; ++b) {
                    ASSERT_LT(row + b, list.size());
                    EXPECT_TRUE(list[row + b].IsEmpty()) << "blank row " << b;
                }
                row += 1 + blanks;
                if (ch > 0 && !msg.isRead) ++unread;
            }
            EXPECT_EQ(row, list.size());
        }
        EXPECT_EQ(GFunction::GetMsgNum(), unread) << "the lobby and the blank rows never count";
    }
    EXPECT_EQ(GData::mChatDataListAy[0].front().ReceiverID, 301u);
}

TEST_F(ChatLogTest, AStickerTakesFiveRowsATextThreeAndTheTwoHundredAndFirstPushesTheOldestOut) {
    GFunction::AddChatData(ChatRow(2, 1, true, false));
    EXPECT_EQ(GData::mChatDataListAy[1].size(), 5u);
    GFunction::AddChatData(ChatRow(2, 2, false, false));
    EXPECT_EQ(GData::mChatDataListAy[1].size(), 8u);
    for (std::uint32_t i = 3; i <= 200; ++i) GFunction::AddChatData(ChatRow(2, i, false, true));
    EXPECT_EQ(GData::mChatDataListAy[1].front().ReceiverID, 1u) << "200 messages push nothing out";
    EXPECT_EQ(GFunction::GetMsgNum(), 2);
    GFunction::AddChatData(ChatRow(2, 201, false, true));
    EXPECT_EQ(GData::mChatDataListAy[1].front().ReceiverID, 2u) << "the sticker went with its four blank rows";
    EXPECT_EQ(GData::mChatDataListAy[1].size(), 200u * 3u);
    EXPECT_EQ(GFunction::GetMsgNum(), 1);
}

TEST_F(ChatLogTest, RowsOfAnUnknownRoomKindAreDroppedWithALogLine) {
    for (const std::uint8_t kind : {0, 5, 255}) {
        SCOPED_TRACE(int(kind));
        t.log().clear();
        GFunction::AddChatData(ChatRow(kind, 1, false, false));
        EXPECT_TRUE(Has(int(engine::LogLevel::Error), "chat row of room kind " + std::to_string(kind) + " dropped", t));
        for (std::size_t ch = 0; ch < 4; ++ch) {
            EXPECT_TRUE(GData::mChatDataListAy[ch].empty());
            EXPECT_EQ(GData::mRealMsgAy[ch], 0);
        }
    }
}

// A count left behind by lists emptied without it (a return to the title before the counts were reset) must not
// cut into a later list or let it grow past the cap.
TEST_F(ChatLogTest, ACountThatDisagreesWithItsListStillKeepsTheCap) {
    GData::mRealMsgAy[2] = 200;
    GFunction::AddChatData(ChatRow(3, 1, true, false));
    EXPECT_EQ(GData::mRealMsgAy[2], 1);
    EXPECT_EQ(GData::mChatDataListAy[2].size(), 5u);

    GData::mChatDataListAy[3].clear();
    GData::mRealMsgAy[3] = 7;
    GFunction::AddChatData(ChatRow(4, 2, false, false));
    EXPECT_EQ(GData::mRealMsgAy[3], 1);
    EXPECT_EQ(GData::mChatDataListAy[3].size(), 3u);
}

TEST_F(ChatLogTest, ANewRowTellsTheChatWindowShownAndTheBadgeShown) {
    struct Case {
        bool chat, room, home, lobby;
        const char* panel;  // the window whose panel is told; nullptr for none
        const char* badge;
    };
    const Case cases[] = {
        {true, true, true, true, "(UI_Chat) UpdateChatPanel 2", "(UI_Home) UpdateMsgNum"},
        {false, true, false, true, "(UI_TeamFightRoom) UpdateChatPanel 2", "(UI_TeamFightMain) UpdateMsgNum"},
        {false, false, false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        UI_Chat::Inst()->Show(c.chat);
        UI_TeamFightRoom::Inst()->Show(c.room);
        UI_Home::Inst()->Show(c.home);
        UI_TeamFightMain::Inst()->Show(c.lobby);
        t.log().clear();
        GFunction::AddChatData(ChatRow(2, 1, false, false));
        const int panels = t.log().contains(engine::LogLevel::Info, "UpdateChatPanel");
        EXPECT_EQ(panels, c.panel ? 1 : 0);
        if (c.panel) {
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, c.panel));
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, c.badge));
        } else {
            EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "UpdateMsgNum"));
        }
    }
}

TEST_F(ChatLogTest, StickerNamesHaveAtLeastTwoDigits) {
    EXPECT_EQ(GFunction::GetStickerName(3), "SI03");
    EXPECT_EQ(GFunction::GetStickerName(12), "SI12");
    EXPECT_EQ(GFunction::GetStickerName(100), "SI100");
}

TEST_F(ChatLogTest, TheFilterRequestCarriesTheValuesFromBeforeTheFlip) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    GPlayerPrefs::IsLobbyFilterOFF(false);
    GPlayerPrefs::IsGuildFilterOFF(true);
    link.ClearSent();
    GFunction::SendChatFilter(GFunction::EFilterType::Lobby);
    t.step(1);
    EXPECT_TRUE(GPlayerPrefs::IsLobbyFilterOFF());
    EXPECT_TRUE(GPlayerPrefs::IsGuildFilterOFF());
    GFunction::SendChatFilter(GFunction::EFilterType::Guild);  // waits behind the first; sent all the same
    EXPECT_FALSE(GPlayerPrefs::IsGuildFilterOFF());
    GFunction::SendChatFilter(GFunction::EFilterType::None);
    t.step(1);
    EXPECT_EQ(link.Requests(110, 2), (std::vector<std::vector<std::uint8_t>>{{0, 1}, {1, 1}, {1, 0}}));
}

TEST_F(ChatLogTest, TheLogIsAskedForLobbyThenGuildOncePerLogin) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    EXPECT_EQ(link.Requests(110, 4), (std::vector<std::vector<std::uint8_t>>{{0}, {1}}));
    EXPECT_EQ(GData::mNowAskingRoom, 3);
    EXPECT_TRUE(GData::mFirstChatLogReceived);

    // A second start after both logs ends at once.
    link.ClearSent();
    FrameTaskManager::StartFrameTaskEx(GFunction::GetChatLog());
    t.step(3);
    EXPECT_TRUE(link.Requests(110, 4).empty());

    // After a return to the title the next login asks again.
    GFunction::ClearChatLog();
    FrameTaskManager::StartFrameTaskEx(GFunction::GetChatLog());
    t.step(2);
    EXPECT_EQ(link.Requests(110, 4), (std::vector<std::vector<std::uint8_t>>{{0}}));
    EXPECT_EQ(GData::mNowAskingRoom, 1);
    // A second fetch started while the first waits asks for nothing more.
    FrameTaskManager::StartFrameTaskEx(GFunction::GetChatLog());
    t.step(2);
    EXPECT_EQ(link.Requests(110, 4).size(), 1u);
}

}  // namespace
