// The character collection of 1,000 characters scrolled a row per frame, down to the end and back, as a drag moves
// it (the scroll view moves the content, the screen's own frame recycles its icons), each frame stepped whole:
//  - rendered at 720x1280: frame time against filling the same frame once, side by side (target ratio <= 8);
//  - not drawn: a frame's logic against a 22.2 ms frame;
//  - objects created while scrolling (target 0) and heap allocations per frame once the pictures are cached
//    (target 0).
#include "ObjectCount.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ScrollView.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterCollect.h"
#include "ui/frame/UI_FilterSortCommon.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double kFrameMs = 22.2;
constexpr int kCharacters = 1000;

// Characters of their own npcs, every third collected, their head pictures cached.
void FillCollection() {
    GData::ResetStore();
    UI_FilterSortCommon::ResetStore();
    RMSPreLoadMgr::ClearResObjs();
    for (int i = 0; i < kCharacters; ++i) {
        const auto id = static_cast<std::uint16_t>(1 + i);
        TBattleCharData row{};
        row.charID = id;
        row.npcID = id;
        row.picID = id;
        row.occuType = static_cast<std::uint8_t>(1 + i % 6);
        row.rareVal = static_cast<std::uint8_t>(1 + i % 6);
        GData::mBattleCharDic[id] = row;
        GData::mCardCollectDisplayInfoDic.insert_or_assign(id, TCardCollectDisplayInfo{id, id, 0});
        if (i % 3 == 0) GData::mPlayerCollectData.insert_or_assign(id, TCardCollectData{});
        const std::string name = engine::text::toUtf8(GFunction::GetCharHeadPicName(id));
        RMSPreLoadMgr::AddResObj(name, engine::AssetRef<engine::render::Texture2D>::make(
                                           name, engine::render::Texture2D::create(8, 8, 4, false)));
    }
}

struct Scroller {
    engine::ScrollView* view;
    int rows;
    int row = 0;
    int direction = 1;
    void operator()(engine::testkit::TestEngine& t) {
        if (row + direction < 0 || row + direction > rows) direction = -direction;
        row += direction;
        view->moveRelative({0.0f, UI_CharacterCollect::ICON_CELL_HEIGHT * static_cast<float>(direction), 0.0f});
        t.step();
    }
};

void BM_CollectionScroll(benchmark::State& state) {
    const bool rendered = state.range(0) != 0;
    bench::ScreenEngine rig(rendered);
    engine::testkit::TestEngine& t = rig.t;
    const std::shared_ptr<engine::render::CaptureBackend>& capture = rig.capture;
    FillCollection();
    UI_CharacterCollect::ResetState();
    UI_CharacterCollect* screen = UI_CharacterCollect::Inst();
    screen->Show(true);
    if (!t.stepUntil([screen] { return screen->IsLoaded(); }, 200)) {
        state.SkipWithError("the collection did not load");
        return;
    }
    t.step(3);
    engine::ScrollView* view = screen->IconScrollView();
    if (!view) {
        state.SkipWithError("the collection has no scroll view");
        return;
    }
    // Rows the content can travel: the list below the first screen of it.
    Scroller scroll{view, std::max(1, screen->CurrentRowCount() - 5)};
    // Warm-up: a trip to the end and back loads every picture once.
    for (int i = 0; i < 2 * scroll.rows + 2; ++i) scroll(t);
    const std::size_t objectsAtStart = bench::objectsBelow(screen->object());
    const int fillsAtStart = screen->IconFills();
    bench::measureFramesAgainstFill(state, [&] { scroll(t); });
    // The last measured frame, drawn from the damage of each frame before it, for a person to check
    // (COLLECTION_BENCH_CAPTURE=path.png).
    if (const char* path = std::getenv("COLLECTION_BENCH_CAPTURE"); path && rendered && capture->lastFrame())
        engine::render::writePng(*capture->lastFrame(), path);
    const double n = static_cast<double>(state.iterations());
    state.counters["objects_created"] =
        static_cast<double>(bench::objectsBelow(screen->object())) - static_cast<double>(objectsAtStart);
    state.counters["fills_per_frame"] = static_cast<double>(screen->IconFills() - fillsAtStart) / n;
    UI_CharacterCollect::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_CollectionScroll)
    ->ArgNames({"rendered"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double created = bench::counter(run, "objects_created");
        const double fills = bench::counter(run, "fills_per_frame");
        if (run.run_name.args == "rendered:1") {
            const double ratio = bench::counter(run, "ratio");
            return bench::format(
                "collection of 1,000 scrolled a row a frame and drawn against a fill: ratio %.2f (target <= 8) %s; "
                "objects created %.0f (target 0) %s; %.1f icons filled and %.1f heap allocations per frame (target 0) "
                "%s",
                ratio, ratio <= 8.0 ? "holds" : "MISSED", created, created == 0.0 ? "holds" : "MISSED", fills, allocs,
                allocs == 0.0 ? "holds" : "MISSED");
        }
        const double frameMs = bench::counter(run, "frame_ms");
        return bench::format(
            "collection of 1,000, logic only: %.3f ms a frame (%.2f %% of 22.2 ms); %.1f heap "
            "allocations per frame",
            frameMs, frameMs / kFrameMs * 100.0, allocs);
    });
}
