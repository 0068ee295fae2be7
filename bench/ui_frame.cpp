// One frame of a 1,500-widget screen: 12 panels, a clipped scroll list of 100 rows (a background, a label and an
// icon each), 40 labels with markup and sprites for the rest. Each frame one label's text changes; the widget
// layout phase and the UI camera's sorted draw list are measured. Target: under 1% of a 22.2 ms frame on one
// core, reported as "budget" (measured time / 222 us, so below 1 holds the target), and no heap allocation in a
// frame where nothing changed ("allocs/frame" of the unchanged run).
#include "Quick.h"
#include "TargetLines.h"
#include "engine/core/Guid.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeWallClock.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
// Shared by the replaced operator new, which adds to it, and runFrames, which reads it just before
// and just after the measured calls and sums the differences. It counts for the whole process,
// start-up and screen building included, so only a difference between two reads means anything.
std::atomic<long long> g_allocations{0};
}

// Replaces the program's global operator new, so allocations made inside the engine are counted
// too; direct malloc calls are not. A size of 0 becomes 1 because malloc(0) may return null, which
// would be taken here for a failed allocation.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

namespace {

using namespace engine;

constexpr double kBudgetMicros = 22'200.0 * 0.01;

// Settings live in memory, clock and time zone are fakes, and the random seed is fixed, so that a
// run does not depend on the machine's own state.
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

// The pointers are borrowed from the scene, not owned. The widget count covers sprites and labels
// only, not panels, rows or the root.
struct Screen {
    Camera* camera = nullptr;
    std::vector<Label*> markupLabels;
    int widgets = 0;
};

Screen buildScreen() {
    Screen s;
    auto atlas = std::make_shared<Atlas>("ui/bench", "", 1024, 1024);
    for (int i = 0; i < 8; ++i) {
        atlas->addSprite({"s" + std::to_string(i), {i * 64.0f, 0, 64, 64}, {8, 8, 8, 8}, {}});
    }
    const AssetRef<Atlas> atlasRef = AssetRef<Atlas>::make("ui/bench", atlas);
    SceneObject* root = UIRoot::create();
    s.camera = root->getComponent<UIRoot>()->camera();
    auto sprite = [&](SceneObject* parent, int i, int depth, SpriteType type) {
        SceneObject* o = scene::createObject("S" + std::to_string(i), parent);
        o->setLayer(5);
        // Lays sprites out 20 to a line; i / 20 is an integer division, taken before the cast. For
        // i = 45 the position is x = 5 * 30 = 150, y = 2 * -30 = -60. Sprites of 60 by 40 on a
        // step of 30 overlap their neighbours.
        o->transform().setLocalPosition({static_cast<float>(i % 20) * 30.0f, static_cast<float>(i / 20) * -30.0f, 0});
        auto* sp = o->addComponent<Sprite>();
        sp->setAtlas(atlasRef);
        sp->setSpriteName("s" + std::to_string(i % 8));
        sp->setType(type);
        sp->setSize(60, 40);
        sp->setDepth(depth);
        ++s.widgets;
        return sp;
    };
    auto label = [&](SceneObject* parent, const std::u16string& text, int depth) {
        SceneObject* o = scene::createObject("L", parent);
        o->setLayer(5);
        auto* l = o->addComponent<Label>();
        l->setFontSize(22);
        l->setSize(300, 30);
        l->setOverflow(Overflow::ClampContent);
        l->setText(text);
        l->setDepth(depth);
        ++s.widgets;
        return l;
    };
    std::vector<SceneObject*> panels;
    // Panel 0 is kept for the scroll list; the later loops pick from panels 1 to 11 with 1 + i %
    // 11.
    for (int p = 0; p < 12; ++p) {
        SceneObject* po = scene::createObject("Panel" + std::to_string(p), root);
        po->setLayer(5);
        po->addComponent<Panel>()->setDepth(p);
        panels.push_back(po);
    }
    // The scroll list: rows under a clipping panel.
    Panel* list = panels[0]->getComponent<Panel>();
    list->setClipping(Clipping::SoftClip);
    list->setClipRegion({0, 0, 600, 800});
    for (int r = 0; r < 100; ++r) {
        SceneObject* row = scene::createObject("Row" + std::to_string(r), panels[0]);
        row->setLayer(5);
        // Rows run down to y = -9900, far past the 800 units of the clip region's height.
        row->transform().setLocalPosition({0, -100.0f * static_cast<float>(r), 0});
        sprite(row, r, 0, SpriteType::Sliced);
        label(row, u"Row " + std::u16string(1, static_cast<char16_t>(u'0' + r % 10)), 1);
        // Taking r + 1 gives the icon another atlas sprite than its row's background, and a place
        // one step further on: row 7 has s7 behind and s0 in front.
        sprite(row, r + 1, 2, SpriteType::Simple);
    }
    for (int i = 0; i < 40; ++i) {
        s.markupLabels.push_back(
            label(panels[1 + i % 11], u"[FFCC00]Lv.[-]12 [b]Name[/b] [00FF00]+300[-]", 10 + i % 3));
    }
    // Ends on the count that sprite() raises: the list gave 300 widgets and the markup labels 40,
    // so this adds 1,160.
    for (int i = 0; s.widgets < 1500; ++i) {
        sprite(panels[1 + i % 11], i, i % 4, i % 5 == 0 ? SpriteType::Sliced : SpriteType::Simple);
    }
    return s;
}

void runFrames(benchmark::State& state, bool changeLabel) {
    Engine engine(benchConfig());
    Screen screen = buildScreen();
    std::vector<DrawCall*> list;
    UISystem& ui = widgets::system();
    // These steps and the first draw list come before the loop, so that the screen's first layout
    // and the growth of the list are not measured.
    engine.step(20'000);
    engine.step(20'000);
    ui.drawList(*screen.camera, list);
    const std::u16string texts[2] = {u"[FFCC00]Lv.[-]12 [b]Name[/b] [00FF00]+300[-]",
                                     u"[FFCC00]Lv.[-]13 [b]Name[/b] [00FF00]+310[-]"};
    std::size_t frame = 0;
    long long allocations = 0;
    double micros = 0.0;
    for (auto _ : state) {
        if (changeLabel) {
            // The labels start with texts[0], so the first pass over them must write texts[1], the
            // next texts[0], and so on. Frame 45 sets label 5 back to texts[0]. The 40 has to
            // equal the number of markup labels, or some frames would set a text already shown.
            // The call stands before the counter and the clock are read, so its own cost is left
            // out of both.
            screen.markupLabels[frame % screen.markupLabels.size()]->setText(texts[(frame / 40) % 2 == 0 ? 1 : 0]);
        }
        ++frame;
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        ui.layout();
        ui.drawList(*screen.camera, list);
        const auto end = std::chrono::steady_clock::now();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        micros += std::chrono::duration<double, std::micro>(end - start).count();
        benchmark::DoNotOptimize(list.data());
    }
    const double perFrame = micros / static_cast<double>(state.iterations());
    state.counters["us/frame"] = perFrame;
    // For example, 111 us a frame gives 0.5.
    state.counters["budget"] = perFrame / kBudgetMicros;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["widgets"] = screen.widgets;
    state.counters["drawCalls"] = static_cast<double>(list.size());
}

void BM_UiFrame_OneLabelChanged(benchmark::State& state) { runFrames(state, true); }
void BM_UiFrame_NothingChanged(benchmark::State& state) { runFrames(state, false); }

BENCHMARK(BM_UiFrame_OneLabelChanged)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UiFrame_NothingChanged)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const double budget = bench::counter(run, "budget");
        const double allocs = bench::counter(run, "allocs/frame");
        // Matched by prefix because the reported name carries suffixes for the repetitions and the
        // aggregate.
        if (run.benchmark_name().starts_with("BM_UiFrame_OneLabelChanged"))
            return bench::format("1,500 widgets, one label changed: %.3f of 1 %% of a frame (target < 1) %s", budget,
                                 bench::verdict(budget < 1.0));
        return bench::format(
            "1,500 widgets, nothing changed: %.3f of 1 %% of a frame (target < 1) %s; %.2f heap allocations a frame "
            "(target 0) %s",
            budget, bench::verdict(budget < 1.0), allocs, bench::verdict(allocs == 0.0));
    });
}
