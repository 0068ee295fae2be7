// The reward result list scrolling through 100 rewards (34 rows), one row further each frame, down to the end and
// back, each frame stepped whole and rendered at 720x1280 through the capture backend, against filling the same
// frame once with a plain loop in the same loop. Target: ratio (frame time / fill time) <= 8. Also reported: the
// scene objects created while scrolling (target 0: the five rows are reused) and heap allocations per frame.
#include "ObjectCount.h"

#include "FrameAgainstFill.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_Result.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRewards = 100;

void BM_ResultListScrollAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    const bool rendered = state.range(0) != 0;
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        if (rendered) c.renderBackend = capture;
        c.loadFont = true;
    });
    ui_test::InstallLayouts(t);
    GData::ResetStore();
    std::vector<TCommItemData> rewards;
    for (int i = 0; i < kRewards; ++i) rewards.push_back(TCommItemData{6, 0, {100 + i, 1}});
    UI_Result* ui = UI_Result::Inst();
    ui->ShowRewardList(rewards, {});
    if (!t.stepUntil([ui] { return ui->IsLoaded(); }, 200)) {
        state.SkipWithError("the list did not load");
        return;
    }
    t.stepFor(0.3);
    engine::Transform* found = ui->object().transform().find("UI_Result/ResultPanel/Panel");
    engine::ScrollView* view = found ? found->object().getComponent<engine::ScrollView>() : nullptr;
    if (!view || ui->RowPool().size() != 5) {
        state.SkipWithError("no list to scroll");
        return;
    }
    const std::size_t objectsAtStart = bench::objectsBelow(found->object());
    const int lastTop = ui->DataRows() - 5;

    int top = 0;
    int direction = 1;
    const int fillsAtStart = ui->RowFills();
    bench::measureFramesAgainstFill(state, [&] {
        if (top + direction < 0 || top + direction > lastTop) direction = -direction;
        top += direction;
        view->moveRelative({0.0f, UI_Result::BOX_SPACING_Y * static_cast<float>(direction), 0.0f});
        t.step();
    });
    const double n = static_cast<double>(state.iterations());
    state.counters["rows_refilled_per_frame"] = static_cast<double>(ui->RowFills() - fillsAtStart) / n;
    state.counters["objects_created"] =
        static_cast<double>(bench::objectsBelow(found->object())) - static_cast<double>(objectsAtStart);
    UI_Result::CloseAndDestroy();
    t.step();
}
// Arg 0 steps the same frames without drawing them: what the list and the rest of the frame cost on their own.
BENCHMARK(BM_ResultListScrollAgainstFill)
    ->ArgName("rendered")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        if (run.run_name.args != "rendered:1") {
            return bench::format(
                "result list scrolling, not drawn: ratio %.2f against a fill; %.1f heap allocations "
                "per frame",
                bench::counter(run, "ratio"), bench::counter(run, "allocs_per_frame"));
        }
        const double ratio = bench::counter(run, "ratio");
        const double created = bench::counter(run, "objects_created");
        return bench::format(
            "result list scrolling against a fill: ratio %.2f (target <= 8) %s; objects created %.0f (target 0) %s; "
            "%.2f rows refilled and %.1f heap allocations per frame",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", created, created == 0.0 ? "holds" : "MISSED",
            bench::counter(run, "rows_refilled_per_frame"), bench::counter(run, "allocs_per_frame"));
    });
}
