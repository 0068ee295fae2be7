// The home screen at 720x1280 drawn through the capture backend: the hall with its figure over the room's picture
// while the talk box types a line, against filling the same frame with a plain loop in the same loop (target: at
// most 6 times the fill), with the heap allocations of each steady frame (target 0); and building the screen
// (its layout instantiated and wired, its set-up run) against instantiating its layout alone (target: at most 2).
#include "FrameAgainstFill.h"
#include "GlyphWalk.h"
#include "HomeHall.h"
#include "Quick.h"
#include "TargetLines.h"
#include "data/TFacilityData.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMS.h"
#include "ui/home/UI_Home.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const std::u16string kLine =
    u"Let me tell you about the supply run this morning: the cart lost a wheel halfway down the hill.";

void BM_HomeFrameAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        c.renderBackend = capture;
        c.loadFont = true;
    });
    if (!bench::home_hall::OpenHall(t, state, 100)) return;
    UI_Home& home = *UI_Home::Inst();
    auto retype = [&] {
        if (home.StringNowShowIndex() >= static_cast<int>(home.StringToShow().size())) {
            home.SetTalkBoxMessage(kLine);
            home.SetTalkBoxDisplay(true, 0.0f);
        }
    };
    // A round of typing first, so that the glyphs are made.
    for (int i = 0; i < 300; ++i) {
        retype();
        bench::home_hall::StepFrame(t);
    }
    bench::measureFramesAgainstFill(
        state, [&] { bench::home_hall::StepFrame(t); }, retype);
    UI_Home::CloseAndDestroy();
    t.step(2);
}
BENCHMARK(BM_HomeFrameAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

// A running interaction in its room: the figure under touch, the clock and the satisfaction bar written each frame,
// against the same fill. Drawn (rendered:1): at most 6 times the fill; not drawn (rendered:0): the frame's logic
// under 1% of the 22.2 ms frame (budget_pct); no allocation per frame either way. A finished interaction is started
// again between frames, outside the measurement.
void BM_HomeInteractFrameAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    const bool rendered = state.range(0) != 0;
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        if (rendered) c.renderBackend = capture;
        c.loadFont = true;
    });
    if (!bench::home_hall::Install(t)) {
        state.SkipWithError("the home's content could not be installed");
        return;
    }
    GData::mHometownData[0].loungeBg = 2;
    GData::mFacilityLevelDataDic[1] = {.facilityKind = 1, .levelData = {{.level = 1, .param1 = 3}}};
    GData::LoungeLevel = 1;
    TCharacterData card;
    card.CardID = 1;
    card.BagOrder = 1;
    card.BagIndex = 4;
    UI_Home::SetMoraleChar(card);
    UI_Home::Inst()->Show(true);
    UI_Home& home = *UI_Home::Inst();
    if (!t.stepUntil([&] { return home.Initialized() && home.InteractFigure(); }, 600)) {
        state.SkipWithError("the interaction's figure did not show");
        return;
    }
    auto restart = [&] {
        if (home.IsInSkinship()) return;
        home.OnSendInteractStartProtocolResult(0);
        for (int i = 0; i < 600 && !home.IsInSkinship(); ++i) bench::home_hall::StepFrame(t);
    };
    restart();
    for (int i = 0; i < 60; ++i) bench::home_hall::StepFrame(t);
    // Warmed up through a whole interaction, its time-out and the next start: the effects the end and the sweet
    // point show first build their particles and phase entries, once a screen. The drawn run's warm-up frames are
    // drawn only when read (never), so that it costs what the undrawn run's does; its measured frames draw again.
    if (rendered) capture->setDrawnWhenRead(true);
    int ended = 0;
    for (int i = 0; i < 20000 && ended < 2; ++i) {
        if (!home.IsInSkinship()) {
            ++ended;
            restart();
        }
        bench::home_hall::StepFrame(t);
    }
    if (rendered) {
        capture->setDrawnWhenRead(false);
        for (int i = 0; i < 60; ++i) bench::home_hall::StepFrame(t);
    }
    bench::measureFramesAgainstFill(
        state, [&] { bench::home_hall::StepFrame(t); }, restart);
    state.counters["budget_pct"] = state.counters["frame_ms"] / 22.2 * 100.0;
    UI_Home::CloseAndDestroy();
    t.step(2);
}
BENCHMARK(BM_HomeInteractFrameAgainstFill)
    ->ArgName("rendered")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0));

// One build of the screen (shown, loaded, set up, until its first room check) against one instance of its
// layout made alone, each followed by the same frame, in turns in one loop.
void BM_HomeBuildAgainstLayout(benchmark::State& state) {
    engine::testkit::TestEngine t;
    if (!bench::home_hall::Install(t)) {
        state.SkipWithError("the home's content could not be installed");
        return;
    }
    const ResObjPtr holder = std::make_shared<ResObj>();
    bool loaded = false;
    FrameTaskManager::StartFrameTaskEx(RMS::Inst()->LoadEx("UI_Home", holder, nullptr, nullptr),
                                       [&](const auto&, CrNotifyKind) { loaded = true; });
    for (int i = 0; i < 200 && !loaded; ++i) t.step();
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    if (!prefab) {
        state.SkipWithError("the layout did not load");
        return;
    }
    Clock::duration building{}, instancing{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        UI_Home::Inst()->Show(true);
        for (int i = 0; i < 50 && !UI_Home::Inst()->Initialized(); ++i) t.step();
        const auto t1 = Clock::now();
        UI_Home::CloseAndDestroy();
        t.step();
        const auto t2 = Clock::now();
        engine::SceneObject* copy = engine::assets::instantiate(*prefab);
        t.step();
        const auto t3 = Clock::now();
        engine::scene::destroy(copy);
        t.step();
        building += t1 - t0;
        instancing += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = std::chrono::duration<double, std::milli>(building).count() / n;
    state.counters["layout_ms"] = std::chrono::duration<double, std::milli>(instancing).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(building) / std::chrono::duration<double>(instancing);
}
BENCHMARK(BM_HomeBuildAgainstLayout)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string name = run.benchmark_name();
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        if (name.starts_with("BM_HomeFrameAgainstFill"))
            return bench::format(
                "the home, its talk box typing: ratio %.2f (target <= 6) %s; %.3g heap allocations a frame (target 0) "
                "%s",
                ratio, bench::verdict(ratio <= 6.0), allocs, bench::verdict(allocs == 0.0));
        if (name.starts_with("BM_HomeInteractFrameAgainstFill/rendered:1"))
            return bench::format(
                "an interaction drawn: ratio %.2f (target <= 6) %s; %.3g heap allocations a frame (target 0) %s", ratio,
                bench::verdict(ratio <= 6.0), allocs, bench::verdict(allocs == 0.0));
        if (name.starts_with("BM_HomeInteractFrameAgainstFill"))
            return bench::frameShareAndAllocationsLine("an interaction not drawn", bench::counter(run, "budget_pct"),
                                                       1.0, allocs);
        if (name.starts_with("BM_HomeBuildAgainstLayout"))
            return bench::format("the home's build against its layout alone: ratio %.2f (target <= 2) %s", ratio,
                                 bench::verdict(ratio <= 2.0));
        return {};
    });
}
