// The crusade's boss list and the challenge tower's floor list drawn at 720x1280 on long lists: sixty bosses, each
// counting down, and a hundred floors, each with its condition ticker. Each run measures the screen's frames side by
// side with filling the same frame once, and is repeated, its median read:
//  - the boss list dragged down and up, a step a frame, its countdowns running (target ratio <= 8);
//  - the floor list dragged the same way with the ticker moving (target ratio <= 8);
//  - both dragged with no heap allocation per frame once warm (each list dragged through twice unmeasured);
//  - each list standing still, countdowns and ticker running: target <= 0.05 of a full redraw and no heap
//    allocation per frame once warm; the tower also with its ticker standing between two slides.

#include "BackAndForth.h"
#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/crusade/UI_Crusade.h"
#include "ui/versus/tower/UI_ChallengeTower.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kBosses = 60;
constexpr int kFloors = 100;
constexpr float kStep = 20.0f;
// Frames dragged one way before turning: well inside both lists, so that the drag never rests on an end.
constexpr int kStepsEachWay = 300;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The frames of a round of the floors' tickers: three conditions, 6 s each, and a second to spare.
constexpr int kTickerRound = 19 * 60;

void FillStore() {
    GData::ResetStore();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    GData::mPlayerLoginInfo.playerID = 100001;
}

// Sixty running bosses of other players, their ends spread over the next hours, behind the own one.
void FillBosses() {
    GPlayerPrefs::CrusadeActID(1);
    UI_Crusade::ResetStatics();
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    const TCrusadeData act = GFunction::GetCrusadeData(1);
    std::vector<TCrusadeBossInfo>& list = GData::mPlayerCrusadeData.mBossInfoList;
    list.clear();
    for (int i = 0; i < kBosses; ++i) {
        const auto level = static_cast<std::uint16_t>(10 + i * 3);
        const auto left = static_cast<std::uint32_t>(3600 + 97 * i);
        list.push_back({static_cast<std::uint32_t>(i == 0 ? 100001 : 200000 + i),
                        u"Finder " + std::u16string(1, u'A' + i % 26), act.GetBossCharIdByLv(level),
                        static_cast<std::uint64_t>(9000 + i), 400, 600, level, left, now.addSeconds(left), false,
                        false});
    }
    GData::mPlayerCrusadeData.crusadeEnergy(3);
    GData::mPlayerCrusadeData.crusadeEnergyRecTime(GFunction::GetRealTimeTotalSecs() + 600.0);
    GData::mPlayerCrusadeData.crusadeStateEndTime = now.addDays(6);
}

// A hundred floors, copies of the sample's first, every one reached.
bool FillFloors() {
    if (GData::mTowerDataList.empty()) return false;
    const TTowerData first = GData::mTowerDataList.front();
    while (static_cast<int>(GData::mTowerDataList.size()) < kFloors) GData::mTowerDataList.push_back(first);
    GData::mNowTowerFloor = kFloors;
    GData::mTowerAct = 3;
    UI_ChallengeTower::ResetStatics();
    return true;
}

template <class S>
bool Loaded(engine::testkit::TestEngine& t) {
    return t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300);
}

// One frame of the screen: the game clock steps as the app's frame steps it.
void Frame(engine::testkit::TestEngine& t) {
    GFunction::UpdateGameSec(kFrameSeconds);
    t.step();
}

UI_Crusade* OpenCrusade(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillStore();
    FillBosses();
    UI_Crusade::Inst()->Show(true);
    if (!Loaded<UI_Crusade>(t)) {
        state.SkipWithError("the crusade page did not load");
        return nullptr;
    }
    // Past the page's own opening and a first second of countdowns, so that every label has its width.
    for (int i = 0; i < 90; ++i) Frame(t);
    UI_Crusade& page = *UI_Crusade::Inst();
    if (static_cast<int>(page.BossList().size()) < kBosses || !page.BossListView()) {
        state.SkipWithError("the boss list did not fill");
        return nullptr;
    }
    return &page;
}

UI_ChallengeTower* OpenTower(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillStore();
    if (!FillFloors()) {
        state.SkipWithError("the sample tables have no tower floor");
        return nullptr;
    }
    UI_ChallengeTower::Inst()->Show(true);
    if (!Loaded<UI_ChallengeTower>(t)) {
        state.SkipWithError("the challenge tower did not load");
        return nullptr;
    }
    for (int i = 0; i < 90; ++i) Frame(t);
    UI_ChallengeTower& tower = *UI_ChallengeTower::Inst();
    if (tower.DataCount() < kFloors || !tower.ListPanel()) {
        state.SkipWithError("the floor list did not fill");
        return nullptr;
    }
    return &tower;
}

void Close(engine::testkit::TestEngine& t) {
    UI_Crusade::CloseAndDestroy();
    UI_ChallengeTower::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    t.step(3);
    UI_Crusade::ResetStatics();
    UI_ChallengeTower::ResetStatics();
    GData::ResetStore();
}

void BM_CrusadeBossListDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_Crusade* page = OpenCrusade(t, state);
    if (!page) return;
    engine::ScrollView& view = *page->BossListView();
    bench::BackAndForth drag(kStep, kStepsEachWay);
    const auto frame = [&] {
        view.moveRelative({0.0f, drag.next(), 0.0f});
        Frame(t);
    };
    // Down and up twice unmeasured, so that every boss has been drawn.
    for (int i = 0; i < 4 * kStepsEachWay; ++i) frame();
    bench::measureFramesAgainstFill(state, frame);
    Close(t);
}
BENCHMARK(BM_CrusadeBossListDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_CrusadeStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenCrusade(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { Frame(t); }, 360);
    Close(t);
}
BENCHMARK(BM_CrusadeStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_TowerFloorListDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_ChallengeTower* tower = OpenTower(t, state);
    if (!tower) return;
    engine::Panel& panel = *tower->ListPanel();
    bench::BackAndForth drag(kStep, kStepsEachWay);
    const auto frame = [&] {
        engine::widgets::movePanel(panel, {0.0f, drag.next(), 0.0f});
        Frame(t);
    };
    // Down and up twice unmeasured, so that every floor has been drawn.
    for (int i = 0; i < 4 * kStepsEachWay; ++i) frame();
    bench::measureFramesAgainstFill(state, frame);
    Close(t);
}
BENCHMARK(BM_TowerFloorListDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

// With 1, the game clock is held, and with it the ticker between its slides: the page's still frame without it.
void BM_TowerStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenTower(t, state)) return;
    const bool ticker = state.range(0) == 0;
    // A whole round of the ticker first, every floor's every condition shown once (6 s each), so that each label
    // and the capture have had room for the longest of them: the measured frames are warm.
    if (ticker)
        for (int i = 0; i < kTickerRound; ++i) Frame(t);
    bench::measureStillFrames(
        state, rig, [&] { ticker ? Frame(t) : t.step(); }, 360);
    Close(t);
}
BENCHMARK(BM_TowerStill)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const bool crusade = name.rfind("BM_Crusade", 0) == 0;
        const char* what = crusade                    ? "crusade list of 60 counting bosses"
                           : run.run_name.args == "1" ? "challenge tower of 100 floors between its ticker's slides"
                                                      : "challenge tower of 100 floors with its ticker";
        if (name == "BM_CrusadeStill" || name == "BM_TowerStill") return bench::stillLine(run, what);
        return bench::format(
            "%s dragged down and up against a fill: ratio %.2f (target <= 8) %s; %.3g heap allocations per frame "
            "(target 0) %s",
            what, ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs, allocs == 0.0 ? "holds" : "MISSED");
    });
}
