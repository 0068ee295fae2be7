/*
 * Lays out small trees of fixed-size quads through Grid, Table and Anchor and compares the
 * resulting positions with sums worked out by hand. Grid and Table are first run directly through
 * reposition(), which takes effect without a frame. The grid's repositionNow flag and the anchors
 * are served by stepping the engine instead. Widgets have a centred pivot here, so a corner lies
 * half a size away from the position that a layout writes.
 */
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UIRoot.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TextureWidget* box(SceneObject* parent, const char* name, int w, int h) {
    auto* t = scene::createObject(name, parent)->addComponent<TextureWidget>();
    t->setSize(w, h);
    return t;
}

// The inactive child gets no cell: d, b, a and c take slots 0 to 3 in child order. With two cells
// per line, slot 2 is column 0 of row 1, so a lands at (0, -20).
TEST(GridTest, CellsByArrangementSortingAndHiddenChildren) {
    testkit::TestEngine t;
    SceneObject* root = scene::createObject("root");
    root->addComponent<Panel>();
    Grid* g = root->addComponent<Grid>();
    g->cellWidth = 10;
    g->cellHeight = 20;
    g->maxPerLine = 2;
    for (const char* n : {"d", "b", "hidden", "a", "c"}) box(root, n, 5, 5);
    root->transform().find("hidden")->object().setActive(false);
    auto at = [&](const char* n) { return root->transform().find(n)->localPosition(); };
    g->reposition();
    EXPECT_EQ(at("d"), (Vec3{0, 0, 0}));
    EXPECT_EQ(at("b"), (Vec3{10, 0, 0}));
    EXPECT_EQ(at("a"), (Vec3{0, -20, 0}));
    EXPECT_EQ(at("c"), (Vec3{10, -20, 0}));

    // Sorted by name and laid out in columns, in the next layout phase.
    g->sorting = ChildSorting::Alphabetic;
    // Vertical makes maxPerLine count cells down a column: c, third by name, opens the second
    // column at x 10.
    g->arrangement = GridArrangement::Vertical;
    g->repositionNow = true;
    t.step();
    EXPECT_FALSE(g->repositionNow);
    EXPECT_EQ(at("a"), (Vec3{0, 0, 0}));
    EXPECT_EQ(at("b"), (Vec3{0, -20, 0}));
    EXPECT_EQ(at("c"), (Vec3{10, 0, 0}));
    EXPECT_EQ(at("d"), (Vec3{10, -20, 0}));
    // The draw call follows the moved widget in the same layout phase.
    const auto* d = root->transform().find("d")->object().getComponent<TextureWidget>();
    // The grid puts the pivot, not a corner, on the cell point: (10, -20) less half of 5 gives
    // (7.5, -22.5).
    EXPECT_EQ(d->worldCorners()[0], (Vec3{7.5f, -22.5f, 0}));
}

TEST(TableTest, RowsAsTallAsTheirTallestChild) {
    testkit::TestEngine t;
    SceneObject* root = scene::createObject("root");
    root->addComponent<Panel>();
    Table* table = root->addComponent<Table>();
    table->columns = 2;
    table->padding = {1, 2};
    int calls = 0;
    table->onReposition = [&] { ++calls; };
    box(root, "a", 10, 10);
    box(root, "b", 20, 30);
    box(root, "c", 10, 10);
    table->reposition();
    auto bottomLeft = [&](const char* n) {
        return root->transform().find(n)->object().getComponent<TextureWidget>()->worldCorners()[0];
    };
    // Each child's bounds start at its cell's top-left plus the padding.
    EXPECT_EQ(bottomLeft("a"), (Vec3{1, -12, 0}));
    // Padding applies on both sides of a cell: the first column is 1 + 10 + 1 wide, then b's own
    // left padding makes x 13. Its bottom is 2 + 30 below the table's top.
    EXPECT_EQ(bottomLeft("b"), (Vec3{1 + 10 + 1 + 1, -32, 0}));
    // The second row starts below the first row's tallest child.
    EXPECT_EQ(bottomLeft("c"), (Vec3{1, -(30 + 4) - 2 - 10, 0}));
    EXPECT_EQ(calls, 1);
}

// The bottom side has no target or camera, so the follower keeps its height of 10 and only its top
// edge places it vertically.
TEST(AnchorTest, SidesFollowTargetAndCamera) {
    testkit::TestEngine t;  // 720 x 1280
    SceneObject* uiRoot = UIRoot::create();
    SceneObject* panelObj = scene::createObject("panel", uiRoot);
    panelObj->addComponent<Panel>();
    TextureWidget* target = box(panelObj, "target", 200, 100);
    target->transform().setLocalPosition({50, 0, 0});
    TextureWidget* follower = box(panelObj, "follower", 10, 10);
    Anchor* a = follower->object().addComponent<Anchor>();
    a->left.target = Ref<SceneObject>(&target->object());
    a->left.relative = 0.0f;
    a->left.absolute = 5;
    a->right.target = Ref<SceneObject>(&target->object());
    a->right.relative = 1.0f;
    a->right.absolute = -5;
    a->top.camera = true;
    a->top.relative = 1.0f;
    a->top.absolute = -10;
    t.step();
    // Left and right from the target (x from -50 to 150), the top 10 below the top of the 1280-high view.
    EXPECT_EQ(follower->width(), 190);
    EXPECT_EQ(follower->height(), 10);
    const auto corners = follower->worldCorners();
    const Transform& rootT = uiRoot->transform();
    // Left is -50 + 5 = -45, right 150 - 5 = 145, top 640 - 10 = 630 and bottom 630 - 10 = 620.
    // The comparison is in the root's local units, so it does not depend on the root's own
    // transform.
    EXPECT_EQ(rootT.inverseTransformPoint(corners[0]), (Vec3{-45, 620, 0}));
    EXPECT_EQ(rootT.inverseTransformPoint(corners[2]), (Vec3{145, 630, 0}));

    // OnUpdate anchors keep following.
    target->transform().setLocalPosition({150, 0, 0});
    t.step();
    // The target now spans x 50 to 250, so the left side is 50 + 5.
    EXPECT_EQ(rootT.inverseTransformPoint(follower->worldCorners()[0]).x, 55.0f);
}

}  // namespace
