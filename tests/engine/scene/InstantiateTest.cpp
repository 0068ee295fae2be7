/*
 * Clones object subtrees with scene::instantiate and checks which values are copied, which
 * references are redirected to the copies, and which callbacks run at which moment. Linker
 * components hold references into and out of the cloned subtree and log their callbacks to the
 * shared g_instantiateCalls. Setup code logs there as well, so the tests clear the list just
 * before the call they want to observe.
 */
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> g_instantiateCalls;

// Has a field for each reference shape under test: object, component, transform and a vector of
// refs. The plain value and label show that ordinary members are copied as they are.
struct Linker : Component {
    ENGINE_COMPONENT(Linker, Component);

public:
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Linker> peer;
    Ref<Transform> peerTransform;
    std::vector<Ref<SceneObject>> list;
    int value = 0;
    std::string label;

private:
    void awake() override { g_instantiateCalls.push_back(object().name() + ".awake"); }
    void onEnable() override { g_instantiateCalls.push_back(object().name() + ".onEnable"); }
    void start() override { g_instantiateCalls.push_back(object().name() + ".start"); }
};

// Not copyable: left out of clones with a warning.
struct Unique : Component {
    ENGINE_COMPONENT(Unique, Component);

public:
    // Has to be spelled out: declaring a copy constructor, even a deleted one, suppresses the
    // implicit default constructor.
    Unique() = default;
    Unique(const Unique&) = delete;
    std::unique_ptr<int> owned;
};

class Instantiation : public ::testing::Test {
protected:
    void SetUp() override { g_instantiateCalls.clear(); }
    testkit::TestEngine t;
};

TEST_F(Instantiation, CopiesTheSubtreeRemapsInternalReferencesAndRunsAwakeInPreOrder) {
    SceneObject* world = scene::createObject("World");
    SceneObject* holder = scene::createObject("Holder");
    // The offset separates local from world position: a child at local (1, 2, 3) has world
    // position (101, 2, 3).
    holder->transform().setLocalPosition({100, 0, 0});
    SceneObject* hero = scene::createObject("Hero", holder);
    hero->transform().setLocalPosition({1, 2, 3});
    hero->setLayer(5);
    hero->setTag("Player");
    SceneObject* weapon = scene::createObject("Weapon", hero);
    SceneObject* hidden = scene::createObject("Hidden", hero);
    hidden->setActive(false);

    Linker* heroLink = hero->addComponent<Linker>();
    Linker* weaponLink = weapon->addComponent<Linker>();
    Linker* hiddenLink = hidden->addComponent<Linker>();
    Linker* offLink = hero->addComponent<Linker>();
    // This original has already been awake and enabled; its copy starts out disabled, so it logs
    // awake without onEnable.
    offLink->setEnabled(false);
    hero->addComponent<Unique>();
    heroLink->inside = weapon;
    heroLink->outside = world;
    heroLink->peer = weaponLink;
    heroLink->peerTransform = &weapon->transform();
    // Mixes a descendant, an object outside the subtree and the subtree's own root, so elements 0
    // and 2 must be redirected while element 1 must not.
    heroLink->list = {Ref<SceneObject>(weapon), Ref<SceneObject>(world), Ref<SceneObject>(hero)};
    heroLink->value = 42;
    heroLink->label = "lead";
    weaponLink->inside = hero;
    // Points back up to the root's component, while heroLink points down to the weapon's.
    // Remapping therefore has to work for targets that come before and after the holder in
    // pre-order.
    hiddenLink->peer = heroLink;
    // Lets the originals run their start now, so the start entries after the later step come from
    // the clone alone.
    t.step();
    g_instantiateCalls.clear();

    SceneObject* clone = scene::instantiate(*hero);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(g_instantiateCalls, (std::vector<std::string>{"Hero(Clone).awake", "Hero(Clone).onEnable",
                                                            "Hero(Clone).awake", "Weapon.awake", "Weapon.onEnable"}))
        << "pre-order, component order; the disabled copy wakes without onEnable; the inactive child sleeps";
    EXPECT_EQ(clone->name(), "Hero(Clone)");
    EXPECT_EQ(clone->parent(), nullptr);
    EXPECT_EQ(clone->transform().localPosition(), Vec3(1, 2, 3)) << "local values are copied";
    EXPECT_EQ(clone->layer(), 5);
    EXPECT_EQ(clone->tag(), "Player");
    ASSERT_EQ(clone->childCount(), 2);
    SceneObject* cloneWeapon = clone->child(0);
    SceneObject* cloneHidden = clone->child(1);
    EXPECT_EQ(cloneWeapon->name(), "Weapon");
    EXPECT_EQ(cloneHidden->name(), "Hidden");
    EXPECT_FALSE(cloneHidden->activeSelf());
    EXPECT_TRUE(clone->activeSelf());

    // The hero has two Linkers and one Unique; the two Linkers remain. The transform is not
    // counted in this list.
    ASSERT_EQ(clone->components().size(), 2u) << "the uncopyable component is left out";
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "(Unique) cannot be copied"));
    auto* link = clone->getComponent<Linker>();
    auto* cloneWeaponLink = cloneWeapon->getComponent<Linker>();
    ASSERT_NE(link, heroLink);
    EXPECT_EQ(link->value, 42);
    EXPECT_EQ(link->label, "lead");
    EXPECT_EQ(link->inside.get(), cloneWeapon);
    EXPECT_EQ(link->outside.get(), world) << "references out of the subtree are kept";
    EXPECT_EQ(link->peer.get(), cloneWeaponLink);
    EXPECT_EQ(link->peerTransform.get(), &cloneWeapon->transform());
    ASSERT_EQ(link->list.size(), 3u);
    EXPECT_EQ(link->list[0].get(), cloneWeapon);
    EXPECT_EQ(link->list[1].get(), world);
    EXPECT_EQ(link->list[2].get(), clone);
    EXPECT_EQ(cloneWeaponLink->inside.get(), clone);
    EXPECT_EQ(cloneHidden->getComponent<Linker>()->peer.get(), link);
    EXPECT_FALSE(clone->getComponents<Linker>()[1]->enabled());
    // The original is untouched.
    EXPECT_EQ(heroLink->inside.get(), weapon);
    EXPECT_EQ(weaponLink->inside.get(), hero);

    g_instantiateCalls.clear();
    t.step();
    // The second Linker on the clone is disabled and the hidden child is inactive, so neither of
    // them starts.
    EXPECT_EQ(g_instantiateCalls, (std::vector<std::string>{"Hero(Clone).start", "Weapon.start"}))
        << "start is never inside";

    // Under a parent: local values by default, the world pose with worldPositionStays.
    SceneObject* under = scene::instantiate(*hero, world);
    EXPECT_EQ(under->parent(), world);
    // World sits at the origin, so the copied local position is also the world position; Holder's
    // offset of 100 is lost.
    EXPECT_EQ(under->transform().position(), Vec3(1, 2, 3));
    SceneObject* kept = scene::instantiate(*hero, world, true);
    // The hero's world position is kept: 100 from Holder plus its local 1.
    EXPECT_EQ(kept->transform().position(), Vec3(101, 2, 3));
    // A clone of a clone is named after its original's name.
    EXPECT_EQ(scene::instantiate(*clone)->name(), "Hero(Clone)(Clone)");
}

TEST_F(Instantiation, UnderAnInactiveParentNothingWakes) {
    SceneObject* proto = scene::createObject("Proto");
    proto->addComponent<Linker>();
    SceneObject* shelf = scene::createObject("Shelf");
    shelf->setActive(false);
    g_instantiateCalls.clear();
    // The copy's own active flag is on, but the inactive shelf holds back awake until the shelf
    // itself is activated.
    SceneObject* copy = scene::instantiate(*proto, shelf);
    EXPECT_TRUE(g_instantiateCalls.empty());
    shelf->setActive(true);
    EXPECT_EQ(g_instantiateCalls, (std::vector<std::string>{"Proto(Clone).awake", "Proto(Clone).onEnable"}));
    EXPECT_EQ(copy->parent(), shelf);
}

}  // namespace
}  // namespace engine
