/*
 * Builds the values a routine awaits and hands the suspended routine to its scheduler. Each
 * factory sets the kind and the one field that goes with it. On co_await, ready() decides whether
 * to suspend at all; if so, await_suspend notes the coroutine on its root routine and passes the
 * wait to the scheduler.
 */
#include "engine/tasks/Wait.h"

#include "engine/core/Log.h"
#include "engine/tasks/AsyncOp.h"
#include "engine/tasks/Scheduler.h"

#include <cmath>

namespace engine {

namespace {
std::int64_t toMicros(float s) {
    if (!(s > 0.0f)) return 0;  // also NaN
    const double micros = std::nearbyint(static_cast<double>(s) * 1e6);
    // The cap is tested before the cast because converting a double beyond the integer's range is
    // undefined; infinity ends here too. 0.25f gives 250000.
    return micros > 9.0e15 ? static_cast<std::int64_t>(9.0e15) : static_cast<std::int64_t>(micros);
}
}  // namespace

Wait Wait::seconds(float s) {
    Wait w(Kind::Seconds);
    w.micros_ = toMicros(s);
    return w;
}

Wait Wait::realSeconds(float s) {
    Wait w(Kind::RealSeconds);
    w.micros_ = toMicros(s);
    return w;
}

Wait Wait::until(std::function<bool()> predicate) {
    Wait w(Kind::Until);
    w.predicate_ = std::move(predicate);
    return w;
}

Wait Wait::op(std::shared_ptr<AsyncOpBase> operation) {
    Wait w(Kind::AsyncOp);
    w.op_ = std::move(operation);
    return w;
}

Wait Wait::routine(std::shared_ptr<RoutineState> state) {
    Wait w(Kind::Routine);
    w.target_ = std::move(state);
    return w;
}

bool Wait::ready() const {
    switch (kind_) {
        // A null operation or target counts as finished, so awaiting it continues at once. The
        // kinds under default suspend even for a duration of 0.
        case Kind::AsyncOp: return !op_ || op_->done();
        case Kind::Routine: return !target_ || target_->ended;
        default: return false;
    }
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* root = h.promise().root;
    if (!root || !root->scheduler) {
        // Only routines started through a scheduler can be resumed; this one stays suspended.
        log(LogLevel::Error, "Routine", "a routine awaited outside the scheduler and can never resume");
        return;
    }
    // Nested routines share one root, so the leaf tells which coroutine to resume; it is set
    // before onAwait receives the root.
    root->leaf = h;
    root->scheduler->onAwait(*root, *this);
}

}  // namespace engine
