// The tween phase with 5,000 running tweens (floats, 2D and 3D vectors and colours, every ease in turn, a quarter
// of them on delays still counting, all long enough not to end), stepped as the frame steps it. Target: under 1%
// of a 22.2 ms frame (45 frames per second), reported as `frame_share` (the phase's mean time over 22.2 ms), with
// no heap allocation per frame once the tweens run (`allocs/frame`). Beside it, one frame of an empty engine,
// so that the phase's cost can be read against the frame's own in the same run.
#include "HeadlessEngine.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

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
                tw = tween::to<Color>([&t, i] { return t.colours[i]; },
                                      [&t, i](const Color& v) { t.colours[i] = v; }, Color{1, 0, 0, 1}, seconds);
                break;
        }
        tw.ease(1 + i % tween::kLastEaseNumber);
        if (i % 4 == 3) tw.delay(1.0e4f);
    }
}

void BM_TweenPhase_5000(benchmark::State& state) {
    Engine engine(bench::headlessConfig());
    Targets targets;
    startTweens(targets);
    engine.step(kFrameMicros);  // every tween has taken its first step and read its start
    engine.step(kFrameMicros);
    tween::TweenSystem& tweens = engine.tweens();
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        tweens.run();
        benchmark::DoNotOptimize(targets.floats.data());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::g_allocations.load() - before) / frames;
    state.counters["running"] = tween::activeCount();
    // Seconds per phase over the frame's 22.2 ms; the target is below 0.01.
    state.counters["frame_share"] =
        benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine(bench::headlessConfig());
    engine.step(kFrameMicros);
    for (auto _ : state) engine.step(kFrameMicros);
}

BENCHMARK(BM_TweenPhase_5000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
