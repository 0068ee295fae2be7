/*
 * Gives the UI tests a common fixture: a running test engine, a driver for the screen, a UI root,
 * and helpers that build panels and touchable boxes under it. A test puts PointerLog on the
 * objects it wants to watch, sends input, steps frames and compares the recorded strings. That log
 * is shared by all objects and outlives a test, so the fixture empties it before each one.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/WidgetColliders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::uitest {

constexpr int kUILayer = 5;

// Records the pointer events of its object as "name.event".
class PointerLog : public Component, public PointerHandler {
    ENGINE_COMPONENT(PointerLog, Component)

public:
    // One list for all objects, so the order of events between different objects can be checked as
    // well.
    static std::vector<std::string>& events() {
        static std::vector<std::string> log;
        return log;
    }
    void onPointerPress(bool down) override { add(down ? "press" : "release"); }
    void onPointerClick() override { add("click"); }
    void onPointerDoubleClick() override { add("double"); }
    void onPointerLongPress() override { add("long"); }
    void onPointerDragStart() override { add("dragStart"); }
    void onPointerDrag(Vec2) override { add("drag"); }
    void onPointerDragEnd() override { add("dragEnd"); }
    // A null object is written as "-", so the entry stays readable and the name isn't read through
    // a null pointer.
    void onPointerDragOver(SceneObject* d) override { add("over(" + (d ? d->name() : "-") + ")"); }
    void onPointerDragOut(SceneObject* d) override { add("out(" + (d ? d->name() : "-") + ")"); }
    void onPointerDrop(SceneObject* d) override { add("drop(" + (d ? d->name() : "-") + ")"); }
    void onPointerSelect(bool on) override { add(on ? "select" : "deselect"); }
    void onPointerScroll(float steps) override { add("scroll(" + std::to_string(static_cast<int>(steps)) + ")"); }

private:
    // Only a drag directly after the same object's drag is dropped: drag, drag, dragEnd reads as
    // drag, dragEnd. Any other entry in between lets the next drag be recorded.
    void add(const std::string& what) {
        // Repeated drags of one gesture read as one.
        std::vector<std::string>& log = events();
        const std::string entry = object().name() + "." + what;
        if (what == "drag" && !log.empty() && log.back() == entry) return;
        log.push_back(entry);
    }
};

// A UI root on the 720 x 1280 test screen: design pixels are screen pixels, the root's origin is the screen's
// centre (360, 640).
class UiTest : public ::testing::Test {
protected:
    // The root is made here and not in SetUp, so a derived fixture can override SetUp without
    // calling a base version and still find it. The engine member is already constructed when this
    // body runs.
    UiTest() {
        root = UIRoot::create();
        PointerLog::events().clear();
    }

    // Turns root coordinates into screen pixels, y upwards: (0, 100) becomes (360, 740).
    static Vec2 screenOf(float x, float y) { return {360.0f + x, 640.0f + y}; }

    SceneObject* object(const std::string& name, SceneObject* parent, Vec3 pos = {}) {
        SceneObject* o = scene::createObject(name, parent);
        o->setLayer(kUILayer);
        o->transform().setLocalPosition(pos);
        return o;
    }
    Panel* panel(const std::string& name, int depth, SceneObject* parent = nullptr) {
        Panel* p = object(name, parent ? parent : root)->addComponent<Panel>();
        p->setDepth(depth);
        return p;
    }
    // A sprite of w x h at pos with a fitted collider.
    SceneObject* box(const std::string& name, SceneObject* parent, Vec3 pos, int w, int h, int depth = 0) {
        SceneObject* o = object(name, parent, pos);
        Sprite* s = o->addComponent<Sprite>();
        s->setSize(w, h);
        s->setDepth(depth);
        widgets::fitColliderToWidget(*o);
        return o;
    }

    // The engine has to stay declared before the driver, which is initialised from it.
    testkit::TestEngine t;
    testkit::UiDriver ui{t};
    SceneObject* root = nullptr;
};

}  // namespace engine::uitest
