/*
 * Lets one member and one enemy fight through timelines built from table data, and checks that the
 * hit, its damage number and the looping rest come out of the events. The fixture fills the global
 * tables first and places the fighters afterwards, since they are placed by character id. Each
 * frame steps the rig and then the character phases, so the phases react to what the timelines
 * have just done. The battle state is static and outlives a test, so it is set before each one and
 * closed after it.
 */
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace TimelinePlayTest {

using battlerig::BattleRig;
using A = ESkillAnimation;
using C = ECharPhase;

constexpr float kDt = 0.1f;
constexpr std::uint16_t kMember = 1;
constexpr std::uint16_t kEnemy = 300;
constexpr std::uint16_t kHit = 11;

// My member on stand 0 (x -300) and an enemy on stand 6 (x +300), whose timelines are the rig's one-clip ones but
// for the first attack, which sends its hit with an effect event.
struct TimelinePlay : ::testing::Test {
    BattleRig rig;

    TimelinePlay() {
        // The battle screen binds a timeline to every model on the field.
        UI_Battle::Inst();
        rig.SetDeltas(100000, 100000);
        rig.AddChars({{.id = kMember, .wpID = 1, .actionID = 1, .npcID = 10}, {.id = kEnemy, .actionID = 1}});
        rig.AddWeapons({{.id = 1, .atkID = {1, 2, 0}}});
        rig.AddSkills({{.id = kHit, .dashPos = 2, .effSubject = 70}});
        // A damage skill of 50 fixed points.
        GData::mSkillDic[kHit].skillEffID = 31;
        GData::mSkillDic[kHit].skillPar[0] = 50;
        GData::mSkillDic[kHit].skillPar[1] = 50;
        rig.AddAnims({{1,
                       {{A::Idle, 0.3f},
                        {A::Hit, 0.3f},
                        {A::Down, 0.3f},
                        {A::Dash, 0.2f},
                        {A::DashBack, 0.2f},
                        {A::Attack_1, 0.5f},
                        {A::Attack_2, 0.5f}}}});
        // A reference into the table, so the event added below becomes part of the stored
        // timeline. It has to come after the clips are added and before a model plays the attack.
        // Both fighters have actionID 1.
        TFatalSkillData& attack = GData::mCharSkillDataDic[1].skillAy[ModelAnimController::SkillAnimIndex(A::Attack_1)];
        // From the caster towards each live target, 0.1 s of flight, carrying the attack's hit.
        TFatalSkillEvent fx;
        fx.eventId = 2;
        fx.eventType = 2;
        // The effect leaves at 0.2 s and flies for 0.1 s, so contact falls at about 0.3 s, inside
        // the attack's clip of 0.5 s.
        fx.startTime = 0.2f;
        fx.timeSpan = 0.5f;
        fx.effectName = u"EF_Attack";
        battlerig::PreloadEffects({fx.effectName});
        fx.skillID = kHit;
        // 100 stands for the owner of the timeline, so the one event serves whichever fighter
        // plays it.
        fx.mainChar = 100;
        fx.targetChar = 100;
        fx.targetType = 1;
        fx.posEndChar = 1;
        fx.moveType = 1;
        fx.moveEaseType = 1;
        fx.moveTime = 0.1f;
        attack.eventAy.push_back(fx);
        for (std::uint16_t id : {kMember, kEnemy}) {
            TBattleCharData& card = GData::mBattleCharDic[id];
            card.skillConsumeAy = {TSkillConsume{kHit, 1, 0}, TSkillConsume{kHit, 1, 0}, TSkillConsume{}};
        }
        TPlayerLvData lv;
        lv.lv = 1;
        lv.bp = 10;
        GData::mPlayerLvDic.insert_or_assign(std::uint16_t{1}, lv);
        rig.SetMode(EBattle::Normal);
        BattleSys::mOriginPos[0] = {-300.0f, 0.0f, 0.0f};
        BattleSys::mOriginPos[6] = {300.0f, 0.0f, 0.0f};
        // These values would otherwise carry over from an earlier test, so all of them are set
        // before the fighters are placed.
        BattleSys::mAtkCmdInfo.clear();
        BattleSys::mNowActPower = 10;
        BattleSys::mEnemyNowAct = 10;
        BattleSys::mIsClickPause = false;
        BattleSys::mBFMode = false;
        BattleSys::mBFCharNum = 0;
        BattleSys::mDownTime = 0;
        BattleSys::mTotalUseActPower = 0;
        BattleSys::mSkillCount = 0;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        for (std::uint8_t stand : {0, 6}) {
            // Placing comes first: the data, attack list and mode written below belong to the
            // fighter now on the stand.
            ModelAnimController* m = rig.Place(stand, stand == 0 ? kMember : kEnemy);
            BattleSys::charData(stand)->AtkOrder = {1, 2, 0};
            m->SetAtkAniList({1, 2});
            m->modAI->mAIMode = stand == 0 ? 2 : 1;
            BattleSys::charInfo(stand)->skill = BattleSys::getAtkID(stand, 0);
        }
        // Emptied last, so the tests count only entries they cause themselves.
        rig.Log().clear();
    }
    ~TimelinePlay() override {
        BattleSys::mAtkCmdInfo.clear();
        BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
    }

    static C phase(std::uint8_t idx) { return BattleSys::charInfo(idx)->mCharPhase; }
    void frame() {
        rig.Step();
        BattleCharCtrl::CheckCharPhaseForUpdate(kDt);
    }
    // The condition is tested before each frame and once more after the last. One that already
    // holds runs no frame, and one first met in the last frame still counts.
    bool frameUntil(const std::function<bool()>& done, int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
};

TEST_F(TimelinePlay, TheFirstAttacksEffectLandsItsHitAndNumberOnContact) {
    const auto hp = BattleSys::charData(6)->Hp_Now;
    ASSERT_TRUE(BattleCharCtrl::Attack(0));
    ASSERT_TRUE(frameUntil([&] { return BattleSys::model(0)->CurrentPlaySkill() == A::Attack_1; }));
    // The clip has begun but the effect has not landed, so a number here would mean the damage
    // came with the attack's start and not with the contact.
    EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "UIport_DamageNumber_Control"), 0u);
    // Waiting for Idle says something only after the attack has been seen, since the wait ends at
    // once if the phase is idle already.
    ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle; })) << rig.Log().dump();
    const auto numbers = rig.Log().ofKind(BattleLogKind::ScreenPort, "UIport_DamageNumber_Control");
    ASSERT_EQ(numbers.size(), 1u) << rig.Log().dump();
    // Number 0 of the entry is the stand that was hit and number 2 the amount, which has to equal
    // the hit points lost.
    EXPECT_EQ(numbers[0].numbers.at(0), 6);
    EXPECT_LT(BattleSys::charData(6)->Hp_Now, hp);
    EXPECT_EQ(double(hp - BattleSys::charData(6)->Hp_Now), numbers[0].numbers.at(2));
}

TEST_F(TimelinePlay, ALoopingRestRestartsOnTheSameEventsAndTwoPlayers) {
    ModelAnimController* m = BattleSys::model(0);
    m->Play(A::Idle);
    std::set<const TFatalSkillObject*> players;
    std::set<const void*> events;
    for (int i = 0; i < 25; ++i) {
        frame();
        // Frames without a running timeline add nothing, so a gap between two rounds does not
        // disturb the counts.
        if (const TFatalSkillObject* t = m->RunningTimeline()) {
            players.insert(t);
            // The address of the list is collected, not its content: a play that sorted a copy of
            // its own would appear as a second entry.
            events.insert(t->eventList.get());
        }
    }
    // By kDt, 25 frames are 2.5 s, which leaves room for four ends of a 0.3 s clip even if each
    // round takes a few frames more.
    EXPECT_GE(rig.Log().count(BattleLogKind::ModelPlay, "End"), 4u);
    EXPECT_EQ(players.size(), 2u) << "the ended player is kept for the play after next";
    EXPECT_EQ(events.size(), 1u) << "every play reads the one sorted copy of the events";
}

}  // namespace TimelinePlayTest
