// Main 20 from the game server: the crusade state, the boss list and its order, boss details, battle start and
// end, collecting, deleting and searching bosses, and the ranking; each frame from the servers' own codec.

#include "battle/BattleSys.h"
#include "data/GPageStates.h"
#include "data/GPlayerPrefs.h"
#include "net/ModeMessagesFixture.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/crusade/UI_Crusade.h"
#include "ui/versus/crusade/UI_CrusadeFinish.h"
#include "ui/versus/crusade/UI_CrusadeInfo.h"

#include <algorithm>
#include <string>

namespace {

// Rows sent with this player id land in the player's own slot at the head of the boss list; any
// other id marks someone else's boss.
constexpr std::uint32_t kCrusadeMe = 7001;
constexpr std::uint16_t kCrusadeAct = 12;

// One boss as a test describes it. The name and the maximum hit points are left out, since
// SendBossList makes them up.
struct CrusadeBossRow {
    std::uint32_t playerId;
    std::uint64_t serial;
    std::uint32_t hp;
    std::uint16_t lv;
    // Seconds until the boss leaves. Zero makes a living boss expired, while a beaten one still
    // counts as beaten.
    std::uint32_t timeLeft;
};

// Fixture for the crusade tests. What the handlers write lives in statics of GData, GPlayerPrefs
// and the screens, so it outlasts a test and has to be reset here.
class CrusadeMessagesTest : public mode_test::ModeMessagesBase {
protected:
    CrusadeMessagesTest() {
        GData::mPlayerLoginInfo.playerID = kCrusadeMe;
        TCrusadeData act;
        act.actId = kCrusadeAct;
        // One character for each level band, lowest band first. In the list test level 40 gives
        // 501, 90 gives 502, 101 gives 503 and 151 gives 504.
        act.bossIdAy = {501, 502, 503, 504};
        GData::mCrusadeDataList = {act};
        // The stored act must match one in mCrusadeDataList, because a boss list for an unlisted
        // act is dropped and the list tests would see nothing arrive.
        GPlayerPrefs::CrusadeActID(kCrusadeAct);
        GCrusadeAsked::SetCurrentBossInfoSerial(0);
        UI_Crusade::ResetShowState();
        UI_CrusadeFinish::mRewards.clear();
        UI_CrusadeFinish::mCallback = nullptr;
    }
    // Drops the selected serial, the show state and the callback again, so that none of them
    // reaches a later test in the same process.
    ~CrusadeMessagesTest() override {
        GCrusadeAsked::SetCurrentBossInfoSerial(0);
        UI_Crusade::ResetShowState();
        UI_CrusadeFinish::mCallback = nullptr;
    }
    // Sends a whole boss list: the number of crusaded bosses, the row count, then the rows in wire
    // order. Each name is "p" and the last digit of the serial, so serial 6 is "p6" and serial 10
    // is "p0". The maximum is 1000 hit points for each boss.
    void SendBossList(std::uint16_t crusaded, const std::vector<CrusadeBossRow>& rows) {
        wire::Writer w;
        w.u16(crusaded).u16(static_cast<std::uint16_t>(rows.size()));
        for (const CrusadeBossRow& r : rows)
            w.u32(r.playerId)
                .text(u"p" + std::u16string(1, char16_t(u'0' + r.serial % 10)))
                .u64(r.serial)
                .u32(r.hp)
                .u32(1000)
                .u16(r.lv)
                .u32(r.timeLeft);
        Send(20, 1, w);
    }
    // Serials in their stored order, so that one comparison checks both which bosses are held and
    // how they are sorted.
    std::vector<std::uint64_t> Serials() {
        std::vector<std::uint64_t> out;
        for (const TCrusadeBossInfo& b : GData::mPlayerCrusadeData.mBossInfoList) out.push_back(b.bossSerial);
        return out;
    }
    // A list with the player's own boss 10, another's living boss 20 and another's beaten boss 30.
    void SendThreeBosses() {
        // Stored as 10, 30, 20: the own slot, then the beaten boss, then the living one. Tests
        // that read mBossInfoList[2] after this rely on boss 20 being there.
        SendBossList(0, {{kCrusadeMe, 10, 500, 40, 600}, {8002, 20, 700, 80, 300}, {8003, 30, 0, 120, 100}});
    }
    // The details, the coins and the logged screen calls can only be checked on an open screen, so
    // tests that need them call this before sending their frame.
    void ShowCrusade() {
        UI_Crusade::Inst()->Show(true);
        t.step(2);
    }
};

TEST_F(CrusadeMessagesTest, StateKeepsActAndEndOnTheDeviceClockAndClearsFirstOpenFlags) {
    struct Case {
        std::uint8_t state;
        std::uint16_t act;
        bool withEnd;
        bool flagsCleared;
    };
    const std::vector<Case> cases = {
        {1, kCrusadeAct, true, false},  // the same act keeps the flags
        {2, 99, true, true},            // a new act clears them
        {0, kCrusadeAct, false, true},  // no crusade clears them
        {3, 98, false, false},          // another state reads no end and leaves them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        // Each case starts from the same stored act with both flags set, so a cleared flag can
        // only come from this case's message.
        GPlayerPrefs::CrusadeActID(kCrusadeAct);
        GPlayerPrefs::IsCrusadeFirstOpen(true);
        GPlayerPrefs::IsCrusadeFirstEnd(true);
        // Zeroed so that the check for zero ticks shows that a message without an end wrote none.
        GData::mPlayerCrusadeData.crusadeStateEndTime = {};
        wire::Writer w;
        // The end follows only in the cases that carry one. States 0 and 3 stop after the act, so
        // a handler that went on reading would run past the frame.
        w.u8(c.state).u16(c.act);
        // 2024-01-02 00:00 UTC.
        if (c.withEnd) w.u32(1704153600);
        Send(20, 0, w);
        EXPECT_EQ(GData::mPlayerCrusadeData.crusadeState, c.state);
        // The act is stored whatever the state is, even for state 3, which leaves the flags alone.
        EXPECT_EQ(GPlayerPrefs::CrusadeActID(), c.act);
        EXPECT_EQ(GData::mPlayerCrusadeData.crusadeActId(), c.act);
        EXPECT_EQ(GPlayerPrefs::IsCrusadeFirstOpen(), !c.flagsCleared);
        EXPECT_EQ(GPlayerPrefs::IsCrusadeFirstEnd(), !c.flagsCleared);
        const engine::DateTime end = GData::mPlayerCrusadeData.crusadeStateEndTime;
        if (c.withEnd) {
            // The device's zone is UTC+8 in the test engine.
            EXPECT_EQ(end.day(), 2);
            // Midnight UTC is 08:00 on the same day at UTC+8, hence day 2 and hour 8.
            EXPECT_EQ(end.hour(), 8);
        } else {
            EXPECT_EQ(end.ticks(), 0);
        }
    }
}

TEST_F(CrusadeMessagesTest, BossListPutsTheOwnSlotFirstThenBeatenLivingAndExpiredBosses) {
    // The rows arrive mixed, with the player's own boss last, so the expected order cannot come
    // from the arrival order alone.
    SendBossList(3, {{8001, 1, 900, 40, 600},
                     {8002, 2, 0, 60, 300},
                     {8003, 3, 800, 101, 0},
                     {8004, 4, 700, 151, 20},
                     {8005, 5, 0, 10, 0},
                     {kCrusadeMe, 6, 100, 90, 50}});
    // Boss 6 leads because it is the player's own, though it is alive. Bosses 2 and 5 have no hit
    // points left, and 5 stays with the beaten ones even with no time left. Bosses 1 and 4 live
    // and have time; 3 lives but has run out of it, so it comes last.
    EXPECT_EQ(Serials(), (std::vector<std::uint64_t>{6, 2, 5, 1, 4, 3}));
    // A reference to the stored list, so the checks after the second message below see its new
    // content.
    const auto& list = GData::mPlayerCrusadeData.mBossInfoList;
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossCrusadedNum, 3);
    // The boss's character follows its level band of the act.
    EXPECT_EQ(list[0].bossId, 502);
    EXPECT_EQ(list[3].bossId, 501);
    EXPECT_EQ(list[4].bossId, 504);
    EXPECT_EQ(list[5].bossId, 503);
    EXPECT_EQ(list[0].playerName, u"p6");
    EXPECT_FALSE(list[0].isEmpty);
    // The end counts from the server's UTC+8 calendar.
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    // Entry 3 is boss 1, sent with 600 seconds left. The tolerance covers the time that passes
    // between handling the frame and reading the clock.
    EXPECT_NEAR(static_cast<double>((list[3].timeEnd - now).totalSeconds()), 600.0, 1.0);
    EXPECT_NEAR(GData::mPlayerCrusadeData.bossListUpdateTime, GFunction::GetRealTimeTotalSecs(), 0.05);

    // Without bosses only the player's empty slot is left.
    SendBossList(0, {});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].isEmpty);
    EXPECT_EQ(list[0].playerId, kCrusadeMe);
    // An empty slot made without a boss has serial 0, unlike one emptied after a boss was in it,
    // which keeps the old serial.
    EXPECT_EQ(list[0].bossSerial, 0u);
}

TEST_F(CrusadeMessagesTest, BossListForAnActTheTablesDoNotKnowIsDroppedWithALogLine) {
    SendThreeBosses();
    // Taken by value, so it still holds the old order after the next message.
    const std::vector<std::uint64_t> before = Serials();
    const double listTime = GData::mPlayerCrusadeData.bossListUpdateTime;
    // No act 77 is in mCrusadeDataList, so the level bands that choose a boss's character cannot
    // be looked up.
    GPlayerPrefs::CrusadeActID(77);
    // Lets the clock move on, so that a rewritten update time would differ from the one kept
    // above.
    t.step(10);
    SendBossList(9, {{8009, 90, 10, 40, 60}});
    EXPECT_TRUE(LoggedError("crusade boss list for unknown act 77; dropped"));
    EXPECT_EQ(Serials(), before);
    // The count stays at the 0 of the first list, although the dropped frame carried 9: nothing is
    // stored before the act is known to be valid.
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossCrusadedNum, 0);
    EXPECT_DOUBLE_EQ(GData::mPlayerCrusadeData.bossListUpdateTime, listTime);
}

// The limit is seen from the number of 20/1 requests the client sends, not from any return value.
TEST_F(CrusadeMessagesTest, BossListIsAskedForAtMostOnceIn35SecondsOfRealTime) {
    GFunction::AskCrusadeBossInfo();
    t.step(2);
    EXPECT_EQ(RequestCount(20, 1), 1);
    SendThreeBosses();
    // Makes each step a second of real time. The second call comes about 10 seconds after the list
    // and sends nothing; 2 and 24 further steps bring the third to about 36, past the limit.
    t.setRealDelta(1'000'000);
    t.step(10);
    GFunction::AskCrusadeBossInfo();
    t.step(2);
    EXPECT_EQ(RequestCount(20, 1), 1);
    t.step(24);
    GFunction::AskCrusadeBossInfo();
    t.step(2);
    EXPECT_EQ(RequestCount(20, 1), 2);
}

TEST_F(CrusadeMessagesTest, DetailsSortHelpersAndUpdateTheSelectedBoss) {
    SendThreeBosses();
    ShowCrusade();
    // The same details arrive once for a boss in the list and once for a serial that is not there.
    // The screen takes them both times, but a list entry changes only when the selected serial is
    // found.
    for (const std::uint64_t selected : {std::uint64_t{20}, std::uint64_t{99}}) {
        SCOPED_TRACE(selected);
        // The details frame carries no boss serial, so the selection made before it decides which
        // entry gets the hit points.
        GCrusadeAsked::SetCurrentBossInfoSerial(selected);
        wire::Writer w;
        // The flag byte 0b10 has its low bit clear, so isAskForHelp is false, and its second bit
        // set, so isAlreadyAsked is true. The closing 3 is the number of helpers that follow.
        w.u8(0).u32(8002).text(u"finder").u16(11).u16(30).u32(444).u32(1000).u16(80).u8(0b10).u16(3);
        // The helpers are sent with damage 50, 300 and 120, and must be stored from the highest
        // down as 300, 120, 50.
        w.u32(1).text(u"a").u16(1).u16(1).u32(50).u32(1704067200);
        w.u32(2).text(u"b").u16(2).u16(2).u32(300).u32(1704067200);
        w.u32(3).text(u"c").u16(3).u16(3).u32(120).u32(1704067200);
        Send(20, 2, w);
        const TCrusadeBossDetailInfo& info = UI_Crusade::Inst()->mCurrentBossDetailInfo;
        EXPECT_EQ(info.discoverer.playerName, u"finder");
        EXPECT_EQ(info.discoverer.charId, 11);
        EXPECT_EQ(info.bossCurrentHp, 444u);
        EXPECT_EQ(info.bossLv, 80);
        EXPECT_FALSE(info.isAskForHelp);
        EXPECT_TRUE(info.isAlreadyAsked);
        ASSERT_EQ(info.participators.size(), 3u);
        EXPECT_EQ(info.participators[0].damage, 300u);
        EXPECT_EQ(info.participators[1].damage, 120u);
        EXPECT_EQ(info.participators[2].damage, 50u);
        EXPECT_EQ(info.participators[0].crusadeTime.hour(), 8);
    }
    // Only the selected boss took the new hit points; the unknown serial changed nothing.
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossInfoList[2].bossCurrentHp, 444u);
    // Entry 0 is the player's own boss and keeps the 500 hit points it was sent with.
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossInfoList[0].bossCurrentHp, 500u);
}

TEST_F(CrusadeMessagesTest, AGoneBossIsMarkedAndLeavesTheListWhenThePlayerConfirms) {
    struct Case {
        std::uint64_t serial;
        std::vector<std::uint64_t> after;
        bool ownEmptied;
    };
    // Another player's boss leaves the list altogether. The player's own slot has to stay, so boss
    // 10 is only emptied and its serial still heads the list.
    for (const Case& c : {Case{20, {10, 30}, false}, Case{10, {10, 30, 20}, true}}) {
        SCOPED_TRACE(c.serial);
        // Closes the box of the case before, so that the text read below belongs to this one.
        CloseBox();
        SendThreeBosses();
        GCrusadeAsked::SetCurrentBossInfoSerial(c.serial);
        wire::Writer w;
        // Result 1 says that the boss is gone. The frame holds nothing else, so the client marks
        // the boss it has selected.
        w.u8(1);
        Send(20, 2, w);
        const auto& list = GData::mPlayerCrusadeData.mBossInfoList;
        const auto it = std::find_if(list.begin(), list.end(), [&](auto& b) { return b.bossSerial == c.serial; });
        // The entry must still be there: the message only marks it, and the removal waits for the
        // press on the box.
        ASSERT_NE(it, list.end());
        EXPECT_EQ(it->bossCurrentHp, 0u);
        EXPECT_TRUE(it->isToBeDelete);
        EXPECT_EQ(BoxShown(), 60155);
        EXPECT_TRUE(PressBox());
        EXPECT_EQ(Serials(), c.after);
        EXPECT_EQ(list[0].isEmpty, c.ownEmptied);
    }
    CloseBox();
    wire::Writer other;
    // A result without a text of its own falls back to the general text 60152, as in the refusal
    // table of the next test.
    other.u8(5);
    Send(20, 2, other);
    EXPECT_EQ(BoxShown(), 60152);
}

TEST_F(CrusadeMessagesTest, HelpSearchAndBattleStartRefusalsShowTheirTexts) {
    struct Case {
        std::uint8_t sub;
        std::uint8_t result;
        std::int32_t box;
    };
    const std::vector<Case> cases = {
        {3, 2, 60153}, {3, 1, 60152}, {3, 7, 60152}, {4, 1, 60154}, {4, 2, 60155}, {4, 3, 60156}, {4, 4, 60157},
        {4, 9, 60152}, {8, 1, 61001}, {8, 2, 61002}, {8, 3, 0},     {7, 2, 60152}, {6, 1, 60152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sub) << "/" << int(c.result));
        CloseBox();
        wire::Writer w;
        w.u8(c.result);
        // A refusal is the result byte alone, so the handlers must not read the fields that follow
        // a success. Codes without their own text show 60152, while 8/3 opens no box.
        Send(20, c.sub, w);
        EXPECT_EQ(BoxShown(), c.box);
    }
    // The log lines counted below come from calls on the screen, which therefore has to be open
    // first.
    ShowCrusade();
    CloseBox();
    wire::Writer search;
    // Result 0 is followed by the level of the boss found. Success opens no box and must not set
    // off the call made for a help request.
    search.u8(0).u16(133);
    Send(20, 8, search);
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossAppearLv, 133);
    EXPECT_EQ(BoxShown(), 0);
    EXPECT_EQ(LogLines("UI_Crusade", "OnSendHelpResultSuccess"), 0);
    wire::Writer help;
    help.u8(0);
    Send(20, 3, help);
    EXPECT_EQ(LogLines("UI_Crusade", "OnSendHelpResultSuccess"), 1);
}

TEST_F(CrusadeMessagesTest, BattleStartReadsTheBossAndLoadsTheBattle) {
    wire::Writer w;
    // the prefix, then battle 3, serial 5, win kind 4, one wave of one monster at level 9
    w.u8(0).u64(0x1122334455667788ull).u8(77).i32(4000).i32(9000).u8(2).u8(15);
    // The battle's own win kind 4 and monster level 9 give way to the prefix, so win kind 2 and
    // level 77 are expected below. The serial 5 is kept as mBattleSN.
    w.u16(3).u32(5).u8(4).u16(1).u16(1).u8(1).u8(1).u8(1).u16(50).u8(9).u16(2).u8(0).u8(0);
    Send(20, 4, w);
    EXPECT_EQ(BattleSys::mBattleMode, 8);
    EXPECT_EQ(BattleSys::mDemonBossSN, 0x1122334455667788ull);
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 1) << "the boss level is every monster's level";
    ASSERT_EQ(BattleSys::mBattleWave.size(), 1u);
    EXPECT_EQ(BattleSys::mBattleWave[0].monsterList.at(0).lv, 77);
    EXPECT_EQ(BattleSys::mDemonHpNow, 4000);
    EXPECT_EQ(BattleSys::mDemonHpMax, 9000);
    EXPECT_TRUE(BattleSys::mDemonFull);
    EXPECT_EQ(BattleSys::mWinKind, 2);
    EXPECT_EQ(BattleSys::mWinKindProp, 15);
    EXPECT_EQ(BattleSys::mBattleSN, 5u);
    EXPECT_EQ(LogLines("BattleSys", "LoadBattle false"), 1);
    EXPECT_EQ(BoxShown(), 0);
}

// Hit points left lead to show state 2, and a beaten boss to state 3. If a beaten boss brings
// rewards, the state stays 0 until the reward screen's callback runs.
TEST_F(CrusadeMessagesTest, BattleEndReturnsToTheBossOrShowsTheRewardsFirst) {
    struct Case {
        std::uint32_t hpLeft;
        int rewards;
        std::uint8_t stateAtOnce;  // the crusade screen's state right after the message
        bool finishShown;
    };
    // With 300 hit points left the single reward does not open the finish screen and is not put in
    // its list.
    for (const Case& c : {Case{300, 1, 2, false}, Case{0, 2, 0, true}, Case{0, 0, 3, false}}) {
        SCOPED_TRACE(c.hpLeft);
        SendThreeBosses();
        UI_Crusade::ResetShowState();
        UI_CrusadeFinish::mRewards.clear();
        UI_CrusadeFinish::mCallback = nullptr;
        // Requests add up over the loop, so each case compares with the count before it.
        const int reportsBefore = RequestCount(120, 23);
        wire::Writer w;
        // Result, boss serial, hit points left and reward count. Each reward adds two bytes and
        // two ints, the first int being 100 for the first reward and 101 for the second.
        w.u8(0).u64(20).u32(c.hpLeft).u8(static_cast<std::uint8_t>(c.rewards));
        for (int i = 0; i < c.rewards; ++i) w.u8(3).u8(1).i32(100 + i).i32(5);
        // Has to come before the 20/5 frame, which is the answer to the end report.
        net_test::EndReportSent(EBattle::Demon, 20, 5);
        Send(20, 5, w);
        // The battle items used went to the server first, as the crusade's kind.
        const std::vector<wire::ClientFrame> sent = Requests();
        ASSERT_EQ(RequestCount(120, 23), reportsBefore + 1);
        EXPECT_EQ(sent.back().payload.at(0), 3);
        // Battle end updates the entry in place without sorting again, so boss 20 is still at
        // index 2 even when it has just been beaten.
        EXPECT_EQ(GData::mPlayerCrusadeData.mBossInfoList[2].bossCurrentHp, c.hpLeft);
        EXPECT_EQ(UI_Crusade::mShowState, c.stateAtOnce);
        EXPECT_EQ(UI_CrusadeFinish::mRewards.size(), c.finishShown ? 2u : 0u);
        if (c.finishShown) {
            EXPECT_EQ(UI_CrusadeFinish::mRewards[1].Param(0), 101);
            ASSERT_TRUE(UI_CrusadeFinish::mCallback);
            // Runs what the finish screen was given to do afterwards; only then does the crusade
            // screen get its state.
            UI_CrusadeFinish::mCallback();
            EXPECT_EQ(UI_Crusade::mShowState, 3);
        }
        if (c.stateAtOnce != 0 || c.finishShown) {
            EXPECT_EQ(UI_Crusade::mShowBossSerial, 20u);
        }
        // Answer the report, so that the next one is not held behind its wait.
        Send(120, 23, wire::Writer());
    }
}

// Each failure opens a box, and pressing it leads to the quest page. The last message announces
// two rewards but holds one, so it counts as failed despite its result 0.
TEST_F(CrusadeMessagesTest, BattleEndThatCannotBeSettledLeadsBackToTheQuestEntrance) {
    struct Case {
        wire::Writer message;
        std::int32_t text;
    };
    // Refusals, and a success cut short inside its rewards: no battle-item report goes out for either.
    const Case cases[] = {{wire::Writer().u8(3), 60156},
                          {wire::Writer().u8(4), 60157},
                          {wire::Writer().u8(1), 60152},
                          {wire::Writer().u8(0).u64(20).u32(0).u8(2).u8(3).u8(1).i32(100).i32(5), 60152}};
    SendThreeBosses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CloseBox();
        net_test::EndReportSent(EBattle::Demon, 20, 5);
        Send(20, 5, c.message);
        EXPECT_EQ(BoxShown(), c.text);
        EXPECT_EQ(RequestCount(120, 23), 0);
        // The cut message carried 0 hit points, yet the boss keeps its 700: the rewards must be
        // read to the end before anything is applied.
        EXPECT_EQ(GData::mPlayerCrusadeData.mBossInfoList[2].bossCurrentHp, 700u);
        EXPECT_TRUE(PressBox());
        // The page change takes some frames after the press.
        t.step(30);
        EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::QUEST);
    }
}

TEST_F(CrusadeMessagesTest, CollectingAndDeletingRemoveTheSelectedBoss) {
    // Collecting the player's own boss counts it and leaves the empty slot; another's boss leaves the list.
    SendThreeBosses();
    ShowCrusade();
    // Neither the collect nor the delete frame names a boss, so both act on the selected serial.
    GCrusadeAsked::SetCurrentBossInfoSerial(10);
    wire::Writer own;
    // Result 0, then the three coin totals in the order in which mCoins keeps them.
    own.u8(0).u32(11).u32(22).u32(33);
    Send(20, 6, own);
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossCrusadedNum, 1);
    EXPECT_EQ(Serials(), (std::vector<std::uint64_t>{10, 30, 20}));
    EXPECT_TRUE(GData::mPlayerCrusadeData.mBossInfoList[0].isEmpty);
    EXPECT_EQ(UI_Crusade::Inst()->mCoins, (std::array<std::uint32_t, 3>{11, 22, 33}));
    GCrusadeAsked::SetCurrentBossInfoSerial(30);
    Send(20, 6, own);
    // Only the player's own boss raises the count, so it stays at 1 after boss 30 is collected.
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossCrusadedNum, 1);
    EXPECT_EQ(Serials(), (std::vector<std::uint64_t>{10, 20}));
    // Deleting: results 0 and 1 alike.
    for (const std::uint8_t result : {std::uint8_t{1}, std::uint8_t{0}}) {
        // Restores all three bosses before each round, as the earlier rounds have removed some.
        SendThreeBosses();
        GCrusadeAsked::SetCurrentBossInfoSerial(20);
        wire::Writer del;
        del.u8(result);
        Send(20, 7, del);
        EXPECT_EQ(Serials(), (std::vector<std::uint64_t>{10, 30}));
    }
    // One call for each delete answer, so the screen hears of result 1 as well as result 0.
    EXPECT_EQ(LogLines("UI_Crusade", "OnSendCrusadeInfoDeleteResult"), 2);
}

TEST_F(CrusadeMessagesTest, RankingIsReplacedOnlyOnSuccessAndTheInfoScreenAlwaysHearsOfIt) {
    // The screen must be open for its GetRankList calls to be logged.
    UI_CrusadeInfo::Inst()->Show(true);
    t.step(2);
    wire::Writer w;
    w.u8(0).u32(55).u8(2);
    // Each row is rank, name, two u16 values, a text, the points and a u64 time. The points 65000
    // exceed 32767, so reading them as a signed 16-bit value would turn them negative.
    w.i32(1).text(u"first").u16(301).u16(80).text(u"hi").u16(65000).u64(1704067200);
    w.i32(2).text(u"second").u16(302).u16(70).text(u"").u16(12).u64(1704067300);
    Send(20, 9, w);
    const auto& rank = GData::mPlayerCrusadeData.crusadeRankList;
    ASSERT_EQ(rank.size(), 2u);
    EXPECT_EQ(GData::mPlayerCrusadeData.crusadeRankSN, 55u);
    EXPECT_EQ(rank[0].playerPoint, 65000);
    EXPECT_EQ(rank[0].playerRank, 1);
    EXPECT_EQ(rank[1].playerRank, 2);
    EXPECT_EQ(rank[1].playerName, u"second");
    EXPECT_DOUBLE_EQ(rank[1].recordTime, 1704067300.0);
    wire::Writer refused;
    refused.u8(1);
    Send(20, 9, refused);
    // The refusal leaves both rows in place, but the screen is still told, which makes the second
    // GetRankList line.
    EXPECT_EQ(rank.size(), 2u);
    EXPECT_EQ(LogLines("UI_CrusadeInfo", "GetRankList"), 2);
}

TEST_F(CrusadeMessagesTest, ACutBossListChangesNothing) {
    SendThreeBosses();
    wire::Writer w;
    // Announces two rows and ends inside the first, right after its serial. The rows must all be
    // read before the stored list is replaced, or the old bosses would be lost here.
    w.u16(4).u16(2).u32(8001).text(u"x").u64(5);
    Send(20, 1, w);
    EXPECT_TRUE(LoggedError("crusade boss list is cut short; dropped"));
    EXPECT_EQ(Serials(), (std::vector<std::uint64_t>{10, 30, 20}));
}

}  // namespace
