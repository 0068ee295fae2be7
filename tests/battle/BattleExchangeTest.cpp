/*
 * Checks the exchange of fighters between field and bench, given as a plan of ten entries in which
 * entry i names the old position whose holder moves to position i; 0 to 5 are the field, 6 to 9
 * the bench. The fixture can rebuild the same ten positions before each table row. One test
 * compares the holders before and after a plan that is refused or changes nothing, another follows
 * accepted plans into the model change phase, and the last asks the two team checks about a
 * planned field without carrying it out.
 */
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace BattleExchangeTest {

using Plan = std::vector<std::uint8_t>;

// My field: 0, 1, 3 living, 2 the friend's character, 4 fallen, 5 empty. Bench: slot 0 living, 1 fallen, 2 living,
// 3 empty. Three action power in the acting phase of a story battle.
struct Exchange : battlerig::BattleFixture {
    Exchange() { again(); }
    void again() {
        reset();
        for (std::uint8_t s : {0, 1, 2, 3}) place(s, 50);
        place(4, 0);
        BattleSys::charData(2)->IsNpc = true;
        bench(0, 40);
        bench(1, 0);
        bench(2, 60);
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        UI_Battle::BattleState = BattleControlState::Rire_Time;
        BattleSys::mNowActPower = 3;
        log.clear();
    }
    // Bench slot n gets Index 30 + n, while a field member's Index is its stand, so the layout
    // starts as 0, 1, 2, 3, 4, -1, 30, 31, 32, -1 and a mixed-up move can be read off directly.
    static void bench(std::uint8_t slot, std::int32_t hp) { placeBench(slot, hp, 30 + slot); }
    // Who holds each of the ten positions (the record's Index, -1 for none).
    static std::array<std::int32_t, 10> who() {
        std::array<std::int32_t, 10> out{};
        for (std::size_t i = 0; i < 6; ++i) out[i] = BattleSys::BattleTeam[i].Index;
        for (std::size_t i = 0; i < 4; ++i) out[6 + i] = BattleSys::SupTeam[i].Index;
        return out;
    }
};

Plan swap(std::uint8_t a, std::uint8_t b) {
    Plan p{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::swap(p[a], p[b]);
    return p;
}

TEST_F(Exchange, APlanIsCheckedInOrderAndARefusedOneChangesNothing) {
    struct Row {
        std::string name;
        Plan plan;
        std::function<void()> set;
        std::uint8_t want;
    };
    // Results: 0 done, 1 nothing to change, 2 no action power, 3 refused. The power row pairs an
    // empty bar with a plan that is far too short and expects 2, so power is tested before the
    // plan. The fallen member on stand 4 still counts as own: without the friend's mark on stand
    // 2, bringing bench slot 0 to stand 5 makes six.
    const Row rows[]{
        {"a mode without exchange", swap(0, 3), [] { BattleSys::mBattleMode = 1; }, 3},
        {"lost", swap(0, 3), [] { BattleSys::mIsLose = true; }, 3},
        {"not the acting phase", swap(0, 3), [] { BattlePhaseCtrl::BattlePhase = EBattlePhase::TurnEnd; }, 3},
        {"start banner", swap(0, 3), [] { UI_Battle::BattleState = BattleControlState::StartPrepare; }, 3},
        {"no action power, before the plan", Plan{9, 9}, [] { BattleSys::mNowActPower = 0; }, 2},
        {"a position past the bench", Plan{0, 1, 2, 3, 4, 10, 6, 7, 8, 9}, [] {}, 3},
        {"one member in two places", Plan{0, 0, 2, 3, 4, 5, 6, 7, 8, 9}, [] {}, 3},
        {"a fallen stand moves", swap(4, 5), [] {}, 3},
        {"a fallen bench member comes in", swap(5, 7), [] {}, 3},
        {"the friend to the bench", swap(2, 9), [] {}, 3},
        {"nobody living on the field", Plan{4, 5, 7, 9, 2, 3, 6, 0, 8, 1},
         [] { BattleSys::charData(2)->Hp_Now = 0, BattleSys::charData(3)->Hp_Now = 0; }, 3},
        {"six own on the field", swap(5, 6), [] { BattleSys::charData(2)->IsNpc = false; }, 3},
        {"unchanged", swap(0, 0), [] {}, 1},
        {"two empty records", swap(5, 9), [] {}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        again();
        r.set();
        const auto before = who();
        const auto infoBefore = BattleSys::mCharBattleInfo[2].mCharPhase;
        EXPECT_EQ(BattleSys::charExchange(r.plan), r.want);
        EXPECT_EQ(who(), before);
        EXPECT_EQ(BattleSys::mCharBattleInfo[2].mCharPhase, infoBefore);
        EXPECT_EQ(log.count(BattleLogKind::BattlePhase), 0u);
    }
}

TEST_F(Exchange, MovesReadTheOldSidesAndTheChangedStandsGoToTheModelChange) {
    struct Row {
        std::string name;
        Plan plan;
        std::array<std::int32_t, 10> after;
        std::vector<std::uint8_t> changed;
    };
    const Row rows[]{
        {"swap two stands", swap(0, 3), {3, 1, 2, 0, 4, -1, 30, 31, 32, -1}, {0, 3}},
        {"a bench member onto an empty stand", swap(5, 6), {0, 1, 2, 3, 4, 30, -1, 31, 32, -1}, {5}},
        {"a stand and a bench member change places", swap(1, 8), {0, 32, 2, 3, 4, -1, 30, 31, 1, -1}, {1}},
        {"bench to bench", swap(6, 9), {0, 1, 2, 3, 4, -1, -1, 31, 32, 30}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        again();
        BattleSys::mCharBattleInfo[0].isDefend = true;
        // Sources have to be read from the old sides: written in place, swap(0, 3) would put
        // member 3 on stand 0 and then copy it back to stand 3, losing member 0.
        EXPECT_EQ(BattleSys::charExchange(r.plan), 0);
        EXPECT_EQ(who(), r.after);
        const bool zeroMoved = r.after[0] != 0;
        EXPECT_EQ(BattleSys::mCharBattleInfo[0].isDefend, !zeroMoved) << "a stand given a new member starts afresh";
        // A move within the bench succeeds but changes no stand on the field, so there is no model
        // change to check.
        if (r.changed.empty()) continue;
        EXPECT_EQ(BattlePhaseCtrl::mModelChangeList, r.changed);
        EXPECT_EQ(phases().front(), static_cast<int>(EBattlePhase::ModelChange));
        EXPECT_EQ(BattlePhaseCtrl::mModelChangeOldBattleTeam.at(0).Index, 0) << "the old field goes along";
    }
}

TEST_F(Exchange, TheTeamTestsReadTheNewField) {
    EXPECT_TRUE(BattleSys::isTeamAlive(swap(0, 3)));
    EXPECT_FALSE(BattleSys::isTeamAlive(Plan{4, 5, 7, 9, 4, 5}));
    // Position 0 is living, yet a plan that also names 11, past the ten positions, counts as not
    // alive.
    EXPECT_FALSE(BattleSys::isTeamAlive(Plan{0, 11}));
    std::array<TCharacter_BattleData, 6> records{};
    EXPECT_FALSE(BattleSys::isTeamAlive(records));
    records[5].Index = 1;
    records[5].Hp_Now = 1;
    EXPECT_TRUE(BattleSys::isTeamAlive(records));
    EXPECT_FALSE(BattleSys::isTeamTooMany(swap(5, 6))) << "five own and the friend";
    BattleSys::charData(2)->IsNpc = false;
    EXPECT_TRUE(BattleSys::isTeamTooMany(swap(5, 6)));
}

}  // namespace BattleExchangeTest
