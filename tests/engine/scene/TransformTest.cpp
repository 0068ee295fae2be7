/*
 * Checks the transform hierarchy: how local values combine into world values, what reparenting
 * preserves, and how siblings are ordered. The fixture gives the parent an offset, a quarter turn
 * and a scale, so a step that is missing or out of order changes the result. Vectors are compared
 * within a tolerance, because the world values come from chained floating-point operations.
 */
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

::testing::AssertionResult near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    // The tolerance applies to each axis separately. A NaN fails this test, since comparisons with
    // it are false.
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << " != " << b;
}

class Transforms : public ::testing::Test {
protected:
    // The parent scales evenly, while the child stretches y alone, so a mixed-up axis shows in the
    // combined scale.
    Transforms() {
        parent = scene::createObject("parent");
        child = scene::createObject("child", parent);
        Transform& p = parent->transform();
        p.setLocalPosition({10, 0, 0});
        p.setLocalRotation(Quat::euler(0, 90, 0));
        p.setLocalScale({2, 2, 2});
        child->transform().setLocalPosition({1, 0, 0});
        child->transform().setLocalScale({1, 3, 1});
    }
    testkit::TestEngine t;
    SceneObject* parent;
    SceneObject* child;
};

TEST_F(Transforms, WorldValuesComposeScaleRotationAndTranslationUpTheChain) {
    Transform& c = child->transform();
    // The parent scales (1,0,0) to (2,0,0), turns it 90 degrees about y to (0,0,-2), then moves it by (10,0,0).
    EXPECT_TRUE(near(c.position(), {10, 0, -2}));
    EXPECT_TRUE(near(c.localToWorld().position(), c.position()));
    // The scales multiply per axis: 2 * 1, 2 * 3 and 2 * 1.
    EXPECT_TRUE(near(c.lossyScale(), {2, 6, 2}));
    EXPECT_TRUE(c.rotation() == Quat::euler(0, 90, 0));
    EXPECT_TRUE(near(c.eulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(near(c.right(), {0, 0, -1}));
    EXPECT_TRUE(near(c.forward(), {1, 0, 0}));

    // Each component differs in size, so swapped axes would not cancel out.
    const Vec3 p{0.5f, -1.0f, 2.0f};
    EXPECT_TRUE(near(c.transformPoint(p), c.localToWorld().multiplyPoint3x4(p)));
    EXPECT_TRUE(near(c.inverseTransformPoint(c.transformPoint(p)), p));
    EXPECT_TRUE(near(c.worldToLocal().multiplyPoint3x4(c.transformPoint(p)), p, 1e-3f));
    EXPECT_TRUE(near(c.transformDirection({1, 0, 0}), {0, 0, -1})) << "directions ignore scale";
    EXPECT_TRUE(near(c.inverseTransformDirection({0, 0, -1}), {1, 0, 0}));
    // The child's factor 3 and the parent's factor 2 give 6; the turn about y leaves this vector's
    // direction alone.
    EXPECT_TRUE(near(c.transformVector({0, 1, 0}), {0, 6, 0})) << "vectors take scale but no translation";
    EXPECT_TRUE(near(c.inverseTransformVector({0, 6, 0}), {0, 1, 0}));

    // A world value has to be converted back through the parent. Minus its offset this is
    // (-10,5,0), turned back (0,5,-10), and halved it gives the local position (0,2.5,-5).
    c.setPosition({0, 5, 0});
    EXPECT_TRUE(near(c.position(), {0, 5, 0}));
    c.setRotation(Quat::euler(0, 0, 45));
    EXPECT_TRUE(c.rotation() == Quat::euler(0, 0, 45));
    c.setRight({0, 1, 0});
    EXPECT_TRUE(near(c.right(), {0, 1, 0}));
    c.setForward({0, 0, -1});
    EXPECT_TRUE(near(c.forward(), {0, 0, -1}));
    // A forward direction alone leaves the roll open; this check fixes it so that up stays
    // (0,1,0).
    EXPECT_TRUE(near(c.up(), {0, 1, 0}));
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalValues) {
    SceneObject* other = scene::createObject("other");
    other->transform().setLocalPosition({0, 0, 5});
    other->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    Transform& c = child->transform();
    // Copied before the move, because the getters will answer for the new parent afterwards.
    const Vec3 world = c.position();
    const Quat rotation = c.rotation();
    const Vec3 lossy = c.lossyScale();

    // Keeps the world values by default, so the local ones must change: from (0,0,5) and a scale
    // of 0.5, the world position (10,0,-2) becomes the local position (20,0,-14).
    c.setParent(&other->transform());
    EXPECT_EQ(child->parent(), other);
    EXPECT_TRUE(near(c.position(), world));
    EXPECT_TRUE(c.rotation() == rotation);
    EXPECT_TRUE(near(c.lossyScale(), lossy));

    const Vec3 local = c.localPosition();
    // With false the local position is kept as it is, so the child moves in the world.
    child->setParent(parent, false);
    EXPECT_TRUE(near(c.localPosition(), local));

    // Without a parent the child becomes the last root of the active scene, and its local and
    // world positions coincide.
    child->setParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(scene::activeScene().roots().back(), child);
    EXPECT_TRUE(near(c.localPosition(), c.position()));

    // A cycle is refused.
    child->setParent(parent);
    EXPECT_EQ(child->parent(), parent);
    // The refused call leaves the hierarchy as it was: the parent remains a root.
    parent->setParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "cannot become a child of itself"));
}

TEST_F(Transforms, SiblingOrder) {
    SceneObject* b = scene::createObject("b", parent);
    SceneObject* c = scene::createObject("c", parent);
    Transform& pt = parent->transform();
    EXPECT_EQ(pt.childCount(), 3);
    EXPECT_EQ(c->transform().siblingIndex(), 2);
    // The order goes from child, b, c to c, child, b.
    c->transform().setAsFirstSibling();
    EXPECT_EQ(pt.child(0), &c->transform());
    child->transform().setAsLastSibling();
    EXPECT_EQ(pt.child(2), &child->transform());
    // Indices out of range are clamped: 99 puts b last, at index 2, and -5 puts it first. Reading
    // a child at such an index gives null instead.
    b->transform().setSiblingIndex(99);
    EXPECT_EQ(b->transform().siblingIndex(), 2);
    b->transform().setSiblingIndex(-5);
    EXPECT_EQ(parent->child(0), b);
    EXPECT_EQ(parent->child(3), nullptr);
    EXPECT_EQ(pt.child(-1), nullptr);
    // Roots too.
    SceneObject* second = scene::createObject("second");
    // Siblings of a root are the other roots of its scene, so the parent moves to index 1.
    second->transform().setAsFirstSibling();
    EXPECT_EQ(scene::activeScene().roots().front(), second);
    EXPECT_EQ(parent->transform().siblingIndex(), 1);
    EXPECT_TRUE(c->transform().isChildOf(pt));
    EXPECT_FALSE(pt.isChildOf(c->transform()));
    EXPECT_EQ(c->transform().root(), &pt);
}

}  // namespace
}  // namespace engine
