// The client's own window backend on a display: three screens, each left to run for 10 s of frames at the client's
// frame rate (paced in real time as the client's loop paces them), five runs each, with the process's CPU time
// over the wall time and, per frame, the time spent in each stage of the window (raster, convert, scale, upload,
// present) and the share of the canvas drawn again. Targets (medians): the home's hall with its figure breathing
// <= 0.10 of a core; the login screen once its title is up (a still screen) <= 0.01; a battle on automatic play
// <= 0.5.
//
// Run it under a display as the client runs, e.g. xvfb-run -a -s "-screen 0 1280x1024x24" window_frame; without one,
// SDL's offscreen video driver stands in. The window is the client's first window on that display, 490x870.
#include "CpuTime.h"
#include "HomeHall.h"
#include "Quick.h"
#include "app/BattleLog.h"
#include "engine/device/Device.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "support/app/StartupRig.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "ui/system/UI_Login.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::render::SdlWindow;
using Clock = std::chrono::steady_clock;

// The quick mode of scripts/bench runs shorter and fewer.
const double kSeconds = bench::quick() ? 3.0 : 10.0;
const int kRuns = bench::quick() ? 3 : 5;
constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;
// The client's first window on a 1280x1024 display.
constexpr int kWindowWidth = 490;
constexpr int kWindowHeight = 870;

using bench::median;
using bench::processCpuSeconds;

std::shared_ptr<SdlWindow> openWindow(benchmark::State& state) {
    std::string error;
    std::shared_ptr<SdlWindow> window =
        SdlWindow::open("window benchmark", kCanvasWidth, kCanvasHeight, &error, {0.0f, {kWindowWidth, kWindowHeight}});
    if (!window) state.SkipWithError(("no window: " + error).c_str());
    return window;
}

// Runs of kSeconds of frames paced at the device's frame rate; prints and records the medians.
void measure(benchmark::State& state, const char* screen, double target, SdlWindow& window,
             const std::function<void(std::int64_t frameMicros)>& frame) {
    const int fps = std::max(1, engine::device::device().targetFrameRate());
    const std::int64_t frameMicros = 1'000'000 / fps;
    std::vector<double> load, raster, convert, scale, upload, present, presented, drawn;
    for (auto _ : state)
        for (int run = 0; run < kRuns; ++run) {
            window.resetStageTimes();
            const auto start = Clock::now();
            const double cpu0 = processCpuSeconds();
            auto due = start;
            while (std::chrono::duration<double>(Clock::now() - start).count() < kSeconds) {
                frame(frameMicros);
                due += std::chrono::microseconds(frameMicros);
                std::this_thread::sleep_until(due);
            }
            const double wall = std::chrono::duration<double>(Clock::now() - start).count();
            load.push_back((processCpuSeconds() - cpu0) / wall);
            const SdlWindow::StageTimes& s = window.stageTimes();
            const double frames = static_cast<double>(std::max<std::int64_t>(1, s.frames));
            raster.push_back(s.raster * 1e3 / frames);
            convert.push_back(s.convert * 1e3 / frames);
            scale.push_back(s.scale * 1e3 / frames);
            upload.push_back(s.upload * 1e3 / frames);
            present.push_back(s.present * 1e3 / frames);
            presented.push_back(static_cast<double>(s.presented) / frames);
            drawn.push_back(s.drawnPixels / (frames * kCanvasWidth * kCanvasHeight));
        }
    const engine::render::WindowSize size = window.windowSize();
    state.counters["cpu_over_wall"] = median(load);
    state.counters["raster_ms"] = median(raster);
    state.counters["convert_ms"] = median(convert);
    state.counters["scale_ms"] = median(scale);
    state.counters["upload_ms"] = median(upload);
    state.counters["present_ms"] = median(present);
    state.counters["presented_share"] = median(presented);
    state.counters["drawn_share"] = median(drawn);
    std::printf(
        "%s in a %dx%d window, %g s at %d frames/s: CPU over wall %.4f (target <= %.2f: %s); per frame (ms) raster "
        "%.3f, convert %.3f, scale %.3f, upload %.3f, present %.3f; %.3f of the frames presented, %.4f of the canvas "
        "drawn per frame (medians of %d runs)\n",
        screen, size.width, size.height, kSeconds, fps, median(load), target,
        median(load) <= target ? "holds" : "MISSED", median(raster), median(convert), median(scale), median(upload),
        median(present), median(presented), median(drawn), kRuns);
}

// The home's hall with its figure, as bench/home_frame sets it up, settled.
void BM_WindowHome(benchmark::State& state) {
    auto window = openWindow(state);
    if (!window) return;
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        c.renderBackend = window;
        c.loadFont = true;
    });
    if (!bench::home_hall::OpenHall(t, state, 300)) return;
    measure(state, "home with its figure", 0.10, *window, [&](std::int64_t) { bench::home_hall::StepFrame(t); });
    UI_Home::CloseAndDestroy();
    t.step(2);
}
BENCHMARK(BM_WindowHome)->Iterations(1)->Unit(benchmark::kSecond);

// The login screen once its title has faded in: nothing on it moves.
void BM_WindowStill(benchmark::State& state) {
    auto window = openWindow(state);
    if (!window) return;
    support::app::StartupRig rig({}, window);
    if (!rig.StartToLogin() ||
        !rig.StepUntil([] { return UI_Login::ExistAndVisible() && UI_Login::Inst()->IsShowLogoOK; })) {
        state.SkipWithError("the login screen did not come up");
        return;
    }
    engine::Engine& engine = rig.Engine().engine();
    for (int i = 0; i < 100; ++i) engine.step(22'222, 22'222);
    measure(state, "login screen (still)", 0.01, *window,
            [&](std::int64_t frameMicros) { engine.step(frameMicros, frameMicros); });
}
BENCHMARK(BM_WindowStill)->Iterations(1)->Unit(benchmark::kSecond);

// A battle of six against six on its screen, on automatic play, past its opening.
void BM_WindowBattle(benchmark::State& state) {
    auto window = openWindow(state);
    if (!window) return;
    battlerig::BattleRig rig([&](engine::EngineConfig& c) {
        c.renderBackend = window;
        c.loadFont = true;
    });
    battlerig::SampleBattle battle(rig, {.seed = 7, .memberLevel = 60, .monsterLevel = 60, .screen = true});
    if (!battle.Start()) {
        state.SkipWithError("the battle did not start on its screen");
        return;
    }
    BattleLog::detach();
    rig.Step(450);
    measure(state, "battle on automatic play", 0.5, *window, [&](std::int64_t) { rig.Step(1); });
    state.counters["decided"] = battle.Decided() ? 1 : 0;
}
BENCHMARK(BM_WindowBattle)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (!SdlWindow::displayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
