// The battle finish screen's main page with nine member boxes whose experience bars run (no level is passed), each
// frame stepped whole and rendered at 720x1280 through the capture backend, against filling the same frame once
// with a plain loop in the same loop. Targets: ratio (frame time / fill time) <= 8, and no heap allocation per frame.
#include "FrameAgainstFill.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/Com_BattleFinish_ExpBox.h"
#include "ui/battle/UI_BattleFinish.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBoxes = 9;

// Nine cards of one level whose requirement no gain reaches, so the bars run without a level-up.
void FillStore() {
    GData::ResetStore();
    TCharLvData lv;
    lv.lv = 5;
    lv.exp = 1000000000u;
    GData::mCharLvDic[5] = lv;
    TPlayerLvData player;
    player.lv = 3;
    player.exp = 1000000000u;
    GData::mPlayerLvDic[3] = player;
    GData::mRoleData.roleLV = 3;
    TBattleCharData row;
    row.charID = 11;
    row.npcID = 501;
    row.rareVal = 3;
    GData::mBattleCharDic[11] = row;
    GData::BattleTeam[0].charIdx.fill(-1);
    GData::BattleTeam[0].friendIdx = 9;
    std::vector<TCharacterData> after;
    for (int i = 0; i < kBoxes; ++i) {
        TCharacterData card;
        card.CardID = 11;
        card.Level = 5;
        card.BagOrder = 1;
        card.BagIndex = static_cast<std::uint8_t>(i + 1);
        card.Index = 1001 + i;
        GData::PlayerCharacterBag.push_back(card);
        GData::BattleTeam[0].charIdx[static_cast<std::size_t>(i)] = card.Index;
        card.Exp = 1000000;
        after.push_back(card);
    }
    UI_BattleFinish::BattleTeamMemberDataUpdate(after);
    UI_BattleFinish::PLAYER_LAST_LEVEL = 3;
}

void BM_BattleFinishBarsAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    const bool rendered = state.range(0) != 0;
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        if (rendered) c.renderBackend = capture;
        c.loadFont = true;
    });
    ui_test::InstallLayouts(t);
    FillStore();
    UI_BattleFinish* ui = UI_BattleFinish::Inst();
    ui->Value_SetBattleFinishData(0, 1000000, 1000000, 1, 0, -1);
    if (!t.stepUntil([ui] { return ui->IsLoaded(); }, 200)) {
        state.SkipWithError("the screen did not load");
        return;
    }
    t.step(2);
    const std::vector<Com_BattleFinish_ExpBox*> boxes = ui->ActiveBoxes();
    if (boxes.size() != kBoxes) {
        state.SkipWithError("not nine boxes");
        return;
    }

    bench::measureFramesAgainstFill(
        state, [&] { t.step(); },
        [&] {
            // A bar that has run its gain starts over, outside the measured part.
            for (Com_BattleFinish_ExpBox* box : boxes)
                if (!box->mRunExp) {
                    box->mExp_Add = 0.0f;
                    box->mExp_Now = 0.0f;
                    box->mRunExp = true;
                }
        });
    UI_BattleFinish::CloseAndDestroy();
    t.step();
}
// Arg 0 steps the same frames without drawing them.
BENCHMARK(BM_BattleFinishBarsAgainstFill)
    ->ArgName("rendered")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double allocs = bench::counter(run, "allocs_per_frame");
        if (run.run_name.args != "rendered:1")
            return bench::format(
                "battle finish bars, not drawn: ratio %.2f against a fill; %.1f heap allocations "
                "per frame (target 0) %s",
                bench::counter(run, "ratio"), allocs, allocs == 0.0 ? "holds" : "MISSED");
        const double ratio = bench::counter(run, "ratio");
        return bench::format(
            "battle finish, nine running boxes against a fill: ratio %.2f (target <= 8) %s; "
            "%.1f heap allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs, allocs == 0.0 ? "holds" : "MISSED");
    });
}
