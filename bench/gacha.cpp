// The gacha page drawn at 720x1280, each frame stepped whole:
//  - its banner strip dragged to and fro, a few pixels a frame: frame time against filling the same frame once
//    (target ratio <= 8);
//  - standing still, the close time's minute unchanged: frame time against the fill (target <= 0.05 of a full
//    redraw) and heap allocations per frame (target 0);
//  - a rate list of 300 cards scrolled a row a frame, down and back (target ratio <= 8).

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/assets/AssetRef.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_GashaponProb.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the gacha page and its rate list frame by frame through a real engine rig. The pages read
// the static GData store, so each benchmark first makes its rig, then refills the store here, and
// only then opens its page. Loading and settling frames run before the measuring helper is called,
// and a page that fails to load marks the run as skipped. The helpers leave their results as
// counters on the run, which main turns into one verdict line per run.
void FillMachines(int cards) {
    GData::ResetStore();
    GData::mRoleData.freeMoney = 1200;
    for (std::uint16_t id = 1; id <= 300; ++id) {
        TBattleCharData c{};
        c.charID = id;
        // Rarity cycles through 1 to 5 (id 4 gives 5, id 5 gives 1), so each of the five rates
        // below has cards: 60 each among 300, 6 each among the first 30.
        c.rareVal = static_cast<std::uint8_t>(1 + id % 5);
        c.occuType = static_cast<std::uint8_t>(id % 6);
        GData::mBattleCharDic[id] = c;
    }
    for (std::uint16_t g = 1; g <= 4; ++g) {
        TGachaMachine m;
        m.GachaID = g;
        m.ConsumeType = 1;
        m.SaleType = 1;
        m.OneGachaPrice = 25;
        m.TenGachaPrice = 250;
        m.OpenDate = {25, 1, static_cast<std::uint8_t>(g), 0};
        m.CloseDate = {30, 12, 31, 23};
        // The pool is ids 1 to cards, so cards must stay within the 300 characters made above, or
        // the pool would name ids without character data.
        for (int c = 1; c <= cards; ++c) m.CardAry.push_back(static_cast<std::uint16_t>(c));
        GData::mGachaMachineDic[g] = m;
        GData::mGachaSaveDic[g] = TGachaSave{.GachaID = g};
        TGachaProb p;
        p.GachaID = g;
        // Keyed by rarity; the five rates add up to 1,000,000, so a changed rate needs another
        // changed to keep that sum.
        p.ProbDic = {{5, 30000}, {4, 100000}, {3, 200000}, {2, 270000}, {1, 400000}};
        GData::mGachaPropDic[g] = p;
    }
    GData::mGachaFlag = 0x03;
}

UI_GashaponNew* OpenPage(engine::testkit::TestEngine& t, benchmark::State& state) {
    UI_GashaponNew* page = UI_GashaponNew::Inst();
    page->Show(true);
    // At most 200 steps are spent waiting. On null the run is already marked as skipped, so
    // callers just return.
    if (!t.stepUntil([page] { return page->IsLoaded(); }, 200)) {
        state.SkipWithError("the gacha page did not load");
        return nullptr;
    }
    page->ReceiveServerTime(1893456000u, 300, 400, 500);
    t.step(30);
    return page;
}

void BM_GachaStripDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    FillMachines(30);
    UI_GashaponNew* page = OpenPage(t, state);
    if (!page) return;
    engine::ScrollView* view = FindUnder<engine::ScrollView>(&page->object(), "ClipPanel");
    if (!view) return state.SkipWithError("no banner strip");
    // The bench has no banner pictures to load: each banner gets a picture of its own size, so that the strip
    // draws what a player sees move.
    int banners = 0;
    // A missing panel and a panel without textured children both leave the count at 0, so the one
    // check after the loop covers both.
    if (engine::SceneObject* slide = FindUnder(&view->object(), "SlidePanel"))
        for (engine::SceneObject* banner : slide->children())
            if (auto* tex = banner->getComponent<engine::TextureWidget>()) {
                tex->mainTexture = engine::AssetRef<engine::render::Texture2D>::make(
                    "bench_banner", engine::render::Texture2D::create(700, 340, 4, false));
                ++banners;
            }
    if (banners == 0) return state.SkipWithError("no banners on the strip");
    t.step(3);
    int frame = 0;
    bench::measureFramesAgainstFill(state, [&] {
        // Twenty frames at +12 and twenty at -12: the strip travels 240 pixels out and is asked
        // back to its start every 40 frames, so it never drifts however many frames are measured.
        view->moveRelative({(frame++ / 20) % 2 == 0 ? 12.0f : -12.0f, 0.0f, 0.0f});
        t.step();
    });
    UI_GashaponNew::CloseAndDestroy();
    // One more frame runs after the close, while the rig is still alive.
    t.step();
}
BENCHMARK(BM_GachaStripDragged)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

void BM_GachaStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    FillMachines(30);
    UI_GashaponNew* page = OpenPage(t, state);
    if (!page) return;
    bench::measureStillFrames(state, rig, [&] { t.step(); });
    UI_GashaponNew::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_GachaStill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

void BM_GachaRateListScrolled(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    // The pool holds all 300 characters here, against 30 in the other two runs, since the list's
    // length is what is being tested.
    FillMachines(300);
    UI_GashaponProb* list = UI_GashaponProb::Inst();
    // Machine 1 is one of the four just filled.
    list->OpenUI(1);
    if (!t.stepUntil([list] { return list->IsLoaded(); }, 200))
        return state.SkipWithError("the rate list did not load");
    t.step(3);
    engine::ScrollView* view = FindUnder<engine::ScrollView>(&list->object(), "List");
    if (!view) return state.SkipWithError("no rate list view");
    const int rows = static_cast<int>(list->Rows().size());
    int row = 0, direction = 1;
    bench::measureFramesAgainstFill(state, [&] {
        // Turns before stepping outside 0 to rows. With 3 rows, row goes 1, 2, 3, 2, 1, 0, 1, and
        // each move back undoes one move down.
        if (row + direction < 0 || row + direction > rows) direction = -direction;
        row += direction;
        view->moveRelative({0.0f, -UI_GashaponProb::PROB_OBJ_HEIGHT * static_cast<float>(direction), 0.0f});
        t.step();
    });
    UI_GashaponProb::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_GachaRateListScrolled)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double ratio = bench::counter(run, "ratio");
        // The still run has its own line because it is held to other targets than the ratio of 8.
        if (run.run_name.function_name == "BM_GachaStill") return bench::stillLine(run, "gacha page");
        // Any name other than the strip's is reported as the rate list, so a new benchmark needs
        // its own branch here.
        const char* what =
            run.run_name.function_name == "BM_GachaStripDragged" ? "banner strip dragged" : "rate list of 300 scrolled";
        // The verdict uses the unrounded ratio: 8.004 prints as 8.00 and still reads MISSED.
        return bench::format("gacha %s against a fill: ratio %.2f (target <= 8) %s", what, ratio,
                             ratio <= 8.0 ? "holds" : "MISSED");
    });
}
