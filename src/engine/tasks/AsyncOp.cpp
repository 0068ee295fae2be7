#include "engine/tasks/AsyncOp.h"

#include "engine/core/Error.h"
#include "engine/tasks/Scheduler.h"

namespace engine {

void AsyncOpBase::begin() { begin(scheduler()); }

void AsyncOpBase::begin(Scheduler& s) {
    if (begun_) return;
    s.registerOp(shared_from_this());
}

}  // namespace engine

namespace engine {
// Stand-in until the runtime provides the running engine's scheduler.
[[gnu::weak]] Scheduler& scheduler() { throw Error("no engine is running"); }
}  // namespace engine
