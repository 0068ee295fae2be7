/*
 * Drives BattleCharCtrl's Hit, Fly and Down on a single fighter and reads the outcome from the
 * battle log and the fighter's own record. The fixture rebuilds the battle for each case and
 * empties the log last, so the phase and animation lists hold just what the reaction itself
 * caused. Both lists keep the order of the log, so the tests pin sequences as well as values.
 */
#include "battle/BattleCharCtrl.h"
#include "battle/BattleSys.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace BattleHitReactionTest {

struct BattleHitReaction : battlerig::BattleFixture {
    // Fighter 0 in phase p, its hit animations playable.
    TCharBattleInfo& fighter(int p) {
        reset();
        place(0);
        ModelAnimController* m = BattleSys::model(0);
        m->SetPlayTime(ESkillAnimation::Hit, 0.5f);
        m->SetPlayTime(ESkillAnimation::DefenseHit, 0.5f);
        m->SetPlayTime(ESkillAnimation::Float, 0.5f);
        TCharBattleInfo& info = *BattleSys::charInfo(0);
        // Written straight into the record, so any phase can be the starting point without playing
        // what leads up to it.
        info.mCharPhase = static_cast<ECharPhase>(p);
        log.clear();
        return info;
    }
    std::vector<int> phasesOf0() const {
        std::vector<int> out;
        for (const BattleLogEntry& e : log.ofKind(BattleLogKind::CharPhase))
            if (e.numbers.at(0) == 0) out.push_back(int(e.numbers.at(1)));
        return out;
    }
    std::vector<int> plays() const {
        std::vector<int> out;
        for (const BattleLogEntry& e : log.ofKind(BattleLogKind::ModelPlay, "Play"))
            out.push_back(int(e.numbers.at(1)));
        return out;
    }
};

TEST_F(BattleHitReaction, AHitFlinchesEveryFighterButOneAttackingOrCasting) {
    for (int p = 0; p <= 47; ++p) {
        for (const bool defending : {false, true}) {
            TCharBattleInfo& info = fighter(p);
            info.isDefend = defending;
            // The refused phases have gaps: 26, 28 and 29 lie next to attacking ones and still
            // flinch, defending or not.
            const bool attacking = (p >= 6 && p <= 25) || p == 27 || p == 30 || p == 31;
            EXPECT_EQ(BattleCharCtrl::Hit(0, 0.3f), !attacking) << p;
            if (attacking) {
                EXPECT_EQ(int(info.mCharPhase), p);
                EXPECT_TRUE(phasesOf0().empty()) << p;
                EXPECT_TRUE(plays().empty()) << p;
                continue;
            }
            EXPECT_EQ(phasesOf0(), (std::vector<int>{32, 33})) << p;
            EXPECT_EQ(plays(), (std::vector<int>{defending ? 14 : 4})) << p;
        }
    }
    // fighter() placed nobody but 0, so 24 names no fighter and Hit has to answer false.
    EXPECT_FALSE(BattleCharCtrl::Hit(24, 0.0f));
}

TEST_F(BattleHitReaction, ALaunchKeepsTheHitPhasesAndAFallOnlyMarks) {
    struct Row {
        int phase;
        float height;
        bool playFloat;
        std::vector<int> phases;
    };
    // clang-format off
    const std::vector<Row> rows{
        {0,  2.0f, true,  {35, 36}},
        {26, 1.0f, false, {35, 36}},
        {32, 2.0f, false, {}},
        {33, 3.0f, true,  {}},
        {34, 0.0f, false, {}},
    };
    // clang-format on
    for (const Row& r : rows) {
        TCharBattleInfo& info = fighter(r.phase);
        BattleCharCtrl::Fly(0, r.height, r.playFloat);
        EXPECT_EQ(phasesOf0(), r.phases) << r.phase;
        // A fighter already in 32, 33 or 34 keeps its phase through the launch, while 0 and 26
        // pass 35 and end in 36.
        EXPECT_EQ(int(info.mCharPhase), r.phases.empty() ? r.phase : 36) << r.phase;
        EXPECT_EQ(BattleSys::model(0)->FlyEffectShown(), r.playFloat) << r.phase;
        // The model is thrown (or, for 0, dropped) and plays Float when asked to.
        EXPECT_TRUE(BattleSys::model(0)->isOnFly()) << r.phase;
        EXPECT_EQ(plays(), r.playFloat ? std::vector<int>{10} : std::vector<int>{}) << r.phase;
    }

    TCharBattleInfo& info = fighter(33);
    BattleCharCtrl::Down(0);
    // A repeated call changes nothing more: the mark stays set and the phase stays 33, with no
    // phase change logged.
    BattleCharCtrl::Down(0);
    EXPECT_TRUE(info.mIsToDownPhase);
    EXPECT_EQ(info.mCharPhase, ECharPhase::HitWaitStart);
    EXPECT_TRUE(phasesOf0().empty());
    // Nobody stands at 24; both calls just have to return.
    BattleCharCtrl::Fly(24, 1.0f, true);
    BattleCharCtrl::Down(24);
}

}  // namespace BattleHitReactionTest
