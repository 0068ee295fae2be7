/*
 * Checks which object or component a lookup picks when several match, and what it returns when
 * none does. The fixture builds one tree with repeated names at different depths and an inactive
 * twin, and each test works on its own fresh copy. Names and paths are tried first, then component
 * types, where small marker components carry an id that tells one hit from another. Checks that
 * deactivate part of the tree come after those that rely on its initial state, so their order
 * within a test matters.
 */
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Marker : Component {
    ENGINE_COMPONENT(Marker, Component);

public:
    int id = 0;
};
// Lets a search for Marker meet a derived type, and a search for SpecialMarker meet plain markers
// that must not match.
struct SpecialMarker : Marker {
    ENGINE_COMPONENT(SpecialMarker, Marker);
};
struct Other : Component {
    ENGINE_COMPONENT(Other, Component);
};

// Root
//   A          Info(1)  B          X(1)
//   Info(2)                                   direct child of Root
//   C          X(2)
//   Dup (inactive), Dup
class Lookups : public ::testing::Test {
protected:
    // Siblings keep the order in which they are created here, and the expected results depend on
    // it: A's subtree comes before C's, so the X under B is met before the X under C.
    Lookups() {
        root = scene::createObject("Root");
        a = scene::createObject("A", root);
        deepInfo = scene::createObject("Info", a);
        b = scene::createObject("B", a);
        xUnderB = scene::createObject("X", b);
        directInfo = scene::createObject("Info", root);
        c = scene::createObject("C", root);
        xUnderC = scene::createObject("X", c);
        dupInactive = scene::createObject("Dup", root);
        // The inactive Dup comes before the active one, so a lookup for the first match and one
        // for the first active match give different objects.
        dupInactive->setActive(false);
        dupActive = scene::createObject("Dup", root);
    }
    // Members are constructed before the constructor's body runs, so the engine already exists
    // when the objects are created.
    testkit::TestEngine t;
    SceneObject *root, *a, *deepInfo, *b, *xUnderB, *directInfo, *c, *xUnderC, *dupInactive, *dupActive;
};

TEST_F(Lookups, FindDescendantPrefersDirectChildrenThenSearchesSubtreesInOrder) {
    EXPECT_EQ(root->findDescendant("Info"), directInfo) << "a direct child wins over a deeper one";
    EXPECT_EQ(root->findDescendant("X"), xUnderB) << "the first subtree is searched before the second";
    EXPECT_EQ(root->findDescendant("Root"), nullptr) << "the object itself is excluded";
    // This Info has no children yet, and a search does not count its own starting object, so
    // nothing matches until the nested one is added.
    EXPECT_EQ(directInfo->findDescendant("Info"), nullptr);
    SceneObject* nested = scene::createObject("Info", directInfo);
    EXPECT_EQ(directInfo->findDescendant("Info"), nested);
    EXPECT_EQ(root->findDescendant("Dup"), dupInactive) << "inactive objects count by default";
    EXPECT_EQ(root->findDescendant("Dup", false), dupActive);
    a->setActive(false);
    EXPECT_EQ(root->findDescendant("X", false), xUnderC) << "an inactive subtree is skipped when asked";
    EXPECT_EQ(root->findDescendant("missing"), nullptr);
}

TEST_F(Lookups, TransformFindWalksFirstDirectChildPerSegment) {
    EXPECT_EQ(&root->transform().find("A/B/X")->object(), xUnderB);
    EXPECT_EQ(&root->transform().find("A/Info")->object(), deepInfo);
    EXPECT_EQ(&root->transform().find("Info")->object(), directInfo);
    EXPECT_EQ(&root->transform().find("Dup")->object(), dupInactive) << "active or not";
    EXPECT_EQ(&root->transform().find("A//B/")->object(), b) << "empty segments are skipped";
    EXPECT_EQ(&root->transform().find("")->object(), root);
    EXPECT_EQ(root->transform().find("X"), nullptr) << "only direct children";
    // The first three segments resolve, but the X under B has no child Y; a partial match gives
    // null, not the last object reached.
    EXPECT_EQ(root->transform().find("A/B/X/Y"), nullptr);
    EXPECT_EQ(root->transform().find("Missing/X"), nullptr);
}

TEST_F(Lookups, SceneFindByPathOrNameRequiresActiveObjects) {
    EXPECT_EQ(scene::find("Root/A/B/X"), xUnderB);
    EXPECT_EQ(scene::find("/Root/C/X"), xUnderC) << "a leading slash is allowed";
    EXPECT_EQ(scene::find("X"), xUnderB) << "a bare name searches pre-order over all roots";
    EXPECT_EQ(scene::find("Root/Dup"), nullptr) << "the path takes the first Dup, which is inactive";
    EXPECT_EQ(scene::find("Dup"), dupActive) << "a bare name looks only into active objects";
    EXPECT_EQ(scene::find("A/B"), nullptr) << "a path starts at a root";
    EXPECT_EQ(scene::find(""), nullptr);
    // Deactivating A makes B and its X inactive in the hierarchy as well, so the full path fails
    // and the bare name moves on to the X under C.
    a->setActive(false);
    EXPECT_EQ(scene::find("Root/A/B/X"), nullptr);
    EXPECT_EQ(scene::find("X"), xUnderC);

    // Roots: the active scene's in root order, then the persistent scene's.
    SceneObject* kept = scene::createObject("Shared");
    // This object is older than the next Shared, but it now belongs to the persistent scene, whose
    // roots are searched last, so the younger one is found.
    scene::dontDestroyOnLoad(kept);
    SceneObject* later = scene::createObject("Shared");
    EXPECT_EQ(scene::find("Shared"), later);
    SceneObject* keptChild = scene::createObject("Only", kept);
    EXPECT_EQ(scene::find("Shared/Only"), nullptr) << "the first root named Shared has no Only";
    EXPECT_EQ(scene::find("Only"), keptChild);
}

TEST_F(Lookups, ComponentLookupsFollowComponentAndPreOrder) {
    auto mark = [](SceneObject* o, int id) { o->addComponent<Marker>()->id = id; };
    // The ids 1 to 6 follow the tree's pre-order, while the root gets 7 and 8 last. A result that
    // begins with 7, 8 shows that the walk follows the tree and not the order in which components
    // were added.
    mark(deepInfo, 1);
    b->addComponent<SpecialMarker>()->id = 2;
    mark(xUnderB, 3);
    mark(directInfo, 4);
    mark(xUnderC, 5);
    mark(dupInactive, 6);
    // Added before the root's markers, so it takes index 0 and a search for Marker has to pass
    // over it.
    root->addComponent<Other>();
    mark(root, 7);
    mark(root, 8);

    EXPECT_EQ(root->getComponent<Marker>()->id, 7) << "first in component order, after the Other";
    // Fatal on failure, because the next check reads index 1.
    ASSERT_EQ(root->getComponents<Marker>().size(), 2u);
    EXPECT_EQ(root->getComponents<Marker>()[1]->id, 8);
    EXPECT_EQ(b->getComponent<Marker>()->id, 2) << "a derived type is found as its base";
    EXPECT_EQ(deepInfo->getComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(root->getComponent<Component>(), root->components()[0]);
    EXPECT_EQ(root->getOrAddComponent<Other>(), root->components()[0]) << "an existing one is returned";
    EXPECT_EQ(c->getComponent<Other>(), nullptr);
    Other* added = c->getOrAddComponent<Other>();
    EXPECT_EQ(c->getComponent<Other>(), added);

    // Reduces a result to its ids, so that one comparison covers the order, the count and the
    // identity of the hits.
    auto ids = [](const std::vector<Marker*>& ms) {
        std::vector<int> out;
        for (Marker* m : ms) out.push_back(m->id);
        return out;
    };
    // Id 6 sits on the inactive Dup, so it is left out by default and appears at the end when
    // inactive objects are included.
    EXPECT_EQ(ids(root->getComponentsInChildren<Marker>()), (std::vector<int>{7, 8, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ids(root->getComponentsInChildren<Marker>(true)), (std::vector<int>{7, 8, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(a->getComponentInChildren<Marker>()->id, 1) << "itself first, then pre-order";
    EXPECT_EQ(dupInactive->getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(dupInactive->getComponentInChildren<Marker>(true)->id, 6);
    // The X under B carries a plain Marker, which is no SpecialMarker, so the search climbs to B
    // and finds id 2.
    EXPECT_EQ(xUnderB->getComponentInParent<SpecialMarker>()->id, 2);
    EXPECT_EQ(a->getComponentInParent<Marker>()->id, 7);
    EXPECT_EQ(c->getComponentInParent<SpecialMarker>(), nullptr);

    // Active objects only; the component's own enabled flag does not matter.
    root->getComponent<Marker>()->setEnabled(false);
    EXPECT_EQ(scene::findObjectOfType<Marker>()->id, 7);
    EXPECT_EQ(scene::findObjectOfType<SpecialMarker>()->id, 2);
    EXPECT_EQ(ids(scene::findObjectsOfType<Marker>()), (std::vector<int>{7, 8, 1, 2, 3, 4, 5}));
    // Every marker in this test hangs below the root, so switching the root off hides them all.
    root->setActive(false);
    EXPECT_EQ(scene::findObjectOfType<Marker>(), nullptr);
}

TEST_F(Lookups, LayersAndTags) {
    EXPECT_EQ(scene::layerFromName("Default"), 0);
    EXPECT_EQ(scene::layerFromName("UI"), 5);
    EXPECT_EQ(scene::layerFromName("Nope"), -1);
    EXPECT_EQ(scene::layerFromName(""), -1);
    EXPECT_EQ(scene::layerName(5), "UI");
    EXPECT_EQ(scene::layerName(40), "");
    a->setLayer(5);
    // The refused value must leave the earlier 5 in place; starting from 5 rather than the default
    // layer 0 would also expose a reset to 0.
    a->setLayer(32);
    EXPECT_EQ(a->layer(), 5);
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "layer 32 out of range"));
    EXPECT_EQ(a->tag(), "Untagged");
    a->setTag("MainCamera");
    EXPECT_TRUE(a->compareTag("MainCamera"));
}

}  // namespace
}  // namespace engine
