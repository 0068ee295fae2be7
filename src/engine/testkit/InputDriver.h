#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace engine::testkit {

// Scripts one finger (and the keyboard) over an InputQueue, frame by frame.
//
// Touch gestures form one script: each gesture starts where the previous one ended, so press, moveTo and release
// called back to back make one drag. What falls in the coming frame goes straight into the queue; later parts
// are released by onFrame(), which the test engine calls after each step. Keys and text always go into the
// coming frame.
class InputDriver {
public:
    explicit InputDriver(InputQueue& queue, int fingerId = 0);

    // Down in the coming frame, up in the one after.
    void tap(float x, float y);
    void tap(Vec2 at) { tap(at.x, at.y); }
    void press(float x, float y);
    void press(Vec2 at) { press(at.x, at.y); }
    // Moves the pressed finger in even steps, one per frame, reaching (x, y) in the last.
    void moveTo(float x, float y, int frames = 1);
    void moveTo(Vec2 to, int frames = 1) { moveTo(to.x, to.y, frames); }
    void release();
    // Keeps the pressed finger where it is for `frames` more frames.
    void hold(int frames);
    void drag(Vec2 from, Vec2 to, int frames);
    // Holds the finger still for `seconds` of frames of `frameMicros` after it lands, then lifts it. Returns the
    // number of steps after which the lift has been reported.
    int longPress(float x, float y, float seconds, std::int64_t frameMicros = 20'000);

    void key(Key key);
    void type(std::u16string_view text);
    // The wheel turned by `steps` notches over (x, y), in the coming frame.
    void wheel(Vec2 at, float steps);

    // After each engine step: the next frame's part of the script goes into the queue.
    void onFrame();

    // Frames of script not yet released into the queue.
    int pendingFrames() const { return static_cast<int>(future_.size()); }
    bool pressed() const { return pressed_; }
    int fingerId() const { return finger_; }

private:
    struct Action {
        InputQueue::EventKind kind;
        Vec2 at;
    };

    void schedule(int offset, InputQueue::EventKind kind, Vec2 at = {});
    void apply(const Action& a);

    InputQueue& queue_;
    int finger_;
    int cursor_ = 0;                          // frame offset where the next gesture starts; 0 is the coming frame
    std::deque<std::vector<Action>> future_;  // [0] is released by the next onFrame
    bool pressed_ = false;                    // as of the end of the script
    Vec2 position_;                           // likewise
};

}  // namespace engine::testkit
