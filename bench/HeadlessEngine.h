#pragma once

// Shared by the engine benchmarks: a headless engine on fakes, and a count of heap allocations so that a
// benchmark can show that a steady-state frame allocates nothing. Include it from one source file per program:
// it replaces the program's operator new.
#include "engine/core/Guid.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/testkit/FakeWallClock.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocations{0};

inline engine::EngineConfig headlessConfig() {
    engine::EngineConfig c;
    c.projectSettingsFile.clear();
    c.paths = engine::io::Paths();
    c.settings = std::make_shared<engine::io::MemorySettings>();
    c.wallClock = std::make_shared<engine::testkit::FakeWallClock>();
    c.timeZone = std::make_shared<engine::testkit::FakeTimeZone>();
    c.engineRandomSeed = 0;
    c.guidSource = std::make_shared<engine::CounterGuidSource>();
    c.workerPolicy = engine::WorkerPolicy::Inline;
    return c;
}
}  // namespace bench

// The library's operator delete frees with std::free, which matches.
[[gnu::noinline]] void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
