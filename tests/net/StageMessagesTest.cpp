// Main 7 from the game server: entering a stage with every result code, the stage battle's start and finish, and
// the quick stage. Each frame is written by the servers' own codec and dispatched by its numbers.

#include "app/Secrets.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "support/net/WireCodec.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/event/UI_EventSquare.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace StageMessagesTest_cpp {

// The socket connects to this host and port, and Send and SentCount look up the test endpoint by
// the same pair. All three must agree, or frames would go to a peer that the client is not
// connected to.
constexpr const char* kHost = "game.test";
constexpr std::uint16_t kPort = 5173;
// A stage the table has, with a cost the player can pay, and one whose cost needs a refill.
constexpr std::int32_t kCheapStage = 100101;
// The fixture gives the player 10 points: the cheap stage costs 5 and can be paid, this one costs
// 50 and cannot.
constexpr std::int32_t kDearStage = 100102;
// The fixture puts no table entry in for this stage. The refusal test uses it where the event
// square, not the explore list, is expected to reset.
constexpr std::int32_t kActivityStage = 1000005;

// Joins a connected client socket to a simulated server peer. The game state behind it is static
// and outlives a single test, so it is reset both before and after each one. A test usually sets
// the state it needs, passes a body to Send and then reads the statics that the handler wrote.
class StageMessagesTest : public ::testing::Test {
protected:
    // The resets come first so that the two stages and the points go into a fresh store. The
    // connect comes before the first Send, which uses the socket pointer. The members at the end
    // of the class are already initialised when this body runs.
    StageMessagesTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        ResetStageState();
        TStageData cheap;
        cheap.stageID = kCheapStage;
        cheap.energyCost = 5;
        // The single step must exist because the entry test writes into stageStepDataAy[0]. Its
        // terrain 3 comes back as BattleSys::mBattleField once the stage is entered.
        cheap.stageStepDataAy.resize(1);
        cheap.stageStepDataAy[0].terrianType = 3;
        GData::mStageDic[kCheapStage] = cheap;
        // Copied after the cheap stage is filled in, so both share the step and its terrain and
        // differ in id and cost alone.
        TStageData dear = cheap;
        dear.stageID = kDearStage;
        dear.energyCost = 50;
        GData::mStageDic[kDearStage] = dear;
        // Must stay between the two costs, 5 and 50. At 50 or more no refill would be needed, and
        // below 5 the cheap stage would need one too.
        GData::mRoleData.nowAct = 10;
        GData::mRoleData.maxAct = 100;
        // EXPECT is used because gtest's fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(net_test::ConnectSocket(t, socket, kHost, kPort));
        Send(1, 1, wire::Writer());
    }
    // This body runs before the members are destroyed, so the test engine still exists while the
    // static state is reset.
    ~StageMessagesTest() override {
        ResetStageState();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // Also called between the cases of a loop, so that one case's counts and flags do not satisfy
    // the next. It leaves GData, the message box and the refill window alone; a test that depends
    // on those between cases has to set or close them itself.
    static void ResetStageState() {
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
        GStageRound::mStopCount = 0;
        GStageRound::mLastStop = {};
        GStageRound::mEnterStageCount = 0;
        GStageRound::mRoundInfo.grandTotalBattleItem.clear();
        GStageMgr::StageID = 0;
        GStageMgr::mStageSN = 0;
        GStageMgr::mNowInBattle = false;
        GStageMgr::mBattleWinLose = 0;
        GStageMgr::mIsStageOver = false;
        GStageMgr::ClearProcEvtList();
        // An index of -1 stands for no event list. The tests take 0 or more as proof that one was
        // handed on.
        GStageAdvMgr::mAdvEvtListIndex = -1;
        // Starts off every terrain value used here, so the 3 expected after an entry must have
        // been written by that entry.
        BattleSys::mBattleField = -1;
        BattleSys::mBattleSN = 0;
        BattleMemory::mDeleteCount = 0;
        // A saved list position, so that a reset shows.
        UI_ExploreList::mNowStageListY = {0.0f, 5.0f};
        UI_EventSquare::mResetCount = 0;
        UI_ExploreSetting::mGotoStage = 0;
        UI_ExploreSetting::mIsQuickStage = false;
        UI_BattleFinish::mDic_BattleTeamMemberData.clear();
        UI_BattleFinish::mRewards.clear();
    }
    // The server's answer to a request of those numbers.
    void Send(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        // The request is noted before its answer is delivered, so each frame sent here comes in as
        // a reply to something asked.
        socket->NoteAsked(main, sub);
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, w.bytes());
        // Scrambles the finished frame in place, so it has to come after serverFrame and before
        // deliver. The same byte from Secrets is used in SentCount to read the client's frames.
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kHost, kPort).peer().deliver(frame);
        // Delivery alone runs no handler. The engine is stepped here so that callers can check
        // results as soon as Send returns; a few tests step further for the result screen.
        t.step(2);
    }
    // Gives 0 when the box is hidden, whatever text it showed last. That is why 0 in the case
    // tables means that no box is expected.
    std::int32_t BoxShown() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? box->Shown().strID : 0;
    }
    // The requests of those numbers the client has sent.
    int SentCount(std::uint8_t main, std::uint8_t sub) {
        const Secrets& s = Secrets::Get();
        int n = 0;
        // Each call cuts the written bytes with a fresh cutter, and a frame whose two numbers both
        // match adds 1. Callers compare a count taken before a message with one taken after it, so
        // earlier requests do not matter.
        for (const wire::ClientFrame& f :
             wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
                 .feed(t.net().endpoint(kHost, kPort).peer().written()))
            n += f.main == main && f.sub == sub;
        return n;
    }
    bool RefillOffered() { return UI_ApAdd::ExistAndVisible(); }

    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
};

// One refusal and all that it should cause. In the table a running round takes the stop in place
// of the box: where roundRuns is true, box is 0 and roundStops is 1, and where it is false there
// is no stop.
struct EnterStageCase {
    std::uint8_t result;
    std::int32_t stageId;
    bool roundRuns;
    std::int32_t box;  // text of the message box; 0 for none
    int roundStops;    // the round was stopped with its own box
    int listResets;    // explore list or event square reset
    bool refill;       // the refill pop-up opened
};

TEST_F(StageMessagesTest, EveryEnterStageRefusalReachesItsBoxOrTheRound) {
    // Result 1 shows the pattern: with no round it opens box 10009, with a round it stops the
    // round once, and both ways it resets one list. Results 5, 8 and 9 have a box but reset no
    // list. Results 10 and 255 are silent without a round, yet still stop a running one.
    const std::vector<EnterStageCase> cases = {
        {1, kCheapStage, false, 10009, 0, 1, false},  {3, kCheapStage, false, 10009, 0, 1, false},
        {1, kCheapStage, true, 0, 1, 1, false},       {2, kCheapStage, false, 10010, 0, 1, false},
        {2, kCheapStage, true, 0, 1, 1, false},       {4, kCheapStage, false, 10035, 0, 1, false},
        {4, kActivityStage, true, 0, 1, 1, false},    {5, kCheapStage, false, 50228, 0, 0, false},
        {5, kCheapStage, true, 0, 1, 0, false},       {6, kCheapStage, false, 0, 0, 0, true},
        {7, kCheapStage, false, 110014, 0, 1, false}, {7, kActivityStage, true, 0, 1, 1, false},
        {8, kCheapStage, false, 50295, 0, 0, false},  {8, kCheapStage, true, 0, 1, 0, false},
        {9, kCheapStage, false, 50296, 0, 0, false},  {9, kCheapStage, true, 0, 1, 0, false},
        {10, kCheapStage, false, 0, 0, 0, false},     {10, kCheapStage, true, 0, 1, 0, false},
        {255, kCheapStage, false, 0, 0, 0, false},    {255, kCheapStage, true, 0, 1, 0, false},
    };
    for (const EnterStageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << int(c.result) << " stage " << c.stageId << " round "
                                        << c.roundRuns);
        ResetStageState();
        // ResetStageState does not close the box or the refill window. Left open, either would be
        // counted as the next case's result.
        UI_MsgBox::Inst()->Close();
        if (UI_ApAdd::IsExist()) UI_ApAdd::CloseAndDestroy();
        t.step(1);
        // Set after ResetStageState, which puts the phase back to NONE.
        GStageRound::mMainPhase = c.roundRuns ? ERoundMainPhase::BATTLE : ERoundMainPhase::NONE;
        // Result 6 checks the stage chosen in the settings, which needs a refill; the message's stage does not.
        UI_ExploreSetting::mGotoStage = kDearStage;
        wire::Writer w;
        // A refusal's body ends after the stage id. The serial and the event kind follow only with
        // result 0, as the entry test writes them.
        w.u8(c.result).i32(c.stageId);
        Send(7, 6, w);
        EXPECT_EQ(BoxShown(), c.box);
        EXPECT_EQ(GStageRound::mStopCount, c.roundStops);
        // Here the stop itself carries the request to show a box, which is why BoxShown is 0 in
        // these rows. A refused battle start works the other way round: the box is already up and
        // the stop asks for none.
        if (c.roundStops) {
            EXPECT_TRUE(GStageRound::mLastStop.isShowMsgBox);
            EXPECT_TRUE(GStageRound::mLastStop.isStageEnd);
            EXPECT_FALSE(GStageRound::mLastStop.isConnectError);
            EXPECT_EQ(GStageRound::mLastStop.boxDepth, 495);
        }
        // The list position starts at 5 and reads 0 after a reset, which counts as 1; the event
        // square adds its own count. An explore stage gives 1 + 0 and the activity stage 0 + 1.
        // Resetting both would give 2 and fail.
        EXPECT_EQ((UI_ExploreList::mNowStageListY.y == 0.0f ? 1 : 0) + UI_EventSquare::mResetCount, c.listResets);
        if (c.listResets) {
            EXPECT_EQ(UI_EventSquare::mResetCount, c.stageId == kActivityStage ? 1 : 0);
        }
        EXPECT_EQ(RefillOffered(), c.refill);
        EXPECT_FALSE(GData::mIsNowStage);
        EXPECT_EQ(GStageMgr::StageID, 0);
    }
}

TEST_F(StageMessagesTest, EnteringAStageHandsOnTheEventListAndEntersAfterThePoints) {
    // A step with a battle, so that the entered stage waits for the battle's start.
    GData::mStageDic[kCheapStage].stageStepDataAy[0].mainEvtCompAy[0].praValAy = {0, 9, 0};
    GData::mStageStatDic[kCheapStage] = 0;
    struct Case {
        std::uint8_t eventKind;
        bool listHanded;
    };
    // Only kind 1 hands on a list, and it does so even with an event count of 0: the index, not
    // the number of events, shows that the list arrived.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(int(c.eventKind));
        ResetStageState();
        // This flag lives in GData and survives ResetStageState. Without this line the first
        // case's entry would make the later checks pass by itself.
        GData::mIsNowStage = false;
        GStageRound::mMainPhase = ERoundMainPhase::BATTLE;
        wire::Writer w;
        // The fixed head is result, stage, 32-bit serial and event kind. What follows depends on
        // the kind: nothing for 0, a count byte for 1, a 16-bit value for 2. A wrong tail would
        // make the message cut short or too long.
        w.u8(0).i32(kCheapStage).u32(4242).u8(c.eventKind);
        if (c.eventKind == 2) w.u16(7);
        if (c.eventKind == 1) w.u8(0);
        Send(7, 6, w);
        EXPECT_TRUE(GData::mIsNowStage);
        EXPECT_EQ(GStageAdvMgr::mAdvEvtListIndex >= 0, c.listHanded);
        EXPECT_EQ(GStageRound::mEnterStageCount, 1);
        EXPECT_EQ(BattleSys::mBattleField, 3);
        EXPECT_EQ(GStageMgr::StageID, kCheapStage);
        EXPECT_EQ(GStageMgr::mStageSN, 4242u);
        EXPECT_EQ(BoxShown(), 0);
    }
}

TEST_F(StageMessagesTest, BattleStartSucceedsOnOneAndRestartsOtherwise) {
    // Results 0 and 2 both open box 315, but only 0 also stops the round, so the two columns have
    // to be checked separately.
    struct Case {
        std::uint8_t result;
        bool cut;
        bool started;
        int box;
        int roundStops;
    };
    // A start cut short starts nothing and keeps the saved battle.
    for (const Case c : {Case{1, false, true, 0, 0}, Case{0, false, false, 315, 1}, Case{2, false, false, 315, 0},
                         Case{1, true, false, 0, 0}}) {
        SCOPED_TRACE(int(c.result));
        ResetStageState();
        UI_MsgBox::Inst()->Close();
        GStageMgr::StageID = kCheapStage;
        GStageRound::mMainPhase = ERoundMainPhase::BATTLE;
        wire::Writer w;
        // battle 9, serial 77, win kind 1, no waves, no exploration buffs
        w.u8(c.result).u16(9).u32(77).u8(1).u16(0).u16(0).u8(0);
        // The last byte of the body. Leaving it out gives the cut case, whose result byte still
        // says success, so nothing but the missing end can hold the start back.
        if (!c.cut) w.u8(0);
        Send(7, 10, w);
        // The serial is 0 after the reset, so reading 77 means that the message was applied.
        EXPECT_EQ(BattleSys::mBattleSN == 77u, c.started);
        EXPECT_EQ(GStageMgr::mNowInBattle, c.started);
        EXPECT_EQ(BoxShown(), c.box);
        if (c.box != 0) {
            EXPECT_TRUE(UI_MsgBox::Inst()->Shown().wayOn);
        }
        EXPECT_EQ(GStageRound::mStopCount, c.roundStops);
        // The handler has already opened its own box, so the stop must not ask for a second one.
        if (c.roundStops) {
            EXPECT_FALSE(GStageRound::mLastStop.isShowMsgBox);
        }
        if (c.cut) {
            EXPECT_EQ(BattleMemory::mDeleteCount, 0);
        }
    }
}

TEST_F(StageMessagesTest, BattleFinishReadsMembersByTheirTeamSlotAndRewards) {
    // Slots in the message count from 1 and charIdx counts from 0. The member sent in slot 3 is
    // therefore charIdx[2] of the team in use, team 1, and that place must hold a character for
    // the member to be found.
    GData::mRoleData.BattleTeamUse = 1;
    GData::BattleTeam[1].charIdx[2] = 1004;
    GStageRound::mMainPhase = ERoundMainPhase::BATTLE;
    wire::Writer w;
    // Result, win check, affection, then character experience before player experience. The quick
    // stage message carries its two experience values in the opposite order.
    w.u8(0).u8(2).u16(7).i32(300).i32(400);
    // One member in slot 3, followed by its 30-byte card. The card's length is fixed, so a
    // different size would shift the rewards after it.
    w.u8(1).u8(3).raw(std::vector<std::uint8_t>(30, 0));
    w.u8(1).u8(6).u8(1).i32(11).i32(1);
    // The end report has to be registered before its answer arrives, under the same mode and
    // message numbers as the frame sent next.
    net_test::EndReportSent(EBattle::Normal, 7, 11);
    Send(7, 11, w);
    EXPECT_EQ(BattleMemory::mDeleteCount, 1);
    // ASSERT stops the test here, since the lines below index the first reward.
    ASSERT_EQ(UI_BattleFinish::mDic_BattleTeamMemberData.size(), 1u);
    ASSERT_EQ(UI_BattleFinish::mRewards.size(), 1u);
    EXPECT_EQ(UI_BattleFinish::mRewards[0].itemPraAy[0], 11);
    EXPECT_EQ(UI_BattleFinish::mCharExp, 300);
    EXPECT_EQ(UI_BattleFinish::mPlayerExp, 400);
    EXPECT_EQ(UI_BattleFinish::mAffection, 7);
    // Win check 2 is a loss.
    EXPECT_EQ(GStageMgr::mBattleWinLose, 2);
    // With a round running, the reward is also added to the round's running total, which the reset
    // had emptied.
    EXPECT_EQ(GStageRound::mRoundInfo.grandTotalBattleItem.size(), 1u);
}

TEST_F(StageMessagesTest, BattleFinishRefusalsAndBadSlotsEndInARestartBox) {
    struct Case {
        std::uint8_t result;
        std::int32_t box;
        std::uint8_t slot;  // for result 0: a member in this slot
    };
    for (const Case c : {Case{1, 315, 0}, Case{2, 317, 0}, Case{3, 315, 0}, Case{0, 315, 11}, Case{0, 315, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.result) << " slot " << int(c.slot));
        ResetStageState();
        UI_MsgBox::Inst()->Close();
        GStageRound::mMainPhase = ERoundMainPhase::BATTLE;
        wire::Writer w;
        w.u8(c.result);
        // Slots 0 and 11 name no slot of the team.
        if (c.result == 0) w.u8(1).u16(0).i32(0).i32(0).u8(1).u8(c.slot);
        // Slot 11 gets a full card and a reward count of 0, so its number is the only thing wrong
        // with the message. With slot 0 the body stops at the slot byte, and for results 1 to 3 it
        // is the result byte alone.
        if (c.slot != 0) w.raw(std::vector<std::uint8_t>(30, 0)).u8(0);
        net_test::EndReportSent(EBattle::Normal, 7, 11);
        Send(7, 11, w);
        // Results 1 to 3 are complete answers and delete the saved battle once. A result 0 with a
        // slot outside the team deletes nothing.
        EXPECT_EQ(BattleMemory::mDeleteCount, c.result == 0 ? 0 : 1) << "a refused report keeps the saved battle";
        EXPECT_EQ(BoxShown(), c.box);
        EXPECT_EQ(GStageRound::mStopCount, 1);
        EXPECT_TRUE(UI_BattleFinish::mDic_BattleTeamMemberData.empty());
        // The bad-slot bodies carry win check 1, so a 0 here shows that nothing read ahead of the
        // bad slot was applied.
        EXPECT_EQ(GStageMgr::mBattleWinLose, 0);
    }
}

// The end answers of the saving modes empty the saved battle only when they are whole: one empty or cut short
// leaves the battle to be resumed.
TEST_F(StageMessagesTest, TheSavedBattleIsEmptiedOnlyByAWholeEndAnswer) {
    struct Case {
        const char* name;
        std::uint8_t main, sub;
        wire::Writer w;
        int deleted;
    };
    wire::Writer finish;
    // The shortest whole finish: result 0, win check, affection, both experience values, then zero
    // members and zero rewards.
    finish.u8(0).u8(1).u16(7).i32(300).i32(400).u8(0).u8(0);
    // A refusal is whole with its single byte, so it deletes the saved battle, while a result 0
    // that stops before its end does not. For each mode the table has an empty answer, a cut one
    // and a whole one.
    std::vector<Case> cases{
        {"stage, empty", 7, 11, wire::Writer(), 0},
        {"stage, cut in its experience", 7, 11, wire::Writer().u8(0).u8(1).u16(7), 0},
        {"stage, whole", 7, 11, finish, 1},
        {"class, empty", 8, 6, wire::Writer(), 0},
        {"class, cut in its rank", 8, 6, wire::Writer().u8(0).u16(1), 0},
        {"class, refused", 8, 6, wire::Writer().u8(1), 1},
        {"endless tower, empty", 16, 26, wire::Writer(), 0},
        {"endless tower, cut in its floor", 16, 26, wire::Writer().u8(0).u8(1), 0},
        {"endless tower, over", 16, 26, wire::Writer().u8(1), 1},
        {"tower, empty", 17, 3, wire::Writer(), 0},
        {"tower, cut in its floor", 17, 3, wire::Writer().u8(0).u8(1), 0},
        {"tower, refused", 17, 3, wire::Writer().u8(1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStageState();
        UI_MsgBox::Inst()->Close();
        // The report's mode has to match the message's main number. Any number other than 7, 8 or
        // 16 falls through to Tower, so a row for a further mode needs its own branch here.
        const EBattle mode = c.main == 7    ? EBattle::Normal
                             : c.main == 8  ? EBattle::Class
                             : c.main == 16 ? EBattle::Sanctuary
                                            : EBattle::Tower;
        net_test::EndReportSent(mode, c.main, c.sub);
        Send(c.main, c.sub, c.w);
        EXPECT_EQ(BattleMemory::mDeleteCount, c.deleted);
    }
}

TEST_F(StageMessagesTest, QuickStageHandsBothTypesToTheResultScreen) {
    GData::mRoleData.BattleTeamUse = 0;
    GData::BattleTeam[0].charIdx[0] = 1001;
    {
        wire::Writer w;
        // Type 1 carries one total for the whole run: player experience 50, character experience
        // 60, then one member. Slot 1 is charIdx[0], the character set above.
        w.u8(0).i32(kCheapStage).u8(1).i32(50).i32(60).u8(1).u8(1).raw(std::vector<std::uint8_t>(30, 0));
        w.u8(2).u8(6).u8(1).i32(1).i32(1).u8(6).u8(1).i32(2).i32(1);
        Send(7, 12, w);
        t.step(2);
        EXPECT_TRUE(GData::mIsNowStage);
        EXPECT_EQ(UI_BattleFinish::mDic_BattleTeamMemberData.size(), 1u);
        EXPECT_EQ(UI_BattleFinish::mRewards.size(), 2u);
        EXPECT_EQ(UI_BattleFinish::mPlayerExp, 50);
        EXPECT_EQ(UI_BattleFinish::mCharExp, 60);
        EXPECT_EQ(UI_BattleFinish::Inst()->mStageId, kCheapStage);
    }
    // Empties the members and rewards of the first part. Both parts expect 2 rewards, so leftovers
    // could hide a message that was not applied.
    ResetStageState();
    {
        // Two steps of one reward each, experience summed, and one extra reward on its own list.
        wire::Writer w;
        // Type 2 lists its steps one by one: after the type come a zero byte and the number of
        // steps. Each step has player experience, character experience and its own counted
        // rewards.
        w.u8(0).i32(kCheapStage).u8(2).u8(0).u8(2);
        w.i32(10).i32(20).u8(1).u8(6).u8(1).i32(1).i32(1);
        w.i32(5).i32(6).u8(1).u8(6).u8(1).i32(2).i32(1);
        w.u8(1).u8(6).u8(1).i32(3).i32(1);
        Send(7, 12, w);
        t.step(2);
        EXPECT_EQ(UI_BattleFinish::mRewards.size(), 2u);
        EXPECT_EQ(UI_BattleFinish::Inst()->mQuickRewardList.size(), 1u);
        // 10 + 5 for the player, and 20 + 6 for the characters below.
        EXPECT_EQ(UI_BattleFinish::mPlayerExp, 15);
        EXPECT_EQ(UI_BattleFinish::mCharExp, 26);
    }
    ResetStageState();
    {
        // Sums past the int range hold at its ends; one that passes an end and comes back is exact.
        constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
        constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
        wire::Writer w;
        w.u8(0).i32(kCheapStage).u8(2).u8(0).u8(3);
        w.i32(kMax).i32(kMin).u8(0);
        w.i32(kMax).i32(-1).u8(0);
        w.i32(5).i32(kMax).u8(0);
        w.u8(0);
        Send(7, 12, w);
        t.step(2);
        // The largest value twice plus 5 goes past the range and is held at its upper end.
        EXPECT_EQ(UI_BattleFinish::mPlayerExp, kMax);
        // The smallest value minus 1 is below the range, and adding the largest brings the sum
        // back to -2. Clamping after each step would give -1 instead, so the sum has to be kept
        // wider and clamped once at the end.
        EXPECT_EQ(UI_BattleFinish::mCharExp, -2);
    }
}

// A message cut short changes nothing: each is read and checked whole before anything of it is applied.
TEST_F(StageMessagesTest, ADayChangeOrAQuickStageResultCutShortChangesNothing) {
    // Gives slot 1 a real character, so the rows with a member fail because of the cut and not
    // because of an empty slot.
    GData::mRoleData.BattleTeamUse = 0;
    GData::BattleTeam[0].charIdx[0] = 1001;
    const std::vector<std::uint8_t> card(30, 0);
    const std::vector<std::uint8_t> cardCut(3, 0);
    struct Case {
        const char* name;
        std::uint8_t main, sub;
        wire::Writer w;
    };
    // Several rows break off after parts that are complete in themselves, such as a whole first
    // step followed by half of a second. They show that finished parts are not applied ahead of
    // the rest. The row with type 3 is refused for its type.
    std::vector<Case> cases = {
        {"day change, empty", 1, 11, wire::Writer()},
        {"day change, cut in its time", 1, 11, wire::Writer().u8(1).u8(2).u8(3)},
        {"quick stage, no type", 7, 12, wire::Writer().u8(0).i32(kCheapStage)},
        {"quick stage, a type it does not know", 7, 12, wire::Writer().u8(0).i32(kCheapStage).u8(3)},
        {"quick stage, cut in its experience", 7, 12, wire::Writer().u8(0).i32(kCheapStage).u8(1).i32(50)},
        {"quick stage, cut in a member", 7, 12,
         wire::Writer().u8(0).i32(kCheapStage).u8(1).i32(50).i32(60).u8(1).u8(1).raw(cardCut)},
        {"quick stage, cut in a reward", 7, 12,
         wire::Writer().u8(0).i32(kCheapStage).u8(1).i32(50).i32(60).u8(1).u8(1).raw(card).u8(1).u8(6)},
        {"quick stage steps, cut in a step", 7, 12,
         wire::Writer().u8(0).i32(kCheapStage).u8(2).u8(0).u8(2).i32(10).i32(20).u8(0).i32(5)},
        {"quick stage steps, cut in the extras", 7, 12,
         wire::Writer().u8(0).i32(kCheapStage).u8(2).u8(0).u8(1).i32(10).i32(20).u8(0).u8(1).u8(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStageState();
        GData::mIsNowStage = false;
        // Set again for each case as known values, so that a day change applied from an incomplete
        // message would show.
        GData::mLoginDay = 4;
        GData::mIsCheckLoginReward = true;
        Send(c.main, c.sub, c.w);
        t.step(2);
        EXPECT_FALSE(GData::mIsNowStage);
        EXPECT_EQ(GData::mLoginDay, 4);
        EXPECT_TRUE(GData::mIsCheckLoginReward);
        EXPECT_TRUE(UI_BattleFinish::mDic_BattleTeamMemberData.empty());
        EXPECT_TRUE(UI_BattleFinish::mRewards.empty());
    }
}

// A stage entry or an endless tower end cut short changes nothing: each is read whole before the stage counts as
// entered or the battle's items are reported.
TEST_F(StageMessagesTest, AStageEntryOrAnEndlessTowerEndCutShortChangesNothing) {
    struct Case {
        const char* name;
        std::uint8_t main, sub;
        wire::Writer w;
    };
    // The part shared by all stage entries, up to the serial. Each call returns a new writer, so
    // rows can append to it without affecting one another.
    const auto entry = [] { return wire::Writer().u8(0).i32(kCheapStage).u32(4242); };
    // A monster (kind 5) at a cell: character, kind, battle, reach.
    const auto monster = [](wire::Writer w, std::uint8_t x) { return w.u8(x).u8(1).u8(5).u16(301).u8(0).u16(9).u8(2); };
    std::vector<Case> cases = {
        {"stage entry, no event kind", 7, 6, entry()},
        {"stage entry, cut in kind 2's value", 7, 6, entry().u8(2).u8(7)},
        {"stage entry, no event count", 7, 6, entry().u8(1)},
        {"stage entry, cut in its only event", 7, 6, entry().u8(1).u8(1).u8(2).u8(3).u8(5).u16(301)},
        {"stage entry, cut in its second event", 7, 6, monster(entry().u8(1).u8(2), 3).u8(4)},
        {"endless tower end, cut in its floor", 16, 26, wire::Writer().u8(0).u8(1)},
        {"endless tower end, cut in its experience", 16, 26, wire::Writer().u8(0).u16(6).i32(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStageState();
        GData::mIsNowStage = false;
        // The cut experience row already carries a whole floor number, 6. Staying at 5 shows that
        // the floor was not taken before the rest was read.
        GData::mNowInFinityFloor = 5;
        // Both counts are taken before the message goes out, so requests sent earlier do not
        // matter.
        const int itemReports = SentCount(120, 23);
        const int eventLogs = SentCount(2, 22);
        if (c.main == 16) net_test::EndReportSent(EBattle::Sanctuary, 16, 26);
        Send(c.main, c.sub, c.w);
        t.step(2);
        EXPECT_FALSE(GData::mIsNowStage);
        EXPECT_EQ(GStageMgr::StageID, 0);
        EXPECT_EQ(GStageAdvMgr::mAdvEvtListIndex, -1) << "no event list handed on";
        EXPECT_EQ(GData::mNowInFinityFloor, 5);
        EXPECT_EQ(BattleMemory::mDeleteCount, 0) << "the battle kept for its resume";
        EXPECT_TRUE(UI_BattleFinish::mDic_BattleTeamMemberData.empty());
        EXPECT_EQ(SentCount(120, 23), itemReports) << "no items reported as used";
        EXPECT_EQ(SentCount(2, 22), eventLogs);
    }
    // The same entry whole, with both events, enters.
    ResetStageState();
    // The counterpart to the cut rows: the same builders, used for a count of 2 and both events,
    // are accepted. The rows above therefore fail for their missing end and not for a wrong
    // layout.
    Send(7, 6, monster(monster(entry().u8(1).u8(2), 3), 4));
    EXPECT_TRUE(GData::mIsNowStage);
    EXPECT_GE(GStageAdvMgr::mAdvEvtListIndex, 0);
}

// A team reply refused or cut short still answers its own request, the oldest: the team of the next request goes
// only with the next reply, and only a whole acceptance changes the player's team.
TEST_F(StageMessagesTest, ATeamReplyRefusedOrCutShortAnswersOnlyItsOwnRequest) {
    // ask sends a request for the given team number and team reads the number the player has now,
    // so one sequence of checks serves all three messages.
    struct Case {
        const char* name;
        std::uint8_t main, sub;
        std::function<void(std::uint8_t)> ask;
        std::function<std::int32_t()> team;
    };
    // The class team row captures this by reference, so it has to outlive the table of cases.
    const UI_BattleAuto::AiTypes ai{};
    const std::vector<Case> cases = {
        {"main team", 5, 15, [](std::uint8_t t) { UI_BattleSetting::SendMainTeam(t); },
         [] { return GData::mRoleData.BattleMainTeam; }},
        {"endless tower team", 16, 27, [](std::uint8_t t) { UI_BattleSetting::SendRefugeTeam(t); },
         [] { return GData::mRoleData.refugeTeamNum; }},
        {"class teams", 8, 7,
         [&ai](std::uint8_t t) {
             UI_BattleAuto::SendClassTeams({t, t}, ai, false, false);
         },
         [] { return std::int32_t{GData::mPvpData.atkTeamIdx}; }},
    };
    for (const Case& c : cases) {
        // Requests for teams 1 and 2 are both waiting when the bad reply comes. That reply uses up
        // request 1 and changes nothing, so the next acceptance must give 2. If the bad reply left
        // its request waiting, the result would be 1.
        for (const bool cut : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cut ? ", cut short" : ", refused"));
            const std::int32_t before = c.team();
            c.ask(1);
            c.ask(2);
            Send(c.main, c.sub, cut ? wire::Writer() : wire::Writer().u8(1));
            EXPECT_EQ(c.team(), before);
            Send(c.main, c.sub, wire::Writer().u8(0));
            EXPECT_EQ(c.team(), 2) << "the second request's team";
            Send(c.main, c.sub, wire::Writer().u8(0));
            EXPECT_EQ(c.team(), 2) << "a reply beyond the requests takes no team";
            // Brings the team back to 0 with no request left waiting. The next pass then starts
            // from a value other than 2, so its change to 2 can be seen; ASSERT stops the test if
            // this fails.
            c.ask(0);
            Send(c.main, c.sub, wire::Writer().u8(0));
            ASSERT_EQ(c.team(), 0);
        }
    }
}

TEST_F(StageMessagesTest, QuickStageRefusals) {
    struct Case {
        std::uint8_t result;
        std::int32_t stageId;
        std::int32_t box;
        bool refill;
    };
    // Result 6 checks the stage named in the message: the dear stage opens the refill, the cheap
    // one does nothing. This differs from the stage entry's result 6, which checks the stage
    // chosen in the settings.
    for (const Case c :
         {Case{1, kCheapStage, 50225, false}, Case{2, kCheapStage, 50226, false}, Case{3, kCheapStage, 50227, false},
          Case{4, kCheapStage, 50223, false}, Case{5, kCheapStage, 50228, false}, Case{6, kDearStage, 0, true},
          Case{6, kCheapStage, 0, false}, Case{7, kCheapStage, 0, false}}) {
        SCOPED_TRACE(int(c.result));
        UI_MsgBox::Inst()->Close();
        if (UI_ApAdd::IsExist()) UI_ApAdd::CloseAndDestroy();
        t.step(1);
        // Result 1 clears this flag, so it is set again for every case; the other results must
        // leave it on.
        UI_ExploreSetting::mIsQuickStage = true;
        wire::Writer w;
        w.u8(c.result).i32(c.stageId);
        Send(7, 12, w);
        EXPECT_EQ(BoxShown(), c.box);
        EXPECT_EQ(RefillOffered(), c.refill);
        EXPECT_EQ(UI_ExploreSetting::mIsQuickStage, c.result != 1);
        EXPECT_FALSE(GData::mIsNowStage);
    }
}

TEST_F(StageMessagesTest, MapPointStateGoesToEveryPointOfTheMapNamedByItsLowByte) {
    TMapData map;
    map.MapPoint.resize(2);
    map.MapPoint[0].PointId = 31;
    map.MapPoint[1].PointId = 32;
    GData::mMapDic[3] = map;
    // The low byte of 0x0903 is 3, the map filled in above, so both of its points take state 5.
    Send(7, 2, wire::Writer().u16(0x0903).u8(5));
    EXPECT_EQ(GData::mMapPointState[31], 5);
    EXPECT_EQ(GData::mMapPointState[32], 5);
    // Map 4 is not in the table, so no state may be added and the size stays at 2.
    Send(7, 2, wire::Writer().u16(0x0004).u8(6));
    EXPECT_EQ(GData::mMapPointState.size(), 2u);
}

TEST_F(StageMessagesTest, MapPointActions) {
    // Stage points named by a point id: one the player can pay for, one that needs a refill.
    TStageData cheap = GData::mStageDic[kCheapStage];
    // The point id is used as the key into the stage table: 501 costs 5 and can be paid from the
    // 10 points, 502 costs 50 and cannot.
    GData::mStageDic[501] = cheap;
    cheap.energyCost = 50;
    GData::mStageDic[502] = cheap;
    struct Case {
        std::uint8_t result;
        std::uint16_t pointId;
        // What follows the result and the point id. For result 0 its first byte is the kind, which
        // decides how the rest is read.
        std::vector<std::uint8_t> body;
        std::int32_t box;
        int pointKind;  // kind the map received; -1 for none
        std::uint16_t pointStage;
        bool refill;
    };
    const auto bytes = [](const wire::Writer& w) { return w.bytes(); };
    // A refill can come from result 3, or from a successful kind 4 whose stage costs too much; in
    // that second case the map does not get the point. Result 9 and kind 5 are expected to pass
    // without any visible effect.
    const std::vector<Case> cases = {
        {1, 7, {}, 50113, -1, 0, false},
        {2, 7, {}, 50292, -1, 0, false},
        {4, 7, {}, 10002, -1, 0, false},
        {5, 7, {}, 50293, -1, 0, false},
        {6, 7, {}, 50294, -1, 0, false},
        {3, 502, {}, 0, -1, 0, true},
        {9, 7, {}, 0, -1, 0, false},
        {0, 7, bytes(wire::Writer().u8(0)), 0, 0, 0, false},
        {0, 7, bytes(wire::Writer().u8(1).u8(2).i32(100201).u8(1).i32(100202).u8(3)), 0, 1, 0, false},
        {0, 7, bytes(wire::Writer().u8(3).u8(6).u8(1).i32(77).i32(2)), 0, 3, 0, false},
        {0, 501, bytes(wire::Writer().u8(4).u16(100)), 0, 4, 100, false},
        {0, 502, bytes(wire::Writer().u8(4).u16(100)), 0, -1, 0, true},
        {0, 7, bytes(wire::Writer().u8(7)), 110014, -1, 0, false},
        {0, 7, bytes(wire::Writer().u8(5)), 0, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.result) << " body " << c.body.size());
        UI_MsgBox::Inst()->Close();
        if (UI_ApAdd::IsExist()) UI_ApAdd::CloseAndDestroy();
        // Removes the map page of an earlier row, so that a point received there is not counted
        // for this one.
        if (UI_Map_M::IsExist()) UI_Map_M::CloseAndDestroy();
        t.step(1);
        wire::Writer w;
        w.u8(c.result).u16(c.pointId).raw(c.body);
        Send(7, 5, w);
        EXPECT_EQ(BoxShown(), c.box);
        EXPECT_EQ(RefillOffered(), c.refill);
        // Rows that deliver no point may leave no map page, so its existence is checked before its
        // count is read.
        const bool received = UI_Map_M::IsExist() && UI_Map_M::Inst()->mRecievePointCount > 0;
        EXPECT_EQ(received, c.pointKind >= 0);
        if (received) {
            EXPECT_EQ(UI_Map_M::Inst()->mLastPointKind, c.pointKind);
            EXPECT_EQ(UI_Map_M::Inst()->mLastPointId, c.pointId);
            EXPECT_EQ(UI_Map_M::Inst()->mLastPointStage, c.pointStage);
        }
    }
    // The stage list of kind 1, and the reward of kind 3.
    EXPECT_EQ(GData::mStageList, (std::vector<std::int32_t>{100201, 100202}));
    // The kind 1 body holds a count of 2, then pairs of stage id and state: 100201 with 1 and
    // 100202 with 3.
    EXPECT_EQ(GData::mStageStatDic[100202], 3);
}

TEST_F(StageMessagesTest, ExchangeHintOnlyDuringTheFirstTimeTeaching) {
    for (const bool firstTime : {false, true}) {
        GData::mIsInFirstTime = firstTime;
        // The teaching step is the same in both passes, so the first-time flag alone decides
        // whether the hint comes.
        UI_NoviceTeaching::mFirstTimeTeachStep = 1;
        if (UI_Fight::IsExist()) UI_Fight::CloseAndDestroy();
        UI_LuckyBag::ResetData();
        t.step(1);
        Send(7, 1, wire::Writer());
        // The list is checked for being empty before its first entry is indexed, as the pass
        // without the hint leaves it empty.
        const bool queued = !UI_LuckyBag::mBagContentList.empty() && UI_LuckyBag::mBagContentList[0][0].itemKind == 6;
        EXPECT_EQ(queued, firstTime);
        // With no robbery page up the lucky bag opens on the item at once: no hidden page is made to play its loading.
        EXPECT_EQ(UI_LuckyBag::IsExist(), firstTime);
        EXPECT_FALSE(UI_Fight::IsExist());
        if (UI_LuckyBag::IsExist()) UI_LuckyBag::CloseAndDestroy();
        UI_LuckyBag::ResetData();
    }
    // The fixture's own resets do not set this static directly, so the test puts it back to 0 for
    // those that follow.
    UI_NoviceTeaching::mFirstTimeTeachStep = 0;
}

TEST_F(StageMessagesTest, LeavingAndFinishingAStageForgetTheUnfinishedStage) {
    GPlayerPrefs::UnFinishStageID(kCheapStage);
    // The fail count is not part of ResetStageState, so the test compares it with its earlier
    // value.
    const int fails = GStageAdvMgr::mStageFailCount;
    Send(7, 8, wire::Writer());
    EXPECT_EQ(GStageAdvMgr::mStageFailCount, fails + 1);
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0);
    // Stored again because message 8 has just cleared it; otherwise the check after message 9
    // would pass without that message doing anything.
    GPlayerPrefs::UnFinishStageID(kCheapStage);
    GData::mStaticChkPantnerTicks = 99;
    // The finish message carries no stage id. Its state is filed under the current stage, so this
    // has to be set first.
    GStageMgr::StageID = kCheapStage;
    Send(7, 9, wire::Writer().u8(0x83).u16(40));
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0);
    EXPECT_EQ(GData::mStaticChkPantnerTicks, -1);
    // The state byte is kept whole, high bit included: 0x83, not 3.
    EXPECT_EQ(GData::mStageStatDic[kCheapStage], 0x83);
    EXPECT_TRUE(GData::mPlayerCrusadeData.mIsBossAppear);
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossAppearLv, 40);
}

}  // namespace StageMessagesTest_cpp
