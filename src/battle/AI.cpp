// The battle AI: its stand, mode and timers, the per-frame step, and the PvE enemy's weighted choice over the
// rules of its AI chart with their conditions and patterns.
#include "battle/AI.h"

#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "app/StringUtil.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"

#include <array>

namespace AI_cpp {

// EFF_PALSY and EFF_MIND cost an enemy its whole turn in PveAiAction, while EFF_FEAR only takes
// the PATTERN_FATAL rules out of the choice.
constexpr std::uint16_t EFF_MIND = 59;
constexpr std::uint16_t EFF_FEAR = 67;
constexpr std::uint16_t EFF_PALSY = 68;

// One bit stands for one rule index, so rule 3 is mask 8. The masks are 16 bits wide: an index
// above 15 would be cut to 0 by the cast.
std::uint16_t bit(std::size_t i) { return static_cast<std::uint16_t>(1u << i); }

// With mask 0b0110 and par 0b0101 allBits is false and anyBit is true. With par 0 it is the
// reverse: allBits holds for every mask and anyBit for none.
bool allBits(std::uint16_t mask, std::uint16_t par) { return (mask & par) == par; }
bool anyBit(std::uint16_t mask, std::uint16_t par) { return (mask & par) != 0; }

}  // namespace AI_cpp

// Binds the AI's orders and several of its checks to the running battle. Plain state such as
// charData or the battle phase is still read from BattleSys directly, so replacing the ports alone
// does not isolate the AI.
AIPorts AIPorts::Battle() {
    AIPorts p;
    p.isCharCanFatal = &BattleSys::isCharCanFatal;
    p.isCharCanDefend = &BattleSys::isCharCanDefend;
    p.IsAnyMemberCanFatal = &BattleSys::IsAnyMemberCanFatal;
    p.checkAutoLock = &BattleSys::checkAutoLock;
    p.checkEnemyTargetIdx = &BattleSys::checkEnemyTargetIdx;
    p.OnClick_CharacterBox_Attack = &BattleScreenCalls::OnClick_CharacterBox_Attack;
    p.UIport_Def = [](std::uint8_t idx, bool autoClick) { return BattleScreenCalls::UIport_Def(idx, autoClick); };
    p.UIport_BigAttack = [](std::uint8_t idx, bool autoClick) {
        return BattleScreenCalls::UIport_BigAttack(idx, autoClick);
    };
    p.isOnLockAtk = &BattleSys::isOnLockAtk;
    p.isOnLockDefend = &BattleSys::isOnLockDefend;
    p.isOnLockFatalSkill = &BattleSys::isOnLockFatalSkill;
    p.Attack = &BattleCharCtrl::Attack;
    p.EnemyAttack = &BattleCharCtrl::EnemyAttack;
    // The lambda widens the rule's lockKind byte to the int that FatalSkill takes as its kind.
    p.FatalSkill = [](std::uint8_t idx, bool autoClick, std::uint8_t lockKind) {
        return BattleCharCtrl::FatalSkill(idx, autoClick, lockKind);
    };
    p.Defend = &BattleCharCtrl::Defend;
    p.SpecialSkill = &BattleCharCtrl::SpecialSkill;
    p.sendEnemyActMode = &ConnectBattle::sendEnemyActMode;
    return p;
}

// ---- stand, mode and timers ----

std::uint8_t AI::StandFromName(std::string_view name) {
    // The battle screen names a stand's object "StandNN"; the number is the model index.
    constexpr std::string_view prefix = "Stand";
    if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    const std::int32_t value = StringUtil::ToInt(name);
    // "Stand07" gives 7. A number outside a byte, such as "Stand300", falls back to 0, which is
    // also a valid stand, so callers cannot tell the two apart.
    return value >= 0 && value <= 255 ? static_cast<std::uint8_t>(value) : 0;
}

void AI::awake() { ReadStandFromName(); }

void AI::ReadStandFromName() {
    if (attached()) mStandIdx = StandFromName(object().name());
}

// Only modes 0 and 1 load a chart; modes 2 and 3 leave the rules and the action limit as they
// were. The timer is not armed here, that is resetTime's work.
void AI::setAIMode(std::int32_t mode, std::uint16_t aiID) {
    mAIMode = mode;
    if (mode == 0 || mode == 1) setAIIndex(aiID);
    // Stands from MAX_PEOPLE_NUM up are enemies, whose AI is switched on with any mode. For lower
    // stands isAiOn keeps its value.
    if (mStandIdx >= BattleConst::MAX_PEOPLE_NUM) isAiOn = true;
    BattleLog::call("AI::setAIMode", {double(mStandIdx), double(mode), double(aiID)});
}

void AI::setAIIndex(std::uint16_t idx) {
    mAIIdx = idx;
    const TAI record = GFunction::GetAIData(idx);
    mActArray = record.skillEft;
    mAtkMaxCount = record.actTimes;
}

// Chart modes are done once their actions are counted up. Modes 2 and 3 have no such limit and are
// paced by timer and cooldown instead. An unknown mode reports done, so nothing waits for it.
bool AI::isAIActDone() const {
    switch (mAIMode) {
        case 0:
        case 1: return mAtkNowCount >= mAtkMaxCount;
        case 2:
        case 3: return false;
        default: return true;
    }
}

void AI::resetTime() {
    // Zero arms the timer; update sets it to -1 when it fires, and the AI then stays idle until it
    // is armed again.
    mCountSec = 0.0f;
    // Only chart enemies draw a new wait here, and ENEMY_MAX_TIME scales the random part added to
    // ENEMY_MIN_TIME. The others keep mLimitSec, so a caller that wants another wait sets it
    // before calling resetTime.
    if (mAIMode == 1 && mStandIdx >= BattleConst::MAX_PEOPLE_NUM)
        mLimitSec = static_cast<float>(ENEMY_MIN_TIME + GData::mRandomSeed.nextDouble() * ENEMY_MAX_TIME);
    BattleLog::call("AI::resetTime", {double(mStandIdx)});
}

void AI::turnReset() {
    // Only the per-turn mask is cleared. mHasUseSkill survives the turn, which is what separates
    // the "once" conditions from the "once per turn" ones.
    mTurnUseSkill = 0;
    mAtkNowCount = 0;
    mLimitSec = 0.0f;
    BattleLog::call("AI::turnReset", {double(mStandIdx)});
    resetTime();
}

// Called when an auto-play order is refused. The timer is at -1 by then, so without arming it
// again the fighter would not retry by itself.
void AI::PvpAiActFailReset() {
    mLimitSec = FAIL_RESET_TIME;
    resetTime();
}

// Carries out a rule by its number without choosing: neither its condition nor CanThinkNow is
// asked, and the rule is not marked as used, since only randomChooseAct sets those bits.
void AI::doAction(std::uint16_t actMode) {
    BattleLog::call("AI::doAction", {double(mStandIdx), double(actMode)});
    actionMode(actMode);
}

// ---- the fighter ----

std::uint8_t AI::teamIdx() const { return BattleSys::modelToTeamIdx(mStandIdx); }
std::uint8_t AI::infoIdx() const { return BattleSys::modelToInfoIdx(mStandIdx); }
bool AI::isEnemy() const { return mStandIdx >= BattleConst::MAX_PEOPLE_NUM; }

bool AI::isSelfRound() const {
    if (!BattleIndex::isFighterIdx(mStandIdx)) return false;
    return BattleScreenCalls::BattleState ==
           (isEnemy() ? BattleControlState::Enemy_Round : BattleControlState::Rire_Time);
}

float AI::getRemainCdTime() const {
    const TCharacter_BattleData* d = BattleSys::charData(mStandIdx);
    // A fighter without a record reads as having no cooldown left, so this value alone does not
    // prove that it can act.
    return d ? d->Attack_Cd_Now : 0.0f;
}

float AI::getBpNow() const { return static_cast<float>(isEnemy() ? BattleSys::mEnemyNowAct : BattleSys::mNowActPower); }

// A tenth of the side's maximum for each counted member, plus one more tenth: with 3 members and a
// maximum of 100 the limit is 4 * 0.1 * 100 = 40.
float AI::getBpLimit() const {
    const float living = static_cast<float>(BattleSys::getMemberNum(isEnemy(), false) + 1);
    return living * 0.1f * static_cast<float>(BattleSys::getMaxActPower(isEnemy()));
}

// A share, not a percentage, despite the name: 45 of 60 gives 0.75, which checkActCondition
// compares with actPar * 0.01. The casts keep the division from dropping the fraction.
float AI::getSpPercent() const {
    const TCharacter_BattleData* d = BattleSys::charData(mStandIdx);
    return d ? static_cast<float>(d->Skill_Now) / static_cast<float>(d->Skill_Max) : 0.0f;
}

// ---- the per-frame step ----

bool AI::CanThinkNow() const {
    // While any of these tests fails, update returns before it reaches ChkTimeOut, so the
    // countdown stands still during a pause, talk or animation and does not run out behind it.
    if (mCountSec < 0.0f) return false;
    if (BattleSys::mIsClickPause) return false;
    if (BattleTalk::talkPhase) return false;
    if (!isAiOn) return false;
    if (!BattleSys::isCharExist(mStandIdx)) return false;
    if (BattlePhaseCtrl::BattlePhase != EBattlePhase::ActPhase) return false;
    const TCharBattleInfo* info = BattleSys::charInfo(mStandIdx);
    if (!info || info->isDefend || info->mCharPhase != ECharPhase::Idle) return false;
    // A fighter without a model skips this test and may still think; one with a model must have
    // finished its animation, movement and flight.
    if (const ModelAnimController* m = BattleSys::model(mStandIdx))
        if (m->IsPlaying() || m->IsOnMove() || m->isOnFly()) return false;
    // The attack buttons' lock (isAtkBtnLock).
    return BattleSys::mAtkLockCount < 0.0f;
}

void AI::update() {
    if (!CanThinkNow()) return;
    const float deltaTime = engine::clock().delta();
    switch (mAIMode) {
        case 3:
            if (!isSelfRound() || isAIActDone()) return;
            // ChkTimeOut stands first so that it is called each frame even while the cooldown
            // runs. With the operands swapped, short-circuiting would skip it until the cooldown
            // was over.
            if (GFunction::ChkTimeOut(mCountSec, deltaTime, mLimitSec) && getRemainCdTime() <= 0.0f) {
                // Disarm before acting, not after: the action may arm the timer again, through a
                // refused order or a heal that waits, and a later -1 would wipe that out.
                mCountSec = -1.0f;
                PvpEnemyAiAction();
            }
            return;
        // Chart enemies do not look at the attack cooldown; their pace comes from the random wait
        // and the action count.
        case 1:
            if (BattleScreenCalls::BattleState != BattleControlState::Enemy_Round || isAIActDone()) return;
            if (GFunction::ChkTimeOut(mCountSec, deltaTime, mLimitSec)) {
                mCountSec = -1.0f;
                PveAiAction();
            }
            return;
        // Works like mode 3 but acts in Rire_Time and takes its AI type from the player's
        // settings, where mode 3 takes it from BattleSys::EnemyAi.
        case 2:
            if (BattleScreenCalls::BattleState != BattleControlState::Rire_Time || isAIActDone()) return;
            if (GFunction::ChkTimeOut(mCountSec, deltaTime, mLimitSec) && getRemainCdTime() <= 0.0f) {
                mCountSec = -1.0f;
                PlayerAiAction();
            }
            return;
        default: return;
    }
}

// ---- the PvE choice ----

void AI::PveAiAction() {
    static constexpr std::array<std::uint16_t, 2> kNoAction{AI_cpp::EFF_PALSY, AI_cpp::EFF_MIND};
    if (BattleSys::isSkillEffNow(mStandIdx, kNoAction)) {
        // Raising the count to the limit makes isAIActDone true, so the enemy is finished for this
        // turn without having acted.
        mAtkNowCount = mAtkMaxCount;
        // In this log entry -1 means stopped by an effect and -2 no usable rule; any other value
        // is the chosen rule's index.
        BattleLog::call("AI::PveAiAction", {double(mStandIdx), -1});
        return;
    }
    getQualityAndCheckSkill();
    if (isAIActDone()) return;
    // Both tests are needed: rules may be usable yet have priorities that add up to 0, which
    // leaves no range to roll in.
    if (mCanUseSkill == 0 || mQuality == 0) {
        // With nothing to choose the timer would stay idle and the enemy's turn would never end.
        engine::logf(engine::LogLevel::Info, "AI", "enemy {} (chart {}) has no usable rule: done for the turn",
                     mStandIdx, mAIIdx);
        mAtkNowCount = mAtkMaxCount;
        BattleLog::call("AI::PveAiAction", {double(mStandIdx), -2});
        return;
    }
    const std::uint16_t c = randomChooseAct();
    BattleLog::call("AI::PveAiAction", {double(mStandIdx), double(c)});
    // Sent before actionMode, which raises mAtkNowCount; hence the + 1, so that the turn's first
    // action goes out as number 1.
    if (BattleSys::battleMode() == EBattle::Connect && BattleSys::isNeedRandAct())
        mPorts.sendEnemyActMode(mStandIdx, static_cast<std::uint8_t>(mAtkNowCount + 1), c);
    actionMode(c);
}

// Collects the rules that may be chosen now: their bits in mCanUseSkill and the sum of their
// priorities in mQuality. Both must come from the same pass, because randomChooseAct walks the
// bits against that sum.
void AI::getQualityAndCheckSkill() {
    static constexpr std::array<std::uint16_t, 1> kFear{AI_cpp::EFF_FEAR};
    mQuality = 0;
    mCanUseSkill = 0;
    for (std::size_t i = 0; i < mActArray.size(); ++i) {
        const TActDetermine& rule = mActArray[i];
        if (rule.actPattern == PATTERN_FATAL && BattleSys::isSkillEffNow(mStandIdx, kFear)) continue;
        if (rule.actPattern == PATTERN_DEFEND && !mPorts.isCharCanDefend(mStandIdx)) continue;
        // The first such rule not yet used this turn throws away what was gathered and becomes the
        // sole choice. Once used this turn, it falls through and competes by its priority like the
        // others.
        if (rule.actPriority == PRIORITY_ALONE && (mTurnUseSkill & AI_cpp::bit(i)) == 0 && checkActCondition(i)) {
            mQuality = PRIORITY_ALONE;
            mCanUseSkill = AI_cpp::bit(i);
            return;
        }
        if (checkActCondition(i)) {
            mQuality += rule.actPriority;
            mCanUseSkill |= AI_cpp::bit(i);
        }
    }
}

// Weighted draw: with rule 0 at 30 and rule 2 at 70, mQuality is 100; a roll of 30 takes rule 0, a
// roll of 31 passes its sum of 30 and takes rule 2.
std::uint16_t AI::randomChooseAct() {
    const int roll = GData::mRandomSeed.next(1, mQuality + 1);
    int sum = 0;
    for (std::size_t i = 0; i < mActArray.size(); ++i) {
        if ((mCanUseSkill & AI_cpp::bit(i)) == 0) continue;
        sum += mActArray[i].actPriority;
        if (sum >= roll) {
            // Marked at the choice, before the order is given, so a rule counts as used even if
            // its order is then refused.
            mHasUseSkill |= AI_cpp::bit(i);
            mTurnUseSkill |= AI_cpp::bit(i);
            return static_cast<std::uint16_t>(i);
        }
    }
    // One past the last rule, which actionMode reports and ignores.
    return static_cast<std::uint16_t>(mActArray.size());
}

// On false, ratio is left untouched, so callers must test the result before they use it.
bool AI::HpRatio(std::uint8_t idx, float& ratio) {
    const TCharacter_BattleData* d = BattleSys::charData(idx);
    if (!d) return false;
    ratio = static_cast<float>(d->Hp_Now) / static_cast<float>(BattleSys::getCharMaxHp(idx));
    return true;
}

bool AI::AllyHpRatio(const TActDetermine& rule, float& ratio) const {
    // The ally is named by its cell byte; a value past a byte names no cell.
    if (rule.actPar2 > 255) return false;
    const std::uint8_t ally = BattleSys::enemyByteToModIdx(static_cast<std::uint8_t>(rule.actPar2));
    // A dead ally still counts, so an "at most" condition can fire on a fallen one. Only a cell
    // with neither a living nor a dead fighter fails.
    if (!BattleSys::isCharExist(ally) && !BattleSys::isCharDead(ally)) return false;
    return HpRatio(ally, ratio);
}

bool AI::checkActCondition(std::size_t i) const {
    if (i >= mActArray.size()) return false;
    const TActDetermine& rule = mActArray[i];
    const std::uint32_t turn = BattleSys::turnNum();
    // Both flags are true while the rule is still unused: once looks at the mask that outlives the
    // turn, oncePerTurn at the one turnReset clears.
    const bool once = (mHasUseSkill & AI_cpp::bit(i)) == 0;
    const bool oncePerTurn = (mTurnUseSkill & AI_cpp::bit(i)) == 0;
    // actPar is read according to the condition code: as a percentage here, elsewhere as a turn
    // number, a divisor or a mask of rules.
    const float p = static_cast<float>(rule.actPar) * 0.01f;
    const std::uint16_t par = rule.actPar;
    // An HP share against p, at most or at least; false when the fighter is not there.
    const auto ownHp = [&](bool atMost) {
        float r = 0;
        return HpRatio(mStandIdx, r) && (atMost ? r <= p : r >= p);
    };
    const auto allyHp = [&](bool atMost) {
        float r = 0;
        return AllyHpRatio(rule, r) && (atMost ? r <= p : r >= p);
    };
    const auto ownSpAtLeast = [&] { return BattleSys::charData(mStandIdx) && getSpPercent() >= p; };
    // Codes 8, 9, 11 and 12 divide by actPar: a chart with 0 there never fires them.
    const auto everyPar = [&](std::uint32_t t) { return par != 0 && t % par == 0; };
    // With actPar 3 and actPar2 2 this holds on turns 2, 5 and 8. The comparison must come first,
    // because the unsigned subtraction would wrap on earlier turns.
    const auto fromPar2 = [&] { return turn >= rule.actPar2 && everyPar(turn - rule.actPar2); };

    switch (rule.actCondition) {
        case 1: return true;
        case 2: return turn == par;
        case 3: return ownHp(true);
        case 4: return ownSpAtLeast();
        case 5: return once && turn == par;
        case 6: return once && ownHp(true);
        case 7: return once && ownSpAtLeast();
        case 8: return everyPar(turn);
        case 9: return oncePerTurn && everyPar(turn);
        case 10: return oncePerTurn && ownSpAtLeast();
        case 11: return fromPar2();
        case 12: return turn >= rule.actPar2 && oncePerTurn && everyPar(turn - rule.actPar2);
        case 13: return allyHp(true);
        case 14: return once && allyHp(true);
        case 15: return oncePerTurn;
        case 16: return oncePerTurn && ownHp(true);
        case 17: return oncePerTurn && ownSpAtLeast();
        case 18: return oncePerTurn && allyHp(true);
        case 19: return ownHp(false);
        case 20: return once && ownHp(false);
        case 21: return oncePerTurn && ownHp(false);
        case 22: return allyHp(false);
        case 23: return once && allyHp(false);
        case 24: return oncePerTurn && allyHp(false);
        // From here actPar is a mask of rule indices: 5 asks about rules 0 and 2. Codes 25 to 30
        // test the rules used so far, 31 to 36 those used this turn, which lets one rule follow
        // another.
        case 25: return AI_cpp::allBits(mHasUseSkill, par);
        case 26: return AI_cpp::anyBit(mHasUseSkill, par);
        case 27: return once && AI_cpp::allBits(mHasUseSkill, par);
        case 28: return once && AI_cpp::anyBit(mHasUseSkill, par);
        case 29: return oncePerTurn && AI_cpp::allBits(mHasUseSkill, par);
        case 30: return oncePerTurn && AI_cpp::anyBit(mHasUseSkill, par);
        case 31: return AI_cpp::allBits(mTurnUseSkill, par);
        case 32: return AI_cpp::anyBit(mTurnUseSkill, par);
        case 33: return once && AI_cpp::allBits(mTurnUseSkill, par);
        case 34: return once && AI_cpp::anyBit(mTurnUseSkill, par);
        case 35: return oncePerTurn && AI_cpp::allBits(mTurnUseSkill, par);
        case 36: return oncePerTurn && AI_cpp::anyBit(mTurnUseSkill, par);
        default: return false;
    }
}

void AI::actionMode(std::uint16_t c) {
    if (c >= mActArray.size()) {
        engine::logf(engine::LogLevel::Warning, "AI", "fighter {}: no rule {} in chart {}; ignored", mStandIdx, c,
                     mAIIdx);
        return;
    }
    // Counted before anything can return or be refused, so each valid rule uses up an action and
    // the turn moves towards its limit.
    ++mAtkNowCount;
    const TActDetermine& rule = mActArray[c];
    BattleLog::call("AI::actionMode", {double(mStandIdx), double(c), double(rule.actPattern)});
    const bool connect = BattleSys::battleMode() == EBattle::Connect;
    if (connect && BattleSys::isNoMember(false)) return;

    const std::uint8_t idx = mStandIdx;
    const std::uint8_t lockKind = rule.actTarget;
    const std::uint16_t pattern = rule.actPattern;
    bool endsTurn = false;
    bool coopStep = false;
    if (pattern == PATTERN_ATTACK || pattern == PATTERN_ATTACK_END) {
        mPorts.EnemyAttack(idx, lockKind);
        endsTurn = pattern == PATTERN_ATTACK_END;
    } else if (pattern == PATTERN_FATAL || pattern == PATTERN_FATAL_END) {
        mPorts.FatalSkill(idx, true, lockKind);
        endsTurn = pattern == PATTERN_FATAL_END;
    } else if (pattern == PATTERN_DEFEND) {
        mPorts.Defend(idx);
        endsTurn = true;
    } else if (pattern == PATTERN_PASS) {
        // A pass gives no order that could lead to resetTime, so the timer is put at its limit
        // here; left at -1 the enemy would never take its next action.
        mCountSec = mLimitSec;
        coopStep = true;
    } else if (pattern == PATTERN_PASS_TURN) {
        mAtkNowCount = mAtkMaxCount;
        mCountSec = mLimitSec;
        coopStep = true;
    } else if (pattern >= PATTERN_SPECIAL && pattern <= PATTERN_SPECIAL + 4) {
        // The offset from the base pattern is the skill kind, 0 to 4: PATTERN_SPECIAL + 2 orders
        // kind 2.
        mPorts.SpecialSkill(idx, pattern - PATTERN_SPECIAL, false, lockKind);
    } else if (pattern >= PATTERN_SPECIAL_END && pattern <= PATTERN_SPECIAL_END + 4) {
        mPorts.SpecialSkill(idx, pattern - PATTERN_SPECIAL_END, false, lockKind);
        endsTurn = true;
    }
    // Gives up the remaining actions: with a limit of 3, a first action of this sort moves the
    // count from 1 straight to 3.
    if (endsTurn) mAtkNowCount = mAtkMaxCount;
    // In a connected battle where this side does not draw the actions, a pass starts nothing that
    // would later ask for the next queued action, so the queue is moved on here.
    if (coopStep && connect && !BattleSys::isNeedRandAct() && isEnemy()) {
        const std::uint8_t slot = teamIdx();
        if (slot < ConnectBattle::mEnemyActionQueue.size() && !ConnectBattle::mEnemyActionQueue[slot].empty())
            ConnectBattle::enemyDoNextAction(idx);
    }
}
