#include "engine/l2d/Runtime.h"

#include "engine/runtime/Engine.h"

namespace engine::l2d {

namespace {

struct RuntimeState {
    bool initialized = false;
    std::int64_t userTimeMSec = 0;
};

RuntimeState& state() {
    static RuntimeState current;
    // A fresh engine starts with an uninitialised runtime and its clock at 0.
    static const bool hooked = (addResetHook([] { current = RuntimeState{}; }), true);
    (void)hooked;
    return current;
}

}  // namespace

void initialize() { state().initialized = true; }

// The clock stays as it is: figures that outlive a dispose keep their time.
void dispose() { state().initialized = false; }

bool isInitialized() { return state().initialized; }

void setUserTimeMSec(std::int64_t msec) { state().userTimeMSec = msec; }

std::int64_t userTimeMSec() { return state().userTimeMSec; }

}  // namespace engine::l2d
