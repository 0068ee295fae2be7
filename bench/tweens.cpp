// The tween phase with 5,000 running tweens (floats, 2D and 3D vectors and colours, every ease in turn, a quarter
// of them on delays still counting, all long enough not to end), stepped as the frame steps it. Target: under 1%
// of a 22.2 ms frame (45 frames per second), reported as `frame_pct` (the phase's mean time as a percentage of
// 22.2 ms), with no heap allocation per frame once the tweens run (`allocs/frame`). Beside it, in the same run,
// the same 5,000 setters called straight from a loop: what the values cost without the library, so that
// `frame_pct` can be read against the machine's state at the time.
#include "HeadlessEngine.h"
#include "Quick.h"
#include "TargetLines.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kTweens = 5000;
constexpr std::int64_t kFrameMicros = 22'200;
constexpr double kFrameSeconds = 0.0222;

struct Targets {
    std::vector<float> floats = std::vector<float>(kTweens);
    std::vector<Vec2> vec2s = std::vector<Vec2>(kTweens);
    std::vector<Vec3> vec3s = std::vector<Vec3>(kTweens);
    std::vector<Color> colours = std::vector<Color>(kTweens);
};

void startTweens(Targets& t) {
    for (int i = 0; i < kTweens; ++i) {
        const float seconds = 1.0e5f + static_cast<float>(i);
        tween::Tween tw;
        switch (i % 4) {
            case 0:
                tw = tween::to<float>([&t, i] { return t.floats[i]; }, [&t, i](float v) { t.floats[i] = v; }, 1.0f,
                                      seconds);
                break;
            case 1:
                tw = tween::to<Vec2>([&t, i] { return t.vec2s[i]; }, [&t, i](const Vec2& v) { t.vec2s[i] = v; },
                                     Vec2{1, 2}, seconds);
                break;
            case 2:
                tw = tween::to<Vec3>([&t, i] { return t.vec3s[i]; }, [&t, i](const Vec3& v) { t.vec3s[i] = v; },
                                     Vec3{1, 2, 3}, seconds);
                break;
            default:
                tw = tween::to<Color>([&t, i] { return t.colours[i]; }, [&t, i](const Color& v) { t.colours[i] = v; },
                                      Color{1, 0, 0, 1}, seconds);
                break;
        }
        tw.ease(1 + i % tween::kLastEaseNumber);
        if (i % 4 == 3) tw.delay(1.0e4f);
    }
}

using Clock = std::chrono::steady_clock;

void reportShare(benchmark::State& state, Clock::duration spent) {
    const double perFrame = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["frame_pct"] = 100.0 * perFrame / kFrameSeconds;
}

void BM_TweenPhase_5000(benchmark::State& state) {
    Engine engine(bench::headlessConfig());
    Targets targets;
    startTweens(targets);
    engine.step(kFrameMicros);  // every tween has taken its first step and read its start
    engine.step(kFrameMicros);
    tween::TweenSystem& tweens = tween::system();
    const long long before = bench::g_allocations.load();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        tweens.run();
        benchmark::DoNotOptimize(targets.floats.data());
    }
    const Clock::duration spent = Clock::now() - start;
    const long long allocations = bench::g_allocations.load() - before;
    reportShare(state, spent);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["running"] = tween::activeCount();
}

// The floor: the same setters through std::function, one call each, values from a linear blend.
void BM_PlainSetters_5000(benchmark::State& state) {
    Targets targets;
    std::vector<std::function<void(float)>> setters;
    setters.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) setters.emplace_back([&targets, i](float v) { targets.floats[i] = v; });
    float t = 0.0f;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        t += 1e-6f;
        for (auto& set : setters) set(t);
        benchmark::DoNotOptimize(targets.floats.data());
    }
    reportShare(state, Clock::now() - start);
}

BENCHMARK(BM_TweenPhase_5000)->Unit(benchmark::kMicrosecond)->Repetitions(bench::repetitions(5));
BENCHMARK(BM_PlainSetters_5000)->Unit(benchmark::kMicrosecond)->Repetitions(bench::repetitions(5));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        if (!run.benchmark_name().starts_with("BM_TweenPhase")) return {};
        return bench::frameShareAndAllocationsLine("tween phase of 5,000 tweens", bench::counter(run, "frame_pct"), 1.0,
                                                   bench::counter(run, "allocs/frame"));
    });
}
