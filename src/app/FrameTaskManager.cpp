#include "app/FrameTaskManager.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/FramePool.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Engine game time: scaled, fixed within a frame.
float Now() { return static_cast<float>(engine::clock().time()); }

// A task that is over without knowing it yet: stopped, or its owner destroyed.
bool Abandoned(const FrameTaskManager::FrameTaskEx& task) { return task._stoped || task.OwnerGone(); }

// A condition that throws belongs to the task: instead of letting the engine drop the wrapping routine (which
// would leave the task running for ever), the failure ends the wait and is reported as the task's error.
// An abandoned task's condition is not asked again: it typically reads the object that stopped the task while
// being destroyed. The wait ends instead, and the task ends at the resume that follows.
engine::Wait GuardCondition(engine::Wait wait, FrameTaskManager::FrameTaskEx* task, bool* failed) {
    if (wait.kind() != engine::Wait::Kind::Until || !wait.predicate()) return wait;
    return engine::until([predicate = wait.predicate(), task, failed]() {
        if (Abandoned(*task)) return true;
        try {
            return predicate();
        } catch (...) {
            task->_error = engine::describeException(std::current_exception());
        }
        *failed = true;
        return true;
    });
}

}  // namespace

void FrameTaskManager::FrameTaskEx::Stop() {
    if (!_ended) _stoped = true;
}

float FrameTaskManager::FrameTaskEx::ElapsedTime() const { return _ended ? 0.0f : Now() - _starttime; }

float FrameTaskManager::FrameTaskEx::PendingTime() const { return _ended ? 0.0f : Now() - _lastruntime; }

CrExecRes FrameTaskManager::FrameTaskEx::Step() {
    _lastruntime = Now();
    if (!_enmtor && !_stack.empty()) {
        _enmtor = std::move(_stack.back());
        _stack.pop_back();
    }
    if (!_enmtor) return {std::nullopt, CrExecKind::resBreak};
    try {
        if (!_enmtor.MoveNext()) {
            // The parent resumes at the next step, one frame later.
            _enmtor.reset();
            return {std::nullopt, _stack.empty() ? CrExecKind::resBreak : CrExecKind::resContinue};
        }
        FrameTask::Yielded yielded = _enmtor.TakeYielded();
        if (yielded.nested) {
            // The nested routine's first step runs one frame later.
            _stack.push_back(std::move(_enmtor));
            _enmtor = std::move(yielded.nested);
            return {std::nullopt, CrExecKind::resContinue};
        }
        return {std::move(yielded.wait), CrExecKind::resContinue};
    } catch (...) {
        _error = engine::describeException(std::current_exception());
        _enmtor.reset();
        return {std::nullopt, CrExecKind::resError};
    }
}

FrameTaskManager* FrameTaskManager::Singleton() {
    if (FrameTaskManager* manager = s_CroutMgr.get(); manager && !manager->isMarkedForDestroy()) return manager;
    engine::SceneObject* object = engine::scene::createObject("FrameTaskManager");
    engine::scene::dontDestroyOnLoad(object);
    FrameTaskManager* manager = object->addComponent<FrameTaskManager>();
    s_CroutMgr = manager;
    return manager;
}

FrameTaskManager::FrameTaskExPtr FrameTaskManager::StartFrameTaskEx(FrameTask routine) {
    return StartFrameTaskEx(std::move(routine), FrameTaskResNotify(), nullptr, 0.0f, false);
}

FrameTaskManager::FrameTaskExPtr FrameTaskManager::StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify) {
    return StartFrameTaskEx(std::move(routine), std::move(notify), nullptr, 0.0f, false);
}

FrameTaskManager::FrameTaskExPtr FrameTaskManager::StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify,
                                                                    float timeout) {
    return StartFrameTaskEx(std::move(routine), std::move(notify), nullptr, timeout, false);
}

FrameTaskManager::FrameTaskExPtr FrameTaskManager::StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify,
                                                                    const void* custom) {
    return StartFrameTaskEx(std::move(routine), std::move(notify), custom, 0.0f, false);
}

FrameTaskManager::FrameTaskExPtr FrameTaskManager::StartFrameTaskEx(FrameTask routine, FrameTaskResNotify notify,
                                                                    const void* custom, float timeout, bool notStop) {
    return StartBound(std::move(routine), std::move(notify), custom, nullptr, timeout, notStop);
}

FrameTaskManager::FrameTaskExPtr FrameTaskManager::StartBound(FrameTask routine, FrameTaskResNotify notify,
                                                              const void* custom, const engine::Object* owner,
                                                              float timeout, bool notStop) {
    auto task = std::allocate_shared<FrameTaskEx>(engine::FramePoolAllocator<FrameTaskEx>{});
    task->_enmtor = std::move(routine);
    task->_notify = std::move(notify);
    task->_custom = custom;
    // Taken now, while the owner is surely alive: a queued task may be admitted long after it died.
    if (owner) {
        task->_owner = owner;
        task->_bound = true;
    }
    task->_starttime = Now();
    task->_notstop = notStop;
    if (timeout > 0.0f) task->_timeout = task->_starttime + timeout;

    FrameTaskManager* manager = Singleton();
    // A direct start does not look at the queue: a free slot is taken even while older tasks wait.
    if (IsFull(manager->crouts_.size())) {
        manager->queue_.push_back(task);
        return task;
    }
    manager->Admit(task);
    return task;
}

int FrameTaskManager::FrameTaskCount() { return static_cast<int>(Singleton()->crouts_.size()); }

bool FrameTaskManager::IsExists(const FrameTaskExPtr& task) {
    if (!task) return false;
    const auto& running = Singleton()->crouts_;
    return std::find(running.begin(), running.end(), task) != running.end();
}

void FrameTaskManager::StopAllFrameTaskEx() {
    for (const FrameTaskExPtr& task : Singleton()->crouts_) {
        if (!task->_notstop && !task->_ended) task->_stoped = true;
    }
    if (onStopAll) onStopAll();
}

void FrameTaskManager::StopAllCustomFrameTaskEx(const void* custom) {
    if (!custom) return;
    FrameTaskManager* manager = Singleton();
    // Queued ones too: an owner stops its tasks because it is going away, and a queued task admitted later would
    // start on it. Stopped while queued, a task ends at admission before its routine runs.
    auto stop = [custom](const FrameTaskExPtr& task) {
        if (task->_custom == custom && !task->_ended) task->_stoped = true;
    };
    std::for_each(manager->crouts_.begin(), manager->crouts_.end(), stop);
    std::for_each(manager->queue_.begin(), manager->queue_.end(), stop);
}

void FrameTaskManager::StopCustomFrameTaskEx(const FrameTaskExPtr& task) {
    if (!task) return;
    for (const FrameTaskExPtr& running : Singleton()->crouts_) {
        if (running == task && !running->_ended) running->_stoped = true;
    }
}

void FrameTaskManager::update() {
    if (queue_.empty() || IsFull(crouts_.size())) return;
    FrameTaskExPtr task = std::move(queue_.front());
    queue_.pop_front();
    Admit(task);
}

void FrameTaskManager::Admit(const FrameTaskExPtr& task) {
    crouts_.push_back(task);
    engine::RoutineHandle handle = startRoutine(InternalEnumerator(task));
    task->_crout = std::move(handle);
}

engine::Routine FrameTaskManager::InternalEnumerator(FrameTaskExPtr task) {
    CrNotifyKind outcome = CrNotifyKind::nkBreak;
    bool conditionFailed = false;
    for (;;) {
        // Stop and deadline are seen only when the engine resumes the task, never in the middle of a wait (except
        // that a condition wait of an abandoned task ends, see GuardCondition).
        if (Abandoned(*task)) break;
        if (task->_timeout > 0.0f && Now() > task->_timeout) {
            outcome = CrNotifyKind::nkTimeOut;
            break;
        }
        CrExecRes res = task->Step();
        if (res.kind == CrExecKind::resBreak) {
            outcome = CrNotifyKind::nkOk;
            break;
        }
        if (res.kind == CrExecKind::resError) {
            outcome = CrNotifyKind::nkError;
            break;
        }
        if (!res.curr) {
            co_await engine::nextFrame();
            continue;
        }
        engine::Wait wait = GuardCondition(std::move(*res.curr), task.get(), &conditionFailed);
        co_await wait;
        if (conditionFailed) {
            outcome = CrNotifyKind::nkError;
            break;
        }
    }
    Finish(task, outcome);
}

void FrameTaskManager::Finish(const FrameTaskExPtr& task, CrNotifyKind outcome) {
    task->_ended = true;
    engine::Ref<FrameTaskManager> self(this);
    if (task->_notify) {
        try {
            task->_notify(task, outcome);
        } catch (...) {
            // The callback's failure is its own; the task is removed all the same.
        }
    }
    if (self) std::erase(crouts_, task);
}
