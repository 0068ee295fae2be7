// The friend list drawn at 720x1280 with 100 friends, each with a leader card, a level, a last-online time and a
// greeting (every fourth one long enough to run across its card). Each run measures the list's frames side by side
// with filling the same frame once, and is repeated, its median read:
//  - the list flung from its top to its end and back, fast at first and slowing as a fling does, its seven pooled
//    rows moved and refilled as they pass: target ratio <= 8, at most 7 rows refilled in any frame, no object made
//    and no heap allocation per frame once warm (target 0 each);
//  - the list standing still: target <= 0.05 of a full redraw and no heap allocation per frame.

#include "ObjectCount.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"
#include "ui/social/UI_FriendList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using List = UI_FriendList;
constexpr int kFriends = 100;

void FillFriends() {
    GData::ResetStore();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    GData::mPlayerLoginInfo.playerID = 1234;
    GData::mPlayerLoginInfo.serverGroupID = 3;
    const auto now = static_cast<std::uint32_t>(GFunction::GetUtcNowFixedServerUnix());
    GData::mFriendDataList.clear();
    for (int i = 0; i < kFriends; ++i) {
        TFriendData f;
        f.friendIdx = static_cast<std::uint8_t>(i + 1);
        f.friendId = 200001 + static_cast<std::uint32_t>(i);
        f.friendName = u"Friend " + engine::text::toUtf16(std::to_string(i + 1));
        f.friendLv = static_cast<std::uint32_t>(10 + i % 60);
        f.lastOnline = now - static_cast<std::uint32_t>(600 * (i + 1));
        f.friendLeaderId = static_cast<std::uint16_t>(1 + i % 6);
        f.friendLeaderLv = static_cast<std::uint16_t>(1 + i % 50);
        f.friendLeaderHp = 1000 + static_cast<std::uint32_t>(i);
        f.friendLeaderAtk = static_cast<std::uint16_t>(100 + i);
        f.friendLeaderDef = static_cast<std::uint16_t>(80 + i);
        f.friendMessage =
            i % 4 == 0 ? u"Happy to lend my leader: a long greeting that runs across the card and back" : u"Hi!";
        GData::mFriendDataList.push_back(f);
    }
}

// The friend list as the friend screen's menu opens it, its slide ended; null (and the run skipped) when it does
// not come up.
engine::ScrollView* OpenList(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillFriends();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::FRIEND_LIST, [] { List::Inst()->OpenFriendList(); }, [] { List::Inst()->CloseFriendList(); }, u"", true,
        1, true, true);
    if (!t.stepUntil([] { return List::IsExist() && List::Inst()->IsLoaded() && !List::Inst()->IsListMoving(); },
                     600)) {
        state.SkipWithError("the friend list did not open");
        return nullptr;
    }
    // The cards' pictures settle.
    t.step(60);
    List& list = *List::Inst();
    engine::ScrollView* view = FindUnder<engine::ScrollView>(&list.object(), "ListPanel");
    if (list.mFriendDataList.size() != static_cast<std::size_t>(kFriends) || !view || !list.ListPanel()) {
        state.SkipWithError("the friend list did not list its 100 friends");
        return nullptr;
    }
    return view;
}

void CloseList(engine::testkit::TestEngine& t) {
    List::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    t.step(3);
    GData::ResetStore();
}

void BM_FriendListFlung(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    engine::ScrollView* view = OpenList(t, state);
    if (!view) return;
    List& list = *List::Inst();
    engine::Panel& panel = *list.ListPanel();
    // The list's whole travel: its rows' length less the panel's first seven rows in view.
    const float travel = List::BOX_SPACING * static_cast<float>(kFriends - List::SHOW_BOX_COUNT);
    // A fling each way: 120 px a frame at first, slowing by 2 % a frame to a crawl, then flung again from where it
    // stopped; turned round at either end.
    float speed = 120.0f;
    float direction = 1.0f;
    std::uint64_t fillsBefore = 0;
    std::uint64_t mostFills = 0;
    const auto frame = [&] {
        const float y = -panel.clipOffset().y;
        if ((direction > 0.0f && y >= travel) || (direction < 0.0f && y <= 0.0f)) direction = -direction;
        const float step = std::clamp(speed, 1.0f, 120.0f);
        view->moveRelative({0.0f, direction * std::min(step, direction > 0.0f ? travel - y : y), 0.0f});
        speed = speed < 2.0f ? 120.0f : speed * 0.98f;
        fillsBefore = list.RowFills();
        t.step();
        mostFills = std::max(mostFills, list.RowFills() - fillsBefore);
    };
    // Two trips end to end and back unmeasured, so that every row has been drawn with every kind of card.
    for (int i = 0; i < 2000; ++i) frame();
    const std::size_t before = bench::objectsBelow(list.object());
    const std::uint64_t fillsAtStart = list.RowFills();
    mostFills = 0;
    bench::measureFramesAgainstFill(state, frame);
    state.counters["objects_made"] =
        static_cast<double>(bench::objectsBelow(list.object())) - static_cast<double>(before);
    state.counters["most_rows_refilled"] = static_cast<double>(mostFills);
    state.counters["rows_refilled_per_frame"] =
        static_cast<double>(list.RowFills() - fillsAtStart) / static_cast<double>(state.iterations());
    CloseList(t);
}
BENCHMARK(BM_FriendListFlung)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_FriendListStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenList(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 360);
    CloseList(t);
}
BENCHMARK(BM_FriendListStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_FriendListStill") return bench::stillLine(run, "friend list of 100");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double made = bench::counter(run, "objects_made");
        const double most = bench::counter(run, "most_rows_refilled");
        return bench::format(
            "friend list of 100 flung end to end against a fill: ratio %.2f (target <= 8) %s; at most %.0f rows "
            "refilled in a frame, %.2f on average (target <= 7) %s; %.0f objects made (target 0) %s; %.3g heap "
            "allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", most, bench::counter(run, "rows_refilled_per_frame"),
            most <= 7.0 ? "holds" : "MISSED", made, made == 0.0 ? "holds" : "MISSED", allocs,
            allocs == 0.0 ? "holds" : "MISSED");
    });
}
