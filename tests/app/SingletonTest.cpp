/*
 * Checks objects that are created on first use: component singletons, which live on a scene
 * object, and plain ones, which do not. It follows their life from the first Inst through
 * destruction to the next Inst, using a list of recorded callbacks to prove the order and number
 * of initialisations. Destruction of a component singleton takes effect only when the engine
 * steps, so the tests look both before and after a step. A last test covers ComponentEx, whose
 * accessors must agree with the object's own transform, also after the object is copied.
 */
#include "app/ComponentEx.h"
#include "app/ComponentSingleton.h"
#include "app/Singleton.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Inst creates the components itself, so a test cannot hand them a recorder; they write to this
// shared list instead.
std::vector<std::string> g_events;

// Each entry holds the object's name at the moment of the call, which reveals that the renaming
// falls between awake and Init.
class SgAudio : public ComponentSingleton<SgAudio> {
    ENGINE_COMPONENT(SgAudio, engine::Component)

protected:
    void awake() override { g_events.push_back("awake on " + object().name()); }
    void Init() override { g_events.push_back("Init on " + object().name()); }
};

// Overrides ResName, so its object is not named after the class.
class SgModels : public ComponentSingleton<SgModels> {
    ENGINE_COMPONENT(SgModels, engine::Component)

public:
    std::string ResName() const override { return "ModelRoot"; }

protected:
    void Init() override { g_events.push_back("Init on " + object().name()); }
};

class SingletonTest : public ::testing::Test {
protected:
    // The list outlives the single test, so entries of an earlier one have to go before the engine
    // starts.
    SingletonTest() { g_events.clear(); }
    engine::testkit::TestEngine t;
};

TEST_F(SingletonTest, FirstInstCreatesOneNamedObjectAndInitsItOnce) {
    EXPECT_FALSE(SgAudio::IsExist());
    SgAudio* audio = SgAudio::Inst();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(SgAudio::IsExist());
    EXPECT_EQ(audio->object().name(), "SgAudio");
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake on TempName", "Init on SgAudio"}))
        << "the component's own creation handler runs before the rename and Init";
    EXPECT_EQ(SgAudio::Inst(), audio);
    EXPECT_EQ(g_events.size(), 2u) << "no second Init";
    EXPECT_EQ(engine::scene::findObjectsOfType<SgAudio>().size(), 1u);
    // The object belongs to an ordinary scene and therefore goes away with it.
    EXPECT_FALSE(audio->object().scene()->isPersistent());

    EXPECT_EQ(SgModels::Inst()->object().name(), "ModelRoot") << "an overridden ResName names the object";
    EXPECT_EQ(g_events.back(), "Init on ModelRoot");
}

TEST_F(SingletonTest, AComponentAlreadyInTheSceneIsTakenAsItIs) {
    // The inactive candidate is created first, so a search that merely took the oldest component
    // would pick the wrong one.
    engine::SceneObject* hidden = engine::scene::createObject("Hidden");
    hidden->setActive(false);
    hidden->addComponent<SgAudio>();
    engine::SceneObject* placed = engine::scene::createObject("Placed");
    SgAudio* mine = placed->addComponent<SgAudio>();
    // Adding the components may already have recorded awake calls; after the clear, only what Inst
    // itself triggers would show.
    g_events.clear();

    EXPECT_EQ(SgAudio::Inst(), mine) << "the active one, not the one on an inactive object";
    EXPECT_EQ(placed->name(), "Placed");
    EXPECT_TRUE(g_events.empty()) << "Init is not called for a found component";
}

TEST_F(SingletonTest, DestroyedInstancesAreAbsentAndTheNextInstMakesAFreshOne) {
    // With no instance there is nothing to destroy, and the call must not create one just to
    // destroy it: the scene stays without roots.
    SgAudio::DestroyInst();  // none yet: nothing
    EXPECT_TRUE(engine::scene::activeScene().roots().empty());

    SgAudio::Inst();
    SgAudio::DestroyInst();
    EXPECT_TRUE(SgAudio::IsExist()) << "alive until the engine carries the destruction out";
    t.step();
    EXPECT_FALSE(SgAudio::IsExist());
    EXPECT_TRUE(engine::scene::activeScene().roots().empty()) << "the whole object goes";

    // The earlier creation also ended with this Init entry, so the list is emptied to prove that a
    // new Init ran.
    g_events.clear();
    SgAudio::Inst();
    EXPECT_TRUE(SgAudio::IsExist());
    EXPECT_EQ(g_events.back(), "Init on SgAudio");

    // A scene change destroys it as well: it is not persistent.
    engine::scene::scenes().registerBuilder("next", [](engine::Scene&) {});
    engine::scene::scenes().load("next");
    // The scene change is looked at only after a step.
    t.step();
    EXPECT_FALSE(SgAudio::IsExist());
}

TEST_F(SingletonTest, AnInstanceBeingDestroyedGivesWayToAFreshOneThatSurvivesTheFlush) {
    // The old pointer is kept only for comparing addresses; it is not dereferenced after the step.
    SgAudio* dying = SgAudio::Inst();
    SgAudio::DestroyInst();
    g_events.clear();

    SgAudio* fresh = SgAudio::Inst();
    ASSERT_NE(fresh, dying) << "what is set on a dying instance would vanish at the flush";
    EXPECT_EQ(g_events.back(), "Init on SgAudio");
    EXPECT_EQ(SgAudio::Inst(), fresh);

    // This step destroys the old instance, while its successor is already in use and must stay the
    // one that Inst returns.
    t.step();
    EXPECT_TRUE(SgAudio::IsExist()) << "the old one's destruction leaves its successor in place";
    EXPECT_EQ(SgAudio::Inst(), fresh);
    EXPECT_EQ(engine::scene::findObjectsOfType<SgAudio>().size(), 1u);
}

class SgOrders : public Singleton<SgOrders> {
    // The constructor and Init are private, so the base template needs friendship to create the
    // object.
    friend class Singleton<SgOrders>;

public:
    int inits = 0;

private:
    SgOrders() = default;
    void Init() override { ++inits; }
};

TEST(PlainSingletonTest, CreatedOnFirstInstAndKeptUntilTheTestEngineResetsIt) {
    {
        // The inner block ends this engine's life before the check below it, so that the absence
        // is seen while no engine exists.
        engine::testkit::TestEngine t;
        EXPECT_FALSE(SgOrders::IsExist());
        SgOrders* orders = SgOrders::Inst();
        EXPECT_TRUE(SgOrders::IsExist());
        EXPECT_EQ(SgOrders::Inst(), orders);
        EXPECT_EQ(orders->inits, 1);
        // A step leaves a plain singleton alone, since no scene object carries it.
        t.step();
        EXPECT_TRUE(SgOrders::IsExist());
    }
    EXPECT_FALSE(SgOrders::IsExist()) << "the test engine's reset hooks drop it";
    engine::testkit::TestEngine t;
    // The counter belongs to the object: a kept instance that was initialised again would show 2.
    EXPECT_EQ(SgOrders::Inst()->inits, 1) << "a fresh one, initialised again";
}

class SgReceiver : public ComponentEx {
    ENGINE_COMPONENT(SgReceiver, ComponentEx)
};

TEST(ComponentExTest, ReadsThroughTheCachedTransform) {
    engine::testkit::TestEngine t;
    engine::SceneObject* parent = engine::scene::createObject("parent");
    parent->transform().setLocalScale({2.0f, 2.0f, 2.0f});
    parent->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    engine::SceneObject* child = engine::scene::createObject("child", parent);
    child->transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    child->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto* receiver = child->addComponent<SgReceiver>();

    EXPECT_EQ(&receiver->sceneObject(), child);
    EXPECT_EQ(&receiver->transform(), &child->transform());
    EXPECT_EQ(receiver->localPosition(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
    // The parent's scale applies to the local position before its own position is added: x = 1 +
    // 2*1 = 3, y = 0 + 2*2 = 4, z = 0 + 2*3 = 6. The child's own rotation plays no part.
    EXPECT_EQ(receiver->position(), (engine::Vec3{3.0f, 4.0f, 6.0f}));
    EXPECT_EQ(receiver->lossyScale(), (engine::Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_NEAR(receiver->angle().y, 90.0f, 1e-3f);

    // A copy does not keep the original's caches.
    engine::SceneObject* copy = engine::scene::instantiate(*child);
    // The original's accessors have all been used by now, so a cache carried over by the copy
    // would point at child instead of copy.
    auto* copied = copy->getComponent<SgReceiver>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(&copied->sceneObject(), copy);
    EXPECT_EQ(&copied->transform(), &copy->transform());
}

}  // namespace
