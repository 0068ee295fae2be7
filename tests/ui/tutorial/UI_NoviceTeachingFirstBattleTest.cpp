// The opening and the first battle of the first-run tutorial, played on a scripted hook driver: the screens'
// hooks, the player's confirmations and the waits, a row each, over the sample Guide records, with the script step,
// the data step on screen, the blocker and the requests checked after every row.
#include "ui/home/UI_AvgMode.h"
#include "ui/tutorial/NoviceScriptDriver.h"

#include <string>

namespace ui_novice_first_battle_test {

using namespace novice_script_driver;
using NoviceFirstBattleTest = NoviceScriptDriver;

TEST_F(NoviceFirstBattleTest, TheOpeningPlaysBothStoriesAroundTheNameAndStartsTheFirstBattle) {
    T::mCurrentStep = 100;
    const int stories = UI_AvgMode::mPlayAvgCount;
    // The first story's end: (-1, 100) takes it, so (-1, 102) is not asked.
    EXPECT_TRUE(T::CheckNovice(-1, 100));
    EXPECT_EQ(T::mCurrentStep, 101);
    EXPECT_FALSE(T::CheckNovice(-1, 100));
    // The new character enters the game: the resume's case A runs the second story.
    T::Step200_002();
    EXPECT_EQ(T::mCurrentStep, 102);
    t.step(3);
    EXPECT_GT(UI_AvgMode::mPlayAvgCount, stories);
    EXPECT_EQ(UI_AvgMode::mLastAvgID, 101);
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{1, 255}}));
    // The second story's end loads the first battle's record and starts its stage.
    EXPECT_FALSE(T::CheckNovice(-1, 100));
    EXPECT_TRUE(T::CheckNovice(-1, 102));
    EXPECT_EQ(T::mCurrentData.id, guide::kFirstBattle);
    EXPECT_EQ(T::mCurrentData.stepData.size(), std::size_t(guide::kFirstBattleSteps));
    EXPECT_EQ(T::mCurrentStep, 1);
    t.step(2);
    // The check string, stage 1, no friend, team 1: four fields, no round serial.
    EXPECT_EQ(SentOf(7, 6), (std::vector<Bytes>{{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}}));
    EXPECT_EQ(GData::mRoleData.BattleTeamUse, 0);
    // Started again at another step, the stage start does nothing.
    T::Step201_000();
    t.step(2);
    EXPECT_EQ(SentOf(7, 6).size(), 1u);
}

// Every step of the first battle from its first round to the area map, with the waits at their edges.
TEST_F(NoviceFirstBattleTest, TheFirstBattleWalksItsStepsOnTheBattlesHooksTalksAndTimers) {
    T::SetData(GData::mNoviceTeachData.at(guide::kFirstBattle));
    T::mCurrentStep = 1;
    Play({
        Hook(201, 4, 1, -1, -1, false),
        RoundStart(2, -1),
        Wait(1.2, 2, -1),
        Wait(0.15, 2, 0, 0),  // the first talk 1.3 s after the round start
        Confirm(2, 0),        // its second line
        Confirm(3, 1),
        Confirm(4, 2),
        Confirm(4, 2),  // nothing left to run: the member's attack moves on
        Hook(201, 4, 201005, 2, 1),
        Hook(-1, 201005, 201006, 3, 0),  // the first attack's end
        Hook(-1, 201006, 201007, 3, 1),
        Hook(201, 201007, 201008, 3, 1),  // the enemy falls for 1 s
        Wait(0.2, 201008, 3, 1),
        Wait(0.15, 201008, 4, 0),  // 0.3 of the fall
        Hook(201, 201008, 201016, 4, 1),
        Hook(201, 201016, 201017, 5, 0),  // the wave cleared
        Confirm(201017, 5),
        Confirm(201018, 5),
        Wait(2.9, 201018, 5),
        Wait(0.2, 6, 6, 0),  // 3 s later
        Confirm(7, 7),
        Hook(201, 7, 8, 7, 1),  // defended
        RoundStart(9, 7),       // the first round start after it only counts
        RoundStart(11, 8, 0),
        Confirm(12, 9),
        Confirm(12, 9),  // the item button alone moves on
        Hook(201, 12, 13, 10),
        Hook(201, 13, 14, 11),
        Hook(201, 14, 15, 12),
        Hook(201, 15, 16, 13),
        Hook(201, 16, 20101601, 14),
        Confirm(20101601, 14),
        Confirm(17, 15),
        Confirm(18, 16),
        Hook(201, 18, 19, 16, 1),  // the fatal skill
        Hook(201, 19, 191, 16, 1),
        Wait(3.9, 191, 16, 1),
        Wait(0.2, 201040, 17, 0),  // 4 s after its return
        Confirm(201040, 17),
        Confirm(201054, 18),
        Confirm(20, 18, 0),
    });
    EXPECT_TRUE(SentOf(7, 1).empty());
}

TEST_F(NoviceFirstBattleTest, ArrowsStandWhereTheDefendAndFatalStepsPutThem) {
    T::SetData(GData::mNoviceTeachData.at(guide::kFirstBattle));
    T::mCurrentSubStep = 5;
    T::mCurrentStep = 201018;
    T::Step201_005();
    EXPECT_EQ(T::mCurrentStep, 6);
    T::NextDataStep();
    engine::SceneObject* def = T::Inst()->mArrows.mArrowDefRoot.get();
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->activeSelf());
    EXPECT_EQ(def->transform().localPosition().x, T::BATTLE_ARROW_X);
    EXPECT_EQ(def->transform().localPosition().y, T::BATTLE_ARROW_Y);
    EXPECT_TRUE(T::CheckNovice(201, 7));
    EXPECT_FALSE(def->activeSelf());

    T::mCurrentStep = 17;
    T::Step201_017();
    EXPECT_TRUE(T::Inst()->mArrows.mArrowFatalRoot->activeSelf());
}

// The stage's end opens area map 2 through the page stack; the map's show reports progress 2 and hands over to
// the exploration's record, one step in, so that its next data step is its third.
TEST_F(NoviceFirstBattleTest, TheStagesEndOpensTheAreaMapAndHandsOverToTheExploration) {
    T::SetData(GData::mNoviceTeachData.at(guide::kFirstBattle));
    T::mCurrentStep = 20;
    EXPECT_TRUE(T::CheckNovice(201, 20));
    EXPECT_EQ(T::mCurrentStep, 201024);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(T::CheckNovice(201, 201024));
    EXPECT_FALSE(Blocked());
    // The exploration's first step ran at once: the lent team is in and its first drawn data step is index 2.
    EXPECT_EQ(T::mCurrentData.id, guide::kExploration);
    EXPECT_EQ(T::mCurrentSubStep, 2);
    EXPECT_EQ(T::mCurrentStep, 506);
    t.step(2);
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{2, 255}}));
}

}  // namespace ui_novice_first_battle_test
