// The opening and the first battle of the first-run tutorial, played on a scripted hook driver: the screens'
// hooks, the player's confirmations and the waits, a row each, over the sample Guide records, with the script step,
// the data step on screen, the blocker and the requests checked after every row.
#include "data/GData.h"
#include "rules/RulesTestUtil.h"
#include "support/tables/GuideSample.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace ui_novice_first_battle_test {

using T = UI_NoviceTeaching;
using Bytes = std::vector<std::uint8_t>;
namespace guide = support::sample::guide;

enum class Act { Hook, RoundStart, Confirm, Wait };

struct Row {
    Act act;
    std::int32_t id = 0, step = 0;  // Hook: the pair asked; Wait: seconds × 100
    bool taken = true;              // Hook, RoundStart: the answer
    std::int32_t scriptStep = 0;    // after the row
    std::int32_t dataStep = 0;      // after the row
    int blocker = -1;               // 1 on, 0 off, -1 not checked
    const char* note = "";
};

Row Hook(std::int32_t id, std::int32_t step, std::int32_t after, std::int32_t data, int blocker = -1,
         bool taken = true) {
    return {Act::Hook, id, step, taken, after, data, blocker};
}
Row RoundStart(std::int32_t after, std::int32_t data, int blocker = -1) {
    return {Act::RoundStart, 0, 0, true, after, data, blocker};
}
Row Confirm(std::int32_t after, std::int32_t data, int blocker = -1) {
    return {Act::Confirm, 0, 0, true, after, data, blocker};
}
Row Wait(double seconds, std::int32_t after, std::int32_t data, int blocker = -1) {
    return {Act::Wait, 0, static_cast<std::int32_t>(seconds * 100 + 0.5), true, after, data, blocker};
}

class NoviceFirstBattleTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(1001);
        T::ResetState();
        rules_test::GreetedGameSocket(t);
        GData::mIsNovice = true;
        T::Inst()->Show(true);
        Loaded<T>();
        ASSERT_TRUE(T::Inst()->mIsInitialized);
    }
    void TearDown() override {
        T::CloseAndDestroy();
        T::ResetState();
        EndScreens();
    }

    bool Blocked() { return T::Inst()->mMaskBlock && T::Inst()->mMaskBlock->activeSelf(); }

    // The battle screen's round start asks its pairs in order until one is taken.
    bool AskRoundStart() {
        for (const std::int32_t step : {1, 8, 9})
            if (T::CheckNovice(201, step)) return true;
        return false;
    }

    void Play(const std::vector<Row>& rows) {
        int n = 0;
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "row " << n++ << " at step " << T::mCurrentStep);
            switch (r.act) {
                case Act::Hook:
                    EXPECT_EQ(T::CheckNovice(r.id, r.step, r.id == 201 && r.step == 201007 ? kFall : T::ValueList{}),
                              r.taken);
                    break;
                case Act::RoundStart: EXPECT_EQ(AskRoundStart(), r.taken); break;
                case Act::Confirm: T::NextDataStep(); break;
                case Act::Wait: t.stepFor(r.step / 100.0); break;
            }
            t.step();
            EXPECT_EQ(T::mCurrentStep, r.scriptStep);
            EXPECT_EQ(T::mCurrentSubStep, r.dataStep);
            if (r.blocker >= 0) {
                EXPECT_EQ(Blocked(), r.blocker == 1);
            }
        }
    }

    // The requests of a main number sent so far, payloads in order.
    std::vector<Bytes> SentOf(std::uint8_t main, std::uint8_t sub) {
        std::vector<Bytes> out;
        for (const auto& f : rules_test::Sent(t))
            if (f.main == main && f.sub == sub) out.push_back(f.payload);
        return out;
    }

    const T::ValueList kFall{std::any(1.0f)};
};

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
    engine::SceneObject* def = T::Inst()->mArrowDefRoot.get();
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->activeSelf());
    EXPECT_EQ(def->transform().localPosition().x, T::BATTLE_ARROW_X);
    EXPECT_EQ(def->transform().localPosition().y, T::BATTLE_ARROW_Y);
    EXPECT_TRUE(T::CheckNovice(201, 7));
    EXPECT_FALSE(def->activeSelf());

    T::mCurrentStep = 17;
    T::Step201_017();
    EXPECT_TRUE(T::Inst()->mArrowFatalRoot->activeSelf());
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
    EXPECT_EQ(T::mCurrentData.id, guide::kExploration);
    EXPECT_EQ(T::mCurrentSubStep, 1);
    EXPECT_EQ(T::mCurrentStep, 505);
    t.step(2);
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{2, 255}}));
}

}  // namespace ui_novice_first_battle_test
