// How a model moves: flights, walks, moves and jumps, stand positions, mirrored offsets, effect anchors and
// attaching.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "support/battle/BattleRig.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace model_move_test {

using battlerig::BattleRig;
using A = ESkillAnimation;

// Fixture for everything that shifts or turns a model. SetUp registers character 11 with the
// half-second animations these cases ask for, and Make builds a bare model that a case drives
// directly; cases that need the battle around the fighter use rig.Place instead. Time advances
// only through the rig's steps, so each elapsed time is a count of frames times the delta last
// set.
class ModelMove : public ::testing::Test {
public:
    void SetUp() override {
        rig.AddChars({{.id = 11, .actionID = 5}});
        rig.AddAnims({{5, {{A::Idle, 0.5f}, {A::Ready, 0.5f}, {A::Walk, 0.5f}, {A::Float, 0.5f}}}});
        // Deltas are in microseconds, so one step is one millisecond. Cases that count whole
        // tenths of a second set 100'000 instead, and their step counts only hold with that value.
        rig.SetDeltas(1'000, 1'000);
    }

    // Stand 2 belongs to side one, where x offsets are mirrored. Cases about side two pass a stand
    // from 6 to 99 or change mStandIdx afterwards.
    ModelAnimController* Make(std::uint8_t stand = 2) {
        auto* m = engine::scene::createObject("M")->addComponent<ModelAnimController>();
        m->mMoveRelativePoint = &m->transform();
        m->mStandIdx = stand;
        m->SetCharacter(11);
        // On the ground where it stands, as the model manager places every model.
        m->PositionLocal({0.0f, 0.0f, 0.0f});
        return m;
    }

    // Millisecond frames until the model's height is exactly z (a tween writes its end value exactly).
    float SecondsUntilHeight(ModelAnimController& m, float z) {
        int frames = 0;
        // At least one frame is stepped before the height is compared, so a leg that begins at the
        // height it looks for still gets measured. A height that is never met gives up after 5000
        // frames and returns 5 s, far outside the tolerance of any leg.
        do {
            rig.Step(1);
            ++frames;
        } while (m.PositionLocal().z != z && frames < 5000);
        return static_cast<float>(frames) * 0.001f;
    }

    BattleRig rig;
};

void SetHeight(ModelAnimController& m, float z) {
    const engine::Vec3 p = m.PositionLocal();
    m.PositionLocal({p.x, p.y, z});
}

TEST_F(ModelMove, FlightsRiseFallAndBounceAsTheirHeightsSay) {
    // One stretch of a flight: the height it ends at and the seconds since the previous leg ended,
    // since each measurement starts counting from zero.
    struct Leg {
        float height;
        float seconds;
    };
    struct Row {
        const char* what;
        std::function<void(ModelMove&, ModelAnimController&)> before;
        float units;
        std::vector<Leg> legs;
    };
    // Runs a complete earlier flight, so that the row's own launch meets whatever peak the model
    // still remembers from it.
    const auto land = [](ModelMove& f, ModelAnimController& m, float units) {
        m.flySet(units, false);
        f.rig.StepUntil([&] { return !m.isOnFly(); }, 5000);
    };
    // One unit is 30 high. Launch rises fit sqrt(2h / 2400) and the falls after them sqrt(2h /
    // 600), so a fall lasts twice its rise: 90 gives 0.2739 and 0.5477. The 150 peaks and the drop
    // from 200 are followed by a bounce to 30, whose rise and fall both take sqrt(60 / 600) =
    // 0.3162. The drop is quicker than any other fall, with 200 in 0.2041 s.
    const Row rows[] = {
        {"3 units from the ground", nullptr, 3, {{90, 0.2739f}, {0, 0.5477f}}},
        {"5 units bounce", nullptr, 5, {{150, 0.3536f}, {0, 0.7071f}, {30, 0.3162f}, {0, 0.3162f}}},
        {"2 units at 60 falling from 150",
         [](ModelMove& f, ModelAnimController& m) {
             m.flySet(5, false);
             f.SecondsUntilHeight(m, 150);
             // Two units from 60 would reach 120, but the running flight's peak of 150 is kept.
             // The climb is therefore 90 high and takes 0.2739 s, the same as three units from the
             // ground.
             SetHeight(m, 60);
         },
         2,
         {{150, 0.2739f}, {0, 0.7071f}, {30, 0.3162f}, {0, 0.3162f}}},
        {"a drop from 200",
         [](ModelMove&, ModelAnimController& m) { SetHeight(m, 200); },
         0,
         {{0, 0.2041f}, {30, 0.3162f}, {0, 0.3162f}}},
        {"1 unit after a 90 peak",
         [land](ModelMove& f, ModelAnimController& m) { land(f, m, 3); },
         1,
         {{90, 0.2739f}, {0, 0.5477f}}},
        {"1 unit after a bounce",
         [land](ModelMove& f, ModelAnimController& m) { land(f, m, 5); },
         1,
         {{30, 0.1581f}, {0, 0.3162f}}},
        {"1 unit after a drop request",
         [land](ModelMove& f, ModelAnimController& m) {
             land(f, m, 3);
             // Without this request the 90 peak would still count and the next single unit would
             // climb to 90, as in the row after a 90 peak. With it the launch reaches only its own
             // 30.
             land(f, m, 0);
         },
         1,
         {{30, 0.1581f}, {0, 0.3162f}}},
    };
    for (const Row& r : rows) {
        ModelAnimController* m = Make();
        if (r.before) r.before(*this, *m);
        m->flySet(r.units, true);
        EXPECT_TRUE(m->isOnFly()) << r.what;
        for (const Leg& leg : r.legs) EXPECT_NEAR(SecondsUntilHeight(*m, leg.height), leg.seconds, 0.0011f) << r.what;
        // The model may touch the ground one frame before the flight is over, so the flag is read
        // a frame later.
        rig.Step(1);
        EXPECT_FALSE(m->isOnFly()) << r.what << ": landed";
        EXPECT_EQ(m->PositionLocal().z, 0.0f) << r.what;
        // Each row gets a new model, because a remembered peak would change the heights of the
        // next row.
        engine::scene::destroy(&m->object());
    }
}

TEST_F(ModelMove, AHitNearThePeakKeepsTheModelUpAndOneInTheFallDoesNot) {
    ModelAnimController* m = Make();
    m->flyContinue();
    EXPECT_FALSE(m->isOnFly()) << "only in the air";
    m->flySet(3, false);
    EXPECT_NEAR(SecondsUntilHeight(*m, 90), 0.2739f, 0.0011f);
    // Two below the peak still counts as near it: the model climbs the last 3 units to 91 in 0.75
    // s, much slower than a launch, which is what keeps it hanging.
    SetHeight(*m, 88);
    m->flyContinue();
    EXPECT_FLOAT_EQ(m->FlyHigh(), 91.0f);
    EXPECT_EQ(m->CurrentPlaySkill(), A::Float);
    EXPECT_NEAR(SecondsUntilHeight(*m, 91), 0.75f, 0.0011f);

    // At the fall rate of the flight table, 0.2 s costs 600 * 0.2 * 0.2 / 2 = 12, so the model is
    // near 79. From there a further hit must change neither the fall nor the stored peak.
    rig.Step(200);
    const float falling = m->PositionLocal().z;
    ASSERT_LT(falling, 80.0f);
    m->flyContinue();
    rig.Step(1);
    EXPECT_LT(m->PositionLocal().z, falling) << "still falling";
    EXPECT_FLOAT_EQ(m->FlyHigh(), 91.0f);
}

TEST_F(ModelMove, ALandingSetsTheFighterIdleAndTheTutorialIsOfferedRiseAndDrop) {
    ModelAnimController* m = rig.Place(0, 11);
    ASSERT_NE(m, nullptr);
    GData::mIsNovice = true;
    // Only the last of the three offers is accepted. The recorded calls therefore also show that
    // the two earlier ones were made, in this order, and turned down.
    rig.ScriptTutorial([](std::int32_t id, std::int32_t step) { return id == 201 && step == 201014; });
    m->flySet(1, true);
    rig.StepUntil([&] { return !m->isOnFly(); }, 5000);
    // The flag is static and shared with other cases, so it is cleared before the checks.
    GData::mIsNovice = false;
    const std::vector<std::pair<std::int32_t, std::int32_t>> calls{{205, 538}, {201, 201007}, {201, 201014}};
    EXPECT_EQ(rig.NoviceCalls(), calls);
    EXPECT_EQ(rig.Log().count(BattleLogKind::Call, "BattleSys::setCharIdle"), 1u) << rig.Log().dump();
    EXPECT_EQ(m->CurrentPlaySkill(), A::Ready);
}

// The guided battle's drill waits a share of the launch's rise before it offers the attack in the air: the launch
// hands the tutorial that time, which it would otherwise take as none and log.
TEST_F(ModelMove, ALaunchHandsTheGuidedBattleItsRiseTime) {
    ModelAnimController* m = rig.Place(0, 11);
    ASSERT_NE(m, nullptr);
    TNoviceTeachData guided;
    guided.id = 205;
    UI_NoviceTeaching::SetData(guided);
    UI_NoviceTeaching::mCurrentStep = 538;
    GData::mIsNovice = true;
    // Drops what placing the fighter logged, so the search below sees only lines written by the
    // launch.
    rig.engine().log().clear();
    m->flySet(3, true);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 539);
    for (const auto& line : rig.engine().log().lines())
        EXPECT_EQ(line.text.find("rise time"), std::string::npos) << line.text;
    // The battle pauses 0.8 of the 0.27 s rise in, so the launched model hangs on its way up to the 90 peak.
    rig.Step(1000);
    // One second is longer than the whole flight of 0.82 s, so being in the air at all proves the
    // pause. A rise that slows evenly has covered 1 - 0.2 * 0.2 = 0.96 of its height after 0.8 of
    // its time, about 86 of 90, which lies within the two bounds.
    EXPECT_TRUE(m->isOnFly());
    EXPECT_GT(m->PositionLocal().z, 60.0f);
    EXPECT_LT(m->PositionLocal().z, 90.0f);
    BattleSys::pauseOff();
    GData::mIsNovice = false;
    UI_NoviceTeaching::SetData(TNoviceTeachData{});
    UI_NoviceTeaching::mCurrentStep = 0;
}

TEST_F(ModelMove, WalksTurnWhereXChangesAndCallBackOnceWithTheLastPoint) {
    rig.SetDeltas(100'000, 100'000);
    struct Row {
        const char* what;
        std::vector<engine::Vec3> points;
        std::vector<float> turns;  // rotation y after each leg started
    };
    // A turn of -1 stands for the rotation before the walk. Going right gives 180 and going left
    // 0; a leg that leaves x unchanged keeps the last rotation, as the middle leg of the third row
    // does.
    const Row rows[] = {
        {"one point straight above", {{0, 50, 0}}, {-1}},
        {"right then left", {{100, 0, 0}, {40, 20, 0}}, {180, 0}},
        {"left, up, right", {{-50, 0, 0}, {-50, 30, 0}, {10, 30, 0}}, {0, 0, 180}},
    };
    for (const Row& r : rows) {
        ModelAnimController* m = Make(7);
        m->PositionLocal({0, 0, 0});
        m->SetFacing(false, false);
        const float startY = m->Rotation().y;
        std::vector<engine::Vec3> got;
        m->WalkTo(
            0.5f, [&](const engine::Vec3& p) { got.push_back(p); }, r.points);
        EXPECT_EQ(m->CurrentPlaySkill(), A::Walk);
        EXPECT_FALSE(m->IsPlaying()) << "walking rests";
        for (std::size_t leg = 0; leg < r.points.size(); ++leg) {
            const float want = r.turns[leg] < 0 ? startY : r.turns[leg];
            EXPECT_NEAR(m->Rotation().y, want, 0.01f) << r.what << " leg " << leg;
            // A leg lasts 0.5 s, five frames of 0.1 s, so this stops exactly where one leg hands
            // over to the next.
            rig.Step(5);
            // A walk asked for as one leg ends and the next begins is ignored.
            if (leg + 1 < r.points.size())
                m->WalkTo(0.5f, [&](const engine::Vec3&) { got.push_back({-1, -1, -1}); }, {{999, 999, 0}});
        }
        EXPECT_EQ(got, std::vector<engine::Vec3>{r.points.back()}) << r.what;
        EXPECT_FALSE(m->IsOnMove());
        EXPECT_EQ(m->PositionLocal(), r.points.back());
        engine::scene::destroy(&m->object());
    }
    ModelAnimController* m = Make();
    m->WalkTo(0.5f, nullptr, {});
    EXPECT_FALSE(m->IsOnMove()) << "no points, no walk";
}

TEST_F(ModelMove, AShakeMovesTheBodyForASecondPausesWithTheModelAndCallsBackOnce) {
    ModelAnimController* m = Make();
    engine::SceneObject* body = engine::scene::createObject("body", &m->object());
    m->InitModel(TModelInfo(11, 0, nullptr, nullptr, nullptr), body, false);
    const engine::Vec3 rest = body->transform().localPosition();
    std::vector<std::int32_t> calls;
    m->Shake([&](std::int32_t p) { calls.push_back(p); }, 7);
    rig.Step(500);
    EXPECT_NE(body->transform().localPosition(), rest);
    // The shake has run 0.5 s of its second. The 1000 paused frames must not count, so after the
    // pause it ends between 490 and 510 further frames.
    m->Pause(false);
    rig.Step(1000);
    EXPECT_TRUE(calls.empty()) << "paused half way";
    m->PauseOff(false);
    rig.Step(490);
    EXPECT_TRUE(calls.empty());
    rig.Step(20);
    EXPECT_EQ(calls, std::vector<std::int32_t>{7});
    EXPECT_EQ(body->transform().localPosition(), rest);

    // A stand without a body has nothing to shake.
    ModelAnimController* bare = Make();
    // The callback still comes, and at once without a step, so a caller waiting for the shake's
    // end is not left hanging.
    bare->Shake([&](std::int32_t p) { calls.push_back(p); }, 8);
    EXPECT_EQ(calls, (std::vector<std::int32_t>{7, 8}));
}

TEST_F(ModelMove, MovesJumpsAndStoppingThem) {
    rig.SetDeltas(100'000, 100'000);
    ModelAnimController* m = Make();
    int firstEnds = 0;
    int ends = 0;
    m->MoveTo(TMoveTo{{100, 0, 50}, 1.0f}, [&] { ++firstEnds; });
    // Replaces the first move before any frame has run. Halfway x is 100, half of this target's
    // 200; the first move would have been at 50.
    m->MoveTo(
        TMoveTo{{200, 40, 50}, 1.0f}, 1, [&] { ++ends; }, true);
    EXPECT_TRUE(m->IsOnMove());
    rig.Step(5);
    EXPECT_NEAR(m->PositionLocal().x, 100.0f, 0.01f);
    EXPECT_NEAR(m->PositionLocal().z, 25.0f, 0.01f) << "the height moves with it";
    rig.Step(6);
    EXPECT_EQ(m->PositionLocal(), (engine::Vec3{200, 40, 50}));
    EXPECT_EQ(firstEnds, 0) << "a killed move never calls back";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(m->IsOnMove());

    // A jump: out-sine up to its height in the first half, in-sine down to the ground in the second.
    SetHeight(*m, 0);
    // The target's height of 70 is not used: the arc starts and ends at 0 and peaks at the 80
    // passed separately.
    m->JumpTo(TMoveTo{{0, 40, 70}, 1.0f}, 80.0f, 1, [&] { ++ends; });
    rig.Step(3);
    // After 0.3 s the first half of 0.5 s is 0.6 done, giving 80 * sin(54 degrees), about 64.7. At
    // 0.7 s the second half is 0.4 done and the cosine gives the same height on the way down.
    EXPECT_NEAR(m->PositionLocal().z, 80.0f * std::sin(0.6f * 3.14159265f / 2.0f), 0.05f);
    rig.Step(2);
    EXPECT_FLOAT_EQ(m->PositionLocal().z, 80.0f);
    rig.Step(2);
    EXPECT_NEAR(m->PositionLocal().z, 80.0f * std::cos(0.4f * 3.14159265f / 2.0f), 0.05f);
    rig.Step(4);
    EXPECT_EQ(m->PositionLocal(), (engine::Vec3{0, 40, 0})) << "the arc ends on the ground";
    EXPECT_EQ(ends, 2);

    m->JumpTo(TMoveTo{{100, 40, 0}, 1.0f}, 80.0f, 1, [&] { ++ends; });
    rig.Step(2);
    m->StopAllTween();
    const engine::Vec3 stopped = m->PositionLocal();
    rig.Step(10);
    EXPECT_EQ(m->PositionLocal(), stopped);
    // Neither the end callback nor the flag reports a stopped jump, so code that stops tweens
    // can't use IsOnMove to tell whether the model still travels.
    EXPECT_TRUE(m->IsOnMove()) << "stopping leaves the flag";
    EXPECT_EQ(ends, 2);
}

TEST_F(ModelMove, StandPositionsHaveOneCutOff) {
    for (std::size_t i = 0; i < BattleSys::mOriginPos.size(); ++i)
        BattleSys::mOriginPos[i] = {float(i) * 10.0f, 1.0f, 0.0f};
    ModelAnimController* m = Make();
    struct Row {
        std::uint8_t stand;
        engine::Vec3 home;
        bool logged;
    };
    // Stands 0 to 23 read the table, and 100 to 102 share one fixed place off to the left.
    // Everything between and above has no home: the result is the zero vector and a warning is
    // logged.
    const Row rows[] = {
        {0, {0, 1, 0}, false},       {23, {230, 1, 0}, false},    {24, {}, true},  {99, {}, true},
        {100, {-770, 90, 0}, false}, {102, {-770, 90, 0}, false}, {103, {}, true}, {255, {}, true},
    };
    for (const Row& r : rows) {
        m->mStandIdx = r.stand;
        rig.engine().log().clear();
        EXPECT_EQ(m->OriginalPosByStandPosIdx(), r.home) << int(r.stand);
        // Mirroring depends on the stand number alone, so 103 and 255 still negate x although they
        // have no home. Stand 0 gives (0, 1, 0) + (-5, 2, 3) = (-5, 3, 3).
        const engine::Vec3 mirrored{r.stand <= 5 || r.stand >= 100 ? -5.0f : 5.0f, 2, 3};
        EXPECT_EQ(m->GetRelativeOriginalPosition({5, 2, 3}), r.home + mirrored) << int(r.stand);
        EXPECT_EQ(rig.engine().log().contains(engine::LogLevel::Warning, "no stand position"), r.logged)
            << int(r.stand);
    }
    // The table is static, so the made-up positions are cleared for the cases that follow.
    BattleSys::mOriginPos.fill({});
}

TEST_F(ModelMove, OffsetsAndRotationsAreMirroredOnSideOne) {
    ModelAnimController* m = Make(1);
    m->PositionLocal({10, 20, 0});
    EXPECT_EQ(m->GetRelativePosition({5, 1, 2}), (engine::Vec3{5, 21, 2}));
    // On side one the y angle becomes 180 - y, here 180 + 30 = 210, and is not wrapped into a
    // smaller range. On side two it passes through unchanged.
    EXPECT_EQ(m->GetRelativeRotation({0, -30, 0}), (engine::Vec3{0, 210, 0}));
    m->mStandIdx = 8;
    EXPECT_EQ(m->GetRelativePosition({5, 1, 2}), (engine::Vec3{15, 21, 2}));
    EXPECT_EQ(m->GetRelativeRotation({0, -30, 0}), (engine::Vec3{0, -30, 0}));
}

TEST_F(ModelMove, EffectAnchorsByPositionKindAndAttaching) {
    BattleSys::mOriginPos[2] = {-170, -80, 0};
    engine::SceneObject* field = engine::scene::createObject("Field");
    ModelAnimController* m = Make();
    m->AttachTo(field, {30, 40, 0});
    EXPECT_EQ(m->transform().parent(), &field->transform());
    EXPECT_EQ(m->PositionLocal(), (engine::Vec3{30, 40, 0}));
    // Kinds 0 to 2 hang on the model's parent and differ only in offset: none, the model's current
    // place, or its stand's home. Kind 3 is the model itself. The others, including -1, find no
    // anchor on this model and give null with a zero offset.
    for (std::int32_t kind = -1; kind <= 19; ++kind) {
        engine::Transform* want = nullptr;
        engine::Vec3 offset{};
        if (kind >= 0 && kind <= 2) want = &field->transform();
        if (kind == 3) want = &m->transform();
        if (kind == 1) offset = {30, 40, 0};
        if (kind == 2) offset = {-170, -80, 0};
        EXPECT_EQ(m->GetEftParent(kind), want) << kind << ": a body without weapons or named anchors";
        EXPECT_EQ(m->GetEftParentOffset(kind), offset) << kind;
    }
    m->AttachTo(nullptr);
    EXPECT_EQ(m->transform().parent(), &field->transform()) << "no parent: nothing changes";
    // Without a position the model goes to the parent's origin instead of keeping its old (30, 40,
    // 0).
    m->AttachTo(field);
    EXPECT_EQ(m->PositionLocal(), (engine::Vec3{0, 0, 0}));
    m->AttachTo({5, 6, 0}, 0);
    EXPECT_NEAR(m->Rotation().y, 180.0f, 0.01f) << "direction 0 faces +x";
    m->AttachTo({5, 6, 0}, 1);
    EXPECT_NEAR(m->Rotation().y, 0.0f, 0.01f);
    EXPECT_EQ(m->PositionLocal(), (engine::Vec3{5, 6, 0}));
    BattleSys::mOriginPos.fill({});
}

}  // namespace model_move_test
