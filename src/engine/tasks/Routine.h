#pragma once

#include "engine/tasks/FramePool.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace engine {

struct RoutineState;

// A resumable routine: a C++20 coroutine that co_awaits waits (Wait.h), async operations,
// started routines (RoutineHandle) or other not-yet-started routines (inline nesting).
// A Routine owns its frame until the scheduler or an awaiting parent takes it over.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* root = nullptr;    // the scheduler record of the whole chain
        std::coroutine_handle<> parent;  // set while nested inline in another routine
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return allocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { freeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Inline nesting: the child runs inside the awaiting routine at once, with no frame cost; its
    // waits suspend the whole chain, and an exception escaping it propagates into the parent.
    struct NestAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().parent = parent;
            child.promise().root = parent.promise().root;
            return child;
        }
        void await_resume();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    NestAwaiter operator co_await() && noexcept { return NestAwaiter{handle_}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Runs a callable that returns a Routine, keeping the callable and its captures alive in the
// routine's frame. A coroutine lambda called in place would leave its captures dangling as soon as
// the closure temporary dies, after the first suspension.
template <class F>
Routine makeRoutine(F body) {
    co_await body();
}

// Shared handle of a started routine. Awaiting it resumes the awaiter right after the routine's
// last step; a routine that has already ended does not suspend.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    // Marks the routine: it never resumes, and its frame is destroyed at the next sweep.
    void stop();
    // Ended: ran out, failed, or stopped.
    bool done() const;
    bool stopped() const;
    // The text of the exception that ended it, else empty.
    const std::string& error() const;
    bool valid() const { return static_cast<bool>(state_); }

    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

    class Wait toWait() const;
    class Wait operator co_await() const;

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
