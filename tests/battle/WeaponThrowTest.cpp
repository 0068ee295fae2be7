#include "ModelStandIns.h"

#include "battle/BattleSys.h"
#include "battle/view/WeaponItem.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "present/EffectItem.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"
#include "res/TModelInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace WeaponThrowTest_cpp {

constexpr std::int32_t kSkill = 5;

// Fighters of the sample stand-ins on the field, all holding weapon 1 in the right hand except the one on stand
// 2, which holds nothing. Frames of 0.1 s.
class WeaponThrow : public ModelStandIns {
protected:
    void SetUp() override {
        ModelStandIns::SetUp();
        t.setDelta(100000);
        for (std::uint8_t s = 0; s < BattleConst::ENEMY_MAX_PEOPLE; ++s)
            BattleSys::mOriginPos[s] = TModelInfo::POS_FIELD_AY[s];
        for (std::uint8_t stand : {1, 2, 6, 7, 8, 9}) models[stand] = Place(stand, stand == 2 ? 0 : 1);
    }
    void TearDown() override {
        BattleSys::mOriginPos.fill({});
        ModelStandIns::TearDown();
    }

    ModelAnimController* Place(std::uint8_t stand, std::int32_t weaponID) {
        ModelAnimController* ctrl = nullptr;
        TModelInfo info(static_cast<std::uint16_t>(stand + 1), weaponID, field, stand, nullptr);
        info.mWorldTransform = &field->transform();
        info.mSyncSortOrder = true;
        info.mSysAction = [&ctrl](ModelAnimController* c) { ctrl = c; };
        Run(MMS::Inst()->LoadModel(info, false));
        EXPECT_NE(ctrl, nullptr) << int(stand);
        if (ctrl) ctrl->mStandIdx = stand;
        return ctrl;
    }

    // Plays one throw by the model on stand thrower at the targets, and runs it.
    std::unique_ptr<TFatalSkillObject> Throw(const TFatalSkillEvent& e, std::uint8_t thrower,
                                             std::vector<std::uint8_t> targets) {
        data.eventAy = {e};
        data.eventAy[0].eventType = 17;
        data.eventAy[0].mainChar = 100;
        data.eventAy[0].skillID = kSkill;
        TSkillEffInfo info;
        info.skillID = kSkill;
        info.target.assign(targets.begin(), targets.end());
        const std::vector<TSkillEffInfo> infos{info};
        auto play = std::make_unique<TFatalSkillObject>();
        play->Initialize(data, ESkillAnimation::Skill_1, {}, &infos);
        play->mecaControllers[0] = models[thrower];
        for (std::size_t s = 0; s < TFatalSkillObject::STAND_SLOTS; ++s) play->mecaControllersByStand[s] = models[s];
        play->isStopped = false;
        play->Update(0.0f);
        return play;
    }

    static std::vector<WeaponItem*> Thrown() { return engine::scene::findObjectsOfType<WeaponItem>(); }

    TFatalSkillData data;
    std::array<ModelAnimController*, TFatalSkillObject::STAND_SLOTS> models{};
};

// A throw event: start offset, end offset, move kind with its time, jump power and life.
TFatalSkillEvent Event(std::int32_t endKind, std::int32_t moveType, float jump = 0.0f) {
    TFatalSkillEvent e;
    e.action = 1;
    e.posEndChar = endKind;
    e.xPos = 10;
    e.zPos = 40;
    e.xPosEnd = 20;
    e.yPosEnd = 5;
    e.zPosEnd = 30;
    e.moveType = moveType;
    e.moveEaseType = 1;
    e.moveTime = 1.0f;
    e.clipStart = jump;
    e.timeSpan = 2.0f;
    e.layerOffset = 4;
    return e;
}

// A straight throw beside the thrower with the timeline's ease index.
TFatalSkillEvent Eased(std::int32_t ease) {
    TFatalSkillEvent e = Event(0, 1);
    e.moveEaseType = ease;
    return e;
}

TEST_F(WeaponThrow, CopiesFlyFromTheThrowerToTheirEndsAndGoWhenTheirLifeIsUp) {
    using V = engine::Vec3;
    // The enemy on stand 8 has stepped forward from its home at (170, -80).
    models[8]->PositionLocal({100, -80, 0});
    struct Row {
        const char* name;
        TFatalSkillEvent event;
        std::uint8_t thrower;
        std::vector<std::uint8_t> targets;
        V start;
        std::vector<V> mid;  // at 0.5 s, one per copy
        std::vector<V> end;  // at 1 s
        const char* logged = nullptr;
    };
    // clang-format off
    const Row rows[] = {
        // A player fighter's offsets are mirrored on x; the straight move carries the height along.
        {"kind 0: beside the thrower", Event(0, 1), 1, {},
         {-180, 80, 40}, {{-185, 82.5f, 35}}, {{-190, 85, 30}}},
        // Measured from each target's present position, mirrored by the target's own side.
        {"kind 1: one copy per target", Event(1, 1), 1, {8, 9},
         {-180, 80, 40}, {{-30, 2.5f, 35}, {55, 167.5f, 35}}, {{120, -75, 30}, {290, 255, 30}}},
        // The absolute end is mirrored for every enemy stand, the first one too, and not for a player's.
        {"kind 2: absolute, from enemy stand 6", Event(2, 1), 6, {},
         {180, 230, 40}, {{80, 117.5f, 35}}, {{-20, 5, 30}}},
        {"kind 2: absolute, from enemy stand 7", Event(2, 1), 7, {},
         {180, 80, 40}, {{80, 42.5f, 35}}, {{-20, 5, 30}}},
        {"kind 2: absolute, from player stand 1", Event(2, 1), 1, {},
         {-180, 80, 40}, {{-80, 42.5f, 35}}, {{20, 5, 30}}},
        // Measured from the target's home stand, not from where it stands now.
        {"kind 3: the target's home", Event(3, 1), 1, {8},
         {-180, 80, 40}, {{5, 2.5f, 35}}, {{190, -75, 30}}},
        // The arc tops out the jump power above the start at half time and lands at the end height.
        {"arc", Event(0, 2, 50), 1, {},
         {-180, 80, 40}, {{-185, 82.5f, 90}}, {{-190, 85, 30}}},
        // Ease 3 is the quadratic ease-in (a quarter of the way at half time); one past the table is linear.
        {"ease 3", Eased(3), 1, {},
         {-180, 80, 40}, {{-182.5f, 81.25f, 37.5f}}, {{-190, 85, 30}}},
        {"ease 9", Eased(9), 1, {},
         {-180, 80, 40}, {{-185, 82.5f, 35}}, {{-190, 85, 30}}},
        {"no move: stays where it was placed", Event(0, 0), 1, {},
         {-180, 80, 40}, {{-180, 80, 40}}, {{-180, 80, 40}}},
        // A target stand without a model throws no copy at it; the rest still fly.
        {"kind 1: an empty stand among the targets", Event(1, 1), 1, {3, 9},
         {-180, 80, 40}, {{55, 167.5f, 35}}, {{290, 255, 30}}, "no model on target stand 3"},
        {"kind 1: no targets", Event(1, 1), 1, {}, {}, {}, {}},
        {"an end kind outside the table", Event(4, 1), 1, {}, {}, {}, {}, "end kind 4"},
        {"a thrower without a weapon", Event(0, 1), 2, {}, {}, {}, {}, "stand 2 holds no weapon on side 1"},
        {"the side without a weapon", [] { TFatalSkillEvent e = Event(0, 1); e.action = 0; return e; }(), 1, {},
         {}, {}, {}, "stand 1 holds no weapon on side 0"},
    };
    // clang-format on
    auto near = [](const V& a, const V& b) {
        return std::fabs(a.x - b.x) < 1e-2f && std::fabs(a.y - b.y) < 1e-2f && std::fabs(a.z - b.z) < 1e-2f;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        t.log().clear();
        auto play = Throw(r.event, r.thrower, r.targets);
        EXPECT_EQ(t.log().count(engine::LogLevel::Warning), r.logged ? 1 : 0) << t.log().dump();
        if (r.logged) {
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, r.logged)) << t.log().dump();
        }
        std::vector<engine::Ref<WeaponItem>> copies;
        for (WeaponItem* w : Thrown()) copies.emplace_back(w);
        ASSERT_EQ(copies.size(), r.end.size());
        for (const auto& w : copies) {
            EXPECT_TRUE(near(w->PositionLocal(), r.start)) << w->PositionLocal().x << " " << w->PositionLocal().y;
            EXPECT_EQ(w->object().transform().parent(), &field->transform()) << "placed in the field";
            EXPECT_EQ(w->mWorldTransform.get(), &field->transform());
        }
        t.step(5);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const V p = copies[i]->PositionLocal();
            EXPECT_TRUE(near(p, r.mid[i])) << i << ": " << p.x << " " << p.y << " " << p.z;
        }
        t.step(5);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const V p = copies[i]->PositionLocal();
            EXPECT_TRUE(near(p, r.end[i])) << i << ": " << p.x << " " << p.y << " " << p.z;
        }
        t.step(9);
        for (const auto& w : copies) EXPECT_TRUE(w) << "1.9 s of a 2 s life";
        t.step();
        for (const auto& w : copies) EXPECT_FALSE(w) << "its life is up";
    }
}

TEST_F(WeaponThrow, ACopyIsTheHeldWeaponTurnedForTheThrowersSideWithItsGlowManagedByTheThrower) {
    ModelAnimController* thrower = models[1];
    thrower->Scale({0.5f, 0.5f, 0.5f});
    const engine::SceneObject* held = thrower->WeaponObjR();
    ASSERT_NE(held, nullptr);
    const engine::Vec3 heldScale = held->transform().lossyScale();
    EXPECT_NEAR(heldScale.x, 0.5f, 1e-4f);

    TFatalSkillEvent e = Event(0, 1);
    e.xRot = 10;
    e.yRot = -30;
    e.zRot = 45;
    auto besideThrower = Throw(e, 1, {});
    e.posEndChar = 1;
    auto atTarget = Throw(e, 1, {9});
    std::vector<WeaponItem*> copies = Thrown();
    ASSERT_EQ(copies.size(), 2u);
    const bool firstIsNear = copies[0]->object().transform().localScale().x < 0.9f;
    WeaponItem* kind0 = firstIsNear ? copies[0] : copies[1];
    WeaponItem* kind1 = firstIsNear ? copies[1] : copies[0];
    EXPECT_NEAR(kind0->object().transform().localScale().x, 0.5f, 1e-4f) << "the held weapon's apparent size";
    EXPECT_EQ(kind1->object().transform().localScale(), (engine::Vec3{1, 1, 1})) << "unit scale at a target";
    const engine::Vec3 rot = kind0->object().transform().localEulerAngles();
    const engine::Vec3 turned = engine::Quat::euler({10, 210, 45}).eulerAngles();
    EXPECT_NEAR(rot.x, turned.x, 1e-2f);
    EXPECT_NEAR(rot.y, turned.y, 1e-2f);
    EXPECT_NEAR(rot.z, turned.z, 1e-2f);
    EXPECT_EQ(kind0->object().name(), held->name()) << "a new instance of the held weapon's model";
    EXPECT_NE(&kind0->object(), held);
    EXPECT_TRUE(thrower->WeaponObjR()) << "the held weapon stays";

    // The layer offset and the ground y give the order, which the sorting group takes.
    EXPECT_EQ(kind0->mSortOrderOffset, 4);
    ASSERT_NE(kind0->SortGroup(), nullptr);
    EXPECT_EQ(kind0->SortGroup()->sortingOrder, kind0->CurrentSortOrder());
    EXPECT_EQ(kind0->CurrentSortOrder(), 4 - 80 * 40 - 10000);

    // Its "EF" glow is a looping effect riding on the copy, kept among the thrower's managed effects.
    for (WeaponItem* copy : copies) {
        engine::SceneObject* glow = copy->object().findDescendant("EF_glow");
        ASSERT_NE(glow, nullptr);
        EffectItem* effect = glow->getComponent<EffectItem>();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->mIsLoop);
        EXPECT_EQ(effect->mParent.get(), copy);
        EXPECT_EQ(effect->mManager.get(), thrower);
        EXPECT_EQ(effect->mWorldTransform.get(), &field->transform());
        bool managed = false;
        for (const auto& m : thrower->ManagedEffects()) managed = managed || m.get() == effect;
        EXPECT_TRUE(managed);
    }
    t.step(21);
    EXPECT_TRUE(Thrown().empty());
    for (const auto& m : thrower->ManagedEffects())
        EXPECT_TRUE(m) << "a copy's glow leaves the thrower's list with the copy";

    // The model manager no longer holds the weapon's model: nothing to copy.
    MMS::Inst()->mSourceDataDic.erase("WP1");
    t.log().clear();
    auto unloaded = Throw(Event(0, 1), 1, {});
    EXPECT_TRUE(Thrown().empty());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "weapon model 1 not loaded")) << t.log().dump();
}

// A model's pause stops its managed effects, a thrown weapon's glow among them, where they are; they go on after.
TEST_F(WeaponThrow, APausedThrowersEffectsStandStillAndGoOnAfter) {
    ModelAnimController* thrower = models[1];
    TFatalSkillEvent e = Event(0, 0);
    e.timeSpan = 1.0f;
    auto play = Throw(e, 1, {});
    std::vector<WeaponItem*> copies = Thrown();
    ASSERT_EQ(copies.size(), 1u);
    engine::Ref<EffectItem> glow(copies[0]->object().findDescendant("EF_glow")->getComponent<EffectItem>());
    ASSERT_FALSE(thrower->ManagedEffects().empty());
    std::vector<engine::Ref<EffectItem>> effects(thrower->ManagedEffects().begin(), thrower->ManagedEffects().end());
    auto times = [&effects] {
        std::vector<float> out;
        for (const auto& fx : effects)
            for (engine::ParticleSystem* ps : fx->object().getComponentsInChildren<engine::ParticleSystem>(true))
                out.push_back(ps->time());
        return out;
    };
    t.step(2);
    thrower->Pause(true);
    for (const auto& fx : effects) EXPECT_TRUE(fx->IsPaused());
    const std::vector<float> pausedAt = times();
    ASSERT_FALSE(pausedAt.empty());
    t.step(5);
    EXPECT_EQ(times(), pausedAt) << "the particles stand still";
    EXPECT_TRUE(glow);

    thrower->PauseOff(true);
    for (const auto& fx : effects) EXPECT_FALSE(fx->IsPaused());
    t.step(2);
    const std::vector<float> after = times();
    ASSERT_EQ(after.size(), pausedAt.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], pausedAt[i]) << i;

    // A managed effect destroyed meanwhile is skipped.
    engine::scene::destroyImmediate(&glow->object());
    thrower->Pause(false);
    thrower->PauseOff(false);
}

}  // namespace WeaponThrowTest_cpp
