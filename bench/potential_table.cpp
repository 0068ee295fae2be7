// The potential table of a character with three groups of 16 nodes (48 nodes and their lines), pinched by two
// fingers through the input every frame, their distance growing and shrinking by turns so that the table is scaled
// each frame within its zoom limits, each frame stepped whole:
//  - rendered at 720x1280: frame time against filling the same frame once, side by side (target ratio <= 8);
//  - not drawn: a frame's logic against a 22.2 ms frame;
//  - heap allocations per frame after warm-up (target 0).
#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/InputDriver.h"
#include "engine/testkit/TestEngine.h"
#include "ui/character/UI_PotentialTable.h"
#include "ui/frame/UI_MainBottom.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr double kFrameMs = 22.2;
constexpr std::array<std::uint8_t, 3> kGroups = {1, 2, 3};

// Each group: layer 1 one node, layers 2 to 4 four nodes and layer 5 three, each node needing one of the layer above.
void FillTables() {
    GData::ResetStore();
    constexpr std::array<int, 5> kPerLayer = {1, 4, 4, 4, 3};
    for (std::uint8_t g : kGroups) {
        TPotentialTableData table;
        table.groupID = g;
        for (int layer = 1; layer <= static_cast<int>(kPerLayer.size()); ++layer) {
            const int n = kPerLayer[static_cast<std::size_t>(layer - 1)];
            for (int j = 1; j <= n; ++j) {
                TPotentialNodeData node;
                node.nodeID = static_cast<std::uint8_t>(layer * 10 + j);
                if (layer > 1) {
                    const int above = std::min(j, kPerLayer[static_cast<std::size_t>(layer - 2)]);
                    node.openCondNode = {static_cast<std::uint8_t>((layer - 1) * 10 + above), 0};
                }
                node.costPoint = 1;
                node.skillID = static_cast<std::uint16_t>(g * 100 + node.nodeID);
                node.iconName = u"icon_hint";
                table.potentialDatas.push_back(node);
            }
        }
        GData::mPotentialTableList.push_back(table);
    }
}

// Node objects of the tree, active ones only.
int nodesBelow(const engine::SceneObject& obj) {
    int n = obj.activeSelf() && obj.name().starts_with(UI_PotentialTable::NODE_STR) ? 1 : 0;
    for (const engine::SceneObject* child : obj.children())
        if (child->activeSelf()) n += nodesBelow(*child);
    return n;
}

// Two fingers either side of the screen's centre, moving apart and together a few pixels a frame.
struct Pinch {
    engine::testkit::InputDriver& first;
    engine::testkit::InputDriver& second;
    float half = 150.0f;
    float step = 6.0f;
    static constexpr float kCentreX = 360.0f;
    static constexpr float kY = 700.0f;
    static constexpr float kNear = 90.0f;
    static constexpr float kFar = 300.0f;

    void press() {
        first.press(kCentreX - half, kY);
        second.press(kCentreX + half, kY);
    }
    void operator()(engine::testkit::TestEngine& t) {
        if (half + step < kNear || half + step > kFar) step = -step;
        half += step;
        first.moveTo(kCentreX - half, kY);
        second.moveTo(kCentreX + half, kY);
        t.step();
        second.onFrame();
    }
    void release(engine::testkit::TestEngine& t) {
        first.release();
        second.release();
        t.step();
        second.onFrame();
    }
};

void BM_PotentialTablePinch(benchmark::State& state) {
    const bool rendered = state.range(0) != 0;
    bench::ScreenEngine rig(rendered);
    engine::testkit::TestEngine& t = rig.t;
    const std::shared_ptr<engine::render::CaptureBackend>& capture = rig.capture;
    FillTables();
    // The page lives under the bottom bar, which decides whether a pinch may zoom; its own layout is not needed.
    UI_MainBottom::Inst();
    UI_PotentialTable* table = UI_PotentialTable::Inst();
    table->OpenCollectPotential(std::vector<std::uint8_t>(kGroups.begin(), kGroups.end()));
    if (!t.stepUntil([table] { return table->IsLoaded(); }, 300) || table->IsDataError()) {
        state.SkipWithError("the potential table did not open");
        return;
    }
    t.step(3);
    engine::testkit::InputDriver second(t.engine().inputQueue(), 1);
    Pinch pinch{t.input(), second};
    pinch.press();
    t.step();
    second.onFrame();
    // Warm-up: a few trips between the two distances.
    for (int i = 0; i < 200; ++i) pinch(t);
    const float scaleBefore = table->Scale();
    pinch(t);
    if (table->Scale() == scaleBefore) {
        state.SkipWithError("the pinch does not zoom the table");
        return;
    }
    int zoomed = 0;
    if (nodesBelow(table->object()) != 48) {
        state.SkipWithError("the table does not show 48 nodes");
        return;
    }
    // What the measured frames look like, for a person to check (POTENTIAL_BENCH_CAPTURE=path.png).
    if (const char* path = std::getenv("POTENTIAL_BENCH_CAPTURE"); path && rendered && capture->lastFrame())
        engine::render::writePng(*capture->lastFrame(), path);
    bench::measureFramesAgainstFill(state, [&] {
        const float before = table->Scale();
        pinch(t);
        zoomed += table->Scale() != before ? 1 : 0;
    });
    state.counters["zoomed_share"] = static_cast<double>(zoomed) / static_cast<double>(state.iterations());
    pinch.release(t);
    UI_PotentialTable::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_PotentialTablePinch)
    ->ArgNames({"rendered"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double allocs = bench::counter(run, "allocs_per_frame");
        if (run.run_name.args == "rendered:1") {
            const double ratio = bench::counter(run, "ratio");
            return bench::format(
                "potential table of 48 nodes pinched every frame and drawn against a fill: ratio %.2f (target <= 8) "
                "%s; %.1f heap allocations per frame (target 0) %s; %.0f %% of the frames zoomed",
                ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs, allocs == 0.0 ? "holds" : "MISSED",
                bench::counter(run, "zoomed_share") * 100.0);
        }
        const double frameMs = bench::counter(run, "frame_ms");
        return bench::format(
            "potential table of 48 nodes pinched, logic only: %.3f ms a frame (%.2f %% of 22.2 ms); %.1f heap "
            "allocations per frame",
            frameMs, frameMs / kFrameMs * 100.0, allocs);
    });
}
