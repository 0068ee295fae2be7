#include "support/battle/SampleBattle.h"

#include "app/FrameTaskManager.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/tables/SampleData.h"
#include "support/tables/TimelineSample.h"

#include <gtest/gtest.h>

namespace battlerig {

namespace SampleBattle_cpp {

const support::sample::TableFiles& Tables() {
    static const support::sample::TableFiles files = support::sample::sampleTables(support::sample::kSmall);
    return files;
}

constexpr std::uint16_t kBattleID = 1;
constexpr std::uint32_t kBattleSN = 1;
constexpr int kLoadFrames = 600;

}  // namespace SampleBattle_cpp

peers::battlewire::PveBlock SampleSixWave(std::uint8_t monsterLevel) {
    const support::sample::Scale& s = support::sample::kSmall;
    peers::battlewire::PveBlock block;
    block.battleID = SampleBattle_cpp::kBattleID;
    block.battleSN = SampleBattle_cpp::kBattleSN;
    block.winKind = 1;
    peers::battlewire::Wave wave;
    for (int cell = 0; cell < 6; ++cell)
        wave.monsters.push_back({static_cast<std::uint8_t>(1u << cell),
                                 static_cast<std::uint16_t>(1 + cell % s.characters), monsterLevel,
                                 static_cast<std::uint16_t>(1 + cell % s.aiCharts)});
    block.waves.push_back(std::move(wave));
    return block;
}

SampleBattle::SampleBattle(BattleRig& rig, SampleBattleSetup setup) : rig_(rig), setup_(setup) {
    const support::sample::LoadResult loaded = support::sample::loadIntoStore(SampleBattle_cpp::Tables());
    EXPECT_TRUE(loaded.missing.empty()) << loaded.missing.front();
    // Bag position 0 is card index 0, which names no card: the team names positions 1-6.
    rig_.SetBag({{1, 1},
                 {1, setup.memberLevel},
                 {2, setup.memberLevel},
                 {3, setup.memberLevel},
                 {4, setup.memberLevel},
                 {5, setup.memberLevel},
                 {6, setup.memberLevel}});
    rig_.SetTeam({1, 2, 3, 4, 5, 6});
    GData::mRoleData.BattleTeamUse = 0;
    GData::mRandomSeed.seed(setup.seed);
    rig_.engine().engineRandom().seed(setup.engineSeed);
    rig_.SetDeltas(setup.frameMicros, setup.frameMicros);
}

bool SampleBattle::Start() {
    const peers::battlewire::Bytes payload = peers::battlewire::StageStart(SampleSixWave(setup_.monsterLevel), {});
    PacketData pd;
    pd.PushBytes(payload);
    BattleSys::BattleSysStart();
    if (!BattleSys::GetBattleStart(pd)) {
        ADD_FAILURE() << "the sample battle's start was refused";
        return false;
    }
    bool loaded = false;
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false),
                                       [&loaded](const auto&, CrNotifyKind) { loaded = true; });
    if (!rig_.StepUntil([&] { return loaded; }, SampleBattle_cpp::kLoadFrames)) return false;
    // The timelines' effects carry the hits: the templates of every effect they name, as the load leaves them
    // (the load itself starts from a cleared cache).
    PreloadEffects(support::sample::SampleTimelineEffectNames());
    rig_.ScreenReady();
    BattleSys::BattleStart();
    BattleSys::clickAIBtn(1);
    return true;
}

int SampleBattle::Rounds() const { return static_cast<int>(BattleSys::mTurnNum); }

bool SampleBattle::Decided() const {
    // Victory and defeat run on into the battle's end phase.
    return static_cast<int>(BattlePhaseCtrl::BattlePhase) >= static_cast<int>(EBattlePhase::BattleWin);
}

bool SampleBattle::Won() const {
    for (const BattleLogEntry& e : rig_.Log().ofKind(BattleLogKind::BattlePhase))
        if (e.numbers.at(0) == static_cast<double>(EBattlePhase::BattleWin)) return true;
    return false;
}

}  // namespace battlerig
