#include "SpecialsRig.h"

#include "app/BattleConst.h"
#include "engine/testkit/ScriptedRandom.h"

#include <string>

namespace BattleTurnEndTest {

using namespace specialsrig;
using L = BattleLogKind;
using Stands = std::vector<std::uint8_t>;

constexpr std::uint16_t kAi = 9;

struct TurnEnd : SpecialsRig {
    TurnEnd() {
        rig.AddAIs({{.id = kAi}});
        place(0);
        place(1);
        rig.Log().clear();
    }
    ~TurnEnd() override { rig.InjectRandom(nullptr); }
    void give(std::uint8_t idx, std::uint16_t buff) {
        BattleSys::charData(idx)->BuffState.push_back({buff, 0, 0, 3, 0});
    }
    Stands allies(std::uint8_t idx) { return BattleCharCtrl::parms(idx)->mMindAtkMyTeamMember; }
    Stands targets(std::uint8_t idx) { return BattleCharCtrl::parms(idx)->mMindAtkEnemyMember; }
    // The fighters sent into a mind attack since the log was cleared, in order.
    Stands attackers() {
        Stands out;
        for (const auto& n : numbersOf(L::CharPhase))
            if (n.at(1) == double(int(C::MindAttack))) out.push_back(std::uint8_t(n.at(0)));
        return out;
    }
};

// Fewer than two fighters: nobody attacks. Otherwise the controlled ones attack the rest of their side's single
// stands for the other side; a paralysed one counts as free, and a body on several cells attacks but is no target.
TEST_F(TurnEnd, TheControlledFightersOfAPartlyControlledSideAttackTheFreeOnes) {
    struct Row {
        std::string name;
        std::vector<std::pair<std::uint8_t, std::vector<std::uint16_t>>> enemies;  // stand, buffs
        Stands attackers;
        Stands targets;
        std::vector<int> phases;
    };
    const Row rows[]{
        {"alone", {{6, {59}}}, {}, {}, {19, 23}},
        {"one of two", {{6, {59}}, {7, {}}}, {6}, {7, 8, 9, 10, 11}, {19, 22}},
        {"paralysed counts free", {{6, {59, 68}}, {7, {59}}}, {7}, {6, 8, 9, 10, 11}, {19, 22}},
        {"a large body", {{12, {59}}, {8, {}}}, {12}, {6, 7, 8, 9, 10, 11}, {19, 22}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (std::uint8_t i = 6; i < 24; ++i) BattleSys::removeModel(i);
        BattleSys::EnemyTeam = {};
        for (const auto& [stand, buffs] : r.enemies) {
            place(stand);
            for (std::uint16_t b : buffs) give(stand, b);
        }
        rig.Log().clear();
        BattleHit::CheckSkillMind(true);
        const std::vector<int> ph = battlePhases();
        EXPECT_EQ(std::vector<int>(ph.begin(), ph.begin() + 2), r.phases);
        EXPECT_EQ(attackers(), r.attackers);
        for (std::uint8_t a : r.attackers) {
            EXPECT_EQ(targets(a), r.targets);
            EXPECT_EQ(allies(a), (Stands{0, 1, 2, 3, 4, 5}));
        }
        for (const auto& [stand, buffs] : r.enemies) info(stand).mCharPhase = C::Idle;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
    }
}

// A wholly controlled side fights itself in two halves: ceil(n / 2) drawn at random attack the others first; then
// those still alive and still controlled answer against the first half.
TEST_F(TurnEnd, AWhollyControlledSideFightsItselfInTwoHalves) {
    struct Row {
        std::string name;
        std::uint8_t loses59;  // 255 none
        std::uint8_t dies;     // 255 none
        Stands second;
        Stands secondTargets;  // every single stand but the present second half
    };
    const Row rows[]{
        {"all answer", 255, 255, {6, 8}, {7, 9, 10, 11}},
        {"one is free again", 8, 255, {6}, {7, 9, 10, 11}},
        {"one has fallen", 255, 6, {8}, {6, 7, 9, 10, 11}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (std::uint8_t i : {6, 7, 8, 9}) {
            place(i);
            give(i, 59);
        }
        engine::testkit::ScriptedRandom rnd;
        rnd.push(1);  // 7 of 6, 7, 8, 9
        rnd.push(2);  // 9 of 6, 8, 9
        // Each attacker's aim among its targets.
        for (int i = 0; i < 4; ++i) rnd.push(0);
        rig.InjectRandom(&rnd);
        rig.Log().clear();
        BattleHit::CheckSkillMind(true);
        EXPECT_EQ(battlePhases(), (std::vector<int>{19, 20}));
        EXPECT_EQ(BattleHit::mMindRandHalf, (std::vector<std::uint16_t>{7, 9}));
        EXPECT_EQ(attackers(), (Stands{7, 9}));
        EXPECT_EQ(targets(7), (Stands{6, 8, 10, 11}));
        for (std::uint8_t i : {6, 7, 8, 9}) info(i).mCharPhase = C::Idle;
        if (r.loses59 != 255) BattleSys::charData(r.loses59)->BuffState.clear();
        if (r.dies != 255) BattleSys::charData(r.dies)->Hp_Now = 0;
        rig.Log().clear();
        BattleHit::MindAllHalfActEnd();
        EXPECT_EQ(battlePhases(), (std::vector<int>{22}));
        EXPECT_EQ(attackers(), r.second);
        for (std::uint8_t a : r.second) EXPECT_EQ(targets(a), r.secondTargets);
        for (std::uint8_t i : {6, 7, 8, 9}) info(i).mCharPhase = C::Idle;
        rig.InjectRandom(nullptr);
    }
}

// A bomber is a dead fighter with effect 65 whose killer, on the other side, still lives.
TEST_F(TurnEnd, ABomberIsADeadCarrierOfEffect65WhoseKillerOnTheOtherSideLives) {
    struct Row {
        std::string name;
        std::uint8_t target;
        bool dead;
        bool carries;
        bool targetAlive;
        bool bomb;
    };
    const Row rows[]{
        {"a bomber", 0, true, true, true, true},
        {"killed by its own side", 7, true, true, true, false},
        {"alive", 0, false, true, true, false},
        {"without the effect", 0, true, false, true, false},
        {"its killer has fallen", 0, true, true, false, false},
        {"no killer", 143, true, true, true, false},
    };
    place(7);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        place(6);
        TCharacter_BattleData& d = *BattleSys::charData(6);
        d.Hp_Now = r.dead ? 0 : 10;
        if (r.carries) d.hideBuffState = {TBuffInfo{65, kBlast, 0, 0, 0}};
        info(6).bombTarget = r.target;
        BattleSys::charData(r.target < 24 ? r.target : 0)->Hp_Now = r.targetAlive ? 100 : 0;
        EXPECT_EQ(BattleHit::isCharBomb(6), r.bomb);
        BattleSys::charData(0)->Hp_Now = 100;
        BattleSys::charData(7)->Hp_Now = 100;
    }
}

// The self-destruct from the event log: the dash to the killer's stand, the blast mirrored over my stands, its
// sound and damage, the bomber hidden at home, then the next turn; an enemy bomber with a split entry splits.
TEST_F(TurnEnd, ABomberDashesToItsKillerAndBlowsUpThere) {
    struct Row {
        std::uint8_t bomber;
        std::uint8_t target;
        bool splits;
    };
    for (const Row& r : {Row{6, 0, false}, Row{6, 1, true}, Row{0, 6, false}}) {
        SCOPED_TRACE(testing::Message() << int(r.bomber) << " on " << int(r.target));
        place(0);
        place(1);
        place(6);
        info(6).aiID = kAi;
        TCharacter_BattleData& d = *BattleSys::charData(r.bomber);
        d.Hp_Now = 0;
        d.hideBuffState = {TBuffInfo{65, kBlast, 0, 0, 0}};
        if (r.splits) d.hideBuffState.push_back(TBuffInfo{66, kWeakEnemy, kAi, 0, 0});
        info(r.bomber).bombTarget = r.target;
        info(r.bomber).mCharPhase = C::DownEnd;
        BattleCharCtrl::parms(r.bomber)->mDownIsBomb = true;
        const std::int32_t hpBefore = BattleSys::charData(r.target)->Hp_Now;
        rig.Log().clear();
        BattleHit::CheckSkillBomb(r.bomber >= 6);
        EXPECT_EQ(battlePhases(), (std::vector<int>{24, 25}));
        ASSERT_TRUE(frameUntil([&] { return BattlePhaseCtrl::BattlePhase != EBattlePhase::TurnEndBombActStart; }))
            << rig.Log().dump();
        const double flip = r.target < 6 ? 1 : 0;
        expectInOrder({{L::Dash, "To", {double(r.bomber), BattleSys::mOriginPos[r.target].x}},
                       {L::Dash, "Arrive", {double(r.bomber)}},
                       {L::Effect, BattleConst::EFFECT_BOMB, {0, 0, 0, 0, 0, 0, flip}},
                       {L::Sound, {}, {117}},
                       {L::BattlePhase, {}, {26}},
                       {L::BattlePhase, {}, {27}}});
        EXPECT_LT(BattleSys::charData(r.target)->Hp_Now, hpBefore);
        if (r.splits) {
            EXPECT_EQ(BattleSys::charData(6)->CardId, kWeakEnemy);
            EXPECT_TRUE(model(6)->Visible());
        } else {
            EXPECT_EQ(info(r.bomber).bombTarget, BattleConst::STAND_IDX_NULL);
            EXPECT_FALSE(model(r.bomber)->Visible());
            EXPECT_FLOAT_EQ(model(r.bomber)->Position().x, BattleSys::mOriginPos[r.bomber].x);
        }
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
    }
}

// A bomber whose killer fell before the turn end does not explode: it ends its fall as any fallen fighter, split
// or else lying down, once.
TEST_F(TurnEnd, ABomberWhoseKillerFellEndsItsFallAsAnyFighter) {
    for (bool splits : {false, true}) {
        SCOPED_TRACE(splits);
        place(0);
        place(6);
        TCharacter_BattleData& d = *BattleSys::charData(6);
        d.Hp_Now = 0;
        d.hideBuffState = {TBuffInfo{65, kBlast, 0, 0, 0}};
        if (splits) d.hideBuffState.push_back(TBuffInfo{66, kWeakEnemy, kAi, 0, 0});
        info(6).bombTarget = 0;
        info(6).mCharPhase = C::DownEnd;
        BattleCharCtrl::parms(6)->mDownIsBomb = true;
        BattleSys::charData(0)->Hp_Now = 0;
        rig.Log().clear();
        BattleHit::CheckSkillBomb(true);
        const std::vector<int> ph = battlePhases();
        EXPECT_EQ(std::vector<int>(ph.begin(), ph.begin() + 2), (std::vector<int>{24, 26}));
        EXPECT_EQ(rig.Log().count(L::Dash, "To"), 0u);
        EXPECT_EQ(rig.Log().count(L::Effect, BattleConst::EFFECT_BOMB), 0u);
        if (splits) {
            EXPECT_EQ(BattleSys::charData(6)->CardId, kWeakEnemy);
        } else {
            EXPECT_EQ(model(6)->CurrentPlaySkill(), A::Down);
        }
        rig.Log().clear();
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        BattleHit::CheckSkillBomb(true);
        EXPECT_EQ(rig.Log().count(L::ModelPlay, "Play"), 0u) << "only once";
        EXPECT_EQ(rig.Log().count(L::Call, "BattleSys::removeModel"), 0u);
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
    }
}

}  // namespace BattleTurnEndTest
