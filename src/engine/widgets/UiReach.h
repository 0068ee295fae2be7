#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace engine::widgets {

// The roots of the loaded scenes, scene by scene.
std::vector<SceneObject*> sceneRoots();

// Finds an object by a "/"-separated path. The first segment names a root of the loaded scenes, or, with a root
// given, a child of that root; inactive objects count. Null when a step finds nothing; `miss` then says which
// segment was missing and which names were there instead.
SceneObject* findPath(std::string_view path, SceneObject* root = nullptr, std::string* miss = nullptr);

// Whether a person could press an object now, and if not, why.
enum class Reach : std::uint8_t {
    Pressable,   // a touch at its point reaches it
    Inactive,    // not active in the hierarchy
    NoCollider,  // no enabled collider to touch
    Invisible,   // its widget is disabled, transparent or clipped away
    NoCamera,    // no event camera sees its layer
    Covered,     // something drawn above it would take the touch (a box, a mask)
};
std::string_view reachName(Reach reach);

struct PressPoint {
    Reach reach = Reach::Inactive;
    Vec2 screen;                      // screen pixels, y up: where its collider's centre is seen
    SceneObject* receiver = nullptr;  // what a touch there would reach (when a camera sees it)
};

// Where a person would touch the object: the screen point of its collider's centre, and whether a touch there
// reaches the object itself.
PressPoint pressPoint(SceneObject& object);

// The event camera that sees the object's layer (the highest depth), or null.
Camera* eventCameraFor(const SceneObject& object);
// Of the event cameras that see the object's layer, the highest-depth one whose viewport holds the world point:
// two cameras may see one layer at different places (a board's own camera beside the screens'); null when none
// holds it.
Camera* eventCameraFor(const SceneObject& object, const Vec3& world);

}  // namespace engine::widgets
