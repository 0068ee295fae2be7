#pragma once

#include "app/FrameTaskManager.h"
#include "support/battle/BattleRig.h"
#include "support/peers/BattleWire.h"

#include <cstdint>

// A whole stage battle on the sample tables, headless: six cards of the sample set in my team against one wave of
// six sample monsters with their AI charts, started from its start payload, loaded, placed and played on auto play
// with frames of a fixed length. For the scenarios that play a battle through and the battle benchmark.
namespace battlerig {

struct SampleBattleSetup {
    // The rules' generator's seed.
    std::uint64_t seed = 1;
    // The engine's generator's seed.
    std::uint64_t engineSeed = 0;
    // My cards' and the monsters' levels.
    std::uint16_t memberLevel = 1;
    std::uint8_t monsterLevel = 1;
    // Every frame's length in microseconds (45 frames a second by default).
    std::int64_t frameMicros = 22222;
    // The battle opened by the battle screen on its content layout, served with the sample content, as the client
    // opens it; otherwise without a screen to show it.
    bool screen = false;
    // On the screen: auto play switched on once the battle is open; off, my first round waits for the player.
    bool autoPlay = true;
};

// The start block of the battle: battle 1 of the sample set, one wave of the six sample cards on the six single
// cells, AI charts 1-4 in turn, under serial 1.
peers::battlewire::PveBlock SampleSixWave(std::uint8_t monsterLevel);

// The sample content (the models, weapons and effects the sample battles preload among it) fetched from the
// resource server's tree by the client's downloader, as the start-up fetches it, and its resource index read; with
// the screens' layouts, sprites and backgrounds when asked. False, with a test failure, when any of it fails.
bool InstallSampleContent(engine::testkit::TestEngine& t, bool withScreens = false);

// After the load: the battle screen's own load, which starts the battle, then auto play on when asked. False, with
// a test failure, when the screen does not load.
bool OpenBattleOnScreen(BattleRig& rig, bool autoPlay = true);

// A loaded battle opened as the battle screen opens it once it has loaded: the timelines' effect templates as the
// load leaves them (the load itself starts from a cleared cache), the screen's per-frame step from now on, the
// battle started and auto play on.
void OpenLoadedBattle(BattleRig& rig);

class SampleBattle {
public:
    explicit SampleBattle(BattleRig& rig, SampleBattleSetup setup = {});

    // Installs the sample content, loads the battle, opens it (on the screen when set up so) and switches auto play
    // on. False, with a test
    // failure, when any of it fails (a load stopped by a failed preload among it).
    bool Start();
    // Reads the start payload as the stage battle's handler does and runs the load task to its end: how it ended
    // (nkNone when it did not end in time, or the start was refused).
    CrNotifyKind Load();

    // The rounds started so far (either side's).
    int Rounds() const;
    // The battle reached its victory or its defeat.
    bool Decided() const;
    bool Won() const;

    BattleRig& rig() { return rig_; }

private:
    BattleRig& rig_;
    SampleBattleSetup setup_;
};

}  // namespace battlerig
