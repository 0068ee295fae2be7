/*
 * Pins down the timing and the rules of the model controller that battle code relies on: when an
 * animation ends, which requests are ignored, and how dashes, pauses and attack chains behave.
 * Each test works on one model in a rig with fixed steps, and reads the results from the
 * callbacks, the model's state and the rig's log. A request is taken over in the late step and its
 * timer runs from the step after, so the step counts include that one extra step.
 */
#include "engine/scene/World.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace model_anim_seam_test {

using battlerig::BattleRig;
using A = ESkillAnimation;

// A model of character 11 (timelines of action 5) on stand standIdx, stepped in quarter seconds.
class ModelAnimSeam : public ::testing::Test {
protected:
    void SetUp() override {
        // Character 12 points to action 99, which gets no timelines below, so it stands for a
        // character without animation data.
        rig.AddChars({{.id = 11, .actionID = 5}, {.id = 12, .actionID = 99}});
        rig.AddAnims({{5, {{A::Idle, 0.5f}, {A::Hit, 0.5f}, {A::Dash, 0.75f}, {A::Attack_1, 1.0f}}}});
        // In microseconds: 250,000 is 0.25 s, so four steps make a second.
        rig.SetDeltas(250'000, 250'000);
        model = Make(11, 2);
    }

    ModelAnimController* Make(std::uint16_t charID, std::uint8_t stand) {
        auto* m = engine::scene::createObject("M")->addComponent<ModelAnimController>();
        m->mMoveRelativePoint = &m->transform();
        m->mStandIdx = stand;
        m->SetCharacter(charID);
        return m;
    }

    // The callback keeps a reference to the list, so the list must outlive the animation. It
    // receives the index given here, which lets a test tell two attacks apart.
    void PlayAttack(std::vector<std::uint8_t>& ends, std::uint8_t idx = 4) {
        model->Play(
            A::Attack_1, 7, -1, {}, [&ends](std::uint8_t i) { ends.push_back(i); }, idx, false, false);
    }

    BattleRig rig;
    ModelAnimController* model = nullptr;
};

TEST_F(ModelAnimSeam, AnAnimationPlaysForItsPredictedTimeAndEndsInTheLateStepOnce) {
    EXPECT_FLOAT_EQ(model->GetPredictTime(A::Attack_1), 1.0f);
    EXPECT_FLOAT_EQ(model->GetPredictTime(A::Walk), 0.0f) << "no timeline for Walk";
    std::vector<std::uint8_t> ends;
    PlayAttack(ends);
    EXPECT_TRUE(model->IsPlaying());
    // Taken over in the first late step and stepped from the next: the clip runs at 0.25 s and lasts 1.0 s from
    // then, so the timer must pass 1.25 s.
    rig.Step(6);
    EXPECT_TRUE(ends.empty()) << "1.25 s";
    // One step to take over and six of 0.25 s make 1.5 s, the first value past 1.25 s.
    rig.Step(1);
    EXPECT_EQ(ends, std::vector<std::uint8_t>{4});
    EXPECT_FALSE(model->IsPlaying());
    rig.Step(8);
    EXPECT_EQ(ends.size(), 1u);
    const auto plays = rig.Log().ofKind(BattleLogKind::ModelPlay);
    ASSERT_EQ(plays.size(), 2u) << rig.Log().dump();
    EXPECT_EQ(plays[0].name, "Play");
    EXPECT_EQ(plays[0].numbers, (std::vector<double>{2, 31, 1.0}));
    EXPECT_EQ(plays[1].name, "End");
    // Play is logged at the call and End in the seventh step after it.
    EXPECT_EQ(plays[1].frame - plays[0].frame, 7);
}

TEST_F(ModelAnimSeam, RepeatsOfGuardedTypesAndTypesWithoutDataDoNothing) {
    model->Play(A::Idle);
    rig.Step(1);
    const std::size_t before = rig.Log().count(BattleLogKind::ModelPlay, "Play");
    model->Play(A::Idle);
    EXPECT_EQ(rig.Log().count(BattleLogKind::ModelPlay, "Play"), before) << "Idle while Idle keeps the loop";

    model->Play(A::Hit);
    model->Play(A::Hit);
    // Both Hit calls count, the second although the first is still running; Idle is the guarded
    // case.
    EXPECT_EQ(rig.Log().count(BattleLogKind::ModelPlay, "Play"), before + 2) << "Hit during Hit starts again";

    std::vector<std::uint8_t> ends;
    // Action 5 has no Skill_1 timeline and character 12 has no timelines at all: two ways to lack
    // data, with the same result.
    model->Play(
        A::Skill_1, 7, -1, {}, [&ends](std::uint8_t i) { ends.push_back(i); }, 1, true, false);
    ModelAnimController* bare = Make(12, 3);
    bare->Play(
        A::Attack_1, 7, -1, {}, [&ends](std::uint8_t i) { ends.push_back(i); }, 3, false, false);
    EXPECT_FALSE(bare->IsPlaying());
    rig.Step(12);
    EXPECT_TRUE(ends.empty()) << "no timeline, no end action";
}

TEST_F(ModelAnimSeam, OnlyTheRestingTypesReadAsNotPlaying) {
    // clang-format off
    const std::vector<std::pair<A, bool>> cases = {
        {A::None, true}, {A::Idle, true}, {A::Ready, true}, {A::Defense, true}, {A::Hit, false},
        {A::Weak, true}, {A::Win, false}, {A::Dash, false}, {A::Walk, true}, {A::Down, false},
        {A::Float, false}, {A::DashBack, false}, {A::BattleIdle, true}, {A::Explode, true},
        {A::DefenseHit, false}, {A::Attack_1, false}, {A::Ability_3, false}, {A::Skill_1, false},
    };
    // clang-format on
    for (const auto& [type, resting] : cases) {
        EXPECT_EQ(ModelAnimController::IsRestingAnim(type), resting) << static_cast<int>(type);
        // Ten seconds outlast the single step, so a type that reads as not playing does so by its
        // kind and not because it ended. The set time also serves types without a timeline, such
        // as Win.
        model->SetPlayTime(type, 10.0f);
        model->Play(type);
        rig.Step(1);
        EXPECT_EQ(model->IsPlaying(), !resting) << static_cast<int>(type);
        // Stopped so that the next type starts from a clean state.
        model->StopAnimation();
    }
}

TEST_F(ModelAnimSeam, ARigCanHoldAnAnimationAndFireItsEnd) {
    std::vector<std::uint8_t> ends;
    model->HoldAnimation(A::Attack_1, true);
    PlayAttack(ends);
    // 5 s, well past the attack's 1.0 s, so only the hold keeps it going.
    rig.Step(20);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(model->IsPlaying());
    model->FireAnimationEnd();
    rig.Step(1);
    EXPECT_EQ(ends, std::vector<std::uint8_t>{4});

    model->SetPlayTime(A::Attack_1, 0.5f);
    model->HoldAnimation(A::Attack_1, false);
    PlayAttack(ends, 5);
    // Three steps are 0.75 s, enough for the set 0.5 s, while the predicted 1.0 s took seven
    // steps.
    rig.Step(3);
    EXPECT_EQ(ends, (std::vector<std::uint8_t>{4, 5})) << "a set time instead of the predicted one";
}

TEST_F(ModelAnimSeam, ADashArrivesAfterItsTimeFacesItsSideAndCallsBackWithTheStand) {
    std::vector<std::uint8_t> arrived;
    model->SetFacing(false, false);
    model->SkillDashTo([&](std::uint8_t s) { arrived.push_back(s); }, {300.0f, 40.0f, 0.0f}, 3);
    // The dash timeline moves the model from its first step on.
    rig.Step(2);
    EXPECT_TRUE(model->IsOnMove());
    // If this dash were accepted, its callback would add 102 to the list and the target would
    // move.
    model->SkillDashTo([&](std::uint8_t s) { arrived.push_back(100 + s); }, {0.0f, 0.0f, 0.0f}, 3);
    // Its clip and move run from the first step (0.25 s) for 0.75 s: the timer must pass 1.0 s.
    rig.Step(3);
    EXPECT_TRUE(arrived.empty()) << "1.0 s";
    rig.Step(1);
    EXPECT_EQ(arrived, std::vector<std::uint8_t>{2}) << "the dash asked for while moving is ignored";
    EXPECT_FALSE(model->IsOnMove());
    EXPECT_EQ(model->Position(), (engine::Vec3{300.0f, 40.0f, 0.0f}));
    EXPECT_EQ(model->CurrentPlaySkill(), A::Idle);
    EXPECT_TRUE(model->isFaceFront());

    model->SetOnFly(true);
    model->SkillDashTo([&](std::uint8_t s) { arrived.push_back(s); }, {0.0f, 0.0f, 0.0f}, 3);
    rig.Step(10);
    EXPECT_EQ(arrived.size(), 1u) << "nor while in the air";
    // Refused dashes leave no entry in the log either, so it holds just the one that ran.
    EXPECT_EQ(rig.Log().count(BattleLogKind::Dash, "To"), 1u);
    EXPECT_EQ(rig.Log().count(BattleLogKind::Dash, "Arrive"), 1u);
}

TEST_F(ModelAnimSeam, APausedModelsTimelineStandsStill) {
    std::vector<std::uint8_t> ends;
    PlayAttack(ends);
    // One step to take over and one of play. With the four and the one after the pause that makes
    // seven, as in an unpaused run.
    rig.Step(2);
    model->Pause(true);
    rig.Step(10);
    EXPECT_TRUE(ends.empty());
    model->PauseOff(true);
    rig.Step(4);
    EXPECT_TRUE(ends.empty()) << "1.25 s of play";
    rig.Step(1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ModelAnimSeam, TheAttackChainFollowsTheOrderAndEndsWithNone) {
    // Entries are attack numbers and 0 is skipped. After the last one the chain returns None once
    // and goes back to its start.
    model->SetAtkAniList({1, 0, 3});
    EXPECT_EQ(model->GetNextAtkType(), A::Attack_1);
    EXPECT_EQ(model->GetNextAtkType(), A::Attack_3);
    EXPECT_EQ(model->GetNextAtkType(), A::None);
    EXPECT_EQ(model->CurAtkAniIdx(), 0);
    EXPECT_EQ(model->GetNextAtkType(), A::Attack_1);
}

}  // namespace model_anim_seam_test
