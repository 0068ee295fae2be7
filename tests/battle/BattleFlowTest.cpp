/*
 * Runs battle openings on a rig, from the preload and BattleStart to the first acting phase and on
 * through a change of round. The fixture prepares tables, team and one boss wave but leaves
 * BattleStart to the tests, since what BattleMemory holds at that moment decides between a fresh
 * battle and a resumed one. The resume tests therefore fill in the saved fighters first and read
 * the restored state straight after the call. For the rest, the log gives the preloads, phases,
 * sounds and music to compare.
 */
#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BattleFlowTest {

using battlerig::BattleRig;
using P = EBattlePhase;

// A story battle of one wave: two of my cards (NPCs 10 and 11) against a boss (card 300) on stand 6.
struct BattleFlow : ::testing::Test {
    BattleRig rig;

    BattleFlow() {
        rig.AddChars({{.id = 1, .npcID = 10}, {.id = 2, .npcID = 11}, {.id = 300, .npcID = 0}, {.id = 301}});
        // The backgrounds to choose from are the non-zero entries, 4 and 6: the opening test sees
        // a draw over (0, 2) and, with 1 drawn, gets background 6.
        rig.AddBattles({{.id = 1, .map = {0, 4, 0, 6, 0}, .monsterMusic = 20, .bossMusic = 21}});
        rig.AddAIs({{.id = 1}});
        TPlayerLvData lv;
        lv.lv = 1;
        // This level row gives the player 10 action power, and the enemy as well, whose level is
        // set to 1 below; the opening test finds both bars at 10.
        lv.bp = 10;
        GData::mPlayerLvDic.insert_or_assign(std::uint16_t{1}, lv);
        // Bag position 0 is card index 0, which names no card.
        rig.SetBag({{999, 1}, {1, 1}, {2, 1}});
        rig.SetTeam({1, 2});
        rig.SetMode(EBattle::Normal);
        BattleSys::BattleSysStart();
        BattleSys::setBattleID(1, 77);
        BattleSys::setWinKind(1, 0, 0);
        BattleSys::setWhoStart(true);
        BattleSys::mFriend = {};
        TBattleWave wave;
        wave.boss = 1;
        // One monster, card 300 on stand 6. The wave's boss field makes it a boss, so the battle
        // plays its boss music 21 and not 20.
        wave.monsterList = {{1, 6, 300, 1}};
        BattleSys::mBattleWave = {wave};
        BattleSys::mMaxWave = 1;
        BattleSys::mNowWave = 1;
        BattleSys::totalTurnNum = 0;
        BattleSys::mEnemyPlayerLv = 1;
        BattleSys::mPvpInfo.clear();
    }
    ~BattleFlow() override {
        BattleSys::mBattleWave.clear();
        BattleSys::mPvpInfo.clear();
    }

    std::vector<double> numbersOf(BattleLogKind kind, std::string_view name = {}) {
        std::vector<double> out;
        for (const BattleLogEntry& e : rig.Log().ofKind(kind, name))
            out.insert(out.end(), e.numbers.begin(), e.numbers.end());
        return out;
    }
};

TEST_F(BattleFlow, AFreshStoryBattlePreloadsPlacesAndOpensWithThePlayersRound) {
    // Loading runs as a frame task and needs frames to finish; the test gives it at most 600.
    const auto task = FrameTaskManager::StartFrameTaskEx(BattleSys::PreLoadModel());
    ASSERT_TRUE(rig.StepUntil([&] { return task->_ended; }, 600));
    std::vector<std::string> preloads;
    for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::Preload))
        preloads.push_back(e.name + " " + std::to_string(int(e.numbers.at(0))));
    // The min keeps the range inside the list when fewer than six entries came, so the comparison
    // fails with a readable difference instead of reading past the end.
    const std::vector<std::string> head(preloads.begin(), preloads.begin() + std::min<std::size_t>(6, preloads.size()));
    EXPECT_EQ(head,
              (std::vector<std::string>{"Model 1", "Picture 1", "Model 2", "Picture 2", "Model 300", "Picture 300"}));
    EXPECT_EQ(rig.Log().count(BattleLogKind::Preload, "Effect"), 12u);

    // Two scripted draws: 1 picks the second background, 0 the first member, NPC 10, whose line is
    // sound 1004. The source is taken out right after BattleStart, so a draw in a later frame
    // doesn't come from it.
    engine::testkit::ScriptedRandom rnd{1, 0};
    rig.InjectRandom(&rnd);
    rig.Log().clear();
    rig.ScreenReady();
    BattleSys::BattleStart();
    rig.InjectRandom(nullptr);

    // The background is drawn first, then the member whose voice opens the battle.
    ASSERT_EQ(rnd.calls().size(), 2u);
    EXPECT_EQ(rnd.calls()[0].args, (std::vector<double>{0, 2}));
    EXPECT_EQ(rnd.calls()[1].args, (std::vector<double>{0, 2}));
    EXPECT_EQ(numbersOf(BattleLogKind::ScreenPort, "UIport_BackGroundControl"), (std::vector<double>{6}));
    const std::vector<double> sounds = numbersOf(BattleLogKind::Sound);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 1004), sounds.end()) << rig.Log().dump();
    EXPECT_EQ(numbersOf(BattleLogKind::Music), (std::vector<double>{21}));
    for (std::uint8_t stand : {0, 1, 6}) EXPECT_TRUE(BattleSys::mMecaCtrlDic.contains(stand)) << +stand;
    EXPECT_EQ(BattleSys::mNowActPower, 10u);
    EXPECT_EQ(BattleSys::mEnemyNowAct, 10u);
    EXPECT_TRUE(BattleSys::EnemyTeam[0].IsBoss);
    EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "UIport_Start_Control"), 1u);

    ASSERT_TRUE(rig.StepUntil([] { return BattlePhaseCtrl::BattlePhase == P::ActPhase; }, 600)) << rig.Log().dump();
    EXPECT_EQ(UI_Battle::OneWhoFirstRound, 0);
    EXPECT_EQ(BattleSys::mTurnNum, 1u);
    EXPECT_FALSE(BattleSys::mIsFirstTurn);
}

TEST_F(BattleFlow, APlayersRoundEndsAndTheEnemysRoundStarts) {
    rig.ScreenReady();
    BattleSys::BattleStart();
    ASSERT_TRUE(rig.StepUntil([] { return BattlePhaseCtrl::BattlePhase == P::ActPhase; }, 600)) << rig.Log().dump();
    // My side has spent its action power and both are paralysed: nobody of mine can act, so the round ends by
    // itself.
    BattleSys::SetActBar(0);
    rig.Log().clear();
    for (std::uint8_t idx : {0, 1}) BattleSys::BattleTeam[idx].BuffState.push_back(TBuffInfo{68, 0, 0, 1, 0});
    ASSERT_TRUE(rig.StepUntil([] { return UI_Battle::OneWhoFirstRound == 1; }, 600)) << rig.Log().dump();
    std::vector<int> seen;
    for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::BattlePhase)) seen.push_back(int(e.numbers.at(0)));
    // The ten phases have to follow one another without a gap, since std::search looks for an
    // unbroken run; what comes before or after is left open. The turn number goes up with each
    // side's round, so the enemy's first round is turn 2.
    const std::vector<int> chain{14, 17, 18, 19, 23, 24, 26, 27, 2, 3};
    EXPECT_TRUE(std::search(seen.begin(), seen.end(), chain.begin(), chain.end()) != seen.end()) << rig.Log().dump();
    EXPECT_EQ(BattleSys::mTurnNum, 2u);
}

TEST_F(BattleFlow, AResumedStoryBattlePlacesTheSavedFightersInTwoPasses) {
    BattleMemory::mNowWave = 5;
    BattleMemory::mNowTurn = 3;
    BattleMemory::mNowTotalTurn = 7;
    BattleMemory::mNowBP = 4;
    BattleMemory::mTeamInfo = {{0, 0, true, 55, 20, 2, std::vector<TBuffInfo>{{3, 100, 0, 2, 0}}},
                               {1, 1, false, 0, 0, 0, std::nullopt}};
    BattleMemory::mEnemyInfo = {{6, 6, 300, 0, 1, true, false, 40, 0, std::nullopt}};
    rig.ScreenReady();
    BattleSys::BattleStart();
    // A wave number past the list reads the last wave.
    EXPECT_EQ(BattleSys::mNowWave, 5u);
    EXPECT_EQ(BattleSys::mTurnNum, 3u);
    EXPECT_EQ(BattleSys::totalTurnNum, 7);
    EXPECT_EQ(BattleSys::mNowActPower, 4u);
    EXPECT_EQ(BattleSys::BattleTeam[0].Hp_Now, 55);
    EXPECT_EQ(BattleSys::BattleTeam[0].Skill_Now, 20);
    EXPECT_TRUE(BattleSys::charInfo(0)->isDefend);
    EXPECT_EQ(BattleSys::BattleTeam[0].BuffState.size(), 1u);
    EXPECT_EQ(BattleSys::model(0)->CurAtkAniIdx(), 2);
    // The fallen member lies down and cannot be hit.
    EXPECT_EQ(BattleSys::BattleTeam[1].Hp_Now, 0);
    EXPECT_FALSE(BattleSys::model(1)->BoxColliderOn());
    EXPECT_EQ(BattleSys::EnemyTeam[0].Hp_Now, 40);
    EXPECT_EQ(numbersOf(BattleLogKind::Music), (std::vector<double>{21}));
}

TEST_F(BattleFlow, AResumedClassMatchFindsEachOpponentByTheStandItStartedOn) {
    rig.SetMode(EBattle::Class);
    TPvpInfo a, b;
    a.stand = 6;
    a.charID = 300;
    b.stand = 7;
    b.charID = 301;
    BattleSys::mPvpInfo = {a, b};
    BattleMemory::mTeamInfo = {{0, 0, false, 80, 0, 0, std::nullopt}};
    // The first two numbers are the stand held now and the stand the fighter started on. Card 300
    // is on 9 but started on 6, where the opponent list has it, so a search by the present stand
    // would miss it.
    BattleMemory::mEnemyInfo = {{9, 6, 300, 0, 1, false, false, 30, 5, std::nullopt},
                                {10, 8, 999, 0, 1, false, false, 30, 5, std::nullopt},
                                {7, 7, 301, 0, 1, false, false, 0, 0, std::nullopt}};
    BattleMemory::mEnemyBP = 6;
    rig.ScreenReady();
    BattleSys::BattleStart();
    ASSERT_NE(BattleSys::model(9), nullptr);
    EXPECT_EQ(BattleSys::model(9)->CharID(), 300);
    // Enemy stands begin at 6, so stand 9 is EnemyTeam[3].
    EXPECT_EQ(BattleSys::EnemyTeam[3].Hp_Now, 30);
    // No opponent started on stand 8: that saved enemy is left out.
    EXPECT_EQ(BattleSys::model(10), nullptr);
    // Saved with 0 health, so it is placed as fallen and can't be hit, like the fallen member of
    // the story battle.
    EXPECT_FALSE(BattleSys::model(7)->BoxColliderOn());
    EXPECT_EQ(BattleSys::mEnemyNowAct, 6u);
    EXPECT_EQ(numbersOf(BattleLogKind::ScreenPort, "UIport_BackGroundControl"), (std::vector<double>{17}));
}

}  // namespace BattleFlowTest
