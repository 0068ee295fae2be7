// The co-op screens drawn at 720x1280. Each run measures the screen's frames side by side with filling the same frame
// once, and is repeated, its median read:
//  - the lobby over 1,000 rooms dragged up and down between its ends, the five pooled rows moved and refilled as it
//    goes: target ratio <= 8, no object made and no heap allocation per frame once warm (target 0 each);
//  - the lobby over 1,000 rooms standing still: target <= 0.05 of a full redraw and no heap allocation per frame;
//  - the room's chat over 200 records dragged up and down, its 16 pooled rows refilled: target ratio <= 8, no object
//    made and no heap allocation per frame;
//  - the room with four members, their leader models resting: target ratio <= 8 and no heap allocation per frame.

#include "ObjectCount.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StandInField.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kRooms = 1000;
constexpr int kRecords = 200;
constexpr std::uint32_t kMe = 100001;

void FreshStore() {
    GData::ResetStore();
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    GFunction::ClearChatLog();
    GData::mPlayerLoginInfo.playerID = kMe;
    GData::mRoleData.roleName = u"Me";
    GData::mConnBattStageList = {1, 2, 3};
}

void Close(engine::testkit::TestEngine& t) {
    UI_TeamFightMain::CloseAndDestroy();
    UI_TeamFightRoom::CloseAndDestroy();
    t.step(3);
    GFunction::ClearChatLog();
    GData::ResetStore();
}

// A finger dragging a list between its rest and `far`, `step` a frame, turning at either end.
struct Drag {
    engine::ScrollView* view;
    float rest, far, step;
    void operator()(engine::testkit::TestEngine& t) {
        const float y = view->transform().localPosition().y;
        const float lo = std::min(rest, far), hi = std::max(rest, far);
        if (y + step < lo || y + step > hi) step = -step;
        view->moveRelative({0.0f, step, 0.0f});
        t.step();
    }
};

// ---- the lobby ----

// The lobby over 1,000 rooms, each with a message; null (and the run skipped) when it does not come up.
engine::ScrollView* OpenLobby(engine::testkit::TestEngine& t, benchmark::State& state) {
    FreshStore();
    for (int i = 1; i <= kRooms; ++i)
        GData::mConnSearchList.push_back(TConnBattSearRoom{
            .roomID = i,
            .connectID = static_cast<std::uint16_t>(1 + i % 3),
            .require = static_cast<EConnBattRequire>(i % 8),
            .hostID = static_cast<std::uint32_t>(500 + i),
            .hostName = u"Host " + engine::text::toUtf16(std::to_string(i)),
            .hostLv = static_cast<std::uint8_t>(1 + i % 90),
            .hostHeadID = static_cast<std::uint16_t>(1 + i % 6),
            .nowNum = static_cast<std::uint16_t>(1 + i % 4),
            .isLock = static_cast<std::uint8_t>(i % 2),
            .message = i % 5 == 0 ? u"A long message that is far wider than the line it scrolls along, so it moves"
                                  : u"Come along"});
    UI_TeamFightMain::Inst()->Show(true);
    if (!t.stepUntil([] { return UI_TeamFightMain::IsExist() && UI_TeamFightMain::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the lobby did not load");
        return nullptr;
    }
    t.step(30);
    UI_TeamFightMain::Inst()->UpdateRoomData();
    t.step(30);
    engine::SceneObject* list =
        engine::testkit::UiDriver(t, &UI_TeamFightMain::Inst()->object()).find("UI_TeamFightMain/ListPanel");
    engine::ScrollView* view = list ? list->getComponent<engine::ScrollView>() : nullptr;
    if (!view) state.SkipWithError("the lobby has no room list");
    return view;
}

void BM_CoopLobbyDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    engine::ScrollView* view = OpenLobby(t, state);
    if (!view) return;
    const engine::SceneObject& root = UI_TeamFightMain::Inst()->object();
    // Rows 230 apart: a drag of 40 rows each way, a third of a row a frame.
    const float rest = view->transform().localPosition().y;
    Drag drag{view, rest, rest + 40 * 230.0f, 77.0f};
    const auto frame = [&] { drag(t); };
    for (int i = 0; i < 2 * 120 + 2; ++i) frame();
    const std::size_t before = bench::objectsBelow(root);
    bench::measureFramesAgainstFill(state, frame);
    state.counters["objects_made"] = static_cast<double>(bench::objectsBelow(root)) - static_cast<double>(before);
    Close(t);
}
BENCHMARK(BM_CoopLobbyDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_CoopLobbyStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenLobby(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 360);
    Close(t);
}
BENCHMARK(BM_CoopLobbyStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

// ---- the room ----

// The room of four members (the player hosting), waiting for their models when asked to (the stand-in models
// loaded before the screens, see BM_CoopRoomFourModelsIdle); null (and the run skipped) when it does not come up.
UI_TeamFightRoom* OpenRoom(engine::testkit::TestEngine& t, benchmark::State& state, bool models) {
    if (!models) FreshStore();
    GData::mConnRoomID = 301;
    GData::mConnStageID = 1;
    for (std::uint32_t i = 0; i < 4; ++i)
        GData::mConnMemAry[i] = TConnBattMemInfo{.playerID = i == 0 ? kMe : 200 + i,
                                                 .playerLv = static_cast<std::uint8_t>(20 + i),
                                                 .cardID = static_cast<std::uint16_t>(1 + i),
                                                 .playerName = u"Member " + engine::text::toUtf16(std::to_string(i)),
                                                 .colorKind = static_cast<std::int32_t>(i),
                                                 .isReady = i % 2 == 1,
                                                 .isHost = i == 0};
    UI_TeamFightRoom::Inst()->Show(true);
    if (!t.stepUntil([] { return UI_TeamFightRoom::IsExist() && UI_TeamFightRoom::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the room did not load");
        return nullptr;
    }
    UI_TeamFightRoom& room = *UI_TeamFightRoom::Inst();
    if (models && !t.stepUntil(
                      [&] {
                          for (int s = 0; s < UI_TeamFightRoom::kSlots; ++s)
                              if (!room.Model(s)) return false;
                          return true;
                      },
                      600)) {
        state.SkipWithError("the members' models did not load");
        return nullptr;
    }
    t.step(60);
    return &room;
}

void BM_CoopRoomChatDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_TeamFightRoom* room = OpenRoom(t, state, false);
    if (!room) return;
    const char16_t* names[] = {u"Aria", u"Bea", u"Cole", u"Dax"};
    for (std::uint32_t id = 0; id < 4; ++id) GFunction::SetPlayerNameToCache(31 + id, names[id]);
    // 200 records: lines of three records and stickers of five from four players.
    const double now = GFunction::GetUtcNowFixedServerUnix();
    for (int i = 0; GData::mChatDataListAy[0].size() < static_cast<std::size_t>(kRecords); ++i) {
        TChatData row;
        row.RoomKind = 1;
        row.SpeakerID = 31 + static_cast<std::uint32_t>(i % 4);
        row.TimeUnix = now - 60.0 * (100 - i);
        if (i % 7 == 6)
            row.StickerID = static_cast<std::uint8_t>(i % 12);
        else
            row.ContentStr = u"Message " + engine::text::toUtf16(std::to_string(i + 1));
        GFunction::AddChatData(row);
    }
    t.step(30);
    engine::SceneObject* panel = engine::testkit::UiDriver(t, &room->object()).find("UI_TeamFightRoom/ChatPanel");
    engine::ScrollView* view = panel ? panel->getComponent<engine::ScrollView>() : nullptr;
    if (!view) {
        state.SkipWithError("the room has no chat list");
        return;
    }
    const engine::SceneObject& root = room->object();
    // The list opens at its newest line: from there to the top and back, a row and a half a frame.
    const float bottom = view->transform().localPosition().y;
    Drag drag{view, 0.0f, bottom, -1.5f * UI_TeamFightRoom::CHAT_OBJECT_GAP};
    const auto frame = [&] { drag(t); };
    const int each = static_cast<int>(std::max(1.0f, bottom / 37.5f));
    for (int i = 0; i < 2 * each + 2; ++i) frame();
    const std::size_t before = bench::objectsBelow(root);
    bench::measureFramesAgainstFill(state, frame);
    state.counters["objects_made"] = static_cast<double>(bench::objectsBelow(root)) - static_cast<double>(before);
    state.counters["start_index"] = room->CurrentStartIndex();
    Close(t);
}
BENCHMARK(BM_CoopRoomChatDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

// The members' sample timelines also play a "Ready" clip, which the stand-in set leaves out and a game's content has:
// without it every resting loop would ask the loader for it again and log its absence, which no player's room does.
void AddReadyClip() {
    auto ready = std::make_shared<engine::anim::AnimationClip>("Ready", 1.0f, engine::anim::WrapMode::Loop);
    MMS::Inst()->SetClip("Ready", engine::AssetRef<engine::anim::AnimationClip>::make("Ready", ready));
}

void BM_CoopRoomFourModelsIdle(benchmark::State& state) {
    bool loaded = false;
    bench::ScreenEngine rig(true, [&](engine::testkit::TestEngine& e) {
        // The sample tables first: the stand-in models' rows go over theirs.
        FreshStore();
        loaded = bench::StandInField::LoadModels(e);
        if (loaded) AddReadyClip();
    });
    engine::testkit::TestEngine& t = rig.t;
    if (!loaded) {
        state.SkipWithError("the stand-in models did not load");
        return;
    }
    UI_TeamFightRoom* room = OpenRoom(t, state, true);
    if (!room) return;
    int models = 0;
    for (int s = 0; s < UI_TeamFightRoom::kSlots; ++s) models += room->Model(s) ? 1 : 0;
    bench::measureFramesAgainstFill(state, [&] { t.step(); });
    state.counters["models"] = models;
    Close(t);
}
BENCHMARK(BM_CoopRoomFourModelsIdle)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

std::string DraggedLine(const bench::Run& run, const char* what) {
    const double ratio = bench::counter(run, "ratio");
    const double allocs = bench::counter(run, "allocs_per_frame");
    const double made = bench::counter(run, "objects_made");
    return bench::format(
        "%s dragged up and down against a fill: ratio %.2f (target <= 8) %s; %.0f objects made (target 0) %s; "
        "%.3g heap allocations per frame (target 0) %s",
        what, ratio, ratio <= 8.0 ? "holds" : "MISSED", made, made == 0.0 ? "holds" : "MISSED", allocs,
        allocs == 0.0 ? "holds" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_CoopLobbyStill") return bench::stillLine(run, "co-op lobby of 1,000 rooms");
        if (name == "BM_CoopLobbyDragged") return DraggedLine(run, "co-op lobby of 1,000 rooms");
        if (name == "BM_CoopRoomChatDragged") return DraggedLine(run, "co-op room's chat of 200 records");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        return bench::format(
            "co-op room with %.0f idle members' models against a fill: ratio %.2f (target <= 8) %s; %.3g heap "
            "allocations per frame (target 0) %s",
            bench::counter(run, "models"), ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs,
            allocs == 0.0 ? "holds" : "MISSED");
    });
}
