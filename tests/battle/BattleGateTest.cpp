/*
 * Checks the rules that decide whether a battle fighter may attack, cast its fatal skill, defend
 * or be tapped, and what the screen shows for it. Most tests are tables: a row rebuilds the shared
 * battle state, places fighters, changes one or two conditions, then compares the answers of
 * BattleSys with the row's expectations. The battle state is global, so the order is prepare,
 * place, change, clear the log, call, compare. The second half runs real frames through a rig to
 * follow a fatal tap made during an attack until it is cast or dropped.
 */
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace BattleGateTest {

// Card 1 attacks with skill 100 (price 2) and casts fatal 500 (price 3), both aimed by range; card 2's attack 101
// and fatal 501 reach anywhere. Both reach every distance on the field.
constexpr std::uint16_t kByRange = 1;
constexpr std::uint16_t kAnywhere = 2;
// Default lock of fighter(): the fighter starts with no target chosen.
constexpr std::uint8_t kNone = BattleConst::STAND_IDX_NULL;

// The constructor prepares the state once per test. Table tests call prepare() again for each row,
// because statuses and flags set by one row would otherwise decide the next.
struct BattleGate : battlerig::BattleFixture {
    BattleGate() { prepare(); }

    // The store's cards and skills, the acting phase and 10 action power on each side.
    static void prepare() {
        // Comes before the writes below. Rows also rely on it to undo what prepare() does not set
        // itself, such as mIsLose or mAIKind.
        reset();
        struct SkillRow {
            std::uint16_t id;
            std::uint8_t subject;
        };
        // The two pairs differ only in effSubject: 76 for the skills of card 1, 0 for those of
        // card 2.
        for (const SkillRow& r : {SkillRow{100, 76}, SkillRow{500, 76}, SkillRow{101, 0}, SkillRow{501, 0}}) {
            TSkill s;
            s.skillID = r.id;
            s.effSubject = r.subject;
            // Overwrites an entry left from an earlier call; a plain insert would keep the old
            // record.
            GData::mSkillDic.insert_or_assign(s.skillID, s);
        }
        struct CardRow {
            std::uint16_t id, atk, fatal;
        };
        for (const CardRow& r : {CardRow{kByRange, 100, 500}, CardRow{kAnywhere, 101, 501}}) {
            TBattleCharData c;
            c.charID = r.id;
            c.npcID = 10;
            c.atkRange = 3;
            // Only the first step of the attack chain is filled, which is the step fighter() puts
            // in hand.
            c.skillConsumeAy[0] = {r.atk, 2, 2};
            c.fatalSkillID = {r.fatal, 3, 0};
            // Only slot 1 gets a skill. Slot 0 stays empty on purpose, and
            // SkillRecordsComeFromTheCard checks both.
            c.otherSkill[1] = {700, 1};
            GData::mBattleCharDic.insert_or_assign(c.charID, c);
        }
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        // 10 covers the step (2) and the fatal skill (3) with room to spare, so power closes a
        // gate only where a row lowers it.
        BattleSys::mNowActPower = 10;
        BattleSys::mEnemyNowAct = 10;
    }

    // A fighter ready to act: the chain's first step in hand, a full SP gauge, locked on lock.
    static TCharacter_BattleData& fighter(std::uint8_t idx, std::uint16_t card = kByRange, std::uint8_t lock = kNone) {
        TCharacter_BattleData& rec = place(idx, 100, card);
        rec.AtkOrder = {1, 0, 0};
        // The fatal gate wants the gauge at its maximum: one point less, 99 of 100, is enough to
        // close it.
        rec.Skill_Now = rec.Skill_Max = 100;
        TCharBattleInfo& info = *BattleSys::charInfo(idx);
        // Looked up after place() and AtkOrder, so getAtkID sees the finished record.
        info.skill = BattleSys::getAtkID(idx, 0);
        info.enemyTargetIdx = lock;
        return rec;
    }

    // Counts every sound since the last log.clear(), whatever its cause, so a test must clear the
    // log just before the call it measures.
    std::size_t sounds() const { return log.count(BattleLogKind::Sound); }
    std::size_t tips() const { return log.count(BattleLogKind::ScreenPort, "UIport_TipLable_Ptrint"); }
};

// Each row asks the attack, fatal and defence gates about one fighter. The gates are independent:
// a status or a lack of power can close one and leave another open.
TEST_F(BattleGate, GatesFollowStatusesPowerDefenceAndRange) {
    // Lock places a visible enemy on the locked stand. NoEnemy places nobody, though the lock
    // still names the stand. LockHidden hides the locked enemy and puts a visible one beside it.
    enum Reach { Lock, NoEnemy, LockHidden, Anywhere };
    struct Row {
        const char* name;
        std::uint8_t idx;
        std::uint16_t status;
        std::uint32_t power;
        Reach reach;
        std::function<void(TCharacter_BattleData&, TCharBattleInfo&)> set;
        // atk is the answer when the locked target must be reachable, atkAnyTarget when some enemy
        // in reach is enough. They differ only in the row with the hidden lock.
        bool atk, atkAnyTarget, fatal, def;
    };
    const auto none = [](TCharacter_BattleData&, TCharBattleInfo&) {};
    // Power against prices: with 2 the step (2) is open and the fatal skill (3) closed; with 1
    // both are closed but defence is open; with 0 a member cannot defend either. An enemy with 0
    // may still defend, except in the PvP mode. Defending closes attack and fatal but not defence,
    // while having attacked closes only defence.
    const Row rows[] = {
        {"free member", 0, 0, 10, Lock, none, true, true, true, true},
        {"fear blocks only the fatal skill", 0, 67, 10, Lock, none, true, true, false, true},
        {"palsy seals everything", 0, 68, 10, Lock, none, false, false, false, false},
        {"mind control seals everything", 0, 59, 10, Lock, none, false, false, false, false},
        {"short of the step's price", 0, 0, 1, Lock, none, false, false, false, true},
        {"enough for the step, not the fatal", 0, 0, 2, Lock, none, true, true, false, true},
        {"no power at all", 0, 0, 0, Lock, none, false, false, false, false},
        {"defending", 0, 0, 10, Lock, [](auto&, auto& i) { i.isDefend = true; }, false, false, false, true},
        {"attacked this round", 0, 0, 10, Lock, [](auto&, auto& i) { i.hasAttack = true; }, true, true, true, false},
        {"SP gauge not full", 0, 0, 10, Lock, [](auto& d, auto&) { d.Skill_Now = 99; }, true, true, false, true},
        {"no enemy in reach", 0, 0, 10, NoEnemy, none, false, false, false, true},
        {"locked target hidden", 0, 0, 10, LockHidden, none, false, true, false, true},
        {"skills that reach anywhere", 0, 0, 10, NoEnemy, none, true, true, true, true},
        {"PvE enemy without power still defends", 7, 0, 0, Lock, none, false, false, false, true},
        {"PvP enemy without power", 7, 0, 0, Lock, none, false, false, false, false},
        {"PvP enemy with power", 7, 0, 10, Lock, none, true, true, true, true},
    };
    for (const Row& r : rows) {
        prepare();
        // The row's name is part of the setup: "PvP" in it switches the battle mode. Renaming a
        // row can therefore change what it tests.
        const bool pvp = std::string(r.name).find("PvP") != std::string::npos;
        if (pvp) BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Class);
        // Stands below MAX_PEOPLE_NUM are the player's side, so fighter 0 is set against 7, and
        // enemy 7 against 1.
        const bool mine = r.idx < BattleConst::MAX_PEOPLE_NUM;
        const std::uint8_t target = mine ? 7 : 1;
        // Compared with the whole name, so the text here and in the table must change together. It
        // selects the card whose skills need no enemy in reach.
        const bool anywhere = std::string(r.name) == "skills that reach anywhere";
        TCharacter_BattleData& d = fighter(r.idx, anywhere ? kAnywhere : kByRange, target);
        // Status 0 in a row means no status, so nothing is pushed.
        if (r.status != 0) d.BuffState.push_back({r.status, 1});
        (mine ? BattleSys::mNowActPower : BattleSys::mEnemyNowAct) = r.power;
        if (r.reach != NoEnemy) fighter(target);
        if (r.reach == LockHidden) {
            BattleSys::charData(target)->BuffState.push_back({58, 1});
            // The visible neighbour, stand 8 when the lock is 7, is what lets the attack gate
            // answer true once the locked target no longer matters.
            fighter(static_cast<std::uint8_t>(target + 1));
        }
        // Runs after placement, since fighter() would overwrite the fields a row changes.
        r.set(d, *BattleSys::charInfo(r.idx));
        EXPECT_EQ(BattleSys::isCharCanAtk(r.idx, true), r.atk) << r.name;
        EXPECT_EQ(BattleSys::isCharCanAtk(r.idx, false), r.atkAnyTarget) << r.name;
        // The last argument false marks the player's own request, so the auto play setting plays
        // no part here.
        EXPECT_EQ(BattleSys::isCharCanFatal(r.idx, true, false), r.fatal) << r.name;
        EXPECT_EQ(BattleSys::isCharCanDefend(r.idx), r.def) << r.name;
        // Acting means attacking or casting. Defence does not count: the row with 1 power can
        // defend and still cannot act.
        EXPECT_EQ(BattleSys::isCharCanAct(r.idx, true), r.atk || r.fatal) << r.name;
    }
}

// Bad stands must give a plain false. Stand 1 holds a fighter with no hit points, and 24 and 143
// were given no fighter.
TEST_F(BattleGate, NoGateOpensOutsideTheActingPhaseOrForTheFallen) {
    // Fighter 0 has what the free member of the table above has, so the change of phase below is
    // the only thing that can close its gates.
    fighter(0, kByRange, 7);
    fighter(7);
    place(1, 0);
    for (std::uint8_t idx : {std::uint8_t{1}, std::uint8_t{24}, std::uint8_t{143}}) {
        EXPECT_FALSE(BattleSys::isCharCanAtk(idx, false)) << int(idx);
        EXPECT_FALSE(BattleSys::isCharCanFatal(idx, false, false)) << int(idx);
        EXPECT_FALSE(BattleSys::isCharCanDefend(idx)) << int(idx);
    }
    BattlePhaseCtrl::BattlePhase = EBattlePhase::TurnEnd;
    EXPECT_FALSE(BattleSys::isCharCanAtk(0, false));
    EXPECT_FALSE(BattleSys::isCharCanFatal(0, false, false));
    EXPECT_FALSE(BattleSys::isCharCanDefend(0));
}

// With the AI on, mode 2 consults the IsAiFatal setting and mode 1 casts regardless of it. A
// request made by the player ignores the setting in either case.
TEST_F(BattleGate, AutoPlayCastsFatalSkillsOnlyWhenTheSettingAllows) {
    fighter(0, kByRange, 7);
    fighter(7);
    AI* ai = BattleSys::modelAI(0);
    ASSERT_NE(ai, nullptr);
    ai->isAiOn = true;
    ai->mAIMode = 2;
    GPlayerPrefs::IsAiFatal(false);
    EXPECT_FALSE(BattleSys::isCharCanFatal(0, false, true));
    EXPECT_TRUE(BattleSys::isCharCanFatal(0, false, false));  // the player's own tap
    // The team-wide question follows the auto play rule for a member whose AI is on, even though
    // the member could cast by hand.
    EXPECT_FALSE(BattleSys::IsAnyMemberCanFatal(false, 255));
    ai->mAIMode = 1;
    EXPECT_TRUE(BattleSys::isCharCanFatal(0, false, true));
    ai->mAIMode = 2;
    GPlayerPrefs::IsAiFatal(true);
    EXPECT_TRUE(BattleSys::isCharCanFatal(0, false, true));
    EXPECT_TRUE(BattleSys::IsAnyMemberCanFatal(false, 255));
    // The second argument leaves one member out: 255 matches nobody, while 0 removes the only
    // member able to cast.
    EXPECT_FALSE(BattleSys::IsAnyMemberCanFatal(false, 0));
}

// The locks return true to refuse. A row checks both the refusal and whether it is heard, since
// the same cause can be silent for the AI's order and audible for a tap.
TEST_F(BattleGate, TapLocksRefuseWithTheSoundWhereTheRuleSays) {
    using Set = std::function<void(engine::testkit::TestEngine&)>;
    struct Row {
        const char* name;
        Set set;
        // True when the order comes from the AI instead of a finger.
        bool autoClick;
        // Refused by isOnLockButton, isOnLockAtk, isOnLockFatalSkill, isOnLockDefend, and the sounds each played.
        std::array<bool, 4> refused;
        std::array<int, 4> sounds;
        // Compared only for the attack lock, the second of the four.
        int tips = 0;
    };
    const auto buff = [](std::uint16_t id) {
        // The id is captured by value because the returned function runs long after buff() has
        // ended.
        return Set([id](engine::testkit::TestEngine&) { BattleSys::charData(0)->BuffState.push_back({id, 1}); });
    };
    // Palsy shows how the sound depends on the source: a tap is heard from all four locks, the
    // AI's order only from the defence lock, and with the model's AI switched on from none.
    // Defending refuses a second defence here without a sound, although isCharCanDefend stays true
    // for a defending fighter.
    const Row rows[] = {
        {"free", [](auto&) {}, false, {false, false, false, false}, {0, 0, 0, 0}},
        {"battle lost", [](auto&) { BattleSys::mIsLose = true; }, false, {true, true, true, true}, {0, 0, 0, 0}},
        {"model in an action",
         [](engine::testkit::TestEngine& engine) {
             ModelAnimController* m = BattleSys::model(0);
             // The length is set before Play and is far longer than one step, so the model is
             // still in its attack when the locks are asked. Only the defence lock lets the order
             // through then.
             m->SetPlayTime(ESkillAnimation::Attack_1, 5.0f);
             m->Play(ESkillAnimation::Attack_1);
             engine.step();
         },
         false,
         {true, true, true, false},
         {0, 0, 0, 0}},
        {"defending",
         [](auto&) { BattleSys::charInfo(0)->isDefend = true; },
         false,
         {true, true, true, true},
         {1, 1, 1, 0}},
        {"not the acting phase",
         [](auto&) { BattlePhaseCtrl::BattlePhase = EBattlePhase::TurnEnd; },
         false,
         {true, true, true, true},
         {1, 1, 1, 0}},
        {"fighter still busy",
         [](auto&) { BattleSys::charInfo(0)->mCharPhase = ECharPhase::Attack; },
         false,
         {true, true, true, false},
         {0, 0, 0, 0}},
        {"palsy", buff(68), false, {true, true, true, true}, {1, 1, 1, 1}},
        {"palsy, the AI's order", buff(68), true, {true, true, true, true}, {0, 0, 0, 1}},
        {"palsy, the AI on",
         [](auto&) {
             BattleSys::charData(0)->BuffState.push_back({68, 1});
             BattleSys::modelAI(0)->isAiOn = true;
         },
         true,
         {true, true, true, true},
         {0, 0, 0, 0}},
        {"fear", buff(67), false, {false, false, true, false}, {0, 0, 1, 0}},
        {"fear, the AI's order", buff(67), true, {false, false, true, false}, {0, 0, 0, 0}},
        {"no enemy left",
         [](auto&) { BattleSys::charData(7)->Hp_Now = 0; },
         false,
         {true, true, true, true},
         {0, 0, 0, 0}},
        {"a dialogue runs", [](auto&) { BattleTalk::talkPhase = true; }, false, {true, true, true, true}, {1, 1, 1, 0}},
        {"a dialogue runs, the AI's order",
         [](auto&) { BattleTalk::talkPhase = true; },
         true,
         {true, true, true, true},
         {1, 1, 1, 0}},
        {"tap under auto play", [](auto&) { BattleSys::mAIKind = 1; }, false, {false, true, false, true}, {0, 0, 0, 0}},
        {"auto play's own order",
         [](auto&) { BattleSys::mAIKind = 1; },
         true,
         {false, false, false, false},
         {0, 0, 0, 0}},
        {"cooling down",
         [](auto&) { BattleSys::charData(0)->Attack_Cd_Now = 0.5f; },
         false,
         {false, true, false, false},
         {0, 1, 0, 0}},
        {"cooling down, the AI's order",
         [](auto&) { BattleSys::charData(0)->Attack_Cd_Now = 0.5f; },
         true,
         {false, true, false, false},
         {0, 0, 0, 0}},
        {"box out of range",
         [](auto&) { BattleSys::charData(0)->MainState = 2; },
         false,
         {false, true, false, false},
         {0, 1, 0, 0},
         1},
        {"box out of range, the AI's order",
         [](auto&) {
             // The attack lock trusts the state stored in the box and does not work it out again:
             // the enemy is visible and power is 10, yet state 2 alone refuses. For a tap this
             // also brings a sound and a tip; for the AI's order with the AI on, neither.
             BattleSys::charData(0)->MainState = 2;
             BattleSys::modelAI(0)->isAiOn = true;
         },
         true,
         {false, true, false, false},
         {0, 0, 0, 0}},
        {"box short of power",
         [](auto&) { BattleSys::charData(0)->MainState = 5; },
         false,
         {false, true, false, false},
         {0, 1, 0, 0}},
        {"attacked this round",
         [](auto&) { BattleSys::charInfo(0)->hasAttack = true; },
         false,
         {false, false, false, true},
         {0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        prepare();
        // Cleared by hand so that a dialogue row does not refuse the rows after it. The flag is
        // static, so it is cleared once more after the loop for the tests that follow.
        BattleTalk::talkPhase = false;
        fighter(0, kByRange, 7);
        fighter(7);
        r.set(t);
        // The order matches the columns of refused and sounds. The four run one after another on
        // the same state, without a new prepare() between them.
        const std::array<std::function<bool()>, 4> locks{
            [&] { return BattleSys::isOnLockButton(0, r.autoClick, true); },
            [&] { return BattleSys::isOnLockAtk(0, r.autoClick); },
            [&] { return BattleSys::isOnLockFatalSkill(0, r.autoClick, true); },
            [&] { return BattleSys::isOnLockDefend(0, r.autoClick); }};
        for (std::size_t i = 0; i < locks.size(); ++i) {
            // Cleared for each lock, so a sound is counted for the lock that played it.
            log.clear();
            EXPECT_EQ(locks[i](), r.refused[i]) << r.name << " lock " << i;
            EXPECT_EQ(sounds(), static_cast<std::size_t>(r.sounds[i])) << r.name << " lock " << i;
            if (i == 1) {
                EXPECT_EQ(tips(), static_cast<std::size_t>(r.tips)) << r.name;
                if (r.tips > 0) {
                    EXPECT_EQ(lastPort("UIport_TipLable_Ptrint"), (std::vector<double>{1.0, 2.0}));
                }
            }
        }
    }
    BattleTalk::talkPhase = false;
    // The sound of a refusal is sound 4.
    prepare();
    fighter(0, kByRange, 7);
    fighter(7);
    BattleSys::charInfo(0)->isDefend = true;
    log.clear();
    BattleSys::isOnLockButton(0, false, true);
    EXPECT_EQ(log.ofKind(BattleLogKind::Sound).at(0).numbers, (std::vector<double>{4.0}));
    // With the last argument false the refusal stays but is silent. The log is not cleared after
    // the first call, so a total of 1 proves the second call added nothing.
    EXPECT_TRUE(BattleSys::isOnLockButton(0, false, false));
    EXPECT_EQ(sounds(), 1u);
}

// Time moves only through battleSysUpdate: the lock still holds after 0.05 s and is open after
// 0.05 + 0.05 = 0.1 s.
TEST_F(BattleGate, TheAttackButtonLockHoldsWhileTheLockCountRuns) {
    EXPECT_FALSE(BattleSys::isAtkBtnLock());
    // Zero already counts as a running lock, so it means just started and not idle.
    BattleSys::mAtkLockCount = 0.0f;
    EXPECT_TRUE(BattleSys::isAtkBtnLock());
    BattleSys::battleSysUpdate(0.05f);
    EXPECT_TRUE(BattleSys::isAtkBtnLock());
    BattleSys::battleSysUpdate(0.05f);
    EXPECT_FALSE(BattleSys::isAtkBtnLock());
}

// checkAllMask picks one state for a member's box and posts it to the screen. When several causes
// apply the order matters, which the rows with two causes pin down.
TEST_F(BattleGate, MasksShowTheMembersState) {
    struct Row {
        const char* name;
        std::function<void()> set;
        int state;  // -1: the box is left as it was
    };
    const Row rows[] = {
        {"usable", [] {}, 0},
        {"palsy",
         [] {
             BattleSys::charData(0)->BuffState.push_back({68, 1});
         },
         6},
        {"mind control",
         [] {
             BattleSys::charData(0)->BuffState.push_back({59, 1});
         },
         6},
        {"sealed while defending",
         [] {
             // The seal is tested before defence: defending alone leaves the box untouched, but
             // with the seal it still turns to 6.
             BattleSys::charData(0)->BuffState.push_back({59, 1});
             BattleSys::charInfo(0)->isDefend = true;
         },
         6},
        {"defending", [] { BattleSys::charInfo(0)->isDefend = true; }, -1},
        {"every enemy hidden",
         [] {
             BattleSys::charData(7)->BuffState.push_back({58, 1});
         },
         2},
        {"short of power", [] { BattleSys::mNowActPower = 1; }, 5},
        {"out of range before short of power",
         [] {
             // Both causes hold here, and range (2) wins over power (5).
             BattleSys::charData(7)->BuffState.push_back({58, 1});
             BattleSys::mNowActPower = 1;
         },
         2},
        {"in its fatal skill", [] { BattleSys::charInfo(0)->mCharPhase = ECharPhase::FatalSkillWaitActStart; }, 7},
        {"in its special skill", [] { BattleSys::charInfo(0)->mCharPhase = ECharPhase::SpecialSkill; }, 7},
        {"paused", [] { BattleSys::mIsClickPause = true; }, 7},
        {"not the acting phase", [] { BattlePhaseCtrl::BattlePhase = EBattlePhase::TurnEnd; }, 7},
    };
    for (const Row& r : rows) {
        prepare();
        fighter(0, kByRange, 7);
        fighter(7);
        // A value none of the rows expects as a result, so an untouched box can be told from one
        // that was written.
        BattleSys::BattleTeam[0].MainState = 3;
        r.set();
        // Cleared after the row's change, so the port entry read below can only come from
        // checkAllMask.
        log.clear();
        BattleSys::checkAllMask(0);
        if (r.state < 0) {
            EXPECT_EQ(BattleSys::BattleTeam[0].MainState, 3) << r.name;
            EXPECT_TRUE(lastPort("UIport_CharacterBoxStateSet").empty()) << r.name;
        } else {
            // The port receives the stand first, then the state.
            EXPECT_EQ(lastPort("UIport_CharacterBoxStateSet"), (std::vector<double>{0.0, double(r.state)})) << r.name;
        }
    }
    // A skill that reaches anywhere is usable with no enemy in reach; the lock is refreshed on the way, without the
    // range test: the first enemy stand whose record does not hide, whether anyone stands there or not.
    prepare();
    fighter(0, kAnywhere, kNone);
    fighter(7);
    BattleSys::checkAllMask(0);
    EXPECT_EQ(BattleSys::BattleTeam[0].MainState, 0);
    EXPECT_EQ(BattleSys::charInfo(0)->enemyTargetIdx, 6);
}

// Box 0 is usable (0) and turns busy (7). Boxes 1 and 2 already show another reason and keep it,
// and box 4 is skipped because nobody stands there.
TEST_F(BattleGate, TheSystemMaskTurnsOnlyUsableBoxesBusy) {
    fighter(7);
    for (std::uint8_t idx : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}}) fighter(idx, kByRange, 7);
    BattleSys::BattleTeam[1].MainState = 2;
    BattleSys::BattleTeam[2].MainState = 6;
    BattleSys::BattleTeam[4].MainState = 0;  // no fighter there
    log.clear();
    BattleSys::setSystemMask();
    EXPECT_EQ(BattleSys::BattleTeam[0].MainState, 7);
    EXPECT_EQ(BattleSys::BattleTeam[1].MainState, 2);
    EXPECT_EQ(BattleSys::BattleTeam[2].MainState, 6);
    EXPECT_EQ(BattleSys::BattleTeam[4].MainState, 0);
    // Without an argument the whole team is worked out afresh, which also brings box 0 back from 7
    // to 0.
    BattleSys::checkAllMask();
    EXPECT_EQ(BattleSys::BattleTeam[0].MainState, 0);
    // 4 fits one post for box 0 from the system mask plus one for each of the three placed members
    // from the refresh.
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_CharacterBoxStateSet"), 4u);
}

// Being busy is the one obstacle that passes by itself, so only then is a tap kept. A pause, a
// lost battle, defence or a missing gauge drops it.
TEST_F(BattleGate, AFatalTapIsQueuedOnlyWhileTheFighterIsBusy) {
    struct Row {
        const char* name;
        std::function<void()> set;
        bool queued;
    };
    const Row rows[] = {
        {"standing still", [] {}, false},
        {"on the move",
         [] {
             BattleSys::model(0)->SkillDashTo(nullptr, {400.0f, 0.0f, 0.0f}, 0);
         },
         true},
        {"paused", [] { BattleSys::mIsClickPause = true; }, false},
        {"battle lost", [] { BattleSys::mIsLose = true; }, false},
        {"defending", [] { BattleSys::charInfo(0)->isDefend = true; }, false},
        {"SP not full", [] { BattleSys::charData(0)->Skill_Now = 10; }, false},
        {"not the acting phase", [] { BattlePhaseCtrl::BattlePhase = EBattlePhase::TurnEnd; }, false},
    };
    for (const Row& r : rows) {
        prepare();
        fighter(0, kByRange, 7);
        fighter(7);
        // The dash needs a play length before the row on the move starts it.
        BattleSys::model(0)->SetPlayTime(ESkillAnimation::Dash, 1.0f);
        r.set();
        EXPECT_EQ(BattleSys::isPreClickFatal(0), r.queued) << r.name;
    }
    EXPECT_FALSE(BattleSys::isPreClickFatal(24));
}

// The queued tap is judged again when it is due, since the fighter's statuses may have changed
// meanwhile.
TEST_F(BattleGate, AQueuedFatalTapIsCastOrDroppedWhenTheFighterIsFree) {
    struct Row {
        const char* name;
        std::uint16_t status;
        bool queued, cast;
        std::size_t sounds;
    };
    // A sound does not mean success: the cast plays the caster's voice and fear plays the refusal,
    // one sound each. Palsy drops the tap in silence, unlike a direct tap under palsy, which is
    // heard.
    const Row rows[] = {
        {"still allowed (the caster's voice)", 0, true, true, 1},
        {"feared by then", 67, true, false, 1},
        {"sealed by then", 68, true, false, 0},
        {"nothing queued", 0, false, false, 0},
    };
    for (const Row& r : rows) {
        prepare();
        fighter(0, kByRange, 7);
        fighter(7);
        // Queued before the status is added, as when the status lands between the tap and the end
        // of the action.
        if (r.queued) BattleSys::preClickFatalSkill(0);
        if (r.status != 0) BattleSys::charData(0)->BuffState.push_back({r.status, 1});
        log.clear();
        EXPECT_EQ(BattleSys::doPreClickFatal(0), r.cast) << r.name;
        // The flag is gone after the call whether the skill was cast or not, so one tap cannot
        // fire twice.
        EXPECT_FALSE(BattleSys::charInfo(0)->isPreClickFatal) << r.name;
        const std::vector<BattleLogEntry> done = log.ofKind(BattleLogKind::Call, "BattleSys::doPreClickFatal");
        // The call leaves a log entry only when something was queued; its numbers are the stand
        // and 1 for cast or 0 for dropped.
        EXPECT_EQ(done.size(), r.queued ? 1u : 0u) << r.name;
        if (r.queued) {
            EXPECT_EQ(done.at(0).numbers, (std::vector<double>{0.0, r.cast ? 1.0 : 0.0})) << r.name;
        }
        EXPECT_EQ(sounds(), r.sounds) << r.name;
    }
}

TEST_F(BattleGate, SkillRecordsComeFromTheCard) {
    fighter(0);
    EXPECT_EQ(BattleSys::getFatalSkillID(0).skillID, 500);
    EXPECT_EQ(BattleSys::getFatalSkillID(0).consumeVal, 3);
    EXPECT_EQ(BattleSys::getSpecialSkillID(0, 1).skillID, 700);
    EXPECT_EQ(BattleSys::getSpecialSkillID(0, 0).skillID, 0);
    // Kinds outside the card's slots, negative ones included, must yield an empty record with id
    // 0.
    for (std::int32_t kind : {-1, 5, 1000}) EXPECT_EQ(BattleSys::getSpecialSkillID(0, kind).skillID, 0) << kind;
    EXPECT_EQ(BattleSys::getFatalSkillID(30).skillID, 0);
}

// Defence comes first, then a visible harmful status gives the Weak pose, and otherwise the
// fighter stands Ready. A status kept only in hideBuffState does not change the pose.
TEST_F(BattleGate, TheWaitingPoseFollowsDefenceAndVisibleStatuses) {
    struct Row {
        const char* name;
        std::function<void()> set;
        ESkillAnimation pose;
    };
    const Row rows[] = {
        {"ready", [] {}, ESkillAnimation::Ready},
        {"defending", [] { BattleSys::charInfo(0)->isDefend = true; }, ESkillAnimation::Defense},
        {"burning",
         [] {
             BattleSys::charData(0)->BuffState.push_back({30, 1});
         },
         ESkillAnimation::Weak},
        {"cold",
         [] {
             BattleSys::charData(0)->BuffState.push_back({138, 1});
         },
         ESkillAnimation::Weak},
        {"disabled",
         [] {
             BattleSys::charData(0)->BuffState.push_back({79, 1});
         },
         ESkillAnimation::Weak},
        {"feared",
         [] {
             BattleSys::charData(0)->BuffState.push_back({67, 1});
         },
         ESkillAnimation::Weak},
        {"burning, hidden only",
         [] {
             BattleSys::charData(0)->hideBuffState.push_back({30, 1});
         },
         ESkillAnimation::Ready},
        {"defending and burning",
         [] {
             BattleSys::charInfo(0)->isDefend = true;
             BattleSys::charData(0)->BuffState.push_back({30, 1});
         },
         ESkillAnimation::Defense},
    };
    for (const Row& r : rows) {
        prepare();
        fighter(0);
        ModelAnimController* m = BattleSys::model(0);
        // All three poses get a length, so whichever one setCharIdle picks can play and be read
        // back after the step.
        for (ESkillAnimation a : {ESkillAnimation::Ready, ESkillAnimation::Defense, ESkillAnimation::Weak})
            m->SetPlayTime(a, 1.0f);
        r.set();
        BattleSys::setCharIdle(0);
        t.step();
        EXPECT_EQ(m->CurrentPlaySkill(), r.pose) << r.name;
    }
}

// While the scripted step reports 2, member 0 gets no new pose in turns 6 and 7, but enemy 7 still
// does. Turn 5 shows that the step alone is not enough.
TEST_F(BattleGate, TheTutorialHoldsMyPosesInItsScriptedRounds) {
    for (std::int32_t turn : {5, 6, 7}) {
        prepare();
        UI_NoviceTeaching::mScriptedCheckStep = [](std::int32_t id, std::int32_t step) {
            return id == 221 && step == 221010 ? 2 : 0;
        };
        BattleSys::totalTurnNum = turn;
        for (std::uint8_t idx : {std::uint8_t{0}, std::uint8_t{7}}) {
            fighter(idx);
            BattleSys::model(idx)->SetPlayTime(ESkillAnimation::Ready, 1.0f);
        }
        log.clear();
        BattleSys::setCharIdle(0);
        BattleSys::setCharIdle(7);
        std::vector<double> posed;
        // The first number of a Play entry is the stand, so the list tells who was posed and in
        // which order.
        for (const BattleLogEntry& e : log.ofKind(BattleLogKind::ModelPlay, "Play")) posed.push_back(e.numbers.at(0));
        EXPECT_EQ(posed, (turn == 5 ? std::vector<double>{0, 7} : std::vector<double>{7})) << turn;
    }
}

// Each fighter keeps one flag per attacker. Resetting an attacker clears its column in all
// fighters, not a row in one.
TEST_F(BattleGate, FirstHitFlagsAreClearedForTheAttackerInEveryFighter) {
    for (TCharBattleInfo& info : BattleSys::mCharBattleInfo) info.isFirstHit.fill(true);
    BattleSys::resetFirstHit(3);
    BattleSys::resetFirstHit(13);  // a multi-cell body answers for its lowest cell (info 7)
    // These two must change nothing: the loop below accepts cleared flags at 3 and 7 only.
    BattleSys::resetFirstHit(24);
    BattleSys::resetFirstHit(143);
    for (const TCharBattleInfo& info : BattleSys::mCharBattleInfo)
        for (std::size_t e = 0; e < info.isFirstHit.size(); ++e) EXPECT_EQ(info.isFirstHit[e], e != 3 && e != 7) << e;
}

// An attacker counts if it has a command on the fallen fighter, is alive, and is still in an
// attack or fatal phase.
TEST_F(BattleGate, AFallenFighterWaitsForTheAttackersStillOnIt) {
    fighter(0);
    fighter(1);
    fighter(2);
    fighter(14);  // a multi-cell body
    place(8, 100);
    for (std::uint8_t src : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}})
        BattleSys::mAtkCmdInfo[{src, 14, 100}] = 0;
    // Attacker 0 now has commands on two targets and is counted for both.
    BattleSys::mAtkCmdInfo[{0, 8, 100}] = 0;
    BattleSys::charInfo(0)->mCharPhase = ECharPhase::AttackWaitActStart;
    BattleSys::charInfo(1)->mCharPhase = ECharPhase::FatalSkillWaitActEnd;
    BattleSys::charInfo(2)->mCharPhase = ECharPhase::Idle;  // its attack is over
    // Of the three commands on 14, those of 0 and 1 count. Attacker 2 is back in Idle, so its
    // leftover command does not.
    EXPECT_EQ(BattleSys::getDownWaitCount(14), 2);
    EXPECT_EQ(BattleSys::getDownWaitCount(8), 1);
    EXPECT_EQ(BattleSys::getDownWaitCount(0), 0);
    // A dead attacker will not finish its blow, so waiting for it would never end; the count falls
    // from 2 to 1.
    BattleSys::charData(1)->Hp_Now = 0;
    EXPECT_EQ(BattleSys::getDownWaitCount(14), 1);
    EXPECT_EQ(BattleSys::getDownWaitCount(200), 0);
}

}  // namespace BattleGateTest

namespace BattleGateTest {

// A member (card 1, fatal skill 500 reaching anywhere, price 3) against one enemy, in the acting phase, frames of
// 20 ms; the member's attack animation plays 0.3 s.
struct QueuedFatal : ::testing::Test {
    battlerig::BattleRig rig;
    ModelAnimController* member = nullptr;

    QueuedFatal() {
        rig.AddChars({{.id = 1, .npcID = 10}, {.id = 300}});
        // Done after AddChars, which supplies the card; this only adds the fatal skill to it.
        GData::mBattleCharDic[1].fatalSkillID = {500, 3, 0};
        member = rig.Place(0, 1);
        rig.Place(7, 300);
        BattleSys::BattleTeam[0].Skill_Now = BattleSys::BattleTeam[0].Skill_Max;
        BattleSys::mNowActPower = 10;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        rig.SetDeltas(20000, 20000);
        // 0.3 s at 20 ms a frame is about 15 frames, well inside the limit of 100 in attackEnds().
        member->SetPlayTime(ESkillAnimation::Attack_1, 0.3f);
        member->Play(ESkillAnimation::Attack_1);
        // One frame passes so that the member is already in its attack when a test begins.
        rig.Step();
    }

    // The battle screen's fatal entry: cast now, or queue the tap while the fighter is busy.
    static bool tapFatal(std::uint8_t idx) {
        // The comma runs the cast and then returns true, so the result of FatalSkill is not looked
        // at. The queue is asked about only after the lock has refused.
        if (!BattleSys::isOnLockFatalSkill(idx, false, true)) return BattleCharCtrl::FatalSkill(idx, false, 0), true;
        if (!BattleSys::isPreClickFatal(idx)) return false;
        BattleSys::preClickFatalSkill(idx);
        return true;
    }

    // Frames until the attack ends, then what the fighter does at the end of its attack.
    void attackEnds() {
        // A failed ASSERT leaves only this helper, before the queued tap is handled; the calling
        // test goes on to its own checks.
        ASSERT_TRUE(rig.StepUntil([&] { return !member->IsPlaying(); }, 100));
        BattleSys::doPreClickFatal(0);
    }

    // The log's entries from the first of kind/name on, as "kind name n1 n2 ..." lines of the given kinds.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const BattleLogEntry& e : rig.Log().entries()) {
            // Every sound is kept, so a sound nobody expected makes the comparison fail.
            const bool wanted = (e.kind == BattleLogKind::ModelPlay && e.name == "End") ||
                                e.kind == BattleLogKind::Sound ||
                                (e.kind == BattleLogKind::Call &&
                                 (e.name == "BattleSys::preClickFatalSkill" || e.name == "BattleSys::doPreClickFatal"));
            if (!wanted) continue;
            // A sound has an empty name, which is why the expected text has two spaces in "Sound
            // 4".
            std::string line = std::string(battleLogKindName(e.kind)) + " " + e.name;
            for (double n : e.numbers) line += " " + std::to_string(static_cast<long long>(n));
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(QueuedFatal, ATapDuringTheAttackIsCastWhenTheAttackEnds) {
    ASSERT_TRUE(member->IsPlaying());
    rig.Log().clear();
    // The tap returns true because it was queued, not cast; the flag checked next tells the two
    // apart.
    EXPECT_TRUE(tapFatal(0));
    EXPECT_TRUE(BattleSys::charInfo(0)->isPreClickFatal);
    attackEnds();
    // The order is the point: the cast entry must follow the end of the attack, and its last
    // number, 1, says the skill was cast.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Call BattleSys::preClickFatalSkill 0", "ModelPlay End 0 31",
                                                 "Call BattleSys::doPreClickFatal 0 1"}))
        << rig.Log().dump();
    EXPECT_FALSE(BattleSys::charInfo(0)->isPreClickFatal);
}

TEST_F(QueuedFatal, ATapNoLongerAllowedIsDroppedWithTheSoundOnlyForFear) {
    rig.Log().clear();
    EXPECT_TRUE(tapFatal(0));
    // Added after the tap was accepted, so the refusal can only come from the second check at the
    // end of the attack.
    BattleSys::BattleTeam[0].BuffState.push_back({67, 1});
    attackEnds();
    // The sound stands before the call's own entry because that entry carries the result and is
    // written once the decision is made.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Call BattleSys::preClickFatalSkill 0", "ModelPlay End 0 31",
                                                 "Sound  4", "Call BattleSys::doPreClickFatal 0 0"}))
        << rig.Log().dump();
    // Sealed instead of feared: dropped in silence; the fear itself refuses a new tap with the sound.
    BattleSys::BattleTeam[0].BuffState = {{68, 1}};
    // The first attack has ended, and a free fighter would cast at once, so a new attack must run
    // before the next tap can be queued.
    member->Play(ESkillAnimation::Attack_1);
    rig.Step();
    // The seal is lifted for the tap, which would otherwise be refused and not queued, and is put
    // back before the attack ends.
    BattleSys::BattleTeam[0].BuffState.clear();
    EXPECT_TRUE(tapFatal(0));
    BattleSys::BattleTeam[0].BuffState = {{68, 1}};
    // Cleared after the tap, so the expected lines start with the end of the attack and hold no
    // entry for the queueing.
    rig.Log().clear();
    attackEnds();
    EXPECT_EQ(lines(), (std::vector<std::string>{"ModelPlay End 0 31", "Call BattleSys::doPreClickFatal 0 0"}))
        << rig.Log().dump();
}

}  // namespace BattleGateTest
