// The robbery page drawn at 720x1280 on a weapon page of 200 entries, one to six materials each, some held, with its
// energy recovering and a shield running, both counting down. Each run measures the page's frames side by side with
// filling the same frame once, and is repeated, its median read:
//  - the entries dragged down and up, a step a frame (target ratio <= 8), with no heap allocation per frame once
//    warm (target 0);
//  - the page standing still, both countdowns running: target <= 0.05 of a full redraw and no heap allocation per
//    frame once warm.

#include "BackAndForth.h"
#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kEntries = 200;
constexpr float kStep = 20.0f;
// Frames dragged one way before turning: 6,000 px, well inside the 200 rows' 42,000.
constexpr int kStepsEachWay = 300;

void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

// Two hundred weapon entries of two weapons, each asking one to six of 40 materials of which every third is held;
// the energy at 3 of 5 and recovering in half an hour, a shield up for an hour.
void FillStore() {
    GData::ResetStore();
    UI_Fight::ResetStatic();
    for (const ESortPage page : {ESortPage::Rob_Weapon, ESortPage::Rob_Armor, ESortPage::Rob_Other})
        UI_FilterSortCommon::SetSortData(page, TSortFilterDataSave{});
    for (const auto& [id, kind] : {std::pair{500, 12}, std::pair{501, 25}}) {
        TWeapon w;
        w.weaponID = id;
        w.weaponKind = static_cast<std::uint8_t>(kind);
        GData::mWeaponDic.insert_or_assign(id, w);
    }
    for (std::uint16_t m = 0; m < 40; ++m) {
        TRobItem r;
        r.itemID = static_cast<std::uint16_t>(40001 + m);
        r.rareVal = static_cast<std::uint8_t>(1 + m % 5);
        GData::mRobItemDic.insert_or_assign(r.itemID, r);
        if (m % 3 == 0) GData::mPlayerRobMatItem.insert_or_assign(r.itemID, 1 + m % 2);
    }
    for (int i = 0; i < kEntries; ++i) {
        TRobbery row;
        row.id = static_cast<std::uint16_t>(i + 1);
        row.item = {14, static_cast<std::uint8_t>(1 + i % 5), {500 + i % 2, 1}};
        const int materials = 1 + i % 6;
        // The first a held one, so that every entry is listed.
        row.material[0] = static_cast<std::uint16_t>(40001 + 3 * (i % 13));
        for (int k = 1; k < materials; ++k)
            row.material[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(40001 + (3 * i + k) % 40);
        GData::mRobberyDic.insert_or_assign(row.id, row);
    }
    Text(90011, u"Energy");
    Text(20031, u"Default");
    GData::mPvpData.robAP = 3;
    GData::mPvpData.robMaxAP = 5;
    GData::mPvpData.robAPRecTime = GFunction::GetRealTimeTotalSecs() + 1800.0;
    GData::mPvpData.robStopRecTime = GFunction::GetRealTimeTotalSecs() + 3600.0;
}

// The page on its weapon entries, every entry listed; null (and the run skipped) when it does not come up.
UI_Fight* OpenPage(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillStore();
    UI_Fight::Inst()->Show(true);
    if (!t.stepUntil([] { return UI_Fight::IsExist() && UI_Fight::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the robbery page did not load");
        return nullptr;
    }
    // The rows' pictures and the first second of both countdowns.
    t.step(60);
    UI_Fight& page = *UI_Fight::Inst();
    if (page.mItemList.size() < static_cast<std::size_t>(kEntries) || page.mObjList.empty() || !page.mScrollView) {
        state.SkipWithError("the weapon page did not list every entry");
        return nullptr;
    }
    return &page;
}

void ClosePage(engine::testkit::TestEngine& t) {
    UI_Fight::CloseAndDestroy();
    t.step(3);
    UI_Fight::ResetStatic();
    GData::ResetStore();
}

void BM_RobberyPageDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_Fight* page = OpenPage(t, state);
    if (!page) return;
    bench::measureDraggedList(state, *page->mScrollView, {kStep, kStepsEachWay}, [&] { t.step(); });
    ClosePage(t);
}
BENCHMARK(BM_RobberyPageDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_RobberyPageStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenPage(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 360);
    ClosePage(t);
}
BENCHMARK(BM_RobberyPageStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const char* what = "robbery page of 200 entries with its energy and shield counting down";
        if (run.run_name.function_name == "BM_RobberyPageStill") return bench::stillLine(run, what);
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        return bench::format(
            "%s dragged down and up against a fill: ratio %.2f (target <= 8) %s; %.3g heap allocations per frame "
            "(target 0) %s",
            what, ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs, allocs == 0.0 ? "holds" : "MISSED");
    });
}
