#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class Raycasts : public ::testing::Test {
protected:
    BoxCollider* box(const std::string& name, Vec3 pos, Vec3 size, Vec3 center = {}) {
        SceneObject* o = scene::createObject(name);
        o->transform().setLocalPosition(pos);
        BoxCollider* c = o->addComponent<BoxCollider>();
        c->size = size;
        c->center = center;
        return c;
    }

    static std::string names(const std::vector<physics::Hit>& hits) {
        std::string out;
        for (const physics::Hit& h : hits) out += (out.empty() ? "" : " ") + h.object->name();
        return out;
    }

    testkit::TestEngine t;
};

TEST_F(Raycasts, NearestFirstWithMaskDistanceAndParticipation) {
    box("far", {0, 0, 10}, {2, 2, 2});
    box("near", {0, 0, 5}, {2, 2, 2});
    BoxCollider* off = box("disabled", {0, 0, 3}, {2, 2, 2});
    off->setEnabled(false);
    box("inactive", {0, 0, 2}, {2, 2, 2})->object().setActive(false);
    box("aside", {5, 0, 1}, {2, 2, 2});
    BoxCollider* ui = box("ui", {0, 0, 7}, {2, 2, 0});  // flat: hit on its face
    ui->object().setLayer(5);

    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(names(physics::raycastAll(ray)), "near ui far");
    const std::optional<physics::Hit> first = physics::raycast(ray);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object->name(), "near");
    EXPECT_FLOAT_EQ(first->distance, 4.0f);
    EXPECT_EQ(first->point, Vec3(0, 0, 4));

    struct Case {
        float maxDistance;
        int mask;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {physics::kInfinity, 1 << 5, "ui"},  {physics::kInfinity, ~(1 << 5), "near far"},
        {6.9f, physics::kAllLayers, "near"}, {7.0f, physics::kAllLayers, "near ui"},
        {3.9f, physics::kAllLayers, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(physics::raycastAll(ray, c.maxDistance, c.mask)), c.expected)
            << "max " << c.maxDistance << " mask " << c.mask;
    }
    off->setEnabled(true);
    EXPECT_EQ(physics::raycast(ray)->object->name(), "disabled");
    EXPECT_FLOAT_EQ(physics::raycast(ray)->distance, 2.0f);
}

TEST_F(Raycasts, BoxesTurnScaleAndMirrorWithTheirObject) {
    // A centre off to +x is mirrored to -x by a 180° turn about y.
    BoxCollider* turned = box("turned", {0, 0, 5}, {1, 1, 1}, {3, 0, 0});
    const Ray atMinusX({-3, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(physics::raycast(atMinusX));
    turned->transform().setLocalEulerAngles({0, 180, 0});
    ASSERT_TRUE(physics::raycast(atMinusX));
    EXPECT_FLOAT_EQ(physics::raycast(atMinusX)->distance, 4.5f);

    // A 45° turn about z: the corner of a unit-scaled 2x2 box reaches sqrt(2) along x.
    BoxCollider* diamond = box("diamond", {0, 0, 20}, {2, 2, 0});
    diamond->transform().setLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(physics::raycast(Ray({1.40f, 0, 0}, {0, 0, 1}), physics::kInfinity, physics::kAllLayers));
    EXPECT_EQ(names(physics::raycastAll(Ray({1.0f, 0.9f, 0}, {0, 0, 1}))), "");

    // The scale of a parent stretches the box; a zero scale makes it vanish.
    SceneObject* parent = scene::createObject("parent");
    parent->transform().setLocalScale({4, 1, 1});
    BoxCollider* wide = box("wide", {0, 0, 30}, {1, 1, 1});
    wide->object().setParent(parent, false);
    wide->transform().setLocalPosition({0, 10, 30});
    EXPECT_EQ(names(physics::raycastAll(Ray({1.9f, 10, 0}, {0, 0, 1}))), "wide");
    parent->transform().setLocalScale({0, 1, 1});
    EXPECT_EQ(names(physics::raycastAll(Ray({0, 10, 0}, {0, 0, 1}))), "");

    // A ray that starts inside a box hits it at once.
    EXPECT_FLOAT_EQ(physics::raycast(Ray({-3, 0, 5}, {0, 0, 1}))->distance, 0.0f);
}

TEST_F(Raycasts, EqualDistancesGoToWhatComesLaterInPreOrder) {
    SceneObject* screen = scene::createObject("screen");
    BoxCollider* back = box("back", {0, 0, 1}, {4, 4, 0});
    BoxCollider* front = box("front", {0, 0, 1}, {2, 2, 0});
    back->object().setParent(screen);
    front->object().setParent(screen);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(names(physics::raycastAll(ray)), "front back");
    front->transform().setAsFirstSibling();
    EXPECT_EQ(names(physics::raycastAll(ray)), "back front");
}

TEST_F(Raycasts, PointQueriesIn2DInCreationOrderWithTheBoundaryIncluded) {
    auto make = [](const char* name) { return scene::createObject(name); };
    SceneObject* circleObj = make("circle");
    circleObj->transform().setLocalPosition({10, 0, 5});
    circleObj->transform().setLocalScale({2, 1, 1});
    auto* circle = circleObj->addComponent<CircleCollider2D>();
    circle->radius = 1.0f;  // world radius 2

    SceneObject* boxObj = make("box");
    boxObj->transform().setLocalEulerAngles({0, 0, 90});
    auto* box2 = boxObj->addComponent<BoxCollider2D>();
    box2->size = {4, 2};  // turned: 2 wide, 4 high
    box2->offset = {0, 0};

    SceneObject* polyObj = make("poly");
    auto* poly = polyObj->addComponent<PolygonCollider2D>();
    poly->setPoints({{0, 0}, {12, 0}, {12, 1}, {0, 1}});

    auto at = [](Vec2 p) {
        std::string out;
        for (Collider2D* c : physics2d::overlapPointAll(p)) out += (out.empty() ? "" : " ") + c->object().name();
        return out;
    };
    struct Case {
        Vec2 point;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{12, 0}, "circle poly"},                           // on the circle's rim and the polygon's corner
        {{0.5f, 0.5f}, "box poly"}, {{1.0f, 2.0f}, "box"},  // the turned box's corner
        {{1.5f, 0.0f}, "poly"},                             // outside the turned box, which is only 2 wide
        {{10, 2.5f}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.point), c.expected) << c.point;
    EXPECT_EQ(physics2d::raycast({12, 0}, {0, 0})->object().name(), "circle");
    EXPECT_EQ(physics2d::raycast({12, 0}, {0, 1}), nullptr);

    const Bounds b = circle->bounds();
    EXPECT_EQ(b.min(), Vec3(8, -2, 0));
    EXPECT_EQ(b.max(), Vec3(12, 2, 0));
    box2->setEnabled(false);
    EXPECT_EQ(at({0.5f, 0.5f}), "poly");
    EXPECT_EQ(physics2d::overlapPointAll({0.5f, 0.5f}, 1 << 5).size(), 0u);
}

}  // namespace
}  // namespace engine
