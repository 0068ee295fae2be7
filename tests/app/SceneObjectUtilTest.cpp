/*
 * Checks the lookups that find scene objects and their components by name or path, the guarded
 * switch of an object's active flag, and the ids and paths read from object names. Each test
 * builds a small hierarchy in a fresh TestEngine and compares returned pointers, so it shows which
 * of several equally named objects wins. Warnings are read back from the engine's log, because
 * some lookups report a miss and others stay silent. CuMarker and CuOther are the components that
 * the lookups search for.
 */
#include "app/ComponentUtil.h"
#include "app/SceneObjectUtil.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace cuns {
// Lives in a named namespace so that the TypeName check can show the qualifier being dropped:
// cuns::Thing gives "Thing".
struct Thing {};
}  // namespace cuns

namespace {

using engine::SceneObject;
using engine::scene::createObject;

// Counts its own enable and disable callbacks, which shows whether a change of an active flag
// really reached the component.
struct CuMarker : engine::Component {
    ENGINE_COMPONENT(CuMarker, engine::Component)

public:
    int enables = 0;
    int disables = 0;

protected:
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

// A second component type, so that the adding checks on Main start from an object that has none of
// it.
struct CuOther : engine::Component {
    ENGINE_COMPONENT(CuOther, engine::Component)
};

class SceneObjectUtilTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no objects or log entries carry over from one
    // test to the next.
    engine::testkit::TestEngine t;
};

// The tree grows between the checks: each added "x" must displace the match found before it.
TEST_F(SceneObjectUtilTest, SearchByChildNameTriesDirectChildrenThenEachSubtreeInOrder) {
    // root x: A { A1 { x(deep) }, later x(underA) }, B { x(underB) }, later x(direct)
    SceneObject* root = createObject("x");
    SceneObject* a = createObject("A", root);
    SceneObject* a1 = createObject("A1", a);
    SceneObject* deep = createObject("x", a1);
    SceneObject* b = createObject("B", root);
    SceneObject* underB = createObject("x", b);

    // Here deep lies three levels down and underB only two, so a search level by level would
    // return underB.
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(root, "x"), deep)
        << "A's subtree is searched completely before B's";
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(b, "x"), underB);
    SceneObject* underA = createObject("x", a);
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(root, "x"), underA)
        << "within A, its direct child wins over its grandchild";
    SceneObject* direct = createObject("x", root);
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(root, "x"), direct) << "a direct child wins";
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(a1, "x"), deep);
    // The object searched from is named "x" itself and has no children, so only a match on the
    // root could be returned.
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(deep, "x"), nullptr) << "the root never matches";
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(root, "X"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(nullptr, "x"), nullptr);

    direct->setActive(false);
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(root, "x"), direct) << "inactive objects count";

    // The Ref is taken while b is alive and used after the step has carried out the destruction;
    // the raw pointer is not touched again.
    engine::Ref<SceneObject> gone = b;
    engine::scene::destroy(b);
    t.step();
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(gone, "x"), nullptr) << "a destroyed root is missing";
}

TEST_F(SceneObjectUtilTest, TheBoxSearchStartsAtTheParentAndSkipsInactiveObjects) {
    // Unlike the search by child name, this one tests the object passed in first: the outer BOX
    // wins over its child BOX.
    SceneObject* box = createObject("BOX");
    createObject("BOX", box);
    EXPECT_EQ(SceneObjectUtil::FindBoxInChildSceneObjectByName(box), box);

    SceneObject* panel = createObject("Panel");
    // This BOX comes first and is a direct child, but it is inactive, so the search must go on
    // into Row and return the nested one.
    SceneObject* hidden = createObject("BOX", panel);
    hidden->setActive(false);
    SceneObject* row = createObject("Row", panel);
    SceneObject* nested = createObject("BOX", row);
    EXPECT_EQ(SceneObjectUtil::FindBoxInChildSceneObjectByName(panel), nested);
    nested->setActive(false);
    EXPECT_EQ(SceneObjectUtil::FindBoxInChildSceneObjectByName(panel), nullptr);
    EXPECT_EQ(SceneObjectUtil::FindBoxInChildSceneObjectByName(nullptr), nullptr);
}

// GetPathName joins at most the parent's name and the object's own, while GetFullPathName climbs
// to the root. For an object without a parent both give just its name.
TEST_F(SceneObjectUtilTest, PathNames) {
    SceneObject* ui = createObject("UI");
    SceneObject* bag = createObject("UI_Bag", ui);
    SceneObject* button = createObject("B_Close", bag);
    EXPECT_EQ(SceneObjectUtil::GetPathName(button), "UI_Bag/B_Close");
    EXPECT_EQ(SceneObjectUtil::GetPathName(ui), "UI");
    EXPECT_EQ(SceneObjectUtil::GetFullPathName(button), "UI/UI_Bag/B_Close");
    EXPECT_EQ(SceneObjectUtil::GetFullPathName(ui), "UI");
}

TEST_F(SceneObjectUtilTest, SetGobjActiveChangesOnlyADifferentOwnFlag) {
    SceneObject* parent = createObject("parent");
    SceneObject* child = createObject("child", parent);
    // The marker is enabled once when it is added under an active parent, so the counts below
    // start from enables 1. Switching the parent off then gives disables 1.
    auto* marker = child->addComponent<CuMarker>();
    parent->setActive(false);
    ASSERT_EQ(marker->disables, 1);

    // The child is inactive only through its parent.
    SceneObjectUtil::SetGobjActive(child, true);  // own flag already on
    EXPECT_TRUE(child->activeSelf());
    SceneObjectUtil::SetGobjActive(child, false);
    EXPECT_FALSE(child->activeSelf());
    // The child's own flag is now off, so the parent's return does not enable the marker.
    parent->setActive(true);
    EXPECT_EQ(marker->enables, 1) << "the child stays off";
    SceneObjectUtil::SetGobjActive(child, true);
    // The second call finds the flag already on and must not fire another enable, so the count
    // stops at 2.
    SceneObjectUtil::SetGobjActive(child, true);
    EXPECT_EQ(marker->enables, 2);
    SceneObjectUtil::SetGobjActive(nullptr, true);
}

TEST_F(SceneObjectUtilTest, IdsAreTheNumberAfterTheLastUnderscore) {
    // Only the text after the last underscore is parsed, or the whole name if there is none:
    // "Item_7_b" is read as "b" and fails. Surrounding spaces and a sign are accepted, but
    // trailing letters, inner spaces and values outside 32 bits are not. A failure gives -1, while
    // other negative numbers are returned as ids.
    const struct {
        const char* name;
        std::int32_t id;
    } cases[] = {
        {"12", 12},
        {"Item_7", 7},
        {"Item_7_b", -1},
        {"Item_", -1},
        {"Btn_-3", -3},
        {"Btn_ 4 ", 4},
        {"Btn_4a", -1},
        {"Btn_+5", 5},
        {"Btn_2147483647", INT_MAX},
        {"Btn_-2147483648", INT_MIN},
        {"Btn_2147483648", -1},
        {"", -1},
        {"Btn_4 2", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SceneObjectUtil::GetIDFromObjName(createObject(c.name)), c.id) << '"' << c.name << '"';
    }
    EXPECT_EQ(SceneObjectUtil::GetIDFromObjName(nullptr), -1);
}

TEST_F(SceneObjectUtilTest, ComponentsByChildName) {
    SceneObject* root = createObject("Root");
    // The label sits two levels below root, so the lookup has to search the whole subtree and not
    // just the direct children.
    SceneObject* label = createObject("L_Name", createObject("Frame", root));
    auto* marker = label->addComponent<CuMarker>();
    createObject("Plain", root);
    EXPECT_EQ(ComponentUtil::GetChildComponentByName<CuMarker>(root, "L_Name"), marker);
    EXPECT_EQ(ComponentUtil::GetChildComponentByName<CuMarker>(root, "Plain"), nullptr);
    EXPECT_EQ(ComponentUtil::GetChildComponentByName<CuMarker>(root, "Missing"), nullptr);
    EXPECT_EQ(ComponentUtil::GetChildComponentByName<CuMarker>(nullptr, "L_Name"), nullptr);
    // None of the three misses above may log a warning, in contrast to the lookups by path in the
    // next test.
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 0);
}

TEST_F(SceneObjectUtilTest, ComponentsByNameOrPathWarnWhenMissing) {
    SceneObject* main = createObject("Main");
    SceneObject* panel = createObject("Panel", main);
    SceneObject* hidden = createObject("Hidden", panel);
    hidden->addComponent<CuMarker>();
    hidden->setActive(false);

    // Panel is found but has no marker of its own, and its only descendant with one is inactive,
    // so the result is null with a warning.
    EXPECT_EQ(ComponentUtil::GetComponent<CuMarker>("Main/Panel"), nullptr);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "can not get component CuMarker"))
        << "descendants count only when active";
    SceneObject* deep = createObject("Deep", createObject("Row", panel));
    auto* below = deep->addComponent<CuMarker>();
    EXPECT_EQ(ComponentUtil::GetComponent<CuMarker>("Main/Panel"), below);
    // Panel and Deep both carry a marker from here on. The bare name "Panel" finds a nested object
    // too, not only a root.
    auto* own = panel->addComponent<CuMarker>();
    EXPECT_EQ(ComponentUtil::GetComponent<CuMarker>("Panel"), own) << "the object's own component first";

    // Clearing the log leaves only the warnings of the three failing calls below.
    t.log().clear();
    EXPECT_EQ(ComponentUtil::GetComponent<CuMarker>("Main/Nope"), nullptr);
    EXPECT_EQ(ComponentUtil::AddComponent<CuMarker>("Nope"), nullptr);
    EXPECT_EQ(ComponentUtil::AddMissingComponent<CuMarker>("Main/Panel/Hidden"), nullptr) << "inactive";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "Can not find Main/Nope"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "Can not find Nope"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "Can not find Main/Panel/Hidden"));

    // The first call adds the component and the second returns that same one. AddComponent then
    // adds another beside it, which makes the two counted below.
    CuOther* added = ComponentUtil::AddMissingComponent<CuOther>("Main");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ComponentUtil::AddMissingComponent<CuOther>("Main"), added);
    EXPECT_NE(ComponentUtil::AddComponent<CuOther>("Main"), added) << "AddComponent always adds";
    EXPECT_EQ(main->getComponents<CuOther>().size(), 2u);

    EXPECT_EQ(ComponentUtil::TypeName<CuOther>(), "CuOther");
    EXPECT_EQ(ComponentUtil::TypeName<cuns::Thing>(), "Thing");
}

}  // namespace
