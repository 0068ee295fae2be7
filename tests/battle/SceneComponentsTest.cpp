/*
 * Runs small battle scene components one at a time on bare objects in a test engine and checks
 * what they do to cameras, sound, colliders, materials, the lock line and the crystal's light.
 * Time moves only through explicit steps of 0.02 s, so work done on a frame shows after a step,
 * while work done on enabling shows at once. Components that read their fields when enabled are
 * added to an inactive object, configured and then activated. Requests for music and sounds are
 * counted in the engine's log.
 */
#include "battle/view/Com_BackCam.h"
#include "battle/view/Com_CameraAdjust.h"
#include "battle/view/Com_CrystalMoveA.h"
#include "battle/view/Com_Dottedline.h"
#include "battle/view/Com_EffectHitControl.h"
#include "battle/view/Com_PlayMusic.h"
#include "battle/view/Com_PlaySound.h"
#include "battle/view/Com_SetParticleRenderQueue.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Sprite.h"
#include "present/AudioSys.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SceneObject;

class SceneComponentsTest : public ::testing::Test {
protected:
    // Added while the object is inactive, so that the fields are set before the first enable, as a layout does.
    template <class C>
    C* AddInactive(const char* name, SceneObject** object = nullptr) {
        SceneObject* o = engine::scene::createObject(name);
        o->setActive(false);
        // The object stays inactive on return; a test that wants it to run takes it through this
        // pointer and activates it.
        if (object) *object = o;
        return o->addComponent<C>();
    }

    // Matches whole lines and counts from the start of the log, so the expected numbers add up
    // within a test.
    int LogCount(const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : t.log().lines()) n += line.text == text;
        return n;
    }

    engine::testkit::TestEngine t;
};

TEST_F(SceneComponentsTest, TheCameraKeepsTheLayoutsProportion) {
    struct Case {
        int width, height;
        bool backCamStays;
        // Expected viewport in fractions of the screen: a centred 9:16 area. At 1080 × 2160 the
        // height used is 1080 × 16 / 9 = 1920, so h is 1920 / 2160 = 0.8889 and y half the rest,
        // 0.0556. At 1536 × 2048 the width used is 1152, so w is 0.75 and x 0.125.
        float x, y, w, h;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {1080, 1920, false, 0.0f,   0.0f,    1.0f,  1.0f},
        {1080, 2160, true,  0.0f,   0.0556f, 1.0f,  0.8889f},
        {1536, 2048, true,  0.125f, 0.0f,    0.75f, 1.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Set before the cameras exist, because the adjuster fits only once; for the same reason
        // each case builds new ones.
        t.device().real().setScreenSize(c.width, c.height);
        SceneObject* back = engine::scene::createObject("BackCam");
        back->addComponent<Com_BackCam>();
        // Held by reference: on a 16:9 screen the back camera destroys its object.
        const engine::Ref<SceneObject> backRef(back);
        SceneObject* cam = engine::scene::createObject("Camera");
        engine::Camera* camera = cam->addComponent<engine::Camera>();
        cam->addComponent<Com_CameraAdjust>();
        t.step();
        EXPECT_EQ(static_cast<bool>(backRef), c.backCamStays);
        EXPECT_NEAR(camera->rect().x, c.x, 1e-4f);
        EXPECT_NEAR(camera->rect().y, c.y, 1e-4f);
        EXPECT_NEAR(camera->rect().width, c.w, 1e-4f);
        EXPECT_NEAR(camera->rect().height, c.h, 1e-4f);
        EXPECT_EQ(cam->getComponent<Com_CameraAdjust>(), nullptr) << "the adjuster goes after its one fit";
        engine::scene::destroy(cam);
        // The reference is empty if the back camera has already destroyed its object, so nothing
        // is destroyed twice.
        if (SceneObject* stays = backRef.get()) engine::scene::destroy(stays);
        // Lets the destruction take effect before the next case builds its cameras.
        t.step();
    }
}

TEST_F(SceneComponentsTest, MusicIsAskedForOnEveryEnableAndASoundAtTheFirstFrame) {
    SceneObject* musicObject = nullptr;
    AddInactive<Com_PlayMusic>("Music", &musicObject)->mBgmId = 3;
    musicObject->setActive(true);
    EXPECT_EQ(AudioSys::Inst()->CurrentBGMID(), 3);
    musicObject->setActive(false);
    musicObject->setActive(true);
    // The second enable asks again although track 3 is already the current one.
    EXPECT_EQ(LogCount("PlayMusic 3"), 2);

    SceneObject* soundObject = nullptr;
    Com_PlaySound* sound = AddInactive<Com_PlaySound>("Sound", &soundObject);
    sound->mSoundEffId = 7;
    soundObject->setActive(true);
    // Enabling alone must stay silent; the sound belongs to the first frame. RePlay, by contrast,
    // logs without waiting for a step.
    EXPECT_EQ(LogCount("PlaySound 7"), 0);
    t.step();
    EXPECT_EQ(LogCount("PlaySound 7"), 1);
    sound->RePlay();
    EXPECT_EQ(LogCount("PlaySound 7"), 2);
}

TEST_F(SceneComponentsTest, AnEffectsHitBoxWaitsForItsDelayOnEachEnable) {
    SceneObject* effect = nullptr;
    Com_EffectHitControl* control = AddInactive<Com_EffectHitControl>("Effect", &effect);
    engine::BoxCollider* box = effect->addComponent<engine::BoxCollider>();
    control->delay = 0.1f;
    // The second round shows that the delay starts over: the box was left enabled by the first and
    // must be off again right after activation.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        effect->setActive(true);
        EXPECT_FALSE(box->enabled());
        // Four steps make 0.08 s, still short of the 0.1 s delay; two more make 0.12 s. The exact
        // boundary at five steps is avoided, as rounding could decide it either way.
        t.step(4);
        EXPECT_FALSE(box->enabled());
        t.step(2);
        EXPECT_TRUE(box->enabled());
        effect->setActive(false);
    }
    AddInactive<Com_EffectHitControl>("NoBox", &effect);
    effect->setActive(true);
    t.step(10);  // nothing to switch, nothing goes wrong
}

TEST_F(SceneComponentsTest, AParticleRendererGetsItsOwnMaterialWithTheQueue) {
    struct Case {
        const char* what;
        bool setQueue;
        int expected;
    };
    // With no queue set, the component applies its own default of 3000, not the 2450 of the
    // material it found.
    for (const Case& c : std::vector<Case>{{"unset", false, 3000}, {"set", true, 3100}}) {
        SCOPED_TRACE(c.what);
        SceneObject* object = nullptr;
        Com_SetParticleRenderQueue* queue = AddInactive<Com_SetParticleRenderQueue>("Particles", &object);
        engine::Renderer* renderer = object->addComponent<engine::Renderer>();
        auto shared = std::make_shared<engine::render::Material>(nullptr);
        // Differs from both expected queues, so a change to the shared material, or a value taken
        // over from it, would show.
        shared->setRenderQueue(2450);
        renderer->sharedMaterial = shared;
        if (c.setQueue) queue->renderQueue = 3100;
        object->setActive(true);
        t.step();
        EXPECT_EQ(renderer->renderQueue(), c.expected);
        EXPECT_EQ(shared->renderQueue(), 2450) << "the shared material stays as it was";
        // The renderer now points at the component's copy; other users of the shared material are
        // not affected.
        EXPECT_EQ(renderer->sharedMaterial, queue->Mat());
    }
}

TEST_F(SceneComponentsTest, TheLockLineReachesThePointerUpToItsCap) {
    SceneObject* cam = engine::scene::createObject("BattleCamera");
    // The line works out the pointer's position through this static camera, so it has to be set
    // before the line is first stepped.
    UI_Battle::mMainCamera = cam->addComponent<engine::Camera>();
    SceneObject* line = nullptr;
    AddInactive<Com_Dottedline>("Line", &line);
    // The line's sprite grows to the right from the line's own point, as the lock layout draws it.
    engine::Sprite* sprite = line->addComponent<engine::Sprite>();
    sprite->setPivot(engine::Pivot::Left, false);
    sprite->setRect(0.0f, -5.0f, 100.0f, 10.0f);
    line->setActive(true);
    Com_Dottedline* dotted = line->getComponent<Com_Dottedline>();
    struct Case {
        const char* what;
        // Shrinking the camera moves the pointer away in the line's measure, the distance being
        // edge / scale. The edge is 2.8125, so a scale of 2.8125 / 30000 puts the pointer 30000
        // units off, well past the cap.
        float cameraScale;
        float length;
    };
    // The pointer at the right edge, half-way up: 5 × 720 / 1280 world units from the camera's centre.
    const float edge = 5.0f * 720.0f / 1280.0f;
    // clang-format off
    const std::vector<Case> cases = {
        {"in reach",             1.0f,    edge},
        {"30000 units away",     edge / 30000.0f, Com_Dottedline::kMaxLength},
    };
    // clang-format on
    t.input().press(720.0f, 640.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform().setLocalScale({c.cameraScale, c.cameraScale, 1.0f});
        t.step();
        // The tolerance is relative, since the two lengths lie several orders of magnitude apart.
        EXPECT_NEAR(dotted->Length(), c.length, c.length * 1e-4f);
        EXPECT_NEAR(line->transform().right().x, 1.0f, 1e-4f) << "it points at the pointer";
    }
    // The last case ended at the cap, so this is the width of the longest line.
    EXPECT_EQ(sprite->width(), 10000);
    // Moving the start takes the line back to nothing at once, without a step and with the pointer
    // still down.
    dotted->SetStartLocalPos({3.0f, 4.0f, 0.0f});
    EXPECT_EQ(dotted->Length(), 0.0f);
    EXPECT_EQ(sprite->width(), 0);
    EXPECT_EQ(line->transform().localPosition(), (engine::Vec3{3.0f, 4.0f, 0.0f}));
}

TEST_F(SceneComponentsTest, ACrystalsLightRidesItsParticleThenFliesToTheTarget) {
    SceneObject* drop = engine::scene::createObject("Crystal");
    SceneObject* light = engine::scene::createObject("light_move", drop);
    engine::scene::createObject("EndTarget", drop);
    SceneObject* end = engine::scene::createObject("EndPos", drop);
    SceneObject* skillLight = engine::scene::createObject("SkillLight", drop);
    SceneObject* emitter = engine::scene::createObject("Emitter", drop);
    // Kept inactive until the particle system and the target are set up.
    emitter->setActive(false);
    engine::ParticleSystem* particles = emitter->addComponent<engine::ParticleSystem>();
    // With no automatic start and no speed, the only particle is the one emitted below, and it
    // rests at the emitter's position for its 0.1 s, or five steps.
    particles->playOnAwake = false;
    particles->startSpeed = 0.0f;
    particles->startLifetime = 0.1f;
    emitter->transform().setPosition({2.0f, 1.0f, 0.0f});
    // The target only takes effect later: the end point stays at the origin for as long as the
    // particle lives.
    emitter->addComponent<Com_CrystalMoveA>()->MoveLightPos({0.0f, -3.0f, 0.0f});
    emitter->setActive(true);
    particles->emit(1);
    t.step();
    EXPECT_FALSE(skillLight->activeSelf());
    EXPECT_TRUE(light->activeSelf());
    // Put on the particle a little off, then drawn a frame's step (6.5 × 0.02) towards the end point at the origin.
    EXPECT_NEAR(light->transform().position().x, 2.1f * 0.87f, 1e-4f);
    // 0.87 is what remains after the step, 1 − 6.5 × 0.02, and the particle's position is offset
    // by 0.1 on both axes. That gives 2.1 × 0.87 = 1.827 for x and 1.1 × 0.87 = 0.957 for y.
    EXPECT_NEAR(light->transform().position().y, 1.1f * 0.87f, 1e-4f);
    EXPECT_FALSE(emitter->getComponent<Com_CrystalMoveA>()->ToMove) << "the end point waits for the particles";

    // The skill light coming on marks the arrival, and the moving light goes off in exchange.
    ASSERT_TRUE(t.stepUntil([&] { return skillLight->activeSelf(); }, 300));
    EXPECT_FALSE(light->activeSelf());
    EXPECT_NEAR(end->transform().position().y, -3.0f, 0.05f) << "the end point went to the target";
    // Measured against the end point and not against -3, because the end point itself may still be
    // up to 0.05 short of the target.
    EXPECT_NEAR(light->transform().position().y, end->transform().position().y, 0.005f);
}

}  // namespace
