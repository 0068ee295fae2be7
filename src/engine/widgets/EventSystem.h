#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class Component;
class Input;
class PointerHandler;
class SceneObject;
struct ProjectSettings;

namespace widgets {

enum class ClickNotification : std::uint8_t { None, Always };

// One touch as the event system follows it from press to release.
struct TouchInfo {
    int fingerId = 0;
    Vec2 position;      // screen pixels, y up
    Vec2 lastPosition;  // in the previous frame
    Vec2 delta;         // this frame
    Vec2 totalDelta;    // since the press
    Vec2 pressPosition;
    Ref<SceneObject> pressed;
    Ref<SceneObject> hovered;
    Ref<SceneObject> dragged;  // the pressed object once a drag started
    Ref<Camera> camera;        // the event camera that took the press
    ClickNotification clickNotification = ClickNotification::Always;
    std::int64_t pressTimeMicros = 0;  // real time of the press
    bool dragStarted = false;
    bool longPressed = false;

    // Ends the touch without a click.
    void suppressClick() { clickNotification = ClickNotification::None; }
    double pressTime() const { return static_cast<double>(pressTimeMicros) / 1e6; }
};

// What a touch at one screen point reaches.
struct PointerHit {
    SceneObject* object = nullptr;
    physics::Hit hit;
    Camera* camera = nullptr;
};

// The pointer event system: in the UI-events phase it follows each touch of the frame (only the first while
// multi-touch is off), hit-tests it from the event cameras and sends press, drag, long press, release, click and
// double click to the components of the object hit (PointerHandler), and keeps the selection for input focus.
class EventSystem {
public:
    static constexpr float kDoubleClickSeconds = 0.25f;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Phase 5.
    void run(const Input& input);

    // The first object a touch at `screen` would reach: event cameras in descending depth (ties: later created
    // first), the first that hits anything wins; a UI camera ranks its hits by UI key, highest first, and ignores
    // those clipped away by a clipping panel above the collider; a world camera takes the nearest.
    std::optional<PointerHit> hitTest(Vec2 screen) const;

    // Inside a handler: the touch being processed, else null.
    TouchInfo* currentTouch() { return current_; }
    const TouchInfo* currentTouch() const { return current_; }

    Vec3 lastTouchPosition() const { return lastTouchPosition_; }
    Vec3 lastWorldPosition() const { return lastWorldPosition_; }
    // The object and the ray-cast hit of the last hit test that found something.
    SceneObject* lastHitObject() const { return lastHitObject_.get(); }
    const physics::Hit& lastHit() const { return lastHit_; }
    SceneObject* hoveredObject() const;
    bool isDragging() const;
    // Touches being followed now.
    int touchCount() const { return static_cast<int>(touches_.size()); }

    SceneObject* selectedObject() const { return selected_.get(); }
    // Moves input focus: onPointerSelect(false) to the old object, then (true) to the new one.
    void setSelected(SceneObject* object);

    // Sends press(true), press(false) and click straight to the object, as a touch there would, with no hit test.
    void simulateClick(SceneObject& object);

    // The game's hooks for its tap and drag effects.
    std::function<void(bool overSameObject)> onDragStep;
    std::function<void()> onDragLeave;
    std::function<void()> onRelease;
    std::function<void(Vec3 worldPos)> onClickCompleted;
    // Set through widgets::setClickSoundPlayer.
    std::function<void(int soundId)> clickSoundPlayer;

    void setThresholds(float dragPixels, float clickPixels, float longPressSeconds);
    float dragThreshold() const { return dragThreshold_; }
    float clickThreshold() const { return clickThreshold_; }
    float longPressSeconds() const { return longPressSeconds_; }

    // Forgets every touch, the selection and the last hit.
    void reset();

private:
    struct Tracked {
        TouchInfo info;
        bool seen = false;
    };

    void began(TouchInfo& t, std::int64_t now);
    void held(TouchInfo& t, std::int64_t now);
    void ended(TouchInfo& t, std::int64_t now, bool cancelled);
    void updateHover(TouchInfo& t);
    void click(SceneObject& target, std::int64_t now);
    void remember(const PointerHit& hit, Vec2 screen);

    std::vector<Tracked> touches_;
    // Fingers that landed on a developer GUI window: theirs until they lift, never the widgets'.
    std::vector<int> devGuiFingers_;
    TouchInfo* current_ = nullptr;
    Vec3 lastTouchPosition_;
    Vec3 lastWorldPosition_;
    Ref<SceneObject> lastHitObject_;
    physics::Hit lastHit_;
    Ref<SceneObject> selected_;
    Ref<SceneObject> lastClicked_;
    std::int64_t lastClickMicros_ = 0;
    float dragThreshold_ = 10.0f;
    float clickThreshold_ = 40.0f;
    float longPressSeconds_ = 0.5f;
};

// The running engine's event system; defined by the runtime.
EventSystem& eventSystem();

// The current touch, through the camera that took it, where it meets the plane of `on` (a point in world space);
// false without a touch, or when the ray runs along the plane.
bool touchOnPlane(const Component& on, Vec3& world);

// Sends one pointer event to every PointerHandler component of the object, in component order. An exception
// from a handler is logged and the others still run.
void sendPointerEvent(SceneObject& object, const std::function<void(PointerHandler&)>& event);

}  // namespace widgets
}  // namespace engine
