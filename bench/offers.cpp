// The offers drawn at 720x1280: the bundle list of 20 banners, each counting down under a day, and the timed offer's
// window with four rewards and its millisecond countdown. Each run measures the screen's frames side by side with
// filling the same frame once, and is repeated, its median read:
//  - the list dragged down and up, a step a frame, its times running (target ratio <= 8), with no object made and
//    no heap allocation per frame once warm (target 0 each);
//  - the offer window counting down, a new text every frame (target ratio <= 8);
//  - the list standing still, its times running: target <= 0.05 of a full redraw and no heap allocation per frame.

#include "BackAndForth.h"

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "data/TOfferReplies.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_NewPayBag.h"
#include "ui/shop/UI_PayBag.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kBanners = 20;
constexpr float kStep = 20.0f;
// Frames dragged one way before turning: 2,000 px, inside the 20 banners' 4,000.
constexpr int kStepsEachWay = 100;
constexpr std::uint8_t kOffer = 1;
constexpr int kRewards = 4;

void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

void FillStore() {
    GData::ResetStore();
    GData::mPlayerLoginInfo.NotInReview = true;
    Text(10059, u"Ended");
    Text(60073, u"{0} min");
    Text(60074, u"{0} h");
    Text(60075, u"{0} days");
    Text(60076, u"Under a minute");
    Text(50205, u"Price ");
}

// Twenty bundles of every kind, their banners in table order, and the server's list of them: none bought, each sale
// ending within the day, a minute apart, so that their labels count down.
void ListBundles(UI_NewPayBag& list) {
    std::vector<TNewPayBagEntry> reply;
    for (int i = 0; i < kBanners; ++i) {
        TNewPayBagData row;
        row.id = static_cast<std::uint8_t>(i + 1);
        row.sortId = static_cast<std::uint8_t>(i + 1);
        row.kind = static_cast<std::uint8_t>(i % 4);
        row.count = 3;
        row.parameter = 500;
        row.bannerStr = u"OFFER" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
        GData::mNewPayBagDataDic.insert_or_assign(row.id, row);
        reply.push_back(TNewPayBagEntry{row.id, 0, static_cast<std::uint32_t>(3600 + 60 * i)});
    }
    list.OpenUI(reply);
}

// The bundle list with its 20 banners; null (and the run skipped) when it does not come up.
engine::ScrollView* OpenList(engine::testkit::TestEngine& t, benchmark::State& state) {
    FillStore();
    UI_NewPayBag::Inst()->Show(true);
    if (!t.stepUntil([] { return UI_NewPayBag::IsExist() && UI_NewPayBag::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the bundle list did not load");
        return nullptr;
    }
    UI_NewPayBag& list = *UI_NewPayBag::Inst();
    ListBundles(list);
    // The banners' pictures and first times settle.
    t.step(30);
    engine::ScrollView* view = FindUnder<engine::ScrollView>(&list.object(), "ListPanel");
    if (list.Banners().size() < static_cast<std::size_t>(kBanners) || !view) {
        state.SkipWithError("the bundle list did not show its banners");
        return nullptr;
    }
    return view;
}

void CloseList(engine::testkit::TestEngine& t) {
    UI_NewPayBag::CloseAndDestroy();
    t.step(3);
    GData::ResetStore();
}

void BM_OfferListDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    engine::ScrollView* view = OpenList(t, state);
    if (!view) return;
    bench::measureDraggedList(
        state, *view, {kStep, kStepsEachWay}, [&] { t.step(); }, &UI_NewPayBag::Inst()->object());
    CloseList(t);
}
BENCHMARK(BM_OfferListDragged)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_OfferListStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenList(t, state)) return;
    bench::measureStillFrames(
        state, rig, [&] { t.step(); }, 360);
    CloseList(t);
}
BENCHMARK(BM_OfferListStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

// The timed offer of a lucky bag of four rewards, with a day left on its countdown.
void FillOffer() {
    FillStore();
    TLuckyBagData bag{.luckyBagId = 7, .luckyBagType = 1, .luckyBagPicId = 7};
    for (int i = 0; i < kRewards; ++i)
        bag.luckyBagContentAy[static_cast<std::size_t>(i)] = TCommItemData{1, 0, {100 * (i + 1), 1 + i}};
    GData::mLuckyBagDic.insert_or_assign(7, bag);
    GData::mPackageDic.insert_or_assign(2, TPackage{2, 0, TCommItemData{8, 0, {7, 0}}});
    TPayBag offer;
    offer.paybagId = kOffer;
    offer.packId = 2;
    offer.buyCount = 3;
    offer.bannerStr = u"OFFER1";
    offer.productId = u"p90a";
    GData::mPayBagDic.insert_or_assign(kOffer, offer);
    GData::mNowPayBagData = {offer};
    GData::mNowPayBagCount = 1;
    GData::mNowPayBagTime = {{kOffer, 86400}};
    GData::mPayBagTimeTicks = engine::clock().realTimeMicros() * 10;
}

void BM_OfferWindowCounting(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    FillOffer();
    UI_PayBag::OpenPayBag(kOffer);
    if (!t.stepUntil([] { return UI_PayBag::IsExist() && UI_PayBag::Inst()->IsLoaded(); }, 300)) {
        state.SkipWithError("the offer window did not load");
        return;
    }
    t.step(30);
    if (UI_PayBag::Inst()->ShownGroup() != kRewards) {
        state.SkipWithError("the offer window did not show its four rewards");
        return;
    }
    bench::measureFramesAgainstFill(state, [&] { t.step(); });
    UI_PayBag::CloseAndDestroy();
    t.step(3);
    GData::ResetStore();
}
BENCHMARK(BM_OfferWindowCounting)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_OfferListStill") return bench::stillLine(run, "bundle list of 20 counting banners");
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        if (name == "BM_OfferListDragged") {
            const double made = bench::counter(run, "objects_made");
            return bench::format(
                "bundle list of 20 counting banners dragged down and up against a fill: ratio %.2f (target <= 8) %s; "
                "%.0f objects made (target 0) %s; %.3g heap allocations per frame (target 0) %s",
                ratio, ratio <= 8.0 ? "holds" : "MISSED", made, made == 0.0 ? "holds" : "MISSED", allocs,
                allocs == 0.0 ? "holds" : "MISSED");
        }
        return bench::format(
            "offer window of 4 rewards counting down its milliseconds against a fill: ratio %.2f (target <= 8) %s; "
            "%.3g heap allocations per frame (target 0) %s",
            ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs, allocs == 0.0 ? "holds" : "MISSED");
    });
}
