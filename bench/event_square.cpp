// The event square's stage page of one group of 100 stages, each row cycling its bonus icons (two bonus flags on
// every stage), rendered at 720x1280 through the capture backend against filling the same frame once with a plain
// loop in the same loop:
//  - the list scrolled a row a frame from its first stage to its last and back, so that every frame recycles a row
//    and fills it again (target ratio <= 8), with no row made while scrolling, at most one bonus cycle alive a row
//    (seven) and no heap allocation per frame after warm-up;
//  - the page standing still, without bonuses and with every row cycling its icons (target ratio <= 0.05, no heap
//    allocation per frame).
#include "ObjectCount.h"
#include "data/TTextData.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ScrollView.h"
#include "ui/event/UI_EventSquare.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kStages = 100;
constexpr std::int32_t kFirstStage = 1000901;
constexpr std::uint8_t kGroup = 1;
constexpr std::uint16_t kBonus = 3;

void FillStore(bool bonus) {
    GData::ResetStore();
    UI_EventSquare::ResetStatics();
    TActStageGroupData group;
    group.groupId = kGroup;
    group.sortIdx = 1;
    group.imgStr = engine::text::PooledText(u"EVB1");
    for (int i = 0; i < kStages; ++i) {
        const std::int32_t id = kFirstStage + i;
        TStageData data;
        data.stageID = id;
        data.stageLevel = static_cast<std::uint16_t>(1 + i);
        data.energyCost = 5;
        data.clearTimes = 3;
        data.clearReward = TCommItemData{1, 0, {0, 100 * (1 + i % 5)}};
        data.rewardListAy = {TCommItemData{1, 0, {0, 100}}};
        GData::mStageDic.insert_or_assign(id, data);
        GData::mActStageDic.insert_or_assign(id, TActStageData{id, kGroup, static_cast<std::uint8_t>(i), u"EVS"});
        GData::mStageNameDic.insert_or_assign(
            id, TTextData{id, u"Festival Trial " + engine::text::toUtf16(std::to_string(i + 1))});
        GData::ReNewStageStat(id, static_cast<std::uint8_t>(i % 3));
        group.stageList.push_back(id);
    }
    GData::mActBannerList = {group};
    GData::mStageBounsDic.insert_or_assign(kBonus, TStageBouns{.bounsId = kBonus,
                                                               .apBouns = 100,
                                                               .expBouns = 150,
                                                               .rankExpBouns = 100,
                                                               .battleDropBouns = 100,
                                                               .moneyBouns = 200,
                                                               .exploreBouns = 100});
    GData::mNowStageBounsId = bonus ? kBonus : 0;
    UI_EventSquare::mBannerIdxData.groupId = kGroup;
}

// The square open on the group's stage page, every row filled; null (the run skipped) when it is not.
UI_EventSquare* OpenStages(engine::testkit::TestEngine& t, benchmark::State& state, bool bonus = true) {
    FillStore(bonus);
    UI_EventSquare::Inst()->OpenEventSquare(kGroup);
    if (!t.stepUntil([] { return UI_EventSquare::IsExist() && UI_EventSquare::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the square did not load");
        return nullptr;
    }
    t.step(120);
    UI_EventSquare* square = UI_EventSquare::Inst();
    if (UI_EventSquare::mStageBoxList.size() != UI_EventSquare::SHOW_BOX_COUNT ||
        square->mNowUpdateListCount != kStages || !square->mStageScrollView) {
        const std::string why = "the stage page did not list every stage on its pooled rows: " +
                                std::to_string(UI_EventSquare::mStageBoxList.size()) + " rows, " +
                                std::to_string(square->mNowUpdateListCount) + " stages";
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    return square;
}

void Close(engine::testkit::TestEngine& t) {
    UI_EventSquare::CloseAndDestroy();
    t.step(3);
    UI_EventSquare::ResetStatics();
    GData::ResetStore();
}

void BM_EventStagesScrolledAgainstFill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    const int tasksBefore = FrameTaskManager::FrameTaskCount();
    UI_EventSquare* square = OpenStages(t, state);
    if (!square) return;
    engine::ScrollView* view = square->mStageScrollView.get();
    // From the first stage to the last one in view, and back, moved as a drag moves it (its place and its clip).
    const int rows = kStages - UI_EventSquare::SHOW_BOX_COUNT + 1;
    int n = 0;
    const auto scroll = [&] {
        const float step = n < rows ? UI_EventSquare::STAGE_SPACING : -UI_EventSquare::STAGE_SPACING;
        n = (n + 1) % (2 * rows);
        view->moveRelative({0.0f, step, 0.0f});
    };
    int tasksAlive = 0;
    const auto frame = [&] {
        t.step();
        tasksAlive = std::max(tasksAlive, FrameTaskManager::FrameTaskCount() - tasksBefore);
    };
    // Two round trips unmeasured, so that every row has been filled and drawn at every place.
    for (int i = 0; i < 4 * rows; ++i) {
        scroll();
        t.step();
    }
    const int refillsBefore = square->mRefillCount;
    const std::size_t objectsBefore = bench::objectsBelow(square->object());
    bench::measureFramesAgainstFill(state, frame, scroll);
    state.counters["objects_made"] =
        static_cast<double>(bench::objectsBelow(square->object())) - static_cast<double>(objectsBefore);
    state.counters["refills_per_frame"] =
        static_cast<double>(square->mRefillCount - refillsBefore) / static_cast<double>(state.iterations());
    state.counters["tasks_alive"] = tasksAlive;
    Close(t);
}
BENCHMARK(BM_EventStagesScrolledAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

void BM_EventStagesStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenStages(t, state, state.range(0) != 0)) return;
    // Where the bonus cycles run, they run on: a still page still turns their icons.
    t.step(300);
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 60);
    Close(t);
}
BENCHMARK(BM_EventStagesStill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_EventStagesStill")
            return bench::stillLine(run, run.run_name.args == "1" ? "event stage page of 100 stages cycling bonus icons"
                                                                  : "event stage page of 100 stages without bonuses");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double made = bench::counter(run, "objects_made");
        const double tasks = bench::counter(run, "tasks_alive");
        return bench::format(
            "event stage page of 100 stages scrolled a row a frame against a fill: ratio %.2f (target <= 8) %s; "
            "%.0f objects made (target 0) %s; %.0f bonus cycles alive at most (target <= 7) %s; %.2f refills a "
            "frame; %.3g heap allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", made, made == 0.0 ? "holds" : "MISSED", tasks,
            tasks <= 7.0 ? "holds" : "MISSED", bench::counter(run, "refills_per_frame"), allocs,
            allocs == 0.0 ? "holds" : "MISSED");
    });
}
