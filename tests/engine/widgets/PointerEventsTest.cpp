#include "UiFixture.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/EventTrigger.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace engine::uitest {
namespace {

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

class HitTests : public UiTest {
protected:
    std::string at(float x, float y) {
        const Vec2 s = screenOf(x, y);
        SceneObject* o = ui.receiverAt(s.x, s.y);
        return o ? o->name() : "";
    }
};

TEST_F(HitTests, WhatIsDrawnOnTopTakesTheTouch) {
    Panel* a = panel("A", 0);
    box("A1", &a->object(), {0, 0, 0}, 200, 200, 0);
    box("A2", &a->object(), {50, 0, 0}, 100, 100, 5);
    box("Back", &a->object(), {0, -300, 0}, 100, 100, -1);
    SceneObject* a3 = box("A3", &a->object(), {0, -300, 0}, 100, 100, 0);
    Button* button = a3->addComponent<Button>();
    Panel* b = panel("B", 1);
    box("B1", &b->object(), {100, 0, 0}, 100, 100, -10);
    box("B2", &b->object(), {0, 300, 0}, 100, 100, 50);
    Panel* c = panel("C", 2);
    c->setClipping(Clipping::SoftClip);
    c->setClipRegion({-200, 0, 100, 100});
    box("C1", &c->object(), {-200, 100, 0}, 100, 100);
    box("C2", &c->object(), {-200, 0, 0}, 100, 100);
    Panel* e = panel("E", -5);
    e->setSortingOrder(1);
    box("E1", &e->object(), {0, 300, 0}, 100, 100);
    Panel* d = panel("D", 10);
    SceneObject* blocker = object("Blocker", &d->object());
    blocker->addComponent<BoxCollider>()->size = {720, 1280, 0};
    blocker->setActive(false);
    // Made after A at A's depth: drawn over all of A, whatever its widgets' depths.
    Panel* f = panel("F", 0);
    box("F1", &f->object(), {25, 40, 0}, 20, 20, -10);
    // A collider that draws nothing, in a panel of that depth made later still: it stays below what is drawn.
    Panel* g = panel("G", 0);
    object("G1", &g->object(), {25, -30, 0})->addComponent<BoxCollider>()->size = {40, 40, 0};
    t.step();

    struct Case {
        float x, y;
        bool blocker;
        bool a3Enabled;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {-50, 0, false, true, "A1"},      {25, 0, false, true, "A2"},  // higher widget depth in the same panel
        {75, 0, false, true, "B1"},    // a deeper panel wins over any widget depth of a shallower one
        {25, 40, false, true, "F1"},   // of two panels of one depth the one drawn later, over A2's higher depth
        {25, -30, false, true, "A2"},  // an undrawn collider ranks by widget depth, not by its panel's making
        {125, 0, false, true, "B1"},      {-200, 0, false, true, "C2"},
        {-200, 100, false, true, ""},                                       // C1 lies outside its panel's clip region
        {0, 300, false, true, "E1"},                                        // sorting order before panel depth
        {0, -300, false, true, "A3"},     {0, -300, false, false, "Back"},  // a disabled button lets the touch through
        {25, 0, true, true, "Blocker"},  // a full-screen collider blocks everything below it
        {-200, 0, true, true, "Blocker"}, {0, 300, true, true, "E1"},  // but not what sorts above it
        {400, 700, false, true, ""},                                   // off the screen
    };
    for (const Case& k : cases) {
        blocker->setActive(k.blocker);
        button->setIsEnabled(k.a3Enabled);
        EXPECT_EQ(at(k.x, k.y), k.expected) << "at (" << k.x << ", " << k.y << ")" << (k.blocker ? " blocked" : "")
                                            << (k.a3Enabled ? "" : " A3 disabled");
    }
}

class PointerSequences : public UiTest {
protected:
    void SetUp() override {
        Panel* p = panel("P", 0);
        a = box("A", &p->object(), {-100, 0, 0}, 100, 100);
        b = box("B", &p->object(), {100, 0, 0}, 100, 100);
        a->addComponent<PointerLog>();
        b->addComponent<PointerLog>();
        t.step();
    }
    std::string run(const std::function<void()>& script, int frames) {
        PointerLog::events().clear();
        script();
        t.step(frames);
        return joined(PointerLog::events());
    }

    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

TEST_F(PointerSequences, PressDragLongPressReleaseAndClicksFollowTheThresholds) {
    const Vec2 onA = screenOf(-100, 0);
    struct Case {
        const char* what;
        std::function<void()> script;
        int frames;
        const char* expected;
    };
    auto& in = t.input();
    const std::vector<Case> cases = {
        {"tap", [&] { in.tap(onA); }, 3, "A.select A.press A.release A.click"},
        {"a move under the drag threshold",
         [&] {
             in.drag(onA, onA + Vec2{8, 0}, 2);
         },
         5, "A.press A.release A.click"},
        {"a drag under the click threshold",
         [&] {
             in.drag(onA, onA + Vec2{30, 0}, 3);
         },
         6, "A.press A.dragStart A.drag A.release A.drop(A) A.dragEnd A.click"},
        {"a drag past the click threshold",
         [&] {
             in.drag(onA, onA + Vec2{45, 0}, 3);
         },
         6, "A.press A.dragStart A.drag A.release A.drop(A) A.dragEnd"},
        {"a drag onto B", [&] { in.drag(onA, screenOf(100, 0), 4); }, 7,
         "A.press A.dragStart A.drag A.out(A) A.drag B.over(A) A.release B.drop(A) A.dragEnd"},
        {"a long press", [&] { in.longPress(onA.x, onA.y, 0.6f); }, 35, "A.press A.long A.release"},
        {"a press that slides off and comes back",
         [&] {
             in.press(onA);
             in.moveTo(screenOf(100, 0), 2);
             in.moveTo(onA, 2);
             in.release();
         },
         8,
         "A.press A.dragStart A.drag A.out(A) A.drag B.over(A) A.drag B.out(A) A.drag A.over(A) A.release "
         "A.drop(A) A.dragEnd"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(run(k.script, k.frames), k.expected) << k.what;
        t.step(20);  // far apart, so that no two gestures make a double click
    }
}

TEST_F(PointerSequences, DoubleClicksSuppressedClicksAndCancelledTouches) {
    const Vec2 onA = screenOf(-100, 0);
    auto& in = t.input();
    // Two taps 60 ms apart, then one 300 ms later.
    EXPECT_EQ(run([&] { in.tap(onA); }, 3), "A.select A.press A.release A.click");
    EXPECT_EQ(run([&] { in.tap(onA); }, 2), "A.press A.release A.click A.double");
    t.step(13);
    EXPECT_EQ(run([&] { in.tap(onA); }, 2), "A.press A.release A.click");

    // A handler may take the click away from the touch it is in.
    auto* trigger = a->addComponent<EventTrigger>();
    trigger->onPress.add([] { widgets::eventSystem().currentTouch()->suppressClick(); });
    t.step(20);
    EXPECT_EQ(run([&] { in.tap(onA); }, 2), "A.press A.release");
    scene::destroyImmediate(trigger);

    // A cancelled touch releases without a click.
    PointerLog::events().clear();
    t.engine().inputQueue().touchDown(3, onA.x, onA.y);
    t.step();
    t.engine().inputQueue().touchCancel(3);
    t.step();
    EXPECT_EQ(joined(PointerLog::events()), "A.press A.release");
    EXPECT_EQ(widgets::eventSystem().touchCount(), 0);
}

TEST_F(PointerSequences, CurrentTouchLastHitAndTheGameHooks) {
    std::vector<std::string> hooks;
    widgets::EventSystem& es = widgets::eventSystem();
    es.onDragStep = [&](bool same) { hooks.push_back(same ? "step(same)" : "step(other)"); };
    es.onDragLeave = [&] { hooks.push_back("leave"); };
    es.onRelease = [&] { hooks.push_back("release"); };
    es.onClickCompleted = [&](Vec3) { hooks.push_back("clicked"); };
    widgets::TouchInfo seen;
    EventListener::get(a).onPress += [&](SceneObject*, bool down) {
        if (!down) seen = *es.currentTouch();
    };
    t.input().drag(screenOf(-100, 0), screenOf(-100, 20), 2);
    t.step(5);
    EXPECT_EQ(seen.pressed.get(), a);
    EXPECT_EQ(seen.totalDelta, Vec2(0, 20));
    EXPECT_EQ(seen.position, screenOf(-100, 20));
    EXPECT_EQ(joined(hooks), "step(same) clicked release");
    EXPECT_EQ(es.lastHitObject(), a);
    EXPECT_EQ(es.lastTouchPosition(), Vec3(260, 660, 0));
    EXPECT_EQ(es.currentTouch(), nullptr);

    hooks.clear();
    t.input().drag(screenOf(-100, 0), screenOf(100, 0), 2);
    t.step(5);
    EXPECT_EQ(joined(hooks), "leave step(other) step(other) release");
}

TEST_F(PointerSequences, ATapReachesTheButtonOnlyThroughHitTesting) {
    Panel* over = panel("Over", 5);
    SceneObject* cover = box("Cover", &over->object(), {-160, 0, 0}, 80, 100);
    SceneObject* ok = box("Ok", a->parent(), {-100, -200, 0}, 200, 100);
    int clicks = 0;
    ok->addComponent<Button>()->onClick.add([&] { ++clicks; });
    cover->transform().setLocalPosition({-160, -200, 0});  // over Ok's left end, not its centre
    t.step();

    EXPECT_TRUE(ui.tap("UI Root (2D)/P/Ok"));
    EXPECT_EQ(clicks, 1);

    cover->transform().setLocalPosition({-100, -200, 0});
    EXPECT_EQ(ui.receiverAt(260, 440), cover);
    EXPECT_NONFATAL_FAILURE(ui.tap("UI Root (2D)/P/Ok"), "would reach Cover");
    EXPECT_EQ(clicks, 1);
    ui.click("UI Root (2D)/P/Ok");  // straight to the object
    EXPECT_EQ(clicks, 2);
    // A tap on the cover at the same place does not reach the button.
    t.input().tap(260, 440);
    t.step(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerSequences, TheDriverFindsByPathAndNamesWhatItFoundOnAMiss) {
    b->setActive(false);
    EXPECT_EQ(ui.find("UI Root (2D)/P/B"), b) << "inactive objects are found";
    EXPECT_FALSE(ui.active("UI Root (2D)/P/B"));
    EXPECT_FALSE(ui.visible("UI Root (2D)/P/B"));
    EXPECT_TRUE(ui.visible("UI Root (2D)/P/A"));
    EXPECT_NONFATAL_FAILURE(ui.find("UI Root (2D)/P/C"), "found there: A, B");
    EXPECT_NONFATAL_FAILURE(ui.find("Nowhere/P"), "found there: UI Root (2D)");
    a->getComponent<Sprite>()->setAlpha(0.0f);
    EXPECT_FALSE(ui.visible("UI Root (2D)/P/A"));
    const std::string tree = ui.dump(root);
    EXPECT_NE(tree.find("B [inactive]"), std::string::npos) << tree;
}

// A call runs the handlers the slot held when it began, whatever a handler does to the slot meanwhile; the change
// holds from the next call on. A copy of a slot calls the same handlers and changes apart from it.
TEST(ListenerSlots, AHandlerThatChangesTheSlotLetsTheCallFinish) {
    std::vector<std::string> ran;
    ListenerSlot<int> slot;
    EXPECT_TRUE(slot.empty());
    slot += [&](int n) {
        ran.push_back("first " + std::to_string(n));
        slot = [&](int m) { ran.push_back("replacement " + std::to_string(m)); };
    };
    slot += [&](int n) {
        ran.push_back("second " + std::to_string(n));
        slot += [&](int m) { ran.push_back("added " + std::to_string(m)); };
    };
    slot += ListenerSlot<int>::Fn();  // an empty function is not kept
    EXPECT_EQ(slot.size(), 2u);
    const ListenerSlot<int> copy = slot;
    slot(1);
    EXPECT_EQ(joined(ran), "first 1 second 1");
    ran.clear();
    slot(2);
    EXPECT_EQ(joined(ran), "replacement 2 added 2");
    EXPECT_EQ(copy.size(), 2u);
    slot.clear();
    ran.clear();
    slot(3);
    EXPECT_TRUE(ran.empty());
    slot = ListenerSlot<int>::Fn();
    EXPECT_TRUE(slot.empty());
}

}  // namespace
}  // namespace engine::uitest
