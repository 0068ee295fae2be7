#include "engine/l2d/Runtime.h"

#include "engine/runtime/Engine.h"

namespace engine::l2d {

namespace {

struct RuntimeState {
    bool initialized = false;
    std::int64_t userTimeMSec = 0;
};

namespace Runtime_cpp {
RuntimeState& state() {
    static RuntimeState current;
    // A fresh engine starts with an uninitialised runtime and its clock at 0.
    static const bool hooked = (addResetHook([] { current = RuntimeState{}; }), true);
    (void)hooked;
    return current;
}
}  // namespace Runtime_cpp

}  // namespace

void initialize() { Runtime_cpp::state().initialized = true; }

// The clock stays as it is: figures that outlive a dispose keep their time.
void dispose() { Runtime_cpp::state().initialized = false; }

bool isInitialized() { return Runtime_cpp::state().initialized; }

void setUserTimeMSec(std::int64_t msec) { Runtime_cpp::state().userTimeMSec = msec; }

std::int64_t userTimeMSec() { return Runtime_cpp::state().userTimeMSec; }

}  // namespace engine::l2d
