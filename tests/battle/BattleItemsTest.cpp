#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattleItemsTest {

using Idx = std::vector<std::uint8_t>;

// Items: effect, rule, parameters.
void item(std::uint16_t id, std::uint16_t effID, std::uint8_t subject, std::vector<std::uint16_t> par = {}) {
    TItem it;
    it.itemID = id;
    it.skillEffID = effID;
    it.effSubject = subject;
    for (std::size_t i = 0; i < par.size(); ++i) it.skillPar[i] = par[i];
    GData::mItemDic.insert_or_assign(std::int32_t{id}, it);
}

// My side: stands 0 (hurt, 40/100), 1 (full), 3 (fallen), 4 (full, hiding); bench slot 0 hurt, slot 1 fallen,
// slot 2 full. The enemy: 6 (full), 7 (hurt, carries buff 55), 9 (fallen), 14 (a body over cells 2 and 5).
struct ItemRules : battlerig::BattleFixture {
    ItemRules() { again(); }
    ~ItemRules() override { GData::mRandomSeed.inject(nullptr); }
    void again() {
        reset();
        place(0, 40);
        place(1, 100);
        place(3, 0);
        place(4, 100).BuffState.push_back({58});
        place(6, 100);
        place(7, 30).BuffState.push_back({55});
        place(9, 0);
        place(14, 100);
        bench(0, 50);
        bench(1, 0);
        bench(2, 100);
        item(1, 71, 9, {10, 10});   // heal a chosen member, field or bench
        item(2, 71, 7, {10, 10});   // heal a column
        item(3, 90, 78, {55, 55});  // dispel 55 from a chosen enemy
        item(4, 71, 48, {10, 10});  // heal a chosen fallen member
        item(5, 31, 78, {20, 20});  // damage a chosen enemy
        item(6, 73, 6, {10, 10});   // skill points to all
        item(7, 71, 10, {10, 10});  // heal the lowest
        item(8, 31, 70, {5, 5});    // damage one random enemy
        item(9, 254, 0, {8, 8});    // two sub-items of one random rule
        item(10, 31, 200, {5, 5});  // a rule of none
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        UI_Battle::BattleState = BattleControlState::Rire_Time;
        BattleSys::mNowActPower = 5;
        GData::mRandomSeed.inject(nullptr);
        GData::mRandomSeed.seed(7);
    }
    // From now on every draw fails the test.
    void noDraws() {
        rnd = engine::testkit::ScriptedRandom{};
        GData::mRandomSeed.inject(&rnd);
    }
    static void bench(std::uint8_t slot, std::int32_t hp) { placeBench(slot, hp, 20 + slot); }
    static void bag(std::uint8_t slot, std::int32_t itemID, std::uint16_t count, std::int32_t cost) {
        BattleSys::mBattleItemBag[slot] = TItemData{};
        BattleSys::mBattleItemBag[slot].ItemId = itemID;
        BattleSys::mBattleItemBag[slot].ItemCount = count;
        BattleSys::mBattleItemBag[slot].BpCost = cost;
    }
    engine::testkit::ScriptedRandom rnd;
};

// The candidates of each rule: who would gain, the bench after the stand of its number, enemies of several cells
// only as chosen enemy targets, and the usability that follows.
TEST_F(ItemRules, EachRuleOffersTheFightersItsEffectWouldActOn) {
    struct Row {
        std::string name;
        std::vector<std::uint16_t> items;
        bool sup, enemy, dead;
        Idx want;
    };
    const Row rows[]{
        {"heal, field and bench: only the hurt", {1}, true, false, false, {0, 6}},
        {"heal, field only", {1}, false, false, false, {0}},
        {"heal the fallen: bench slot 1 right after stand 1", {4}, true, false, true, {7, 3}},
        {"dispel: only a carrier of the buff", {3}, false, true, false, {7}},
        {"damage: every living enemy, cells of a body too", {5}, false, true, false, {6, 7, 14}},
        {"skill points: below the maximum", {6}, false, false, false, {0, 1, 4}},
        {"two items list each index once", {1, 6}, false, false, false, {0, 1, 4}},
    };
    noDraws();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BattleSys::getItemTargetIdx(r.items, r.sup, r.enemy, r.dead), r.want);
    }
    EXPECT_EQ(rnd.calls().size(), 0u) << "offering candidates draws nothing";

    struct Slot {
        std::string name;
        std::int32_t itemID;
        std::uint16_t count;
        bool usable;
        std::uint8_t state;
        Idx targets;
    };
    const Slot slots[]{
        {"heal chosen", 1, 2, true, 1, {0, 6}},
        {"column heal", 2, 1, true, 1, {0}},
        {"dispel on an enemy", 3, 1, true, 2, {7}},
        {"revive chosen", 4, 1, true, 1, {7, 3}},
        {"used up: no candidates either", 1, 0, false, 1, {}},
        {"heal the lowest", 7, 1, true, 0, {}},
        {"random damage", 8, 1, true, 0, {}},
        {"combined", 9, 1, true, 0, {}},
        {"a rule of none", 10, 1, false, 0, {}},
    };
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.name);
        bag(0, s.itemID, s.count, 1);
        EXPECT_EQ(BattleSys::isItemCanUse(0), s.usable);
        const TItemTarget t = BattleSys::getItemTarget(0);
        EXPECT_EQ(t.state, s.state);
        EXPECT_EQ(t.targetIdx, s.targets);
    }
    // With nobody hurt the heal is greyed out.
    BattleSys::charData(0)->Hp_Now = 100;
    BattleSys::SupTeam[0].Hp_Now = 100;
    bag(0, 1, 1, 1);
    EXPECT_FALSE(BattleSys::isItemCanUse(0));
    bag(0, 7, 1, 1);
    EXPECT_FALSE(BattleSys::isItemCanUse(0));
    EXPECT_EQ(rnd.calls().size(), 0u) << "greying out draws nothing";
}

TEST_F(ItemRules, ATappedTargetFitsOnlyItsRule) {
    struct Row {
        std::uint8_t subject, state, target;
        bool fits;
    };
    const Row rows[]{
        {7, 1, 0, true},    {7, 1, 3, false},  {7, 2, 0, false},   {7, 1, 6, false},  {9, 1, 6, true},
        {9, 1, 7, false},   {9, 1, 10, false}, {46, 1, 3, true},   {46, 1, 0, false}, {48, 1, 7, true},
        {48, 1, 6, false},  {76, 2, 7, true},  {78, 2, 14, true},  {78, 2, 9, false}, {78, 1, 7, false},
        {78, 2, 24, false}, {78, 2, 0, false}, {70, 0, 255, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.subject) + "/" + std::to_string(r.state) + "/" + std::to_string(r.target));
        EXPECT_EQ(BattleSys::checkItemTarget(r.subject, r.state, r.target), r.fits);
    }
}

// The refusals in their order, each leaving the bag and the power as they were; then a paid use.
TEST_F(ItemRules, UseAnswersTheFirstRefusalAndOnlyAUseChangesAnything) {
    struct Row {
        std::string name;
        std::function<void()> set;
        std::uint16_t count;
        std::int32_t cost;
        std::uint8_t target;
        std::uint8_t want;
    };
    const Row rows[]{
        {"lost", [] { BattleSys::mIsLose = true; }, 0, 9, 7, 4},
        {"not the acting phase", [] { BattlePhaseCtrl::BattlePhase = EBattlePhase::ModelChange; }, 0, 9, 7, 4},
        {"start banner", [] { UI_Battle::BattleState = BattleControlState::StartPrepare; }, 0, 9, 7, 4},
        {"no uses before power", [] {}, 0, 9, 7, 2},
        {"power 5 below cost 6", [] {}, 1, 6, 7, 1},
        {"a fallen target", [] {}, 1, 5, 9, 3},
        {"used", [] {}, 1, 5, 7, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        again();
        bag(2, 3, r.count, r.cost);
        r.set();
        const std::uint8_t got = BattleSys::useItem(2, 2, r.target);
        EXPECT_EQ(got, r.want);
        if (got != 0) {
            EXPECT_EQ(BattleSys::mBattleItemBag[2].ItemCount, r.count);
            EXPECT_EQ(BattleSys::mNowActPower, 5u);
            EXPECT_EQ(BattleSys::mTotalUseActPower, 0);
        } else {
            EXPECT_EQ(BattleSys::mBattleItemBag[2].ItemCount, 0);
            EXPECT_EQ(BattleSys::mNowActPower, 0u);
            EXPECT_EQ(BattleSys::mTotalUseActPower, 5);
            EXPECT_TRUE(BattleSys::charData(7)->BuffState.empty()) << "the dispel took buff 55";
        }
    }
}

// Heals of each kind of target: a fallen stand comes back, a fallen bench member only gains HP, a random rule
// draws once for both sub-items of a combined item.
TEST_F(ItemRules, HealsReviveOnTheFieldAndRandomPicksAreSharedWithinOneUse) {
    bag(0, 4, 2, 1);
    rnd.push(10);
    ASSERT_EQ(BattleSys::useItem(0, 1, 3), 0);
    EXPECT_EQ(BattleSys::charData(3)->Hp_Now, 10);
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::setCharReborn"), 1u);
    rnd.push(10);
    ASSERT_EQ(BattleSys::useItem(0, 1, 7), 0);
    EXPECT_EQ(BattleSys::SupTeam[1].Hp_Now, 10);
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::setCharReborn"), 1u) << "no revival on the bench";
    EXPECT_EQ(BattleSys::mHealItemUseCount, 2);
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_UseItemDataUpdate"), 2u) << "chosen in the window";

    // Combined: both sub-items use rule 70, so the one enemy drawn takes both hits; a body of several cells is
    // never drawn.
    bag(1, 9, 1, 1);
    BattleSys::mNowActPower = 1;
    log.clear();
    ASSERT_EQ(BattleSys::useItem(1), 0);
    std::vector<double> seats;
    for (const BattleLogEntry& e : log.ofKind(BattleLogKind::ScreenPort, "UIport_DamageNumber_Control"))
        seats.push_back(e.numbers.at(0));
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0], seats[1]);
    EXPECT_TRUE(seats[0] == 6 || seats[0] == 7);
    EXPECT_EQ(BattleSys::charData(14)->Hp_Now, 100);
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_UseItemDataUpdate"), 0u) << "no window choice";
}

}  // namespace BattleItemsTest
