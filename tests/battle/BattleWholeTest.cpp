// Whole battles on the sample tables, played by auto play on my side and the monsters' AI on theirs, read back
// from the battle log: the same seed plays the same battle frame by frame, another seed another one.

#include "app/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace BattleWholeTest {

using battlerig::BattleRig;
using battlerig::SampleBattle;
using battlerig::SampleBattleSetup;

struct Played {
    std::uint64_t digest = 0;
    int rounds = 0;
    bool decided = false;
    bool won = false;
    std::size_t entries = 0;
    // Everything but the effects' entries, whose offsets are drawn from the engine's presentation generator.
    std::vector<BattleLogEntry> withoutEffects;
    std::vector<BattleLogEntry> all;
    // The engine's warnings and errors while it played (a resource that did not load, a save that failed).
    std::string troubles;
};

// Plays a battle until it has run more than `rounds` rounds or is decided, at most maxFrames.
Played Play(SampleBattleSetup setup, int rounds, int maxFrames) {
    BattleRig rig;
    SampleBattle battle(rig, setup);
    Played out;
    if (!battle.Start()) return out;
    const bool reached =
        rig.StepUntil([&] { return battle.Decided() || (rounds > 0 && battle.Rounds() > rounds); }, maxFrames);
    EXPECT_TRUE(reached) << "round " << battle.Rounds() << ", phase " << int(BattlePhaseCtrl::BattlePhase);
    out.digest = rig.Log().digest();
    out.rounds = battle.Rounds();
    out.decided = battle.Decided();
    out.won = battle.Won();
    out.entries = rig.Log().size();
    out.all = rig.Log().entries();
    for (const engine::LogLine& line : rig.engine().log().lines())
        if (line.level >= engine::LogLevel::Warning) out.troubles += "\n  " + line.sender + ": " + line.text;
    for (const BattleLogEntry& e : out.all)
        if (e.kind != BattleLogKind::Effect) out.withoutEffects.push_back(e);
    return out;
}

std::string Describe(const std::vector<BattleLogEntry>& log, std::size_t i) {
    if (i >= log.size()) return "the end";
    const BattleLogEntry& e = log[i];
    std::string out = "frame " + std::to_string(e.frame) + " " + std::string(battleLogKindName(e.kind)) + " " + e.name;
    for (double n : e.numbers) out += " " + std::to_string(n);
    return out;
}

// Where two battles' logs part, so that a difference names its frame and its entry.
std::string FirstDifference(const std::vector<BattleLogEntry>& a, const std::vector<BattleLogEntry>& b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto at = static_cast<std::size_t>(ia - a.begin());
    if (ia == a.end() && ib == b.end()) return "the logs are the same";
    return "entry " + std::to_string(at) + ": " + Describe(a, at) + " against " + Describe(b, at);
}

std::string FirstDifference(const Played& a, const Played& b, bool withEffects = true) {
    return (withEffects ? FirstDifference(a.all, b.all) : FirstDifference(a.withoutEffects, b.withoutEffects)) +
           "\nthe first battle's warnings:" + a.troubles + "\nthe second battle's warnings:" + b.troubles;
}

TEST(BattleWholeTest, SixAutoPlayedMembersAgainstSixMonstersPlayTenRoundsTheSameWayForOneSeed) {
    // Sides even enough to last ten rounds.
    const SampleBattleSetup setup{.seed = 7, .memberLevel = 18, .monsterLevel = 2};
    const Played first = Play(setup, 10, 60000);
    ASSERT_GT(first.rounds, 10) << "the battle ended first";
    const Played second = Play(setup, 10, 60000);
    EXPECT_EQ(first.digest, second.digest) << FirstDifference(first, second);
    EXPECT_EQ(first.entries, second.entries);
    SampleBattleSetup other = setup;
    other.seed = 8;
    EXPECT_NE(Play(other, 10, 60000).digest, first.digest);
}

// A battle played to its victory or its defeat, under two engine seeds and two rules' seeds. The engine's seed moves
// only the cosmetic draws: the battle itself (phases, targets, dashes, sounds, packets) is the same.
struct EndingCase {
    const char* name;
    std::uint16_t memberLevel;
    std::uint8_t monsterLevel;
    bool won;
};

TEST(BattleWholeTest, SixAutoPlayedMembersPlayTheirBattleToItsEndTheSameWayForOneSeed) {
    // clang-format off
    const EndingCase cases[] = {
        {"stronger members win", 20, 1, true},
        {"weaker members lose",  14, 1, false},
    };
    // clang-format on
    constexpr int kFrames = 60000;
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SampleBattleSetup setup{.seed = 3, .memberLevel = c.memberLevel, .monsterLevel = c.monsterLevel};
        const Played first = Play(setup, 0, kFrames);
        ASSERT_TRUE(first.decided);
        EXPECT_EQ(first.won, c.won) << "after " << first.rounds << " rounds";
        EXPECT_GT(first.rounds, 4) << "a battle of several rounds";
        const Played second = Play(setup, 0, kFrames);
        EXPECT_EQ(first.digest, second.digest) << FirstDifference(first, second);
        EXPECT_EQ(first.entries, second.entries);

        SampleBattleSetup engineSeed = setup;
        engineSeed.engineSeed = 99;
        const Played third = Play(engineSeed, 0, kFrames);
        EXPECT_EQ(third.won, c.won);
        EXPECT_TRUE(third.withoutEffects == first.withoutEffects)
            << "the presentation generator moved more than the hit effects' offsets: "
            << FirstDifference(third, first, false);
        const Played fourth = Play(engineSeed, 0, kFrames);
        EXPECT_EQ(third.digest, fourth.digest) << FirstDifference(third, fourth);

        SampleBattleSetup rulesSeed = setup;
        rulesSeed.seed = 4;
        EXPECT_NE(Play(rulesSeed, 0, kFrames).digest, first.digest);
    }
}

}  // namespace BattleWholeTest
