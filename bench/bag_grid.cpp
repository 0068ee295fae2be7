// The bag's character grid scrolled a row per frame, down to the end and back, the way a drag moves it (the scroll
// view moves the content, the drag handler runs a recycling pass), each frame stepped whole.
//  - rendered, 1,000 cards: frame time against filling the same 720x1280 frame once (target ratio <= 8);
//  - not drawn, 1,000 and 30 cards: a frame's logic against a 22.2 ms frame (target < 2 %), and 1,000 cards
//    against 30 in the same run (target <= 1.2x);
//  - objects created while scrolling (target 0) and heap allocations per frame after the pictures are cached;
//  - a rebuild of 1,000 cards sorted by battle value (target under half a frame, 11.1 ms);
//  - the sale's hold-and-slide selection over 1,000 cards, the finger held at the grid's lower edge so that it
//    scrolls by itself: gestures of 300 frames, a frame's logic against a 22.2 ms frame (target < 2 %) and heap
//    allocations per frame printed (target 0).
#include "ObjectCount.h"

#include "FrameAgainstFill.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/net/GameClockDriver.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/kit/WidgetUtil.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr double kFrameMs = 22.2;

void FillBag(int cards) {
    GData::ResetStore();
    UI_Bag2::ResetStatics();
    UI_FilterSortCommon::ResetStore();
    RMSPreLoadMgr::ClearResObjs();
    for (std::uint16_t id = 101; id < 121; ++id) {
        TBattleCharData row{};
        row.charID = id;
        row.npcID = id;
        row.occuType = static_cast<std::uint8_t>(id % 6);
        row.rareVal = static_cast<std::uint8_t>(1 + id % 6);
        row.hp = {1000u + id, 5000u + id, 1, 10};
        row.atk = {300u + id % 7, 1500u, 1, 5};
        row.def = {200u + id % 5, 900u, 1, 5};
        GData::mBattleCharDic[id] = row;
        const std::string name = engine::text::toUtf8(GFunction::GetCharHeadPicName(id));
        RMSPreLoadMgr::AddResObj(name, engine::AssetRef<engine::render::Texture2D>::make(
                                           name, engine::render::Texture2D::create(8, 8, 4, false)));
    }
    for (int i = 0; i < cards; ++i) {
        TCharacterData c{};
        c.CardID = static_cast<std::uint16_t>(101 + i % 20);
        c.SN = static_cast<std::uint32_t>(i + 1);
        c.Level = static_cast<std::uint16_t>(1 + i % 80);
        c.Rank = static_cast<std::uint8_t>(i % 6);
        c.Lock = i % 5 == 0;
        c.Index = 1000 + i;
        GData::PlayerCharacterBag.push_back(c);
    }
    // The sort of the lounge's bag: by level, so every cell shows its value.
    TSortFilterDataSave sort;
    sort.SortKind = 8;
    sort.SortHTOL = true;
    UI_FilterSortCommon::SetSortData(ESortPage::Bag_Character_Nomal, sort);
}

UI_Bag2* OpenBag(engine::testkit::TestEngine& t) {
    UI_Bag2* bag = UI_Bag2::Inst();
    bag->Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage::File);
    if (!t.stepUntil([bag] { return bag->IsLoaded(); }, 200)) return nullptr;
    t.step(3);
    return bag;
}

// One frame: a row further (or back at the ends), the drag's pass, the whole engine step.
struct Scroller {
    UI_Bag2* bag;
    engine::ScrollView* view;
    int rows;
    int row = 0;
    int direction = 1;
    void operator()(engine::testkit::TestEngine& t) {
        if (row + direction < 0 || row + direction > rows) direction = -direction;
        row += direction;
        view->moveRelative({0.0f, UI_Bag2::m4In_High * static_cast<float>(direction), 0.0f});
        bag->Box_DragEvent_BosSeatUpdate(nullptr, {});
        t.step();
    }
};

void BM_BagScroll(benchmark::State& state) {
    const bool rendered = state.range(0) != 0;
    const int cards = static_cast<int>(state.range(1));
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        if (rendered) c.renderBackend = capture;
        c.loadFont = true;
    });
    ui_test::InstallLayouts(t);
    FillBag(cards);
    UI_Bag2* bag = OpenBag(t);
    engine::ScrollView* view = bag ? bag->DragBox_ScrollView().get() : nullptr;
    if (!view) {
        state.SkipWithError("the bag did not load");
        return;
    }
    engine::SceneObject& seat = *bag->DragBox_ObjectBoxSeat();
    // Rows the content can travel: the list below the first screen of it.
    const int rows = std::max(1, (cards + 3) / 4 - 5);
    Scroller scroll{bag, view, rows};
    // Warm-up: a trip to the end and back loads and caches every picture and settles the labels.
    for (int i = 0; i < 2 * rows + 2; ++i) scroll(t);
    const std::size_t objectsAtStart = bench::objectsBelow(seat);
    const std::int64_t passesAtStart = bag->SeatPasses();
    bench::measureFramesAgainstFill(state, [&] { scroll(t); });
    const double n = static_cast<double>(state.iterations());
    state.counters["objects_created"] =
        static_cast<double>(bench::objectsBelow(seat)) - static_cast<double>(objectsAtStart);
    state.counters["passes_per_frame"] = static_cast<double>(bag->SeatPasses() - passesAtStart) / n;
    state.counters["frame_share"] = state.counters["frame_ms"] / kFrameMs;
    UI_Bag2::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_BagScroll)
    ->ArgNames({"rendered", "cards"})
    ->Args({1, 1000})
    ->Args({0, 30})
    ->Args({0, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0));

void BM_BagRebuildByBattleValue(benchmark::State& state) {
    engine::testkit::TestEngine t;
    ui_test::InstallLayouts(t);
    FillBag(1000);
    UI_Bag2* bag = OpenBag(t);
    if (!bag) {
        state.SkipWithError("the bag did not load");
        return;
    }
    bag->SortKind() = 13;
    bag->SortHighToLow() = true;
    for (auto _ : state) {
        bag->BagCreate();
        state.PauseTiming();
        t.step();
        state.ResumeTiming();
    }
    UI_Bag2::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_BagRebuildByBattleValue)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

// One gesture of the sale: press a cell, hold it past the 0.3 s, slide into the lower quarter of the screen and
// stay there while the grid scrolls by itself, release at the 300th frame. Each gesture starts from no selection at
// the top of the grid (set up unmeasured).
void BM_BagDragSelect(benchmark::State& state) {
    engine::testkit::TestEngine t;
    ui_test::InstallLayouts(t);
    FillBag(1000);
    engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
    t.step(2);
    UI_Bag2* bag = UI_Bag2::Inst();
    bag->Value_Sell_Character();
    if (!t.stepUntil([bag] { return bag->IsLoaded(); }, 200)) {
        state.SkipWithError("the bag did not load");
        return;
    }
    t.step(3);
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    engine::SceneObject* cell = nullptr;
    for (const auto& ref : bag->BoxObject())
        if (ref && ref->name() == "5") cell = ref.get();
    if (!camera || !cell) {
        state.SkipWithError("no cell to press");
        return;
    }
    constexpr int kGestureFrames = 300;
    int frame = 0;
    std::int64_t chosen = 0;
    std::int64_t gestures = 0;
    // The finger's actions are handed to the test driver before the frame, unmeasured: the driver's own lists are
    // the bench's cost, not the frame's.
    const auto prepare = [&] {
        const int at = frame % kGestureFrames;
        if (at == 0) {
            chosen += static_cast<std::int64_t>(bag->SelectIndex().size());
            ++gestures;
            bag->SelectIndex().clear();
            bag->Box_SetBrowseHeigh(0.0f);
            t.step(2);
            const engine::Vec3 p = camera->worldToScreenPoint(cell->transform().position());
            t.input().press(p.x, p.y);
        } else if (at == 17) {
            const engine::Vec3 low = camera->viewportToScreenPoint({0.5f, 0.15f, 0.0f});
            t.input().moveTo(low.x, low.y, 10);
        } else if (at == kGestureFrames - 1) {
            t.input().release();
        }
    };
    const auto step = [&] {
        t.step();
        ++frame;
    };
    // Warm-up: one whole gesture loads and caches the pictures it passes.
    for (int i = 0; i < kGestureFrames; ++i) {
        prepare();
        step();
    }
    chosen = gestures = 0;
    bench::measureFramesAgainstFill(state, step, prepare);
    state.counters["frame_share"] = state.counters["frame_ms"] / kFrameMs;
    state.counters["chosen_per_gesture"] = gestures ? static_cast<double>(chosen) / static_cast<double>(gestures) : 0;
    UI_Bag2::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_BagDragSelect)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

int main(int argc, char** argv) {
    static double smallFrameMs = 0.0;
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        if (run.run_name.function_name == "BM_BagRebuildByBattleValue") {
            const double ms = run.GetAdjustedRealTime();
            return bench::format("rebuild of 1,000 cards sorted by battle value: %.2f ms (target < 11.1) %s", ms,
                                 ms < 11.1 ? "holds" : "MISSED");
        }
        if (run.run_name.function_name == "BM_BagDragSelect") {
            const double ms = bench::counter(run, "frame_ms");
            const double share = ms / kFrameMs * 100.0;
            return bench::format(
                "drag selection with auto-scroll over 1,000 cards, logic only: %.3f ms a frame (%.2f %% of 22.2 ms, "
                "target < 2 %%) %s; %.1f heap allocations per frame (target 0) %s; %.0f chosen a gesture",
                ms, share, share < 2.0 ? "holds" : "MISSED", bench::counter(run, "allocs_per_frame"),
                bench::counter(run, "allocs_per_frame") == 0.0 ? "holds" : "MISSED",
                bench::counter(run, "chosen_per_gesture"));
        }
        const double frameMs = bench::counter(run, "frame_ms");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double created = bench::counter(run, "objects_created");
        if (run.run_name.args == "rendered:1/cards:1000") {
            const double ratio = bench::counter(run, "ratio");
            return bench::format(
                "bag grid of 1,000 cards scrolled and drawn against a fill: ratio %.2f (target <= 8) %s; objects "
                "created %.0f (target 0) %s; %.1f heap allocations per frame",
                ratio, ratio <= 8.0 ? "holds" : "MISSED", created, created == 0.0 ? "holds" : "MISSED", allocs);
        }
        const double share = frameMs / kFrameMs * 100.0;
        if (run.run_name.args == "rendered:0/cards:30") {
            smallFrameMs = frameMs;
            return bench::format(
                "bag grid of 30 cards, logic only: %.3f ms a frame (%.2f %% of 22.2 ms); %.1f heap "
                "allocations per frame",
                frameMs, share, allocs);
        }
        const double against = smallFrameMs > 0.0 ? frameMs / smallFrameMs : 0.0;
        return bench::format(
            "bag grid of 1,000 cards, logic only: %.3f ms a frame (%.2f %% of 22.2 ms, target < 2 %%) %s; %.2fx the "
            "30-card scroll (target <= 1.2) %s; objects created %.0f (target 0) %s; %.1f heap allocations per frame "
            "(target 0) %s",
            frameMs, share, share < 2.0 ? "holds" : "MISSED", against, against <= 1.2 ? "holds" : "MISSED", created,
            created == 0.0 ? "holds" : "MISSED", allocs, allocs == 0.0 ? "holds" : "MISSED");
    });
}
