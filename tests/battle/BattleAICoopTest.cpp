// Co-op enemies: the client that rolls the enemies' actions sends each choice to the second server before it acts,
// and a client that replays them runs each received choice at once or after the enemy's action under way.
#include "AiFixture.h"

#include "battle/ConnectBattle.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/SecondServerLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattleAICoopTest {

using aitest::Rule;

struct BattleAICoop : aitest::AiFixture {
    BattleAICoop() { BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Connect); }
    // The second server's first login comes before any co-op battle (a login during one asks to resume it).
    static bool Connect(peers::SecondServerLink& link) {
        BattleSys::mBattleMode = 0;
        const bool ok = link.Connect();
        BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Connect);
        return ok;
    }
};

TEST_F(BattleAICoop, TheRollerSendsItsChoiceBeforeActingAndThePeersCodecReadsIt) {
    peers::SecondServerLink link{t};
    ASSERT_TRUE(Connect(link));
    link.ClearSent();
    AI::mPorts.sendEnemyActMode = &ConnectBattle::sendEnemyActMode;
    BattleSys::mIsNeedRandAct = true;
    place(0);
    AI& ai = Enemy(9, {Rule(1, 1, 10), Rule(21, 1, 30)}, 2);
    ai.mAtkNowCount = 1;
    rnd.push(25);
    ai.PveAiAction();

    const std::vector<std::vector<std::uint8_t>> sent = link.Requests(120, 19);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{4, 2, 1, 0}));
    const auto act = peers::CoopRoomServer::ReadEnemyActMode(sent[0]);
    ASSERT_TRUE(act.has_value());
    EXPECT_EQ(*act, (peers::CoopRoomServer::EnemyActMode{4, 2, 1}));
    EXPECT_EQ(orders, std::vector<std::string>{"EnemyAttack 9 0"});

    // The choice goes out before the action is ordered.
    std::vector<std::string> order;
    for (const BattleLogEntry& e : log.entries())
        if (e.name == "sendEnemyActMode" || e.name == "AI::actionMode") order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"sendEnemyActMode", "AI::actionMode"}));

    // The peer's codec takes exactly the message and nothing else.
    EXPECT_FALSE(peers::CoopRoomServer::ReadEnemyActMode(std::vector<std::uint8_t>{4, 2, 1}).has_value());
    EXPECT_FALSE(peers::CoopRoomServer::ReadEnemyActMode(std::vector<std::uint8_t>{4, 2, 1, 0, 0}).has_value());
}

TEST_F(BattleAICoop, OnlyTheRollerSendsAndOnlyEnemiesAreSent) {
    place(0);
    AI& ai = Enemy(6, {Rule(1, 1, 10)}, 3);
    rnd.push(1);
    ai.PveAiAction();
    EXPECT_EQ(orders, std::vector<std::string>{"EnemyAttack 6 0"}) << "not the roller: nothing sent";

    peers::SecondServerLink link{t};
    ASSERT_TRUE(Connect(link));
    link.ClearSent();
    ConnectBattle::sendEnemyActMode(5, 1, 0);
    ConnectBattle::sendEnemyActMode(24, 1, 0);
    EXPECT_TRUE(link.Requests(120, 19).empty());
}

TEST_F(BattleAICoop, AReplayingClientRunsEachChoiceAtOnceOrAfterTheActionUnderWay) {
    place(0);
    // The replaying client's enemy: mode 0, the same chart, no roll.
    AI& ai = Enemy(6, {Rule(4, 1, 10), Rule(1, 1, 10, 0, 0, 3)}, 4);
    ai.setAIMode(0, aitest::kChart);

    ConnectBattle::enemyWaitAction(6, TEnemyAction{1, 1, 1});
    EXPECT_EQ(orders, std::vector<std::string>{"EnemyAttack 6 3"});

    // While it attacks, the next choices wait; a pass runs the next one at once.
    BattleSys::charInfo(6)->mCharPhase = ECharPhase::EnemyAttack;
    ConnectBattle::enemyWaitAction(6, TEnemyAction{1, 2, 0});
    ConnectBattle::enemyWaitAction(6, TEnemyAction{1, 3, 1});
    EXPECT_EQ(orders.size(), 1u);
    BattleSys::charInfo(6)->mCharPhase = ECharPhase::Idle;
    ConnectBattle::enemyDoNextAction(6);
    EXPECT_EQ(orders, (std::vector<std::string>{"EnemyAttack 6 3", "EnemyAttack 6 3"}));
    EXPECT_TRUE(ConnectBattle::mEnemyActionQueue[0].empty());
    EXPECT_EQ(ai.mAtkNowCount, 3);
    EXPECT_TRUE(rnd.calls().empty()) << "no roll and no condition on a replaying client";
    EXPECT_EQ(ai.mTurnUseSkill, 0);
}

TEST_F(BattleAICoop, WithMyWholeSideDownAChoiceIsCountedButNotActed) {
    AI& ai = Enemy(6, {Rule(1, 1, 10)}, 3);
    ai.doAction(0);
    EXPECT_EQ(ai.mAtkNowCount, 1);
    EXPECT_TRUE(orders.empty());
}

}  // namespace BattleAICoopTest
