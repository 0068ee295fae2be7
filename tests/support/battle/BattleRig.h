#pragma once

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "data/TSkill.h"
#include "engine/testkit/TestEngine.h"
#include "support/res/BundleSet.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ModelAnimController;

// A headless battle for tests: the store's battle tables from compact rows, the team, bag and mode, preloads from
// fixture bundles, the tutorial's answers, fighters on their stands, frames stepped with set game and real deltas,
// and the battle log read back. One rig per test; it puts the store, the battle screen and the log back at its end.
namespace battlerig {

// Puts every battle static, the battle screen, the tutorial's answers and the rules' generator back to a fresh
// client's (the store's tables are left as they are). The log sink stays attached.
void ResetBattleState();

// The battle's effect templates of these timeline names ("EF" + name), as the model preloader holds them before a
// battle: a two-second particle burst with a trigger box, so that an effect carrying a hit lands it on contact.
// ResetBattleState forgets them.
void PreloadEffects(std::initializer_list<std::u16string_view> names);
void PreloadEffects(const std::vector<std::u16string>& names);

// Character_C: a card with its stat curves (base values; the maximum is the base) and its timelines' key. Every
// card has a weapon of its own (one the weapon table need not hold): without one it is no fighter.
struct CharRow {
    std::uint16_t id = 0;
    std::uint32_t hp = 1000;
    std::uint32_t atk = 100;
    std::uint32_t def = 50;
    std::uint16_t wpID = 1;
    std::uint16_t actionID = 0;
    std::uint16_t npcID = 0;
    std::uint8_t rare = 1;
    std::uint8_t atkRange = 1;
};
// Skill: the fields the battle reads.
struct SkillRow {
    std::uint16_t id = 0;
    std::uint16_t skillEffID = 0;
    std::uint8_t dashPos = 1;
    std::uint8_t effSubject = 0;
    std::uint8_t hitCount = 1;
};
// AIChart_C: the weapon and how many actions a round.
struct AiRow {
    std::uint16_t id = 0;
    std::uint16_t wpEquip = 0;
    std::uint8_t actTimes = 1;
};
// Battle_C: the maps, the music and the wave talks.
struct BattleRow {
    std::uint16_t id = 0;
    std::array<std::uint16_t, 5> map{};
    std::uint16_t monsterMusic = 0;
    std::uint16_t bossMusic = 0;
    std::array<std::uint16_t, 10> talk{};
};
// LvUp: a level's experience.
struct LvRow {
    std::uint16_t lv = 0;
    std::uint32_t exp = 1;
};
// The timelines of actionID: how long each animation type plays (types left out have no timeline; a type after
// the last listed one is missing from the table). A dash moves to its end position over that time.
struct AnimRow {
    std::uint16_t actionID = 0;
    std::vector<std::pair<ESkillAnimation, float>> times;
};
// A weapon (for the attack order of a table card).
struct WeaponRow {
    std::int32_t id = 0;
    std::array<std::uint8_t, 3> atkID{1, 0, 0};
};

class BattleRig {
public:
    BattleRig();
    // On an engine set up by configure (a render backend for the benchmarks that draw the battle).
    explicit BattleRig(const std::function<void(engine::EngineConfig&)>& configure);
    ~BattleRig();
    BattleRig(const BattleRig&) = delete;
    BattleRig& operator=(const BattleRig&) = delete;

    engine::testkit::TestEngine& engine() { return t_; }

    // ---- tables ----
    void AddChars(std::initializer_list<CharRow> rows);
    void AddSkills(std::initializer_list<SkillRow> rows);
    void AddAIs(std::initializer_list<AiRow> rows);
    void AddBattles(std::initializer_list<BattleRow> rows);
    void AddLevels(std::initializer_list<LvRow> rows);
    void AddAnims(std::initializer_list<AnimRow> rows);
    void AddWeapons(std::initializer_list<WeaponRow> rows);

    // ---- team, bag and mode ----
    // The cards in the bag in this order (card ids at a level; card index 1000 + position), and team 0 of up to
    // ten slots naming them by position in the bag (-1 empty); the battle uses team 0.
    void SetBag(std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> cardsAndLevels);
    void SetTeam(std::initializer_list<std::int32_t> bagPositions, std::uint8_t friendIdx = 255);
    void SetMode(EBattle mode);

    // ---- preloads from fixture bundles ----
    // Adds a resource to the bundle at "folder/name"; Publish writes the bundles and the index and loads it.
    void AddResource(const std::string& bundlePath, const std::string& name, std::string_view bytes);
    void Publish();

    // ---- the tutorial (default: not in the tutorial) ----
    // The answers of UI_NoviceTeaching::CheckNovice; each call is recorded in NoviceCalls.
    void ScriptTutorial(std::function<bool(std::int32_t, std::int32_t)> checkNovice);
    const std::vector<std::pair<std::int32_t, std::int32_t>>& NoviceCalls() const { return noviceCalls_; }

    // ---- fighters ----
    // Puts the table card charID on stand (0-5 a member, 6-23 an enemy) at level with full HP, makes its model on
    // the stand and sets its phase Idle. Null for a stand that is none.
    ModelAnimController* Place(std::uint8_t stand, std::uint16_t charID, std::uint16_t level = 1, bool isBoss = false);

    // ---- frames ----
    // The battle screen set up: its per-frame battle step runs with every frame from now on.
    void ScreenReady();
    // Every frame's game and real deltas in microseconds (the game delta is also scaled by the time scale).
    void SetDeltas(std::int64_t gameMicros, std::int64_t realMicros);
    void Step(int frames = 1);
    // Steps until pred holds (at most maxFrames); false, with a test failure, when it never does.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 1000);

    // ---- the log ----
    BattleLogSink& Log() { return sink_; }
    // The rules' rolls come from source from now on (null: the generator of its own again).
    void InjectRandom(engine::RandomSource* source);

private:
    engine::testkit::TestEngine t_;
    BattleLogSink sink_;
    testres::BundleSet bundles_;
    std::vector<std::pair<std::int32_t, std::int32_t>> noviceCalls_;
};

}  // namespace battlerig
