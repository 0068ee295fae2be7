// The actions that start a fighter's move: each checks its gate, picks its targets, pays its price and hands the
// fighter to the phase machine by setting its first phase.

#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <array>
#include <utility>

namespace BattleCharCtrl_Act_cpp {

constexpr std::int32_t kRefuseSound = 4;
constexpr std::int32_t kDefendSound = 1;
// The tip kind that tells the target is out of reach.
constexpr std::uint8_t kTipOutOfRange = 1;

// Indices below MAX_PEOPLE_NUM are the player's side. Everything else counts as the enemy's, even
// an index that names no fighter, so the public actions fetch and test the fighter's record before
// they rely on this answer.
bool isMySide(std::uint8_t idx) { return idx < BattleConst::MAX_PEOPLE_NUM; }

// A fighter without an AI object counts as played by hand, so it gets the tips and sounds that an
// AI-driven one is spared.
bool aiOn(std::uint8_t idx) {
    const AI* ai = BattleSys::modelAI(idx);
    return ai && ai->isAiOn;
}

void playSound(std::int32_t id) { AudioSys::Inst()->CreateSoundBox(id); }

// A refused order of a player's member: a tip for a tap, nothing for the AI.
void refuse(std::uint8_t idx) {
    if (!aiOn(idx)) BattleScreenCalls::UIport_TipLable_Ptrint(kTipOutOfRange, BattleConst::WORD_SHOW_TIME);
}

// Attack, FatalSkill and SpecialSkill run this after their gate but before they pick targets, so a
// refusal for want of a target still leaves the records cleared.
void clearHitRecords(std::uint8_t idx) {
    BattleSys::deleteFromAtkCmdInfo(idx);
    BattleSys::resetFirstHit(idx);
}

// Shared by Attack and SpecialSkill; FatalSkill does the same steps inline because its payment and
// rush bookkeeping come before the phase change. The flags are written first since SetCharPhase
// runs the phase's entry handler at once. hasSetCD is cleared only for Attack, which may set it
// again later in the same call, so this must run before that point.
void startWith(std::uint8_t idx, TCharBattleInfo& info, ECharPhase phase) {
    info.isDefend = false;
    info.hasAttack = true;
    if (phase == ECharPhase::Attack) info.hasSetCD = false;
    BattleCharCtrl::SetCharPhase(idx, phase, 0.0f);
    BattleScreenCalls::UIport_Switch_AttackCheck(true);
    BattleSys::mAtkLockCount = 0.0f;
}

// The own and the other side's stand lists of idx.
using Stands = std::array<std::uint8_t, BattleConst::MAX_PEOPLE_NUM>;
// Seen from idx, not from the player: memberStands(false) is the player's side and
// memberStands(true) the enemy's, so for an enemy fighter the pair comes out swapped.
std::pair<Stands, Stands> sides(std::uint8_t idx) {
    const bool enemy = !isMySide(idx);
    return {BattleSys::memberStands(enemy), BattleSys::memberStands(!enemy)};
}

// An enemy's aim before a skill: the AI's rule in PvE, its own choice otherwise.
void aimEnemy(std::uint8_t idx, TCharBattleInfo& info, std::uint8_t lockKind) {
    if (isMySide(idx)) return;
    if (BattleSys::isPveMode())
        info.enemyTargetIdx = BattleSys::enemyGetLockTarget(lockKind, BattleSys::memberStands(false), idx);
    else
        BattleSys::checkEnemyTargetIdx(idx, false);
}

}  // namespace BattleCharCtrl_Act_cpp

// One call plays one step of the attack chain. info->skill holds the step to play, and once that
// is paid for it is moved on to the following step, ready for the next call. Up to the target test
// nothing is paid and the phase is unchanged, so a refused order costs neither power nor skill
// points.
bool BattleCharCtrl::Attack(std::uint8_t idx) {
    using BattleCharCtrl_Act_cpp::isMySide;
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    TCharacter_BattleData* rec = BattleSys::charData(idx);
    ModelAnimController* m = BattleSys::model(idx);
    if (!info || !rec || !m) return false;
    const TSkillConsume step0 = info->skill;
    const bool ai = BattleCharCtrl_Act_cpp::aiOn(idx);
    if (!BattleSys::isCharCanAtk(idx, false)) {
        if (!ai) BattleCharCtrl_Act_cpp::playSound(BattleCharCtrl_Act_cpp::kRefuseSound);
        return false;
    }
    BattleCharCtrl_Act_cpp::clearHitRecords(idx);
    const TSkill sk = GFunction::GetSkillData(step0.skillID);
    // An enemy's own aim is settled before charSkillPreSet chooses the stands for the skill.
    if (!isMySide(idx)) BattleSys::checkEnemyTargetIdx(idx, true);
    const auto [own, other] = BattleCharCtrl_Act_cpp::sides(idx);
    const std::uint8_t target = BattleSys::charSkillPreSet(idx, sk.skillID, own, other);
    if (target == BattleConst::STAND_IDX_NULL) {
        if (!ai) {
            BattleCharCtrl_Act_cpp::refuse(idx);
            BattleCharCtrl_Act_cpp::playSound(BattleCharCtrl_Act_cpp::kRefuseSound);
        }
        return false;
    }
    BattleCharCtrl_Act_cpp::startWith(idx, *info, ECharPhase::Attack);
    float cd = BattleSys::getAtkActTime(idx);
    // The gain and the cost are read while info->skill still holds the step being played; the
    // chain branches below overwrite it with the next one.
    const std::uint16_t spGain = BattleSys::getSpPlusAtk(0, step0.skillID);
    const std::uint16_t cost = BattleSys::getCharCostBp(idx);
    if (isMySide(idx)) {
        BattleSys::SetMyTeamSkill(idx, rec->Skill_Now + spGain);
        // Widened to signed 64 bits before subtracting, so a cost above the power left reaches
        // SetActBar as a negative number instead of wrapping around.
        BattleSys::SetActBar(static_cast<std::int64_t>(BattleSys::mNowActPower) - cost);
        BattleSys::mTotalUseActPower += cost;
    } else {
        BattleSys::SetEnemySkill(idx, rec->Skill_Now + spGain);
        BattleSys::SetEnemyAct(static_cast<std::int64_t>(BattleSys::mEnemyNowAct) - cost);
    }
    // The chain position before this step plays; both branches below work out the following step
    // from it.
    const std::uint8_t pos = m->CurAtkAniIdx();
    // At the end of the chain the stored skill goes back to step 0 and the bar to 1, and the
    // chain's cooldown, if it has one, is added to the action time. Otherwise the next step is
    // stored: at position 0 that is step 1 with the bar at 2, the bar being one above the stored
    // step.
    if (BattleSys::isNotNextAtk(idx, pos)) {
        info->skill = BattleSys::getAtkID(idx, 0);
        if (isMySide(idx)) BattleSys::setMyTeamAtkBar(idx, 1, cost);
        const float c = BattleSys::getAtkCdTime(idx);
        if (c > BattleConst::FLOAT_ERROR_RANGE) {
            info->hasSetCD = true;
            cd += c;
        }
    } else {
        info->skill = BattleSys::getAtkID(idx, static_cast<std::uint8_t>(pos + 1));
        if (isMySide(idx)) BattleSys::setMyTeamAtkBar(idx, static_cast<std::uint8_t>(pos + 2), cost);
    }
    if (isMySide(idx)) BattleSys::checkAllMask();
    // A dash gets PlayAtk as its end action, so the blow waits for the arrival and the dash time
    // lengthens the cooldown. The last branch also takes a dashPos of 3 when ChkDashCenter says
    // no, and strikes from where the model stands.
    if (sk.dashPos == 2) {
        if (BattleSys::DashToFront(idx, target, PlayAtk)) cd += m->GetPredictTime(ESkillAnimation::Dash);
    } else if (sk.dashPos == 3 && BattleSys::ChkDashCenter(idx)) {
        if (BattleSys::DashToCenter(idx, PlayAtk)) cd += m->GetPredictTime(ESkillAnimation::Dash);
    } else {
        PlayAtk(idx);
    }
    // By now cd is the sum of its parts: 0.8 of action, 1.5 of chain cooldown and 0.3 of dash give
    // 2.6. A player's member passes it to the screen, with 1 when the chain cooldown is included;
    // an enemy keeps it in its record.
    if (cd > BattleConst::FLOAT_ERROR_RANGE) {
        if (isMySide(idx))
            BattleScreenCalls::UIport_SetMemberCdTime(idx, cd, info->hasSetCD ? 1 : 0);
        else
            rec->Attack_Cd_Now = cd;
    }
    return true;
}

// Takes no power and tests no gate beyond the fighter's records. The target and the repeat count
// must be in place before the second SetCharPhase, because that call runs the EnemyAttackStart
// handler immediately.
void BattleCharCtrl::EnemyAttack(std::uint8_t idx, std::uint8_t lockKind) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    TCharCtrlParms* p = parms(idx);
    if (!info || !p) return;
    info->isDefend = false;
    info->hasAttack = true;
    SetCharPhase(idx, ECharPhase::EnemyAttack, 0.0f);
    info->enemyTargetIdx = BattleSys::enemyGetLockTarget(lockKind, BattleSys::memberStands(false), idx);
    p->mEnemyAtkRepeatCount = 1;
    SetCharPhase(idx, ECharPhase::EnemyAttackStart, 0.0f);
}

// The two sides use different arguments: autoClick matters only to the gate of a player's member,
// and kind only to an enemy, as the lock rule for its aim.
bool BattleCharCtrl::FatalSkill(std::uint8_t idx, bool autoClick, int kind) {
    using BattleCharCtrl_Act_cpp::isMySide;
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    TCharCtrlParms* p = parms(idx);
    if (!info || !p || !BattleSys::model(idx)) return false;
    const bool mine = isMySide(idx);
    if (mine && !BattleSys::isCharCanFatal(idx, false, autoClick)) return false;
    BattleCharCtrl_Act_cpp::clearHitRecords(idx);
    const TFatalConsume fc = BattleSys::getFatalSkillID(idx);
    const TSkill sk = GFunction::GetSkillData(fc.skillID);
    std::uint8_t target = BattleConst::STAND_IDX_NULL;
    if (mine) {
        target =
            BattleSys::charSkillPreSet(idx, sk.skillID, BattleSys::memberStands(false), BattleSys::memberStands(true));
        ++BattleSys::mSkillCount;
    } else {
        BattleCharCtrl_Act_cpp::aimEnemy(idx, *info, static_cast<std::uint8_t>(kind));
        target =
            BattleSys::charSkillPreSet(idx, sk.skillID, BattleSys::memberStands(true), BattleSys::memberStands(false));
    }
    if (target == BattleConst::STAND_IDX_NULL) {
        if (mine) BattleCharCtrl_Act_cpp::refuse(idx);
        return false;
    }
    info->isDefend = false;
    info->hasAttack = true;
    // Cleared for every cast, so a bonus from an earlier rush cannot carry over when this one
    // happens outside a rush.
    info->bfDamageUp = 0.0f;
    // A PvE enemy empties its skill points but pays no action power, and it neither opens nor
    // joins a rush.
    const bool pveEnemy = !mine && BattleSys::isPveMode();
    if (mine) {
        BattleSys::SetMyTeamSkill(idx, 0);
        BattleSys::SetActBar(static_cast<std::int64_t>(BattleSys::mNowActPower) - fc.consumeVal);
        BattleSys::mTotalUseActPower += fc.consumeVal;
        BattleSys::checkAllMask();
    } else {
        BattleSys::SetEnemySkill(idx, 0);
        if (!pveEnemy) BattleSys::SetEnemyAct(static_cast<std::int64_t>(BattleSys::mEnemyNowAct) - fc.consumeVal);
    }
    if (!pveEnemy) {
        if (BattleSys::mBFMode || BattleSys::isBFCanOpen(false, 0)) BattleSys::setBFMode(true);
        if (BattleSys::mBFMode) {
            // The bonus counts the fighters already in the rush, so it is taken before this one joins.
            info->bfDamageUp = BattleSys::getBFDamageUp();
            // Must happen before FatalSkillPic, which reads the count with the caster included:
            // the second fighter to join raises it from 1 to 2 and so gets the first combine
            // voice.
            ++BattleSys::mBFCharNum;
        }
    }
    SetCharPhase(idx, ECharPhase::FatalSkill, 0.0f);
    BattleScreenCalls::UIport_Switch_AttackCheck(true);
    BattleSys::mAtkLockCount = 0.0f;
    // Stored before FatalSkillPic, which already moves the fighter on to FatalSkillWaitPicStart.
    p->mFatalDashTarget = target;
    FatalSkillPic(idx);
    // The hooks are asked in order and the first that answers true ends the loop; the skill counts
    // as started whatever they answer.
    if (GData::mIsNovice) {
        // clang-format off
        constexpr std::pair<std::int32_t, std::int32_t> kHooks[]{
            {201, 18}, {201, 201053}, {205, 546}, {205, 547}, {205, 548}, {205, 549}, {205, 550}, {205, 552}};
        // clang-format on
        for (const auto& [id, step] : kHooks)
            if (UI_NoviceTeaching::CheckNovice(id, step)) break;
    }
    return true;
}

// Takes no payment and does not look at button locks; clickSpeciallSkill tests those before it
// calls.
bool BattleCharCtrl::SpecialSkill(std::uint8_t idx, int skillKind, bool autoClick, std::uint8_t lockKind) {
    (void)autoClick;
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    TCharCtrlParms* p = parms(idx);
    if (!info || !p || !BattleSys::model(idx)) return false;
    BattleCharCtrl_Act_cpp::clearHitRecords(idx);
    const TSpecialSconsume sc = BattleSys::getSpecialSkillID(idx, skillKind);
    const TSkill sk = GFunction::GetSkillData(sc.skillID);
    BattleCharCtrl_Act_cpp::aimEnemy(idx, *info, lockKind);
    const auto [own, other] = BattleCharCtrl_Act_cpp::sides(idx);
    const std::uint8_t target = BattleSys::charSkillPreSet(idx, sk.skillID, own, other);
    if (target == BattleConst::STAND_IDX_NULL) {
        if (BattleCharCtrl_Act_cpp::isMySide(idx)) BattleCharCtrl_Act_cpp::refuse(idx);
        return false;
    }
    BattleCharCtrl_Act_cpp::startWith(idx, *info, ECharPhase::SpecialSkill);
    // SpecialSkillPic looks the skill up again by this kind, so it has to be stored before the
    // cut-in begins.
    p->mSpecialSkillKind = skillKind;
    p->mSpecialDaskTarget = target;
    // Effect 300 gets no voice, picture or pause here and goes straight to the handler for the end
    // of the picture.
    if (sk.skillEffID == 300)
        SpecialSkillWaitPicEnd(idx);
    else
        SpecialSkillPic(idx);
    return true;
}

bool BattleCharCtrl::Defend(std::uint8_t idx) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    TCharacter_BattleData* rec = BattleSys::charData(idx);
    ModelAnimController* m = BattleSys::model(idx);
    if (!info || !rec || !m || !BattleSys::isCharCanDefend(idx)) return false;
    ++BattleSys::mIsDefended;
    // Set before the phase, and kept while the fighter rests, since SetCharIdlePhase chooses
    // Defend over Idle by this flag. Each of the other actions here clears it when it starts.
    info->isDefend = true;
    SetCharPhase(idx, ECharPhase::Defend, 0.0f);
    m->Play(ESkillAnimation::Defense);
    BattleScreenCalls::UIport_Switch_AttackCheck(true);
    BattleSys::mAtkLockCount = 0.0f;
    if (BattleCharCtrl_Act_cpp::isMySide(idx)) {
        if (!BattleCharCtrl_Act_cpp::aiOn(idx)) BattleCharCtrl_Act_cpp::playSound(BattleCharCtrl_Act_cpp::kDefendSound);
        BattleScreenCalls::UIport_CharacterBoxStateSet(idx, 1);
        BattleSys::SetActBar(static_cast<std::int64_t>(BattleSys::mNowActPower) - BattleConst::DEF_BP_COST);
        BattleSys::mTotalUseActPower += BattleConst::DEF_BP_COST;
    } else if (!BattleSys::isPveMode()) {
        // Only an enemy outside PvE pays for defending, and its cost is not added to
        // mTotalUseActPower, which counts the player's side.
        BattleSys::SetEnemyAct(static_cast<std::int64_t>(BattleSys::mEnemyNowAct) - BattleConst::DEF_BP_COST);
    }
    // Copies: a triggered skill may change the lists being walked.
    const TBuffCopy shown = CopyOfBuffs(rec->BuffState);
    const TBuffCopy hidden = CopyOfBuffs(rec->hideBuffState);
    for (const TBuffCopy* list : {&shown, &hidden}) {
        for (const TBuffInfo& b : *list) {
            if (b.buffID != 371) continue;
            // buffVal1 is the chance in percent: with 30, rolls of 0 to 29 cast the skill in
            // buffVal2 on the defender itself and higher ones skip it. Each matching buff rolls
            // for itself, so several may trigger in one defence.
            if (GData::mRandomSeed.next(0, 100) >= b.buffVal1) continue;
            const TSkill s = GFunction::GetSkillData(b.buffVal2);
            if (BattleSys::isBuffSkill(s.skillEffID)) BattleHit::onBuff(b.buffVal2, idx, idx, false, true, 0);
            if (BattleSys::isOtherSkill(s.skillEffID)) BattleHit::onOther(b.buffVal2, idx, idx, true, 0);
        }
    }
    return true;
}

// Runs either directly from Attack or at the end of a dash, so it checks again that the fighter
// still exists. A model that is already playing is left alone.
void BattleCharCtrl::PlayAtk(std::uint8_t idx) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    ModelAnimController* m = BattleSys::model(idx);
    if (!info || !m || !BattleSys::isCharExist(idx) || m->IsPlaying()) return;
    const std::uint8_t pos = m->CurAtkAniIdx();
    const ESkillAnimation next = m->GetNextAtkType();
    if (next != ESkillAnimation::None) {
        // The attack sound belongs to the chain's first step, so later steps stay without it.
        if (pos == 0) BattleSys::playAtkSound(idx);
        m->Play(next, info->dashTargetIdx, info->dashStand, info->skillEff, OnAttackEnd, idx, false, true);
        return;
    }
    // With no further animation in the chain the fighter targets itself and dashes home, where
    // OnAtkDashBack sets the chain back to its start.
    info->dashTargetIdx = idx;
    DashHome(idx, OnAtkDashBack);
}
