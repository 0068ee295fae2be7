// The search teams and the mode menu drawn at 720x1280. Each run measures the screen's frames side by side with
// filling the same frame once, and is repeated, its median read:
//  - five teams out searching, their clocks and preview lines running, with a finished team's report of 48 rewards
//    (twelve rows on three recycled row objects) dragged down and up, a step a frame (target ratio <= 8);
//  - the same frames with nothing drawn: the screen's own logic, target < 1 % of a 22.2 ms frame (0.222 ms);
//  - the mode menu standing still: target <= 0.05 of a full redraw and no heap allocation per frame once warm.

#include "BackAndForth.h"
#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "support/tables/SearchTeamRows.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/explore/UI_SearchTeam.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kMap = 3;  // the search map of support::rows
constexpr std::uint16_t kGroup = 301;
constexpr int kRewards = 48;
constexpr float kStep = 20.0f;
constexpr int kStepsEachWay = 60;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 22.2;

void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

// A player of level 30 with five search teams out on map 3 for three hours, started a minute to an hour and a half
// ago, each with two events on its course; team 0's course found 48 different items.
void FillStore() {
    GData::ResetStore();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    Text(50282, u"set out for {0}");
    Text(50286, u"Not searching.");
    GData::mChanceStrDic.insert_or_assign(70, TTwoTextData{70, u"A chest", u"Found a chest by the old well road"});
    GData::mChanceStrDic.insert_or_assign(80,
                                          TTwoTextData{80, u"A trader", u"Met a trader who sold maps of the hills"});
    GData::mAllSearchTime.clear();
    GData::mAllSearchTime.insert_or_assign(0, 1);
    GData::mAllSearchTime.insert_or_assign(2, 3);
    GData::mAllSearchTime.insert_or_assign(5, 6);
    support::rows::PutSearchMapAndMembers(kGroup, 10);
    GData::mRoleData.roleLV = 30;
    GData::mRoleData.vipRank = 2;
    const auto now = static_cast<std::int32_t>(GFunction::GetUtcNowFixedServerUnix()) + 28800;
    for (std::uint8_t t = 0; t < UI_SearchTeam::kTeamCount; ++t) {
        TSearchTeam& team = GData::mSearchTeam[t];
        team = TSearchTeam{};
        team.charIdx = {1001, 1002, 1003, 1004, 1005};
        team.mapId = kMap;
        team.statekind = 2;
        const std::int32_t elapsed = 60 + 1320 * t;
        team.startTimeStamp = now - elapsed;
        team.hasMember = true;
        GData::mNowSearchTime[t] = 3.0 * 3600.0 - elapsed;
        GData::mSearchTeamEvtDic.insert_or_assign(t,
                                                  std::vector<TSearchEvtData>{GFunction::GetSearchEvtData(kGroup, 7),
                                                                              GFunction::GetSearchEvtData(kGroup, 8)});
    }
    std::vector<TSearchEvtData> found;
    for (int i = 0; i < kRewards; ++i) {
        TSearchEvtData e;
        e.evtStrId = 70;
        e.commItem.itemKind = 6;
        e.commItem.itemPraAy = {1 + i, 1 + i % 3};
        found.push_back(e);
    }
    GData::mSearchTeamEvtDic.insert_or_assign(0, found);
}

void Frame(engine::testkit::TestEngine& t) {
    GFunction::UpdateGameSec(kFrameSeconds);
    t.step();
}

// The screen with its five teams out and team 0's report open, its icons played in; null (and the run skipped) when
// it does not come up.
engine::ScrollView* OpenReport(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillStore();
    UI_SearchTeam::Inst()->OpenSearchTeam();
    if (!t.stepUntil(
            [] {
                return UI_SearchTeam::IsExist() && UI_SearchTeam::Inst()->IsLoaded() &&
                       UI_SearchTeam::Inst()->mIsLoadCompleted;
            },
            600)) {
        state.SkipWithError("the search teams did not load");
        return nullptr;
    }
    UI_SearchTeam& screen = *UI_SearchTeam::Inst();
    screen.RecieveSearchFinish(0, GData::mSearchTeam[0].startTimeStamp);
    // The icons come in one after the other, then the experience counts for a second.
    for (int i = 0; i < 60 * (kRewards / 2 + 3); ++i) Frame(t);
    engine::SceneObject* report = FindUnder(&screen.object(), "G2_Report");
    engine::ScrollView* rewards = FindUnder<engine::ScrollView>(report, "RewardPanel");
    if (!report || !report->activeInHierarchy() || !rewards || screen.mCommItemList.size() < kRewards) {
        state.SkipWithError("the report did not open with its rewards");
        return nullptr;
    }
    return rewards;
}

void CloseReport(engine::testkit::TestEngine& t) {
    UI_SearchTeam::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    t.step(3);
    GData::ResetStore();
}

void Searching(benchmark::State& state, bool drawn) {
    bench::ScreenEngine rig(drawn);
    engine::testkit::TestEngine& t = rig.t;
    engine::ScrollView* rewards = OpenReport(t, state);
    if (!rewards) return;
    bench::BackAndForth drag(kStep, kStepsEachWay);
    bench::measureFramesAgainstFill(state, [&] {
        rewards->moveRelative({0.0f, drag.next(), 0.0f});
        Frame(t);
    });
    CloseReport(t);
}

void BM_SearchTeamsWithReportDragged(benchmark::State& state) { Searching(state, true); }
BENCHMARK(BM_SearchTeamsWithReportDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_SearchTeamsLogic(benchmark::State& state) { Searching(state, false); }
BENCHMARK(BM_SearchTeamsLogic)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_ModeMenuStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    FillStore();
    GData::mPlayerCrusadeData.crusadeState = 1;
    GData::mPlayerCrusadeData.crusadeEnergy(3);
    UI_QuestEntrance::Inst()->Show(true);
    if (!t.stepUntil([] { return UI_QuestEntrance::IsExist() && UI_QuestEntrance::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the mode menu did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) Frame(t);
    bench::measureStillFrames(state, rig, [&] { Frame(t); });
    UI_QuestEntrance::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    t.step(3);
    GData::ResetStore();
}
BENCHMARK(BM_ModeMenuStill)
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
        if (name == "BM_ModeMenuStill") return bench::stillLine(run, "mode menu");
        if (name == "BM_SearchTeamsLogic") {
            const double share = bench::counter(run, "frame_ms") / kFrameBudgetMs;
            return bench::format(
                "five search teams with a report of 48 rewards dragged, nothing drawn: %.4f ms, %.4f of the 22.2 ms "
                "frame (target < 0.01) %s; %.2f heap allocations per frame",
                bench::counter(run, "frame_ms"), share, share < 0.01 ? "holds" : "MISSED", allocs);
        }
        return bench::format(
            "five search teams with a report of 48 rewards dragged against a fill: ratio %.2f (target <= 8) %s; %.2f "
            "heap allocations per frame",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs);
    });
}
