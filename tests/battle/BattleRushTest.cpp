/*
 * Drives BattleSys's static battle state directly and checks the outcome in that state, the battle
 * log, the models and the clock. The fixture resets the shared state before each test, and the
 * tests that loop over rows with their own setup call the same reset for each row. Time moves in
 * two ways: frames() feeds battleSysUpdate a chosen delta, which the rush count-down uses, while
 * t.step and its variants run the engine, which dashes and voice guards use.
 */
#include "battle/AI.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "data/GData.h"
#include "engine/time/FrameClock.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace BattleRushTest {

struct BattleRush : battlerig::BattleFixture {
    BattleRush() { prepare(); }
    // The clock's time scale is shared and the auto button changes it, so it goes back to 1 for
    // the tests that follow.
    ~BattleRush() override { engine::clock().setTimeScale(1.0f); }

    // Rush closed; card 1 is NPC 10, card 2 NPC 0 (no voice), card 3 NPC 40001 (none either).
    static void prepare() {
        reset();
        BattleSys::mBFMode = false;
        // -1 means that no count-down is running; from 0 upwards it is the seconds counted so far.
        BattleSys::mBFCount = -1.0f;
        BattleSys::mBFCharNum = 0;
        const std::pair<std::uint16_t, std::uint16_t> cards[] = {{1, 10}, {2, 0}, {3, 40001}};
        for (const auto& [card, npc] : cards) {
            TBattleCharData c;
            c.charID = card;
            c.npcID = npc;
            GData::mBattleCharDic.insert_or_assign(card, c);
        }
    }

    // What a fatal skill of the player's side does to rush mode once paid: the bonus it gets.
    static float castFatal() {
        // Also runs when rush is already open, since opening it again stops a running count-down.
        // The bonus is read before the count goes up, so the first cast gets 0.0 and the third,
        // with two before it, 0.2.
        if (BattleSys::bfMode() || BattleSys::isBFCanOpen(false, 0)) BattleSys::setBFMode(true);
        float bonus = 0.0f;
        if (BattleSys::bfMode()) {
            bonus = BattleSys::getBFDamageUp();
            ++BattleSys::mBFCharNum;
        }
        return bonus;
    }

    // Advances only battleSysUpdate and not the test's engine, so n * delta is the battle time
    // added.
    static void frames(int n, float delta) {
        for (int i = 0; i < n; ++i) BattleSys::battleSysUpdate(delta);
    }

    std::vector<double> sounds() const {
        std::vector<double> out;
        for (const BattleLogEntry& e : log.ofKind(BattleLogKind::Sound)) out.push_back(e.numbers.at(0));
        return out;
    }
};

// Each earlier cast adds 0.1 up to 0.5: the sixth cast has five before it and gets 0.5, and the
// seventh has six and still gets 0.5. The vectors are compared exactly, without a float tolerance.
TEST_F(BattleRush, EachFatalSkillOfAChainGetsTheBonusOfItsPlace) {
    std::vector<float> bonus;
    for (int i = 0; i < 7; ++i) bonus.push_back(castFatal());
    EXPECT_EQ(bonus, (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f}));
    EXPECT_EQ(BattleSys::bfCharNum(), 7);
    BattleSys::setBFMode(false);
    EXPECT_EQ(BattleSys::bfCharNum(), 0);
    EXPECT_FLOAT_EQ(BattleSys::getBFDamageUp(), 0.0f);
}

TEST_F(BattleRush, RushEndsAfterOneAndAHalfSecondsOfUnpausedTimeUnlessReopened) {
    place(0);
    place(1);
    place(7);
    castFatal();
    castFatal();
    EXPECT_EQ(lastPort("UIport_ComboRunChange"), (std::vector<double>{0.0}));
    // Member 1 is still in its fatal skill: member 0's return starts no count-down.
    BattleSys::charInfo(1)->mCharPhase = ECharPhase::FatalSkillWaitActEnd;
    BattleSys::charInfo(7)->mCharPhase = ECharPhase::FatalSkillWaitActEnd;  // the other side does not count
    BattleSys::setBFCountOn(0);
    EXPECT_FLOAT_EQ(BattleSys::mBFCount, -1.0f);
    BattleSys::charInfo(1)->mCharPhase = ECharPhase::Idle;
    BattleSys::setBFCountOn(1);
    EXPECT_FLOAT_EQ(BattleSys::mBFCount, 0.0f);
    EXPECT_EQ(lastPort("UIport_ComboRunChange"), (std::vector<double>{1.0}));

    // 1.25 s later another fatal skill keeps rush open and stops the count-down.
    frames(5, 0.25f);
    EXPECT_TRUE(BattleSys::bfMode());
    EXPECT_FLOAT_EQ(castFatal(), 0.2f);
    EXPECT_FLOAT_EQ(BattleSys::mBFCount, -1.0f);
    // 2.5 s of updates pass without closing rush, as a count of -1 does not advance.
    frames(10, 0.25f);
    EXPECT_TRUE(BattleSys::bfMode());

    // Counting again: a pause in between stands still.
    BattleSys::setBFCountOn(1);
    // The count reaches 0.75 here, stays there through 5 s of pause, gets to 1.25 with the two
    // updates after it and hits 1.5 with the single last one, which closes rush.
    frames(3, 0.25f);
    BattleSys::pauseOn();
    frames(20, 0.25f);
    BattleSys::pauseOff();
    frames(2, 0.25f);
    EXPECT_TRUE(BattleSys::bfMode());
    log.clear();
    frames(1, 0.25f);
    EXPECT_FALSE(BattleSys::bfMode());
    EXPECT_EQ(BattleSys::bfCharNum(), 0);
    EXPECT_FLOAT_EQ(BattleSys::mBFCount, -1.0f);
    EXPECT_EQ(lastPort("UIport_RushModeControl"), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UI_port_CharacterBoxMaxSkillReStart"), 1u);
}

// The dasher stops beside the target's home at an offset set by its place. Place 0 is 160 units
// short: a member ends at x 340 against the target at 500, and an enemy at -140 against the one at
// -300. From an enemy's home, place 1 is at (-135, +40) and place 4 at (-200, -20). A dash to its
// own home has no offset.
TEST_F(BattleRush, DashesStopOnTheNearSideOfTheTarget) {
    struct Row {
        const char* name;
        std::uint8_t idx, target;
        std::function<void()> set;
        engine::Vec3 start;  // the dasher's model position before the dash
        bool dashes;
        engine::Vec3 end;
        // The depth is the target's origin depth plus an amount for the place: with 10 for stand
        // 7, place 0 gives 13, place 1 gives 11 and place 4 gives 14. Rows without a dash do not
        // compare it.
        int depth, place;
    };
    const engine::Vec3 home0{-300.0f, 0.0f, 0.0f};
    const engine::Vec3 home7{500.0f, 100.0f, 0.0f};
    const auto none = [] {};
    // The near check works per axis and includes 21 itself. (361, 79) is 21 off (340, 100) on both
    // axes, a straight distance of about 29.7, and still counts as there; 21.01 on one axis is
    // enough for a dash.
    const Row rows[] = {
        {"member to enemy", 0, 7, none, home0, true, {340.0f, 100.0f, 0.0f}, 13, 0},
        {"enemy to member", 7, 0, none, home7, true, {-140.0f, 0.0f, 0.0f}, 23, 0},
        {"the place taken goes to the next",
         0,
         7,
         [] {
             BattleSys::charInfo(1)->dashTargetIdx = 7;
             BattleSys::charInfo(1)->dashStand = 0;
         },
         home0,
         true,
         {365.0f, 140.0f, 0.0f},
         11,
         1},
        {"a re-attack keeps its place",
         0,
         7,
         [] {
             BattleSys::charInfo(0)->dashTargetIdx = 7;
             BattleSys::charInfo(0)->dashStand = 4;
         },
         home0,
         true,
         {300.0f, 80.0f, 0.0f},
         14,
         4},
        {"its own home", 0, 0, none, {0.0f, 0.0f, 0.0f}, true, home0, 23, 0},
        {"already there within 21 units", 0, 7, none, {361.0f, 79.0f, 0.0f}, false, {361.0f, 79.0f, 0.0f}, 0, 0},
        {"21.01 units away", 0, 7, none, {361.01f, 100.0f, 0.0f}, true, {340.0f, 100.0f, 0.0f}, 13, 0},
    };
    for (const Row& r : rows) {
        prepare();
        BattleSys::mOriginPos[0] = home0;
        BattleSys::mOriginPos[1] = {-300.0f, 200.0f, 0.0f};
        BattleSys::mOriginPos[7] = home7;
        BattleSys::mOriginDepth[0] = 20;
        BattleSys::mOriginDepth[7] = 10;
        for (std::uint8_t idx : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{7}}) {
            place(idx);
            BattleSys::model(idx)->SetPlayTime(ESkillAnimation::Dash, 0.1f);
        }
        r.set();
        ModelAnimController* m = BattleSys::model(r.idx);
        m->PositionLocal(r.start);
        std::vector<std::uint8_t> arrived;
        log.clear();
        // With no dash the callback runs inside the call; with a dash it must not have run by the
        // time the call returns, and comes on arrival.
        EXPECT_EQ(BattleSys::DashToFront(r.idx, r.target, [&](std::uint8_t i) { arrived.push_back(i); }), r.dashes)
            << r.name;
        EXPECT_EQ(BattleSys::charInfo(r.idx)->dashTargetIdx, r.target) << r.name;
        EXPECT_EQ(BattleSys::charInfo(r.idx)->dashStand, r.place) << r.name;
        if (r.dashes) {
            EXPECT_TRUE(arrived.empty()) << r.name;
            const std::vector<BattleLogEntry> call = log.ofKind(BattleLogKind::Call, "BattleSys::DashToFront");
            ASSERT_EQ(call.size(), 1u) << r.name;
            EXPECT_EQ(call[0].numbers.at(3), r.depth) << r.name;
            t.stepUntil([&] { return !arrived.empty(); }, 50);
        }
        EXPECT_EQ(arrived, std::vector<std::uint8_t>{r.idx}) << r.name;
        EXPECT_FLOAT_EQ(m->Position().x, r.end.x) << r.name;
        EXPECT_FLOAT_EQ(m->Position().y, r.end.y) << r.name;
    }
}

TEST_F(BattleRush, ADashToTheCentreStartsOnlyFromAway) {
    BattleSys::mCenterPos = {0.0f, 80.0f, 0.0f};
    BattleSys::mOriginDepth[2] = 7;
    place(2);
    ModelAnimController* m = BattleSys::model(2);
    m->SetPlayTime(ESkillAnimation::Dash, 0.1f);
    int calls = 0;
    // Exactly 21 off the centre on both axes, the edge of the near range: no dash, and the
    // callback runs at once.
    m->PositionLocal({21.0f, 59.0f, 0.0f});
    EXPECT_FALSE(BattleSys::DashToCenter(2, [&](std::uint8_t) { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(BattleSys::ChkDashCenter(2));
    m->PositionLocal({200.0f, 80.0f, 0.0f});
    EXPECT_TRUE(BattleSys::ChkDashCenter(2));
    EXPECT_TRUE(BattleSys::DashToCenter(2, [&](std::uint8_t) { ++calls; }));
    EXPECT_EQ(BattleSys::charInfo(2)->dashTargetIdx, BattleConst::STAND_IDX_CENTER);
    t.stepUntil([&] { return calls == 2; }, 50);
    EXPECT_FLOAT_EQ(m->Position().x, 0.0f);
    EXPECT_EQ(log.ofKind(BattleLogKind::Call, "BattleSys::DashToCenter").at(0).numbers, (std::vector<double>{2, 7}));
    // A stand without a model still gets its end action.
    EXPECT_FALSE(BattleSys::DashToCenter(4, [&](std::uint8_t) { ++calls; }));
    EXPECT_FALSE(BattleSys::DashToFront(4, 7, [&](std::uint8_t) { ++calls; }));
    EXPECT_EQ(calls, 4);
}

// Pausing acts as a flag, not a counter. Both pauseOn calls are logged, but a single pauseOff
// releases the battle, the models on both sides and mCdTimeRun.
TEST_F(BattleRush, OnePauseOffEndsAnyNumberOfPauses) {
    place(0);
    place(9);
    BattleSys::pauseOn();
    BattleSys::pauseOn();
    EXPECT_TRUE(BattleSys::isClickPause());
    EXPECT_TRUE(BattleSys::model(0)->isPause());
    EXPECT_TRUE(BattleSys::model(9)->isPause());
    EXPECT_FALSE(UI_Battle::mCdTimeRun);
    BattleSys::pauseOff();
    EXPECT_FALSE(BattleSys::isClickPause());
    EXPECT_FALSE(BattleSys::model(0)->isPause());
    EXPECT_FALSE(BattleSys::model(9)->isPause());
    EXPECT_TRUE(UI_Battle::mCdTimeRun);
    std::vector<double> battle;
    for (const BattleLogEntry& e : log.ofKind(BattleLogKind::Pause))
        if (e.name.empty()) battle.push_back(e.numbers.at(0));
    EXPECT_EQ(battle, (std::vector<double>{1, 1, 0}));
}

TEST_F(BattleRush, TheAutoButtonSwitchesTheMembersAndTheTimeScale) {
    struct Row {
        const char* name;
        bool lost, talk, novice;
        std::uint8_t mode;
        std::uint8_t kind;
        float scale;
    };
    const Row rows[] = {
        {"fast auto", false, false, false, 2, 2, 1.4f},   {"auto", false, false, false, 1, 1, 1.0f},
        {"manual", false, false, false, 0, 0, 1.0f},      {"fast auto in a dialogue", false, true, false, 2, 2, 1.0f},
        {"after a loss", true, false, false, 2, 0, 1.0f}, {"in the tutorial", false, false, true, 1, 1, 1.0f},
    };
    for (const Row& r : rows) {
        prepare();
        place(0);
        place(1, 0);  // fallen: its AI stays as it is
        place(7);
        std::vector<std::pair<std::int32_t, std::int32_t>> hooks;
        UI_NoviceTeaching::mScriptedCheckNovice = [&](std::int32_t id, std::int32_t step) {
            hooks.emplace_back(id, step);
            return false;
        };
        GData::mIsNovice = r.novice;
        BattleSys::mIsLose = r.lost;
        BattleTalk::talkPhase = r.talk;
        // Put back for each row, so that the 1.4 of the first one cannot carry over.
        engine::clock().setTimeScale(1.0f);
        BattleSys::clickAIBtn(r.mode);
        EXPECT_EQ(BattleSys::aiKind(), r.kind) << r.name;
        EXPECT_EQ(BattleSys::isClickAI(), r.kind != 0) << r.name;
        EXPECT_FLOAT_EQ(engine::clock().timeScale(), r.scale) << r.name;
        EXPECT_EQ(lastPort("UIport_AutoBattle"), (std::vector<double>{double(r.kind)})) << r.name;
        EXPECT_EQ(BattleSys::modelAI(0)->isAiOn, r.kind != 0) << r.name;
        EXPECT_FALSE(BattleSys::modelAI(1)->isAiOn) << r.name;
        EXPECT_FALSE(BattleSys::modelAI(7)->isAiOn) << r.name;
        EXPECT_EQ(hooks, (r.novice ? std::vector<std::pair<std::int32_t, std::int32_t>>{{205, 554}}
                                   : std::vector<std::pair<std::int32_t, std::int32_t>>{}))
            << r.name;
    }
    GData::mIsNovice = false;
    BattleTalk::talkPhase = false;
}

TEST_F(BattleRush, SwitchingAMembersAIRestartsItsTimerOnlyOnAChange) {
    place(0);
    // The first call turns the AI on and resets its timer, the second changes nothing, the third
    // turns it off and resets again. The last names stand 30, which was never placed, so the total
    // is 2.
    BattleSys::aiOnOff(true, 0);
    BattleSys::aiOnOff(true, 0);
    BattleSys::aiOnOff(false);
    BattleSys::aiOnOff(true, 30);
    EXPECT_FALSE(BattleSys::modelAI(0)->isAiOn);
    EXPECT_EQ(log.count(BattleLogKind::Call, "AI::resetTime"), 2u);
}

TEST_F(BattleRush, EnemiesRestartOnlyInTheirRound) {
    // Stands 6, 8 and 15 are living enemies; 0 is a member and 11 is placed with no HP, so neither
    // of those may be restarted.
    for (std::uint8_t idx : {std::uint8_t{0}, std::uint8_t{6}, std::uint8_t{8}, std::uint8_t{15}}) {
        place(idx);
        BattleSys::modelAI(idx)->mCountSec = -1.0f;  // every AI stopped
    }
    place(11, 0);
    BattleSys::aiEnemyTeamReset(true);
    BattleSys::aiEnemyTeamReset(false);
    EXPECT_EQ(log.count(BattleLogKind::Call, "AI::resetTime"), 0u);
    UI_Battle::BattleState = BattleControlState::Enemy_Round;
    // A stopped AI is either done or not: one of the two forms restarts each living enemy.
    BattleSys::aiEnemyTeamReset(true);
    BattleSys::aiEnemyTeamReset(false);
    std::vector<double> restarted;
    for (const BattleLogEntry& e : log.ofKind(BattleLogKind::Call, "AI::resetTime")) restarted.push_back(e.numbers[0]);
    // Sorted so that the order of the restarts does not matter. The exact list also shows that no
    // enemy is restarted by both forms.
    std::sort(restarted.begin(), restarted.end());
    EXPECT_EQ(restarted, (std::vector<double>{6, 8, 15}));
    log.clear();
    BattleSys::aiEnemyTeamReset(0, true);
    BattleSys::aiEnemyTeamReset(0, false);
    EXPECT_EQ(log.count(BattleLogKind::Call, "AI::resetTime"), 0u);
}

TEST_F(BattleRush, VoicesKeepTheirTenSecondGuards) {
    // Moves the clock on first, as a later check wants a hitSoundTime above 0.
    t.step();
    place(0, 100, 1);
    place(1, 100, 1);  // the same character
    place(2, 100, 2);
    place(3, 100, 3);
    // The attack guard is kept per character and the hit guard per stand. Stands 0 and 1 share NPC
    // 10, so the second attack is silent, while stand 1's hit is still heard after stand 0's. The
    // death voice plays although an attack voice has just sounded.
    BattleSys::playAtkSound(0);
    BattleSys::playAtkSound(1);
    BattleSys::playDieSound(1);
    BattleSys::playHitSound(0);
    BattleSys::playHitSound(0);
    BattleSys::playHitSound(1);
    EXPECT_EQ(sounds(), (std::vector<double>{1001, 1003, 1002, 1002}));
    // No voice for NPC 0 or past 40000, but the time is kept.
    log.clear();
    BattleSys::playAtkSound(2);
    BattleSys::playAtkSound(3);
    BattleSys::playHitSound(3);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(BattleSys::mAtkSoundDic.contains(0));
    EXPECT_TRUE(BattleSys::mAtkSoundDic.contains(40001));
    EXPECT_GT(BattleSys::charInfo(3)->hitSoundTime, 0.0);
    // 9.9 s is still inside the guard; 0.2 more makes 10.1 s, and both voices play again.
    t.stepFor(9.9);
    BattleSys::playAtkSound(1);
    BattleSys::playHitSound(0);
    EXPECT_TRUE(sounds().empty());
    t.stepFor(0.2);
    BattleSys::playAtkSound(1);
    BattleSys::playDieSound(0);
    BattleSys::playHitSound(0);
    EXPECT_EQ(sounds(), (std::vector<double>{1001, 1003, 1002}));
}

TEST_F(BattleRush, RemovingAModelTakesItsHpBarAway) {
    place(7);
    BattleSys::removeModel(7);
    // A stand already removed and one that was never placed are both ignored, so the bar is taken
    // away once.
    BattleSys::removeModel(7);
    BattleSys::removeModel(30);
    EXPECT_FALSE(BattleSys::mMecaCtrlDic.contains(7));
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_EnemyHpBarRemove_One"), 1u);
    EXPECT_EQ(lastPort("UIport_EnemyHpBarRemove_One"), (std::vector<double>{7}));
}

TEST_F(BattleRush, ACharacterIsOnTheFieldWhileItsRecordLives) {
    place(2, 100, 1);
    BattleSys::EnemyTeam[4].Index = 4;  // an enemy record without a model
    BattleSys::EnemyTeam[4].CardId = 3;
    BattleSys::EnemyTeam[4].Hp_Now = 5;
    // The NPC is found through the record's card: card 1 is NPC 10 and card 3 is NPC 40001. The
    // second argument picks the enemy side.
    EXPECT_TRUE(BattleSys::isNpcOnField(10, false));
    EXPECT_FALSE(BattleSys::isNpcOnField(10, true));
    EXPECT_TRUE(BattleSys::isNpcOnField(40001, true));
    // The model is still in place here; the HP alone takes the character off the field.
    BattleSys::BattleTeam[2].Hp_Now = 0;
    EXPECT_FALSE(BattleSys::isNpcOnField(10, false));
}

}  // namespace BattleRushTest
