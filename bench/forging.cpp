// The forging animation after the server's answer, with the old weapon's two models (a dual weapon) and the new
// one's under their anchors, all three shown, and the animated group playing, each frame stepped whole and rendered at
// 720x1280 through the capture backend against filling the same frame once with a plain loop in the same loop. The
// group's tweens start again every 4 s, so that every measured frame is one of the playing animation (the frame of
// each restart is stepped unmeasured). Targets: ratio (frame time / fill time) <= 8; heap allocations per frame after
// warm-up 0.
#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/UITweener.h"
#include "net/handlers/GrowthReplies.h"
#include "packet/PacketData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "ui/bag/UI_EqForging.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Weapon(std::uint16_t id, std::uint8_t kind, std::uint16_t model) {
    TWeapon row;
    row.weaponID = id;
    row.rareVal = 4;
    row.weaponKind = kind;
    row.modelID = model;
    row.baseAtk = 300;
    GData::mWeaponDic.insert_or_assign(id, row);
}

// A weapon model stand-in named after it: a blade-sized sprite, so that the animation's moves redraw it.
bool StandInModel(const std::string& name) {
    std::string error;
    const std::string json =
        R"({"format": "layout/1", "root": {"name": ")" + name + R"(", "layer": "UI", "components": [
        {"type": "Sprite", "atlas": {"asset": "ui/ui_at01", "kind": "Atlas"}, "sprite": "frame_card",
         "size": [60, 240], "depth": 80}]}})";
    auto prefab = engine::assets::Prefab::parse(name, json, error);
    if (!prefab) return false;
    RMSPreLoadMgr::AddResObj(name, engine::AssetRef<engine::assets::Prefab>::make(name, prefab));
    return true;
}

void BM_ForgingAnimationAgainstFill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    GData::ResetStore();
    UI_EqForging::ResetStatics();
    Weapon(500, 20, 5);  // dual: two models
    Weapon(600, 10, 6);
    for (const char* m : {"WP51", "WP52", "WP6"})
        if (!StandInModel(m)) {
            state.SkipWithError("no stand-in model");
            return;
        }
    TWeaponData w;
    w.EquipmentID = 500;
    w.BagOrder = 2;
    w.BagIndex = 1;
    w.Index = GFunction::GetCardIndex(2, 1);
    GData::PlayerWeaponBag.push_back(w);
    UI_EqForging* ui = UI_EqForging::Inst();
    ui->Show(true);
    if (!t.stepUntil([ui] { return ui->IsLoaded(); }, 300)) {
        state.SkipWithError("the screen did not load");
        return;
    }
    t.step(10);
    UI_EqForging::mBaseWpIdx = w.Index;
    UI_EqForging::mMainWpID = 600;
    wire::Writer answer;
    answer.u8(1).u8(2).u8(1).u16(600).u32(77).u8(1).u8(0).u8(0).u8(0);
    for (int i = 0; i < 6; ++i) answer.u16(0);
    for (int i = 0; i < 8; ++i) answer.u8(0);
    PacketData pd;
    pd.PushBytes(answer.bytes());
    ui->ReceiveEqForg(GrowthReplies::ApplyEqForg(GrowthReplies::ReadEqForge(pd)));
    if (!t.stepUntil([ui] { return ui->TempObjects().size() == 3; }, 120)) {
        state.SkipWithError("the models did not load");
        return;
    }
    engine::SceneObject* group = engine::testkit::UiDriver(t, &ui->object()).find("UI_EqForging/P_EQAnimation/G_ALL");
    if (!group) {
        state.SkipWithError("no animated group");
        return;
    }
    const std::vector<engine::UITweener*> tweens = group->getComponents<engine::UITweener>();
    // Past the switch to the new weapon and the clip's end, which happen once.
    t.step(300);
    // The old weapon's two models shown beside the new one: the heaviest frame the animation draws.
    for (const auto& model : ui->TempObjects())
        if (model) model->setActive(true);
    // Their first frame shown grows the panel's and the draw lists once, as a warm-up does.
    t.step();
    int frames = 0;
    bench::measureFramesAgainstFill(
        state, [&] { t.step(); },
        [&] {
            if (++frames % 240 != 0) return;
            for (engine::UITweener* tw : tweens) {
                tw->resetToBeginning();
                tw->play(true);
            }
            // The restart's first frame (the tweens' own start) stays out of the measure, as a warm-up does.
            t.step();
        });
    if (const char* shot = std::getenv("FORGING_BENCH_SHOT"))
        if (const engine::render::Image* frame = rig.capture->lastFrame()) engine::render::writePng(*frame, shot);
    UI_EqForging::CloseAndDestroy();
    UI_EqForging::ResetStatics();
    RMSPreLoadMgr::ClearResObjs();
    t.step();
}
BENCHMARK(BM_ForgingAnimationAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv,
                                     [](const bench::Run& run) { return bench::ratioAndAllocationsLine(run, 8.0); });
}
