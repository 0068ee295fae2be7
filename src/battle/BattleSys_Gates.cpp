// Whether a fighter may act, in three layers: the gates test the battle state alone, the tap locks add what the
// player's tap or the AI's order must respect (with the refusal sound and the out-of-range tip), and the box
// masks show each of my members' state. Also the queued fatal tap, the waiting pose and the hit bookkeeping.

#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>

namespace BattleSys_Gates_cpp {

// Mind control and palsy seal every action; fear only the fatal skill.
constexpr std::uint16_t kSealed[] = {59, 68};
// The fatal gate adds fear to the two seals, so a feared fighter can still pass isCharCanAtk while
// isCharCanFatal refuses it.
constexpr std::uint16_t kSealedOrFeared[] = {59, 67, 68};
// Fear stands alone here because isOnLockFatalSkill first goes through isOnLockButton, which has
// already refused the two seals.
constexpr std::uint16_t kFear[] = {67};
// The statuses that show the weakened pose (fire, mind control, fear, palsy, disable, cold).
constexpr std::uint16_t kWeakPose[] = {30, 59, 67, 68, 79, 138};

constexpr std::int32_t kRefusalSound = 4;
constexpr std::uint8_t kOutOfRangeTip = 1;

// My member box states.
constexpr std::int32_t kBoxUsable = 0;
// These numbers are sent to the box and also compared with MainState in isOnLockAtk and
// setSystemMask, so both uses must agree on them.
constexpr std::int32_t kBoxOutOfRange = 2;
constexpr std::int32_t kBoxShortOfPower = 5;
constexpr std::int32_t kBoxSealed = 6;
constexpr std::int32_t kBoxBusy = 7;

void refuse() {
    if (AudioSys* audio = AudioSys::Inst()) audio->CreateSoundBox(kRefusalSound);
}

bool inActPhase() { return BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase; }

// Indices below MAX_PEOPLE_NUM draw on my act power, all others on the enemy's pool.
std::uint32_t sidePower(std::uint8_t idx) {
    return idx < BattleConst::MAX_PEOPLE_NUM ? BattleSys::mNowActPower : BattleSys::mEnemyNowAct;
}

bool aiOn(std::uint8_t idx) {
    const AI* ai = BattleSys::modelAI(idx);
    return ai && ai->isAiOn;
}

// The reach test the attack and the fatal skill share for the skill they would use.
bool reaches(std::uint8_t idx, std::uint16_t skillID, bool onlyChkLockRange) {
    // A skill without a distance check reaches from anywhere, so the lock is not looked at.
    if (!BattleSys::isCheckDistSkill(skillID)) return true;
    const std::uint8_t lock = BattleSys::charInfo(idx)->enemyTargetIdx;
    // With onlyChkLockRange a living locked target out of range is a plain no, even if another foe
    // stands close enough. If the locked target is gone, the test falls through to whether anyone
    // is within distance.
    if (onlyChkLockRange && BattleSys::isCharExist(lock) && !BattleSys::isInRange(idx)) return false;
    return BattleSys::isAnyInDistance(idx);
}

// Returns an empty card for an index without battle data, so the skill lookups built on it get
// default values instead of a null pointer.
TBattleCharData cardOf(std::uint8_t idx) {
    const TCharacter_BattleData* d = BattleSys::charData(idx);
    return d ? GFunction::GetBattleCharData(d->CardId) : TBattleCharData{};
}

}  // namespace BattleSys_Gates_cpp

bool BattleSys::isCharCanAtk(std::uint8_t idx, bool onlyChkLockRange) {
    // The existence test must come first, because charInfo is dereferenced on the next line
    // without a null test.
    if (!isCharExist(idx) || !BattleSys_Gates_cpp::inActPhase()) return false;
    const TCharBattleInfo& info = *charInfo(idx);
    if (info.isDefend) return false;
    // Having exactly the cost is enough: with 3 points, a cost of 3 passes and a cost of 4 fails.
    if (BattleSys_Gates_cpp::sidePower(idx) < getCharCostBp(idx)) return false;
    if (isSkillEffNow(idx, BattleSys_Gates_cpp::kSealed)) return false;
    return BattleSys_Gates_cpp::reaches(idx, info.skill.skillID, onlyChkLockRange);
}

bool BattleSys::isCharCanFatal(std::uint8_t idx, bool onlyChkLockRange, bool isCheckAI) {
    if (!isCharExist(idx) || !BattleSys_Gates_cpp::inActPhase() || charInfo(idx)->isDefend) return false;
    // With the AI fatal preference off, a fighter whose AI is on in mode 2 is held back.
    // isPreClickFatal passes isCheckAI as false, so a player's tap is not stopped by this.
    if (isCheckAI && !GPlayerPrefs::IsAiFatal()) {
        const AI* ai = modelAI(idx);
        if (ai && ai->isAiOn && ai->mAIMode == 2) return false;
    }
    const TFatalConsume fatal = getFatalSkillID(idx);
    const TCharacter_BattleData& d = *charData(idx);
    // Two separate prices are tested: the fighter's own skill points must be full, and then the
    // side's act power must cover consumeVal.
    if (d.Skill_Now < d.Skill_Max) return false;
    if (BattleSys_Gates_cpp::sidePower(idx) < fatal.consumeVal) return false;
    if (isSkillEffNow(idx, BattleSys_Gates_cpp::kSealedOrFeared)) return false;
    return BattleSys_Gates_cpp::reaches(idx, fatal.skillID, onlyChkLockRange);
}

bool BattleSys::isCharCanDefend(std::uint8_t idx) {
    if (!isCharExist(idx) || !BattleSys_Gates_cpp::inActPhase()) return false;
    // My side must be able to pay DEF_BP_COST. An enemy must pay it only outside PvE, so a PvE
    // enemy with 0 points can still defend.
    if (idx < BattleConst::MAX_PEOPLE_NUM) {
        if (mNowActPower < BattleConst::DEF_BP_COST) return false;
    } else if (!isPveMode() && mEnemyNowAct < BattleConst::DEF_BP_COST) {
        return false;
    }
    if (isSkillEffNow(idx, BattleSys_Gates_cpp::kSealed)) return false;
    return !charInfo(idx)->hasAttack;
}

// Either way of acting is enough. The fatal gate is asked with isCheckAI true, so the AI
// preference counts here.
bool BattleSys::isCharCanAct(std::uint8_t idx, bool onlyChkLockRange) {
    return isCharCanAtk(idx, onlyChkLockRange) || isCharCanFatal(idx, onlyChkLockRange, true);
}

// Looks through one side and stops at the first member that passes the fatal gate. The index in
// except is passed over, so a caller can ask about the others.
bool BattleSys::IsAnyMemberCanFatal(bool isEnemy, std::uint8_t except) {
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx)
        if (idx != except && isCharExist(idx) && isCharCanFatal(idx, false, true)) return true;
    return false;
}

// Returns true when the order must be ignored. The order of the tests decides what the player
// hears: a playing model or a phase other than Idle locks silently, while defending, the wrong
// battle phase or a seal also sounds the refusal.
bool BattleSys::isOnLockButton(std::uint8_t idx, bool autoClick, bool isPlaySound) {
    const bool withSound = !autoClick && isPlaySound;
    // Gives true in both cases, so a test can return the lock and its sound in one step. An
    // automatic order gets no sound from it.
    const auto refused = [withSound](bool sound) {
        if (sound && withSound) BattleSys_Gates_cpp::refuse();
        return true;
    };
    if (mIsLose || !isCharExist(idx)) return true;
    // model and charInfo are dereferenced from here on, which relies on the existence test above.
    if (model(idx)->IsPlaying()) return true;
    if (charInfo(idx)->isDefend) return refused(true);
    if (!BattleSys_Gates_cpp::inActPhase()) return refused(true);
    if (charInfo(idx)->mCharPhase != ECharPhase::Idle) return true;
    if (isSkillEffNow(idx, BattleSys_Gates_cpp::kSealed)) return refused(true);
    if (isNoMember(true)) return true;
    if (BattleTalk::talkPhase) {
        // A dialogue refuses with the sound whoever gave the order.
        if (isPlaySound) BattleSys_Gates_cpp::refuse();
        return true;
    }
    return false;
}

bool BattleSys::isOnLockAtk(std::uint8_t idx, bool autoClick) {
    if (isOnLockButton(idx, autoClick, true)) return true;
    // Comes after the shared lock, so a tap during click AI can still sound a refusal from
    // isOnLockButton but is otherwise dropped silently.
    if (!autoClick && isClickAI()) return true;
    const TCharacter_BattleData& d = *charData(idx);
    if (d.Attack_Cd_Now > 0.0f) {
        if (!autoClick) BattleSys_Gates_cpp::refuse();
        return true;
    }
    // Range and power are not worked out again here. The stored MainState decides, so it has to be
    // current before a tap is judged.
    if (d.MainState == BattleSys_Gates_cpp::kBoxOutOfRange) {
        if (!autoClick) BattleSys_Gates_cpp::refuse();
        // The tip follows the fighter's AI flag and not autoClick, unlike the sound above it.
        if (!BattleSys_Gates_cpp::aiOn(idx))
            BattleScreenCalls::UIport_TipLable_Ptrint(BattleSys_Gates_cpp::kOutOfRangeTip, BattleConst::WORD_SHOW_TIME);
        return true;
    }
    if (d.MainState == BattleSys_Gates_cpp::kBoxShortOfPower) {
        if (!autoClick) BattleSys_Gates_cpp::refuse();
        return true;
    }
    return false;
}

// Covers what must hold for the order itself. Skill points, act power and reach belong to
// isCharCanFatal.
bool BattleSys::isOnLockFatalSkill(std::uint8_t idx, bool autoClick, bool isPlaySound) {
    if (isOnLockButton(idx, autoClick, isPlaySound)) return true;
    if (isSkillEffNow(idx, BattleSys_Gates_cpp::kFear)) {
        if (!autoClick) BattleSys_Gates_cpp::refuse();
        return true;
    }
    return false;
}

// Does not go through isOnLockButton: a playing model or a phase other than Idle does not stop a
// fighter from defending. An attack already made or a defence already up does.
bool BattleSys::isOnLockDefend(std::uint8_t idx, bool autoClick) {
    if (mIsLose || !BattleSys_Gates_cpp::inActPhase() || !isCharExist(idx)) return true;
    if (!autoClick && isClickAI()) return true;
    const TCharBattleInfo& info = *charInfo(idx);
    if (info.hasAttack || info.isDefend) return true;
    if (isSkillEffNow(idx, BattleSys_Gates_cpp::kSealed)) {
        // The sound depends on the fighter's AI flag here, not on autoClick.
        if (!BattleSys_Gates_cpp::aiOn(idx)) BattleSys_Gates_cpp::refuse();
        return true;
    }
    return isNoMember(true) || BattleTalk::talkPhase;
}

void BattleSys::checkAllMask() {
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) checkAllMask(idx);
}

void BattleSys::checkAllMask(std::uint8_t idx) {
    if (idx >= BattleConst::MAX_PEOPLE_NUM || !isCharExist(idx)) return;
    BattleLog::call("BattleSys::checkAllMask", {double(idx)});
    const TCharBattleInfo& info = *charInfo(idx);
    std::int32_t state = BattleSys_Gates_cpp::kBoxUsable;
    // A seal is tested before defence, so a sealed defender is still shown as sealed. A defender
    // without a seal returns early and keeps the box state it had.
    if (isSkillEffNow(idx, BattleSys_Gates_cpp::kSealed)) {
        state = BattleSys_Gates_cpp::kBoxSealed;
    } else if (info.isDefend) {
        return;
    } else {
        // When several reasons apply, the first one wins: out of range, then short of power, then
        // busy. A fighter out of reach with no points left shows out of range. checkAutoLock runs
        // before isInRange, so the range is judged with the lock it leaves.
        const bool byRange = isCheckDistSkill(info.skill.skillID);
        checkAutoLock(idx, byRange);
        if (byRange && !isInRange(idx))
            state = BattleSys_Gates_cpp::kBoxOutOfRange;
        else if (mNowActPower < getCharCostBp(idx))
            state = BattleSys_Gates_cpp::kBoxShortOfPower;
        else if (info.IsFatalPhase() || info.IsSpecialPhase() || mIsClickPause || !BattleSys_Gates_cpp::inActPhase())
            state = BattleSys_Gates_cpp::kBoxBusy;
    }
    BattleScreenCalls::UIport_CharacterBoxStateSet(idx, state);
}

void BattleSys::setSystemMask() {
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) setSystemMask(idx);
}

void BattleSys::setSystemMask(std::uint8_t idx) {
    if (idx >= BattleConst::MAX_PEOPLE_NUM || !isCharExist(idx)) return;
    // Only a usable box turns busy. One that already shows range, power or a seal keeps that more
    // exact reason.
    if (BattleTeam[idx].MainState == BattleSys_Gates_cpp::kBoxUsable)
        BattleScreenCalls::UIport_CharacterBoxStateSet(idx, BattleSys_Gates_cpp::kBoxBusy);
}

// Tells whether a fatal tap should be queued: the skill is allowed, but the model is still playing
// or moving. A model at rest gives false, as nothing has to be waited for.
bool BattleSys::isPreClickFatal(std::uint8_t idx) {
    if (mIsClickPause || mIsLose || !BattleSys_Gates_cpp::inActPhase() || !isCharExist(idx)) return false;
    if (charInfo(idx)->isDefend || !isCharCanFatal(idx, false, false)) return false;
    const ModelAnimController* m = model(idx);
    return m->IsPlaying() || m->IsOnMove();
}

void BattleSys::preClickFatalSkill(std::uint8_t idx) {
    if (TCharBattleInfo* info = charInfo(idx)) info->isPreClickFatal = true;
    BattleLog::call("BattleSys::preClickFatalSkill", {double(idx)});
}

bool BattleSys::doPreClickFatal(std::uint8_t idx) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info || !info->isPreClickFatal) return false;
    // Cleared before the lock is tested, so a queued tap is spent once, whether it fires or is
    // dropped.
    info->isPreClickFatal = false;
    // A queued tap no longer allowed is dropped; only fear sounds, as it does for any tap.
    if (isOnLockFatalSkill(idx, false, false)) {
        BattleLog::call("BattleSys::doPreClickFatal", {double(idx), 0.0});
        return false;
    }
    BattleLog::call("BattleSys::doPreClickFatal", {double(idx), 1.0});
    BattleCharCtrl::FatalSkill(idx, false, 0);
    return true;
}

TFatalConsume BattleSys::getFatalSkillID(std::uint8_t idx) { return BattleSys_Gates_cpp::cardOf(idx).fatalSkillID; }

TSpecialSconsume BattleSys::getSpecialSkillID(std::uint8_t idx, std::int32_t skillKind) {
    const TBattleCharData card = BattleSys_Gates_cpp::cardOf(idx);
    // The sign is tested before the cast to size_t. A kind outside the card's list is logged and
    // yields an empty entry.
    if (skillKind < 0 || static_cast<std::size_t>(skillKind) >= card.otherSkill.size()) {
        engine::logf(engine::LogLevel::Warning, "BattleSys", "getSpecialSkillID: stand {} has no special skill {}", idx,
                     skillKind);
        return {};
    }
    return card.otherSkill[static_cast<std::size_t>(skillKind)];
}

void BattleSys::setCharIdle(std::uint8_t idx) {
    BattleLog::call("BattleSys::setCharIdle", {double(idx)});
    // The tutorial holds my members' poses through two of its scripted rounds.
    if (idx < BattleConst::MAX_PEOPLE_NUM && UI_NoviceTeaching::CheckStep(221, 221010) == 2 &&
        (totalTurnNum == 6 || totalTurnNum == 7))
        return;
    ModelAnimController* m = model(idx);
    const TCharBattleInfo* info = charInfo(idx);
    if (!m || !info) return;
    // Defence outranks weakness and weakness outranks ready: a defending fighter with status 79
    // holds the Defense pose.
    if (info->isDefend)
        m->Play(ESkillAnimation::Defense);
    else if (isSkillEffNow(idx, BattleSys_Gates_cpp::kWeakPose))
        m->Play(ESkillAnimation::Weak);
    else
        m->Play(ESkillAnimation::Ready);
}

void BattleSys::resetFirstHit(std::uint8_t idx) {
    // The flags are kept per info index: a multi-cell attacker answers for its lowest cell.
    const std::uint8_t entry = modelToInfoIdx(idx);
    if (entry >= mCharBattleInfo.size()) return;
    // Each info entry keeps one flag per attacker, so this clears a single attacker's column
    // across all entries.
    for (TCharBattleInfo& info : mCharBattleInfo) info.isFirstHit[entry] = false;
}

// Counts the living opponents in their attack phase for which checkAtkCmdInfo holds against idx.
std::uint16_t BattleSys::getDownWaitCount(std::uint8_t idx) {
    std::uint16_t n = 0;
    const auto [from, to] = BattleIndex::otherSide(idx);
    for (std::uint8_t m = from; m < to; ++m)
        if (isCharExist(m) && checkAtkCmdInfo(m, idx) && charInfo(m)->IsAtkPhase()) ++n;
    return n;
}
