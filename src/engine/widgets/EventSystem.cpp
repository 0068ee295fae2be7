/*
 * Turns the frame's touches, wheel steps and keys into pointer events on scene objects. run
 * matches each touch to a followed entry by finger id and hands it to began, held or ended, which
 * hit-test the position and send events to the object pressed or hovered. current_ points at the
 * touch being handled while its handlers run, so they can read it or withdraw its click. Objects
 * are kept as Ref and resolved again before each event, because a handler may have destroyed them
 * in between.
 */
#include "engine/widgets/EventSystem.h"

#include "engine/devgui/Gui.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/PointerHandler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace engine::widgets {

namespace {

// Resolves the Ref only now, and drops the event when it yields null, as it does for a press that
// hit nothing.
template <class F>
void send(const Ref<SceneObject>& target, F&& event) {
    if (SceneObject* o = target.get()) sendPointerEvent(*o, event);
}

}  // namespace

// The receivers are fixed before the first one runs, so a handler component added during the event
// does not get it.
void sendPointerEvent(SceneObject& object, const std::function<void(PointerHandler&)>& event) {
    // A handler may add, remove or destroy components; the snapshot keeps the walk safe. An object has a few
    // handlers, held inline: a drag sends an event every frame.
    constexpr std::size_t kInlineReceivers = 8;
    std::array<Ref<Component>, kInlineReceivers> first;
    std::size_t firstCount = 0;
    // Only a ninth handler and those after it land here. Delivering the inline ones first keeps
    // component order.
    std::vector<Ref<Component>> more;
    for (Component* c : object.components()) {
        if (!dynamic_cast<PointerHandler*>(c)) continue;
        if (firstCount < kInlineReceivers)
            first[firstCount++] = c;
        else
            more.emplace_back(c);
    }
    // State is checked right before each call, since an earlier handler of the same event may have
    // disabled or destroyed this component.
    const auto deliver = [&event](const Ref<Component>& r) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->isMarkedForDestroy()) return;
        try {
            event(*dynamic_cast<PointerHandler*>(c));
        } catch (const std::exception& e) {
            logf(LogLevel::Error, c->typeName(), "pointer event failed: {}", e.what());
        } catch (...) {
            log(LogLevel::Error, c->typeName(), "pointer event failed");
        }
    };
    for (std::size_t i = 0; i < firstCount; ++i) deliver(first[i]);
    for (const Ref<Component>& r : more) deliver(r);
}

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

void EventSystem::setThresholds(float dragPixels, float clickPixels, float longPressSeconds) {
    dragThreshold_ = dragPixels;
    clickThreshold_ = clickPixels;
    longPressSeconds_ = longPressSeconds;
}

// Sends nothing: pressed objects get no release and the selected one gets no
// onPointerSelect(false).
void EventSystem::reset() {
    touches_.clear();
    current_ = nullptr;
    lastHitObject_ = nullptr;
    lastHit_ = {};
    selected_ = nullptr;
    lastClicked_ = nullptr;
}

// touches_ stays in landing order, so the longest-held touch that is over something decides.
SceneObject* EventSystem::hoveredObject() const {
    for (const Tracked& t : touches_) {
        if (SceneObject* o = t.info.hovered.get()) return o;
    }
    return nullptr;
}

bool EventSystem::isDragging() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Tracked& t) { return t.info.dragStarted; });
}

// selected_ changes before either event goes out, so handlers that ask for the selection see the
// new one. Selecting the same object again sends nothing.
void EventSystem::setSelected(SceneObject* object) {
    SceneObject* old = selected_.get();
    if (old == object) return;
    selected_ = object;
    if (old) sendPointerEvent(*old, [](PointerHandler& h) { h.onPointerSelect(false); });
    // The old object's handler may have moved the focus on already.
    if (object && selected_.get() == object) {
        sendPointerEvent(*object, [](PointerHandler& h) { h.onPointerSelect(true); });
    }
}

// The screen position follows every tested touch, but a miss keeps the previous object, hit and
// world point.
void EventSystem::remember(const PointerHit& hit, Vec2 screen) {
    lastTouchPosition_ = {screen.x, screen.y, 0.0f};
    if (!hit.object) return;
    lastHitObject_ = hit.object;
    lastHit_ = hit.hit;
    lastWorldPosition_ = hit.hit.point;
}

void EventSystem::run(const Input& input) {
    const std::int64_t now = clock().realTimeMicros();
    // Any entry still unseen after the loop below is a touch the input has stopped reporting.
    for (Tracked& t : touches_) t.seen = false;
    auto find = [this](int id) {
        return std::find_if(touches_.begin(), touches_.end(), [id](const Tracked& t) { return t.info.fingerId == id; });
    };
    for (const Touch& touch : input.touches()) {
        const bool over = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
        const auto dev = std::find(devGuiFingers_.begin(), devGuiFingers_.end(), touch.fingerId);
        if (dev != devGuiFingers_.end()) {
            // A new landing drops the old claim and is judged afresh below. A lift also drops it,
            // but is still skipped, so the widgets never see the end of a touch they did not get.
            if (over || touch.phase == TouchPhase::Began) devGuiFingers_.erase(dev);
            if (touch.phase != TouchPhase::Began) continue;
        }
        if (touch.phase == TouchPhase::Began && devgui::coversPoint(touch.position)) {
            devGuiFingers_.push_back(touch.fingerId);
            continue;
        }
        auto it = find(touch.fingerId);
        if (touch.phase == TouchPhase::Began && it != touches_.end()) {
            // The finger landed again without having lifted: the old touch is over.
            TouchInfo old = it->info;
            // Works on a copy, with the entry removed first, so that release handlers no longer
            // find this touch in touchCount() or isDragging().
            touches_.erase(it);
            current_ = &old;
            ended(old, now, true);
            current_ = nullptr;
            it = touches_.end();
        }
        // Any phase but an ending one starts a touch here, so a finger that was already down when
        // reset() cleared the list is taken up as a new press.
        if (it == touches_.end()) {
            if (over) continue;  // began before the event system followed it
            Tracked fresh;
            fresh.info.fingerId = touch.fingerId;
            fresh.info.position = fresh.info.lastPosition = fresh.info.pressPosition = touch.position;
            fresh.seen = true;
            touches_.push_back(fresh);
            current_ = &touches_.back().info;
            began(*current_, now);
            current_ = nullptr;
            continue;
        }
        it->seen = true;
        TouchInfo& info = it->info;
        // The old position must be saved before it is overwritten, as delta is the difference of
        // the two.
        info.lastPosition = info.position;
        info.position = touch.position;
        info.delta = info.position - info.lastPosition;
        if (over) {
            TouchInfo done = info;
            touches_.erase(it);
            current_ = &done;
            ended(done, now, touch.phase == TouchPhase::Cancelled);
        } else {
            current_ = &info;
            held(info, now);
        }
        current_ = nullptr;
    }
    // Touches the input no longer reports (it was reset) end without a click.
    std::vector<TouchInfo> lost;
    // Copies are taken and the entries erased before any handler runs, so the events do not go out
    // during a walk over touches_.
    for (const Tracked& t : touches_) {
        if (!t.seen) lost.push_back(t.info);
    }
    std::erase_if(touches_, [](const Tracked& t) { return !t.seen; });
    for (TouchInfo& info : lost) {
        current_ = &info;
        ended(info, now, true);
        current_ = nullptr;
    }
    // The wheel scrolls what lies under the pointer, as a drag there would.
    if (const float steps = input.wheelSteps(); steps != 0.0f) {
        const std::optional<PointerHit> hit = hitTest(input.wheelPosition());
        if (hit && hit->object)
            sendPointerEvent(*hit->object, [steps](PointerHandler& h) { h.onPointerScroll(steps); });
    }
    const bool editing = input.keyDown(Key::Return) || input.keyDown(Key::Backspace) || input.keyDown(Key::Tab) ||
                         input.keyDown(Key::Delete) || input.keyDown(Key::LeftArrow) ||
                         input.keyDown(Key::RightArrow) || input.keyDown(Key::Home) || input.keyDown(Key::End);
    // Comes after the touches, so an object that gained focus in this frame already receives this
    // frame's keys.
    if (SceneObject* focus = selected_.get(); focus && (!input.typedText().empty() || editing)) {
        sendPointerEvent(*focus, [&input](PointerHandler& h) { h.onKeyboardInput(input); });
    }
}

// Fixes the pressed object for the life of the touch: later press, drag and long press events go
// to it even when the finger has moved off.
void EventSystem::began(TouchInfo& t, std::int64_t now) {
    const std::optional<PointerHit> hit = hitTest(t.position);
    remember(hit.value_or(PointerHit{}), t.position);
    SceneObject* target = hit ? hit->object : nullptr;
    t.pressed = target;
    t.hovered = target;
    t.camera = hit ? hit->camera : nullptr;
    t.pressTimeMicros = now;
    // Must be set before the handlers below run, because a press handler may call suppressClick()
    // on the current touch.
    t.clickNotification = ClickNotification::Always;
    t.totalDelta = {};
    t.delta = {};
    // Touching anything else, or nothing, takes the focus away from an input field.
    setSelected(target);
    send(t.pressed, [](PointerHandler& h) { h.onPointerPress(true); });
}

// Runs only for a touch that is dragging. The object left hears of it before the one entered, and
// both get the dragged object, which may be null.
void EventSystem::updateHover(TouchInfo& t) {
    const std::optional<PointerHit> hit = hitTest(t.position);
    remember(hit.value_or(PointerHit{}), t.position);
    SceneObject* now = hit ? hit->object : nullptr;
    SceneObject* old = t.hovered.get();
    if (now == old) return;
    SceneObject* dragged = t.dragged.get();
    // Stored before the events, so handlers reading the current touch see the new hover.
    t.hovered = now;
    if (old) sendPointerEvent(*old, [dragged](PointerHandler& h) { h.onPointerDragOut(dragged); });
    if (now) sendPointerEvent(*now, [dragged](PointerHandler& h) { h.onPointerDragOver(dragged); });
    // Fires when the pointer moves off the pressed object, not when it passes between other
    // objects.
    if (old && old == t.pressed.get() && onDragLeave) onDragLeave();
}

// Distance is measured straight from the press point, not along the path. With the defaults of 10
// and 40 pixels, a move of 25 starts a drag but can still click, while 41 rules the click out for
// good, even if the finger comes back.
void EventSystem::held(TouchInfo& t, std::int64_t now) {
    t.totalDelta = t.position - t.pressPosition;
    const float moved = t.totalDelta.magnitude();
    if (!t.dragStarted && moved > dragThreshold_) {
        t.dragStarted = true;
        t.dragged = t.pressed;
        send(t.pressed, [](PointerHandler& h) { h.onPointerDragStart(); });
    }
    if (moved > clickThreshold_) t.clickNotification = ClickNotification::None;
    if (t.dragStarted) {
        // A resting finger sends no drag event, but the hover is still tested, since objects can
        // move beneath it. Movement made before the drag started is not replayed: steps of 6 and 6
        // pixels start the drag at 12 and send a delta of 6.
        if (!(t.delta == Vec2{})) {
            const Vec2 d = t.delta;
            send(t.pressed, [d](PointerHandler& h) { h.onPointerDrag(d); });
        }
        updateHover(t);
        if (onDragStep) onDragStep(t.hovered.get() == t.pressed.get());
        return;
    }
    // Reached only while no drag has started. The default 0.5 seconds becomes 500000 microseconds.
    // Clearing the click notification keeps the later release from also clicking, and a suppressed
    // click rules out the long press too.
    if (!t.longPressed && t.clickNotification != ClickNotification::None &&
        now - t.pressTimeMicros >= static_cast<std::int64_t>(static_cast<double>(longPressSeconds_) * 1e6)) {
        t.longPressed = true;
        t.clickNotification = ClickNotification::None;
        send(t.pressed, [](PointerHandler& h) { h.onPointerLongPress(); });
    }
}

// Events go out in a fixed order: last drag step, release, drop, drag end, click. A cancelled
// touch gets just the release and, if it was dragging, the drag end.
void EventSystem::ended(TouchInfo& t, std::int64_t now, bool cancelled) {
    if (!cancelled) {
        t.totalDelta = t.position - t.pressPosition;
        // The finger may have jumped in the frame it lifted, which held never saw, so the click
        // distance is checked again.
        if (t.totalDelta.magnitude() > clickThreshold_) t.suppressClick();
        if (t.dragStarted) {
            if (!(t.delta == Vec2{})) {
                const Vec2 d = t.delta;
                send(t.pressed, [d](PointerHandler& h) { h.onPointerDrag(d); });
            }
            updateHover(t);
        }
    }
    send(t.pressed, [](PointerHandler& h) { h.onPointerPress(false); });
    if (t.dragStarted) {
        SceneObject* dragged = t.dragged.get();
        // The drop goes to whatever lies under the pointer, the drag end to the object that was
        // pressed.
        if (!cancelled) send(t.hovered, [dragged](PointerHandler& h) { h.onPointerDrop(dragged); });
        send(t.pressed, [](PointerHandler& h) { h.onPointerDragEnd(); });
    }
    if (!cancelled && t.clickNotification != ClickNotification::None) {
        SceneObject* target = t.pressed.get();
        // Without a drag, hovered is still the object from the press, so this test only turns away
        // drags that ended elsewhere.
        if (target && t.hovered.get() == target) click(*target, now);
    }
    if (onRelease) onRelease();
}

// A second click on the same object less than 250000 microseconds after the first also sends a
// double click, after its own click event. Each click becomes the reference for the next: at 0,
// 200000 and 400000 both the second and third count as double.
void EventSystem::click(SceneObject& target, std::int64_t now) {
    const bool twice =
        lastClicked_.get() == &target && now - lastClickMicros_ < static_cast<std::int64_t>(kDoubleClickSeconds * 1e6);
    lastClicked_ = &target;
    lastClickMicros_ = now;
    // The click handler may destroy the target, so the double click goes through a Ref.
    Ref<SceneObject> ref(&target);
    sendPointerEvent(target, [](PointerHandler& h) { h.onPointerClick(); });
    if (twice) send(ref, [](PointerHandler& h) { h.onPointerDoubleClick(); });
    if (onClickCompleted) onClickCompleted(lastWorldPosition_);
}

// The touch lives on the stack and never enters touches_. The earlier current_ is put back at the
// end, so this can be called from inside another handler. A press handler can still suppress the
// click.
void EventSystem::simulateClick(SceneObject& object) {
    TouchInfo t;
    t.fingerId = -1;
    t.pressed = &object;
    t.hovered = &object;
    t.pressTimeMicros = clock().realTimeMicros();
    TouchInfo* previous = current_;
    current_ = &t;
    setSelected(&object);
    send(t.pressed, [](PointerHandler& h) { h.onPointerPress(true); });
    send(t.pressed, [](PointerHandler& h) { h.onPointerPress(false); });
    if (t.clickNotification != ClickNotification::None) {
        if (SceneObject* o = t.pressed.get()) click(*o, t.pressTimeMicros);
    }
    current_ = previous;
}

// Solves dot(origin + t * direction - position, normal) = 0 for t. With the origin 10 units before
// the plane and the ray along the normal, facing is 1 and t is 10. `world` is left untouched when
// the result is false.
bool touchOnPlane(const Component& on, Vec3& world) {
    const TouchInfo* touch = eventSystem().currentTouch();
    const Camera* cam = touch ? touch->camera.get() : nullptr;
    if (!cam) return false;
    const Ray ray = cam->screenPointToRay({touch->position.x, touch->position.y, 0.0f});
    const Vec3 normal = on.transform().forward();
    const float facing = Vec3::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-8f) return false;
    const float t = Vec3::dot(on.transform().position() - ray.origin, normal) / facing;
    world = ray.getPoint(t);
    return true;
}

}  // namespace engine::widgets
