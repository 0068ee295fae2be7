#pragma once

#include "engine/tasks/AsyncOp.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Wait.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameClock;

// Identity of whoever owns routines and delayed calls (a component): its slot and generation.
struct OwnerKey {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool operator==(const OwnerKey&) const = default;
};

// The scheduler record of one started routine chain.
class Scheduler;

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Scheduler* scheduler = nullptr;
    Routine root;                   // owns the outermost frame; nested frames hang off it
    std::coroutine_handle<> leaf;   // the innermost suspended frame, resumed next
    Wait wait = Wait::nextFrame();  // what the chain waits for
    std::int64_t awaitFrame = 0;    // frame in which the current wait was awaited
    std::int64_t awaitSerial = 0;   // phase serial at that moment
    std::int64_t dueMicros = 0;     // for timed waits
    std::int64_t lastResumeSerial = -1;
    std::uint64_t order = 0;  // start order
    OwnerKey owner;
    std::string_view ownerType;  // one of the scheduler's kept names, for the log
    std::string error;
    bool stopped = false;
    bool ended = false;
    bool running = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

// Runs routines, async operations and delayed calls in the phases the engine's frame gives them.
// Main thread only.
class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine; its first step runs inside this call, up to its first suspension.
    RoutineHandle start(Routine routine, OwnerKey owner, std::string_view ownerType);
    // Stops every routine of the owner (its object became inactive, or it was destroyed).
    void stopOwner(OwnerKey owner);
    void stop(RoutineState& state);
    std::size_t routineCount() const;

    // Delayed calls, fired in the routine phase by due time, then scheduling order. A period below
    // zero means once. A call scheduled with delay 0 fires next frame.
    using InvokeId = std::uint64_t;
    InvokeId schedule(OwnerKey owner, std::string name, float delaySeconds, float periodSeconds,
                      std::function<void()> call);
    void cancel(InvokeId id);
    void cancel(OwnerKey owner, std::string_view name);
    void cancelAll(OwnerKey owner);
    bool isInvoking(OwnerKey owner, std::string_view name) const;
    bool isInvoking(OwnerKey owner) const;
    // Delayed calls still to fire, repeating ones included.
    std::size_t invokeCount() const;

    // Frame phases, in the order the engine calls them.
    void runFixedStepWaiters();
    void runRoutinePhase();  // async operations, routines, delayed calls, sweep
    void runEndOfFrame();
    // Destroys the frames of ended and stopped routines.
    void sweep();

    // Drops everything without resuming anything (engine shutdown).
    void clear();

    // Internal: wait bookkeeping and async registration.
    void onAwait(RoutineState& state, const Wait& wait);
    void registerOp(const std::shared_ptr<AsyncOpBase>& op);

private:
    struct Invoke {
        InvokeId id;
        OwnerKey owner;
        std::string name;
        std::int64_t dueMicros;
        std::int64_t periodMicros;  // < 0: once
        std::int64_t scheduledFrame;
        std::uint64_t seq;
        std::function<void()> call;
        bool cancelled = false;
    };

    struct DueInvoke {
        std::int64_t due;
        std::uint64_t seq;
        InvokeId id;
    };

    enum class Phase { None, FixedStep, Routine, EndOfFrame };

    void beginPhase(Phase phase);
    bool isReady(RoutineState& state, Phase phase);
    void resume(const std::shared_ptr<RoutineState>& state);
    void finish(const std::shared_ptr<RoutineState>& state);
    void pollOps();
    void runDelayedCalls();
    void runWaitersOf(Phase phase);

    const FrameClock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // sweep's list of ended routines, kept for its storage.
    std::vector<std::shared_ptr<RoutineState>> dead_;
    std::vector<std::weak_ptr<AsyncOpBase>> ops_;
    std::vector<Invoke> invokes_;
    std::vector<DueInvoke> dueScratch_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t nextInvokeSeq_ = 1;
    InvokeId nextInvokeId_ = 1;
    std::int64_t phaseSerial_ = 0;
    Phase phase_ = Phase::None;
    int iterating_ = 0;
    bool sweepPending_ = false;
};

// The running engine's scheduler.
Scheduler& scheduler();

}  // namespace engine
