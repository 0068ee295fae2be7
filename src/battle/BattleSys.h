#pragma once

#include "engine/core/Log.h"

// The battle flow.
class BattleSys {
public:
    // Drops what the last battle left behind. No battle state exists yet.
    static void BattleClear() { engine::log(engine::LogLevel::Info, "BattleSys", "BattleClear"); }
};
