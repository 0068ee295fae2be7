/*
 * Checks how many skill crystals a hit yields, who receives them, and how drop boxes move with
 * their carrier. getCrystalNum turns combo, buffs and the skill's drop into thresholds and
 * compares random draws with them; dropCrystal uses such draws and adds to the receiver's
 * Skill_Now. The draws come from a scripted source injected into the global GData::mRandomSeed, so
 * a test must push its values in the order the code consumes them.
 */
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace BattleCrystalTest {

TBuffInfo buff(std::uint16_t id, std::uint16_t v1, std::uint16_t v2 = 0) {
    TBuffInfo b;
    b.buffID = id;
    b.buffVal1 = v1;
    b.buffVal2 = v2;
    b.buffTurn = 3;
    return b;
}

// My members on stands 0 and 1 (card 1, NPC id 10), an enemy on 6; every draw scripted.
struct Crystal : battlerig::BattleFixture {
    Crystal() { again(); }
    // The seed is global and outlives the fixture, so the pointer to rnd is taken out before rnd
    // is destroyed.
    ~Crystal() override { GData::mRandomSeed.inject(nullptr); }
    // Rebuilds the whole scene, so table rows cannot leak buffs or draws into each other. The log
    // is cleared last, which keeps the entries made by the setup out of the counts.
    void again() {
        reset();
        TBattleCharData card;
        card.charID = 1;
        card.npcID = 10;
        GData::mBattleCharDic.insert_or_assign(std::uint16_t{1}, card);
        for (std::uint8_t s : {0, 1, 6}) {
            place(s, 100);
            BattleSys::charData(s)->Skill_Max = 100;
        }
        rnd = engine::testkit::ScriptedRandom{};
        GData::mRandomSeed.inject(&rnd);
        log.clear();
    }
    engine::testkit::ScriptedRandom rnd;
};

// Three draws every time, against (5500 + 500 band, 1000 + bonus, 0) basis points scaled by the skill's drop.
TEST_F(Crystal, TheCountFollowsTheComboBandTheBuffsAndTheSkillsDrop) {
    struct Row {
        std::string name;
        std::int32_t combo;
        std::uint16_t drop;
        std::function<void()> set;
        std::vector<double> draws;
        std::int32_t want;
    };
    auto mine = [](std::uint8_t s) { return BattleSys::charData(s); };
    // A draw counts when it is strictly below its threshold. Combo 11 gives 5500 + 500 = 6000, so
    // 5999 hits; a third draw of 0 against 0 misses. With drop 3333 the first threshold is
    // 1833.15, rounded up to 1834: 1833 hits and 1834 does not.
    const Row rows[]{
        {"combo 0 is band 0", 0, 10000, [] {}, {5499, 999, 0}, 2},
        {"band 0's first edge", 10, 10000, [] {}, {5500, 1000, 0}, 0},
        {"combo 11 is band 1", 11, 10000, [] {}, {5999, 1000, 0}, 1},
        {"combo 200 is band 5", 200, 10000, [] {}, {7999, 1000, 0}, 1},
        {"band 5's edge", 200, 10000, [] {}, {8000, 1000, 0}, 0},
        {"the third never drops", 0, 10000, [] {}, {9999, 9999, 0}, 0},
        {"half the drop", 0, 5000, [] {}, {2749, 499, 0}, 2},
        {"drop rounded up", 0, 3333, [] {}, {1833, 333, 0}, 2},
        {"drop rounded up, edge", 0, 3333, [] {}, {1834, 334, 0}, 0},
        {"visible 55 less 117",
         0,
         10000,
         [&] {
             // The bonus is 300 - 100 = 200, so the second threshold is 1200 and a draw of 1199
             // still hits.
             mine(1)->BuffState = {buff(55, 300), buff(117, 100)};
         },
         {9999, 1199, 0},
         1},
        {"visible bonus edge",
         0,
         10000,
         [&] {
             mine(1)->BuffState = {buff(55, 300), buff(117, 100)};
         },
         {9999, 1200, 0},
         0},
        {"a negative bonus counts as 0", 0, 10000, [&] { mine(1)->BuffState = {buff(117, 500)}; }, {9999, 999, 0}, 1},
        {"hidden 55 for my team slot",
         0,
         10000,
         [&] { mine(1)->hideBuffState = {buff(55, 500, 0b10)}; },
         {9999, 1499, 0},
         1},
        {"hidden 55 for another slot",
         0,
         10000,
         [&] { mine(1)->hideBuffState = {buff(55, 500, 0b01)}; },
         {9999, 1000, 0},
         0},
        {"hidden 351 with its NPC on my side",
         0,
         10000,
         [&] { mine(1)->hideBuffState = {buff(351, 500, 10)}; },
         {9999, 1499, 0},
         1},
        {"hidden 351 without it", 0, 10000, [&] { mine(1)->hideBuffState = {buff(351, 500, 11)}; }, {9999, 1000, 0}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        again();
        r.set();
        for (double d : r.draws) rnd.push(d);
        EXPECT_EQ(BattleSys::getCrystalNum(1, r.combo, r.drop), r.want);
        ASSERT_EQ(rnd.calls().size(), 3u);
        // The range stays 0 to 10000 even with a reduced drop: the thresholds are scaled, not the
        // draws.
        for (const auto& c : rnd.calls()) EXPECT_EQ(c.args, (std::vector<double>{0, 10000}));
    }
    again();
    GData::mIsNovice = true;
    EXPECT_EQ(BattleSys::getCrystalNum(1, 0, 10000), 0);
    EXPECT_TRUE(rnd.calls().empty()) << "the tutorial draws nothing";
    // The flag is global, so it is put back for whatever runs next.
    GData::mIsNovice = false;
}

// Each crystal re-checks its receiver: the first fills the attacker, the second goes to a team-mate not full.
TEST_F(Crystal, ACrystalForAFullReceiverGoesToATeamMate) {
    // One crystal is worth 10, so the first brings 90 to the maximum of 100 and the second finds
    // its receiver full.
    BattleSys::charData(0)->Skill_Now = 90;
    UI_Battle::mComboCount = 0;
    rnd.push({0, 0, 0, 0});  // two crystals, then the team-mate drawn among those not full (stand 1 only)
    BattleSys::dropCrystal(6, 0, 10000);
    EXPECT_EQ(BattleSys::charData(0)->Skill_Now, 100);
    EXPECT_EQ(BattleSys::charData(1)->Skill_Now, 10);
    std::vector<double> receivers;
    for (const BattleLogEntry& e : log.ofKind(BattleLogKind::ScreenPort, "UIport_DropCrystal"))
        receivers.push_back(e.numbers.at(1));
    EXPECT_EQ(receivers, (std::vector<double>{0, 1}));
    // The last draw picks among the candidates, and its upper bound of 1 matches the single
    // team-mate left.
    EXPECT_EQ(rnd.calls().back().args, (std::vector<double>{0, 1}));

    // The enemy's side gains without a display; the item and no source drop nothing and draw nothing.
    again();
    // The first draw hits and the second misses, which makes exactly one crystal.
    rnd.push({0, 9999, 0});
    BattleSys::dropCrystal(0, 6, 10000);
    EXPECT_EQ(BattleSys::charData(6)->Skill_Now, 10);
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_DropCrystal"), 0u);
    again();
    BattleSys::dropCrystal(6, BattleConst::STAND_IDX_ITEM, 10000);
    BattleSys::dropCrystal(6, BattleConst::STAND_IDX_NULL, 10000);
    EXPECT_TRUE(rnd.calls().empty());
}

TEST_F(Crystal, DropBoxesFollowTheirCarrier) {
    // Entries pair a stand with a rarity. Those of stand 6 are split by one for stand 7 to show
    // that the order 3, 5 survives and that the move to 9 leaves stand 7 alone.
    BattleSys::mDropList = {{6, 3}, {7, 1}, {6, 5}};
    EXPECT_EQ(BattleSys::GetDropRareList(6), (std::vector<std::uint8_t>{3, 5}));
    EXPECT_TRUE(BattleSys::GetDropRareList(8).empty());
    BattleSys::SwitchDropBoxStand(6, 9);
    EXPECT_TRUE(BattleSys::GetDropRareList(6).empty());
    EXPECT_EQ(BattleSys::GetDropRareList(9), (std::vector<std::uint8_t>{3, 5}));
    EXPECT_EQ(BattleSys::GetDropRareList(7), (std::vector<std::uint8_t>{1}));
}

}  // namespace BattleCrystalTest
