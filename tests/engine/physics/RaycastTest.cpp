#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The form that fills a caller's list: the same hits in the same order as the returning form, the list's old
// contents replaced, its room kept; ties ranked the same on the short lists (insertion) and the long ones.
TEST_F(Raycasts, AFilledListMatchesTheReturnedOneAndKeepsItsRoom) {
    SceneObject* screen = scene::createObject("screen");
    for (int i = 0; i < 80; ++i) {
        // Ten at each of eight distances, created far from distance order; two colliders on every tenth object.
        BoxCollider* c = box("b" + std::to_string(i), {0, 0, static_cast<float>(1 + (i * 3) % 8)}, {2, 2, 0});
        c->object().setParent(screen);
        if (i % 10 == 0) c->object().addComponent<BoxCollider>()->size = {2, 2, 0};
    }
    const Ray ray({0, 0, 0}, {0, 0, 1});
    std::vector<physics::Hit> filled(3);  // stale entries, to be replaced
    struct Case {
        float reach;
        std::size_t hits;
    };
    // The long list, then the nearest distance only (ten objects, two of them with two colliders).
    for (const Case c : {Case{physics::kInfinity, 88}, Case{1.5f, 12}}) {
        const std::vector<physics::Hit> returned = physics::raycastAll(ray, c.reach);
        ASSERT_EQ(returned.size(), c.hits);
        const physics::Hit* room = filled.data();
        const bool fits = filled.capacity() >= c.hits;
        physics::raycastAll(ray, filled, c.reach);
        ASSERT_EQ(filled.size(), returned.size());
        for (std::size_t i = 0; i < filled.size(); ++i) {
            EXPECT_EQ(filled[i].collider, returned[i].collider) << i;
            EXPECT_EQ(filled[i].distance, returned[i].distance) << i;
        }
        if (fits) {
            EXPECT_EQ(filled.data(), room) << "a list that fits is written into the room it had";
        }
    }
    // Nearest first; at one distance the later object in pre-order first; one object's colliders in their order.
    const std::vector<physics::Hit> all = physics::raycastAll(ray);
    for (std::size_t i = 1; i < all.size(); ++i) {
        const physics::Hit& a = all[i - 1];
        const physics::Hit& b = all[i];
        ASSERT_LE(a.distance, b.distance) << i;
        if (a.distance != b.distance) continue;
        if (a.object == b.object) {
            const auto components = a.object->components();
            EXPECT_LT(std::find(components.begin(), components.end(), a.collider),
                      std::find(components.begin(), components.end(), b.collider))
                << i;
        } else {
            EXPECT_GT(a.object->transform().siblingIndex(), b.object->transform().siblingIndex()) << i;
        }
    }
    // A negative or not-a-number reach empties the list.
    physics::raycastAll(ray, filled, -1.0f);
    EXPECT_TRUE(filled.empty());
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
