#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A backend that never lifts its fingers must not grow the touch list without bound.
constexpr std::size_t kMaxTouches = 32;

using Kind = InputQueue::EventKind;

std::size_t bit(Key key) { return static_cast<std::size_t>(key); }

bool finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

}  // namespace

const Touch* Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) return nullptr;
    return &reported_[static_cast<std::size_t>(index)];
}

float Input::pinchDistance() const {
    if (reported_.size() < 2) return 0.0f;
    return (reported_[0].position - reported_[1].position).magnitude();
}

float Input::pinchDelta() const {
    if (reported_.size() < 2) return 0.0f;
    const Touch& a = reported_[0];
    const Touch& b = reported_[1];
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) return 0.0f;
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    return pinchDistance() - before;
}

bool Input::pointerDown(int button) const { return button == 0 && primaryDown_; }
bool Input::pointerUp(int button) const { return button == 0 && primaryUp_; }
bool Input::pointerHeld(int button) const { return button == 0 && primaryHeld_; }

void Input::setMultiTouch(bool on) { multiTouch_ = on; }

void Input::setTapRules(std::int64_t windowMicros, float radius) {
    tapWindowMicros_ = std::max<std::int64_t>(0, windowMicros);
    tapRadius_ = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
}

void Input::reset() {
    tracked_.clear();
    reported_.clear();
    pointerPosition_ = {};
    primaryDown_ = primaryUp_ = primaryHeld_ = false;
    keysHeld_.reset();
    keysDown_.reset();
    keysUp_.reset();
    keysUpPending_.reset();
    keysDoneThisFrame_.reset();
    typed_.clear();
    wheelSteps_ = 0.0f;
    lastTapCount_ = 0;
}

void Input::endFrame() {
    keysDown_.reset();
    keysUp_.reset();
    typed_.clear();
    wheelSteps_ = 0.0f;
    primaryDown_ = primaryUp_ = false;
    std::erase_if(tracked_, [](const Tracked& t) { return finished(t.phase); });
    std::erase_if(reported_, [](const Touch& t) { return finished(t.phase); });
}

void Input::beginFrame(InputQueue& queue, std::int64_t realTimeMicros) {
    endFrame();  // harmless when the runtime already ran it; keeps a skipped phase 16 from leaking flags
    keysDoneThisFrame_.reset();

    // What was lifted in the frame it went down is reported lifted now.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (!keysUpPending_.test(i)) continue;
        keysHeld_.reset(i);
        keysUp_.set(i);
        keysDoneThisFrame_.set(i);
    }
    keysUpPending_.reset();

    bool visibleSeen = false;
    for (Tracked& t : tracked_) {
        t.framePosition = t.position;
        t.doneThisFrame = false;
        if (t.endPending || t.cancelPending) {
            t.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Cancelled;
            t.endPending = t.cancelPending = false;
            t.doneThisFrame = true;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        // Multi-touch switched off while several fingers are down: keep the first, hide the rest for good.
        if (!t.hidden) {
            if (!multiTouch_ && visibleSeen) t.hidden = true;
            visibleSeen = true;
        }
    }

    // The queue's events change places with a list kept from the last frame, so the queue goes on with room
    // already grown instead of growing a new list at the next event (a held finger moves every frame).
    thread_local std::vector<InputQueue::Event> t_events;
    std::vector<InputQueue::Event> events;
    events.swap(t_events);
    events.clear();
    events.swap(queue.events_);
    for (InputQueue::Event& e : events) {
        if (!apply(e, realTimeMicros)) queue.events_.push_back(std::move(e));
    }
    events.clear();
    t_events.swap(events);

    for (Tracked& t : tracked_) {
        if (t.phase == TouchPhase::Stationary && !(t.position == t.framePosition)) t.phase = TouchPhase::Moved;
    }
    rebuildReport();
}

Input::Tracked* Input::find(int id) {
    for (Tracked& t : tracked_) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

bool Input::anyVisible() const {
    return std::any_of(tracked_.begin(), tracked_.end(), [](const Tracked& t) { return !t.hidden; });
}

void Input::land(const InputQueue::Event& e, std::int64_t now) {
    if (tracked_.size() >= kMaxTouches) {
        logf(LogLevel::Warning, "Input", "touch {} ignored: {} fingers are already down", e.id, kMaxTouches);
        return;
    }
    Tracked t;
    t.id = e.id;
    t.position = t.framePosition = t.start = e.position;
    t.phase = TouchPhase::Began;
    // Also while the one reported finger is lifting this frame, so that at most one is ever reported.
    t.hidden = !multiTouch_ && anyVisible();
    const bool series = lastTapCount_ > 0 && now - lastTapMicros_ <= tapWindowMicros_ &&
                        (e.position - lastTapPosition_).magnitude() <= tapRadius_;
    t.tapCount = series ? lastTapCount_ + 1 : 1;
    if (!t.hidden) pointerPosition_ = t.position;
    tracked_.push_back(t);
}

void Input::lift(Tracked& t, bool cancelled, std::int64_t now) {
    if (!t.hidden) {
        if (cancelled || (t.position - t.start).magnitude() > tapRadius_) {
            lastTapCount_ = 0;
        } else {
            lastTapCount_ = t.tapCount;
            lastTapMicros_ = now;
            lastTapPosition_ = t.position;
        }
    }
    if (t.phase == TouchPhase::Began) {
        (cancelled ? t.cancelPending : t.endPending) = true;
    } else {
        t.phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    }
    t.doneThisFrame = true;
}

// False when the event belongs to the next frame.
bool Input::apply(const InputQueue::Event& e, std::int64_t now) {
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            Tracked* t = find(e.id);
            if (t != nullptr && t->doneThisFrame) return false;
            if (t == nullptr) {
                if (e.kind == Kind::TouchDown) land(e, now);
                return true;  // a move or lift of a finger that is not down means nothing
            }
            if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove) {
                // A repeated down of a finger that is already down is taken as a move.
                t->position = e.position;
                if (!t->hidden) pointerPosition_ = e.position;
            } else {
                lift(*t, e.kind == Kind::TouchCancel, now);
            }
            return true;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const std::size_t k = bit(e.key);
            if (e.key == Key::None || k >= kKeyCount) return true;
            if (keysDoneThisFrame_.test(k)) return false;
            if (e.kind == Kind::KeyDown) {
                if (!keysHeld_.test(k)) {
                    keysHeld_.set(k);
                    keysDown_.set(k);
                }
            } else if (keysHeld_.test(k)) {
                if (keysDown_.test(k)) {
                    keysUpPending_.set(k);
                } else {
                    keysHeld_.reset(k);
                    keysUp_.set(k);
                }
                keysDoneThisFrame_.set(k);
            }
            return true;
        }
        case Kind::Text: typed_ += e.text; return true;
        case Kind::Wheel:
            wheelSteps_ += e.steps;
            wheelPosition_ = e.position;
            return true;
    }
    return true;
}

void Input::rebuildReport() {
    reported_.clear();
    for (const Tracked& t : tracked_) {
        if (t.hidden) continue;
        Touch touch;
        touch.fingerId = t.id;
        touch.position = t.position;
        const bool still = t.phase == TouchPhase::Began || t.phase == TouchPhase::Stationary;
        touch.deltaPosition = still ? Vec2{} : t.position - t.framePosition;
        touch.phase = t.phase;
        touch.tapCount = t.tapCount;
        reported_.push_back(touch);
        if (!multiTouch_) break;
    }
    primaryDown_ = primaryUp_ = primaryHeld_ = false;
    if (!reported_.empty()) {
        const TouchPhase phase = reported_.front().phase;
        primaryDown_ = phase == TouchPhase::Began;
        primaryUp_ = finished(phase);
        primaryHeld_ = !finished(phase);
    }
}

}  // namespace engine
