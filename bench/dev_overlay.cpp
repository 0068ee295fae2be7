// The debug overlay of debug builds, measured side by side with what it stands against, each run repeated and its
// median read:
//  - 10,000 log lines through DLog into the overlay's console against appending the same lines (made by the same
//    formatter) to a plain string: target ratio <= 3;
//  - the home standing still under the folded overlay (its frame-rate button): target <= 0.05 of a full redraw, no
//    heap allocation per frame;
//  - the log page of a full console scrolled up and down a line a frame against filling the frame once: target
//    ratio <= 8, no heap allocation per frame once warm.

#include "StillOverlay.h"
#include "TargetLines.h"
#include "app/DLog.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "tools/DebugGUI.h"
#include "ui/home/UI_Home.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int kLines = 10'000;

// The overlay's own lines as DLog writes them: a sender, a level and a number.
void WriteLines(int count) {
    for (int i = 0; i < count; ++i) DLog::Log(nullptr, "a log line with a longer text {0}", i);
}

// A debug-build home with the overlay over it, settled; false (and the run skipped) when the home does not come up.
bool OpenHome(engine::testkit::TestEngine& t, benchmark::State& state, DebugGUI*& overlay) {
    const auto show = [] {
        UI_Home::ResetState();
        UI_Home::Inst()->Show(true);
    };
    if (!bench::bringUp(
            t, state, show, [] { return UI_Home::Inst()->Initialized(); }, "the home did not come up"))
        return false;
    t.step(30);
    overlay = engine::scene::createObject("Main")->addComponent<DebugGUI>();
    t.step(30);
    return true;
}

void CloseHome(engine::testkit::TestEngine& t) {
    bench::takeDown(t, [] { UI_Home::ResetState(); });
}

void BM_OverlayLogLines(benchmark::State& state) {
    bench::ScreenEngine rig(false);
    const bool saved = DLog::mIsDebug;
    DLog::mIsDebug = true;
    DebugGUI* overlay = engine::scene::createObject("Main")->addComponent<DebugGUI>();
    rig.t.step();
    double overlaySeconds = 0.0, plainSeconds = 0.0;
    std::string plain;
    for (auto _ : state) {
        overlay->mLog.clear();
        overlay->mLogCount = 0;
        auto start = std::chrono::steady_clock::now();
        WriteLines(kLines);
        overlaySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        plain.clear();
        start = std::chrono::steady_clock::now();
        // The same lines, made by the same formatter, each appended after a line break.
        for (int i = 0; i < kLines; ++i) {
            plain += '\n';
            plain += engine::text::format8("a log line with a longer text {0}", i);
        }
        benchmark::DoNotOptimize(plain.data());
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratio"] = plainSeconds > 0.0 ? overlaySeconds / plainSeconds : 0.0;
    DLog::mIsDebug = saved;
}
BENCHMARK(BM_OverlayLogLines)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_OverlayHomeStill(benchmark::State& state) {
    DebugGUI* overlay = nullptr;
    bench::measureStillOverlay(
        state, [&](engine::testkit::TestEngine& t, benchmark::State& s) { return OpenHome(t, s, overlay); }, CloseHome);
}
BENCHMARK(BM_OverlayHomeStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_OverlayLogScrolled(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    const bool saved = DLog::mIsDebug;
    DLog::mIsDebug = true;
    DebugGUI* overlay = nullptr;
    if (!OpenHome(rig.t, state, overlay)) return;
    WriteLines(100);
    overlay->SetUIMode(DebugGUIMode::ShowLog);
    rig.t.step(3);
    float step = 24.0f;
    const auto frame = [&] {
        // Down to about the console's end and back; the view clamps what lies past it.
        if (overlay->scroll.y + step < 0.0f || overlay->scroll.y + step > 2400.0f) step = -step;
        overlay->scroll.y += step;
        rig.t.step();
    };
    for (int i = 0; i < 250; ++i) frame();
    bench::measureFramesAgainstFill(state, frame);
    DLog::mIsDebug = saved;
    CloseHome(rig.t);
}
BENCHMARK(BM_OverlayLogScrolled)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_OverlayHomeStill") return bench::stillLine(run, "home under the overlay's frame-rate button");
        if (name == "BM_OverlayLogLines") {
            const double ratio = bench::counter(run, "ratio");
            return bench::format(
                "10,000 log lines into the overlay against a plain string: ratio %.2f (target <= 3) %s", ratio,
                ratio <= 3.0 ? "holds" : "MISSED");
        }
        return bench::ratioAndAllocationsLine(run, 8.0);
    });
}
