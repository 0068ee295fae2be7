// The strengthen presentation's result frame at 720x1280: the experience bar running, the three stat numbers
// counting, the eight material pictures of the intro still drawn under the panel, each frame stepped whole and
// rendered through the capture backend against filling the same frame once with a plain loop in the same loop.
// Target: ratio (frame time / fill time) <= 8. Also reported: heap allocations per frame after warm-up (target 0);
// a frame with a level step starts its tweens and texts, the frames between are counted with them.
#include "FrameAgainstFill.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_Character_Animation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_GrowthPrintFrameAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        c.renderBackend = capture;
        c.loadFont = true;
    });
    ui_test::InstallLayouts(t);
    GData::ResetStore();
    for (std::uint16_t lv = 1; lv <= 200; ++lv) {
        TCharLvData row;
        row.lv = lv;
        row.exp = 100;
        GData::mCharLvDic.insert_or_assign(lv, row);
    }
    for (std::uint16_t id : {100, 300}) {
        TBattleCharData c;
        c.charID = id;
        c.npcID = id;
        c.rareVal = 4;
        c.hp = {1000, 5000, 10, 120};
        c.atk = {200, 900, 10, 30};
        c.def = {100, 600, 10, 15};
        GData::mBattleCharDic.insert_or_assign(id, c);
    }
    TCharacterData before;
    before.CardID = 100;
    before.Level = 1;
    TCharacterData after = before;
    after.Level = 199;
    after.Exp = 50;
    UI_Character_Animation* ani = UI_Character_Animation::Inst();
    ani->Value_StrengthenAni_Open(before, after, std::make_shared<std::vector<std::uint16_t>>(8, 300), 1, [] {});
    // The intro ends by itself; the bar then runs a level a second, far longer than the measured frames.
    if (!t.stepUntil([ani] { return ani->IsLoaded() && ani->State() == UI_Character_Animation::CS_State::Print; },
                     600)) {
        state.SkipWithError("the result panel did not open");
        return;
    }
    t.step(150);
    // The rig keeps every log line (each sound played logs one); a client's log writes them out and keeps none, so
    // the kept lines are let go unmeasured and their list's growth stays out of the count.
    bench::measureFramesAgainstFill(
        state, [&] { t.step(); }, [&] { t.log().clear(); });
    if (ani->State() != UI_Character_Animation::CS_State::Print) state.SkipWithError("the bar stopped running");
    UI_Character_Animation::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_GrowthPrintFrameAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double ratio = bench::counter(run, "ratio");
        return bench::format(
            "growth result frame against a fill: ratio %.2f (target <= 8) %s; %.2f heap allocations per frame "
            "(target 0)",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", bench::counter(run, "allocs_per_frame"));
    });
}
