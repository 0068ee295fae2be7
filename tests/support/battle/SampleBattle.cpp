#include "support/battle/SampleBattle.h"

#include "app/FrameTaskManager.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <vector>

namespace battlerig {

namespace SampleBattle_cpp {

const support::sample::TableFiles& Tables() {
    static const support::sample::TableFiles files = support::sample::sampleTables(support::sample::kSmall);
    return files;
}

constexpr std::uint16_t kBattleID = 1;
constexpr std::uint32_t kBattleSN = 1;
constexpr int kLoadFrames = 600;
// A plain attack on one random living enemy (hidden ones skipped).
constexpr std::uint16_t kStrike = 1;
constexpr std::uint8_t kOneEnemy = 70;
constexpr std::uint16_t kBattlePoints = 10;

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
    // The sample set's skills only raise stats of their own side or of nobody, and its player levels carry one
    // battle point a level: no such battle could ever be decided. Every sample skill here strikes one living
    // enemy, and every level carries the points of a full round.
    std::vector<TSkill> skills;
    for (const auto& [id, skill] : GData::mSkillDic) skills.push_back(skill);
    for (TSkill& skill : skills) {
        skill.skillEffID = SampleBattle_cpp::kStrike;
        skill.effSubject = SampleBattle_cpp::kOneEnemy;
        GData::mSkillDic.insert_or_assign(skill.skillID, skill);
    }
    // The sample timelines hold only the fatal skill: every move of the sample cards is given a length here.
    using A = ESkillAnimation;
    for (std::uint16_t card = 1; card <= support::sample::kSmall.characters; ++card)
        rig_.AddAnims({{card,
                        {{A::Idle, 1.0f},
                         {A::Ready, 0.5f},
                         {A::Defense, 0.5f},
                         {A::Hit, 0.4f},
                         {A::Weak, 1.0f},
                         {A::Win, 1.0f},
                         {A::Dash, 0.3f},
                         {A::Walk, 0.5f},
                         {A::Down, 0.6f},
                         {A::Float, 0.5f},
                         {A::DashBack, 0.3f},
                         {A::BattleIdle, 1.0f},
                         {A::Explode, 0.5f},
                         {A::DefenseHit, 0.4f},
                         {A::Attack_1, 0.6f},
                         {A::Attack_2, 0.6f},
                         {A::Attack_3, 0.6f},
                         {A::Ability_1, 0.8f},
                         {A::Skill_1, 1.2f}}}});
    std::vector<TPlayerLvData> levels;
    for (const auto& [lv, row] : GData::mPlayerLvDic) levels.push_back(row);
    for (TPlayerLvData& row : levels) {
        row.bp = SampleBattle_cpp::kBattlePoints;
        GData::mPlayerLvDic.insert_or_assign(row.lv, row);
    }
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
