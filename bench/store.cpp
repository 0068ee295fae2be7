// The store drawn at 720x1280 on its item shop: twelve products, two of them counting down their time, under the
// keeper's talk box typing a line. Each run measures the screen's frames side by side with filling the same frame
// once, and is repeated, its median read:
//  - the store's frame, its timers running and its line typing (target ratio <= 8), with no heap allocation per
//    frame once warm (target 0);
//  - the item list standing still, its timers running: target <= 0.05 of a full redraw and no heap allocation;
//  - the list rebuilt as a purchase's answer rebuilds it: no row object made (target 0).

#include "ObjectCount.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "rules/GFunction.h"
#include "ui/shop/UI_Store.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kProducts = 12;
constexpr std::uint8_t kShopCrystals = 3;

void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Twelve crystal products of the item shop, every third discounted and the first two timed, hours left on them.
void FillStore() {
    GData::ResetStore();
    Text(15017, u"Time ");
    Text(15124, u"left");
    Text(15092, u"Shop");
    GData::mRoleData.freeMoney = 5000;
    GData::mRoleData.gameCoin = 5000;
    for (int i = 0; i < kProducts; ++i) {
        TStoreData d;
        d.ProductID = static_cast<std::uint16_t>(100 + i);
        d.TypeID = kShopCrystals;
        d.PosID = static_cast<std::uint8_t>(i + 1);
        d.RewardItem = TCommItemData{6, 1, {1 + i % 4, 1}};
        d.Price = static_cast<std::uint16_t>(20 + 5 * i);
        d.Discount = i % 3 == 0 ? static_cast<std::uint16_t>(15 + 5 * i) : 0;
        d.LimitNum = static_cast<std::uint8_t>(i % 4 == 1 ? 3 : 0);
        if (i < 2) {
            d.OpenDate.Year = 20;
            d.CloseDate.Year = 30;
        }
        GData::mStoreDataDic.insert_or_assign(d.ProductID, d);
    }
    GFunction::UpdateProductSecs(100, 3 * 3600);
    GFunction::UpdateProductSecs(101, 5 * 3600);
}

// A line long enough to type for the whole run once restarted as it ends.
const std::u16string kLine =
    u"Welcome back! Today's crystals buy more than yesterday's, and the timed goods go soon: look them over while "
    u"they last, and ask me about anything on the shelves.";

UI_Store* OpenStore(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillStore();
    UI_Store::Inst()->OpenPage(EEntryType::Shop, false);
    if (!t.stepUntil(
            [] {
                return UI_Store::IsExist() && UI_Store::Inst()->IsLoaded() &&
                       UI_Store::Inst()->StoreItemList().size() == static_cast<std::size_t>(kProducts);
            },
            600)) {
        state.SkipWithError("the item shop did not show its products");
        return nullptr;
    }
    t.step(30);
    return UI_Store::Inst();
}

void CloseStore(engine::testkit::TestEngine& t) {
    UI_Store::CloseAndDestroy();
    t.step(3);
    GData::ResetStore();
}

// The keeper's box shown and typing; a line typed to its end starts again.
void KeepTyping(UI_Store& store) {
    if (!store.Typing().Typed() && store.TalkDisplayTimer() >= 0.0f) return;
    store.SetTalkBox(u"Keeper", kLine);
    store.SetTalkBoxDisplay(true, 60.0f);
}

void BM_StoreFrame(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_Store* store = OpenStore(t, state);
    if (!store) return;
    // One whole line typed unmeasured, so that the box's text has grown to its longest.
    KeepTyping(*store);
    t.stepUntil([store] { return store->Typing().Typed(); }, 6000);
    bench::measureFramesAgainstFill(
        state, [&] { t.step(); }, [&] { KeepTyping(*store); });
    CloseStore(t);
}
BENCHMARK(BM_StoreFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_StoreItemsStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenStore(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 360);
    CloseStore(t);
}
BENCHMARK(BM_StoreItemsStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

// What a purchase's answer ends in: the product's count goes up and the list is rebuilt from the saves.
void BM_StoreRebuildAfterPurchase(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    UI_Store* store = OpenStore(t, state);
    if (!store) return;
    const engine::SceneObject& root = store->object();
    const std::size_t before = bench::objectsBelow(root);
    std::uint8_t bought = 0;
    bench::measureFramesAgainstFill(state, [&] {
        GFunction::UpdateProductBought(101, static_cast<std::uint8_t>(++bought % 3));
        store->ResetItem(store->mPageMark, true);
        t.step();
    });
    state.counters["objects_made"] = static_cast<double>(bench::objectsBelow(root)) - static_cast<double>(before);
    CloseStore(t);
}
BENCHMARK(BM_StoreRebuildAfterPurchase)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_StoreItemsStill") return bench::stillLine(run, "item shop of 12 products, 2 counting");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        if (name == "BM_StoreRebuildAfterPurchase") {
            const double made = bench::counter(run, "objects_made");
            return bench::format(
                "item shop of 12 products rebuilt after a purchase against a fill: ratio %.2f; %.0f objects made "
                "(target 0) %s; %.3g heap allocations per rebuild",
                ratio, made, made == 0.0 ? "holds" : "MISSED", allocs);
        }
        return bench::format(
            "store frame of 12 products, 2 counting, the keeper's line typing, against a fill: ratio %.2f "
            "(target <= 8) %s; %.3g heap allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs, allocs == 0.0 ? "holds" : "MISSED");
    });
}
