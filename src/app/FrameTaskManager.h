#pragma once

#include "app/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Wait.h"

#include <concepts>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// Outcome of a frame task. nkNone is never reported.
enum class CrNotifyKind : int {
    nkNone = 0,
    nkOk = 1,       // the routine chain ran to its end
    nkTimeOut = 2,  // the deadline passed
    nkBreak = 3,    // stopped
    nkError = 4,    // an exception escaped a routine
};

// Result of one step of a task.
enum class CrExecKind : int {
    resBreak = 0,     // nothing left to run
    resContinue = 1,  // yielded, goes on
    resError = 2,     // a routine threw
};

struct CrExecRes {
    std::optional<engine::Wait> curr;  // handed to the engine; none resumes next frame
    CrExecKind kind = CrExecKind::resBreak;
};

// Runs the program's long operations as frame tasks on the engine's routines, adding a cap of running tasks with a
// first-in first-out queue, nested routines stepped here (one stop flag, deadline and exception guard per chain),
// stop requests between steps, an optional deadline and exactly one outcome notification per task.
class FrameTaskManager final : public engine::Component {
    ENGINE_COMPONENT(FrameTaskManager, engine::Component)

public:
    class FrameTaskEx;
    using FrameTaskResNotify = std::function<void(const std::shared_ptr<FrameTaskEx>&, CrNotifyKind)>;

    // More than MAX_FRAME_TASK_NUM - 1 running means full.
    static constexpr std::size_t MAX_FRAME_TASK_NUM = 120;

    // One task. Whoever keeps the pointer the start call returned shares it with the manager's lists.
    class FrameTaskEx {
    public:
        FrameTaskEx() = default;
        FrameTaskEx(const FrameTaskEx&) = delete;
        FrameTaskEx& operator=(const FrameTaskEx&) = delete;

        // Takes effect at the task's next resume (nkBreak); works on a queued task too. Nothing once ended. A wait on
        // a condition ends at the next frame without asking the condition again (its owner may be gone by then).
        void Stop();
        // Until the task has ended; queued tasks and those with a stop pending count as running.
        bool IsRunning() const { return !_ended; }
        const std::string& error() const { return _error; }
        const void* CustomObj() const { return _custom; }
        // A task started for an engine object stops when that object is destroyed, whoever forgot to stop it.
        bool OwnerGone() const { return _bound && !_owner; }
        // The wrapping engine routine; not valid while queued.
        const engine::RoutineHandle& frameTask() const { return _crout; }
        // Seconds of game time since creation / since the last step; 0 once ended.
        float ElapsedTime() const;
        float PendingTime() const;

        // One step of the routine chain.
        CrExecRes Step();

        std::vector<FrameTask> _stack;  // suspended parents, top at the back
        engine::RoutineHandle _crout;
        FrameTask _enmtor;  // stepped next: the task's routine, later the innermost nested one
        FrameTaskResNotify _notify;
        const void* _custom = nullptr;             // owner tag, compared by identity
        engine::Ref<const engine::Object> _owner;  // the owner tag's object, when it is one
        bool _bound = false;                       // _owner was set (a dead one reads null like an unset one)
        std::string _error;                        // empty unless an exception ended the task
        float _starttime = 0.0f;
        float _timeout = 0.0f;  // absolute deadline in game time; 0: none
        float _lastruntime = 0.0f;
        bool _stoped = false;
        bool _ended = false;
        bool _notstop = false;  // ignores StopAllFrameTaskEx
    };
    using FrameTaskExPtr = std::shared_ptr<FrameTaskEx>;

    FrameTaskManager() = default;
    FrameTaskManager(const FrameTaskManager&) = delete;
    FrameTaskManager& operator=(const FrameTaskManager&) = delete;

    // The one manager, created on first use on its own persistent object; a destroyed one is replaced.
    static FrameTaskManager* Singleton();

    // Starting. The routine's first step runs inside the call unless the task is queued, so a routine that never
    // yields has already been notified and removed when the call returns.
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine);
    // The notStop and timeout forms take exactly a bool and a floating-point value, so that an int literal or a
    // captureless lambda cannot slip into the wrong one.
    template <class B>
    requires std::same_as<B, bool>
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine, B notStop) {
        return StartFrameTaskEx(std::move(routine), FrameTaskResNotify(), nullptr, 0.0f, notStop);
    }
    template <std::floating_point T>
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine, T timeout) {
        return StartFrameTaskEx(std::move(routine), FrameTaskResNotify(), nullptr, static_cast<float>(timeout), false);
    }
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify);
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify, float timeout);
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify, const void* custom);
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify, const void* custom,
                                           float timeout, bool notStop);
    // An owner that is an engine object (a screen, a component) binds the task to it: besides being the tag, it is
    // held by a weak reference, and the task ends (nkBreak) at its next resume once the owner is destroyed, never
    // touching it again, also while still queued.
    template <class O>
    requires std::derived_from<O, engine::Object>
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify, const O* owner) {
        return StartBound(std::move(routine), std::move(notify), owner, owner, 0.0f, false);
    }
    template <class O>
    requires std::derived_from<O, engine::Object>
    static FrameTaskExPtr StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify, const O* owner, float timeout,
                                           bool notStop) {
        return StartBound(std::move(routine), std::move(notify), owner, owner, timeout, notStop);
    }

    // Running tasks; the queue is not counted.
    static int FrameTaskCount();
    // In the running list (queued and ended tasks give false).
    static bool IsExists(const FrameTaskExPtr& task);
    // Stops every running task that is not notStop; queued ones are left to be admitted later. Then onStopAll.
    static void StopAllFrameTaskEx();
    // What a stop-all also clears above this layer (the resource loader's open-bundle flag); set by the loader.
    inline static void (*onStopAll)() = nullptr;
    // Stops every task with that owner tag, running or queued, notStop or not. None does nothing.
    static void StopAllCustomFrameTaskEx(const void* custom);
    // Stops that task when it is running; a queued one is not affected.
    static void StopCustomFrameTaskEx(const FrameTaskExPtr& task);

    const std::vector<FrameTaskExPtr>& crouts() const { return crouts_; }
    const std::deque<FrameTaskExPtr>& queue() const { return queue_; }

protected:
    // Admits at most one queued task per frame.
    void update() override;

private:
    static bool IsFull(std::size_t running) { return running > MAX_FRAME_TASK_NUM - 1; }
    // The tag is the owner's own address (what its stop call passes), the object its engine identity.
    static FrameTaskExPtr StartBound(FrameTask routine, FrameTaskResNotify notify, const void* custom,
                                     const engine::Object* owner, float timeout, bool notStop);
    void Admit(const FrameTaskExPtr& task);
    engine::Routine InternalEnumerator(FrameTaskExPtr task);
    void Finish(const FrameTaskExPtr& task, CrNotifyKind outcome);

    inline static engine::Ref<FrameTaskManager> s_CroutMgr;

    std::vector<FrameTaskExPtr> crouts_;  // running, in the order they were admitted
    std::deque<FrameTaskExPtr> queue_;    // waiting for a free slot
};
