#pragma once

// The home screen's hall as the home benchmarks set it up: the screens' layouts, the sample figures and two room
// pictures, and a home town whose hall shows character 1; and the frame as the client steps it.

#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/l2d/Runtime.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "live2d/L2DModel.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/home/UI_Home.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench::home_hall {

// The screens' layouts, the sample figures and two room pictures, and a home town whose hall shows character 1.
inline bool Install(engine::testkit::TestEngine& t) {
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
inline void StepFrame(engine::testkit::TestEngine& t) {
    engine::l2d::setUserTimeMSec(engine::clock().timeMicros() / 1000);
    t.step();
}

// Install, the hall shown until its figure is up, then that many frames; false, with the benchmark told why, when the
// content or the figure does not come.
inline bool OpenHall(engine::testkit::TestEngine& t, benchmark::State& state, int settleFrames) {
    if (!Install(t)) {
        state.SkipWithError("the home's content could not be installed");
        return false;
    }
    UI_Home::Inst()->Show(true);
    UI_Home& home = *UI_Home::Inst();
    if (!t.stepUntil([&] { return home.CurrentFigure() && home.CurrentFigure()->Visible(); }, 400)) {
        state.SkipWithError("the hall's figure did not show");
        return false;
    }
    for (int i = 0; i < settleFrames; ++i) StepFrame(t);
    return true;
}

}  // namespace bench::home_hall
