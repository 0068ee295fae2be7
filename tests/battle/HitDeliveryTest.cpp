/*
 * Drives hits from an effect's trigger box to the stand it touches and checks what the battle
 * state says afterwards. The contact tests build bare effect objects, register commands in
 * mAtkCmdInfo and step the engine so that the touch happens. The last test starts one stage
 * earlier, with an attack timeline that creates the effect itself. A hit needs its target placed,
 * its skill or item row stored and its command registered before the step in which the boxes meet.
 * The battle tables are static, so the fixture clears the command table on both sides of a test.
 */
#include "HitRulesSupport.h"
#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "battle/OnCollide.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/EffectInfo.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "support/battle/BattleFixture.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <vector>

namespace HitDeliveryTest {

using hitrules::buff;
using hitrules::skill;

struct HitDelivery : battlerig::BattleFixture {
    HitDelivery() { BattleSys::mAtkCmdInfo.clear(); }
    ~HitDelivery() override {
        // The last test injects a generator that lives in its own body, and that body has ended by
        // the time this runs. The pointer is taken out here so that no later test draws from it.
        GData::mRandomSeed.inject(nullptr);
        BattleSys::mAtkCmdInfo.clear();
    }

    // An effect object carrying a hit, with its trigger box, placed at a point.
    static engine::SceneObject* effect(std::uint16_t skillID, std::uint8_t source, std::vector<std::uint8_t> targets,
                                       bool isFatal = false, engine::Vec3 at = {}) {
        engine::SceneObject* obj = engine::scene::createObject("Effect");
        obj->transform().setPosition(at);
        // The skill, source, targets and fatal flag must be set before the first step, because a
        // touch in that step already decides by them.
        obj->addComponent<EffectInfo>()->Set(skillID, source, targets, isFatal, 0, {}, {}, {}, 0.0f);
        obj->addComponent<engine::RigidBody>()->isKinematic = true;
        obj->addComponent<engine::BoxCollider>()->isTrigger = true;
        return obj;
    }
    // The last row's models and effect objects gone (the battle's reset forgets models, it does not remove them).
    static void clearField() {
        // Removed at once, so a box from the last row cannot touch the models of the next one.
        for (OnCollide* c : engine::scene::findObjectsOfType<OnCollide>())
            engine::scene::destroyImmediate(&c->object());
        for (EffectInfo* e : engine::scene::findObjectsOfType<EffectInfo>())
            engine::scene::destroyImmediate(&e->object());
    }
    // The hits counted for a command; -1 when it is not registered.
    static int hits(std::uint8_t source, std::uint8_t target, std::int32_t skillID) {
        // Looked up with find, because operator[] would insert a missing key and so register the
        // very command being asked about.
        const auto it = BattleSys::mAtkCmdInfo.find({source, target, skillID});
        return it == BattleSys::mAtkCmdInfo.end() ? -1 : it->second;
    }
};

// The count and the effect are separate: with two objects and one hit allowed the count reaches 2,
// yet the SP rises by one hit only, 50 to 55. A target changing its model is not even counted, and
// a stand listed twice is still hit once per object.
TEST_F(HitDelivery, AContactLandsOnlyARegisteredTargetOncePerObjectAndWithinTheHitCount) {
    struct Row {
        const char* name;
        std::uint8_t source;
        std::vector<std::uint8_t> targets;   // the objects' target set
        std::vector<std::uint8_t> commands;  // stands the action registered
        std::uint8_t hitCount;
        bool changingModel;
        int objects;
        std::int32_t sp6, sp7;  // from 50: an SP skill of 5 a hit
        int count6;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"a registered target",          0,   {6},    {6},    1, false, 1, 55, 50, 1},
        {"passes over another",          0,   {7},    {6, 7}, 1, false, 1, 50, 55, 0},
        {"no command for the stand",     0,   {6},    {},     1, false, 1, 50, 50, -1},
        {"two objects, one hit allowed", 0,   {6},    {6},    1, false, 2, 55, 50, 2},
        {"two objects, two allowed",     0,   {6},    {6},    2, false, 2, 60, 50, 2},
        {"hit count 0",                  0,   {6},    {6},    0, false, 1, 50, 50, 1},
        {"changing its model",           0,   {6},    {6},    1, true,  1, 50, 50, 0},
        {"a stand listed twice",         0,   {6, 6}, {6},    2, false, 1, 55, 50, 1},
        {"an item, by the item table",   207, {6},    {6},    0, false, 1, 55, 50, 1},
    };
    // clang-format on
    for (const Row& r : rows) {
        clearField();
        reset();
        BattleSys::mAtkCmdInfo.clear();
        place(0);
        // Both enemies start at 50 and both are within reach of an effect at the origin, so a
        // value still at 50 means that the rules turned the hit down, not that the box missed.
        place(6).Skill_Now = 50;
        place(7).Skill_Now = 50;
        skill(700, 73, {5, 5}, r.hitCount);
        TItem item;
        // The item shares ID 700 with the skill but allows one hit. In the last row the skill
        // allows none, so 55 can only come from the item table, chosen by source 207.
        item.itemID = 700;
        item.skillEffID = 73;
        item.hitCount = 1;
        item.skillPar[0] = item.skillPar[1] = 5;
        GData::mItemDic.insert_or_assign(700, item);
        BattleSys::mCharBattleInfo[6].isChangeModel = r.changingModel;
        // Registered with 0 hits, which differs from the -1 that hits() gives for a command that
        // was never registered.
        for (std::uint8_t c : r.commands) BattleSys::mAtkCmdInfo[{r.source, c, 700}] = 0;
        for (int i = 0; i < r.objects; ++i) effect(700, r.source, r.targets);
        t.step(3);
        // Stand 6 is the first enemy and stand 7 the second, hence indexes 0 and 1.
        EXPECT_EQ(BattleSys::EnemyTeam[0].Skill_Now, r.sp6) << r.name;
        EXPECT_EQ(BattleSys::EnemyTeam[1].Skill_Now, r.sp7) << r.name;
        EXPECT_EQ(hits(r.source, 6, 700), r.count6) << r.name;
    }
}

TEST_F(HitDelivery, AnObjectThatLeavesAndComesBackHitsOnce) {
    place(0);
    place(6).Skill_Now = 50;
    // Nine hits are allowed, so the limit cannot be what stops the second contact: 55 instead of
    // 60 shows that the object does not hit the same stand again.
    skill(700, 73, {5, 5}, 9);
    BattleSys::mAtkCmdInfo[{0, 6, 700}] = 0;
    engine::SceneObject* obj = effect(700, 0, {6});
    t.step();
    obj->transform().setPosition({5000.0f, 0.0f, 0.0f});
    t.step();
    obj->transform().setPosition({0.0f, 0.0f, 0.0f});
    t.step();
    EXPECT_EQ(BattleSys::EnemyTeam[0].Skill_Now, 55);
    EXPECT_EQ(hits(0, 6, 700), 1);
}

TEST_F(HitDelivery, ABuffHitDropsCrystalsUnlessItIsAFatalSkills) {
    place(0);
    place(6);
    // Two hits are allowed, so the second effect is not refused for the count the first one used
    // up.
    skill(701, 6, {1, 1, 2, 100}, 2, 3);
    BattleSys::mAtkCmdInfo[{0, 6, 701}] = 0;
    effect(701, 0, {6}, true);
    t.step(2);
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::dropCrystal"), 0u);
    // The buff proves that the fatal hit landed, so the missing crystal call is not just a miss.
    EXPECT_EQ(BattleSys::EnemyTeam[0].BuffState.size(), 1u);
    effect(701, 0, {6}, false);
    t.step(2);
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::dropCrystal"), 1u);
}

// Digits are read wherever the name carries them, and a name without digits gives 0. The stand is
// kept in a byte, so 300 wraps to 300 - 256 = 44.
TEST_F(HitDelivery, TheReceiverReadsItsStandFromTheModelsNameAndAgainAfterASwap) {
    // clang-format off
    const std::vector<std::pair<const char*, int>> names{
        {"Stand12", 12}, {"Stand07", 7}, {"7", 7}, {"Model", 0}, {"", 0}, {"Stand300", 44}};
    // clang-format on
    for (const auto& [name, stand] : names) EXPECT_EQ(OnCollide::StandFromName(name), stand) << name;

    ModelAnimController* front = UI_Battle::DeployModel(1, 1, 0, {}, false);
    ModelAnimController* back = UI_Battle::DeployModel(4, 2, 0, {}, false);
    EXPECT_EQ(front->object().getComponent<OnCollide>()->mStandIdx, 1);
    // The swap exchanges the stands of the two models, and each receiver must follow: the model
    // from stand 1 now answers for 4 and the other for 1.
    UI_Battle::mecaSwitch(1, 4);
    EXPECT_EQ(front->object().getComponent<OnCollide>()->mStandIdx, 4);
    EXPECT_EQ(back->object().getComponent<OnCollide>()->mStandIdx, 1);
    EXPECT_EQ(back->object().name(), UI_Battle::StandObjectName(1));
}

TEST_F(HitDelivery, AnAttacksAnimationSendsItsHitThroughTheTargetsBoxAtMidAnimation) {
    // 50 fixed damage with 11 % drained and 4 crystals; the target reflects 21 % and its neighbour in cell 1
    // guards 41 % of every hit.
    skill(600, 31, {50, 50, 0, 11}, 1, 4);
    TCharacter_BattleData& attacker = place(0, 50);
    TCharacter_BattleData& target = place(6, 30);
    // The percentages are stored in hundredths: 2100 is 21 % and 4100 is 41 %.
    target.BuffState = {buff(373, 2100), buff(372, 4100, 3, 2)};
    TCharacter_BattleData& guard = place(7);
    BattleSys::mAtkCmdInfo[{0, 6, 600}] = 0;
    // The damage roll, then the three crystal draws of my side's hit (none drops).
    engine::testkit::ScriptedRandom rnd{50, 9999, 9999, 9999};
    GData::mRandomSeed.inject(&rnd);

    // The attack's timeline sends the hit at mid-animation: an effect on the caster, which stands where its target
    // does.
    TFatalSkillEvent fx;
    fx.eventType = 2;
    // Half of the 0.2 s play time set below, which makes this the middle of the animation.
    fx.startTime = 0.1f;
    fx.timeSpan = 0.2f;
    fx.skillID = 600;
    fx.effectName = u"EF_Hit";
    battlerig::PreloadEffects({fx.effectName});
    fx.mainChar = 100;
    fx.targetChar = 100;
    fx.targetType = 1;
    TCharSkillData timelines;
    // Sized for every animation slot first, since the next line writes into the list by index.
    timelines.skillAy.resize(ModelAnimController::SKILL_ANIM_COUNT);
    timelines.skillAy[ModelAnimController::SkillAnimIndex(ESkillAnimation::Attack_1)].eventAy.push_back(fx);
    GData::mCharSkillDataDic[GFunction::GetBattleCharData(1).actionID] = timelines;
    ModelAnimController* model = BattleSys::model(0);
    model->SetCharacter(1);
    model->SetPlayTime(ESkillAnimation::Attack_1, 0.2f);
    std::vector<TSkillEffInfo> effects(1);
    // Skill 600 and target 6 must match both the timeline event and the registered command, or the
    // contact finds no command to count.
    effects[0].skillID = 600;
    effects[0].target.push_back(6);
    model->Play(ESkillAnimation::Attack_1, 6, -1, effects, nullptr, 0, false, false);
    // The queued timeline takes over in the first late step and runs from the next.
    t.step(5);
    EXPECT_EQ(hits(0, 6, 600), 0) << "nothing before mid-animation";
    t.step(3);
    EXPECT_EQ(hits(0, 6, 600), 1);
    EXPECT_EQ(target.Hp_Now, 0) << "50 less the guard's 20";
    EXPECT_EQ(BattleSys::mCharBattleInfo[6].bombTarget, 0);
    EXPECT_TRUE(BattleSys::mCharBattleInfo[6].mIsToDownPhase);
    EXPECT_EQ(target.Skill_Now, 8);
    EXPECT_EQ(UI_Battle::mComboCount, 1);
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::dropCrystal"), 1u);
    // Both shares are taken from the full 50 and rounded down: 11 % gives 5 back and 21 % costs
    // 10, so 50 + 5 - 10 = 45.
    EXPECT_EQ(attacker.Hp_Now, 45) << "5 drained, 10 reflected";
    EXPECT_EQ(guard.Hp_Now, 80);
    std::vector<std::vector<double>> numbers;
    for (const BattleLogEntry& e : log.ofKind(BattleLogKind::ScreenPort, "UIport_DamageNumber_Control"))
        numbers.push_back(e.numbers);
    // In order: stand 6 loses 30, the attacker gains 5, the attacker loses 10, and the guard on 7
    // loses 20. The second number tells a loss (1) from a gain (2).
    EXPECT_EQ(numbers, (std::vector<std::vector<double>>{{6, 1, 30, 0}, {0, 2, 5, 0}, {0, 1, 10, 0}, {7, 1, 20, 0}}));
    t.step(10);
    EXPECT_TRUE(engine::scene::findObjectsOfType<EffectInfo>().empty()) << "the carrier is gone after its life time";
    EXPECT_EQ(hits(0, 6, 600), 1);
    // All four scripted draws were used, so no roll was skipped.
    EXPECT_EQ(rnd.remaining(), 0u);
}

}  // namespace HitDeliveryTest
