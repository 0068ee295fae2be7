/*
 * Steps particle systems through fixed frames and checks how many particles they hold, what time
 * they have reached and whether they count as playing. One helper copies a small set of settings
 * into a new system and restarts it, another reads the live particles back, and the tests drive
 * both through a test engine. Particles appear during a step or through a direct emit, so a count
 * read straight after a restart is zero. Times are compared for equality, while positions that
 * went through a rotation or a scale get a small tolerance.
 */
#include "engine/assets/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// An eighth of a second per frame: every time in these tests is exact in binary.
constexpr std::int64_t kParticleFrame = 125'000;

// With these defaults nothing is emitted, and a life of 100 seconds outlasts the two seconds of
// the longest table case, so counts change by what a case sets. Designated initialisers must
// follow the order of the fields, so reordering them breaks the tables.
struct Emitter {
    float duration = 1.0f;
    bool loop = false;
    float rate = 0.0f;
    // Each entry is a time in seconds and a particle count: {0.5, 3} adds three particles at half
    // a second.
    std::vector<Vec2> bursts = {};
    int maxParticles = 1000;
    float lifetime = 100.0f;
};

ParticleSystem* makeSystem(SceneObject* obj, const Emitter& s) {
    auto* ps = obj->addComponent<ParticleSystem>();
    ps->duration = s.duration;
    ps->loop = s.loop;
    ps->rate = s.rate;
    ps->bursts = s.bursts;
    ps->maxParticles = s.maxParticles;
    ps->startLifetime = s.lifetime;
    // Comes after the fields so that the play starts at time 0 with them in place. It emits
    // nothing by itself; a burst at 0 waits for the next step.
    ps->restart();
    return ps;
}

std::vector<ParticleState> particlesOf(const ParticleSystem& ps) {
    std::vector<ParticleState> out(static_cast<std::size_t>(ps.particleCount()));
    out.resize(ps.getParticles(out));
    return out;
}

TEST(ParticleSystemTest, EmitsByRateAndBurstsUntilTheDurationAndAgainEachCycle) {
    struct Case {
        const char* what;
        Emitter setup;
        int frames;
        int expected;
    };
    // A frame is 0.125 s, so 8 a second gives one particle a frame and 3 a second gives 0.375,
    // which must add up across frames to make 3 after eight. A cycle of 0.5 s is four frames:
    // eight frames hold two bursts, and the ninth opens the third cycle, hence 4 and then 6. A
    // burst at 1.0 of a single play still belongs to the eighth frame.
    const Case cases[] = {
        {"rate, mid-cycle", {.rate = 8.0f}, 4, 4},
        {"rate stops at the duration", {.rate = 8.0f}, 12, 8},
        {"fractional rate carries over", {.rate = 3.0f}, 8, 3},
        {"burst at 0 fires in the first frame", {.bursts = {{0.0f, 5.0f}}}, 1, 5},
        {"bursts at 0 and 0.5", {.bursts = {{0.0f, 5.0f}, {0.5f, 3.0f}}}, 5, 8},
        {"burst at the very end of a single play", {.bursts = {{1.0f, 2.0f}}}, 8, 2},
        {"burst beyond the duration never fires", {.bursts = {{1.5f, 2.0f}}}, 16, 0},
        {"looping: each cycle bursts again", {.duration = 0.5f, .loop = true, .bursts = {{0.0f, 2.0f}}}, 8, 4},
        {"looping: the next cycle's burst", {.duration = 0.5f, .loop = true, .bursts = {{0.0f, 2.0f}}}, 9, 6},
        {"looping rate keeps going", {.duration = 0.5f, .loop = true, .rate = 8.0f}, 16, 16},
        {"maxParticles caps the rate", {.rate = 8.0f, .maxParticles = 3}, 8, 3},
        {"maxParticles caps a burst", {.bursts = {{0.0f, 10.0f}}, .maxParticles = 4}, 1, 4},
        {"dead particles make room", {.loop = true, .rate = 8.0f, .maxParticles = 3, .lifetime = 0.5f}, 16, 3},
    };
    for (const Case& c : cases) {
        testkit::TestEngine t;
        t.setDelta(kParticleFrame);
        ParticleSystem* ps = makeSystem(scene::createObject("fx"), c.setup);
        t.step(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    }
}

TEST(ParticleSystemTest, IsPlayingFollowsEmissionParticlesChildrenAndStop) {
    testkit::TestEngine t;
    t.setDelta(kParticleFrame);
    SceneObject* root = scene::createObject("fx");
    SceneObject* sub = scene::createObject("trail", root);
    // The root bursts once and its particle lives a quarter second; the child's lives a whole second.
    ParticleSystem* ps = makeSystem(root, {.duration = 0.25f, .bursts = {{0.0f, 1.0f}}, .lifetime = 0.25f});
    ParticleSystem* child = makeSystem(sub, {.duration = 0.25f, .bursts = {{0.0f, 1.0f}}, .lifetime = 1.0f});

    t.step(2);  // emission ended at 0.25; the root's particle dies at the end of its life
    EXPECT_EQ(ps->time(), 0.25f) << "the root's own duration";
    EXPECT_EQ(ps->particleCount(), 1);
    // A particle does not age in the frame that emits it: 0.25 s are left after the first frame,
    // 0.125 after the second and none after the third.
    t.step();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying(false));
    EXPECT_TRUE(ps->isStopped(false));
    EXPECT_TRUE(ps->isPlaying()) << "the child still has a live particle";
    // Nine frames in all: the child's particle was emitted in the first and needs eight more to
    // use up its one second.
    t.step(6);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    // Looping: playing until stop, whatever the particles.
    ps->loop = true;
    // With no rate and no bursts the system stays empty, so isPlaying() below can rest on looping
    // alone.
    ps->rate = 0.0f;
    ps->bursts.clear();
    ps->play(false);
    t.step(40);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(child->isPlaying(false)) << "play(false) leaves the children alone";
    ps->emit(3);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 3) << "stop without clear keeps the live particles";
    t.step();
    EXPECT_EQ(ps->particleCount(), 3) << "they age out on their own";
    // Their life of 0.25 s is two frames, so they are still there after one and gone after three.
    t.step(2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystemTest, ASystemMadeAfterOneIsDestroyedMidFlightStartsEmpty) {
    testkit::TestEngine t;
    t.setDelta(kParticleFrame);
    SceneObject* first = scene::createObject("first");
    makeSystem(first, {.bursts = {{0.0f, 40.0f}}});
    t.step();
    scene::destroy(first);
    t.step();
    // The second takes the first one's storage: none of its particles may come along.
    SceneObject* second = scene::createObject("second");
    ParticleSystem* ps = makeSystem(second, {.bursts = {{0.0f, 3.0f}}});
    EXPECT_EQ(ps->particleCount(), 0);
    t.step();
    EXPECT_EQ(ps->particleCount(), 3);
    // Exactly the full life, as the frame of birth takes nothing off it; a reused slot with an old
    // age would differ.
    for (const ParticleState& p : particlesOf(*ps)) EXPECT_EQ(p.remainingLifetime, 100.0f);
}

TEST(ParticleSystemTest, PauseFreezesStopClearEmptiesRestartStartsOver) {
    testkit::TestEngine t;
    t.setDelta(kParticleFrame);
    SceneObject* root = scene::createObject("fx");
    SceneObject* sub = scene::createObject("sparks", root);
    ParticleSystem* ps = makeSystem(root, {.duration = 2.0f, .rate = 8.0f});
    ParticleSystem* child = makeSystem(sub, {.duration = 2.0f, .rate = 8.0f});
    // Gives the particles a speed, since a frozen position would prove nothing for particles that
    // stand still.
    ps->startSpeed = 4.0f;
    t.step(2);
    ASSERT_EQ(ps->particleCount(), 2);
    const std::vector<ParticleState> before = particlesOf(*ps);

    ps->pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(child->isPaused(false));
    t.step(3);
    EXPECT_EQ(ps->time(), 0.25f);
    EXPECT_EQ(particlesOf(*ps)[0].position.y, before[0].position.y) << "paused particles do not move";
    EXPECT_EQ(particlesOf(*ps)[0].remainingLifetime, before[0].remainingLifetime);

    ps->play();
    // One step adds 0.125 s and one particle to the 0.25 s and two from before; the three paused
    // frames are not caught up.
    t.step();
    EXPECT_EQ(ps->time(), 0.375f) << "resumed where it stood";
    EXPECT_EQ(ps->particleCount(), 3);

    ps->stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    t.step(2);
    EXPECT_EQ(ps->particleCount(), 0) << "a stopped system emits nothing";
    ps->emit(2);
    EXPECT_EQ(ps->particleCount(), 2) << "emit works whatever the state";
    ps->clear(false);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->restart();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(child->isPlaying(false));
    EXPECT_EQ(ps->time(), 0.0f);
    t.step();
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST(ParticleSystemTest, SeedAndPlayCountMakePositionsRepeatable) {
    testkit::TestEngine t;
    t.setDelta(kParticleFrame);
    auto play = [](const Vec3& at, std::uint32_t seed) {
        SceneObject* obj = scene::createObject("fx");
        obj->transform().setPosition(at);
        obj->transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});  // local +y points along world -x
        auto* ps = obj->addComponent<ParticleSystem>();
        ps->shape = ParticleShape::Circle;
        ps->radius = 2.0f;
        ps->rate = 0.0f;
        ps->bursts = {{0.0f, 10.0f}};
        ps->startSpeed = 8.0f;
        ps->seed = seed;
        ps->restart();
        return ps;
    };
    const Vec3 centre{10.0f, 5.0f, 0.0f};
    // a and b are set up alike and c differs in its seed alone, so pa and pb must match exactly.
    ParticleSystem* a = play(centre, 7);
    ParticleSystem* b = play(centre, 7);
    ParticleSystem* c = play(centre, 8);
    t.step();
    const auto pa = particlesOf(*a), pb = particlesOf(*b), pc = particlesOf(*c);
    ASSERT_EQ(pa.size(), 10u);
    int differ = 0;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].position.x, pb[i].position.x);
        EXPECT_EQ(pa[i].position.y, pb[i].position.y);
        // Counts differences instead of demanding one for each particle, since two seeds may agree
        // on a single offset.
        if (pa[i].position.x != pc[i].position.x) ++differ;
        const float dx = pa[i].position.x - centre.x, dy = pa[i].position.y - centre.y;
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 2.0f + 1e-4f) << "inside the circle";
    }
    EXPECT_GT(differ, 0) << "another seed, other offsets";

    t.step();
    const auto moved = particlesOf(*a);
    EXPECT_NEAR(moved[0].position.x, pa[0].position.x - 1.0f, 1e-4f) << "8 units/s along the rotated +y";
    EXPECT_NEAR(moved[0].position.y, pa[0].position.y, 1e-4f);

    a->restart();
    t.step();
    const auto replay = particlesOf(*a);
    ASSERT_EQ(replay.size(), 10u);
    EXPECT_NE(replay[0].position.x, pa[0].position.x) << "the second play draws new offsets";
    // b restarts one frame after a and still gets a's second set of offsets: they follow the seed
    // and the number of plays, not the time at which a play begins.
    b->restart();
    t.step();
    EXPECT_EQ(particlesOf(*b)[0].position.x, replay[0].position.x) << "the same seed and play count agree";
}

// Speed and size are in the system's own units, as its offsets are: under a hierarchy scaled by 1/4 a particle is
// a quarter as big and moves a quarter as fast, so an effect keeps its look wherever it hangs.
TEST(ParticleSystemTest, AScaledHierarchyScalesSizeAndSpeed) {
    testkit::TestEngine t;
    t.setDelta(kParticleFrame);
    SceneObject* root = scene::createObject("root");
    root->transform().setLocalScale({0.25f, 0.25f, 1.0f});
    SceneObject* obj = scene::createObject("fx");
    // The false keeps the local values, so the parent's quarter scale reaches the system instead
    // of being evened out.
    obj->transform().setParent(&root->transform(), false);
    ParticleSystem* ps = makeSystem(obj, {.bursts = {{0.0f, 1.0f}}});
    ps->startSize = 4.0f;
    ps->startSpeed = 8.0f;
    ps->restart();
    t.step();
    const auto first = particlesOf(*ps);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FLOAT_EQ(first[0].size, 1.0f);
    t.step();
    EXPECT_NEAR(particlesOf(*ps)[0].position.y - first[0].position.y, 0.25f, 1e-5f) << "8 units/s × 1/4 × 1/8 s";
}

TEST(ParticleSystemTest, TimeScaleSimulationSpeedAndRunTimeChanges) {
    testkit::TestEngine t;
    t.setDelta(kParticleFrame);
    ParticleSystem* ps = makeSystem(scene::createObject("fx"), {.duration = 10.0f, .rate = 8.0f});
    ps->startSize = 2.0f;
    ps->startSizeMultiplier = 1.5f;
    clock().setTimeScale(0.5f);
    ps->simulationSpeed = 4.0f;
    // 0.125 s × 0.5 × 4 = 0.25 s in one frame, and 8 a second over that makes two particles. Their
    // size is 2 × 1.5 = 3.
    t.step();
    EXPECT_EQ(ps->time(), 0.25f) << "scaled delta times simulationSpeed";
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(particlesOf(*ps)[0].size, 3.0f);
    clock().setTimeScale(0.0f);
    t.step(4);
    EXPECT_EQ(ps->time(), 0.25f);
    clock().setTimeScale(1.0f);
    ps->simulationSpeed = 1.0f;
    ps->maxParticles = 3;
    // Four frames would add four particles to the two alive, but the cap lowered mid-play leaves
    // room for one.
    t.step(4);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST(ParticleSystemTest, AuthoredInALayoutAndRestartedOnEnable) {
    testkit::TestEngine t;
    t.setDelta(kParticleFrame);
    auto layout = testkit::Layout("EF00001")
                      .add(testkit::component("ParticleSystem")
                               .set("duration", 1.0)
                               .set("loop", false)
                               .set("rate", 0.0)
                               .set("bursts", codec::Json::array({codec::Json::array({0.0, 4.0})}))
                               .set("shape", "circle")
                               .set("radius", 0.5)
                               .set("seed", 3))
                      .child("Idle", testkit::component("ParticleSystem").set("playOnAwake", false));
    std::string error;
    auto prefab = assets::Prefab::parse("EF00001", layout.text(), error);
    ASSERT_NE(prefab, nullptr) << error;
    SceneObject* fx = assets::instantiate(*prefab);
    ASSERT_NE(fx, nullptr);
    auto* ps = fx->getComponent<ParticleSystem>();
    // The child opts out of playing on awake, to show that neither instantiating nor enabling the
    // parent starts it.
    auto* idle = fx->transform().find("Idle")->object().getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->shape, ParticleShape::Circle);
    EXPECT_TRUE(ps->isPlaying(false)) << "play on awake";
    EXPECT_TRUE(idle->isStopped(false));
    t.step(2);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(ps->time(), 0.25f);

    fx->setActive(false);
    t.step(2);
    EXPECT_EQ(ps->time(), 0.25f) << "an inactive system does not advance";
    // Enabling restarts at once: time and particles are back to zero before any step, and the
    // burst at 0 fires again in the next one.
    fx->setActive(true);
    EXPECT_EQ(ps->time(), 0.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(idle->isStopped(false));
    t.step();
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST(ParticleSystemTest, RendererTakesTheMaterialsRenderQueue) {
    testkit::TestEngine t;
    auto* r = scene::createObject("fx")->addComponent<ParticleRenderer>();
    // The value while no material has been assigned; a material's own queue then replaces it.
    EXPECT_EQ(r->renderQueue(), 3000);
    r->sharedMaterial = std::make_shared<render::Material>(nullptr);
    r->sharedMaterial->setRenderQueue(3100);
    r->sortingOrder = 4;
    EXPECT_EQ(r->renderQueue(), 3100);
    EXPECT_EQ(r->effectiveSortingOrder(), 4);
}

}  // namespace
}  // namespace engine
