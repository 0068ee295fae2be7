#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Triggers.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes "receiver:enter:other" for every contact its object receives.
class ContactLog : public Component {
    ENGINE_COMPONENT(ContactLog, Component)

public:
    std::shared_ptr<std::string> out;

private:
    void add(const char* what, Collider& other) {
        if (!out->empty()) *out += ' ';
        *out += object().name() + ":" + what + ":" + other.object().name();
    }
    void onTriggerEnter(Collider& other) override { add("enter", other); }
    void onTriggerExit(Collider& other) override { add("exit", other); }
};

class Triggers : public ::testing::Test {
protected:
    BoxCollider* box(const std::string& name, Vec3 pos, Vec3 size, bool trigger, bool body) {
        SceneObject* o = scene::createObject(name);
        o->transform().setLocalPosition(pos);
        BoxCollider* c = o->addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        if (body) o->addComponent<RigidBody>()->isKinematic = true;
        o->addComponent<ContactLog>()->out = log;
        return c;
    }
    std::string take() { return std::exchange(*log, std::string()); }

    testkit::TestEngine t;
    std::shared_ptr<std::string> log = std::make_shared<std::string>();
};

// One fixed step per frame. The bolt is 0.2 wide and moves up to 3 units a step; the wall is 0.05 thick, so
// between two steps the bolt jumps clean over it and only the sweep sees the crossing.
TEST_F(Triggers, AFastBodyCrossingAThinWallEntersOnceAndExitsTheStepAfter) {
    box("wall", {0.3f, 0, 0}, {0.05f, 4, 4}, true, false);
    BoxCollider* bolt = box("bolt", {-2, 0, 0}, {0.2f, 0.2f, 0.2f}, false, true);
    struct Row {
        float x;
        const char* events;
    };
    const std::vector<Row> rows = {
        {-2.0f, ""},
        {-1.0f, ""},
        {0.0f, ""},
        {1.0f, "wall:enter:bolt bolt:enter:wall"},  // jumped over: the sweep saw it
        {2.0f, "wall:exit:bolt bolt:exit:wall"},
        {0.3f, "wall:enter:bolt bolt:enter:wall"},  // back onto it: a new enter after the exit
        {0.31f, ""},                                // still inside: no second enter
        {3.3f, "wall:exit:bolt bolt:exit:wall"},
        {-2.7f, "wall:enter:bolt bolt:enter:wall"},  // six units back in one step
        {-2.8f, "wall:exit:bolt bolt:exit:wall"},
    };
    for (const Row& r : rows) {
        bolt->transform().setLocalPosition({r.x, 0, 0});
        t.step();
        EXPECT_EQ(take(), r.events) << "bolt at x = " << r.x;
    }

    // Without a body nothing is swept and nothing touches: the same jump over the wall gives no contact at all.
    SceneObject* plain = scene::createObject("plain");
    BoxCollider* stone = plain->addComponent<BoxCollider>();
    stone->size = {0.2f, 0.2f, 0.2f};
    plain->addComponent<ContactLog>()->out = log;
    for (float x : {-1.0f, 0.3f, 1.0f}) {
        plain->transform().setLocalPosition({x, 0, 0});
        t.step();
    }
    EXPECT_EQ(take(), "");
}

TEST_F(Triggers, PairOrderSwitchingOffForgetsWithoutExitAndOnAgainEnters) {
    BoxCollider* a = box("a", {0, 0, 0}, {1, 1, 1}, true, false);
    BoxCollider* b = box("b", {0.5f, 0, 0}, {1, 1, 1}, false, true);
    BoxCollider* c = box("c", {-0.5f, 0, 0}, {1, 1, 1}, true, true);
    t.step();
    // Pairs by the creation of their earlier, then their later collider: (a,b), (a,c), (b,c). Each goes first to
    // the earlier one's object. b and c overlap at their faces: touching counts.
    EXPECT_EQ(take(), "a:enter:b b:enter:a a:enter:c c:enter:a b:enter:c c:enter:b");

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* events;
    };
    const std::vector<Step> steps = {
        {"nothing moves", [] {}, ""},
        {"b switched off", [&] { b->setEnabled(false); }, ""},
        {"b on again while overlapping", [&] { b->setEnabled(true); }, "a:enter:b b:enter:a b:enter:c c:enter:b"},
        {"c's object off and on within one frame",
         [&] {
             c->object().setActive(false);
             c->object().setActive(true);
         },
         "a:enter:c c:enter:a b:enter:c c:enter:b"},
        {"c no longer a trigger: b-c has no trigger left", [&] { c->isTrigger = false; }, "b:exit:c c:exit:b"},
        {"c moved away",
         [&] {
             c->transform().setLocalPosition({-5, 0, 0});
         },
         "a:exit:c c:exit:a"},
        {"a destroyed: no exit", [&] { scene::destroy(&a->object()); }, ""},
        {"b moved away from everything",
         [&] {
             b->transform().setLocalPosition({9, 0, 0});
         },
         ""},
    };
    for (const Step& s : steps) {
        s.change();
        t.step();
        EXPECT_EQ(take(), s.events) << s.what;
    }
    EXPECT_EQ(physics::triggers().contactCount(), 0u);
}

TEST_F(Triggers, ContactsFollowTheWorldTransformAndGoToTheColliderObject) {
    // The body is the parent; the trigger box is on a child and the child receives.
    SceneObject* rig = scene::createObject("rig");
    rig->addComponent<RigidBody>();
    SceneObject* hand = scene::createObject("hand", rig);
    BoxCollider* h = hand->addComponent<BoxCollider>();
    h->isTrigger = true;
    h->center = {2, 0, 0};
    hand->addComponent<ContactLog>()->out = log;
    rig->addComponent<ContactLog>()->out = log;
    box("target", {-2, 0, 0}, {1, 1, 1}, false, false);
    t.step();
    EXPECT_EQ(take(), "") << "the centre is on the +x side";
    rig->transform().setLocalEulerAngles({0, 180, 0});  // the turn mirrors the centre onto the target
    t.step();
    EXPECT_EQ(take(), "hand:enter:target target:enter:hand");
}

// A step in which nothing changed tests nothing; every kind of change, however small or far up, still runs the step
// and gives the enters and exits it gave before (a box kept from an earlier step, too, when its collider moved while
// it took no part). No way between two places crosses the wall unless it ends on it, so the sweep adds nothing here.
TEST_F(Triggers, AStillStepTestsNothingAndEveryChangeStillEntersAndExits) {
    SceneObject* rig = scene::createObject("rig");
    SceneObject* cloud = scene::createObject("cloud", rig);
    SceneObject* arm = scene::createObject("arm", rig);
    arm->transform().setLocalPosition({-3, 0, 0});
    SceneObject* probe = scene::createObject("probe", arm);
    BoxCollider* p = probe->addComponent<BoxCollider>();
    p->isTrigger = true;
    probe->addComponent<RigidBody>();
    probe->addComponent<ContactLog>()->out = log;
    BoxCollider* wall = box("wall", {0, 0, 0}, {1, 1, 1}, false, false);
    physics::TriggerSystem& triggers = physics::triggers();
    t.step();
    EXPECT_EQ(take(), "");

    const auto at = [](SceneObject* o, Vec3 v) { o->transform().setLocalPosition(v); };
    const auto turn = [](SceneObject* o, float z) { o->transform().setLocalEulerAngles({0, 0, z}); };
    const char* enter = "probe:enter:wall wall:enter:probe";
    const char* exit = "probe:exit:wall wall:exit:probe";
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* events;
        bool tested;  // whether the step tested the colliders
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}, "", false},
        {"the probe set where it is",
         [&] {
             at(probe, {0, 0, 0});
         },
         "", false},
        {"a collider-free sibling moved",
         [&] {
             at(cloud, {7, 7, 0});
         },
         "", false},
        {"the arm moved onto the wall",
         [&] {
             at(arm, {0.5f, 0, 0});
         },
         enter, true},
        {"still again", [] {}, "", false},
        {"the arm moved up off it",
         [&] {
             at(arm, {0, 3, 0});
         },
         exit, true},
        {"the rig turned a quarter: the arm swung aside", [&] { turn(rig, 90); }, "", true},
        {"the rig moved: the swung arm onto the wall",
         [&] {
             at(rig, {3, 0, 0});
         },
         enter, true},
        {"the rig turned back: the arm off it", [&] { turn(rig, 0); }, exit, true},
        {"rig and arm back onto it",
         [&] {
             at(rig, {0, 0, 0});
             at(arm, {0.8f, 0, 0});
         },
         enter, true},
        {"the wall shrunk in place",
         [&] {
             wall->size = {0.1f, 0.1f, 0.1f};
         },
         exit, true},
        {"the wall grown again",
         [&] {
             wall->size = {1, 1, 1};
         },
         enter, true},
        {"the wall's centre moved away",
         [&] {
             wall->center = {0, 5, 0};
         },
         exit, true},
        {"the wall's centre back",
         [&] {
             wall->center = {0, 0, 0};
         },
         enter, true},
        {"the wall switched off", [&] { wall->setEnabled(false); }, "", true},
        {"still while off", [] {}, "", false},
        {"the wall moved away while off",
         [&] {
             at(&wall->object(), {0, 9, 0});
         },
         "", false},
        {"the wall on again, away", [&] { wall->setEnabled(true); }, "", true},
        {"the wall back onto the probe",
         [&] {
             at(&wall->object(), {0, 0, 0});
         },
         enter, true},
        {"the wall's object off", [&] { wall->object().setActive(false); }, "", true},
        {"the wall's object on", [&] { wall->object().setActive(true); }, enter, true},
        {"the probe no longer a trigger", [&] { p->isTrigger = false; }, exit, true},
        {"a trigger again", [&] { p->isTrigger = true; }, enter, true},
        {"the probe's body taken off", [&] { scene::destroyImmediate(probe->getComponent<RigidBody>()); }, exit, true},
        {"a body on the rig above it", [&] { rig->addComponent<RigidBody>(); }, enter, true},
        {"still at the end", [] {}, "", false},
    };
    for (const Step& s : steps) {
        const std::uint64_t before = triggers.passesRun();
        s.change();
        t.step();
        EXPECT_EQ(take(), s.events) << s.what;
        EXPECT_EQ(triggers.passesRun() - before, s.tested ? 1u : 0u) << s.what;
    }
}

TEST(OrientedBoxTest, SeparatingAxes) {
    auto turned = [](Vec3 c, float degreesZ, Vec3 half) {
        physics::OrientedBox b;
        b.center = c;
        const float r = degreesZ * 3.14159265f / 180.0f;
        b.axis[0] = {std::cos(r), std::sin(r), 0};
        b.axis[1] = {-std::sin(r), std::cos(r), 0};
        b.axis[2] = {0, 0, 1};
        b.half[0] = half.x;
        b.half[1] = half.y;
        b.half[2] = half.z;
        return b;
    };
    struct Case {
        const char* what;
        physics::OrientedBox a, b;
        bool overlap;
    };
    const physics::OrientedBox unit = turned({0, 0, 0}, 0, {0.5f, 0.5f, 0.5f});
    const std::vector<Case> cases = {
        {"same place", unit, unit, true},
        {"faces touching", unit, turned({1, 0, 0}, 0, {0.5f, 0.5f, 0.5f}), true},
        {"apart on x", unit, turned({1.01f, 0, 0}, 0, {0.5f, 0.5f, 0.5f}), false},
        // A diamond's corner reaches 0.707 from its centre: near enough, or not, to the square's side.
        {"diamond corner in", unit, turned({1.2f, 0, 0}, 45, {0.5f, 0.5f, 0.5f}), true},
        {"diamond corner out", unit, turned({1.25f, 0, 0}, 45, {0.5f, 0.5f, 0.5f}), false},
        // Within both boxes' x-y bounds' reach but parted along the diagonal: only a turned axis separates them.
        {"diagonal gap", turned({0, 0, 0}, 45, {2, 0.1f, 0.5f}), turned({0.6f, -0.6f, 0}, 45, {2, 0.1f, 0.5f}), false},
        {"flat face crossing", turned({0, 0, 0}, 0, {0, 1, 1}), turned({0, 0, 0}, 30, {1, 0.1f, 0.1f}), true},
        {"flat face beside", turned({0, 0, 0}, 0, {0, 1, 1}), turned({0.2f, 0, 0}, 0, {0.1f, 0.1f, 0.1f}), false},
        {"apart on z", unit, turned({0, 0, 2}, 10, {0.5f, 0.5f, 0.5f}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(physics::overlaps(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(physics::overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

}  // namespace
}  // namespace engine
