/*
 * Turns gesture calls into touch events timed by frame. Each gesture is placed at cursor_, an
 * offset from the coming frame, and moves cursor_ on past itself; schedule() queues offset 0 at
 * once and stores later ones in future_. onFrame() must run once per engine step, as it shifts
 * cursor_ and future_ together by one frame. pressed_ and position_ can be ahead of what the queue
 * has received.
 */
#include "engine/testkit/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::testkit {

using Kind = InputQueue::EventKind;

InputDriver::InputDriver(InputQueue& queue, int fingerId) : queue_(queue), finger_(fingerId) {}

void InputDriver::schedule(int offset, Kind kind, Vec2 at) {
    if (offset <= 0) {
        apply({kind, at});
        return;
    }
    // Offset 1 goes to slot 0, the next one onFrame() releases. Slots that resize() adds in
    // between stay empty and pass as idle frames.
    const auto slot = static_cast<std::size_t>(offset - 1);
    if (future_.size() <= slot) future_.resize(slot + 1);
    future_[slot].push_back({kind, at});
}

void InputDriver::apply(const Action& a) {
    switch (a.kind) {
        case Kind::TouchDown: queue_.touchDown(finger_, a.at.x, a.at.y); break;
        case Kind::TouchMove: queue_.touchMove(finger_, a.at.x, a.at.y); break;
        case Kind::TouchUp: queue_.touchUp(finger_); break;
        default: break;
    }
}

void InputDriver::onFrame() {
    // Counted down before the early return, so a hold() with nothing scheduled after it still runs
    // out.
    if (cursor_ > 0) --cursor_;
    if (future_.empty()) return;
    const std::vector<Action> now = std::move(future_.front());
    future_.pop_front();
    for (const Action& a : now) apply(a);
}

void InputDriver::tap(float x, float y) {
    press(x, y);
    release();
}

void InputDriver::press(float x, float y) {
    if (pressed_) {
        ADD_FAILURE() << "InputDriver: press while finger " << finger_ << " is already down";
        return;
    }
    schedule(cursor_, Kind::TouchDown, {x, y});
    pressed_ = true;
    position_ = {x, y};
    ++cursor_;  // moves start in the frame after the landing, so it is reported where it landed
}

void InputDriver::moveTo(float x, float y, int frames) {
    if (!pressed_) {
        ADD_FAILURE() << "InputDriver: moveTo without a press";
        return;
    }
    frames = std::max(1, frames);
    const Vec2 from = position_;
    const Vec2 to{x, y};
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // From (0, 0) to (100, 0) in 4 frames this gives x = 25, 50, 75, then the target itself,
        // free of rounding.
        schedule(cursor_ + i - 1, Kind::TouchMove, i == frames ? to : from + (to - from) * t);
    }
    cursor_ += frames;
    position_ = to;
}

void InputDriver::release() {
    if (!pressed_) {
        ADD_FAILURE() << "InputDriver: release without a press";
        return;
    }
    schedule(cursor_, Kind::TouchUp);
    pressed_ = false;
    ++cursor_;
}

void InputDriver::hold(int frames) {
    if (!pressed_) {
        ADD_FAILURE() << "InputDriver: hold without a press";
        return;
    }
    cursor_ += std::max(0, frames);
}

void InputDriver::drag(Vec2 from, Vec2 to, int frames) {
    press(from.x, from.y);
    moveTo(to.x, to.y, frames);
    release();
}

int InputDriver::longPress(float x, float y, float seconds, std::int64_t frameMicros) {
    frameMicros = std::max<std::int64_t>(1, frameMicros);
    const auto micros = static_cast<std::int64_t>(std::llround(std::max(0.0, static_cast<double>(seconds)) * 1e6));
    // Rounds up to whole frames, at least one: 0.5 s at 20 000 us is 25. From cursor_ 0 the finger
    // lands at offset 0, lifts at 26, and 27 is returned.
    const int holdFrames = static_cast<int>(std::max<std::int64_t>(1, (micros + frameMicros - 1) / frameMicros));
    const int start = cursor_;
    press(x, y);
    // Still down in the frame `holdFrames` after the landing; lifted in the next.
    cursor_ = start + holdFrames + 1;
    release();
    return start + holdFrames + 2;
}

// key(), type() and wheel() bypass schedule(), so when called after a long drag they reach the
// queue before its remaining moves.
void InputDriver::key(Key key) { queue_.keyPress(key); }

void InputDriver::type(std::u16string_view text) { queue_.typeText(text); }

void InputDriver::wheel(Vec2 at, float steps) { queue_.wheel(at.x, at.y, steps); }

}  // namespace engine::testkit
