#pragma once

#include "engine/tasks/Routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class AsyncOpBase;

// A wait is a value: it can be created, stored, handed over and awaited later. The start of a
// timed wait is taken when it is awaited, not when it is created.
class Wait {
public:
    enum class Kind { NextFrame, Seconds, RealSeconds, FixedStep, EndOfFrame, Until, AsyncOp, Routine };

    static Wait nextFrame() { return Wait(Kind::NextFrame); }
    static Wait seconds(float s);
    static Wait realSeconds(float s);
    static Wait fixedStep() { return Wait(Kind::FixedStep); }
    static Wait endOfFrame() { return Wait(Kind::EndOfFrame); }
    static Wait until(std::function<bool()> predicate);
    static Wait op(std::shared_ptr<AsyncOpBase> operation);
    static Wait routine(std::shared_ptr<RoutineState> state);

    Kind kind() const { return kind_; }
    std::int64_t durationMicros() const { return micros_; }
    const std::function<bool()>& predicate() const { return predicate_; }
    const std::shared_ptr<AsyncOpBase>& operation() const { return op_; }
    const std::shared_ptr<RoutineState>& target() const { return target_; }

    // True when awaiting would not suspend (a completed operation, an ended routine).
    bool ready() const;

    bool await_ready() const { return ready(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}

private:
    explicit Wait(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::int64_t micros_ = 0;
    std::function<bool()> predicate_;
    std::shared_ptr<AsyncOpBase> op_;
    std::shared_ptr<RoutineState> target_;
};

// Resumes in the routine phase of the next frame.
inline Wait nextFrame() { return Wait::nextFrame(); }
// Resumes in the first routine phase whose scaled time reaches the await time plus s.
inline Wait seconds(float s) { return Wait::seconds(s); }
// As seconds(), on real time: neither the time scale nor a game pause affects it.
inline Wait realSeconds(float s) { return Wait::realSeconds(s); }
// Resumes right after the next fixed step's physics and trigger events.
inline Wait fixedStep() { return Wait::fixedStep(); }
// Resumes in this frame's end-of-frame phase (the next frame's when awaited during that phase).
inline Wait endOfFrame() { return Wait::endOfFrame(); }
// Resumes in the first routine phase where the predicate holds; checked once per frame.
inline Wait until(std::function<bool()> predicate) { return Wait::until(std::move(predicate)); }

}  // namespace engine
