// The battle screen at 720x1280 with six fighters against six, every one carrying nine buffs, drawn through the
// capture backend: with the panels closed, with the member change panel open (ten boxes, their buff rows paging)
// and with the item panel's member page open (ten boxes paging), each against filling the same frame with a plain
// loop in the same loop. Targets: an open panel's frame <= 1.3 of the closed screen's and <= 8 of the fill, and no
// heap allocation per frame once warm. The open and the closed frames run in different loops, so they are compared
// through the fill each was measured beside (the quotient of their ratios), which the machine's load moves far less
// than the frames' own times.
#include "FrameAgainstFill.h"
#include "TargetLines.h"
#include "battle/BattleSys.h"
#include "content/build/ModelContent.h"
#include "data/GData.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "support/battle/BattleRig.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_Battle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

enum Mode : int { Closed = 0, ChangeOpen = 1, ItemOpen = 2 };

// Cards 1-9 with the stand-in models of the sample bundle, as after a battle's preload.
std::shared_ptr<engine::assets::Bundle> InstallModels(const std::string& dataDir) {
    content::ModelSet set;
    for (int i = 1; i <= 9; ++i) set.picIDs.push_back(static_cast<std::uint16_t>(i));
    std::string error;
    const std::string dir = dataDir + "/field_models";
    if (!content::sampleModelBundle(set).writeDirectory(dir, error)) return nullptr;
    auto models = engine::assets::Bundle::openDirectory(dir, error);
    if (!models) return nullptr;
    for (int i = 1; i <= 9; ++i) {
        TBattleCharData row;
        row.charID = static_cast<std::uint16_t>(i);
        row.picID = static_cast<std::uint16_t>(i);
        GData::mBattleCharDic[i] = row;
        const std::string name = "CM" + std::to_string(i);
        auto prefab = models->load<engine::assets::Prefab>(name);
        if (!prefab) return nullptr;
        auto entry = std::make_shared<SourceData>(engine::AssetRef<>(prefab));
        entry->mLoadState = ELoadState::Done;
        MMS::Inst()->mSourceDataDic[name] = entry;
    }
    return models;
}

void Fighter(TCharacter_BattleData& rec, int index, std::uint16_t card) {
    rec.Index = index;
    rec.CardId = card;
    rec.Hp_Max = 100;
    rec.Hp_Now = 40 + index % 50;
    rec.Skill_Now = 50;
    rec.BuffState.clear();
    for (std::uint16_t b = 1; b <= 9; ++b) rec.BuffState.push_back(TBuffInfo{b});
}

void BM_BattlePanelsAgainstFill(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        c.renderBackend = capture;
        c.loadFont = true;
    });
    GData::ResetStore();
    battlerig::ResetBattleState();
    BattleSys::mMaxWave = 1;
    BattleSys::BattleSysStart();
    ui_test::InstallLayouts(t);
    const auto models = InstallModels(t.dataDir());
    if (!models) {
        state.SkipWithError("the stand-in models could not be built");
        return;
    }
    UI_Battle::Inst()->Show(true);
    if (!t.stepUntil([] { return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded(); }, 200)) {
        state.SkipWithError("the screen did not load");
        return;
    }
    UI_Battle& s = *UI_Battle::Inst();
    // The battle's rules stand still: the frame is the screen's and the fighters' own.
    UI_Battle::ResetBattleScreen();
    UI_Battle::isLoadComplete = false;
    if (s.mOpeningBanners.mInfo_Start1_Object) s.mOpeningBanners.mInfo_Start1_Object->setActive(false);
    static constexpr std::uint8_t kOrder[] = {1, 1, 1};
    for (std::uint8_t i = 0; i < 12; ++i) {
        const auto card = static_cast<std::uint16_t>(i % 9 + 1);
        UI_Battle::DeployModel(i, card, 0, kOrder, false);
        if (TCharacter_BattleData* rec = BattleSys::charData(i)) Fighter(*rec, i, card);
    }
    for (std::uint8_t k = 0; k < 4; ++k) Fighter(BattleSys::SupTeam[k], 20 + k, static_cast<std::uint16_t>(k + 1));
    UI_Battle::BattleState = BattleControlState::Rire_Time;
    // The member cards show their nine buffs too, paging as the panels' boxes do, in every mode: a closed screen
    // that stands still would redraw nothing and make any open panel look slow.
    UI_Battle::UIport_UpdateBoxData_All();
    UI_Battle::Uiport_UpdateBuffStateAll();
    BattleSys::mBattleItemBag.fill(TItemData{});
    if (mode == ChangeOpen) s.Change_OpenChangeMember();
    if (mode == ItemOpen) {
        s.UseItemObject_OpenItemBag();
        if (engine::SceneObject* page1 = s.mItemPanel.ItemPanelPart("Page1")) page1->setActive(false);
        s.mItemPanel.mUseItemObject_Page3->setActive(true);
        s.UseItemObject_OpenPage3();
    }
    // Pictures, glyphs and the rows' pages settle; every buff row has turned its page a few times.
    t.step(300);
    // The pixels each frame drew again, counted after its step: an open panel pages more rows than the closed screen.
    double drawn = 0;
    bench::measureFramesAgainstFill(state, [&] {
        t.step();
        for (const engine::render::PixelRect& r : capture->lastDamage()) drawn += static_cast<double>(r.area());
    });
    state.counters["drawn_px"] =
        drawn / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    UI_Battle::CloseAndDestroy();
    t.step(2);
    for (int i = 1; i <= 9; ++i) MMS::Inst()->mSourceDataDic.erase("CM" + std::to_string(i));
    battlerig::ResetBattleState();
}
BENCHMARK(BM_BattlePanelsAgainstFill)
    ->ArgName("panel")
    ->Arg(Closed)
    ->Arg(ChangeOpen)
    ->Arg(ItemOpen)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    // The closed screen's ratio against its fill in this run, for the open panels' ratios that follow it.
    static double closedFill = 0;
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double allocs = bench::counter(run, "allocs_per_frame");
        const double fill = bench::counter(run, "ratio");
        const double frameMs = bench::counter(run, "frame_ms");
        const double drawn = bench::counter(run, "drawn_px");
        if (run.run_name.args == "panel:0") {
            closedFill = fill;
            return bench::format(
                "battle screen, 6 against 6, panels closed: %.2f ms, ratio %.2f against a fill, %.0f pixels drawn; "
                "%.2f heap allocations per frame (target 0) %s",
                frameMs, fill, drawn, allocs, allocs == 0.0 ? "holds" : "MISSED");
        }
        const double closed = closedFill > 0 ? fill / closedFill : 0;
        return bench::format(
            "%s open: %.2f of the closed screen (target <= 1.3) %s; %.2f of a fill (target <= 8) %s; %.0f pixels "
            "drawn; %.2f heap allocations per frame (target 0) %s",
            run.run_name.args == "panel:1" ? "change panel" : "item member page", closed,
            closed > 0 && closed <= 1.3 ? "holds" : "MISSED", fill, fill <= 8.0 ? "holds" : "MISSED", drawn, allocs,
            allocs == 0.0 ? "holds" : "MISSED");
    });
}
