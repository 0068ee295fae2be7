/*
 * Drives FrameTaskManager frame by frame through a TestEngine and checks when a coroutine runs,
 * how it ends and what its callback is told. Helper coroutines write frame-stamped notes into a
 * journal, and Into records the notification in an Outcome, so a test can compare recorded frames
 * with expected offsets. Work happens either inside StartFrameTaskEx, which takes the first step
 * at once when a slot is free, or inside t.step, which resumes waiting tasks and admits queued
 * ones. Flags, journals and outcomes are reached by pointer or reference and must stay valid while
 * a task can still use them.
 */
#include "app/FrameTaskManager.h"
#include "engine/scene/World.h"
#include "engine/tasks/AsyncOp.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "res/RMS.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Task = FrameTaskManager::FrameTaskExPtr;
using Journal = std::vector<std::string>;

// Frame numbers are absolute, so tests save Frame() right after a start and express later events
// as offsets from it.
std::int64_t Frame() { return engine::clock().frameCount(); }
// The stamp is taken at the moment of the call, so inside a coroutine it names the frame in which
// that step ran.
std::string At(const std::string& what) { return what + "@" + std::to_string(Frame()); }

// What a task's callback saw.
struct Outcome {
    CrNotifyKind kind = CrNotifyKind::nkNone;
    // Counted separately because a second notification would overwrite kind and frame and
    // otherwise go unnoticed.
    int calls = 0;
    std::int64_t frame = -1;
};

// The returned callback keeps a reference, not a copy, so the Outcome must still exist when the
// task ends. Tests read the same object afterwards.
FrameTaskManager::FrameTaskResNotify Into(Outcome& outcome) {
    return [&outcome](const Task&, CrNotifyKind kind) {
        outcome.kind = kind;
        ++outcome.calls;
        outcome.frame = Frame();
    };
}

// Notes its first step, then yields until released.
FrameTask Hold(Journal* journal, std::string name, const bool* release) {
    // Runs on the first resume, not when Hold(...) is called, which is why a queued task leaves
    // the journal empty. A null journal skips the note. The name is a by-value parameter and lives
    // in the coroutine frame, while release is a plain pointer that must outlast the loop below.
    if (journal) journal->push_back(At(name));
    while (!*release) co_yield nullptr;
}

// The lone co_return is what makes this a coroutine; it completes in its first step without ever
// suspending.
FrameTask Nothing() { co_return; }

// GoogleTest constructs a new fixture for each test, so tasks, frame count and log do not carry
// over from one test to the next.
class FrameTaskManagerTest : public ::testing::Test {
protected:
    engine::testkit::TestEngine t;
};

TEST_F(FrameTaskManagerTest, TheManagerIsOnePersistentObjectReplacedWhenDestroyed) {
    FrameTaskManager* manager = FrameTaskManager::Singleton();
    EXPECT_EQ(FrameTaskManager::Singleton(), manager);
    EXPECT_EQ(manager->object().name(), "FrameTaskManager");
    EXPECT_TRUE(manager->object().scene()->isPersistent());

    bool release = false;
    // The flag is never set, so this task is still running when its manager is destroyed, and the
    // zero count below can only come from a new manager.
    FrameTaskManager::StartFrameTaskEx(Hold(nullptr, "a", &release));
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 1);

    engine::scene::destroy(&manager->object());
    // The destruction completes during the frame, so a step must pass before Singleton() is asked
    // for a replacement.
    t.step();
    FrameTaskManager* fresh = FrameTaskManager::Singleton();
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 0) << "a fresh manager starts with empty lists";
    // One instance, not two: the old component is gone and the lookup above created just one
    // successor.
    EXPECT_EQ(engine::scene::findObjectsOfType<FrameTaskManager>().size(), 1u);
    EXPECT_EQ(fresh->object().name(), "FrameTaskManager");
}

TEST_F(FrameTaskManagerTest, ARoutineThatNeverYieldsIsNotifiedAndRemovedInsideTheStartCall) {
    Outcome outcome;
    // No t.step() follows, so everything checked below, the callback included, has happened before
    // the call returned.
    Task task = FrameTaskManager::StartFrameTaskEx(Nothing(), Into(outcome));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.kind, CrNotifyKind::nkOk);
    EXPECT_FALSE(task->IsRunning());
    EXPECT_FALSE(FrameTaskManager::IsExists(task));
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 0);
    EXPECT_TRUE(task->frameTask().done());
}

TEST_F(FrameTaskManagerTest, BeyondTheCapTasksQueueAndAreAdmittedOnePerFrameInOrder) {
    // Each flag is a separate heap object because the tasks keep raw pointers to them: the vector
    // may reallocate while it grows, but the bools stay where they are. Separate flags also let
    // the test end a chosen number of tasks.
    std::vector<std::unique_ptr<bool>> releases;
    for (std::size_t i = 0; i < FrameTaskManager::MAX_FRAME_TASK_NUM; ++i) {
        releases.push_back(std::make_unique<bool>(false));
        FrameTaskManager::StartFrameTaskEx(Hold(nullptr, "running", releases.back().get()));
    }
    ASSERT_EQ(FrameTaskManager::FrameTaskCount(), 120);

    Journal journal;
    bool never = false;
    std::vector<Task> queued;
    for (const char* name : {"q0", "q1", "q2", "q3"}) {
        queued.push_back(FrameTaskManager::StartFrameTaskEx(Hold(&journal, name, &never)));
    }
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 120) << "the queue is not counted";
    EXPECT_FALSE(FrameTaskManager::IsExists(queued[0]));
    EXPECT_TRUE(queued[0]->IsRunning()) << "a queued task counts as running";
    // The record exists as soon as the task is queued, but it gets a valid frameTask only later,
    // so callers must not assume one while the task waits.
    EXPECT_FALSE(queued[0]->frameTask().valid());
    EXPECT_TRUE(journal.empty());
    t.step(3);
    EXPECT_TRUE(journal.empty()) << "no slot, no admission";

    // Three running tasks end in the same frame; the waiting ones still come in one per frame.
    for (int i = 0; i < 3; ++i) *releases[static_cast<std::size_t>(i)] = true;
    // The three flagged tasks leave in this step and nobody is admitted in the same frame, hence
    // 120 - 3 = 117.
    t.step();
    const std::int64_t ended = Frame();
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 117);
    // Three free slots do not mean three admissions at once: q0, q1 and q2 take one frame each,
    // which brings the count back to 120 and leaves q3 queued.
    t.step(3);
    EXPECT_EQ(journal, (Journal{"q0@" + std::to_string(ended + 1), "q1@" + std::to_string(ended + 2),
                                "q2@" + std::to_string(ended + 3)}));
    EXPECT_TRUE(FrameTaskManager::IsExists(queued[2]));
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 120);
    EXPECT_EQ(FrameTaskManager::Singleton()->queue().size(), 1u);

    // With 119 running and q3 waiting, a direct start runs at once, ahead of it.
    *releases[3] = true;
    // The slot is freed in this frame but q3 would only be admitted in the next one. Starting a
    // task in this gap is what lets it overtake the queue.
    t.step();
    ASSERT_EQ(FrameTaskManager::FrameTaskCount(), 119);
    Task direct = FrameTaskManager::StartFrameTaskEx(Hold(&journal, "direct", &never));
    // Compared with the current frame without a step in between, so the first step must have run
    // inside the start call.
    EXPECT_EQ(journal.back(), At("direct"));
    EXPECT_TRUE(FrameTaskManager::IsExists(direct));
    // The direct start took the 120th slot, so q3 goes on waiting although it was handed in
    // earlier.
    EXPECT_FALSE(FrameTaskManager::IsExists(queued[3]));
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 120);
}

// outer -> middle -> inner, each noting its steps.
FrameTask Inner(Journal* journal, bool fail) {
    journal->push_back(At("inner start"));
    co_yield nullptr;
    // Placed after a yield, so the exception is thrown on the second step, when Middle and Outer
    // are both waiting on the stack.
    if (fail) throw std::runtime_error("disk full");
    journal->push_back(At("inner end"));
}
FrameTask Middle(Journal* journal, bool fail) {
    journal->push_back(At("middle start"));
    // Yielding a FrameTask makes it a child: this routine is parked on the stack, the child starts
    // in the next frame, and the line below runs one frame after the child has ended.
    co_yield Inner(journal, fail);
    journal->push_back(At("middle back"));
}
FrameTask Outer(Journal* journal, bool fail) {
    journal->push_back(At("outer start"));
    co_yield Middle(journal, fail);
    journal->push_back(At("outer back"));
}

TEST_F(FrameTaskManagerTest, EachNestingLevelCostsOneFrameInAndOneOut) {
    t.step();
    Journal journal;
    Outcome outcome;
    Task task = FrameTaskManager::StartFrameTaskEx(Outer(&journal, false), Into(outcome));
    const std::int64_t f = Frame();
    // The stack holds the parked parents, not the routine whose turn it is. With outer waiting it
    // has one entry, and once middle waits for inner it has two.
    EXPECT_EQ(task->_stack.size(), 1u) << "outer waits on the stack for middle";
    t.step(2);
    EXPECT_EQ(task->_stack.size(), 2u);
    // Together with the two steps above this reaches f + 8, three frames past the end at f + 5, so
    // a repeated notification would show up in outcome.calls.
    t.step(6);
    auto at = [f](const char* what, int frames) { return what + std::string("@") + std::to_string(f + frames); };
    EXPECT_EQ(journal, (Journal{at("outer start", 0), at("middle start", 1), at("inner start", 2), at("inner end", 3),
                                at("middle back", 4), at("outer back", 5)}));
    EXPECT_EQ(outcome.kind, CrNotifyKind::nkOk);
    EXPECT_EQ(outcome.frame, f + 5);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(task->error().empty());
}

TEST_F(FrameTaskManagerTest, AnExceptionInTheInnermostRoutineEndsTheChainWithItsMessage) {
    t.step();
    Journal journal;
    Outcome outcome;
    Task task = FrameTaskManager::StartFrameTaskEx(Outer(&journal, true), Into(outcome));
    const std::int64_t f = Frame();
    t.step(6);
    EXPECT_EQ(outcome.kind, CrNotifyKind::nkError);
    // The failure ends the whole chain in the frame of the throw. The parents get no frame each to
    // unwind, unlike the normal return, which takes until f + 5.
    EXPECT_EQ(outcome.frame, f + 3);
    EXPECT_EQ(task->error(), "disk full");
    EXPECT_EQ(journal.back(), "inner start@" + std::to_string(f + 2)) << "no parent resumes after the error";
    EXPECT_FALSE(FrameTaskManager::IsExists(task));
    // The error reaches the caller only through the callback's kind and task->error(), so code
    // that ignores both will not find a trace in the log.
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning) + t.log().count(engine::LogLevel::Error), 0)
        << "nothing is logged:\n"
        << t.log().dump();
}

FrameTask WaitInside(Journal* journal, float seconds) {
    co_yield Middle(journal, false);  // keeps a parent on the stack while the inner part waits
    journal->push_back(At("before wait"));
    co_yield engine::seconds(seconds);
    journal->push_back(At("after wait"));
}

// Stop() and the timeout only mark the task; the mark is examined when the current wait has run
// out. All cases therefore end in the frame where the wait would have ended anyway, and only the
// reported kind differs.
TEST_F(FrameTaskManagerTest, StopAndDeadlineAreSeenOnlyWhenAWaitEnds) {
    struct Case {
        const char* name;
        float timeout;    // 0: none
        int stopAtFrame;  // frames after the start; -1: no stop
        float waitSeconds;
        CrNotifyKind expected;
    };
    const Case cases[] = {
        {"stop while waiting", 0.0f, 8, 1.0f, CrNotifyKind::nkBreak},
        {"deadline before the wait ends", 2.0f, -1, 5.0f, CrNotifyKind::nkTimeOut},
        {"deadline after the end", 2.0f, -1, 1.0f, CrNotifyKind::nkOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Outcome outcome;
        Task task =
            c.timeout > 0.0f
                ? FrameTaskManager::StartFrameTaskEx(WaitInside(&journal, c.waitSeconds), Into(outcome), c.timeout)
                : FrameTaskManager::StartFrameTaskEx(WaitInside(&journal, c.waitSeconds), Into(outcome));
        // Read in the frame of the start, so the later difference covers the five nested frames as
        // well as the wait.
        const double start = engine::clock().time();
        // With the start at f: middle start f + 1, inner start f + 2, inner end f + 3, middle back
        // f + 4, before wait f + 5.
        t.step(5);  // through middle and inner, back out, up to the wait
        const std::string waiting = At("before wait");
        ASSERT_EQ(journal.back(), waiting);
        const std::int64_t waitFrame = Frame();
        // Counting begins at 5 because five steps are already done, so i is the number of frames
        // since the start, the unit stopAtFrame uses. The limit of 1000 keeps a missing
        // notification from looping forever; the longest case needs about 255 frames.
        for (int i = 5; outcome.calls == 0 && i < 1000; ++i) {
            if (i == c.stopAtFrame) task->Stop();
            t.step();
        }
        EXPECT_EQ(outcome.kind, c.expected);
        EXPECT_EQ(outcome.calls, 1);
        // Converts seconds to frames of 0.02 s. Adding 0.5 rounds to nearest, since the inexact
        // float quotient could otherwise truncate one too low. One second gives 50 frames and five
        // seconds give 250.
        const int waitFrames = static_cast<int>(c.waitSeconds / 0.02f + 0.5f);
        if (c.expected == CrNotifyKind::nkOk) {
            EXPECT_EQ(journal.back(), "after wait@" + std::to_string(waitFrame + waitFrames));
            EXPECT_EQ(outcome.frame, waitFrame + waitFrames);
        } else {
            EXPECT_EQ(journal.back(), waiting) << "the routine does not resume";
            EXPECT_EQ(outcome.frame, waitFrame + waitFrames) << "the wait is never cut short";
        }
        if (c.expected == CrNotifyKind::nkTimeOut) {
            // The deadline was 2 seconds, yet the task is reported only after the full 5-second
            // wait.
            EXPECT_GE(engine::clock().time() - start, 5.0);
        }
        t.step();
    }
}

TEST_F(FrameTaskManagerTest, StopRequestsAndTheirTargets) {
    // Fill the manager so that the last tasks queue.
    bool never = false;
    std::vector<Task> filler;
    // 118 fillers plus plain and keeper make exactly 120, so q1, q2 and q3 have to queue.
    for (int i = 0; i < 118; ++i) filler.push_back(FrameTaskManager::StartFrameTaskEx(Hold(nullptr, "f", &never)));

    Journal journal;
    Outcome plain, keeper, queuedStopped, queuedPlain, queuedTagged;
    // Only the address matters: it is the tag that StopAllCustomFrameTaskEx compares, and the
    // value is never read.
    const int owner = 0;
    Task plainTask = FrameTaskManager::StartFrameTaskEx(Hold(&journal, "plain", &never), Into(plain));
    Task keeperTask =
        FrameTaskManager::StartFrameTaskEx(Hold(&journal, "keeper", &never), Into(keeper), nullptr, 0.0f, true);
    ASSERT_EQ(FrameTaskManager::FrameTaskCount(), 120);
    Task q1 = FrameTaskManager::StartFrameTaskEx(Hold(&journal, "q1", &never), Into(queuedStopped));
    Task q2 = FrameTaskManager::StartFrameTaskEx(Hold(&journal, "q2", &never), Into(queuedPlain));
    Task q3 = FrameTaskManager::StartFrameTaskEx(Hold(&journal, "q3", &never), Into(queuedTagged), &owner);
    ASSERT_FALSE(FrameTaskManager::IsExists(q1));

    q1->Stop();                                          // works on a queued task
    FrameTaskManager::StopCustomFrameTaskEx(q2);         // does not
    FrameTaskManager::StopAllCustomFrameTaskEx(&owner);  // reaches the queued tagged task too
    FrameTaskManager::StopCustomFrameTaskEx(nullptr);
    // The keeper was started with a null tag and is still unstopped below, so a null argument does
    // not match untagged tasks.
    FrameTaskManager::StopAllCustomFrameTaskEx(nullptr);
    RMS::Inst()->IsAbLoading = true;
    FrameTaskManager::StopAllFrameTaskEx();
    // StopAllFrameTaskEx also resets this loading flag, a side effect beyond the task lists that
    // callers may depend on.
    EXPECT_FALSE(RMS::Inst()->IsAbLoading);
    EXPECT_TRUE(plainTask->_stoped);
    EXPECT_FALSE(keeperTask->_stoped) << "notStop tasks ignore StopAll";
    EXPECT_TRUE(plainTask->IsRunning()) << "the stop takes effect at the next resume";

    // The 118 fillers and plain end here, leaving keeper as the only running task.
    t.step();
    EXPECT_EQ(plain.kind, CrNotifyKind::nkBreak);
    EXPECT_EQ(keeper.calls, 0);
    // Stopping freed 119 slots; the queued tasks come in one per frame.
    t.step(3);
    EXPECT_EQ(queuedStopped.kind, CrNotifyKind::nkBreak);
    // q2 sat in the queue during both StopCustomFrameTaskEx and StopAllFrameTaskEx. It was
    // admitted normally and runs on, so neither call reaches a queued task.
    EXPECT_EQ(queuedPlain.calls, 0);
    EXPECT_EQ(queuedTagged.kind, CrNotifyKind::nkBreak) << "its owner's stop reached it in the queue";
    for (const std::string& line : journal) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        EXPECT_NE(line.rfind("q1@", 0), 0u) << "a task stopped while queued never runs its routine";
        EXPECT_NE(line.rfind("q3@", 0), 0u) << "a task stopped while queued never runs its routine";
    }

    // StopAllCustomFrameTaskEx stops tagged running tasks, notStop or not.
    Outcome lateTagged;
    Task taggedNotStop =
        FrameTaskManager::StartFrameTaskEx(Hold(nullptr, "t", &never), Into(lateTagged), &owner, 0.0f, true);
    EXPECT_EQ(taggedNotStop->CustomObj(), &owner);
    FrameTaskManager::StopAllCustomFrameTaskEx(&owner);
    t.step();
    EXPECT_EQ(lateTagged.kind, CrNotifyKind::nkBreak);
    // The same tag was stopped a second time, but a task that has already ended is not notified
    // again.
    EXPECT_EQ(queuedTagged.calls, 1);
    EXPECT_EQ(queuedPlain.calls, 0);
    EXPECT_EQ(keeper.calls, 0);

    // A stop of an ended task changes nothing.
    plainTask->Stop();
    Task done = FrameTaskManager::StartFrameTaskEx(Nothing());
    done->Stop();
    // Stop() leaves the mark untouched once the task has ended, so _stoped does not say that
    // somebody called Stop().
    EXPECT_FALSE(done->_stoped);
    t.step();
    EXPECT_EQ(plain.calls, 1);

    // The same call that had no effect on q2 in the queue works now that it is running.
    FrameTaskManager::StopCustomFrameTaskEx(q2);
    t.step();
    EXPECT_EQ(queuedPlain.kind, CrNotifyKind::nkBreak);
}

FrameTask WaitSeconds(float s) { co_yield engine::seconds(s); }

TEST_F(FrameTaskManagerTest, ElapsedAndPendingTimeFollowGameTimeAndReadZeroOnceEnded) {
    t.step();
    Task task = FrameTaskManager::StartFrameTaskEx(WaitSeconds(1.0f));
    // One step of 0.02 s came before the start, so the start time is game time and not zero.
    EXPECT_FLOAT_EQ(task->_starttime, 0.02f);
    t.step(10);
    // Ten frames of 0.02 s. PendingTime is measured from the routine's last step, and as that was
    // the start itself, both values agree.
    EXPECT_NEAR(task->ElapsedTime(), 0.2f, 1e-5f);
    EXPECT_NEAR(task->PendingTime(), 0.2f, 1e-5f) << "no step since the wait began";
    // 10 + 45 = 55 frames have passed, five more than the 50 the one-second wait needs.
    t.step(45);
    EXPECT_FALSE(task->IsRunning());
    EXPECT_EQ(task->ElapsedTime(), 0.0f);
    EXPECT_EQ(task->PendingTime(), 0.0f);
}

TEST_F(FrameTaskManagerTest, TheStartFormsFillTheRecord) {
    t.step();
    Task timed = FrameTaskManager::StartFrameTaskEx(WaitSeconds(1.0f), 2.0f);
    // The field holds an absolute time, 0.02 at creation plus the 2.0 passed in, whereas a task
    // without a deadline holds 0.
    EXPECT_FLOAT_EQ(timed->_timeout, 2.02f) << "the deadline counts from creation";
    EXPECT_FALSE(timed->_notstop);
    // The second argument's type picks the overload: a float is a timeout, a bool sets notstop.
    Task kept = FrameTaskManager::StartFrameTaskEx(WaitSeconds(1.0f), true);
    EXPECT_TRUE(kept->_notstop);
    EXPECT_EQ(kept->_timeout, 0.0f);
    int owner = 0;
    int calls = 0;
    Task tagged = FrameTaskManager::StartFrameTaskEx(
        WaitSeconds(1.0f), [&calls](const Task&, CrNotifyKind) { ++calls; }, &owner);
    EXPECT_EQ(tagged->CustomObj(), &owner);
    FrameTaskManager::StartFrameTaskEx(Nothing(), [](const Task&, CrNotifyKind) {});
    // The one-second waits take 50 frames; the extra one leaves room without changing the count of
    // one call.
    t.step(51);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameTaskManagerTest, AThrowingCallbackIsSwallowedAndTheTaskStillLeaves) {
    int calls = 0;
    Task task = FrameTaskManager::StartFrameTaskEx(WaitSeconds(0.0f), [&calls](const Task&, CrNotifyKind) {
        ++calls;
        throw std::runtime_error("callback failed");
    });
    t.step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(FrameTaskManager::IsExists(task));
    EXPECT_FALSE(task->IsRunning());
}

// Hands over each kind of engine wait in turn.
FrameTask EngineWaits(Journal* journal, std::shared_ptr<engine::ReadyOp<int>> op, engine::RoutineHandle routine,
                      const bool* flag) {
    co_yield op;
    // op is a shared_ptr parameter held in the coroutine frame, so its result can still be read
    // after the wait. An operation without a result would show up as "op -1".
    journal->push_back(At("op " + std::to_string(op->result().value_or(-1))));
    co_yield routine;
    journal->push_back(At("routine"));
    co_yield engine::until([flag] { return *flag; });
    journal->push_back(At("until"));
    co_yield engine::endOfFrame();
    journal->push_back(At("endOfFrame"));
}

// An otherwise empty component, needed because startRoutine is called on one.
struct FtmRoutineOwner : engine::Component {
    ENGINE_COMPONENT(FtmRoutineOwner, engine::Component)
};

engine::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::nextFrame();
}

TEST_F(FrameTaskManagerTest, EngineWaitsResumeTheTaskWhenTheyComplete) {
    t.step();
    auto* owner = engine::scene::createObject("owner")->addComponent<FtmRoutineOwner>();
    // Started in frame f, before the task, so its four frames run from f and not from the moment
    // the task begins to wait for it.
    engine::RoutineHandle routine = owner->startRoutine(Frames(4));
    bool flag = false;
    Journal journal;
    Outcome outcome;
    const std::int64_t f = Frame();
    FrameTaskManager::StartFrameTaskEx(EngineWaits(&journal, engine::ReadyOp<int>::start(7), routine, &flag),
                                       Into(outcome));
    t.step(6);
    // Set after frame f + 6, so the condition first sees it in f + 7. The end-of-frame wait
    // completes within that same frame, which is why both notes carry the offset 7.
    flag = true;
    t.step(2);
    auto at = [f](const std::string& what, int frames) { return what + "@" + std::to_string(f + frames); };
    EXPECT_EQ(journal, (Journal{at("op 7", 1), at("routine", 4), at("until", 7), at("endOfFrame", 7)}));
    EXPECT_EQ(outcome.kind, CrNotifyKind::nkOk);
}

FrameTask FailingCondition() {
    // The exception comes from the predicate, which the waiting machinery calls while the routine
    // is suspended, so no try block in the coroutine body could catch it.
    co_yield engine::until([]() -> bool { throw std::runtime_error("bad condition"); });
}
FrameTask ThrowsAnything() {
    co_yield nullptr;
    // An int has no what(), so the task falls back to the fixed text "unknown exception".
    throw 42;
}

TEST_F(FrameTaskManagerTest, FailuresOutsideTheBodyEndTheTaskWithAnError) {
    Outcome condition, other;
    Task a = FrameTaskManager::StartFrameTaskEx(FailingCondition(), Into(condition));
    Task b = FrameTaskManager::StartFrameTaskEx(ThrowsAnything(), Into(other));
    t.step(2);
    EXPECT_EQ(condition.kind, CrNotifyKind::nkError);
    EXPECT_EQ(a->error(), "bad condition");
    EXPECT_EQ(other.kind, CrNotifyKind::nkError);
    EXPECT_EQ(b->error(), "unknown exception");
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 0);
}

// A page of a screen: its tasks wait on its own state, as the screens' page changes do.
struct FtmPage : engine::Component {
    ENGINE_COMPONENT(FtmPage, engine::Component)

public:
    FrameTask WaitLoaded(int* asked) {
        // The predicate captures this and reads a member, so it must not be called once the page
        // is gone. The counter makes each call visible.
        co_yield engine::until([this, asked] {
            ++*asked;
            return loaded;
        });
        loaded = false;
    }
    // Has no suspension point: if it were admitted at all, it would write both the journal and the
    // page in that one step.
    FrameTask Open(Journal* journal) {
        journal->push_back(At("open"));
        loaded = true;
        co_return;
    }

    bool loaded = false;
};

TEST_F(FrameTaskManagerTest, AnAbandonedTaskNeverAsksItsConditionAgain) {
    struct Case {
        const char* name;
        bool stop;          // Stop() on the task
        bool destroyOwner;  // its owner destroyed (with or without stopping it first)
        int askedAfter;     // condition calls after the action: the owner is alive until the frame's flush
    };
    const Case cases[] = {
        {"stopped", true, false, 0},
        {"owner stops its tasks and goes", true, true, 0},
        {"owner destroyed without a stop", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FtmPage* page = engine::scene::createObject("page")->addComponent<FtmPage>();
        int asked = 0;
        Outcome outcome;
        // The page given as tag is the only link the manager has to the owner, as the pointer
        // captured in the coroutine is invisible to it.
        Task task = FrameTaskManager::StartFrameTaskEx(page->WaitLoaded(&asked), Into(outcome), page);
        EXPECT_EQ(task->CustomObj(), page);
        t.step(3);
        // The condition is asked once per frame and not during the start call, so three steps give
        // three calls.
        ASSERT_EQ(asked, 3);
        if (c.stop) c.destroyOwner ? FrameTaskManager::StopAllCustomFrameTaskEx(page) : task->Stop();
        if (c.destroyOwner) engine::scene::destroy(&page->object());
        const std::int64_t action = Frame();
        t.step(4);
        EXPECT_EQ(asked, 3 + c.askedAfter) << "the condition reads its owner";
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.kind, CrNotifyKind::nkBreak);
        // A stop ends the wait in the next frame. Destruction alone takes one frame more, because
        // the page still exists when the condition is asked once again, so the end comes at action
        // + 2.
        EXPECT_EQ(outcome.frame, action + 1 + c.askedAfter) << "the wait ends at the next routine phase";
        EXPECT_FALSE(FrameTaskManager::IsExists(task));
        // In the case that keeps its owner the page goes here, and the step below lets the
        // destruction finish before the next case.
        if (!c.destroyOwner) engine::scene::destroy(&page->object());
        t.step();
    }
}

TEST_F(FrameTaskManagerTest, AQueuedTaskOfAnOwnerDestroyedMeanwhileNeverRuns) {
    std::vector<std::unique_ptr<bool>> releases;
    for (std::size_t i = 0; i < FrameTaskManager::MAX_FRAME_TASK_NUM; ++i) {
        releases.push_back(std::make_unique<bool>(false));
        FrameTaskManager::StartFrameTaskEx(Hold(nullptr, "running", releases.back().get()));
    }
    Journal journal;
    Outcome outcome;
    FtmPage* page = engine::scene::createObject("page")->addComponent<FtmPage>();
    Task queued = FrameTaskManager::StartFrameTaskEx(page->Open(&journal), Into(outcome), page);
    ASSERT_FALSE(FrameTaskManager::IsExists(queued));
    engine::scene::destroy(&page->object());
    // Lets the page's destruction complete while the task is still queued, before any slot becomes
    // free.
    t.step();
    *releases[0] = true;
    // The first step ends the released task, the second can take the queued one, and the third is
    // spare.
    t.step(3);
    EXPECT_TRUE(journal.empty()) << "the routine would run on a destroyed owner";
    EXPECT_EQ(outcome.kind, CrNotifyKind::nkBreak);
    EXPECT_FALSE(queued->IsRunning());
}

TEST_F(FrameTaskManagerTest, MakeFrameTaskKeepsTheCapturesAliveAndCostsNoFrame) {
    Journal journal;
    Outcome outcome;
    std::string name = "captured";
    // A coroutine lambda's captures live in the lambda object and not in the coroutine frame. This
    // lambda is a temporary, so without MakeFrameTask keeping it, name would dangle after the
    // first suspension.
    FrameTaskManager::StartFrameTaskEx(MakeFrameTask([name, &journal]() -> FrameTask {
                                           co_yield nullptr;
                                           co_yield Middle(&journal, false);
                                           journal.push_back(name);
                                       }),
                                       Into(outcome));
    // Emptying the local afterwards shows that the routine uses its own captured copy.
    name.clear();
    t.step(6);
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal.back(), "captured");
    EXPECT_EQ(outcome.kind, CrNotifyKind::nkOk);
    // The body yields in frame 0 and hands over Middle in frame 1. Middle starts in 2, Inner runs
    // in 3 and 4, Middle returns in 5, and the body ends in 6.
    EXPECT_EQ(outcome.frame, 6) << "as many frames as the body stepped directly";
}

}  // namespace
