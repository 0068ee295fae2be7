/*
 * Checks at which frame, and in which phase of it, routines, polled operations and delayed calls
 * run. A small driver takes a clock and a scheduler through the phases: fixed steps, update,
 * routines, end of frame. Tests start work between frames or from the update hook, step on, and
 * compare recorded marks such as "b@2". The driver also receives the log, so failures inside
 * scheduled work can be checked as log lines. Worker threads and one run on the full engine follow
 * at the end.
 */
#include "engine/core/Log.h"
#include "engine/tasks/AsyncOp.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Worker.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Drives a scheduler through the phases of a frame the way the engine does, without a scene.
struct Frames : LogSink {
    FrameClock clock;
    // Must stay below clock: members are constructed in declaration order, and the scheduler takes
    // the clock in its constructor.
    Scheduler scheduler{clock};
    std::vector<std::string> trace;
    std::vector<LogLine> logged;
    // Stands in for the components' updates; it may stay empty, and step checks for that.
    std::function<void()> onUpdate;

    Frames() { setLogSink(this); }
    ~Frames() override {
        // Clears while trace and logged still exist. Members are destroyed in reverse order, so
        // both would be gone by the time the scheduler's own destructor ran. The log sink is still
        // set here too, so it is reset afterwards.
        scheduler.clear();
        setLogSink(nullptr);
    }
    void write(const LogLine& line) override { logged.push_back(line); }

    // Runs one frame of delta microseconds; the default of 20'000 is 0.02 seconds.
    void step(std::int64_t delta = 20'000) {
        clock.beginFrame(delta, delta);
        // One frame can hold several fixed steps or none: with an empty remainder, 40'000 gives
        // two and 10'000 gives none.
        while (clock.takeFixedStep()) {
            clock.setInFixedStep(true);
            trace.push_back("fixed");
            clock.setInFixedStep(false);
            // Runs once per fixed step and not once per frame, so a routine that waits again can
            // resume twice in a long frame.
            scheduler.runFixedStepWaiters();
        }
        trace.push_back("update");
        if (onUpdate) onUpdate();
        // Written before the phase runs, so whatever a routine records lands between this mark and
        // "endOfFrame".
        trace.push_back("routines");
        scheduler.runRoutinePhase();
        trace.push_back("endOfFrame");
        scheduler.runEndOfFrame();
    }
    // Needs both arguments: step(3) would pick the other overload and run a single frame of three
    // microseconds.
    void step(int frames, std::int64_t delta) {
        for (int i = 0; i < frames; ++i) step(delta);
    }
    // Routines share one owner unless a test passes another key, which matters as soon as an owner
    // is stopped.
    RoutineHandle start(Routine r, std::string_view owner = "Owner", OwnerKey key = {1, 1}) {
        return scheduler.start(std::move(r), key, owner);
    }
    std::string mark(const std::string& what) { return what + "@" + std::to_string(clock.frameCount()); }
};

TEST(Routines, FirstStepRunsInsideStartAndNextFrameResumesAfterUpdates) {
    Frames f;
    auto body = [&]() -> Routine {
        f.trace.push_back(f.mark("step1"));
        co_await nextFrame();
        f.trace.push_back(f.mark("step2"));
        co_await nextFrame();
        f.trace.push_back(f.mark("step3"));
    };
    f.step();
    // Starts between frames, after frame 1 has ended, and still runs up to its first wait before
    // returning.
    auto h = f.start(body());
    EXPECT_EQ(f.trace.back(), "step1@1");
    f.trace.clear();
    f.step();
    EXPECT_EQ(f.trace, (std::vector<std::string>{"fixed", "update", "routines", "step2@2", "endOfFrame"}));
    f.step();
    EXPECT_TRUE(h.done());
    EXPECT_FALSE(h.stopped());
    EXPECT_TRUE(h.error().empty());
}

TEST(Routines, StartedDuringUpdateResumesNextFrameNotInTheSameRoutinePhase) {
    Frames f;
    std::vector<std::string> seen;
    f.onUpdate = [&] {
        // The hook runs in each of the three frames, but the routine should start in the first
        // alone.
        if (f.clock.frameCount() != 1) return;
        // The lambda is a temporary, and a coroutine reads its captures from the closure, so
        // calling it directly would leave them dangling when the statement ends. Passing it
        // uncalled leaves makeRoutine to keep it.
        f.start(makeRoutine([&]() -> Routine {
            seen.push_back(f.mark("a"));
            co_await nextFrame();
            seen.push_back(f.mark("b"));
        }));
    };
    f.step(3, 20'000);
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1", "b@2"}));
}

TEST(Routines, ResumeInStartOrderOncePerPhase) {
    Frames f;
    std::vector<std::string> seen;
    // The name is taken by value and so copied into the coroutine's frame; a reference would
    // outlive the temporary string passed at the start.
    auto body = [&](std::string name) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await nextFrame();
            seen.push_back(name + std::to_string(f.clock.frameCount()));
        }
    };
    f.step();
    f.start(body("x"));
    f.start(body("y"));
    f.start(body("z"));
    f.step(2, 20'000);
    EXPECT_EQ(seen, (std::vector<std::string>{"x2", "y2", "z2", "x3", "y3", "z3"}));
}

struct TimedCase {
    const char* name;
    float waitSeconds;
    bool real;
    float timeScale;
    int expectedFrames;  // frames after the await frame
};

// GoogleTest picks this up to print the parameter by its name instead of as raw bytes.
void PrintTo(const TimedCase& c, std::ostream* os) { *os << c.name; }

class TimedWaits : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedWaits, ResumeAtTheFirstFrameWhoseTimeReachesTheDue) {
    const TimedCase c = GetParam();
    Frames f;
    f.clock.setTimeScale(c.timeScale);
    // The wait begins in frame 1, which is why 1 is subtracted from the frame of the resume below.
    f.step();
    std::int64_t resumedAt = -1;
    f.start(makeRoutine([&]() -> Routine {
        co_await (c.real ? realSeconds(c.waitSeconds) : seconds(c.waitSeconds));
        resumedAt = f.clock.frameCount();
    }));
    // The bound makes a wait that does not end fail the check instead of hanging the test.
    for (int i = 0; i < 100 && resumedAt < 0; ++i) f.step();
    EXPECT_EQ(resumedAt - 1, c.expectedFrames) << c.name;
}

// Frames last 0.02 seconds. A wait of 0.11 is not reached after five frames (0.10) but after six
// (0.12). At half scale each frame adds 0.01, so 0.1 takes ten. Zero and negative waits still cost
// one frame.
INSTANTIATE_TEST_SUITE_P(Cases, TimedWaits,
                         ::testing::Values(TimedCase{"zero", 0.0f, false, 1.0f, 1},
                                           TimedCase{"exact multiple", 0.1f, false, 1.0f, 5},
                                           TimedCase{"between frames", 0.11f, false, 1.0f, 6},
                                           TimedCase{"half time scale", 0.1f, false, 0.5f, 10},
                                           TimedCase{"real ignores scale", 0.1f, true, 0.5f, 5},
                                           TimedCase{"negative", -1.0f, false, 1.0f, 1}),
                         [](const auto& info) {
                             // Spaces are not allowed in a generated test name, so they become
                             // underscores.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(Routines, TimeScaleZeroHoldsSecondsButNotRealSeconds) {
    Frames f;
    f.step();
    f.clock.setTimeScale(0.0f);
    bool scaled = false, real = false;
    f.start(makeRoutine([&]() -> Routine {
        co_await seconds(0.02f);
        scaled = true;
    }));
    f.start(makeRoutine([&]() -> Routine {
        co_await realSeconds(0.02f);
        real = true;
    }));
    // Real time advances by 0.1 seconds here while scaled time stands still, so the scaled wait
    // stays exactly one frame short.
    f.step(5, 20'000);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    f.clock.setTimeScale(1.0f);
    f.step();
    EXPECT_TRUE(scaled);
}

TEST(Routines, EndOfFrameResumesThisFrameOrTheNextWhenAwaitedThere) {
    Frames f;
    std::vector<std::string> seen;
    f.step();
    f.start(makeRoutine([&]() -> Routine {
        co_await endOfFrame();  // awaited outside the end-of-frame phase: this frame
        seen.push_back(f.mark("first"));
        co_await endOfFrame();  // awaited inside it: the next frame's
        seen.push_back(f.mark("second"));
    }));
    f.step(2, 20'000);
    EXPECT_EQ(seen, (std::vector<std::string>{"first@2", "second@3"}));
}

TEST(Routines, FixedStepResumesAfterEachFixedStepNotInTheSameOne) {
    Frames f;
    f.step();
    std::vector<std::string> seen;
    f.start(makeRoutine([&]() -> Routine {
        co_await fixedStep();
        seen.push_back(f.mark("a"));
        co_await fixedStep();
        seen.push_back(f.mark("b"));
        co_await fixedStep();
        seen.push_back(f.mark("c"));
    }));
    // A wait begun while the waiters of the first step run belongs to the second step, so a and b
    // resume once each.
    f.step(40'000);  // two fixed steps in this frame
    EXPECT_EQ(seen, (std::vector<std::string>{"a@2", "b@2"}));
    f.step(10'000);  // none
    EXPECT_EQ(seen.size(), 2u);
    // Together with the 10'000 left over from the frame before, this makes up one fixed step.
    f.step(10'000);
    EXPECT_EQ(seen.back(), "c@4");
}

TEST(Routines, UntilIsCheckedOncePerFrameFromTheNextFrame) {
    Frames f;
    f.step();
    int checks = 0;
    bool flag = true;
    bool resumed = false;
    f.start(makeRoutine([&]() -> Routine {
        co_await until([&] {
            ++checks;
            return flag && checks >= 3;
        });
        resumed = true;
    }));
    // Waiting does not test the condition right away, even though the routine has already run up
    // to it.
    EXPECT_EQ(checks, 0);
    f.step(2, 20'000);
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(resumed);
    f.step();
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(resumed);
}

TEST(Routines, AwaitingAStartedRoutineResumesRightAfterItsLastStep) {
    Frames f;
    f.step();
    std::vector<std::string> seen;
    // Started on its own, with its own handle, unlike a nested routine that runs as part of its
    // parent.
    RoutineHandle inner = f.start(makeRoutine([&]() -> Routine {
        co_await nextFrame();
        co_await nextFrame();
        seen.push_back(f.mark("inner end"));
    }));
    f.start(makeRoutine([&]() -> Routine {
        co_await inner;
        seen.push_back(f.mark("outer after"));
        co_await inner;  // already ended: no suspension
        seen.push_back(f.mark("outer again"));
    }));
    f.step(3, 20'000);
    EXPECT_EQ(seen, (std::vector<std::string>{"inner end@3", "outer after@3", "outer again@3"}));
}

TEST(Routines, InlineNestingCostsNoFrameAndItsWaitsSuspendTheChain) {
    Frames f;
    f.step();
    std::vector<std::string> seen;
    auto leaf = [&]() -> Routine {
        seen.push_back(f.mark("leaf in"));
        co_await nextFrame();
        seen.push_back(f.mark("leaf out"));
    };
    auto middle = [&]() -> Routine {
        seen.push_back(f.mark("middle in"));
        co_await leaf();
        seen.push_back(f.mark("middle out"));
    };
    // Awaiting a routine directly, not a handle, runs it on the spot: both entries are made inside
    // this start call. In frame 2 the whole chain unwinds in one go, from the leaf to the root.
    auto h = f.start(makeRoutine([&]() -> Routine {
        co_await middle();
        seen.push_back(f.mark("root out"));
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"middle in@1", "leaf in@1"}));
    f.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"middle in@1", "leaf in@1", "leaf out@2", "middle out@2", "root out@2"}));
    EXPECT_TRUE(h.done());
}

TEST(Routines, NestedExceptionPropagatesIntoTheParent) {
    Frames f;
    f.step();
    std::string caught;
    auto failing = [&]() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("deep failure");
    };
    auto h = f.start(makeRoutine([&]() -> Routine {
        try {
            // The exception surfaces at this await, one frame after the nested routine began. Once
            // caught it does not count as a failure of the outer routine, which goes on to wait
            // again.
            co_await failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
        co_await nextFrame();
    }));
    f.step(3, 20'000);
    EXPECT_EQ(caught, "deep failure");
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(h.error().empty());
}

TEST(Routines, EscapingExceptionEndsTheRoutineLogsItAndWakesWaiters) {
    Frames f;
    f.step();
    auto failing = f.start(makeRoutine([&]() -> Routine {
                               co_await nextFrame();
                               throw std::runtime_error("boom");
                           }),
                           "UI_Test");
    bool waiterResumed = false;
    f.start(makeRoutine([&]() -> Routine {
        // The waiter is resumed normally in the same frame; the failure is not thrown into it but
        // can be read from the handle.
        co_await failing;
        waiterResumed = true;
    }));
    f.step();
    EXPECT_TRUE(failing.done());
    EXPECT_EQ(failing.error(), "boom");
    EXPECT_TRUE(waiterResumed);
    ASSERT_EQ(f.logged.size(), 1u);
    EXPECT_EQ(f.logged[0].formatted(), "[E] (UI_Test) routine failed: boom");
}

// Counts destructions, which shows when the frame of a stopped routine, and with it its locals,
// goes away.
struct Sentinel {
    int* destroyed;
    ~Sentinel() { ++*destroyed; }
};

TEST(Routines, StoppedRoutineNeverResumesAndItsFrameDiesAtTheSweep) {
    Frames f;
    f.step();
    int destroyed = 0;
    int steps = 0;
    auto h = f.start(makeRoutine([&]() -> Routine {
        Sentinel s{&destroyed};
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }));
    bool waiterResumedAt = false;
    std::int64_t waiterFrame = 0;
    f.start(makeRoutine([&]() -> Routine {
        // Stopping also wakes those who wait, but at the sweep in frame 3 and not inside stop.
        co_await h;
        waiterResumedAt = true;
        waiterFrame = f.clock.frameCount();
    }));
    f.step();
    EXPECT_EQ(steps, 2);
    h.stop();
    EXPECT_TRUE(h.stopped());
    EXPECT_TRUE(h.done());
    EXPECT_EQ(destroyed, 0);  // locals live until the sweep
    f.step();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(waiterResumedAt);
    EXPECT_EQ(waiterFrame, 3);
}

TEST(Routines, SelfStopEndsAtTheNextSuspension) {
    Frames f;
    f.step();
    RoutineHandle self;
    int after = 0;
    self = f.start(makeRoutine([&]() -> Routine {
        // Needed before the stop: the first step runs inside start, when self has not been
        // assigned yet.
        co_await nextFrame();
        self.stop();
        ++after;  // still runs: the stop takes effect at the suspension below
        co_await nextFrame();
        ++after;
    }));
    f.step(3, 20'000);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(self.stopped());
}

TEST(Routines, StopOwnerStopsOnlyThatOwnersRoutines) {
    Frames f;
    f.step();
    int a = 0, b = 0;
    // Captures nothing and gets its counter as a parameter, so the coroutine does not depend on
    // the closure.
    auto loop = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await nextFrame();
        }
    };
    f.start(loop(a), "A", {7, 1});
    f.start(loop(b), "B", {8, 1});
    f.step();
    f.scheduler.stopOwner({7, 1});
    f.step(2, 20'000);
    // One step at the start and one in the next frame, then stopped; the other owner's routine
    // runs for two frames more.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(f.scheduler.routineCount(), 1u);
}

class CountdownOp : public AsyncOp<int> {
public:
    // The count is set before begin hands the operation to the scheduler. The caller holds the
    // returned pointer and ends the operation early by dropping it.
    static std::shared_ptr<CountdownOp> start(Scheduler& s, int polls) {
        auto op = std::make_shared<CountdownOp>();
        op->remaining_ = polls;
        op->begin(s);
        return op;
    }
    int polled = 0;

protected:
    // False means poll again next frame. With 3 the count goes 2, 1, 0 and the third poll
    // finishes. The result is set before returning true, because completion callbacks and waiters
    // may read it from then on.
    bool poll() override {
        ++polled;
        setProgress(0.5f);
        if (--remaining_ > 0) return false;
        setResult(42);
        return true;
    }

private:
    int remaining_ = 0;
};

TEST(AsyncOps, FirstPolledNextFrameAndOnCompleteRunsBeforeWaiters) {
    Frames f;
    f.step();
    auto op = CountdownOp::start(f.scheduler, 1);
    std::vector<std::string> seen;
    // Can still be set after the start, since the first poll comes in the next frame.
    op->onComplete = [&] { seen.push_back(f.mark("complete")); };
    f.start(makeRoutine([&]() -> Routine {
        co_await *op;
        seen.push_back(f.mark("waiter"));
        co_await *op;  // done: no suspension
        seen.push_back(f.mark("again"));
    }));
    EXPECT_EQ(op->polled, 0);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    f.step();
    EXPECT_TRUE(op->done());
    EXPECT_EQ(op->result(), 42);
    // The poll itself reports 0.5; a finished operation reads as 1 all the same.
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"complete@2", "waiter@2", "again@2"}));
}

TEST(AsyncOps, PollsEachFrameUntilFinishedAndDroppedOpsAreForgotten) {
    Frames f;
    f.step();
    auto op = CountdownOp::start(f.scheduler, 3);
    f.step(2, 20'000);
    EXPECT_FALSE(op->done());
    EXPECT_FLOAT_EQ(op->progress(), 0.5f);
    f.step();
    EXPECT_TRUE(op->done());
    EXPECT_EQ(op->polled, 3);
    auto dropped = CountdownOp::start(f.scheduler, 5);
    // Releases the test's only reference while the operation still has polls to go.
    dropped.reset();
    f.step();  // must not touch the freed operation
}

TEST(DelayedCalls, FireByDueTimeThenSchedulingOrder) {
    Frames f;
    f.step();
    std::vector<std::string> fired;
    const OwnerKey owner{3, 1};
    auto add = [&](const char* name, float delay) {
        // An interval of -1 means that the call fires once.
        f.scheduler.schedule(owner, name, delay, -1.0f, [&fired, &f, name] {
            fired.push_back(std::string(name) + "@" + std::to_string(f.clock.frameCount()));
        });
    };
    // Scheduled first but due last: from 0.02 it falls at 0.06, which is frame 3. The two early
    // calls share the due time 0.04 and keep their scheduling order.
    add("late", 0.04f);
    add("zero", 0.0f);
    add("early", 0.02f);
    add("early2", 0.02f);
    f.step(3, 20'000);
    EXPECT_EQ(fired, (std::vector<std::string>{"zero@2", "early@2", "early2@2", "late@3"}));
    EXPECT_FALSE(f.scheduler.isInvoking(owner));
}

TEST(DelayedCalls, RepeatingCancelByNameIdAndOwner) {
    Frames f;
    f.step();
    const OwnerKey a{3, 1}, b{4, 1};
    int ticks = 0, other = 0, once = 0;
    f.scheduler.schedule(a, "Tick", 0.02f, 0.04f, [&] { ++ticks; });
    auto id = f.scheduler.schedule(a, "Once", 0.02f, -1.0f, [&] { ++once; });
    // Has the same name as a call of the other owner, so cancelling by name must look at the owner
    // too.
    f.scheduler.schedule(b, "Tick", 0.02f, 0.02f, [&] { ++other; });
    EXPECT_TRUE(f.scheduler.isInvoking(a, "Tick"));
    f.scheduler.cancel(id);
    f.step(5, 20'000);  // t = 0.12: Tick at 0.04, 0.08, 0.12
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(other, 5);
    f.scheduler.cancel(a, "Tick");
    EXPECT_FALSE(f.scheduler.isInvoking(a, "Tick"));
    f.scheduler.cancelAll(b);
    f.step(3, 20'000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(other, 5);
}

TEST(DelayedCalls, AFailingCallIsLoggedAndOthersStillRun) {
    Frames f;
    f.step();
    int ran = 0;
    // Due at the same time as the next call and scheduled before it, so it fails first and must
    // not take the other one down.
    f.scheduler.schedule({1, 1}, "Bad", 0.0f, -1.0f, [] { throw std::runtime_error("bad call"); });
    f.scheduler.schedule({1, 1}, "Good", 0.0f, -1.0f, [&] { ++ran; });
    f.step();
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(f.logged.size(), 1u);
    EXPECT_NE(f.logged[0].text.find("bad call"), std::string::npos);
}

TEST(Workers, InlineRunsBeforeStartReturnsAndThreadedHandsOverThroughAtomics) {
    Workers inlineWorkers(WorkerPolicy::Inline);
    int ran = 0;
    EXPECT_TRUE(inlineWorkers.start(WorkerKind::Package, [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    // With the inline policy the job throws inside this very call; the exception stays there, and
    // the start still counts as successful.
    EXPECT_TRUE(inlineWorkers.start(WorkerKind::Connect, [] { throw std::runtime_error("swallowed"); }));

    // Declared outside the block below, so it outlives the threads that add to it.
    std::atomic<int> done{0};
    {
        Workers threaded(WorkerPolicy::Threaded);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(threaded.start(WorkerKind::Package, [&] { done.fetch_add(1, std::memory_order_release); }));
        }
    }  // package workers are joined at shutdown
    // The acquire load pairs with the release additions. All four are counted, because leaving the
    // block waited for the package workers.
    EXPECT_EQ(done.load(std::memory_order_acquire), 4);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AsyncOps, ReadyOpOnTheRunningEngineCompletesOnTheNextFrame) {
    testkit::TestEngine t;
    t.step();
    // Takes no scheduler, so it needs a running engine instead of the small driver. Although the
    // value is at hand from the start, the operation completes one frame later, like the polled
    // ones.
    auto op = ReadyOp<std::string>::start(std::string("data"));
    EXPECT_FALSE(op->done());
    t.step();
    EXPECT_TRUE(op->done());
    EXPECT_EQ(op->result(), "data");
}

}  // namespace
}  // namespace engine
