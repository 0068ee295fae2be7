/*
 * Pins down how WorldObject2D keeps one position in two spaces, the custom one under
 * mWorldTransform and the local one under its parent node, and derives a sort order from the local
 * y. RecordingObject overrides the two hooks of the base and writes each call into a journal
 * shared by the fixture's objects, so the tests can check which hooks ran and in what order across
 * parents and children. MakeUnderRoot supplies a rotated and scaled setting in which mixing up the
 * spaces shows at once. The remaining tests cover missing or destroyed roots, parents and
 * children, and tweens.
 */
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/tween/Tween.h"
#include "present/TweenUtil.h"
#include "present/WorldObject2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace WorldObject2DTest {

using engine::Vec2;
using engine::Vec3;

// A world object that writes down what the base tells it.
class RecordingObject : public WorldObject2D {
    ENGINE_COMPONENT(RecordingObject, WorldObject2D)

public:
    // Not owned, and may be null, in which case nothing is written down.
    std::vector<std::string>* journal = nullptr;
    std::string tag;

protected:
    // The number is already up to date when this hook runs, so the entry shows the new order.
    void UpdateSortOrder() override { Note("sort " + std::to_string(mCurrentSortOrder)); }
    void OnPositionChanged() override { Note("moved"); }

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(tag + " " + what);
    }
};

void ExpectVec(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class WorldObject2DTest : public ::testing::Test {
protected:
    // The journal is set after the component has been added, so the entries begin with what the
    // test itself does.
    RecordingObject* Make(const std::string& tag, engine::SceneObject* parentNode = nullptr) {
        engine::SceneObject* o = engine::scene::createObject(tag, parentNode);
        auto* w = o->addComponent<RecordingObject>();
        w->tag = tag;
        w->journal = &journal;
        return w;
    }

    // The custom root: moved, turned a quarter about the screen's axis and doubled. The parent node: moved and
    // halved. Custom (1, 2, 3) is world (6, 22, 6) and local (6, 52.22, 12).
    RecordingObject* MakeUnderRoot(const std::string& tag) {
        // Built on the first call and shared by later ones. Custom (1, 2, 3) doubles to (2, 4, 6),
        // turns to (-4, 2, 6) and moves to world (6, 22, 6). Taking off the parent's (3, -4.11, 0)
        // and dividing by 0.5 gives local (6, 52.22, 12).
        if (!root) {
            root = engine::scene::createObject("Root");
            root->transform().setLocalPosition({10.0f, 20.0f, 0.0f});
            root->transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
            root->transform().setLocalScale({2.0f, 2.0f, 2.0f});
            parentNode = engine::scene::createObject("Parent");
            parentNode->transform().setLocalPosition({3.0f, -4.11f, 0.0f});
            parentNode->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        }
        RecordingObject* w = Make(tag, parentNode);
        w->mWorldTransform = &root->transform();
        return w;
    }

    engine::testkit::TestEngine t;
    std::vector<std::string> journal;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* parentNode = nullptr;
};

// Without a parent the order is offset - floor(y x 40) - 10000: offset 1 at y 2.5 gives 1 - 100 -
// 10000 = -10099. The floor rounds downwards, so y -0.01 already gives -9999 while 0.01 stays at
// -10000. The result stops at -25000, and the offset is added before that limit: 4 - 15200 - 10000
// = -25196 ends at -25000. With a living parent, y does not matter and the order is 40 plus the
// offset.
TEST_F(WorldObject2DTest, SortOrderFollowsTheLocalGroundY) {
    struct Case {
        std::int32_t offset;
        float y;
        bool attached;
        std::int32_t order;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {1, 2.5f, false, -10099},  {1, -2.5f, false, -9899},  {0, 0.0f, false, -10000},
        {0, 0.01f, false, -10000}, {0, -0.01f, false, -9999}, {0, 1000.0f, false, -25000},
        {4, 380.0f, false, -25000}, {1, 2.5f, true, 41},      {1, -300.0f, true, 41},
        {-1, 0.0f, false, -10001},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " y " << c.y << " attached " << c.attached);
        RecordingObject* w = MakeUnderRoot("w");
        if (c.attached) MakeUnderRoot("parent")->Attach(w);
        // Set before the position, because a new offset alone does not recalculate the order.
        w->mSortOrderOffset = c.offset;
        w->PositionLocal({3.0f, c.y, 0.0f});
        EXPECT_EQ(w->CurrentSortOrder(), c.order);
        // Both positions, each taken through its own transform, have to meet in the same world
        // point.
        ExpectVec(root->transform().transformPoint(w->Position()),
                  parentNode->transform().transformPoint(w->PositionLocal()));
    }
}

// One object goes through the rows in turn, so each row starts from where the one before left it
// and the rows cannot be reordered. The quarter turn makes custom x run along local y.
// Position2DLocal therefore re-sorts on a new local y while the custom y stays 3, and the row that
// changes only custom x moves the local y without a re-sort.
TEST_F(WorldObject2DTest, EverySetterKeepsCustomLocalAndNodeInStepUnderARotatedScaledRoot) {
    RecordingObject* w = MakeUnderRoot("w");
    w->mSyncOrderWithPos = true;

    struct Row {
        const char* what;
        std::function<void()> set;
        Vec3 custom;
        Vec3 local;
        std::int32_t order;
        bool resorted;
    };
    // clang-format off
    const std::vector<Row> rows = {
        {"Position", [&] { w->Position({1.0f, 2.0f, 3.0f}); },            {1, 2, 3},            {6, 52.22f, 12}, -12088, true},
        {"Height", [&] { w->Height(0.5f); },                               {1, 2, 0.5f},         {6, 52.22f, 2},  -12088, false},
        {"Position2D", [&] { w->Position2D({0.0f, 1.0f}); },               {0, 1, 0.5f},         {10, 48.22f, 2}, -11928, true},
        {"PositionLocal", [&] { w->PositionLocal({2.0f, 4.0f, 6.0f}); },   {-11.055f, 3, 1.5f},  {2, 4, 6},       -10160, true},
        {"Position2DLocal", [&] { w->Position2DLocal({2.0f, -2.5f}); },    {-12.68f, 3, 1.5f},   {2, -2.5f, 6},   -9900,  true},
        {"HeightLocal", [&] { w->HeightLocal(0.0f); },                     {-12.68f, 3, 0},      {2, -2.5f, 0},   -9900,  false},
        // The custom y stays: the order is not worked out again although the local y moves, and a new offset
        // waits for the next change of y.
        {"offset, then x", [&] { w->mSortOrderOffset = 7; w->Position2D({-12.0f, w->Position().y}); },
                                                                            {-12, 3, 0},          {2, 0.22f, 0},   -9900,  false},
        {"then y", [&] { w->Position2DLocal({2.0f, -2.0f}); },             {-12.555f, 3, 0},     {2, -2, 0},      -9913,  true},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Emptied for each row, so the comparison at the end sees only what this setter caused.
        journal.clear();
        r.set();
        ExpectVec(w->Position(), r.custom);
        ExpectVec(w->PositionLocal(), r.local);
        EXPECT_EQ(w->Position2D(), Vec2(r.custom.x, r.custom.y));
        EXPECT_FLOAT_EQ(w->HeightLocal(), w->PositionLocal().z);
        // The height lifts the node straight up; the depth is always 0.
        const Vec3 local = w->PositionLocal();
        // For the first row, local (6, 52.22, 12) puts the node at (6, 64.22, 0).
        ExpectVec(w->transform().localPosition(), {local.x, local.y + local.z, 0.0f});
        ExpectVec(root->transform().transformPoint(w->Position()),
                  parentNode->transform().transformPoint(w->PositionLocal()));
        EXPECT_EQ(w->CurrentSortOrder(), r.order);
        // When y has changed, the sort hook runs before the moved hook; a change of height or of
        // custom x alone brings only the second.
        const std::vector<std::string> resorted = {"w sort " + std::to_string(r.order), "w moved"};
        EXPECT_EQ(journal, r.resorted ? resorted : std::vector<std::string>{"w moved"});
    }
}

TEST_F(WorldObject2DTest, WithoutRootOrParentNodeTheSpacesAreTheWorld) {
    RecordingObject* w = Make("w");
    // A fresh object starts slightly off zero, which is why setting it to 0 counts as a change and
    // gives it an order.
    EXPECT_EQ(w->Position(), Vec3(0.0001f, 0.0001f, 0.0001f));
    w->Position({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(w->CurrentSortOrder(), -10000) << "a first y of 0 is a change";
    w->PositionLocal({4.0f, 5.0f, 1.0f});
    ExpectVec(w->Position(), {4, 5, 1});
    // The height of 1 is added to y 5, and without a parent node this is also the world position.
    ExpectVec(w->transform().position(), {4, 6, 0});

    // A destroyed root counts as none.
    engine::SceneObject* gone = engine::scene::createObject("Root");
    // Far off on purpose: if the destroyed root still counted, custom x 1 would come out as local
    // x 101.
    gone->transform().setLocalPosition({100.0f, 0.0f, 0.0f});
    w->mWorldTransform = &gone->transform();
    engine::scene::destroy(gone);
    t.step();
    w->Position({1.0f, 2.0f, 0.0f});
    ExpectVec(w->PositionLocal(), {1, 2, 0});
}

TEST_F(WorldObject2DTest, APositionChangeTellsItselfThenEveryLivingChildInOrder) {
    RecordingObject* parent = Make("P");
    RecordingObject* a = Make("A");
    RecordingObject* b = Make("B");
    RecordingObject* stray = Make("S");
    for (RecordingObject* w : {parent, a, b, stray}) w->mSyncOrderWithPos = true;
    parent->Attach(a);
    parent->Attach(stray);
    parent->Attach(b);
    // Attaching A again neither adds an entry nor moves it: the list stays A, S, B, which is the
    // order the journal shows below.
    parent->Attach(a);
    ASSERT_EQ(parent->mChildren.size(), 3u) << "attaching twice keeps one entry";
    EXPECT_EQ(a->mParent.get(), parent);
    b->mSortOrderOffset = 4;

    // The stray one moves on to another parent and is destroyed there: only that parent lets it go.
    Make("Q")->Attach(stray);
    engine::scene::destroy(&stray->object());
    t.step();
    ASSERT_EQ(parent->mChildren.size(), 3u);

    journal.clear();
    parent->Position({0.0f, 1.0f, 0.0f});
    // P is sorted by its y, 0 - 40 - 10000, and its children by offset plus 40, hence 40 and 44.
    // The dead entry between them brings a warning and does not keep B from its turn.
    EXPECT_EQ(journal, (std::vector<std::string>{"P sort -10040", "P moved", "A sort 40", "B sort 44"}));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "Child is null"));
    EXPECT_EQ(parent->mChildren.size(), 3u) << "the dead entry stays listed";

    // Only the height: no new order for the parent, the children still re-sort and are not moved.
    journal.clear();
    const Vec3 aAt = a->Position();
    parent->Height(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"P moved", "A sort 40", "B sort 44"}));
    EXPECT_EQ(a->Position(), aAt);

    // With the sync off the number is still worked out, but nothing applies it.
    a->mSyncOrderWithPos = false;
    a->mSortOrderOffset = 2;
    journal.clear();
    // The y stays 1, so P itself is not sorted again, yet its children still are.
    parent->Position2D({5.0f, 1.0f});
    EXPECT_EQ(a->CurrentSortOrder(), 42);
    EXPECT_EQ(journal, (std::vector<std::string>{"P moved", "B sort 44"}));
}

TEST_F(WorldObject2DTest, ADestroyedParentLetsItsChildSortByItsOwnY) {
    RecordingObject* parent = Make("P");
    RecordingObject* child = Make("C");
    parent->Attach(child);
    child->PositionLocal({0.0f, 2.5f, 0.0f});
    // The child's own y of 2.5 would give -10100; the living parent makes it 40.
    EXPECT_EQ(child->CurrentSortOrder(), 40);

    // A destroyed child leaves its living parent's list.
    RecordingObject* other = Make("O");
    parent->Attach(other);
    engine::scene::destroy(&other->object());
    t.step();
    // Only C is left. Here the destroyed child was still attached to this parent, unlike one that
    // had moved on to another.
    ASSERT_EQ(parent->mChildren.size(), 1u);

    engine::scene::destroy(&parent->object());
    t.step();
    EXPECT_FALSE(child->mParent) << "a destroyed parent is not alive";
    EXPECT_EQ(child->CurrentSortOrder(), 40) << "until the next recalculation";
    // The change of y brings the recalculation, and with the parent gone the own y counts again: 0
    // + 100 - 10000.
    child->PositionLocal({0.0f, -2.5f, 0.0f});
    EXPECT_EQ(child->CurrentSortOrder(), -9900);
}

TEST_F(WorldObject2DTest, TweensMoveTheLocalGroundAndHeightAndStopWithTheNode) {
    RecordingObject* w = Make("w");
    w->PositionLocal({0.0f, 0.0f, 1.0f});
    std::vector<std::string> ended;
    // The two tweens run side by side, since one touches only the ground position and the other
    // only the height.
    TweenUtil::LocalMove(*w, {10.0f, 4.0f}, 0.2f, TweenUtil::Ease::Linear, [&] { ended.push_back("move"); });
    TweenUtil::LocalFloat(*w, 3.0f, 0.2f, TweenUtil::Ease::Linear, [&] { ended.push_back("float"); });
    // Five frames are half of the 0.2 s: the ground is halfway to (10, 4) and the height halfway
    // from 1 to 3.
    t.step(5);
    ExpectVec(w->PositionLocal(), {5, 2, 2});
    EXPECT_EQ(w->CurrentSortOrder(), -10080);
    t.step(5);
    ExpectVec(w->PositionLocal(), {10, 4, 3});
    EXPECT_EQ(ended, (std::vector<std::string>{"move", "float"}));

    // Killing the tweens of the node stops both where they are, without their end.
    ended.clear();
    TweenUtil::LocalMove(*w, {0.0f, 0.0f}, 0.2f, TweenUtil::Ease::Linear, [&] { ended.push_back("move"); });
    TweenUtil::LocalFloat(*w, 0.0f, 0.2f, TweenUtil::Ease::Linear, [&] { ended.push_back("float"); });
    t.step(5);
    // The count covers both the ground and the height tween of this node.
    EXPECT_EQ(engine::tween::killAll(w->object()), 2);
    // Twice the frames the tweens still needed. The position stays at the halfway point from (10,
    // 4, 3) to zero, and neither end callback runs.
    t.step(10);
    ExpectVec(w->PositionLocal(), {5, 2, 1.5f});
    EXPECT_TRUE(ended.empty());
}

}  // namespace WorldObject2DTest
