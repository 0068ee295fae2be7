#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::widgets {

// Plays the UI as a person does, for unattended runs and end-to-end tests: it finds a widget by its path, waits
// until a touch at its screen point would reach it (shown, active, nothing drawn above it), and then presses,
// drags or turns the wheel there through the input queue; it types text and presses keys the same way. So a
// screen that no person could get through stops it too.
//
// Call onFrame() once per frame, from an update, before asking for actions; a gesture spread over frames must
// end (busy() false) before the next one starts. An action that cannot happen yet is waited on: once the same
// wait has lasted longer than the time-out (real time), stuck() says what was waited for and why.
class UiPlayer {
public:
    explicit UiPlayer(InputQueue& queue, double timeoutSeconds = 20.0, int fingerId = 0);

    void onFrame();
    // A gesture is under way, or its last event was queued this frame or the frame before.
    bool busy() const { return !future_.empty() || settle_ > 0; }

    // True when the action went into the queue now; false while the object cannot be pressed (then waited on)
    // or while busy.
    bool tap(std::string_view path, SceneObject* root = nullptr);
    // Presses at the object's point and moves by `screenDelta` pixels in even steps over `frames` frames, then
    // lifts.
    bool drag(std::string_view path, Vec2 screenDelta, int frames, SceneObject* root = nullptr);
    // Presses at the object's point, holds the finger still for `holdFrames` frames, then moves by `screenDelta`
    // over `frames` frames and lifts: a long press that goes on into a slide.
    bool holdThenDrag(std::string_view path, int holdFrames, Vec2 screenDelta, int frames, SceneObject* root = nullptr);
    // Taps a screen point that no widget names (a developer control); `what` names it in the log.
    bool tapAt(std::string_view what, Vec2 screen);
    // Turns the wheel by `steps` notches over the object's point.
    bool wheel(std::string_view path, float steps, SceneObject* root = nullptr);
    void type(std::u16string_view text);
    void key(Key key);

    // Names a wait that is not on a widget (a screen that should open). The time-out counts from the first frame
    // of an unbroken run of the same wait; a frame in which nothing is waited on ends the run.
    void waitFor(std::string_view what);
    // Empty until one wait has outlasted the time-out.
    const std::string& stuck() const { return stuck_; }
    double timeoutSeconds() const { return timeoutMicros_ / 1e6; }
    // Frames stepped faster than the wall clock outrun what a wait may be waiting on outside the process (a partner
    // player on the servers, which keeps the wall clock's pace): there a wait is given up only once it has also
    // lasted this long on the wall clock. 0, the default, counts the frames' clock alone.
    void setWallClockFloor(double seconds);
    // This frame's wait has outlasted the time-out on the frames' clock and not yet the wall clock's floor: what the
    // run's frames wait on then is input from outside.
    bool overdue() const { return overdue_; }

private:
    struct Step {
        InputQueue::EventKind kind;
        Vec2 at;
    };

    // The object at the path when a touch would reach it; otherwise it notes the wait and gives null.
    SceneObject* ready(std::string_view path, SceneObject* root, Vec2& at);
    void waiting(const std::string& what);
    void done();

    InputQueue& queue_;
    std::int64_t timeoutMicros_;
    int finger_;
    std::deque<std::vector<Step>> future_;  // [0] goes into the queue at the next onFrame
    int settle_ = 0;                        // frames to let the last gesture's events be handled
    std::string wait_;
    std::int64_t waitSince_ = 0;
    std::int64_t wallFloorMicros_ = 0;
    std::int64_t waitSinceWall_ = 0;  // the wall clock's microseconds, counted only with a floor
    bool waitedThisFrame_ = false;
    bool waitedLastFrame_ = false;
    bool overdue_ = false;
    std::string stuck_;
};

}  // namespace engine::widgets
