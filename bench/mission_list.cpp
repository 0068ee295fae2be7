// The mission list drawn at 720x1280 with 20 daily missions, half of them finished (their style and order), each
// with its first prize. Each run measures the screen's frames side by side with filling the same frame once, and is
// repeated, its median read:
//  - the list scrolled down and up, a step a frame, its time labels running (target ratio <= 8), with no object made
//    and no heap allocation per frame once warm (target 0 each);
//  - the list standing still: target <= 0.05 of a full redraw and no heap allocation per frame.

#include "BackAndForth.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_MissionHint.h"
#include "ui/kit/WidgetFind.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kRows = 20;
constexpr float kStep = 20.0f;
// Frames scrolled one way before turning: 2,000 px, inside the 20 rows' 3,400.
constexpr int kStepsEachWay = 100;

void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Twenty daily missions counted by the server, every other one finished, each with a coin or crystal prize.
void FillStore() {
    GData::ResetStore();
    UI_Mission::ResetStatics();
    UI_MissionHint::ResetStatics();
    Text(60073, u"{0} min");
    Text(60074, u"{0} h");
    Text(60075, u"{0} days");
    Text(60076, u"Under a minute");
    for (std::uint16_t id = 1; id <= kRows; ++id) {
        TMissionData row;
        row.ID = id;
        row.Condition.kind = static_cast<std::uint8_t>(EMissionCond::KillMobType);
        row.Condition.Pras = {0, 10};
        row.PrizeAy[0].itemKind = id % 2 == 0 ? 2 : 1;
        row.PrizeAy[0].itemRarity = 1;
        row.PrizeAy[0].itemPraAy = {0, 100 * id};
        GData::mMissionDataDic.insert_or_assign(id, row);
        GData::mMissionStr.insert_or_assign(
            id, TTwoTextData{id, engine::text::PooledText(u"Daily mission " + engine::text::format(u"{0}", id)),
                             engine::text::PooledText(u"Progress counts on every server day.")});
        TMission& m = GMissionMgr::MissionSlots(3)[id - 1u];
        m = {};
        m.mID = id;
        m.nowVal = id % 2 == 0 ? 10 : id / 2;
    }
}

// The list with its 20 rows; null (and the run skipped) when it does not come up.
engine::ScrollView* OpenList(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillStore();
    UI_Mission::Inst()->Show(true);
    if (!t.stepUntil([] { return UI_Mission::IsExist() && UI_Mission::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the mission list did not load");
        return nullptr;
    }
    // The prizes' pictures settle.
    t.step(30);
    UI_Mission& list = *UI_Mission::Inst();
    engine::ScrollView* view = FindUnder<engine::ScrollView>(&list.object(), "P_Missions");
    if (list.TempMissionList().size() != static_cast<std::size_t>(kRows) || !view) {
        state.SkipWithError("the mission list did not show its 20 rows");
        return nullptr;
    }
    return view;
}

void CloseList(engine::testkit::TestEngine& t) {
    UI_Mission::CloseAndDestroy();
    t.step(3);
    UI_Mission::ResetStatics();
    GData::ResetStore();
}

void BM_MissionListScrolled(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    engine::ScrollView* view = OpenList(t, state);
    if (!view) return;
    bench::measureDraggedList(
        state, *view, {kStep, kStepsEachWay}, [&] { t.step(); }, &UI_Mission::Inst()->object());
    CloseList(t);
}
BENCHMARK(BM_MissionListScrolled)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_MissionListStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenList(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 360);
    CloseList(t);
}
BENCHMARK(BM_MissionListStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_MissionListStill") return bench::stillLine(run, "mission list of 20 rows");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double made = bench::counter(run, "objects_made");
        return bench::format(
            "mission list of 20 rows scrolled down and up against a fill: ratio %.2f (target <= 8) %s; %.0f objects "
            "made (target 0) %s; %.3g heap allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", made, made == 0.0 ? "holds" : "MISSED", allocs,
            allocs == 0.0 ? "holds" : "MISSED");
    });
}
