/*
 * Builds polygon trigger areas in a test world and checks which of them a point query returns, in
 * what order and into whose memory. A helper makes each area and another turns the query result
 * into a line of names, so that one table can cover points, edges and layer masks. The later
 * checks reuse the same areas after one has been reshaped and another destroyed, so their order
 * matters.
 */
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace collider2d_index_test {

constexpr int kUi = 5;

// The flat list is read as x, y pairs, and the identity matrix leaves them unchanged: {0, 0, 10,
// 0, 10, 10} is a triangle with corners (0,0), (10,0) and (10,10).
PolygonCollider2D* area(const char* name, std::vector<float> xy, int layer = kUi, SceneObject* parent = nullptr) {
    SceneObject* o = scene::createObject(name, parent);
    o->setLayer(layer);
    auto* c = o->addComponent<PolygonCollider2D>();
    c->isTrigger = true;
    c->setPoints(xy, Mat4::identity());
    return c;
}

// Names are joined in the order the query wrote them, so comparing the string checks order as well
// as membership; no hit gives "".
std::string namesAt(Vec2 p, int mask, std::vector<Collider2D*>& buffer) {
    physics2d::overlapPointAll(p, buffer, mask);
    std::string out;
    for (Collider2D* c : buffer) out += (out.empty() ? "" : " ") + c->object().name();
    return out;
}

TEST(Collider2DIndex, PointQueriesGoByCreationOrderMaskAndParticipation) {
    testkit::TestEngine t;
    SceneObject* figure = scene::createObject("figure");
    PolygonCollider2D* head = area("head", {0, 0, 10, 0, 10, 10, 0, 10}, kUi, figure);
    PolygonCollider2D* face = area("face", {2, 2, 8, 2, 8, 8, 2, 8}, kUi, figure);
    PolygonCollider2D* hidden = area("hidden", {0, 0, 10, 0, 10, 10}, kUi, figure);
    // The triangle's slanted edge runs through (5,5) and edges count as hits, so only being
    // inactive keeps it out of the results below.
    hidden->object().setActive(false);
    area("foreign", {4, 4, 6, 4, 6, 6, 4, 6});
    area("world", {0, 0, 10, 0, 10, 10, 0, 10}, 0);
    // A figure eight: the middle of its crossing is outside by the even-odd rule.
    area("eight", {20, 0, 30, 10, 30, 0, 20, 10});

    std::vector<Collider2D*> buffer;
    // No case expects more than four hits, so eight slots leave no reason to reallocate and the
    // pointer comparison after the loop is meaningful.
    buffer.reserve(8);
    const auto* storage = buffer.data();
    const std::uint32_t uiMask = 1u << kUi;  // as a camera's culling mask holds it
    struct Case {
        Vec2 point;
        int mask;
        const char* expected;
    };
    // At (22,5) a line to the right crosses three edges, an odd number, so the point is inside; at
    // (25,4) it crosses two, at x = 26 and x = 30, so it is outside.
    const std::vector<Case> cases = {
        {{5, 5}, static_cast<int>(uiMask), "head face foreign"},  // creation order; the hidden one is off
        {{1, 1}, static_cast<int>(uiMask), "head"},
        {{10, 5}, static_cast<int>(uiMask), "head"},  // on the edge
        {{5, 5}, physics2d::kAllLayers, "head face foreign world"},
        {{5, 5}, static_cast<int>(~uiMask), "world"},
        {{22, 5}, physics2d::kAllLayers, "eight"},
        {{25, 4}, physics2d::kAllLayers, ""},
        {{25, 5}, physics2d::kAllLayers, "eight"},  // the crossing point is on both edges
    };
    for (const Case& c : cases) EXPECT_EQ(namesAt(c.point, c.mask, buffer), c.expected) << c.point;
    EXPECT_EQ(buffer.data(), storage) << "results go into the caller's buffer";

    // The face follows a drawable's canvas points through an affine map, in place.
    const float canvas[] = {0, 0, 4, 0, 4, 4, 0, 4};
    // The next query must already see the new shape: canvas corner (4,4) lands on (24,24), and
    // (22,22) falls inside.
    face->setPoints(canvas, Mat4::translation({20, 20, 0}));
    EXPECT_EQ(namesAt({22, 22}, static_cast<int>(uiMask), buffer), "face");
    const Bounds b = face->bounds();
    EXPECT_EQ(b.min(), Vec3(20, 20, 0));
    EXPECT_EQ(b.max(), Vec3(24, 24, 0));

    scene::destroyImmediate(&head->object());
    // Six areas were made and one destroyed; the inactive one still counts.
    EXPECT_EQ(physics2d::colliderCount(), 5u);
}

}  // namespace collider2d_index_test
}  // namespace engine
