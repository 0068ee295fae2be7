#pragma once

#include "engine/tasks/AsyncOp.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Wait.h"

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// The game's resumable routine, run by FrameTaskManager. Each co_yield hands the manager one value:
//   co_yield nullptr;                  resume next frame
//   co_yield engine::seconds(1.5f);    any engine wait (nextFrame, seconds, realSeconds, fixedStep, endOfFrame,
//                                      until), resumed when it completes
//   co_yield request;                  a std::shared_ptr to an async operation (web request, bundle load, ...)
//   co_yield handle;                   an engine::RoutineHandle, resumed after that routine ends
//   co_yield LoadTable(name);          another FrameTask, which the manager steps itself as a nested routine
//                                      (one frame on the way in, one on the way out)
// A frame task never co_awaits: its waits belong to the manager, so that one stop flag, one deadline and one
// exception guard cover the whole chain.
//
// Write tasks as free functions or member functions. A coroutine lambda that captures loses its captures when
// the closure dies after the first suspension; wrap such a lambda in MakeFrameTask.
class [[nodiscard]] FrameTask {
public:
    struct promise_type;
    struct Yielded;
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    FrameTask(FrameTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FrameTask& operator=(FrameTask&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { reset(); }

    // False for an empty task (default-made or moved from).
    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Runs the body up to its next co_yield. False once it has ended (also for an empty task). An exception that
    // escapes the body is rethrown here, and the task counts as ended afterwards.
    bool MoveNext();
    // What the last MoveNext yielded; taking it leaves nothing behind.
    Yielded TakeYielded();

private:
    explicit FrameTask(Handle h) : handle_(h) {}
    Handle handle_;
};

// One yielded value: an engine wait, a nested task, or neither (next frame).
struct FrameTask::Yielded {
    std::optional<engine::Wait> wait;
    FrameTask nested;
};

struct FrameTask::promise_type {
    Yielded current;
    std::exception_ptr error;

    // Spelled out: clang can leave the implicit ones undefined in a file whose coroutines are their only users.
    promise_type() noexcept {}
    ~promise_type() {}

    static void* operator new(std::size_t size) { return engine::allocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { engine::freeRoutineFrame(frame, size); }

    FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
    std::suspend_always yield_value(engine::Wait wait) {
        current.wait = std::move(wait);
        return {};
    }
    std::suspend_always yield_value(const engine::RoutineHandle& routine) {
        current.wait = routine.toWait();
        return {};
    }
    template <std::derived_from<engine::AsyncOpBase> Op>
    std::suspend_always yield_value(const std::shared_ptr<Op>& operation) {
        if (operation) current.wait = operation->wait();
        return {};
    }
    std::suspend_always yield_value(FrameTask&& task) noexcept {
        current.nested = std::move(task);
        return {};
    }
    // Forwards what another task yielded (MakeFrameTask).
    std::suspend_always yield_value(Yielded&& yielded) noexcept {
        current = std::move(yielded);
        return {};
    }

    // Waits are handed to the manager with co_yield; awaiting inside a frame task is a mistake.
    template <class T>
    void await_transform(T&&) = delete;
};

inline bool FrameTask::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    promise_type& p = handle_.promise();
    p.current = Yielded{};
    handle_.resume();
    if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
    return !handle_.done();
}

inline FrameTask::Yielded FrameTask::TakeYielded() {
    if (!handle_) return {};
    return std::exchange(handle_.promise().current, Yielded{});
}

// Runs a callable that returns a FrameTask, keeping the callable and its captures alive for as long as the task
// runs. It steps the inner task in place, so it costs no frame of its own.
template <class F>
requires std::is_invocable_r_v<FrameTask, F&> FrameTask MakeFrameTask(F body) {
    FrameTask inner = body();
    while (inner.MoveNext()) co_yield inner.TakeYielded();
}
