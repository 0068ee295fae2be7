/*
 * Checks the TransformUtil helpers on live scene objects inside a test engine. The tests share a
 * fixture that places a child under a parent which is both moved and scaled by 2, so world and
 * local values differ and a helper that mixes them up gives a wrong number. Listing and lookup
 * results are compared by pointer, so they must be the scene's own objects. Removal is deferred,
 * so the engine has to be stepped before it shows.
 */
#include "app/TransformUtil.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::scene::createObject;

class TransformUtilTest : public ::testing::Test {
protected:
    TransformUtilTest() {
        // With the parent at x 10 and scale 2, the child's local (1, 2, 3) lies at world (10 + 2,
        // 4, 6) = (12, 4, 6).
        parent = createObject("parent");
        parent->transform().setLocalPosition({10.0f, 0.0f, 0.0f});
        parent->transform().setLocalScale({2.0f, 2.0f, 2.0f});
        child = createObject("child", parent);
        child->transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    }
    // Declared first, so it is built before the constructor body creates objects. The fixture
    // never deletes those objects itself.
    engine::testkit::TestEngine t;
    SceneObject* parent;
    SceneObject* child;
};

TEST_F(TransformUtilTest, OneCoordinateChangesKeepTheOtherTwo) {
    engine::Transform& tr = child->transform();
    TransformUtil::SetPositionX(&tr, 0.0f);  // world x
    EXPECT_EQ(tr.position(), (Vec3{0.0f, 4.0f, 6.0f}));
    // Local x is solved back through the parent: (0 - 10) / 2 = -5.
    EXPECT_EQ(tr.localPosition(), (Vec3{-5.0f, 2.0f, 3.0f}));
    TransformUtil::SetPositionY(&tr, 1.0f);
    TransformUtil::SetPositionZ(&tr, 2.0f);
    EXPECT_EQ(tr.position(), (Vec3{0.0f, 1.0f, 2.0f}));

    TransformUtil::SetLocalPositionX(&tr, 7.0f);
    TransformUtil::SetLocalPositionY(&tr, 8.0f);
    // The 1 in z is left from the world z of 2 set above, halved by the parent's scale.
    EXPECT_EQ(tr.localPosition(), (Vec3{7.0f, 8.0f, 1.0f}));
    TransformUtil::SetLocalPositionZ(&tr, 9.0f);
    EXPECT_EQ(tr.localPosition(), (Vec3{7.0f, 8.0f, 9.0f}));

    TransformUtil::SetLocalScaleX(&tr, 3.0f);
    TransformUtil::SetLocalScaleZ(&tr, 0.5f);
    EXPECT_EQ(tr.localScale(), (Vec3{3.0f, 1.0f, 0.5f}));
    TransformUtil::SetLocalScaleY(&tr, 4.0f);
    EXPECT_EQ(tr.localScale(), (Vec3{3.0f, 4.0f, 0.5f}));

    tr.setLocalEulerAngles({10.0f, 20.0f, 30.0f});
    TransformUtil::SetLocalRotationY(&tr, 50.0f);
    const Vec3 e = tr.localEulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f);
    EXPECT_NEAR(e.y, 50.0f, 1e-3f);
    EXPECT_NEAR(e.z, 30.0f, 1e-3f);

    TransformUtil::SetPositionX(nullptr, 1.0f);  // ignored
}

TEST_F(TransformUtilTest, SetParentKeepsThePoseAndTakesTheFormerWorldScaleAsLocal) {
    SceneObject* half = createObject("half");
    half->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    SceneObject* unit = createObject("unit");
    unit->transform().setLocalPosition({1.0f, 1.0f, 0.0f});
    TransformUtil::SetParent(unit, half);
    EXPECT_EQ(unit->parent(), half);
    EXPECT_EQ(unit->transform().localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    // The local scale stays 1, so the new parent's 0.5 now applies: the object's world size halves
    // while its world position holds.
    EXPECT_EQ(unit->transform().lossyScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(unit->transform().position(), (Vec3{1.0f, 1.0f, 0.0f}));

    // Out of a scaled parent to the top: the local scale becomes the former world scale.
    const Vec3 world = child->transform().position();
    TransformUtil::SetParent(child, nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    // The child had local scale 1 under a parent of 2, so its former world scale is 2.
    EXPECT_EQ(child->transform().localScale(), (Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(child->transform().position(), world);
}

TEST_F(TransformUtilTest, DirectChildrenAreListedSwitchedAndCleaned) {
    SceneObject* second = createObject("second", parent);
    SceneObject* grandchild = createObject("grandchild", child);
    second->setActive(false);
    parent->setActive(false);
    // Without the filter inactive children are listed too, in creation order; the grandchild is
    // not listed.
    EXPECT_EQ(TransformUtil::GetAllChild(parent, false), (std::vector<SceneObject*>{child, second}));
    EXPECT_EQ(TransformUtil::GetAllChild(parent, true), (std::vector<SceneObject*>{child}))
        << "each child's own flag, even under an inactive root";

    TransformUtil::SetChildActive(parent, true);
    EXPECT_TRUE(second->activeSelf());
    grandchild->setActive(false);
    TransformUtil::SetChildActive(parent, false);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(grandchild->activeSelf()) << "grandchildren are left alone";
    parent->setActive(true);

    TransformUtil::CleanAllChild(parent);
    EXPECT_EQ(TransformUtil::GetAllChild(parent, false).size(), 2u) << "listed until the end of the frame";
    // The children cleaned above leave the list once this frame has run.
    t.step();
    EXPECT_TRUE(TransformUtil::GetAllChild(parent, false).empty());
    EXPECT_TRUE(TransformUtil::GetAllChild(nullptr, false).empty());
}

TEST_F(TransformUtilTest, ChildTransformsByNameFollowTheSearchOrder) {
    SceneObject* deep = createObject("x", child);
    EXPECT_EQ(TransformUtil::GetChildTransByName(&parent->transform(), "x"), &deep->transform());
    SceneObject* direct = createObject("x", parent);
    // The direct child wins although the deeper one was created first and sits under an earlier
    // sibling.
    EXPECT_EQ(TransformUtil::GetChildTransByName(&parent->transform(), "x"), &direct->transform());
    // The root's own name is not matched, only those below it.
    EXPECT_EQ(TransformUtil::GetChildTransByName(&parent->transform(), "parent"), nullptr);
    EXPECT_EQ(TransformUtil::GetChildTransByName(nullptr, "x"), nullptr);
}

}  // namespace
