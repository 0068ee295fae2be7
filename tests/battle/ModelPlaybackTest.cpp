// How a model plays its animations: the type table, the queue of requests, end events, the attack chain, pause,
// sides and facing, and clips on the body with their end by wrap mode.

#include "data/GData.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/World.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "support/battle/BattleRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace model_playback_test {

using battlerig::BattleRig;
using A = ESkillAnimation;

// A model of character 11 (timelines of action 5) on stand 2, stepped in quarter seconds.
class ModelPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        rig.AddChars({{.id = 11, .actionID = 5}});
        // The table ends at Attack_2, so a later type such as Ability_1 has no entry until one is
        // made for it.
        rig.AddAnims({{5, {{A::Idle, 0.5f}, {A::Hit, 0.5f}, {A::Attack_1, 1.0f}, {A::Attack_2, 1.0f}}}});
        rig.SetDeltas(250'000, 250'000);
        model = Make(2);
    }

    ModelAnimController* Make(std::uint8_t stand) {
        auto* m = engine::scene::createObject("M")->addComponent<ModelAnimController>();
        m->mMoveRelativePoint = &m->transform();
        m->mStandIdx = stand;
        m->SetCharacter(11);
        return m;
    }

    // Counts the plays in the rig's log. A request that is dropped leaves no entry, which is how
    // repeats and ignored types are told apart from accepted ones.
    std::size_t Plays() { return rig.Log().count(BattleLogKind::ModelPlay, "Play"); }

    BattleRig rig;
    ModelAnimController* model = nullptr;
};

TEST_F(ModelPlayback, EveryTypeHasItsIndexEndWrapRestingAndRepeatGuard) {
    // The columns are independent of each other: Defense rests yet ends once, Float is guarded
    // against repeats although it counts as playing, and Explode loops and rests but can be asked
    // for again at any time.
    struct Row {
        A type;
        int index;
        bool loop;
        bool resting;
        bool guarded;
    };
    // clang-format off
    const Row rows[] = {
        {A::None, 0, false, true, false},       {A::Idle, 1, true, true, true},
        {A::Ready, 2, true, true, true},        {A::Defense, 3, false, true, true},
        {A::Hit, 4, false, false, false},       {A::Weak, 5, true, true, true},
        {A::Win, 6, false, false, false},       {A::Dash, 7, false, false, false},
        {A::Walk, 8, true, true, true},         {A::Down, 9, false, false, false},
        {A::Float, 10, false, false, true},     {A::DashBack, 11, false, false, false},
        {A::BattleIdle, 12, true, true, true},  {A::Explode, 13, true, true, false},
        {A::DefenseHit, 14, false, false, false}, {A::Attack_1, 15, false, false, false},
        {A::Attack_2, 16, false, false, false}, {A::Attack_3, 17, false, false, false},
        {A::Ability_1, 18, false, false, false}, {A::Ability_2, 19, false, false, false},
        {A::Ability_3, 20, false, false, false}, {A::Ability_4, 21, false, false, false},
        {A::Ability_5, 22, false, false, false}, {A::Skill_1, 23, false, false, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        const int v = static_cast<int>(r.type);
        EXPECT_EQ(ModelAnimController::SkillAnimIndex(r.type), r.index) << v;
        EXPECT_EQ(ModelAnimController::EndWrapOf(r.type), r.loop ? ClipWrapMode::Loop : ClipWrapMode::Once) << v;
        // Gives types missing from the character's table a length too, so that every row can play.
        // Ten seconds is far beyond the single step, so no end event interferes.
        model->SetPlayTime(r.type, 10.0f);
        model->Play(r.type);
        rig.Step(1);
        EXPECT_EQ(model->IsPlaying(), !r.resting) << v;
        const std::size_t before = Plays();
        model->Play(r.type);
        EXPECT_EQ(Plays(), before + (r.guarded ? 0u : 1u)) << v << ": a repeat while current";
        // Clears the current type, so the next row's first request is not taken for a repeat.
        model->StopAnimation();
        EXPECT_EQ(model->CurrentPlaySkill(), A::None);
    }
    // The enum's values are not the indices: the value 15 names no type and gives -1, while index
    // 15 belongs to Attack_1.
    EXPECT_EQ(ModelAnimController::SkillAnimIndex(static_cast<A>(15)), -1);
}

TEST_F(ModelPlayback, OfTwoRequestsInAFrameOnlyTheSecondRunsAndTheFirstEndsNothing) {
    std::vector<int> ends;
    model->Play(
        A::Attack_1, 7, -1, {}, [&](std::uint8_t i) { ends.push_back(i); }, 1, false, false);
    model->Play(
        A::Attack_2, 7, -1, {}, [&](std::uint8_t i) { ends.push_back(i); }, 2, false, false);
    // The requested type changes at once, but the running timeline only appears with the next
    // step. Between the two, a later request can replace an earlier one that never ran.
    EXPECT_EQ(model->CurrentPlaySkill(), A::Attack_2);
    rig.Step(1);
    ASSERT_NE(model->RunningTimeline(), nullptr);
    EXPECT_EQ(model->RunningTimeline()->type, A::Attack_2);
    // Taken over in the first late step, stepped from the next: the clip runs at 0.25 s for 1 s, so the timer
    // passes 1.25 s in frame 7.
    rig.Step(5);
    EXPECT_TRUE(ends.empty());
    // Five steps after the takeover the timer stands at exactly 1.25 s, which is not yet past the
    // end. The sixth brings it to 1.5 s and fires the callback.
    rig.Step(1);
    EXPECT_EQ(ends, std::vector<int>{2});
    EXPECT_FALSE(model->IsPlaying());
    EXPECT_EQ(model->CurrentPlaySkill(), A::None);
    // The finished timeline must not report its end a second time, and the replaced request must
    // not report late.
    rig.Step(8);
    EXPECT_EQ(ends, std::vector<int>{2});
}

TEST_F(ModelPlayback, EndEventsLoopOnlyTheCurrentTypeAndOnceEndsOrReturnsToIdle) {
    model->Play(A::Idle);
    const std::size_t first = Plays();
    // Counted as for the attacks, with the clip from 0.25 s and 0.5 s long: frame 1 takes over,
    // frame 4 reaches 0.75 s and frame 5 passes it, so exactly one repeat is asked for.
    rig.Step(5);
    EXPECT_EQ(Plays(), first + 1) << "the loop asked for itself again at its end";
    EXPECT_EQ(model->CurrentPlaySkill(), A::Idle);

    // A loop end for a type that is no longer asked for does nothing.
    model->Play(A::Hit);
    const std::size_t afterHit = Plays();
    // This is the late end of a timeline that has already been replaced. If it were obeyed, Idle
    // would push out the Hit just requested.
    model->OnSkillAnimationEndEvent(A::Idle, true);
    EXPECT_EQ(Plays(), afterHit);
    EXPECT_EQ(model->CurrentPlaySkill(), A::Hit);

    // Once: the model rests, or with auto-idle goes back to Idle.
    model->OnSkillAnimationEndEvent(A::Hit, false);
    EXPECT_FALSE(model->IsPlaying());
    EXPECT_EQ(model->CurrentPlaySkill(), A::None);
    model->mIsAutoIdle = true;
    model->Play(A::Hit);
    model->OnSkillAnimationEndEvent(A::Hit, false);
    EXPECT_EQ(model->CurrentPlaySkill(), A::Idle);

    // A type past the end of the character's table changes nothing.
    model->Play(A::Ability_1);
    EXPECT_EQ(model->CurrentPlaySkill(), A::Idle);
}

TEST_F(ModelPlayback, TheAttackChainCyclesThroughTheListAndEndsWithNone) {
    struct Row {
        const char* what;
        std::vector<std::uint8_t> list;
        std::vector<A> chain;
    };
    // Entries are attack numbers and zeros are skipped, while duplicates play twice. After the
    // last entry comes one None, then the list begins again: 1, 0, 2 gives Attack_1, Attack_2,
    // None, Attack_1. A list of zeros answers None every time.
    const Row rows[] = {
        {"1, 0, 2", {1, 0, 2}, {A::Attack_1, A::Attack_2, A::None, A::Attack_1}},
        {"1, 1, 2", {1, 1, 2}, {A::Attack_1, A::Attack_1, A::Attack_2, A::None}},
        {"3", {3}, {A::Attack_3, A::None, A::Attack_3}},
        {"none", {0, 0, 0}, {A::None, A::None}},
    };
    for (const Row& r : rows) {
        model->SetAtkAniList(r.list);
        // Starts each chain at its first entry, since a row may stop in the middle of the one
        // before.
        model->ResetCurAtkAniIdx();
        std::vector<A> got;
        for (std::size_t i = 0; i < r.chain.size(); ++i) got.push_back(model->GetNextAtkType());
        EXPECT_EQ(got, r.chain) << r.what;
    }
    model->SetAtkAniList({1, 0, 2});
    model->GetNextAtkType();
    model->GetNextAtkType();
    EXPECT_EQ(model->GetNextAtkType(), A::None);
    EXPECT_EQ(model->CurAtkAniIdx(), 0) << "the chain starts over";
}

TEST_F(ModelPlayback, PauseFlagsAndAPausedTimeline) {
    struct Row {
        bool pauseChar;
        bool offChar;
        bool anyAfterPause;
        bool charAfterPause;
        bool charAfterOff;
    };
    // Pause raises the general flag in every row, but the character's own flag only when asked
    // with true. PauseOff lowers the general flag either way and the character's own only with
    // true, so the second row is left with isPause still set.
    const Row rows[] = {
        {true, true, true, true, false},
        {true, false, true, true, true},
        {false, false, true, false, false},
        {false, true, true, false, false},
    };
    for (const Row& r : rows) {
        model->Pause(r.pauseChar);
        EXPECT_EQ(model->isAnyPause(), r.anyAfterPause);
        EXPECT_EQ(model->isPause(), r.charAfterPause);
        model->PauseOff(r.offChar);
        EXPECT_FALSE(model->isAnyPause());
        EXPECT_EQ(model->isPause(), r.charAfterOff) << r.pauseChar << r.offChar;
        // Lowers the character flag that the second row leaves behind, so each row starts
        // unpaused.
        model->PauseOff(true);
    }

    std::vector<int> ends;
    model->Play(
        A::Attack_1, 7, -1, {}, [&](std::uint8_t i) { ends.push_back(i); }, 1, false, false);
    rig.Step(2);
    model->Pause(true);
    // A request while paused starts paused and takes over the running timeline's pause.
    model->Play(
        A::Attack_2, 7, -1, {}, [&](std::uint8_t i) { ends.push_back(i); }, 2, false, false);
    rig.Step(10);
    ASSERT_NE(model->RunningTimeline(), nullptr);
    // The new timeline does take over during the pause, but its timer stays at 0. After the pause
    // it therefore needs the full six frames, and the replaced Attack_1, already under way, never
    // calls back.
    EXPECT_TRUE(model->RunningTimeline()->isPaused);
    EXPECT_FLOAT_EQ(model->RunningTimeline()->timer, 0.0f);
    EXPECT_TRUE(ends.empty());
    model->PauseOff(true);
    rig.Step(5);
    EXPECT_TRUE(ends.empty());
    rig.Step(1);
    EXPECT_EQ(ends, std::vector<int>{2});
}

TEST_F(ModelPlayback, SidesFacingAndTheFlippedSide) {
    struct Row {
        std::uint8_t stand;
        bool flip;
        int side;
        float frontY;
        float backY;
    };
    // Stands 0 to 5 and from 100 up are side one, whose front is 180; 6 to 99 are side two with
    // front 0. The flip swaps the side, and with it both rotations: stand 2 flipped behaves like
    // stand 6.
    const Row rows[] = {
        {0, false, 1, 180, 0},   {5, false, 1, 180, 0}, {6, false, 2, 0, 180}, {99, false, 2, 0, 180},
        {100, false, 1, 180, 0}, {2, true, 2, 0, 180},  {7, true, 1, 180, 0},
    };
    for (const Row& r : rows) {
        model->mStandIdx = r.stand;
        model->SetFlipSide(r.flip);
        EXPECT_EQ(model->CurrentStandSide(), r.side) << int(r.stand);
        model->SetFacing(true, false);
        EXPECT_NEAR(model->Rotation().y, r.frontY, 0.01f) << int(r.stand);
        EXPECT_TRUE(model->isFaceFront());
        model->SetFacing(false, false);
        EXPECT_NEAR(model->Rotation().y, r.backY, 0.01f) << int(r.stand);
        EXPECT_FALSE(model->isFaceFront());
    }
    // Flipped on stand 2: it turns its back to its own side's front, so it faces its team.
    model->mStandIdx = 2;
    // The last row left the flip on and the model showing its back. That isFaceFront now reads
    // true comes from this call alone, which sets the facing again even though the flip itself
    // doesn't change.
    model->SetFlipSide(true);
    EXPECT_NEAR(model->Rotation().y, 0.0f, 0.01f);
    EXPECT_TRUE(model->isFaceFront());
    model->SetFacing(true, true);
    EXPECT_NEAR(model->Rotation().y, 180.0f, 0.01f) << "ignoring the flip: the stand's own front";
}

TEST_F(ModelPlayback, ATimelineCarriesTheEquippedWeaponsEffectEntries) {
    rig.AddWeapons({{.id = 7, .atkID = {1, 0, 0}}});
    TWeaponEffectData effects;
    effects.weaponId = 7;
    effects.data.resize(2);
    // The effect entry must be in the static dictionary before the timeline is made, and it is
    // erased at the end so that weapon 7 means nothing to other cases.
    GData::mWeaponEffectDic[7] = effects;
    model->UpdateWeapon(7, nullptr);
    model->Play(A::Hit);
    rig.Step(1);
    ASSERT_NE(model->RunningTimeline(), nullptr);
    EXPECT_EQ(model->RunningTimeline()->weaponEffectData.weaponId, 7);
    EXPECT_EQ(model->RunningTimeline()->weaponEffectData.data.size(), 2u);
    GData::mWeaponEffectDic.erase(7);
}

TEST_F(ModelPlayback, PreviewsPlayTheirTimelinesFromStandZeroAgainstStandSeven) {
    ModelAnimController* target = Make(9);
    model->PositionLocal({-100.0f, 20.0f, 0.0f});
    int ends = 0;
    // The preview overwrites shared battle state: home 5 becomes the model's own place, home 6 the
    // point passed in, and stand 7 maps to the target.
    model->PlayPreview(A::Attack_1, {250.0f, 30.0f, 0.0f}, target, [&] { ++ends; });
    EXPECT_FLOAT_EQ(model->ActionTime(), 1.0f);
    EXPECT_EQ(BattleSys::mOriginPos[5], (engine::Vec3{-100.0f, 20.0f, 0.0f}));
    EXPECT_EQ(BattleSys::mOriginPos[6], (engine::Vec3{250.0f, 30.0f, 0.0f}));
    EXPECT_EQ(BattleSys::mMecaCtrlDic.at(7).get(), target);
    rig.Step(1);
    const TFatalSkillObject* t = model->RunningTimeline();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPreview);
    EXPECT_EQ(t->EventCount(), 1u) << "the entry's clip event";
    // The stands the models were made with, 2 and 9, don't matter here. The timeline files them
    // under 0 and 7, and its effect target must use the same 7 to find its model.
    EXPECT_EQ(t->mecaControllers[0].get(), model);
    EXPECT_EQ(t->mecaControllersByStand[0].get(), model);
    EXPECT_EQ(t->mecaControllersByStand[7].get(), target);
    EXPECT_EQ(t->primaryTarget, 7);
    // No effect event names a skill: only the plain attack, aimed at the target's stand.
    ASSERT_EQ(t->effectInfo.size(), 1u);
    EXPECT_EQ(t->effectInfo[0].skillID, 0);
    ASSERT_EQ(t->effectInfo[0].target.size(), 1u);
    EXPECT_EQ(t->effectInfo[0].target[0], 7);
    // With the first step this makes seven frames, the same count as for an ordinary one-second
    // attack.
    rig.Step(6);
    EXPECT_EQ(ends, 1);

    // The editor's prepared timeline keeps its own length.
    TFatalSkillData data;
    TFatalSkillEvent clip;
    clip.eventType = 1;
    // Deliberately different from the 1 s that the table holds for Attack_2, so the action time
    // shows which of the two lengths was used.
    clip.timeSpan = 2.0f;
    data.eventAy.push_back(clip);
    auto prepared = std::make_unique<TFatalSkillObject>();
    prepared->InitializeForPreview(data, A::Attack_2, nullptr);
    prepared->mecaControllers[0] = model;
    // This overload takes the animation's index, not its enum value, and takes ownership: the
    // prepared pointer is empty afterwards.
    model->PlayPreview(ModelAnimController::SkillAnimIndex(A::Attack_2), std::move(prepared));
    EXPECT_EQ(model->CurrentPlaySkill(), A::Attack_2);
    EXPECT_FLOAT_EQ(model->ActionTime(), 2.0f);
}

// A model with a body whose controller runs one state on the clip every played clip replaces.
class ModelClip : public ModelPlayback {
protected:
    void SetUp() override {
        ModelPlayback::SetUp();
        rig.SetDeltas(100'000, 100'000);
        auto controller = std::make_shared<engine::anim::AnimatorController>();
        engine::anim::ControllerLayer layer;
        layer.name = "Base";
        layer.defaultState = "Default";
        layer.states.push_back({"Default", "DefaultState1_1", 1.0f});
        controller->addLayer(layer);
        // Set before InitModel, so the controller is in place when the body is set up. It is
        // static, which is why TearDown empties it again.
        MMS::mRunTimeCtrl = engine::AssetRef<engine::anim::AnimatorController>::make("RuntimeController", controller);
        // The clip is one second long, so at speed 1 its normalized time equals the seconds
        // played.
        MMS::Inst()->SetClip("c_swing", engine::AssetRef<engine::anim::AnimationClip>::make(
                                            "c_swing", std::make_shared<engine::anim::AnimationClip>("c_swing", 1.0f)));
        engine::SceneObject* root = engine::scene::createObject("MoveRoot");
        body = engine::scene::createObject("body", root);
        clipModel = root->addComponent<ModelAnimController>();
        clipModel->InitModel(TModelInfo(11, 0, nullptr, nullptr, nullptr), body, false);
    }
    void TearDown() override { MMS::mRunTimeCtrl = {}; }

    // Reads the position from the body's animator, not from the model's own record, so the checks
    // see what is really shown.
    float Time() const { return clipModel->BodyAnimator()->currentState().normalizedTime; }

    engine::SceneObject* body = nullptr;
    ModelAnimController* clipModel = nullptr;
};

TEST_F(ModelClip, AClipPlaysFromItsStartAndEndsByItsWrapMode) {
    struct Row {
        ClipWrapMode wrap;
        bool holds;
    };
    const Row rows[] = {{ClipWrapMode::Default, true},
                        {ClipWrapMode::Once, true},
                        {ClipWrapMode::ClampForever, true},
                        {ClipWrapMode::Loop, false},
                        {ClipWrapMode::PingPong, false}};
    for (const Row& r : rows) {
        const int w = static_cast<int>(r.wrap);
        clipModel->PlayAnimationClip(u"c_swing", 0.3f, -0.5f, 0.6f, 1.0f, static_cast<std::int32_t>(r.wrap), 1.0f);
        // Held by reference on purpose: the speed checked further down is the one written while
        // the clip runs, not a copy from its start.
        const AnimationData& d = clipModel->CurrentAnimationData();
        EXPECT_EQ(d.ClipName(), "c_swing");
        EXPECT_FLOAT_EQ(d.mClipStart, 0.0f) << "the start clamped";
        EXPECT_FLOAT_EQ(d.mCurrentNormalizedTime, -0.5f) << "as passed";
        EXPECT_FLOAT_EQ(Time(), 0.0f);
        // 0.7 s is past the end at 0.6. Default, Once and ClampForever stop there with speed 0;
        // Loop and PingPong have both begun again from the start, so their time is small.
        rig.Step(7);
        const float t = Time();
        if (r.holds) {
            EXPECT_GE(t, 0.6f) << w;
            EXPECT_FLOAT_EQ(clipModel->BodyAnimator()->speed, 0.0f) << w;
            EXPECT_FLOAT_EQ(d.mAniSpeed, 0.0f) << w;
            rig.Step(3);
            EXPECT_FLOAT_EQ(Time(), t) << w << ": held at its end";
        } else {
            EXPECT_LT(t, 0.6f) << w << ": started over";
            EXPECT_FLOAT_EQ(clipModel->BodyAnimator()->speed, 1.0f) << w;
        }
    }

    // Paused, a new clip waits at its start; the master speed multiplies the clip's own.
    clipModel->Pause(true);
    clipModel->PlayAnimationClip(u"c_swing", 0.0f, 0.2f, 1.0f, 2.0f, 1, 1.0f);
    rig.Step(3);
    EXPECT_FLOAT_EQ(Time(), 0.2f);
    clipModel->mMasterAnimationSpeed = 0.5f;
    clipModel->PauseOff(true);
    // The clip's speed 2 times the master speed 0.5 gives 1. The master speed was changed during
    // the pause, so it is resuming that applies it.
    EXPECT_FLOAT_EQ(clipModel->BodyAnimator()->speed, 1.0f);
    clipModel->StopAnimation();
    EXPECT_EQ(clipModel->CurrentAnimationData().ClipName(), "");
}

}  // namespace model_playback_test
