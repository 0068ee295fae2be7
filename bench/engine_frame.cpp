// One Engine::step with 1,000 scene objects, each with a component that has an update(), and 120 routines that
// loop on nextFrame(); once with all objects as roots and once nested ten deep. Target: under 0.2 ms per frame.
#include "HeadlessEngine.h"
#include "TargetLines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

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
    Engine engine(bench::headlessConfig());
    populate(depth);
    engine.step(20'000);  // the start pass and the first merge of the phase lists
    engine.step(20'000);
    const long long before = bench::g_allocations.load();
    for (auto _ : state) engine.step(20'000);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_EngineStep_1000Roots(benchmark::State& state) { runFrames(state, 1); }
void BM_EngineStep_1000Nested10Deep(benchmark::State& state) { runFrames(state, 10); }

BENCHMARK(BM_EngineStep_1000Roots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep_1000Nested10Deep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const double us = run.GetAdjustedRealTime();
        const double allocs = bench::counter(run, "allocs/frame");
        return bench::format("%s: %.1f us a frame (target < 200) %s; %.2f heap allocations a frame (target 0) %s",
                             run.benchmark_name().c_str(), us, bench::verdict(us < 200.0), allocs,
                             bench::verdict(allocs == 0.0));
    });
}
