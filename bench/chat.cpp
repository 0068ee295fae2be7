// The chat window drawn at 720x1280 over a full lobby: 200 messages (the log's cap) from four players, short and
// wrapped texts with a sticker now and then. Each run measures the window's frames side by side with filling the
// same frame once, and is repeated, its median read:
//  - the lobby dragged up and down between its ends, a row and a half a frame, the row pool refilled as it goes:
//    target ratio <= 8, no object made and no heap allocation per frame once warm (target 0 each);
//  - the lobby standing still: target <= 0.05 of a full redraw and no heap allocation per frame.

#include "ObjectCount.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Chat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kMessages = 200;
constexpr std::uint32_t kMe = 4242;
constexpr float kStep = 1.5f * UI_Chat::CHAT_OBJECT_GAP;

// The lobby's 200 messages, the newest a minute ago, one every minute before it; every seventh a sticker, every
// third long enough to wrap.
void FillLobby() {
    GData::ResetStore();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    GFunction::ClearChatLog();
    GData::mPlayerLoginInfo.playerID = kMe;
    GData::mRoleData.roleName = u"Me";
    const char16_t* names[] = {u"Aria", u"Bea", u"Cole", u"Dax"};
    for (std::uint32_t id = 0; id < 4; ++id) GFunction::SetPlayerNameToCache(31 + id, names[id]);
    const double now = GFunction::GetUtcNowFixedServerUnix();
    for (int i = 0; i < kMessages; ++i) {
        TChatData row;
        row.RoomKind = 1;
        row.SpeakerID = 31 + static_cast<std::uint32_t>(i % 4);
        row.TimeUnix = now - 60.0 * (kMessages - i);
        if (i % 7 == 6) {
            row.StickerID = static_cast<std::uint8_t>(i % 12);
        } else {
            row.ContentStr = u"Message " + engine::text::toUtf16(std::to_string(i + 1));
            if (i % 3 == 0)
                row.ContentStr += u": who is up for the tower tonight, the fifth floor and the boss after it?";
        }
        GFunction::AddChatData(row);
    }
}

// The chat window over the lobby, settled at its newest line; null (and the run skipped) when it does not come up.
engine::ScrollView* OpenLobby(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillLobby();
    UI_MainBottom::Inst()->openLvBPage(
        EPage::CHAT, [] { UI_Chat::Inst()->Show(true); }, [] { UI_Chat::CloseAndDestroy(); }, u"", true, true);
    if (!t.stepUntil([] { return UI_Chat::IsExist() && UI_Chat::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the chat window did not load");
        return nullptr;
    }
    // The stickers' pictures and the scroll bar settle.
    t.step(60);
    UI_Chat& chat = *UI_Chat::Inst();
    if (chat.CurrentChatDataList().size() < static_cast<std::size_t>(kMessages) || !chat.ChatScrollView()) {
        state.SkipWithError("the lobby did not hold its messages");
        return nullptr;
    }
    return chat.ChatScrollView();
}

void CloseLobby(engine::testkit::TestEngine& t) {
    UI_Chat::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    t.step(3);
    GFunction::ClearChatLog();
    GData::ResetStore();
}

void BM_ChatLobbyDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    engine::ScrollView* view = OpenLobby(t, state);
    if (!view) return;
    UI_Chat& chat = *UI_Chat::Inst();
    const engine::SceneObject& root = chat.object();
    // The window opens on the newest line, at the bottom of the list: from there to the top and back.
    const float bottom = view->transform().localPosition().y;
    float step = -kStep;
    const auto frame = [&] {
        const float y = view->transform().localPosition().y;
        if (y + step < 0.0f || y + step > bottom) step = -step;
        // A finger on the list: the pool follows it every frame, as it does while a drag lasts.
        chat.OnDragStart();
        view->moveRelative({0.0f, step, 0.0f});
        t.step();
    };
    // One round trip unmeasured, so that every row has been drawn with every kind of line.
    const int each = static_cast<int>(std::max(1.0f, bottom / kStep));
    for (int i = 0; i < 2 * each + 2; ++i) frame();
    const std::size_t before = bench::objectsBelow(root);
    bench::measureFramesAgainstFill(state, frame);
    state.counters["objects_made"] = static_cast<double>(bench::objectsBelow(root)) - static_cast<double>(before);
    CloseLobby(t);
}
BENCHMARK(BM_ChatLobbyDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_ChatLobbyStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenLobby(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 360);
    CloseLobby(t);
}
BENCHMARK(BM_ChatLobbyStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_ChatLobbyStill") return bench::stillLine(run, "chat lobby of 200 messages");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double made = bench::counter(run, "objects_made");
        return bench::format(
            "chat lobby of 200 messages dragged up and down against a fill: ratio %.2f (target <= 8) %s; %.0f objects "
            "made (target 0) %s; %.3g heap allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", made, made == 0.0 ? "holds" : "MISSED", allocs,
            allocs == 0.0 ? "holds" : "MISSED");
    });
}
