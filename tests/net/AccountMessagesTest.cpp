// Main 2 besides the player data: login rewards and events, binding answers, affection, building levels.

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "stage/GStageRound.h"
#include "support/net/WireCodec.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Binding.h"
#include "ui/system/UI_Login.h"

#include <gtest/gtest.h>

namespace {

// Resets the shared static state before and after each test, because it outlives the fixture.
// Messages go straight to a handler of the socket object, so no server takes part.
class AccountMessagesTest : public ::testing::Test {
protected:
    AccountMessagesTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        // The destructor does not name this list, so a test that counts new meetings relies on
        // this line to start from empty.
        UI_Meet::mNewMeetList.clear();
        socket = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
    }
    ~AccountMessagesTest() override {
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // Calls one handler directly, past the dispatch by message number, with exactly the bytes
    // written, so a payload may be too short or empty. Each call fills a fresh packet, so nothing
    // is left over from the message before.
    template <class Handler>
    void Deliver(Handler handler, const wire::Writer& w) {
        PacketData pd;
        pd.PushBytes(w.bytes());
        (socket->*handler)(pd);
    }

    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
};

// The account-use answer is the login page's alone: with no page up it opens nothing and asks nothing.
TEST_F(AccountMessagesTest, AnAccountUseAnswerWithNoLoginPageUpIsDropped) {
    for (const std::uint8_t inUse : {0, 1, 2}) {
        Deliver(&QEVProtocol::NetMsg_001_020, wire::Writer().u8(inUse));
        // Gives a page or box that would open in a later frame the chance to appear before the
        // checks.
        t.step(2);
        EXPECT_FALSE(UI_Login::IsExist()) << int(inUse);
        EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << int(inUse);
    }
    // Has to stand before the empty message below, which logs an error on purpose.
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0u) << t.log().dump();
    Deliver(&QEVProtocol::NetMsg_001_020, wire::Writer());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "cut short"));
}

TEST_F(AccountMessagesTest, LoginRewardsAndEventsQueueWhatTheyCarry) {
    // The second byte is the number that is queued, the third the resign count. With 0 in the
    // second, the check flag and the count are still set but no entry is made.
    Deliver(&QEVProtocol::NetMsg_002_004, wire::Writer().u8(5).u8(0).u8(2));
    EXPECT_TRUE(GData::mIsCheckLoginReward);
    EXPECT_EQ(GData::mLoginRewardResignCount, 2);
    EXPECT_TRUE(GData::mLoginRewardDay.empty()) << "count 0 queues nothing";
    Deliver(&QEVProtocol::NetMsg_002_004, wire::Writer().u8(5).u8(3).u8(0));
    ASSERT_EQ(GData::mLoginRewardDay.size(), 1u);
    EXPECT_EQ(GData::mLoginRewardDay.front().getNum, 3);

    // Only the 7 becomes an event; the zeros around it add no entries.
    Deliver(&QEVProtocol::NetMsg_002_005, wire::Writer().u16(0).u16(7).u16(0).u8(4));
    ASSERT_EQ(GData::mLoginRewardEvent.size(), 1u);
    EXPECT_EQ(GData::mLoginRewardEvent.front().eventID, 7);
    EXPECT_EQ(GData::mLoginRewardEvent.front().day, 0);
    EXPECT_TRUE(GData::mIsCheckLoginReward2);

    // One byte where the handler needs more. The single entry is the one queued above, so a cut
    // answer neither adds to the queue nor clears it.
    Deliver(&QEVProtocol::NetMsg_002_004, wire::Writer().u8(5));
    EXPECT_EQ(GData::mLoginRewardDay.size(), 1u) << "a cut answer is dropped";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "cut short"));
}

// The account and password that a binding answer echoes reach the binding screen and no log line.
TEST_F(AccountMessagesTest, TheBindingAnswerNeverLogsTheAccount) {
    // Called for its effect: the screen has to exist before the answer arrives, as the answer is
    // passed to it.
    UI_Binding::Inst();
    Deliver(&QEVProtocol::NetMsg_002_009, wire::Writer().u8(0).text(u"acct-9z").text(u"pw-secret-1"));
    EXPECT_EQ(GPlayerPrefs::AccountName(), u"acct-9z");
    EXPECT_EQ(GPlayerPrefs::Password(), u"pw-secret-1");
    // Looks through the lines of every level in their formatted form, so a value added by
    // formatting would be found too.
    for (const engine::LogLine& line : t.log().lines()) {
        EXPECT_EQ(line.formatted().find("acct-9z"), std::string::npos) << line.formatted();
        EXPECT_EQ(line.formatted().find("pw-secret-1"), std::string::npos) << line.formatted();
    }
    // A refusal carries the result byte alone, with no texts after it, and leads to the message
    // box with text 50200.
    Deliver(&QEVProtocol::NetMsg_002_009, wire::Writer().u8(1));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50200);
}

// Only a 0 answer continues the lost battle; a stage round under way hears of it first.
TEST_F(AccountMessagesTest, TheDefeatContinueAnswerContinuesOnlyOnZero) {
    struct Case {
        std::uint8_t result;
        bool inRound;
        int roundCalls;
        int continues;
    };
    // The log is not cleared between cases, so each one is judged by its increase: the running
    // totals are 1, 2, 2, 2, which gives 1, 1, 0, 0.
    int continuesSoFar = 0;
    for (const Case& c : {Case{0, false, 0, 1}, Case{0, true, 1, 1}, Case{1, true, 0, 0}, Case{255, false, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        GStageRound::mMainPhase = c.inRound ? ERoundMainPhase::BATTLE : ERoundMainPhase::NONE;
        GStageRound::mRebornAnswerCount = 0;
        // Set to true beforehand, so the false expected after a 0 answer in a round must have been
        // written by that answer.
        GStageRound::mLastRebornAnswer = true;
        Deliver(&QEVProtocol::NetMsg_002_012, wire::Writer().u8(c.result));
        EXPECT_EQ(GStageRound::mRebornAnswerCount, c.roundCalls);
        if (c.roundCalls > 0) {
            EXPECT_FALSE(GStageRound::mLastRebornAnswer);
        }
        int continues = 0;
        // The continuation is seen only through this log line, so a change to its sender or text
        // breaks the count.
        for (const engine::LogLine& line : t.log().lines())
            continues += line.sender == "BattlePhaseCtrl" && line.text == "battleLoseContinue";
        EXPECT_EQ(continues - continuesSoFar, c.continues);
        continuesSoFar = continues;
    }
    GStageRound::mMainPhase = ERoundMainPhase::NONE;
    Deliver(&QEVProtocol::NetMsg_002_012, wire::Writer());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "cut short"));
}

TEST_F(AccountMessagesTest, AffectionAndBuildings) {
    // Only a character of the collection table is presented as new.
    TCardCollectInfo collected;
    collected.charId = 1001;
    collected.npcId = 10012;
    // Keyed by the npcId, which is the number the message carries, and not by the charId.
    GData::mCardCollectInfoDic.insert_or_assign(10012, collected);
    Deliver(&QEVProtocol::NetMsg_002_015, wire::Writer().u16(10012).u16(0));
    EXPECT_EQ(GData::mPlayerCollectData.size(), 1u);
    EXPECT_EQ(UI_Meet::mNewMeetList, (std::vector<std::uint16_t>{10012}));
    // The same character again with a new value: the existing record is updated to 30 and the list
    // of new meetings stays as it was.
    Deliver(&QEVProtocol::NetMsg_002_015, wire::Writer().u16(10012).u16(30));
    EXPECT_EQ(GData::mPlayerCollectData[10012].kizuna, 30);
    EXPECT_EQ(UI_Meet::mNewMeetList.size(), 1u) << "a known character is not met again";

    Deliver(&QEVProtocol::NetMsg_002_017, wire::Writer().u8(1).u8(4));
    Deliver(&QEVProtocol::NetMsg_002_017, wire::Writer().u8(2).u8(6));
    // Kind 1 sets the lounge and kind 2 the laboratory. Kind 3 touches neither, so the two levels
    // stay at 4 and 6.
    Deliver(&QEVProtocol::NetMsg_002_017, wire::Writer().u8(3).u8(9));
    EXPECT_EQ(GData::LoungeLevel, 4);
    EXPECT_EQ(GData::LaboratoryLevel, 6);
}

}  // namespace
