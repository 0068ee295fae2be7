// The crafting page's recipe list of 40 rows scrolled a row a frame, back and forth between its ends, so that every
// frame recycles a row and fills it again; each frame stepped whole and rendered at 720x1280 through the capture
// backend against filling the same frame once with a plain loop in the same loop. Targets: ratio (frame time / fill
// time) <= 8; heap allocations per frame after warm-up 0.
#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ScrollView.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/ui/ItemStacks.h"
#include "ui/bag/UI_Maker.h"
#include "ui/frame/UI_FilterSortCommon.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kRecipes = 40;

void BM_CraftingListScrolledAgainstFill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    GData::ResetStore();
    UI_FilterSortCommon::ResetStore();
    GData::LaboratoryLevel = 5;
    GData::mRoleData.gameCoin = 5000;
    for (std::uint16_t m = 0; m < 6; ++m) {
        ui_test::ItemWithPicture(static_cast<std::uint16_t>(901 + m),
                                 u"Material " + engine::text::toUtf16(std::to_string(m + 1)), 64);
        ui_test::OwnItem(static_cast<std::uint16_t>(901 + m), static_cast<std::uint16_t>(3 * m));
    }
    for (int i = 0; i < kRecipes; ++i) {
        const auto id = static_cast<std::uint16_t>(301 + i);
        ui_test::ItemWithPicture(id, u"Potion " + engine::text::toUtf16(std::to_string(i + 1)), 64);
        TMakerData r;
        r.MakerId = id;
        r.MakerLevel = static_cast<std::uint8_t>(1 + i % 5);
        r.ItemKind = 3;
        r.Cost = 100 * (1 + i % 20);
        for (std::size_t m = 0; m < static_cast<std::size_t>(1 + i % 6); ++m) {
            r.MaterialId[m] = static_cast<std::uint16_t>(901 + (i + m) % 6);
            r.MaterialCount[m] = static_cast<std::uint16_t>(1 + (i + m) % 7);
        }
        GData::mMaker_Other.push_back(r);
    }
    UI_Maker* ui = UI_Maker::Inst();
    ui->Value_OpenMaker();
    if (!t.stepUntil([ui] { return ui->IsLoaded(); }, 300)) {
        state.SkipWithError("the page did not load");
        return;
    }
    t.step(10);
    engine::testkit::UiDriver driver(t, &ui->object());
    if (!driver.tap("UI_Maker/TopPageS/3") || ui->ShownList().size() != kRecipes) {
        state.SkipWithError("the item tab did not list every recipe");
        return;
    }
    t.step(10);
    engine::SceneObject* seat = driver.find("UI_Maker/ListFrame/CardAllObjectSeat");
    engine::ScrollView* view = seat ? seat->getComponent<engine::ScrollView>() : nullptr;
    if (!view) {
        state.SkipWithError("no list");
        return;
    }
    // From the first row to the last one in view, and back, moved as a drag moves it (its place and its clip).
    const float top = seat->transform().localPosition().y;
    const float bottom = top + static_cast<float>(UI_Maker::BoxHeigh * (kRecipes - UI_Maker::BoxCount + 1));
    float y = top;
    float step = static_cast<float>(UI_Maker::BoxHeigh);
    const auto scroll = [&] {
        if (y + step > bottom || y + step < top) step = -step;
        y += step;
        view->moveRelative({0.0f, step, 0.0f});
    };
    // More than four times end to end and back: the frame's kept draw copies take a few rounds to find room for every
    // row's.
    for (int i = 0; i < 8 * kRecipes; ++i) {
        scroll();
        t.step();
    }
    bench::measureFramesAgainstFill(
        state, [&] { t.step(); }, scroll);
    if (const char* shot = std::getenv("CRAFTING_BENCH_SHOT"))
        if (const engine::render::Image* frame = rig.capture->lastFrame()) engine::render::writePng(*frame, shot);
    UI_Maker::CloseAndDestroy();
    t.step(2);
    UI_FilterSortCommon::ResetStore();
    GData::ResetStore();
}
BENCHMARK(BM_CraftingListScrolledAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv,
                                     [](const bench::Run& run) { return bench::ratioAndAllocationsLine(run, 8.0); });
}
