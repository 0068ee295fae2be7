#pragma once

#include "AllocationCount.h"
#include "PlainFill.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

// The measured loop of the screen benchmarks: each iteration runs the benchmark's unmeasured preparation, fills the
// reference frame (PlainFill.h) and then runs the benchmark's frame (its per-frame action and the engine step),
// timing the fill and the frame side by side and counting the frame's heap allocations. Sets the counters fill_ms and
// frame_ms (per iteration), ratio (frame time / fill time) and allocs_per_frame. Like AllocationCount.h, which it
// brings in, it belongs to one source of a program.
namespace bench {

struct FrameSize {
    int width = 720;
    int height = 1280;
};

struct NoPreparation {
    void operator()() const {}
};

// `prepare` runs unmeasured, then `frame` measured, once per iteration.
template <class Frame, class Prepare = NoPreparation>
void measureFramesAgainstFill(benchmark::State& state, Frame&& frame, Prepare&& prepare = {}, FrameSize size = {}) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    using Clock = std::chrono::steady_clock;
    Clock::duration filling{}, stepping{};
    std::uint8_t shade = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        prepare();
        const auto t0 = Clock::now();
        fillFrame(pixels, size.width, size.height, shade++);
        benchmark::DoNotOptimize(pixels.data());
        const auto t1 = Clock::now();
        const std::uint64_t before = bench_alloc::count();
        {
            const bench_alloc::Measured measured;
            frame();
        }
        allocations += bench_alloc::count() - before;
        const auto t2 = Clock::now();
        filling += t1 - t0;
        stepping += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = std::chrono::duration<double, std::milli>(filling).count() / n;
    state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(stepping).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(stepping) / std::chrono::duration<double>(filling);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}

}  // namespace bench
