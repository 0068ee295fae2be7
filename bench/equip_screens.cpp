// The enhance page with its success effect on show, and the battle items pop-up with an item carried under the
// pointer (moving a little every frame), each frame stepped whole and rendered at 720x1280 through the capture
// backend against filling the same frame once with a plain loop in the same loop. Targets: ratio (frame time / fill
// time) <= 8; heap allocations per frame after warm-up 0.
#include "FrameAgainstFill.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/bag/UI_ItemSetting.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The capture backend is shared with the caller, which creates it first and keeps its own
// reference for the whole run. The store is emptied here, so a benchmark must fill GData after
// this call, or its rows are lost.
std::unique_ptr<engine::testkit::TestEngine> Engine(const std::shared_ptr<engine::render::CaptureBackend>& capture) {
    auto t = std::make_unique<engine::testkit::TestEngine>([&](engine::EngineConfig& c) {
        c.renderBackend = capture;
        c.loadFont = true;
    });
    ui_test::InstallLayouts(*t);
    GData::ResetStore();
    return t;
}

// Google Benchmark may call this function several times while it settles the iteration count, so
// each call builds its own engine, refills the store and closes the page at the end.
void BM_EnhanceSuccessAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    auto t = Engine(capture);
    // Sixty prices, rising by one from 1000 at index 0 to 1059 at index 59.
    for (std::uint32_t i = 0; i < 60; ++i) GData::mEqEnhancePriceAy.push_back(1000 + i);
    GData::mRoleData.gameCoin = 100000;
    GData::mRoleData.Equip_Enhance_Stone = {5, 5, 5};
    TWeapon row;
    row.weaponID = 500;
    row.rareVal = 4;
    row.baseAtk = 300;
    GData::mWeaponDic.insert_or_assign(500, row);
    TWeaponData w;
    // Ties the bag entry to the weapon row stored under 500 above; its Index, 2001, is what
    // SetEquip is given below.
    w.EquipmentID = 500;
    w.Level = 8;
    w.BagOrder = 2;
    w.BagIndex = 1;
    w.Index = 2001;
    w.AddAble = {37001, 10, 10, 0, 0, 0, 0, 0};
    GData::PlayerWeaponBag.push_back(w);
    UI_EqEnhance::SetEquip(2001, -1);
    UI_EqEnhance* ui = UI_EqEnhance::Inst();
    ui->Show(true);
    if (!t->stepUntil([ui] { return ui->IsLoaded(); }, 300)) {
        state.SkipWithError("the page did not load");
        return;
    }
    t->step(30);
    // The effect object is switched on directly, so no enhancement has to be carried out; the
    // steps after it run unmeasured.
    engine::testkit::UiDriver(*t, &ui->object()).find("UI_EqEnhance/G_EffPos/EF_Success")->setActive(true);
    t->step(30);
    bench::measureFramesAgainstFill(state, [&] { t->step(); });
    UI_EqEnhance::CloseAndDestroy();
    // This static outlives the page, so it is put back to -1 for whatever runs next in the
    // process.
    UI_EqEnhance::mWeaponIdx = -1;
    t->step();
}
BENCHMARK(BM_EnhanceSuccessAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

void BM_ItemsMidDragAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    auto t = Engine(capture);
    TItem row;
    row.itemID = 301;
    row.picID = 301;
    row.takeMax = 5;
    GData::mItemDic.insert_or_assign(301, row);
    const std::string pic = GFunction::GetItemHeadPicName(301);
    RMSPreLoadMgr::AddResObj(pic, engine::AssetRef<engine::render::Texture2D>::make(
                                      pic, engine::render::Texture2D::create(64, 64, 4, false)));
    TItemData item;
    item.ItemId = 301;
    item.ItemCount = 9;
    item.BagOrder = 4;
    item.BagIndex = 1;
    item.Index = 4001;
    GData::PlayerItemBag.push_back(item);
    // All six battle slots name the one bag entry, whose Index is 4001.
    for (std::size_t i = 0; i < 6; ++i) GData::PlayerBattleItemBag[i] = TBattleItemData{4001, 3};
    UI_ItemSetting::ResetStatics();
    UI_ItemSetting* ui = UI_ItemSetting::Inst();
    ui->Show(true);
    if (!t->stepUntil([ui] { return ui->IsLoaded(); }, 300)) {
        state.SkipWithError("the pop-up did not load");
        return;
    }
    t->step(30);
    engine::Vec2 from;
    // Fills in the slot's place on screen, which every later pointer position is offset from.
    if (!engine::testkit::UiDriver(*t, &ui->object()).screenPoint("UI_ItemSetting/ItemSetting/Item_4", from)) {
        state.SkipWithError("no slot on screen");
        return;
    }
    // The pointer stays down from here until after the measurement, so the item is still being
    // carried in the measured frames.
    t->input().press(from);
    t->input().moveTo({from.x + 40.0f, from.y + 40.0f}, 4);
    t->step(10);
    bool right = false;
    bench::measureFramesAgainstFill(
        state, [&] { t->step(); },
        [&] {
            // The flag flips first, so the x offset runs 60, 40, 60 and so on: each call shifts
            // the pointer by 20 and no two successive positions are equal.
            right = !right;
            t->input().moveTo({from.x + (right ? 60.0f : 40.0f), from.y + 40.0f}, 1);
        });
    // Let go while the pop-up still exists, with a few frames to handle the release before it is
    // destroyed.
    t->input().release();
    t->step(3);
    UI_ItemSetting::CloseAndDestroy();
    UI_ItemSetting::ResetStatics();
    t->step();
}
BENCHMARK(BM_ItemsMidDragAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    // Both benchmarks share the ratio limit of 8, so the line is made without looking at the run's
    // name.
    return bench::runWithTargetLines(argc, argv,
                                     [](const bench::Run& run) { return bench::ratioAndAllocationsLine(run, 8.0); });
}
