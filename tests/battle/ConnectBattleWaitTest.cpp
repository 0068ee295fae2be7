// The co-op battle's waits on the real clock: the load wait lets the battle go on once, whichever of everyone-loaded
// and its end comes first; the waits for the others' results and for the turn-end state ask again every 20 seconds,
// 30 seconds later for a wiped-out team, and end with what they wait for or with dropping out.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ConnectBattleWaitTest {

struct Waits : battlerig::BattleFixture {
    Waits() {
        BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
        // A second of real time a frame.
        t.setRealDelta(1'000'000);
    }
    // Seconds of real time pass, the battle's update running each frame.
    void pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            t.step();
            BattleSys::battleSysUpdate(0.0f);
        }
    }
    int calls(const std::string& name) const { return static_cast<int>(log.ofKind(BattleLogKind::Call, name).size()); }
    // The battle's opening banner: the battle went on.
    int starts() const {
        return static_cast<int>(log.ofKind(BattleLogKind::ScreenPort, "UIport_Start_Control").size());
    }
    double in() const { return GFunction::GetRealTimeTotalSecs(); }
};

TEST_F(Waits, TheLoadWaitLetsTheBattleGoOnOnceWhicheverComesFirst) {
    struct Row {
        const char* name;
        int serverAfter;  // seconds until (120,26); -1 never
        int continuedAt;
    };
    const std::vector<Row> rows{{"everyone loaded", 5, 5}, {"one never loads", -1, 20}, {"loaded too late", 25, 20}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        reset();
        BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
        log.clear();
        ConnectBattle::sendBattleSyncStart();
        EXPECT_EQ(lastPort("UIport_CloseTouch"), (std::vector<double>{0})) << "nobody plays while waiting";
        int at = -1;
        for (int s = 1; s <= 30; ++s) {
            pass(1);
            if (s == r.serverAfter) ConnectBattle::getBattleSyncStart();
            if (at < 0 && starts() > 0) at = s;
        }
        EXPECT_EQ(at, r.continuedAt);
        EXPECT_EQ(starts(), 1);
        EXPECT_EQ(lastPort("UIport_CloseTouch"), (std::vector<double>{1})) << "touch is open again";
    }
}

TEST_F(Waits, TheResultAndTurnEndWaitsAskAgainEveryTwentySecondsUntilAnsweredOrAlone) {
    struct Row {
        const char* name;
        bool lost;
        std::function<void()> send;
        std::function<double()> deadline;
        const char* timeout;
        std::function<void()> answer;
    };
    auto atk = [] { return ConnectBattle::mWaitAtkBuffTime; };
    auto turn = [] { return ConnectBattle::mWaitTurnEndTime; };
    auto sendAtk = [] { ConnectBattle::sendAttackBuff(); };
    auto sendTurn = [] { ConnectBattle::sendTurnEnd(false); };
    auto replay = [] { ConnectBattle::ShowAtkBuff(); };
    auto state = [] {
        PacketData pd;
        for (std::uint8_t b : {0, 1, 0, 0, 0, 0}) pd.Push(b);
        ConnectBattle::getTurnEnd(pd);
    };
    auto alone = [] { ConnectBattle::setConnectBattleOut(); };
    const std::vector<Row> rows{
        {"results, answered by the replay", false, sendAtk, atk, "ConnectBattle::waitAtkBuffTimeout", replay},
        {"results, wiped out", true, sendAtk, atk, "ConnectBattle::waitAtkBuffTimeout", alone},
        {"turn end, answered by the state", false, sendTurn, turn, "ConnectBattle::waitTurnEndTimeout", state},
        {"turn end, wiped out", true, sendTurn, turn, "ConnectBattle::waitTurnEndTimeout", alone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        reset();
        BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
        BattleSys::mIsLose = r.lost;
        log.clear();
        const double start = in();
        r.send();
        const int first = r.lost ? 50 : 20;
        EXPECT_DOUBLE_EQ(r.deadline(), start + first);
        pass(first - 1);
        EXPECT_EQ(calls(r.timeout), 0);
        pass(1);
        EXPECT_EQ(calls(r.timeout), 1);
        EXPECT_DOUBLE_EQ(r.deadline(), start + first + 20) << "re-armed to 20 s, never extended";
        pass(20);
        EXPECT_EQ(calls(r.timeout), 2);
        r.answer();
        EXPECT_EQ(r.deadline(), 0);
        pass(60);
        EXPECT_EQ(calls(r.timeout), 2);
    }
}

// A finished copy waits for the server's end; without it the battle ends alone on its own result. A battle quit
// during that wait leaves nothing armed for the next one, whatever its mode.
TEST_F(Waits, TheEndWaitEndsTheBattleAloneAtItsDeadlineAndTheNextBattleStartsWithoutIt) {
    ConnectBattle::waitForWin();
    pass(ConnectBattle::BATTLE_END_WAIT_TIMEOUT - 1);
    EXPECT_EQ(calls("ConnectBattle::waitBattleEndTimeout"), 0);
    pass(2);
    EXPECT_EQ(calls("ConnectBattle::waitBattleEndTimeout"), 1);
    EXPECT_EQ(BattleSys::mBattleMode, ConnectBattle::MODE_CONNECT_OUT) << "alone from there";
    EXPECT_GE(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleWin) << "ended as won";
    EXPECT_LT(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleLose);

    for (const std::int32_t nextMode : {1, ConnectBattle::MODE_CONNECT}) {
        SCOPED_TRACE(nextMode);
        BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
        ConnectBattle::waitForLose();
        pass(5);
        log.clear();
        BattleSys::mBattleMode = nextMode;
        BattleSys::BattleSysStart();
        EXPECT_EQ(ConnectBattle::mWaitBattleEndTime, 0);
        EXPECT_FALSE(ConnectBattle::mEndIsWin);
        pass(2 * ConnectBattle::BATTLE_END_WAIT_TIMEOUT);
        EXPECT_EQ(calls("ConnectBattle::waitBattleEndTimeout"), 0) << "the last battle's wait ended this one";
        EXPECT_EQ(BattleSys::mBattleMode, nextMode);
    }
}

}  // namespace ConnectBattleWaitTest
