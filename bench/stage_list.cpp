// The city stage list of one city of 100 stages, every box cycling its bonus mark (two bonus flags on every stage),
// rendered at 720x1280 through the capture backend against filling the same frame once with a plain loop in the
// same loop (and the exploration view over a stage's board, standing still while its gauges and the action points'
// countdown run on: no heap allocation per frame):
//  - the list scrolled a row a frame from its first stage to its last and back, so that every frame recycles a box
//    and fills it again (target ratio <= 8), with no box made while scrolling, at most one bonus cycle alive a box
//    (five) however many recycles went before, and no heap allocation per frame after warm-up;
//  - the list standing still, without bonuses and with every box cycling its mark (target ratio <= 0.05, no heap
//    allocation per frame).
#include "ObjectCount.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/tables/SampleData.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/kit/WidgetFind.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kStages = 100;
constexpr std::uint16_t kCity = 1021;
constexpr std::int32_t kFirstStage = 102100;  // the free stages of a city are its id times 100 and up
constexpr std::uint16_t kBonus = 3;
constexpr float kRow = 230.0f;

void FillStore(bool bonus) {
    GData::ResetStore();
    UI_ExploreList::ResetListSaveState();
    GData::PlayerCharacterBagCountMax = 50;
    GData::PlayerWeaponBagCountMax = 50;
    GData::PlayerEquipmentBagCountMax = 50;
    GData::mCityStrDic.insert_or_assign(kCity, TTextUshortIdData{kCity, u"Harbor"});
    for (int i = 0; i < kStages; ++i) {
        const std::int32_t id = kFirstStage + i;
        TStageData data;
        data.stageID = id;
        data.stageKind = 0;
        data.stageFlag = 1;  // replayable, so that cleared stages stay listed
        data.stageLevel = static_cast<std::uint16_t>(1 + i);
        data.energyCost = 5;
        data.clearTimes = 3;
        data.clearReward = TCommItemData{1, 0, {0, 100 * (1 + i % 5)}};
        data.rewardListAy = {TCommItemData{1, 0, {0, 100}}, TCommItemData{6, 1, {1, 1}}};
        GData::mStageDic.insert_or_assign(id, data);
        GData::mStageNameDic.insert_or_assign(
            id, TTextData{id, u"Harbor Trial " + engine::text::toUtf16(std::to_string(i + 1))});
        GData::mStageStatDic.insert_or_assign(id, static_cast<std::uint8_t>(i % 4));
        GData::mStageList.push_back(id);
    }
    GData::mStageBounsDic.insert_or_assign(kBonus, TStageBouns{.bounsId = kBonus,
                                                               .apBouns = 100,
                                                               .expBouns = 150,
                                                               .rankExpBouns = 100,
                                                               .battleDropBouns = 100,
                                                               .moneyBouns = 200,
                                                               .exploreBouns = 100});
    GData::mNowStageBounsId = bonus ? kBonus : 0;
}

// The list open and slid in, every box filled; null (the run skipped) when it is not.
UI_ExploreList* OpenList(engine::testkit::TestEngine& t, benchmark::State& state, bool bonus = true) {
    FillStore(bonus);
    UI_ExploreList& list = *UI_ExploreList::Inst();
    list.mCityId = kCity;
    list.ShowExploreList();
    if (!t.stepUntil([] { return UI_ExploreList::Inst()->IsLoaded() && !UI_ExploreList::Inst()->Sliding(); }, 600)) {
        state.SkipWithError("the list did not load");
        return nullptr;
    }
    t.step(60);
    if (list.Boxes().size() != UI_ExploreList::kBoxCount || list.Entries().size() != kStages) {
        const std::string why =
            "the list did not show every stage on its pooled boxes: " + std::to_string(list.Boxes().size()) +
            " boxes, " + std::to_string(list.Entries().size()) + " stages";
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    return &list;
}

void Close(engine::testkit::TestEngine& t) {
    UI_ExploreList::CloseAndDestroy();
    t.step(3);
    UI_ExploreList::ResetListSaveState();
    GData::ResetStore();
}

void BM_StageListScrolledAgainstFill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    const int tasksBefore = FrameTaskManager::FrameTaskCount();
    UI_ExploreList* list = OpenList(t, state);
    if (!list) return;
    engine::ScrollView* view = FindUnder<engine::ScrollView>(&list->object(), "ListPanel");
    if (!view) {
        state.SkipWithError("the list has no scroll view");
        return;
    }
    // From the first stage to the last one in view, and back, moved as a drag moves it (its place and its clip).
    const int rows = kStages - UI_ExploreList::kBoxCount;
    int n = 0;
    int topsSeen = 0, lastTop = list->mNowDataIdx;
    const auto scroll = [&] {
        const float step = n < rows ? kRow : -kRow;
        n = (n + 1) % (2 * rows);
        view->moveRelative({0.0f, step, 0.0f});
    };
    int tasksAlive = 0;
    const auto frame = [&] {
        t.step();
        tasksAlive = std::max(tasksAlive, FrameTaskManager::FrameTaskCount() - tasksBefore);
        if (list->mNowDataIdx != lastTop) ++topsSeen;
        lastTop = list->mNowDataIdx;
    };
    // Ten round trips unmeasured (a thousand recycles), so that every box has been filled and drawn at every place
    // and any cycle a recycle leaves behind would show in the count.
    int deepest = 0;
    for (int i = 0; i < 20 * rows; ++i) {
        scroll();
        t.step();
        deepest = std::max(deepest, list->mNowDataIdx);
    }
    if (deepest != rows) {
        state.SkipWithError(("the scroll reached row " + std::to_string(deepest)).c_str());
        return;
    }
    const std::size_t objectsBefore = bench::objectsBelow(list->object());
    bench::measureFramesAgainstFill(state, frame, scroll);
    state.counters["objects_made"] =
        static_cast<double>(bench::objectsBelow(list->object())) - static_cast<double>(objectsBefore);
    state.counters["recycles_per_frame"] = static_cast<double>(topsSeen) / static_cast<double>(state.iterations());
    state.counters["tasks_alive"] = tasksAlive;
    Close(t);
}
BENCHMARK(BM_StageListScrolledAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

void BM_StageListStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenList(t, state, state.range(0) != 0)) return;
    // Where the bonus cycles run, they run on: a still list still turns its marks.
    t.step(300);
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 60);
    Close(t);
}
BENCHMARK(BM_StageListStill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

// The exploration view as a stage's board shows it: food and moves at their quota, the player's action points
// below their maximum, so that their recovery countdown runs every frame.
void BM_ExplorationViewStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    GData::ResetStore();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    GData::mRoleData.nowAct = 30;
    GData::mRoleData.maxAct = 120;
    GData::mRoleData.actRecTime = GFunction::GetRealTimeTotalSecs() + 3600.0;
    GStageMgr::mStageStepData.mapMoveQuotaAy = {100, 100};
    GStageAdvMgr::mResNow = {60, 100};
    UI_Explore::Inst()->EnableUpdate(true);
    UI_Explore::Inst()->Show(true);
    if (!t.stepUntil([] { return UI_Explore::IsExist() && UI_Explore::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the exploration view did not load");
        return;
    }
    t.step(120);
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 60);
    UI_Explore::CloseAndDestroy();
    t.step(3);
    GStageAdvMgr::mResNow = {};
    GStageMgr::mStageStepData = {};
    GData::ResetStore();
}
BENCHMARK(BM_ExplorationViewStill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_ExplorationViewStill") return bench::stillLine(run, "exploration view over a board");
        if (name == "BM_StageListStill")
            return bench::stillLine(run, run.run_name.args == "1" ? "city stage list of 100 stages cycling bonus marks"
                                                                  : "city stage list of 100 stages without bonuses");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double made = bench::counter(run, "objects_made");
        const double tasks = bench::counter(run, "tasks_alive");
        return bench::format(
            "city stage list of 100 stages scrolled a row a frame against a fill: ratio %.2f (target <= 8) %s; "
            "%.0f objects made (target 0) %s; %.0f bonus cycles alive at most after 1,000 recycles (target <= 5) "
            "%s; %.2f recycles a frame; %.3g heap allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", made, made == 0.0 ? "holds" : "MISSED", tasks,
            tasks <= 5.0 ? "holds" : "MISSED", bench::counter(run, "recycles_per_frame"), allocs,
            allocs == 0.0 ? "holds" : "MISSED");
    });
}
