#pragma once

#include "engine/core/Math.h"
#include "engine/widgets/Markup.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::testkit {

class TestEngine;

// Assertions and taps on widgets by path. Paths are "/"-separated; the first segment names a root of the loaded
// scenes (or, with a root given, a child of it), inactive objects included. A path that leads nowhere fails the
// test with the children found at the last step, and the queries then give empty values.
class UiDriver {
public:
    explicit UiDriver(TestEngine& engine, SceneObject* root = nullptr);

    SceneObject* find(std::string_view path) const;

    // Label: the raw text with markup, the text without it, its styled runs.
    std::u16string text(std::string_view path) const;
    std::u16string plainText(std::string_view path) const;
    std::vector<markup::Run> runs(std::string_view path) const;
    // Widget colour, effective alpha; sprite name and fill amount; texture widget's texture name.
    Color color(std::string_view path) const;
    float alpha(std::string_view path) const;
    std::string sprite(std::string_view path) const;
    float fill(std::string_view path) const;
    std::string texture(std::string_view path) const;
    // Active in the hierarchy; the own flag; and visible: active, its widget enabled, effective alpha above 0 and
    // its centre inside the clip regions of its panels.
    bool active(std::string_view path) const;
    bool activeSelf(std::string_view path) const;
    bool visible(std::string_view path) const;

    // Press, release and click straight to the object, with no hit test and no frame.
    void click(std::string_view path) const;
    // A touch at the screen centre of the object's collider through hit testing, stepped over two frames. Fails
    // the test (and touches nothing) when something else would take the touch there.
    bool tap(std::string_view path) const;
    // Where a touch at the object's collider centre lands on screen; false when no event camera sees it.
    bool screenPoint(std::string_view path, Vec2& out) const;
    // The object a touch at (x, y) would reach, or null.
    SceneObject* receiverAt(float x, float y) const;

    // A text tree of the object and its subtree (names, activity, widgets and their state), for failure messages.
    std::string dump(const SceneObject* root = nullptr) const;

private:
    TestEngine& t_;
    SceneObject* root_;
};

}  // namespace engine::testkit
