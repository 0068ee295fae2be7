// One Engine::step with 1,000 scene objects, each with a component that has an update(), and 120 routines that
// loop on nextFrame(); once with all objects as roots and once nested ten deep. Target: under 0.2 ms per frame.
#include "engine/core/Guid.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeWallClock.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

// Counts heap allocations, so the benchmark can show that a steady-state frame allocates nothing.
namespace {
std::atomic<long long> g_allocations{0};
}

// The library's operator delete frees with std::free, which matches.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

namespace {

using namespace engine;

class Spinner : public Component {
    ENGINE_COMPONENT(Spinner, Component);

public:
    int updates = 0;
    int resumes = 0;

private:
    void update() override { ++updates; }
};

EngineConfig benchConfig() {
    EngineConfig c;
    c.projectSettingsFile.clear();
    c.paths = io::Paths();
    c.settings = std::make_shared<io::MemorySettings>();
    c.wallClock = std::make_shared<testkit::FakeWallClock>();
    c.timeZone = std::make_shared<testkit::FakeTimeZone>();
    c.engineRandomSeed = 0;
    c.guidSource = std::make_shared<CounterGuidSource>();
    c.workerPolicy = WorkerPolicy::Inline;
    return c;
}

void populate(int depth) {
    constexpr int kObjects = 1000;
    constexpr int kRoutines = 120;
    SceneObject* parent = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        if (i % depth == 0) parent = nullptr;
        SceneObject* o = scene::createObject("obj", parent);
        Spinner* s = o->addComponent<Spinner>();
        if (i < kRoutines) {
            s->startRoutine([s]() -> Routine {
                for (;;) {
                    ++s->resumes;
                    co_await nextFrame();
                }
            });
        }
        parent = o;
    }
}

void runFrames(benchmark::State& state, int depth) {
    Engine engine(benchConfig());
    populate(depth);
    engine.step(20'000);  // the start pass and the first merge of the phase lists
    engine.step(20'000);
    const long long before = g_allocations.load();
    for (auto _ : state) engine.step(20'000);
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_EngineStep_1000Roots(benchmark::State& state) { runFrames(state, 1); }
void BM_EngineStep_1000Nested10Deep(benchmark::State& state) { runFrames(state, 10); }

BENCHMARK(BM_EngineStep_1000Roots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep_1000Nested10Deep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
