// The character page on its File page with a sample character's figure over its city picture: each frame stepped
// whole (the page's own per-frame work, the figure's update, the touch test of a pointer held on the figure area,
// the widget layout and draw list), rendered at 720x1280 through the capture
// backend against filling the same frame once with a plain loop in the same loop. Targets: rendered ratio (frame
// time / fill time) <= 6; not drawn, the frame within 3% of the 22.2 ms frame budget (0.666 ms). Also reported: heap
// allocations per frame after warm-up (target 0).
#include "FrameAgainstFill.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "support/ui/SampleFigures.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kBudgetMs = 22.2;

void BM_CharacterInfoFileAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    const bool rendered = state.range(0) != 0;
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        if (rendered) c.renderBackend = capture;
        c.loadFont = true;
    });
    ui_test::InstallLayouts(t);
    GData::ResetStore();
    engine::l2d::initialize();
    std::string error;
    if (!ui_test::InstallSampleFigures(t, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Sample character 1: its figure, a talk group with a line on every sensor, its home city's picture.
    GData::mBattleCharDic[1] = {.charID = 1, .npcID = 1, .picID = 1, .rareVal = 3, .bornCity = 1, .live2DActionId = 1};
    THometownTalkData talk{.groupId = 1, .charId = 1};
    talk.messageList = {{.sensorArea = 0xFFFFFFFFu, .messageId = 1, .actionSetId = 1}};
    GData::mHometownTalkData[1] = talk;
    GData::mL2DActionSetData[1] = {.id = 1, .act = 1};
    std::vector<TCharacterData> cards;
    for (std::uint8_t i = 0; i < 5; ++i) {
        TCharacterData c;
        c.CardID = 1;
        c.Level = 30;
        c.BagOrder = 1;
        c.BagIndex = i;
        c.Index = GFunction::GetCardIndex(1, i);
        cards.push_back(c);
    }
    GData::PlayerCharacterBag = cards;
    UI_CharacterInfomation::ResetPageState();
    UI_CharacterInfomation::SetData(cards, 0);
    UI_CharacterInfomation* ui = UI_CharacterInfomation::Inst();
    ui->Show(true);
    if (!t.stepUntil(
            [ui] {
                return ui->IsLoaded() && !ui->IsLoadingIcon() && !ui->IsLoadingFigure() && !ui->IsLoadingBackground();
            },
            600) ||
        !ui->Live2DModel()) {
        state.SkipWithError("the page or its figure did not load");
        return;
    }
    t.step(30);
    // A pointer held on the figure area: the touch test runs every frame.
    t.input().press(360.0f, 840.0f);
    t.step(10);
    bench::measureFramesAgainstFill(state, [&] { t.step(); });
    t.input().release();
    UI_CharacterInfomation::CloseAndDestroy();
    t.step();
}
// Arg 0 steps the same frames without drawing them: what the page and the rest of the frame cost on their own.
BENCHMARK(BM_CharacterInfoFileAgainstFill)
    ->ArgName("rendered")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double allocs = bench::counter(run, "allocs_per_frame");
        if (run.run_name.args != "rendered:1") {
            const double ms = bench::counter(run, "frame_ms");
            const double share = ms / kBudgetMs * 100.0;
            return bench::format(
                "character page File frame, not drawn: %.3f ms, %.2f%% of the 22.2 ms budget (target < 3%%) %s; "
                "%.1f heap allocations per frame (target 0)",
                ms, share, share < 3.0 ? "holds" : "MISSED", allocs);
        }
        const double ratio = bench::counter(run, "ratio");
        return bench::format(
            "character page File frame against a fill: ratio %.2f (target <= 6) %s; %.1f heap allocations per frame",
            ratio, ratio <= 6.0 ? "holds" : "MISSED", allocs);
    });
}
