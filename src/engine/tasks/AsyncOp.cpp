/*
 * Hands an operation to a scheduler once; shared_from_this() needs a shared_ptr owner.
 */
#include "engine/tasks/AsyncOp.h"

#include "engine/tasks/Scheduler.h"

namespace engine {

void AsyncOpBase::begin() { begin(scheduler()); }

void AsyncOpBase::begin(Scheduler& s) {
    if (begun_) return;
    s.registerOp(shared_from_this());
}

}  // namespace engine
