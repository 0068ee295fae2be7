/*
 * Passes control and errors between nested routines, and forwards a handle's calls to its shared
 * record.
 */
#include "engine/tasks/Routine.h"

#include "engine/tasks/Scheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Returning the parent resumes it without growing the stack; a root has none, so control
    // returns to the chain's resumer.
    if (auto parent = h.promise().parent) return parent;
    return std::noop_coroutine();
}

void Routine::NestAwaiter::await_resume() {
    if (child && child.promise().error) {
        std::exception_ptr e = std::exchange(child.promise().error, nullptr);
        std::rethrow_exception(e);
    }
}

void RoutineHandle::stop() {
    if (state_ && state_->scheduler) state_->scheduler->stop(*state_);
}

// An empty handle counts as done, but never as stopped.
bool RoutineHandle::done() const { return !state_ || state_->ended; }

bool RoutineHandle::stopped() const { return state_ && state_->stopped; }

const std::string& RoutineHandle::error() const {
    static const std::string none;
    return state_ ? state_->error : none;
}

Wait RoutineHandle::toWait() const { return Wait::routine(state_); }

Wait RoutineHandle::operator co_await() const { return toWait(); }

}  // namespace engine
