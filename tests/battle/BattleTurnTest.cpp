/*
 * Puts fighters on stands through the fixture, writes the battle's static fields directly, then
 * calls one entry point of the round and wave machine and checks the phase it comes to rest in,
 * the counters and the event log. A phase change can run on through several phases within one
 * call, so the tests read either the final phase or the logged sequence of phase numbers. Where
 * the machine waits for fighters or timers, the test steps the frame updates by hand. The state is
 * shared and static, so most table-driven tests reset it before each row and set their fields
 * after that.
 */
#include "app/BattleLog.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattleTurnTest {

using P = EBattlePhase;

struct BattleTurns : battlerig::BattleFixture {
    BattleTurns() { tables(); }
    // Hides the base's static reset, so the unqualified calls in these tests come here. The level
    // table is filled after the base has reset, on every row as well as at construction. A call
    // made as BattleFixture::reset() would skip that second step.
    static void reset() {
        BattleFixture::reset();
        tables();
    }
    static void tables() {
        // Both sides' maximum action power is 100.
        TPlayerLvData row;
        row.lv = 1;
        row.bp = 100;
        // insert_or_assign overwrites a level 1 entry that is already there, where insert would
        // keep the old one. That lets tables() run again after each reset and still leave the
        // maximum at 100.
        GData::mPlayerLvDic.insert_or_assign(std::uint16_t{1}, row);
    }
};

// Two standing members give a base of 20, which is 10 each. A buff's second number is a share of
// the maximum in ten-thousandths: 500 is 5 of 100. So 78 with 800 and 79 with 300 give 20 + 8 - 3
// = 25, and 79 with 3000 gives 20 - 30 = -10, which is raised to 1. Ids 25 and 51 count while the
// carrier defends.
TEST_F(BattleTurns, RoundStartRecoveryFollowsDefendingAndTheBuffs) {
    TBattleCharData npc;
    npc.charID = 9;
    npc.npcID = 900;
    GData::mBattleCharDic.insert_or_assign(std::uint16_t{9}, npc);
    struct Row {
        const char* name;
        bool isEnemy;
        bool defending;
        // In a hidden entry the third number of 78 and 79 is a mask of team slots: 1 means slot 0,
        // 2 means slot 1 and 0 means every slot. For 348 and 353 it is the id of the NPC that must
        // stand on the field.
        std::vector<TBuffInfo> buffs, hidden;
        bool npcOnField;
        std::uint32_t expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"plain",                      false, false, {},                    {},                     false, 20},
        {"defending",                  false, true,  {},                    {},                     false, 20},
        {"25 while defending",         false, true,  {{25, 500, 0, 1, 0}},  {},                     false, 25},
        {"25 not defending",           false, false, {{25, 500, 0, 1, 0}},  {},                     false, 20},
        {"51 while defending",         false, true,  {{51, 500, 0, 1, 0}},  {},                     false, 15},
        {"78 and 79",                  false, false, {{78, 800, 0, 1, 0}, {79, 300, 0, 1, 0}}, {}, false, 25},
        {"below zero gains one",       false, false, {{79, 3000, 0, 1, 0}}, {},                     false, 1},
        {"hidden 78 for slot 0",       false, false, {},                    {{78, 1000, 1, 1, 0}},  false, 30},
        {"hidden 78 for slot 1",       false, false, {},                    {{78, 1000, 2, 1, 0}},  false, 20},
        {"hidden 78 for every slot",   false, false, {},                    {{78, 1000, 0, 1, 0}},  false, 30},
        {"hidden 79 for slot 0",       false, false, {},                    {{79, 500, 1, 1, 0}},   false, 15},
        {"hidden 348, npc there",      false, false, {},                    {{348, 1000, 900, 1, 0}}, true, 30},
        {"hidden 348, npc away",       false, false, {},                    {{348, 1000, 900, 1, 0}}, false, 20},
        {"hidden 353, npc there",      false, false, {},                    {{353, 500, 900, 1, 0}}, true, 15},
        {"enemy hidden 78 by slot",    true,  false, {},                    {{78, 1000, 1, 1, 0}},  false, 30},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        GData::mBattleCharDic.insert_or_assign(std::uint16_t{9}, npc);
        // The first stand of the side (team slot 0) carries the buffs; a second member stands beside it.
        const std::uint8_t first = r.isEnemy ? 21 : 0;
        // Enemy stands begin at 6, so stand 7 is enemy slot 1. The first enemy stands on 21, which
        // still belongs to slot 0; the last row therefore shows that mask value 1 is matched
        // against the team slot and not against the stand number.
        const std::uint8_t second = r.isEnemy ? 7 : 1;
        TCharacter_BattleData& rec = place(first);
        rec.BuffState = r.buffs;
        rec.hideBuffState = r.hidden;
        BattleSys::charInfo(first)->isDefend = r.defending;
        place(second, 100, r.npcOnField ? 9 : 1);
        EXPECT_EQ(BattleSys::getActPowerRecovery(r.isEnemy), r.expected) << r.name;
    }
}

// Covers both ways of having nobody: my side has a member at 0 HP, the enemy side has no member at
// all. Both come to the floor of 1 instead of 0.
TEST_F(BattleTurns, ASideWithNobodyLeftStillGainsOne) {
    place(0, 0);
    EXPECT_EQ(BattleSys::getActPowerRecovery(false), 1u);
    EXPECT_EQ(BattleSys::getActPowerRecovery(true), 1u);
}

// The round is counted first and compared afterwards, and the limit itself still belongs to the
// battle. With a limit of 5, a total of 4 becomes 5 and play goes on, while 5 becomes 6 and the
// battle is decided. Kind 5 compares the sides instead: my two against one win, two against two
// lose, and the first-time flag turns two against three into a win.
TEST_F(BattleTurns, TurnLimitsDecideAtTheRoundStartOncePassed) {
    struct Row {
        const char* name;
        int mode;
        std::uint8_t kind;
        std::uint16_t prop;
        std::int32_t totalBefore;
        int enemies;
        bool firstTime;
        int expectedPhase;  // a victory (47) or defeat (59) is seen in the wait it enters at once: 48 or 60
    };
    // clang-format off
    const std::vector<Row> rows{
        {"kind 3 passed wins",            0, 3, 0, 0, 1, false, 48},
        {"kind 3 not yet",                0, 3, 5, 0, 1, false, 3},
        {"kind 3 at the limit",           0, 3, 5, 4, 1, false, 3},
        {"kind 3 past the limit",         0, 3, 5, 5, 1, false, 48},
        {"kind 2 passed loses",           0, 2, 0, 0, 1, false, 60},
        {"kind 5 more of mine wins",      0, 5, 0, 0, 1, false, 48},
        {"kind 5 a tie loses",            0, 5, 0, 0, 2, false, 60},
        {"kind 5 first time wins",        0, 5, 0, 0, 3, true,  48},
        {"kind 5 never in co-op",         5, 5, 0, 0, 3, false, 3},
        {"kind 3 in co-op waits",         5, 3, 0, 0, 1, false, 2},
        {"other kinds go on",             0, 7, 0, 9, 1, false, 3},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        BattleSys::mBattleMode = r.mode;
        BattleSys::setWinKind(r.kind, r.prop, 0);
        BattleSys::totalTurnNum = r.totalBefore;
        GData::mIsInFirstTime = r.firstTime;
        place(0);
        place(1);
        for (int e = 0; e < r.enemies; ++e) place(static_cast<std::uint8_t>(6 + e));
        BattlePhaseCtrl::newTurnStart(true);
        EXPECT_EQ(static_cast<int>(BattlePhaseCtrl::BattlePhase), r.expectedPhase) << r.name;
        // The total goes up by exactly one in each row, also when the same call ends the battle.
        EXPECT_EQ(BattleSys::totalTurnNum, r.totalBefore + 1) << r.name;
    }
}

// Kind 4 loses once the member marked as NPC is at 0 HP, but not in mode 1. Kind 6 reads prop as a
// percentage and prop2 as the target's stand: with 20, a target at 19 of 100 HP wins and one at 21
// does not, and the win also needs the last wave. Stand 263 would become 7 if cut to eight bits
// (263 - 256), so that row guards against narrowing the number before the range check.
TEST_F(BattleTurns, ProtectedMemberAndTargetKindsDecideDuringTheRound) {
    struct Row {
        const char* name;
        int mode;
        std::uint8_t kind;
        std::uint16_t prop, prop2;
        std::uint32_t wave;
        std::int32_t npcHp, targetHp;
        int expectedPhase;  // a victory (47) or defeat (59) is seen in the wait it enters at once: 48 or 60
    };
    // clang-format off
    const std::vector<Row> rows{
        {"protected member fell",      0, 4, 0,  0,   1, 0,   100, 60},
        {"protected member stands",    0, 4, 0,  0,   1, 50,  100, 17},
        {"not in a team battle",       1, 4, 0,  0,   1, 0,   100, 17},
        {"target below the share",     0, 6, 20, 7,   2, 50,  19,  48},
        {"target above the share",     0, 6, 20, 7,   2, 50,  21,  17},
        {"target fallen",              0, 6, 20, 7,   2, 50,  0,   48},
        {"target before the last wave",0, 6, 20, 7,   1, 50,  0,   17},
        {"target off the stands",      0, 6, 20, 263, 2, 50,  0,   17},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        BattleSys::mBattleMode = r.mode;
        BattleSys::setWinKind(r.kind, r.prop, r.prop2);
        BattleSys::mNowWave = r.wave;
        BattleSys::mMaxWave = 2;
        place(0);
        place(1, r.npcHp).IsNpc = true;
        place(6);
        place(7, r.targetHp);
        UI_Battle::OneWhoFirstRound = 0;
        UI_Battle::PrepareTime_Now = 30;
        BattlePhaseCtrl::BattlePhase = P::ActPhase;
        BattlePhaseCtrl::CheckTurnEnd();
        EXPECT_EQ(static_cast<int>(BattlePhaseCtrl::BattlePhase), r.expectedPhase) << r.name;
    }
}

// The first call finds mIsFirstTurn set: it clears the flag and counts the round, but leaves the
// action power at 40 and hasAttack as it was. The second call does the bookkeeping: one standing
// member recovers 10, so 40 becomes 50, and hasAttack is cleared.
TEST_F(BattleTurns, TheFirstRoundSkipsTheBookkeepingButNotTheBanner) {
    place(0);
    place(6);
    BattleSys::SetActBar(40);
    BattleSys::charInfo(0)->hasAttack = true;
    BattlePhaseCtrl::newTurnStart(true);
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::TurnStartWaitStart);
    EXPECT_FALSE(BattleSys::mIsFirstTurn);
    EXPECT_EQ(BattleSys::mNowActPower, 40u);
    EXPECT_TRUE(BattleSys::charInfo(0)->hasAttack);
    EXPECT_EQ(BattleSys::mTurnNum, 1u);
    BattlePhaseCtrl::newTurnStart(true);
    EXPECT_EQ(BattleSys::mNowActPower, 50u);
    EXPECT_FALSE(BattleSys::charInfo(0)->hasAttack);
    EXPECT_EQ(BattleSys::mTurnNum, 2u);
}

// One enemy stands, so its recovery is 10. In modes 1 and 2 the round that brings the total to two
// replaces the stored 30 with 2 * 10 = 20 and does not add to it. At a total of three, or in mode
// 4, the usual 30 + 10 = 40 applies, and mode 0 leaves the 30 alone.
TEST_F(BattleTurns, AClassMatchEnemyRoundAtTotalTurnTwoGetsTwiceTheRecovery) {
    struct Row {
        int mode;
        std::int32_t totalBefore;
        std::uint32_t expected;
    };
    for (const Row& r : std::vector<Row>{{1, 1, 20}, {2, 1, 20}, {1, 2, 40}, {4, 1, 40}, {0, 1, 30}}) {
        reset();
        BattleSys::mBattleMode = r.mode;
        // Without this the call would count as the battle's first round, skip the recovery and
        // leave the 30 untouched in every row.
        BattleSys::mIsFirstTurn = false;
        BattleSys::totalTurnNum = r.totalBefore;
        place(0);
        place(6);
        BattleSys::mEnemyNowAct = 30;
        BattlePhaseCtrl::newTurnStart(false);
        EXPECT_EQ(BattleSys::mEnemyNowAct, r.expected) << r.mode << " " << r.totalBefore;
    }
}

// The first row meets every condition, and each later row breaks exactly one of them. A refused
// request is recognised by the phase not having moved to TurnEndWaitIdleStart.
TEST_F(BattleTurns, AnEndRoundRequestOnlyEndsARoundThatCanEnd) {
    struct Row {
        const char* name;
        P phase;
        bool lost, sent, noMember, banner;
        bool ends;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"acting",             P::ActPhase,    false, false, false, false, true},
        {"co-op team out",     P::ActPhase,    true,  false, false, false, false},
        {"not acting",         P::ModelChange, false, false, false, false, false},
        {"turn end sent",      P::ActPhase,    false, true,  false, false, false},
        {"nobody of mine",     P::ActPhase,    false, false, true,  false, false},
        {"banner showing",     P::ActPhase,    false, false, false, true,  false},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        place(0, r.noMember ? 0 : 100);
        place(6);
        BattlePhaseCtrl::BattlePhase = r.phase;
        BattleSys::mIsLose = r.lost;
        ConnectBattle::mIsSendTurnEnd = r.sent ? 1 : 0;
        UI_Battle::BattleState = r.banner ? BattleControlState::StartPrepare : BattleControlState::Rire_Time;
        BattleSys::uiEndTurn();
        EXPECT_EQ(BattlePhaseCtrl::BattlePhase == P::TurnEndWaitIdleStart, r.ends) << r.name;
    }
    // The flag is static and outlives this test, so it is left at 0 for whichever test runs next.
    ConnectBattle::mIsSendTurnEnd = 0;
}

// Entering TurnEnd moves on at once to the wait for idle fighters, and the log is cleared there so
// that the list starts with what the frame does. Since both fighters rest, that single frame runs
// through to the next round's start, phases 2 and 3. The jumps from 19 to 23 and from 24 to 26 are
// the paths without a mind attack and without a bomber.
TEST_F(BattleTurns, ARoundsEndHandsTheNextRoundToTheOtherSideInOneFrame) {
    place(0);
    place(6);
    BattleSys::mIsFirstTurn = false;
    UI_Battle::OneWhoFirstRound = 0;
    BattlePhaseCtrl::SetBattlePhase(P::TurnEnd, 0.0f);
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::TurnEndWaitIdleStart);
    log.clear();
    BattlePhaseCtrl::CheckBattlePhaseForUpdate(1.0f / 30);
    EXPECT_EQ(phases(), (std::vector<int>{18, 19, 23, 24, 26, 27, 2, 3})) << log.dump();
    EXPECT_EQ(UI_Battle::OneWhoFirstRound, 1);
}

// One enemy in its attack phase is enough to keep the machine waiting across a frame. Once it is
// idle the next frame may pass several phases, so the last check asks just that the wait was left.
TEST_F(BattleTurns, AStillMovingFighterHoldsTheTurnEnd) {
    place(0);
    place(6);
    BattleSys::charInfo(6)->mCharPhase = ECharPhase::Attack;
    BattlePhaseCtrl::SetBattlePhase(P::TurnEnd, 0.0f);
    BattlePhaseCtrl::CheckBattlePhaseForUpdate(1.0f / 30);
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::TurnEndWaitIdleStart);
    BattleSys::charInfo(6)->mCharPhase = ECharPhase::Idle;
    BattlePhaseCtrl::CheckBattlePhaseForUpdate(1.0f / 30);
    EXPECT_NE(BattlePhaseCtrl::BattlePhase, P::TurnEndWaitIdleStart);
}

// The phase is the defeat wait in all three rows; what differs is mLoseIsWin. It needs both kind 7
// and the last wave: wave 1 of 2 leaves it false, wave 2 of 2 sets it.
TEST_F(BattleTurns, BothSidesFallenLosesUnlessKindSevenOnTheLastWave) {
    struct Row {
        std::uint8_t kind;
        std::uint32_t wave, maxWave;
        bool loseIsWin;
    };
    for (const Row& r : std::vector<Row>{{0, 1, 1, false}, {7, 1, 2, false}, {7, 2, 2, true}}) {
        reset();
        BattleSys::mWinKind = r.kind;
        BattleSys::mNowWave = r.wave;
        BattleSys::mMaxWave = r.maxWave;
        place(0, 0);
        place(6, 0);
        BattlePhaseCtrl::SetBattlePhase(P::TurnEndToNextTurn, 0.0f);
        // The unary plus turns the eight-bit kind into an int, so a failure prints a number and
        // not a character.
        EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleLoseWaitStart) << +r.kind;
        EXPECT_EQ(BattlePhaseCtrl::mLoseIsWin, r.loseIsWin) << +r.kind;
    }
}

TEST_F(BattleTurns, AWaveChangeBringsTheNextWaveInAndThePlayerOpens) {
    BattleSys::mMaxWave = 2;
    // An enemy's AI must have a pattern for the set-up to build it.
    TAI ai;
    ai.patternID = 1;
    GData::mAIDic.insert_or_assign(std::uint16_t{1}, ai);
    TBattleWave first, second;
    first.monsterList.push_back({5, 6, 300, 1});
    second.monsterList.push_back({6, 7, 301, 1});
    second.monsterList.push_back({6, 14, 302, 1});
    second.boss = 0xFF;
    BattleSys::mBattleWave = {first, second};
    BattleSys::mOriginPos[7] = {100.0f, 20.0f, 0.0f};
    place(0);
    // The only enemy is at 0 HP, so the round start finds the first wave beaten and goes to the
    // wave change instead of opening a round.
    place(6, 0);
    UI_Battle::OneWhoFirstRound = 1;
    BattleSys::mIsFirstTurn = false;
    BattlePhaseCtrl::newTurnStart(true);
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::NextWaveWaitStart);
    // The fighters' own machine brings the dash back to rest; it stands still here.
    for (int f = 0; f < 3; ++f) {
        BattleSys::charInfo(0)->mCharPhase = ECharPhase::Idle;
        BattlePhaseCtrl::CheckBattlePhaseForUpdate(1.0f / 30);
    }
    EXPECT_FALSE(BattleSys::mMecaCtrlDic.contains(6));
    EXPECT_EQ(BattleSys::mNowWave, 2u);
    EXPECT_EQ(BattleSys::mTurnNum, 0u);
    EXPECT_EQ(UI_Battle::OneWhoFirstRound, 0);
    ASSERT_NE(BattleSys::model(7), nullptr);
    // The newcomer is 500 to the side of its stand's x of 100. The fighters' update is not run in
    // this test, so it is still at that starting point.
    EXPECT_EQ(BattleSys::model(7)->Position().x, 600.0f);
    // Although boss is 0xFF, of the two newcomers just the one on stand 7 is marked; the one on
    // stand 14, which is team slot 2, is not.
    EXPECT_EQ(BattleSys::EnemyTeam[1].IsBoss, true);
    EXPECT_EQ(BattleSys::EnemyTeam[2].IsBoss, false);
    const std::vector<int> seen = phases();
    for (int p : {42, 43, 44, 45, 46}) EXPECT_NE(std::find(seen.begin(), seen.end(), p), seen.end()) << p;
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_WaveControl"), 1u);
}

TEST_F(BattleTurns, ABattleWithoutWavesIsWonAtItsFirstRound) {
    // Nothing special-cases it: no enemy stands, so the first round start ends the wave and no wave is left.
    BattleSys::mMaxWave = 0;
    place(0);
    EXPECT_FALSE(BattleSys::showEnemy(1));
    BattlePhaseCtrl::newTurnStart(true);
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleWinWaitActStart);
}

// The request leaves the power at 10; the cost of 1 is taken when the exchange completes, which
// gives 9 and a total use of 1. A charge at the request would fail the first check.
TEST_F(BattleTurns, AnExchangePaysItsCostWhenTheNewMembersHaveCome) {
    // A fallen member leaves and comes in where it lies, so neither waits for a dash.
    place(0, 0);
    place(6);
    BattleSys::SetActBar(10);
    BattlePhaseCtrl::BattlePhase = P::ActPhase;
    BattlePhaseCtrl::SetBattlePhaseModelChange({0}, {BattleSys::BattleTeam.begin(), BattleSys::BattleTeam.end()});
    EXPECT_EQ(BattleSys::mNowActPower, 10u);
    // The fighters are updated before the phases in each frame, so the phase check sees their
    // newest state. The cap of three frames makes a stuck exchange fail the check below instead of
    // looping for ever.
    for (int f = 0; f < 3 && BattlePhaseCtrl::BattlePhase != P::ActPhase; ++f) {
        BattleCharCtrl::CheckCharPhaseForUpdate(1.0f / 30);
        BattlePhaseCtrl::CheckBattlePhaseForUpdate(1.0f / 30);
    }
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::ActPhase);
    EXPECT_EQ(BattleSys::mNowActPower, 9u);
    EXPECT_EQ(BattleSys::mTotalUseActPower, 1);
    const std::vector<int> seen = phases();
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 3), (std::vector<int>{9, 10, 11}));
}

// A counter of -1 means off, and a running one grows by 0.025 a frame. The lock still runs at 3 *
// 0.025 = 0.075 and is over after the fourth frame. The rush is on at 59 * 0.025 = 1.475 and over
// by 61 frames. Frame 60 would land on 1.5, where float rounding could decide, so no row uses it.
// While paused, 90 frames change nothing.
TEST_F(BattleTurns, TheFrameTimersEndTheAttackLockAndTheRushNotWhilePaused) {
    struct Row {
        float lock, rush;
        bool paused;
        int frames;
        float lockAfter, rushAfter;
        bool rushOn;
    };
    // clang-format off
    const std::vector<Row> rows{
        {0.0f, -1.0f, false, 3, 0.075f, -1.0f, false},
        {0.0f, -1.0f, false, 4, -1.0f,  -1.0f, false},
        {-1.0f, 0.0f, false, 59, -1.0f, 1.475f, true},
        {-1.0f, 0.0f, false, 61, -1.0f, -1.0f, false},
        {-1.0f, 0.0f, true,  90, -1.0f, 0.0f,  true},
    };
    // clang-format on
    for (const Row& r : rows) {
        BattleSys::mAtkLockCount = r.lock;
        BattleSys::mBFCount = r.rush;
        BattleSys::mBFMode = r.rush >= 0.0f;
        BattleSys::mIsClickPause = r.paused;
        for (int f = 0; f < r.frames; ++f) BattleSys::battleSysUpdate(0.025f);
        EXPECT_NEAR(BattleSys::mAtkLockCount, r.lockAfter, 1e-4) << r.frames;
        EXPECT_NEAR(BattleSys::mBFCount, r.rushAfter, 1e-4) << r.frames;
        EXPECT_EQ(BattleSys::mBFMode, r.rushOn) << r.frames;
    }
}

// Read the result the other way round from the method's name: true means that no enemy is moving.
// It holds for an empty side and for one with a resting fighter on stand 8.
TEST_F(BattleTurns, NoEnemyMovingIsWhatTheWinWaitsFor) {
    EXPECT_TRUE(BattlePhaseCtrl::isEnemyOnMove());
    place(8);
    EXPECT_TRUE(BattlePhaseCtrl::isEnemyOnMove());
}

// The three waves each put one enemy on its own stand, 6, 7 and 8, so the occupied stand tells
// which wave was shown. Asking for wave 5 of 3 gives the third. With an empty list the call
// returns false and creates no model.
TEST_F(BattleTurns, AWaveIsClampedToTheListAndNoWaveHasNoBoss) {
    EXPECT_FALSE(BattleSys::showEnemy(1));
    EXPECT_TRUE(BattleSys::mMecaCtrlDic.empty());
    TBattleWave w;
    for (std::uint8_t i = 0; i < 3; ++i) {
        w.monsterList = {{1, static_cast<std::uint8_t>(6 + i), static_cast<std::uint16_t>(300 + i), 0}};
        w.boss = i == 2 ? 1 : 0;
        BattleSys::mBattleWave.push_back(w);
    }
    EXPECT_TRUE(BattleSys::showEnemy(5));
    EXPECT_TRUE(BattleSys::mMecaCtrlDic.contains(8));
    EXPECT_FALSE(BattleSys::mMecaCtrlDic.contains(6));
}

TEST_F(BattleTurns, TheBackgroundIsDrawnFromTheNonZeroMaps) {
    engine::testkit::ScriptedRandom rnd{1};
    GData::mRandomSeed.inject(&rnd);
    BattleSys::mBattleData.map = {0, 7, 0, 9, 0};
    BattleSys::setBattleBackground();
    // The generator is taken out before the first ASSERT, because a failing ASSERT returns from
    // the test and would leave GData pointing at a destroyed local object.
    GData::mRandomSeed.inject(nullptr);
    ASSERT_EQ(rnd.calls().size(), 1u);
    // The draw is over the two non-zero maps, 7 and 9, with the upper bound 2 excluded. The
    // scripted 1 picks the second, so the screen gets 9. An index into all five entries would have
    // given 7.
    EXPECT_EQ(rnd.calls()[0].args, (std::vector<double>{0, 2}));
    const auto ports = log.ofKind(BattleLogKind::ScreenPort, "UIport_BackGroundControl");
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].numbers.at(0), 9);
    struct Row {
        int mode;
        std::array<std::uint16_t, 5> maps;
        double id;
    };
    // With no map to choose from, mode 0 falls back to 5. Modes 1 and 2 use 17 and mode 4 uses 5,
    // whatever the list holds: the 7 given to modes 1 and 4 is ignored.
    for (const Row& r : std::vector<Row>{{0, {0, 0, 0, 0, 0}, 5}, {1, {7, 0, 0, 0, 0}, 17}, {2, {}, 17}, {4, {7}, 5}}) {
        log.clear();
        BattleSys::mBattleMode = r.mode;
        BattleSys::mBattleData.map = r.maps;
        BattleSys::setBattleBackground();
        EXPECT_EQ(log.ofKind(BattleLogKind::ScreenPort, "UIport_BackGroundControl").at(0).numbers.at(0), r.id)
            << r.mode;
    }
}

}  // namespace BattleTurnTest
