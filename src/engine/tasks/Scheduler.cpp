/*
 * Drives routines, polled operations and delayed calls from the frame's phases. Each phase raises
 * a serial number; onAwait() stores the serial and frame of a wait, and isReady() compares them
 * with the current ones to decide whether a routine may go on. resume() runs one step and passes a
 * routine that ended to finish(), which wakes its waiters. Stopping and cancelling only mark
 * entries, and the lists are compacted at the end of a pass, so routines and callbacks may call
 * back into the scheduler while it works.
 */
#include "engine/tasks/Scheduler.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/tasks/FramePool.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <string>

namespace engine {

namespace {

// Negative values and NaN both fail the comparison and give 0. The cap keeps huge or infinite
// values within the integer's range, where the cast would otherwise be undefined. For example,
// 0.25 becomes 250000.
std::int64_t secondsToMicros(float s) {
    if (!(s > 0.0f)) return 0;
    const double micros = std::nearbyint(static_cast<double>(s) * 1e6);
    return micros > 9.0e15 ? static_cast<std::int64_t>(9.0e15) : static_cast<std::int64_t>(micros);
}

// The owners' type names, kept once each for the program's life: a routine's record points at its owner's, so that
// starting one copies no name.
std::string_view keptName(std::string_view name) {
    // Set nodes never move, so the returned views stay valid as names are added; std::less<> lets
    // find() take a view without building a string.
    static std::set<std::string, std::less<>> names;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}

}  // namespace

// Only a reference is kept, so the clock must outlive the scheduler.
Scheduler::Scheduler(const FrameClock& clock) : clock_(clock) {}

Scheduler::~Scheduler() { clear(); }

RoutineHandle Scheduler::start(Routine routine, OwnerKey owner, std::string_view ownerType) {
    auto state = std::allocate_shared<RoutineState>(FramePoolAllocator<RoutineState>{});
    state->scheduler = this;
    state->order = nextOrder_++;
    state->owner = owner;
    state->ownerType = keptName(ownerType);
    RoutineHandle handle(state);
    // Nothing to run: the caller gets a handle that is already done, and the record never enters
    // routines_.
    if (!routine || routine.done()) {
        state->ended = true;
        return handle;
    }
    state->root = std::move(routine);
    state->root.handle().promise().root = state.get();
    state->leaf = state->root.handle();
    // Listed before the first step, so that a stopOwner() call made inside that step finds the
    // routine.
    routines_.push_back(state);
    resume(state);
    return handle;
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& state) {
    // The leaf is taken out first, so a leaf present after the step means that a new wait was
    // recorded. None, with the root unfinished, means that nothing would ever resume the chain.
    std::coroutine_handle<> leaf = std::exchange(state->leaf, {});
    if (!leaf || state->ended) return;
    state->running = true;
    // Stops runWaitersOf() from resuming the routine again in this phase, for instance after
    // finish() has already woken it.
    state->lastResumeSerial = phaseSerial_;
    try {
        leaf.resume();
    } catch (...) {
        // Only an awaiter's own machinery can throw here; the routine bodies' exceptions are caught
        // by their promises.
        if (state->root) state->root.handle().promise().error = std::current_exception();
    }
    state->running = false;
    // stop() merely marks a routine that is running; this is where such a routine ends.
    if (state->stopped || state->root.done() || !state->leaf) finish(state);
}

void Scheduler::finish(const std::shared_ptr<RoutineState>& state) {
    if (state->ended) return;
    state->ended = true;
    if (state->root && state->root.done()) {
        if (auto& e = state->root.handle().promise().error) {
            // The text is kept in the record, which handles can still read after the frame is
            // gone.
            state->error = describeException(e);
            e = nullptr;
            logf(LogLevel::Error, state->ownerType, "routine failed: {}", state->error);
        }
    } else if (!state->stopped && !state->leaf) {
        // A routine stopped by a failing Until condition does not come here, so the error
        // isReady() stored for it survives.
        state->error = "suspended on a foreign awaiter";
        logf(LogLevel::Error, state->ownerType, "routine failed: {}", state->error);
    }
    // An ended routine wakes its waiters at once, in the same phase.
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        if (!waiter || waiter->ended || waiter->stopped || waiter->running) continue;
        // The entry shows only that the waiter once awaited this routine. Its current wait must
        // still name it, or a different wait would be cut short.
        if (waiter->wait.kind() != Wait::Kind::Routine || waiter->wait.target() != state) continue;
        // This can recurse: if C awaits B and B awaits A, the end of A resumes B, and if B then
        // ends, its own finish() resumes C, all in one call.
        resume(waiter);
    }
}

void Scheduler::stop(RoutineState& state) {
    if (state.ended) return;
    state.stopped = true;
    // A running routine ends at its next suspension; one that is suspended ends now. Its waiters
    // resume in the next routine phase rather than inside this call.
    if (!state.running) {
        state.ended = true;
        // The frame itself stays until sweep(); without a leaf, resume() has nothing to run.
        state.leaf = {};
    }
}

void Scheduler::stopOwner(OwnerKey owner) {
    for (auto& state : routines_) {
        // stop() sets flags and runs no routine code, so routines_ cannot change under this loop.
        if (state->owner == owner) stop(*state);
    }
}

// Ended routines waiting for a sweep are left out; one that is stopped during its own step counts
// until that step returns.
std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->ended; }));
}

void Scheduler::onAwait(RoutineState& state, const Wait& wait) {
    state.wait = wait;
    // Frame and serial are both kept because some waits need a later frame and others just a later
    // phase.
    state.awaitFrame = clock_.frameCount();
    state.awaitSerial = phaseSerial_;
    switch (wait.kind()) {
        case Wait::Kind::Seconds: state.dueMicros = clock_.timeMicros() + wait.durationMicros(); break;
        case Wait::Kind::RealSeconds: state.dueMicros = clock_.realTimeMicros() + wait.durationMicros(); break;
        case Wait::Kind::Routine:
            // The weak entry does not keep a waiter's record alive.
            if (wait.target()) wait.target()->waiters.push_back(state.weak_from_this());
            break;
        default: break;
    }
}

// Timed waits need a later frame even at zero duration: one awaited in frame 10 resumes in frame
// 11 at the earliest. Fixed-step waits compare serials instead, so one awaited during serial 7 can
// resume in a fixed step with serial 8, even within the same frame.
bool Scheduler::isReady(RoutineState& state, Phase phase) {
    const Wait& w = state.wait;
    const bool laterFrame = clock_.frameCount() > state.awaitFrame;
    const bool laterPhase = phaseSerial_ > state.awaitSerial;
    switch (w.kind()) {
        case Wait::Kind::NextFrame: return phase == Phase::Routine && laterFrame;
        case Wait::Kind::Seconds:
            return phase == Phase::Routine && laterFrame && clock_.timeMicros() >= state.dueMicros;
        case Wait::Kind::RealSeconds:
            return phase == Phase::Routine && laterFrame && clock_.realTimeMicros() >= state.dueMicros;
        case Wait::Kind::Until:
            if (phase != Phase::Routine || !laterFrame) return false;
            // An empty condition counts as met.
            if (!w.predicate()) return true;
            try {
                return w.predicate()();
            } catch (const std::exception& e) {
                // The condition belongs to the routine: its failure ends the routine like one of its steps.
                state.error = e.what();
            } catch (...) {
                state.error = "unknown exception";
            }
            logf(LogLevel::Error, state.ownerType, "routine failed: {}", state.error);
            // Tells runWaitersOf() to call finish(), which wakes the waiters of the failed
            // routine.
            state.stopped = true;
            return false;
        case Wait::Kind::FixedStep: return phase == Phase::FixedStep && laterPhase;
        case Wait::Kind::EndOfFrame: return phase == Phase::EndOfFrame && laterPhase;
        // A later phase is enough here, so an operation that pollOps() has just completed resumes
        // its waiter in the same routine phase.
        case Wait::Kind::AsyncOp: return phase == Phase::Routine && laterPhase && w.ready();
        // Catches waiters that finish() did not wake, such as those of a suspended routine ended
        // by stop().
        case Wait::Kind::Routine: return phase == Phase::Routine && laterPhase && w.ready();
    }
    return false;
}

void Scheduler::beginPhase(Phase phase) {
    ++phaseSerial_;
    phase_ = phase;
}

void Scheduler::runWaitersOf(Phase phase) {
    // While this is above zero sweep() returns early, so the indexes below keep their meaning.
    ++iterating_;
    // Routines started during this pass have run their first step already and wait for a later one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The record's address stays good even if an Until condition starts a routine and
        // routines_ reallocates.
        RoutineState* raw = routines_[i].get();
        if (raw->ended || raw->stopped || raw->running || raw->lastResumeSerial == phaseSerial_) continue;
        if (!isReady(*raw, phase)) {
            if (raw->stopped) finish(routines_[i]);
            continue;
        }
        // resume() works through a reference, and a step that starts a routine may reallocate
        // routines_, so it gets a local copy.
        std::shared_ptr<RoutineState> keep = routines_[i];
        resume(keep);
    }
    --iterating_;
}

void Scheduler::runFixedStepWaiters() {
    // Each call is a phase of its own, so two calls in one frame can advance a routine by two
    // steps.
    beginPhase(Phase::FixedStep);
    runWaitersOf(Phase::FixedStep);
    phase_ = Phase::None;
}

void Scheduler::runRoutinePhase() {
    beginPhase(Phase::Routine);
    // Operations come first so that routines see their completion in this phase. The sweep comes
    // last, once the pass over routines_ is over.
    pollOps();
    runWaitersOf(Phase::Routine);
    runDelayedCalls();
    phase_ = Phase::None;
    sweep();
}

// There is no sweep here: a routine that ends in this phase keeps its frame until a later one.
void Scheduler::runEndOfFrame() {
    beginPhase(Phase::EndOfFrame);
    runWaitersOf(Phase::EndOfFrame);
    phase_ = Phase::None;
}

void Scheduler::registerOp(const std::shared_ptr<AsyncOpBase>& op) {
    if (!op || op->begun_) return;
    op->begun_ = true;
    op->startFrame_ = clock_.frameCount();
    // Held weakly: once its other holders drop an operation, it is no longer polled and its
    // onComplete does not run.
    ops_.push_back(op);
}

void Scheduler::pollOps() {
    const std::int64_t frame = clock_.frameCount();
    // poll() and onComplete may begin further operations, which are appended; the fixed count and
    // the indexes leave those for a later phase.
    const std::size_t count = ops_.size();
    bool anyGone = false;
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<AsyncOpBase> op = ops_[i].lock();
        if (!op) {
            anyGone = true;
            continue;
        }
        if (op->done_ || op->startFrame_ >= frame) continue;
        bool finished = false;
        try {
            finished = op->poll();
        } catch (const std::exception& e) {
            logf(LogLevel::Error, "AsyncOp", "operation failed: {}", e.what());
            // A throwing operation still completes; otherwise it would be polled again every frame
            // and its waiters would stay suspended.
            finished = true;
        } catch (...) {
            log(LogLevel::Error, "AsyncOp", "operation failed");
            finished = true;
        }
        if (!finished) continue;
        // Set before the callback, so that done() is already true inside it.
        op->done_ = true;
        anyGone = true;
        if (op->onComplete) {
            try {
                op->onComplete();
            } catch (const std::exception& e) {
                logf(LogLevel::Error, "AsyncOp", "completion callback failed: {}", e.what());
            } catch (...) {
                log(LogLevel::Error, "AsyncOp", "completion callback failed");
            }
        }
    }
    if (anyGone) {
        std::erase_if(ops_, [](const std::weak_ptr<AsyncOpBase>& w) {
            auto op = w.lock();
            return !op || op->done_;
        });
    }
}

Scheduler::InvokeId Scheduler::schedule(OwnerKey owner, std::string name, float delaySeconds, float periodSeconds,
                                        std::function<void()> call) {
    Invoke entry;
    // Ids rise and entries are appended, which keeps invokes_ sorted by id for the binary search
    // in runDelayedCalls().
    entry.id = nextInvokeId_++;
    entry.owner = owner;
    entry.name = std::move(name);
    entry.dueMicros = clock_.timeMicros() + secondsToMicros(delaySeconds);
    // Zero is a real period: the call repeats once in each frame's routine phase.
    entry.periodMicros = periodSeconds < 0.0f ? -1 : secondsToMicros(periodSeconds);
    entry.scheduledFrame = clock_.frameCount();
    entry.seq = nextInvokeSeq_++;
    entry.call = std::move(call);
    invokes_.push_back(std::move(entry));
    return invokes_.back().id;
}

void Scheduler::cancel(InvokeId id) {
    for (auto& e : invokes_) {
        // Marked rather than erased, because a delayed call may cancel others while
        // runDelayedCalls() is at work.
        if (e.id == id) e.cancelled = true;
    }
}

void Scheduler::cancel(OwnerKey owner, std::string_view name) {
    for (auto& e : invokes_) {
        if (e.owner == owner && e.name == name) e.cancelled = true;
    }
}

void Scheduler::cancelAll(OwnerKey owner) {
    for (auto& e : invokes_) {
        if (e.owner == owner) e.cancelled = true;
    }
}

// A one-time call is marked before it runs, so it no longer counts as pending inside its own
// callback.
bool Scheduler::isInvoking(OwnerKey owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& e) { return !e.cancelled && e.owner == owner && e.name == name; });
}

std::size_t Scheduler::invokeCount() const {
    return static_cast<std::size_t>(
        std::count_if(invokes_.begin(), invokes_.end(), [](const Invoke& e) { return !e.cancelled; }));
}

bool Scheduler::isInvoking(OwnerKey owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& e) { return !e.cancelled && e.owner == owner; });
}

void Scheduler::runDelayedCalls() {
    if (invokes_.empty()) return;
    const std::int64_t now = clock_.timeMicros();
    const std::int64_t frame = clock_.frameCount();
    std::vector<DueInvoke>& due = dueScratch_;
    // The due calls are collected up front, so calls scheduled by a callback wait for a later
    // frame.
    due.clear();
    for (const auto& e : invokes_) {
        if (!e.cancelled && e.scheduledFrame < frame && e.dueMicros <= now)
            due.push_back(DueInvoke{e.dueMicros, e.seq, e.id});
    }
    std::sort(due.begin(), due.end(),
              [](const DueInvoke& a, const DueInvoke& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (std::size_t k = 0; k < due.size(); ++k) {
        const DueInvoke d = due[k];
        // Ids grow with the vector's order, so calls scheduled meanwhile never hide an entry.
        auto it = std::lower_bound(invokes_.begin(), invokes_.end(), d.id,
                                   [](const Invoke& e, InvokeId id) { return e.id < id; });
        // A callback that ran earlier in this loop may have cancelled this entry.
        if (it == invokes_.end() || it->id != d.id || it->cancelled) continue;
        // Copied because the callback may schedule calls, and a reallocation of invokes_ would
        // destroy the function while it runs.
        std::function<void()> call = it->call;
        if (it->periodMicros >= 0) {
            // Counted from the due time, not from now, so late frames cause no drift. With due
            // 1000000, period 100000 and now 1250000, the call fires, becomes due at 1100000, and
            // catches up by one call per frame.
            it->dueMicros += it->periodMicros;
            it->scheduledFrame = frame;  // at most once per frame
            // The new number places the repeat behind calls already scheduled for the same due
            // time.
            it->seq = nextInvokeSeq_++;
        } else {
            it->cancelled = true;
        }
        if (!call) continue;
        try {
            call();
        } catch (const std::exception& e) {
            logf(LogLevel::Error, "Invoke", "delayed call failed: {}", e.what());
        } catch (...) {
            log(LogLevel::Error, "Invoke", "delayed call failed");
        }
    }
    std::erase_if(invokes_, [](const Invoke& e) { return e.cancelled; });
}

void Scheduler::sweep() {
    if (iterating_ > 0) {
        sweepPending_ = true;
        return;
    }
    sweepPending_ = false;
    // The list is the scheduler's own between sweeps, so a sweep allocates nothing once it has grown; a sweep
    // started from a frame's destructor below takes a fresh one.
    std::vector<std::shared_ptr<RoutineState>> dead = std::move(dead_);
    dead.clear();
    for (auto& state : routines_) {
        // A frame that is still executing must not be destroyed.
        if (state->ended && !state->running) dead.push_back(state);
    }
    if (!dead.empty()) {
        std::erase_if(routines_, [](const auto& s) { return s->ended && !s->running; });
        // Destroying frames runs the destructors of their locals, which may start or stop routines.
        for (auto& state : dead) {
            // The leaf may point into a nested frame that goes with the root, so it is cleared
            // first.
            state->leaf = {};
            state->root.reset();
        }
        dead.clear();
    }
    dead_ = std::move(dead);
}

// All records are marked ended before any frame is destroyed, so a local's destructor that stops
// another of these routines does nothing. Waiters are not woken.
void Scheduler::clear() {
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& state : routines) {
        state->stopped = true;
        state->ended = true;
        state->leaf = {};
    }
    for (auto& state : routines) state->root.reset();
    ops_.clear();
    invokes_.clear();
}

}  // namespace engine
