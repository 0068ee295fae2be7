#pragma once

#include "engine/runtime/Engine.h"

// Registers a class's ResetStatics with the engine's reset hooks, so that what its statics hold in one engine
// never reaches the next. Held by a constant at namespace scope in the class's .cpp: it registers during static
// initialisation, before any engine runs, and keeps the header free of the registration.
class StaticsReset {
public:
    explicit StaticsReset(void (*reset)()) { engine::addResetHook(reset); }
};
