// The client on its login screen, headless, drawing every frame into a capture backend: 10 s of frames at the
// client's frame rate, paced in real time as the client's own loop paces them, and the process's CPU time over
// the wall time of those 10 s. Runs with damage tracking and without it alternate, three of each; the line after
// the table gives both medians. Target: <= 0.05 with damage tracking.
//
// The client starts here in-process on the sample content against the resource peer on loopback (as the start-up
// tests do), and the measurement begins once the login screen is up with its title faded in.
#include "CpuTime.h"
#include "GlyphWalk.h"
#include "Quick.h"
#include "engine/device/Device.h"
#include "engine/render/ItemRevisions.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "support/app/StartupRig.h"
#include "ui/system/UI_Login.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using bench::median;
using bench::processCpuSeconds;

// The quick mode of scripts/bench runs shorter.
const double kSeconds = bench::quick() ? 3.0 : 10.0;
const int kRuns = 3;

void BM_LoginScreenCpuOverWall(benchmark::State& state) {
    // BENCH_ITEM_REVISIONS=off measures the same frames with every item made and read afresh, to compare.
    const char* revisions = std::getenv("BENCH_ITEM_REVISIONS");
    engine::render::useItemRevisions(!revisions || std::string_view(revisions) != "off");
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    support::app::StartupRig rig({}, capture);
    if (!rig.StartToLogin() ||
        !rig.StepUntil([] { return UI_Login::ExistAndVisible() && UI_Login::Inst()->IsShowLogoOK; })) {
        state.SkipWithError("the login screen did not come up");
        return;
    }
    engine::Engine& engine = rig.Engine().engine();
    const int fps = std::max(1, engine::device::device().targetFrameRate());
    const std::int64_t frameMicros = 1'000'000 / fps;
    using Clock = std::chrono::steady_clock;
    std::vector<double> tracked, untracked, drawnShare;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run)
            for (const bool tracking : {true, false}) {
                capture->setDamageTracking(tracking);
                double drawn = 0;
                int frames = 0;
                const auto start = Clock::now();
                const double cpu0 = processCpuSeconds();
                auto due = start;
                while (std::chrono::duration<double>(Clock::now() - start).count() < kSeconds) {
                    engine.step(frameMicros, frameMicros);
                    for (const engine::render::PixelRect& r : capture->lastDamage())
                        drawn += static_cast<double>(r.area());
                    ++frames;
                    due += std::chrono::microseconds(frameMicros);
                    std::this_thread::sleep_until(due);
                }
                const double wall = std::chrono::duration<double>(Clock::now() - start).count();
                (tracking ? tracked : untracked).push_back((processCpuSeconds() - cpu0) / wall);
                if (tracking) drawnShare.push_back(drawn / (static_cast<double>(frames) * 720.0 * 1280.0));
            }
    }
    state.counters["fps"] = fps;
    state.counters["cpu_over_wall"] = median(tracked);
    state.counters["untracked_cpu_over_wall"] = median(untracked);
    state.counters["drawn_share"] = median(drawnShare);
    std::printf(
        "login screen, %g s at %d frames/s: CPU over wall %.4f with damage tracking (target <= 0.05: %s), "
        "%.4f without; %.4f of the frame drawn per frame (medians of %d runs each)\n",
        kSeconds, fps, median(tracked), median(tracked) <= 0.05 ? "holds" : "MISSED", median(untracked),
        median(drawnShare), kRuns);
}

BENCHMARK(BM_LoginScreenCpuOverWall)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
