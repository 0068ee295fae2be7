#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, y up
    Vec2 deltaPosition;  // since the previous frame; zero when began or stationary
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;  // 2 for the second of two quick taps at one place, and so on
};

// One frame's input, fixed at the start of the frame and the same for all of it.
//
// Frame rules:
// - A touch that begins and ends (or is cancelled) within one frame's queue is reported as began in that frame
//   and ended in the next; events for a finger that already ended in a frame wait for the following frame.
//   Keys follow the same rule, so keyPress gives keyDown in frame n and keyUp in frame n + 1.
// - A held touch with no move reports stationary; deltas are against the previous frame's position.
// - While multi-touch is off, a finger that lands while another is down is never reported.
class Input {
public:
    // Phase 1: the queued input becomes this frame's input. `realTimeMicros` is the frame's real time, used only
    // for tap counting.
    void beginFrame(InputQueue& queue, std::int64_t realTimeMicros);
    // Phase 16: clears the "this frame" flags and drops touches that ended.
    void endFrame();
    // Forgets every touch, key and pending event state (a backend lost its window, a test restarts input).
    void reset();

    // The reported touches, in the order the fingers landed.
    const std::vector<Touch>& touches() const { return reported_; }
    int touchCount() const { return static_cast<int>(reported_.size()); }
    // nullptr when out of range.
    const Touch* touch(int index) const;

    // Two-finger pinch over the first two reported touches: their distance now, and how much it changed since
    // the previous frame (positive when the fingers spread). Both 0 with fewer than two touches; the change is
    // also 0 in the frame either finger lands.
    float pinchDistance() const;
    float pinchDelta() const;

    // The last reported touch position (the mouse, when a backend has one, is touch 0).
    Vec2 pointerPosition() const { return pointerPosition_; }
    // Button 0 is the first reported touch; other buttons are never pressed headless.
    bool pointerDown(int button) const;
    bool pointerUp(int button) const;
    bool pointerHeld(int button) const;

    bool keyDown(Key key) const { return test(keysDown_, key); }
    bool key(Key key) const { return test(keysHeld_, key); }
    bool keyUp(Key key) const { return test(keysUp_, key); }
    bool anyKeyDown() const { return keysDown_.any(); }

    // UTF-16 text typed this frame, for the selected input field.
    const std::u16string& typedText() const { return typed_; }

    // The wheel notches of this frame (positive toward the start) and where the pointer was at the last of them.
    float wheelSteps() const { return wheelSteps_; }
    Vec2 wheelPosition() const { return wheelPosition_; }

    // The device's multi-touch setting; the runtime keeps it in step before each beginFrame. Switching it off
    // hides every touch but the first from then on.
    void setMultiTouch(bool on);
    bool multiTouch() const { return multiTouch_; }

    // A touch counts as another tap of a series when it lands within `windowMicros` of the previous tap's lift
    // and within `radius` pixels of where that tap lifted, and that tap stayed within `radius` of its start.
    void setTapRules(std::int64_t windowMicros, float radius);

private:
    struct Tracked {
        int id = 0;
        Vec2 position;
        Vec2 framePosition;  // where it was when this frame began
        Vec2 start;
        TouchPhase phase = TouchPhase::Began;
        int tapCount = 1;
        bool hidden = false;      // landed while another finger was down with multi-touch off
        bool endPending = false;  // lifted in the frame it began: reported ended next frame
        bool cancelPending = false;
        bool doneThisFrame = false;
    };

    using KeyBits = std::bitset<kKeyCount>;

    static bool test(const KeyBits& bits, Key key) {
        const auto i = static_cast<std::size_t>(key);
        return key != Key::None && i < bits.size() && bits.test(i);
    }

    Tracked* find(int id);
    bool anyVisible() const;
    void land(const InputQueue::Event& e, std::int64_t now);
    void lift(Tracked& t, bool cancelled, std::int64_t now);
    bool apply(const InputQueue::Event& e, std::int64_t now);
    void rebuildReport();

    std::vector<Tracked> tracked_;  // landing order
    std::vector<Touch> reported_;
    std::vector<InputQueue::Event> carried_;
    Vec2 pointerPosition_;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    bool primaryHeld_ = false;

    KeyBits keysHeld_;
    KeyBits keysDown_;
    KeyBits keysUp_;
    KeyBits keysUpPending_;  // released in the frame they went down
    KeyBits keysDoneThisFrame_;

    std::u16string typed_;
    float wheelSteps_ = 0.0f;
    Vec2 wheelPosition_;
    bool multiTouch_ = true;

    std::int64_t tapWindowMicros_ = 500'000;
    float tapRadius_ = 40.0f;
    std::int64_t lastTapMicros_ = 0;
    Vec2 lastTapPosition_;
    int lastTapCount_ = 0;
};

// The running engine's input and its injection queue; defined by the runtime.
Input& input();
InputQueue& inputQueue();

}  // namespace engine
