#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Triggers.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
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
