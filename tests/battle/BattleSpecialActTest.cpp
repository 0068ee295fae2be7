#include "SpecialsRig.h"

#include "battle/AI.h"

#include <string>

namespace BattleSpecialActTest {

using namespace specialsrig;
using L = BattleLogKind;

constexpr std::uint16_t kAi = 9;

struct SpecialAct : SpecialsRig {
    SpecialAct() {
        rig.AddAIs({{.id = kAi}});
        place(0);
        place(1);
        place(6);
        place(7);
        info(6).aiID = kAi;
        rig.Log().clear();
    }
    std::vector<std::vector<double>> dashes(std::uint8_t idx, std::string_view kind) {
        std::vector<std::vector<double>> out;
        for (const auto& n : numbersOf(L::Dash, kind))
            if (n.at(0) == idx) out.push_back({n.at(1), n.at(2)});
        return out;
    }
};

// A controlled fighter turns on its own side: it stops defending, walks along its row to the centre line first
// when its attack asks for it, faces its own side for the blow, and ends at home facing the enemy again. Only my
// member's attack bar restarts.
TEST_F(SpecialAct, AMindAttackFacesItsOwnSideAndEndsAtHomeFacingFront) {
    struct Row {
        std::string name;
        std::uint8_t idx;
        std::uint8_t victim;
        std::uint16_t skill;
        bool centreDash;
    };
    const Row rows[]{
        {"my member, to the centre line", 0, 1, kCentreHit, true},
        {"my member, to its target", 0, 1, kHit, false},
        {"an enemy, to the centre line", 6, 7, kCentreHit, true},
    };
    // The turn end's mind-control step is under way.
    BattlePhaseCtrl::BattlePhase = EBattlePhase::TurnEndMindCheck;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rig.Log().clear();
        GData::mBattleCharDic[BattleSys::charData(r.idx)->CardId].skillConsumeAy[0].skillID = r.skill;
        info(r.idx).isDefend = true;
        BattleCharCtrl::MindAttack(r.idx, BattleSys::getMemberList(r.idx < 6), {r.victim});
        EXPECT_FALSE(info(r.idx).isDefend);
        EXPECT_EQ(info(r.idx).enemyTargetIdx, r.victim);
        EXPECT_EQ(rig.Log().count(L::ScreenPort, "UIport_SetMemberComboCount"), r.idx < 6 ? 1u : 0u);
        const engine::Vec3 home = BattleSys::mOriginPos[r.idx];
        if (r.centreDash) {
            ASSERT_TRUE(frameUntil([&] { return phase(r.idx) == C::MindAttackStart || phase(r.idx) == C::Attack; }));
            EXPECT_EQ(dashes(r.idx, "To").at(0), (std::vector<double>{0.0, home.y}));
        }
        ASSERT_TRUE(frameUntil([&] { return model(r.idx)->CurrentPlaySkill() == A::Attack_1; })) << rig.Log().dump();
        const std::uint8_t ownSide = r.idx < 6 ? 1 : 2;
        EXPECT_NE(model(r.idx)->CurrentStandSide(), ownSide) << "turned to face its own side for the blow";
        if (!r.centreDash) {
            EXPECT_NE(dashes(r.idx, "To").at(0).at(0), 0.0);
        }
        ASSERT_TRUE(frameUntil([&] { return phase(r.idx) == C::Idle && !model(r.idx)->IsOnMove(); }))
            << rig.Log().dump();
        const std::vector<int> ph = phasesOf(r.idx);
        ASSERT_GE(ph.size(), 4u);
        EXPECT_EQ(std::vector<int>(ph.begin(), ph.begin() + 2), (std::vector<int>{15, 16}));
        EXPECT_EQ(std::vector<int>(ph.end() - 2, ph.end()), (std::vector<int>{20, 0}));
        EXPECT_EQ(model(r.idx)->CurrentStandSide(), ownSide);
        EXPECT_FLOAT_EQ(model(r.idx)->Position().x, home.x);
        model(r.victim)->PositionLocal(BattleSys::mOriginPos[r.victim]);
        BattleSys::charData(r.victim)->Hp_Now = BattleSys::charData(r.victim)->Hp_Max;
        info(r.victim).mCharPhase = C::Idle;
    }
}

// A living member dashes off 500 back along x before its model goes; a fallen one goes where it lies; an empty
// stand holds nothing up.
TEST_F(SpecialAct, AMemberLeavingForTheBenchDashesOffOnlyWhileAlive) {
    for (bool alive : {true, false}) {
        SCOPED_TRACE(alive);
        rig.Log().clear();
        place(0);
        BattleCharCtrl::ModelChangeOut(0, alive);
        EXPECT_TRUE(info(0).isChangeModel);
        EXPECT_TRUE(BattlePhaseCtrl::isChangeModel());
        ASSERT_TRUE(frameUntil([&] { return model(0) == nullptr; }));
        EXPECT_EQ(phasesOf(0), (std::vector<int>{42, 43, 44, 0}));
        const std::vector<std::vector<double>> away{{-800.0, 60.0}};
        EXPECT_EQ(dashes(0, "Back"), alive ? away : std::vector<std::vector<double>>{});
        EXPECT_FALSE(info(0).isChangeModel);
    }
    rig.Log().clear();
    BattleCharCtrl::ModelChangeOut(2, true);
    EXPECT_TRUE(phasesOf(2).empty());
    EXPECT_FALSE(BattlePhaseCtrl::isChangeModel());
}

// A newcomer dashes in from 500 back to its stand and plays by the player's automatic play; one with HP 0 lies down
// at once out of reach of hits; card 0 leaves the stand empty and only refreshes its box.
TEST_F(SpecialAct, AMemberComingFromTheBenchDashesInOrLiesDownAtOnce) {
    struct Row {
        std::string name;
        std::uint16_t card;
        std::int32_t hp;
        bool autoPlay;
    };
    const Row rows[]{{"alive", kMember, 500, false},
                     {"alive, automatic play on", kMember, 500, true},
                     {"fallen", kMember, 0, false},
                     {"nobody", 0, 0, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rig.Log().clear();
        BattleSys::removeModel(2);
        BattleSys::mAIKind = r.autoPlay ? 1 : 0;
        TCharacter_BattleData& rec = BattleSys::BattleTeam[2];
        rec = TCharacter_BattleData{};
        rec.Index = r.card == 0 ? -1 : 2;
        rec.CardId = r.card;
        rec.Hp_Max = 1000;
        rec.Hp_Now = r.hp;
        rec.AtkOrder = {1, 0, 0};
        info(2) = TCharBattleInfo{};
        BattleCharCtrl::ModelChangeIn(2, r.card, rec.AtkOrder);
        if (r.card == 0) {
            EXPECT_EQ(model(2), nullptr);
            EXPECT_FALSE(info(2).isChangeModel);
            EXPECT_EQ(numbersOf(L::ScreenPort, "UIport_UpdateBoxData_One"), (std::vector<std::vector<double>>{{2}}));
            EXPECT_TRUE(phasesOf(2).empty());
            continue;
        }
        ASSERT_NE(model(2), nullptr);
        if (r.hp == 0) {
            EXPECT_EQ(model(2)->CurrentPlaySkill(), A::Down);
            EXPECT_FALSE(model(2)->BoxColliderOn());
            EXPECT_FALSE(info(2).isChangeModel);
            EXPECT_TRUE(dashes(2, "To").empty());
        } else {
            EXPECT_TRUE(info(2).isChangeModel);
            EXPECT_FLOAT_EQ(model(2)->Position().x, -800.0f);
            ASSERT_TRUE(frameUntil([&] { return !info(2).isChangeModel; }));
            EXPECT_EQ(dashes(2, "To"), (std::vector<std::vector<double>>{{-300.0, -60.0}}));
            EXPECT_FLOAT_EQ(model(2)->Position().x, -300.0f);
        }
        EXPECT_EQ(phasesOf(2), (std::vector<int>{45, 0}));
        EXPECT_EQ(model(2)->modAI->mAIMode, 2);
        EXPECT_EQ(model(2)->modAI->isAiOn, r.autoPlay && r.hp > 0);
        EXPECT_EQ(info(2).skill.skillID, kHit);
    }
    BattleSys::mAIKind = 0;
}

// A transform keeps HP up to the new maximum (never healing), SP, buffs, level and boss flag; character 0 keeps
// the character and changes the AI. Only in the enemy's turn does its AI start its turn afresh.
TEST_F(SpecialAct, ATransformKeepsWhatTheEnemyHadWithinItsNewMaximum) {
    struct Row {
        std::string name;
        std::uint16_t charID;
        std::uint16_t aiID;
        int whoseTurn;
        std::uint16_t card;
        std::int32_t hp;
        std::size_t aiResets;
    };
    const Row rows[]{
        {"a weaker character", kWeakEnemy, 0, UI_Battle::WhoRound_We, kWeakEnemy, 400, 0},
        {"a stronger character", kStrongEnemy, 0, UI_Battle::WhoRound_We, kStrongEnemy, 700, 0},
        {"another AI only", 0, kAi, UI_Battle::WhoRound_Enemy, kEnemy, 700, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        place(6, kEnemy);
        info(6).aiID = kAi;
        TCharacter_BattleData& before = *BattleSys::charData(6);
        before.Hp_Now = 700;
        before.Skill_Now = 55;
        before.Level = 7;
        before.IsBoss = true;
        before.BuffState = {TBuffInfo{5, 10, 0, 3, 0}};
        UI_Battle::OneWhoFirstRound = r.whoseTurn;
        rig.Log().clear();
        BattleCharCtrl::SkillToChar(6, r.charID, r.aiID);
        const TCharacter_BattleData& after = *BattleSys::charData(6);
        EXPECT_EQ(after.CardId, r.card);
        EXPECT_EQ(after.Hp_Now, r.hp);
        EXPECT_EQ(after.Skill_Now, 55);
        EXPECT_EQ(after.Level, 7);
        EXPECT_TRUE(after.IsBoss);
        ASSERT_EQ(after.BuffState.size(), 1u);
        EXPECT_EQ(after.BuffState[0].buffID, 5);
        EXPECT_EQ(info(6).aiID, kAi);
        EXPECT_EQ(rig.Log().count(L::Call, "AI::turnReset"), r.aiResets);
        EXPECT_EQ(phasesOf(6).front(), 46);
        EXPECT_EQ(phase(6), C::Idle);
        EXPECT_EQ(numbersOf(L::ScreenPort, "UIport_BackGroundDarkControl").back(),
                  (std::vector<double>{1, 0, double(0.2f)}));
    }
}

// A fallen enemy is replaced by the first split entry's character, built fresh at its level and boss flag; nothing
// else of it carries over.
TEST_F(SpecialAct, ASplitReplacesTheFallenEnemyFreshByItsFirstEntry) {
    TCharacter_BattleData& fallen = *BattleSys::charData(6);
    fallen.Hp_Now = 0;
    fallen.Skill_Now = 80;
    fallen.Level = 4;
    fallen.IsBoss = true;
    fallen.BuffState = {TBuffInfo{5, 10, 0, 3, 0}};
    fallen.hideBuffState = {TBuffInfo{66, kWeakEnemy, kAi, 0, 0}, TBuffInfo{66, kStrongEnemy, kAi, 0, 0}};
    EXPECT_FALSE(BattleHit::checkSplit(7));
    ASSERT_TRUE(BattleHit::checkSplit(6));
    const TCharacter_BattleData& split = *BattleSys::charData(6);
    EXPECT_EQ(split.CardId, kWeakEnemy);
    EXPECT_EQ(split.Hp_Now, 400);
    EXPECT_EQ(split.Skill_Now, 0);
    EXPECT_TRUE(split.BuffState.empty());
    EXPECT_EQ(split.Level, 4);
    EXPECT_TRUE(split.IsBoss);
    EXPECT_EQ(sounds(), (std::vector<double>{118}));
    EXPECT_EQ(phasesOf(6).front(), 47);
    EXPECT_EQ(phase(6), C::Idle);
}

}  // namespace BattleSpecialActTest
