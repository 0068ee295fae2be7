// The home screen at 720x1280 drawn through the capture backend: the hall with its figure over the room's picture
// while the talk box types a line, against filling the same frame with a plain loop in the same loop (target: at
// most 6 times the fill), with the heap allocations of each steady frame (target 0); and building the screen
// (its layout instantiated and wired, its set-up run) against instantiating its layout alone (target: at most 2).
#include "FrameAgainstFill.h"
#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "live2d/L2DModel.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/home/UI_Home.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The screens' layouts, the sample figures and two room pictures, and a home town whose hall shows character 1.
bool Install(engine::testkit::TestEngine& t) {
    GData::ResetStore();
    UI_Home::ResetState();
    engine::l2d::initialize();
    ui_test::InstallLayouts(t);
    const std::string data = t.persistentDir() + "/data/";
    auto bytes = engine::io::readAll(data + "ResMagData.txt");
    if (!bytes) return false;
    auto index = RMSData::Decode(*bytes);
    if (!index) return false;
    std::string error;
    engine::io::createDirectories(data + "bgpic");
    if (!content::homeBackgroundBundle({1, 2}).writeBinary(data + "bgpic/bghome.pkg", error)) return false;
    for (const char* name : {"BG0001", "BG0002"}) index->insert_or_assign(name, ResData("bghome", "bgpic"));
    for (auto& [path, bundle] : content::figureCharacterBundles()) {
        const std::string file = data + path;
        engine::io::createDirectories(file.substr(0, file.rfind('/')));
        if (!bundle.writeBinary(file, error)) return false;
        const std::string stem = path.substr(0, path.size() - 4);
        const auto slash = stem.rfind('/');
        for (const auto& item : bundle.items())
            index->insert_or_assign(item.name, ResData(stem.substr(slash + 1), stem.substr(0, slash)));
    }
    if (!engine::io::writeAll(data + "ResMagData.txt", RMSData::Encode(*index))) return false;
    bool done = false;
    FrameTaskManager::StartFrameTaskEx(RMS::Inst()->ReLoadRD(), [&](const auto&, CrNotifyKind) { done = true; });
    for (int i = 0; i < 200 && !done; ++i) t.step();
    for (std::uint16_t c = 1; c <= 2; ++c) GData::mBattleCharDic[c] = {.charID = c, .npcID = c, .picID = c};
    THometownTalkData talk{.groupId = 1, .charId = 1};
    talk.messageList = {{.sensorGreet = 1, .messageId = 1, .actionSetId = 1}};
    GData::mHometownTalkData[1] = talk;
    GData::mLive2DTalkStrDic[1] = {1, u"Welcome home."};
    GData::mHometownData[0] = {.homeId = 0, .mainMenuL2DGroup = 1, .mainMenuBg = 1};
    return done;
}

// One frame as the client runs it: the figures' motions and fades keep to the game clock, which the client's frame
// hands them and a bare engine step does not (stuck at 0, a figure's fading motions never end and pile up).
void StepFrame(engine::testkit::TestEngine& t) {
    engine::l2d::setUserTimeMSec(engine::clock().timeMicros() / 1000);
    t.step();
}

const std::u16string kLine =
    u"Let me tell you about the supply run this morning: the cart lost a wheel halfway down the hill.";

void BM_HomeFrameAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        c.renderBackend = capture;
        c.loadFont = true;
    });
    if (!Install(t)) {
        state.SkipWithError("the home's content could not be installed");
        return;
    }
    UI_Home::Inst()->Show(true);
    UI_Home& home = *UI_Home::Inst();
    if (!t.stepUntil([&] { return home.CurrentFigure() && home.CurrentFigure()->Visible(); }, 400)) {
        state.SkipWithError("the hall's figure did not show");
        return;
    }
    for (int i = 0; i < 100; ++i) StepFrame(t);
    auto retype = [&] {
        if (home.StringNowShowIndex() >= static_cast<int>(home.StringToShow().size())) {
            home.SetTalkBoxMessage(kLine);
            home.SetTalkBoxDisplay(true, 0.0f);
        }
    };
    // A round of typing first, so that the glyphs are made.
    for (int i = 0; i < 300; ++i) {
        retype();
        StepFrame(t);
    }
    bench::measureFramesAgainstFill(
        state, [&] { StepFrame(t); }, retype);
    UI_Home::CloseAndDestroy();
    t.step(2);
}
BENCHMARK(BM_HomeFrameAgainstFill)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A running interaction in its room: the figure under touch, the clock and the satisfaction bar written each frame,
// against the same fill. Drawn (rendered:1): at most 6 times the fill; not drawn (rendered:0): the frame's logic
// under 1% of the 22.2 ms frame (budget_pct); no allocation per frame either way. A finished interaction is started
// again between frames, outside the measurement.
void BM_HomeInteractFrameAgainstFill(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    const bool rendered = state.range(0) != 0;
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        if (rendered) c.renderBackend = capture;
        c.loadFont = true;
    });
    if (!Install(t)) {
        state.SkipWithError("the home's content could not be installed");
        return;
    }
    GData::mHometownData[0].loungeBg = 2;
    GData::mFacilityLevelDataDic[1] = {.facilityKind = 1, .levelData = {{.level = 1, .param1 = 3}}};
    GData::LoungeLevel = 1;
    TCharacterData card;
    card.CardID = 1;
    card.BagOrder = 1;
    card.BagIndex = 4;
    UI_Home::SetMoraleChar(card);
    UI_Home::Inst()->Show(true);
    UI_Home& home = *UI_Home::Inst();
    if (!t.stepUntil([&] { return home.Initialized() && home.InteractFigure(); }, 600)) {
        state.SkipWithError("the interaction's figure did not show");
        return;
    }
    auto restart = [&] {
        if (home.IsInSkinship()) return;
        home.OnSendInteractStartProtocolResult(0);
        for (int i = 0; i < 600 && !home.IsInSkinship(); ++i) StepFrame(t);
    };
    restart();
    for (int i = 0; i < 60; ++i) StepFrame(t);
    // Undrawn frames are cheap enough to warm up through a whole interaction, its time-out and the next start: the
    // effects the end and the sweet point show first build their particles and phase entries once per screen.
    if (!rendered) {
        int ended = 0;
        for (int i = 0; i < 20000 && ended < 2; ++i) {
            if (!home.IsInSkinship()) {
                ++ended;
                restart();
            }
            StepFrame(t);
        }
    }
    bench::measureFramesAgainstFill(
        state, [&] { StepFrame(t); }, restart);
    state.counters["budget_pct"] = state.counters["frame_ms"] / 22.2 * 100.0;
    UI_Home::CloseAndDestroy();
    t.step(2);
}
BENCHMARK(BM_HomeInteractFrameAgainstFill)
    ->ArgName("rendered")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// One build of the screen (shown, loaded, set up, until its first room check) against one instance of its
// layout made alone, each followed by the same frame, in turns in one loop.
void BM_HomeBuildAgainstLayout(benchmark::State& state) {
    engine::testkit::TestEngine t;
    if (!Install(t)) {
        state.SkipWithError("the home's content could not be installed");
        return;
    }
    const ResObjPtr holder = std::make_shared<ResObj>();
    bool loaded = false;
    FrameTaskManager::StartFrameTaskEx(RMS::Inst()->LoadEx("UI_Home", holder, nullptr, nullptr),
                                       [&](const auto&, CrNotifyKind) { loaded = true; });
    for (int i = 0; i < 200 && !loaded; ++i) t.step();
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    if (!prefab) {
        state.SkipWithError("the layout did not load");
        return;
    }
    Clock::duration building{}, instancing{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        UI_Home::Inst()->Show(true);
        for (int i = 0; i < 50 && !UI_Home::Inst()->Initialized(); ++i) t.step();
        const auto t1 = Clock::now();
        UI_Home::CloseAndDestroy();
        t.step();
        const auto t2 = Clock::now();
        engine::SceneObject* copy = engine::assets::instantiate(*prefab);
        t.step();
        const auto t3 = Clock::now();
        engine::scene::destroy(copy);
        t.step();
        building += t1 - t0;
        instancing += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = std::chrono::duration<double, std::milli>(building).count() / n;
    state.counters["layout_ms"] = std::chrono::duration<double, std::milli>(instancing).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(building) / std::chrono::duration<double>(instancing);
}
BENCHMARK(BM_HomeBuildAgainstLayout)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
