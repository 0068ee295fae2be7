// The own guild's member list drawn at 720x1280 with 50 members, each with a leader card, a level, a job, points and
// a last-online time. Each run measures the list's frames side by side with filling the same frame once, and is
// repeated, its median read:
//  - the list dragged down nearly to its end and back, a step a frame, its seven pooled rows moved and refilled as
//    they pass: target ratio <= 8, no object made and no heap allocation per frame once warm;
//  - the list standing still: target <= 0.05 of a full redraw and no heap allocation per frame.

#include "BackAndForth.h"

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
#include "ui/social/UI_Guild.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using Page = UI_Guild::EShowPage;
constexpr int kMembers = UI_Guild::GUILD_LIST_MAX_COUNT;
constexpr std::uint32_t kSelf = 900;
constexpr float kStep = 40.0f;
// Frames dragged one way before turning: 8,000 px, inside the list's 8,170 of travel (43 rows past the seven shown),
// so that every pooled row is moved and refilled with every member on the way.
constexpr int kStepsEachWay = 200;
static_assert(kStep * kStepsEachWay <= UI_Guild::BOX_SPACING * (kMembers - UI_Guild::SHOW_BOX_COUNT));

void FillGuild() {
    GData::ResetStore();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    UI_Guild::ResetStatics();
    GData::mPlayerLoginInfo.playerID = kSelf;
    GData::mRoleData.guildId = 8001;
    auto own = std::make_shared<TGuildData>();
    own->guildID = 8001;
    own->guildName = u"Lanterns";
    own->guildPicId = 1;
    own->guildMemberCount = kMembers;
    own->guildMemberMaxCount = kMembers;
    own->guildBaseLv = 2;
    GData::mSelfGuildData = own;
    const double now = GFunction::GetUtcNowTimeUnix();
    GData::mGuildMemberDataList.clear();
    for (int i = 0; i < kMembers; ++i) {
        auto m = std::make_shared<TGuildMemberData>();
        m->playerId = kSelf + static_cast<std::uint32_t>(i);
        m->playerName = u"Member " + engine::text::toUtf16(std::to_string(i + 1));
        m->playerLv = static_cast<std::uint32_t>(10 + i % 60);
        m->lastOnline = static_cast<std::uint32_t>(now - 600.0 * (i + 1));
        m->leaderId = static_cast<std::uint16_t>(1 + i % 6);
        m->leaderLv = static_cast<std::uint16_t>(1 + i % 50);
        m->guildRank = i == 0 ? 1 : (i < 5 ? 2 : 0);
        m->guildPoint = 1000 * (kMembers - i);
        GData::mGuildMemberDataList[m->playerId] = m;
    }
}

// The member page as the main page's button opens it; null (and the run skipped) when it does not come up.
engine::ScrollView* OpenList(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillGuild();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::GUILD, [] { UI_Guild::Inst()->Show(true); }, [] { UI_Guild::CloseAndDestroy(); }, u"", true, 1, true,
        true);
    if (!t.stepUntil([] { return UI_Guild::IsExist() && UI_Guild::Inst()->IsLoaded(); }, 600)) {
        state.SkipWithError("the guild screen did not open");
        return nullptr;
    }
    UI_Guild& g = *UI_Guild::Inst();
    // The member list is fetched only when stale; here the store holds it already.
    UI_Guild::mIsNeedGetGuildMemberData = false;
    g.ShowUI(Page::MEMBERLIST);
    t.step(60);
    engine::ScrollView* view = g.ListPanel() ? ComponentOf<engine::ScrollView>(&g.ListPanel()->object()) : nullptr;
    if (g.mShowPage != Page::MEMBERLIST || g.GuildMemberList().size() != static_cast<std::size_t>(kMembers) || !view) {
        state.SkipWithError("the member page did not list its 50 members");
        return nullptr;
    }
    return view;
}

void CloseList(engine::testkit::TestEngine& t) {
    UI_Guild::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    t.step(3);
    UI_Guild::ResetStatics();
    GData::ResetStore();
}

void BM_GuildMembersDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    engine::ScrollView* view = OpenList(t, state);
    if (!view) return;
    bench::measureDraggedList(
        state, *view, {kStep, kStepsEachWay}, [&] { t.step(); }, &UI_Guild::Inst()->object());
    CloseList(t);
}
BENCHMARK(BM_GuildMembersDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_GuildMembersStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenList(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 360);
    CloseList(t);
}
BENCHMARK(BM_GuildMembersStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_GuildMembersStill") return bench::stillLine(run, "guild member list of 50");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double made = bench::counter(run, "objects_made");
        return bench::format(
            "guild member list of 50 dragged down and up against a fill: ratio %.2f (target <= 8) %s; %.0f objects "
            "made (target 0) %s; %.3g heap allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", made, made == 0.0 ? "holds" : "MISSED", allocs,
            allocs == 0.0 ? "holds" : "MISSED");
    });
}
