// The fighter phase machine: SetCharPhase stores a phase and runs its entry handler at once, so a chain of phases
// without waits completes inside one call; the per-frame step moves on the phases that wait for the model.

#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/core/SmallVec.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace BattleCharCtrl_Phase_cpp {

// A dash that the model would have ignored (it was moving or in the air), waiting for that model to be free.
struct PendingDash {
    // The model the dash was asked of. issuePending compares it with the fighter's current model,
    // so a dash queued for a model that was since replaced is not played by its successor.
    engine::Ref<ModelAnimController> model;
    bool back = false;
    std::function<void(std::uint8_t)> endAction;
    engine::Vec3 pos;
    std::int32_t depth = 0;
};
// One slot for each info entry, indexed through entryOf. A second dash that has to wait overwrites
// the first, whose end action is then not run.
std::array<std::optional<PendingDash>, 2 * BattleConst::MAX_PEOPLE_NUM> pending;

// Indices below MAX_PEOPLE_NUM are the player's side, those from there on the enemy's.
bool isMySide(std::uint8_t idx) { return idx < BattleConst::MAX_PEOPLE_NUM; }

// The strictest of the wait conditions. Several phases in CheckCharPhaseForUpdate test fewer of
// these three on purpose, so the cases are not interchangeable.
bool isFree(const ModelAnimController& m) { return !m.IsPlaying() && !m.IsOnMove() && !m.isOnFly(); }

// A fighter without an AI reads as mode 0, so callers treat it like one whose AI is in that mode.
std::int32_t aiMode(std::uint8_t idx) {
    const AI* ai = BattleSys::modelAI(idx);
    return ai ? ai->mAIMode : 0;
}

bool aiOn(std::uint8_t idx) {
    const AI* ai = BattleSys::modelAI(idx);
    return ai && ai->isAiOn;
}

// The info entry of a model index, as an array position (past the end for no fighter).
std::size_t entryOf(std::uint8_t idx) { return BattleSys::modelToInfoIdx(idx); }

// Issues the waiting dash of idx once its model is free; a dash whose model has gone is dropped.
void issuePending(std::uint8_t idx, ModelAnimController& m) {
    const std::size_t e = entryOf(idx);
    if (e >= pending.size() || !pending[e]) return;
    if (pending[e]->model.get() != &m) {
        pending[e].reset();
        return;
    }
    // The same test that DashModel makes. Passing it here means the call below starts the dash and
    // does not queue it again.
    if (m.IsOnMove() || m.isOnFly()) return;
    // The dash is moved out and the slot emptied before DashModel runs, because that function can
    // write to the same slot; a reset afterwards could wipe a newly queued dash.
    PendingDash d = std::move(*pending[e]);
    pending[e].reset();
    BattleLog::call("BattleCharCtrl::dashIssued", {double(idx)});
    BattleCharCtrl::DashModel(idx, d.back, std::move(d.endAction), d.pos, d.depth);
}

// The end action at once for a fighter at its stand, else on arrival after a dash home.
void homeThen(std::uint8_t idx, void (*endAction)(std::uint8_t)) {
    if (BattleCharCtrl::IsAtStand(idx))
        endAction(idx);
    else
        BattleCharCtrl::DashHome(idx, endAction);
}

// Where a fatal or special skill goes and whether it dashes there first.
struct SkillDash {
    // STAND_IDX_NULL stands for a skill played in place; sub then keeps its -1 as well.
    std::uint8_t target = BattleConst::STAND_IDX_NULL;
    std::int32_t sub = -1;
    bool needDash = false;
};

// Besides returning the target, this writes dashStand and dashTargetIdx into info. A dashPos of 2
// aims at dashTarget, 3 at the centre; with another value the function returns early and leaves
// info as it was.
SkillDash skillDash(std::uint8_t idx, TCharBattleInfo& info, std::uint8_t dashPos, std::uint8_t dashTarget) {
    SkillDash d;
    if (dashPos == 2)
        d.target = dashTarget;
    else if (dashPos == 3)
        d.target = BattleConst::STAND_IDX_CENTER;
    if (d.target == BattleConst::STAND_IDX_NULL) return d;
    info.dashStand = BattleSys::getDashStandIndex(d.target, idx);
    info.dashTargetIdx = d.target;
    if (d.target == BattleConst::STAND_IDX_CENTER) {
        // Three ways to decide on a dash: the centre has its own check, a skill aimed at its user
        // compares with the user's home, and the last measures to a slot beside the target.
        d.needDash = BattleSys::ChkDashCenter(idx);
    } else if (d.target == idx) {
        d.needDash = BattleSys::ChkDashable(idx, BattleSys::mOriginPos[idx]);
        // The slot looked up above does not apply to the fighter's own stand, so it becomes 0
        // before it is copied into sub.
        info.dashStand = 0;
    } else if (BattleIndex::isFighterIdx(dashTarget) && info.dashStand < BattleConst::DIST_BETWEEN_ENEMY.size()) {
        // The goal is the target's home plus the offset of the slot, with x mirrored by side. For
        // an offset x of 2, a target at home on x -5 on the player's side gives -3, and an enemy
        // at home on x 5 gives 3. The range test on dashStand above guards this table access.
        engine::Vec3 goal = BattleSys::mOriginPos[dashTarget];
        const engine::Vec3& off = BattleConst::DIST_BETWEEN_ENEMY[info.dashStand];
        goal.x += isMySide(dashTarget) ? off.x : -off.x;
        goal.y += off.y;
        d.needDash = BattleSys::ChkDashable(idx, goal);
    } else {
        // needDash stays false here, but the target and slot are still returned to the caller.
        engine::logf(engine::LogLevel::Warning, "BattleCharCtrl", "skill of {} aims at {} slot {}: plays in place", idx,
                     dashTarget, info.dashStand);
    }
    d.sub = info.dashStand;
    return d;
}

// The end of a skill that kept the battle paused and the field dimmed through its animation (fatal type 1):
// the models outside the skill come back, then touch, the pause and the phase.
void closeSkill(std::uint8_t idx, std::span<const std::uint8_t> targetList, bool special) {
    // The targets are left out, since they stayed in the picture with the skill. An empty list
    // therefore brings back every model there is.
    for (std::uint8_t i = 0; i < BattleConst::ENEMY_MAX_PEOPLE; ++i) {
        ModelAnimController* m = BattleSys::model(i);
        if (!m || std::find(targetList.begin(), targetList.end(), i) != targetList.end()) continue;
        m->PauseOff(true);
        m->Visible(true);
    }
    BattleScreenCalls::UIport_CloseTouch(true);
    BattleSys::pauseOff();
    if (special)
        BattleCharCtrl::SpecialSkillEnd(idx);
    else
        BattleCharCtrl::FatalSkillEnd(idx);
    if (isMySide(idx) && !BattleSys::isNoMember(true)) BattleSys::checkAllMask();
}

// The picture of a fatal or special skill is gone: the skill's animation plays.
void playSkill(std::uint8_t idx, bool special) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    BattleCharCtrl::TCharCtrlParms* p = BattleCharCtrl::parms(idx);
    ModelAnimController* m = BattleSys::model(idx);
    if (!info || !p || !m) return;
    std::uint16_t skillID = 0;
    std::uint8_t fatalType = 0;
    if (special) {
        // A special skill is looked up by its kind, stored in the parms beforehand; a fatal one
        // depends on the fighter alone.
        const TSpecialSconsume sc = BattleSys::getSpecialSkillID(idx, p->mSpecialSkillKind);
        skillID = sc.skillID;
        fatalType = sc.fatalType;
    } else {
        const TFatalConsume fc = BattleSys::getFatalSkillID(idx);
        skillID = fc.skillID;
        fatalType = fc.fatalType;
    }
    const TSkill sk = GFunction::GetSkillData(skillID);
    // Effect 300 has no picture: nothing was closed for it.
    const bool withPicture = !special || sk.skillEffID != 300;
    // Fatal type 0 gives touch and the running battle back before the animation. Type 1 keeps both
    // held until closeSkill runs as the end action, so the two branches on fatalType must stay
    // exclusive.
    if (withPicture && fatalType == 0) {
        BattleScreenCalls::UIport_CloseTouch(true);
        BattleSys::pauseOff();
        if (isMySide(idx)) BattleSys::checkAllMask();
    }
    const SkillDash d = skillDash(idx, *info, sk.dashPos, special ? p->mSpecialDaskTarget : p->mFatalDashTarget);
    std::function<void(std::uint8_t)> end = special ? BattleCharCtrl::SpecialSkillEnd : BattleCharCtrl::FatalSkillEnd;
    if (withPicture && fatalType == 1) {
        end = [special](std::uint8_t i) {
            // A copy of the target list, on the stack.
            engine::SmallVec<std::uint8_t, 24> targets;
            // The list is looked up when the animation ends, not when it starts, so it is the one
            // the parms hold at that moment. Without parms the list stays empty.
            if (const BattleCharCtrl::TCharCtrlParms* q = BattleCharCtrl::parms(i)) {
                const std::vector<std::uint8_t>& list = special ? q->mSpecialTargetList : q->mFatalTargetList;
                targets.assign(list.begin(), list.end());
            }
            closeSkill(i, std::span<const std::uint8_t>(targets.data(), targets.size()), special);
        };
    }
    ESkillAnimation anim = special ? ESkillAnimation::Ability_1 : ESkillAnimation::Skill_1;
    // Kinds 1 to 4 count on from Ability_1, so kind 2 plays the animation two values after it.
    // Kind 0 and kinds above 4 play Ability_1 itself. The animation values must stay consecutive
    // for this.
    if (special && p->mSpecialSkillKind >= 1 && p->mSpecialSkillKind <= 4)
        anim =
            static_cast<ESkillAnimation>(static_cast<std::int32_t>(ESkillAnimation::Ability_1) + p->mSpecialSkillKind);
    m->Play(anim, d.target, d.sub, info->skillEff, std::move(end), idx, true, d.needDash);
    if (!special && GData::mIsNovice) UI_NoviceTeaching::CheckNovice(205, 205046);
}

// One step of an enemy's (or a mind-controlled fighter's) chain.
void chainStep(std::uint8_t idx, bool mind) {
    // Runs again for each attack of a chain: AttackWaitActEnd sets the Next phase, whose handler
    // sets the Start phase, which comes back here. The chain stops when the repeats are used up or
    // no target is found.
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    BattleCharCtrl::TCharCtrlParms* p = BattleCharCtrl::parms(idx);
    ModelAnimController* m = BattleSys::model(idx);
    if (!info || !p || !m) return;
    // A reference, so the decrement below is kept in the parms for the next step.
    std::int32_t& repeat = mind ? p->mMindAtkRepeatCount : p->mEnemyAtkRepeatCount;
    const ECharPhase endPhase = mind ? ECharPhase::MindAttackEnd : ECharPhase::EnemyAttackEnd;
    // Animation index 0 marks the start of a chain, and just that start uses up a repeat.
    // MindAttack sets the count to 1: the first step lowers it to 0, the steps at index 1 and up
    // leave it, and the next return to index 0 finds 0 and ends the attack.
    if (m->CurAtkAniIdx() == 0) {
        if (repeat <= 0) {
            BattleCharCtrl::SetCharPhase(idx, endPhase, 0.0f);
            return;
        }
        --repeat;
    }
    BattleSys::deleteFromAtkCmdInfo(idx);
    BattleSys::resetFirstHit(idx);
    // Cleared for each step and set again further down if this is the last one.
    // AttackWaitDashActEnd reads it to decide whether the fighter runs home.
    info->hasSetCD = false;
    // A mind attack's lists are copied (the pick may change them); the sides' stands are fixed.
    const std::vector<std::uint8_t> mindOwn = mind ? p->mMindAtkMyTeamMember : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t> mindOther = mind ? p->mMindAtkEnemyMember : std::vector<std::uint8_t>{};
    // The side of the acting enemy comes from the argument true, the side it attacks from false. A
    // mind attack ignores both and uses the lists given to MindAttack.
    const auto ownStands = BattleSys::memberStands(true);
    const auto otherStands = BattleSys::memberStands(false);
    const std::span<const std::uint8_t> own = mind ? std::span<const std::uint8_t>(mindOwn) : ownStands;
    const std::span<const std::uint8_t> other = mind ? std::span<const std::uint8_t>(mindOther) : otherStands;
    const TSkillConsume step = BattleSys::getAtkID(idx, m->CurAtkAniIdx());
    const TSkill sk = GFunction::GetSkillData(step.skillID);
    const std::uint8_t t = BattleSys::charSkillPreSet(idx, sk.skillID, own, other);
    // Without a target the chain breaks off. The index goes back to 0 first, so that the next
    // attack starts a chain from its beginning and not in the middle.
    if (t == BattleConst::STAND_IDX_NULL) {
        m->ResetCurAtkAniIdx();
        BattleCharCtrl::SetCharPhase(idx, endPhase, 0.0f);
        return;
    }
    if (!mind) BattleScreenCalls::UIport_Switch_AttackCheck(true);
    // repeat has already been lowered at this point, so 0 means the current chain is the last.
    // Together with no following attack, that makes this step the last of all.
    if (BattleSys::isNotNextAtk(idx, m->CurAtkAniIdx()) && repeat == 0) info->hasSetCD = true;
    if (!mind) {
        const TCharacter_BattleData* d = BattleSys::charData(idx);
        // The gain of this attack is added to the present gauge value; without a record it counts
        // from 0.
        BattleSys::SetEnemySkill(idx, (d ? d->Skill_Now : 0) + BattleSys::getSpPlusAtk(idx, sk.skillID));
    }
    // The mind version turns the model towards its own side before it calls PlayAtk.
    const std::function<void(std::uint8_t)> play =
        mind ? BattleCharCtrl::skillMindDashEndBeforeAtk : BattleCharCtrl::PlayAtk;
    // PlayAtk or its mind version is the arrival action of the dash. A fighter already at the
    // centre, or a skill that needs no dash, attacks within this same call.
    if (sk.dashPos == 2)
        BattleSys::DashToFront(idx, t, play);
    else if (sk.dashPos == 3 && BattleSys::ChkDashCenter(idx))
        BattleSys::DashToCenter(idx, play);
    else
        play(idx);
}

}  // namespace BattleCharCtrl_Phase_cpp

// Null for an index without an entry, so callers test the result. Indices that share one info
// entry, as the cells of a large enemy do, share these parms too.
BattleCharCtrl::TCharCtrlParms* BattleCharCtrl::parms(std::uint8_t idx) {
    const std::size_t e = BattleCharCtrl_Phase_cpp::entryOf(idx);
    return e < mParms.size() ? &mParms[e] : nullptr;
}

// The waiting dashes go together with the parms; one left behind could be issued by a later frame
// step if its model were still in place.
void BattleCharCtrl::ResetParms() {
    mParms = {};
    for (auto& d : BattleCharCtrl_Phase_cpp::pending) d.reset();
}

// The entry handler may set further phases before this returns, so callers cannot assume that the
// phase is still the one they passed. Setting EnemyAttackNext, for example, moves straight on to
// EnemyAttackStart and into the next attack.
void BattleCharCtrl::SetCharPhase(std::uint8_t idx, ECharPhase phase, float countTime) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return;
    const ECharPhase old = info->mCharPhase;
    // Phase and counter are stored before the handler runs. Written after it, they would overwrite
    // whatever phase the handler had moved on to.
    info->mCharPhase = phase;
    info->mCharPhaseCounter = countTime;
    BattleLog::charPhase(idx, static_cast<int>(phase), static_cast<int>(old));
    CheckCharPhase(idx);
}

// Picks the handler of the current phase. The waiting phases, with names in WaitStart for the most
// part, fall to the default and are moved on by CheckCharPhaseForUpdate. Calling this twice for
// one phase runs its handler twice.
void BattleCharCtrl::CheckCharPhase(std::uint8_t idx) {
    const TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return;
    switch (info->mCharPhase) {
        case ECharPhase::IdleWaitEnd: IdleWaitEnd(idx); break;
        case ECharPhase::DashBackWaitEnd: DashBackWaitEnd(idx); break;
        case ECharPhase::AttackWaitDashActEnd: AttackWaitDashActEnd(idx); break;
        case ECharPhase::AttackWaitActEnd: AttackWaitActEnd(idx); break;
        case ECharPhase::EnemyAttackStart: EnemyAttackStart(idx); break;
        case ECharPhase::EnemyAttackNext: SetCharPhase(idx, ECharPhase::EnemyAttackStart, 0.0f); break;
        case ECharPhase::EnemyAttackEnd: EnemyAttackEnd(idx); break;
        case ECharPhase::MindAttackDashCenterEnd:
        case ECharPhase::MindAttackNext: SetCharPhase(idx, ECharPhase::MindAttackStart, 0.0f); break;
        case ECharPhase::MindAttackStart: MindAttackStart(idx); break;
        case ECharPhase::MindAttackEnd: MindAttackEnd(idx); break;
        case ECharPhase::FatalSkillWaitPicEnd: FatalSkillWaitPicEnd(idx); break;
        case ECharPhase::FatalSkillWaitActEnd: FatalSkillWaitActEnd(idx); break;
        case ECharPhase::SpecialSkillWaitPicEnd: SpecialSkillWaitPicEnd(idx); break;
        case ECharPhase::SpecialSkillWaitActEnd: SpecialSkillWaitActEnd(idx); break;
        case ECharPhase::HitWaitEnd: HitWaitEnd(idx); break;
        case ECharPhase::FlyWaitEnd: FlyWaitEnd(idx); break;
        case ECharPhase::DownWaitActEnd: DownWaitActEnd(idx); break;
        case ECharPhase::ModelChangeOutEnd: ModelChangeOutEnd(idx); break;
        default: break;
    }
}

// The resting phase depends on isDefend, so code that ends an action uses this instead of setting
// Idle, which would drop a guard.
void BattleCharCtrl::SetCharIdlePhase(std::uint8_t idx) {
    const TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return;
    SetCharPhase(idx, info->isDefend ? ECharPhase::Defend : ECharPhase::Idle, 0.0f);
}

void BattleCharCtrl::CheckCharPhaseForUpdate(float deltaTime) {
    // The cells of one large enemy share its entry: each entry steps once.
    std::array<bool, BattleSys::mCharBattleInfo.size()> stepped{};
    for (std::uint8_t idx = 0; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        ModelAnimController* m = BattleSys::model(idx);
        TCharBattleInfo* info = BattleSys::charInfo(idx);
        if (!m || !info) continue;
        // Safe as an index into stepped because charInfo has just returned an entry for idx.
        const std::size_t e = BattleCharCtrl_Phase_cpp::entryOf(idx);
        if (stepped[e]) continue;
        stepped[e] = true;
        // Counts down until it is below zero and then rests there: a counter of 0 becomes negative
        // in the first step and is left alone afterwards.
        if (info->mCharPhaseCounter >= 0.0f) info->mCharPhaseCounter -= deltaTime;
        // Comes before the phase is tested. Otherwise a model that has just stopped could count as
        // free and end its wait while a dash is still queued for it.
        BattleCharCtrl_Phase_cpp::issuePending(idx, *m);
        ECharPhase next = info->mCharPhase;
        switch (info->mCharPhase) {
            case ECharPhase::Idle:
            case ECharPhase::Defend:
                // Lifts a pause left on a resting model, unless the click pause is what holds the
                // battle.
                if (!BattleSys::isClickPause() && m->isAnyPause()) m->PauseOff(false);
                // The mark set by Down takes effect here, in the resting phases alone, so a marked
                // fighter first finishes its flinch, flight or attack.
                if (info->mIsToDownPhase && BattleSys::getDownWaitCount(idx) == 0) DownPlay(idx);
                continue;
            case ECharPhase::IdleWaitStart:
            case ECharPhase::DashBackWaitStart:
            case ECharPhase::AttackWaitDashActStart:
            case ECharPhase::MindAttackDasnCenterStart:
            case ECharPhase::FatalSkillWaitActStart:
            case ECharPhase::SpecialSkillWaitActStart:
                // Adding 1 reaches the matching end phase, so the enum must keep each End directly
                // after its Start in the cases that do this.
                if (BattleCharCtrl_Phase_cpp::isFree(*m))
                    next = static_cast<ECharPhase>(static_cast<std::int32_t>(info->mCharPhase) + 1);
                break;
            case ECharPhase::AttackWaitActStart:
            case ECharPhase::DownWaitActStart:
                // Movement does not count here: the attack or the fall is over once its animation
                // is, even if the model still moves.
                if (!m->IsPlaying()) next = static_cast<ECharPhase>(static_cast<std::int32_t>(info->mCharPhase) + 1);
                break;
            case ECharPhase::FatalSkillWaitPicStart:
            case ECharPhase::SpecialSkillWaitPicStart:
                // These wait for the picture on the screen, not for the model.
                if (!BattleScreenCalls::BigAttack_Object_Active())
                    next = static_cast<ECharPhase>(static_cast<std::int32_t>(info->mCharPhase) + 1);
                break;
            case ECharPhase::HitWaitStart:
                // Flight is tested too, because Fly leaves a flinching fighter in its hit phases;
                // it has to land before HitWaitEnd.
                if (!m->IsPlaying() && !m->isOnFly()) next = ECharPhase::HitWaitEnd;
                break;
            case ECharPhase::FlyWaitStart:
                if (!m->isOnFly()) next = ECharPhase::FlyWaitEnd;
                break;
            case ECharPhase::ModelChangeOutStart:
                // A member that leaves without a dash, because it has fallen, passes as soon as
                // its animation is over.
                if (!m->IsOnMove() && !m->IsPlaying()) next = ECharPhase::ModelChangeOutEnd;
                break;
            default: break;
        }
        // Set on a change alone, so that a waiting phase does not reset its counter every frame.
        // The end handler runs within this same frame.
        if (next != info->mCharPhase) SetCharPhase(idx, next, 0.0f);
    }
}

// Also true without a model or for an index that is no fighter, so that callers finish at once and
// do not wait for a dash that cannot happen.
bool BattleCharCtrl::IsAtStand(std::uint8_t idx) {
    const ModelAnimController* m = BattleSys::model(idx);
    if (!m || !BattleIndex::isFighterIdx(idx)) return true;
    return BattleConst::isNearPos(m->Position(), BattleSys::mOriginPos[idx]);
}

void BattleCharCtrl::DashModel(std::uint8_t idx, bool back, std::function<void(std::uint8_t)> endAction,
                               const engine::Vec3& endPos, std::int32_t depth) {
    ModelAnimController* m = BattleSys::model(idx);
    if (!m) return;
    // endAction is kept with the queued dash and runs after that dash, not after the movement now
    // under way.
    if (m->IsOnMove() || m->isOnFly()) {
        const std::size_t e = BattleCharCtrl_Phase_cpp::entryOf(idx);
        if (e >= BattleCharCtrl_Phase_cpp::pending.size()) return;
        BattleLog::call("BattleCharCtrl::dashWaits", {double(idx)});
        BattleCharCtrl_Phase_cpp::pending[e] = BattleCharCtrl_Phase_cpp::PendingDash{
            engine::Ref<ModelAnimController>(m), back, std::move(endAction), endPos, depth};
        return;
    }
    // back selects the model's backward dash; the goal, depth and end action are the same either
    // way.
    if (back)
        m->SkillDashBack(std::move(endAction), endPos, depth);
    else
        m->SkillDashTo(std::move(endAction), endPos, depth);
}

void BattleCharCtrl::DashHome(std::uint8_t idx, std::function<void(std::uint8_t)> endAction) {
    // An index that is no fighter has no home in the tables. endAction is not called in that case.
    if (!BattleIndex::isFighterIdx(idx)) return;
    DashModel(idx, true, std::move(endAction), BattleSys::mOriginPos[idx], BattleSys::mOriginDepth[idx]);
}

// Serves both as a phase handler and as the arrival action of the dash in DashBackWaitEnd.
void BattleCharCtrl::IdleWaitEnd(std::uint8_t idx) {
    BattleSys::setCharIdle(idx);
    SetCharIdlePhase(idx);
}

void BattleCharCtrl::DashBackWaitEnd(std::uint8_t idx) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    const ModelAnimController* m = BattleSys::model(idx);
    if (!info || !m || IsAtStand(idx)) {
        IdleWaitEnd(idx);
        return;
    }
    info->dashTargetIdx = idx;
    // With a home at x -4, a player's fighter at -1 backs home and one at -6 runs. For an enemy
    // with its home at x 4 it is the reverse: at 1 it backs, at 6 it runs.
    const float px = m->Position().x;
    const float ox = BattleSys::mOriginPos[idx].x;
    // A fighter past its stand backs home; one short of it runs home.
    const bool back = BattleCharCtrl_Phase_cpp::isMySide(idx) ? px > ox : px < ox;
    // The phase stays DashBackWaitEnd during the dash. The frame step has no case for it, so it is
    // the arrival action that brings the fighter to rest.
    DashModel(idx, back, IdleWaitEnd, BattleSys::mOriginPos[idx], BattleSys::mOriginDepth[idx]);
}

void BattleCharCtrl::AttackWaitDashActEnd(std::uint8_t idx) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    ModelAnimController* m = BattleSys::model(idx);
    if (!info || !m) return;
    m->Play(ESkillAnimation::BattleIdle);
    const std::uint8_t n = m->CurAtkAniIdx();
    // An index of 0 or above 2 ends the chain by itself; otherwise the attack before the index is
    // asked about, so at 2 it is attack 1. The test for 0 must come first, as 0 - 1 would become
    // 255 in the cast.
    const bool chainOver = n > 2 || n == 0 || BattleSys::isNotNextAtk(idx, static_cast<std::uint8_t>(n - 1));
    if (chainOver) {
        // A chain cut short, with hasSetCD still false, ends where the fighter stands; a completed
        // one away from home dashes back first.
        if (IsAtStand(idx) || !info->hasSetCD) {
            OnAtkDashBack(idx);
            return;
        }
        if (BattlePhaseCtrl::IsMindPhase()) m->SetFacing(true, false);
        DashHome(idx, OnAtkDashBack);
        return;
    }
    const std::int32_t mode = BattleCharCtrl_Phase_cpp::aiMode(idx);
    // The chain may go on. Outside the mind phase, a fighter with an AI mode other than 0 or 1
    // that can no longer act goes home through onTimeoutDashBack instead.
    if (BattlePhaseCtrl::IsMindPhase() || mode == 0 || mode == 1 || BattleSys::isCharCanAct(idx, false)) {
        OnAtkEndReset(idx);
        return;
    }
    BattleCharCtrl_Phase_cpp::homeThen(idx, onTimeoutDashBack);
}

void BattleCharCtrl::AttackWaitActEnd(std::uint8_t idx) {
    const bool mind = BattlePhaseCtrl::IsMindPhase();
    // The Next phases start the following attack inside this call, so what comes below already
    // sees the state after that start. A player's fighter, or either side outside PvE, goes to
    // rest and awaits its next command.
    if (mind)
        SetCharPhase(idx, ECharPhase::MindAttackNext, 0.0f);
    else if (BattleSys::isPveMode() && !BattleCharCtrl_Phase_cpp::isMySide(idx))
        SetCharPhase(idx, ECharPhase::EnemyAttackNext, 0.0f);
    else
        SetCharIdlePhase(idx);
    const TCharBattleInfo* info = BattleSys::charInfo(idx);
    // A fatal skill clicked in advance takes over here, and the AI timer is then left alone.
    if (info && info->isPreClickFatal && BattleSys::doPreClickFatal(idx)) return;
    if (mind) return;
    const std::int32_t mode = BattleCharCtrl_Phase_cpp::aiMode(idx);
    // aiOn has confirmed that the AI exists, which is what allows the call without another test.
    if (mode != 0 && mode != 1 && BattleCharCtrl_Phase_cpp::aiOn(idx)) BattleSys::modelAI(idx)->resetTime();
}

void BattleCharCtrl::EnemyAttackStart(std::uint8_t idx) { BattleCharCtrl_Phase_cpp::chainStep(idx, false); }

void BattleCharCtrl::MindAttackStart(std::uint8_t idx) { BattleCharCtrl_Phase_cpp::chainStep(idx, true); }

void BattleCharCtrl::EnemyAttackEnd(std::uint8_t idx) {
    if (AI* ai = BattleSys::modelAI(idx)) ai->resetTime();
    SetCharIdlePhase(idx);
    // Beyond this point are just the enemies of a Connect battle without random actions; they work
    // through a queue of actions per team.
    if (BattleSys::battleMode() != EBattle::Connect || BattleSys::isNeedRandAct() ||
        BattleCharCtrl_Phase_cpp::isMySide(idx))
        return;
    const std::uint8_t team = BattleSys::modelToTeamIdx(idx);
    // Comes after the resting phase is set, so that the next action starts from rest and its own
    // phase is not overwritten.
    if (team < ConnectBattle::mEnemyActionQueue.size() && !ConnectBattle::mEnemyActionQueue[team].empty())
        ConnectBattle::enemyDoNextAction(idx);
}

void BattleCharCtrl::MindAttackEnd(std::uint8_t idx) {
    // skillMindEnd is reached on both ways, at once or on arrival, and it has to be: it undoes the
    // flip of the model.
    if (!BattleIndex::isFighterIdx(idx) || !BattleSys::ChkDashable(idx, BattleSys::mOriginPos[idx])) {
        skillMindEnd(idx);
        return;
    }
    DashHome(idx, skillMindEnd);
}

void BattleCharCtrl::FatalSkillWaitPicEnd(std::uint8_t idx) { BattleCharCtrl_Phase_cpp::playSkill(idx, false); }

void BattleCharCtrl::SpecialSkillWaitPicEnd(std::uint8_t idx) { BattleCharCtrl_Phase_cpp::playSkill(idx, true); }

void BattleCharCtrl::FatalSkillWaitActEnd(std::uint8_t idx) {
    if (TCharBattleInfo* info = BattleSys::charInfo(idx)) {
        // Set before homeThen, which at the stand runs the end action at once.
        info->dashTargetIdx = idx;
        BattleCharCtrl_Phase_cpp::homeThen(idx, OnFatalDashBack);
    }
}

void BattleCharCtrl::SpecialSkillWaitActEnd(std::uint8_t idx) {
    if (TCharBattleInfo* info = BattleSys::charInfo(idx)) {
        info->dashTargetIdx = idx;
        BattleCharCtrl_Phase_cpp::homeThen(idx, OnSpecialDashBack);
    }
}

void BattleCharCtrl::HitWaitEnd(std::uint8_t idx) {
    ModelAnimController* m = BattleSys::model(idx);
    // In this tutorial step the fighter shows the weak pose instead of the idle one; its phase
    // still becomes a resting one.
    if (BattleCharCtrl_Phase_cpp::isMySide(idx) && UI_NoviceTeaching::CheckStep(221, 221010) == 2) {
        if (m) m->Play(ESkillAnimation::Weak);
    } else {
        BattleSys::setCharIdle(idx);
    }
    // A fighter launched while flinching does not pass through FlyWaitEnd, so the effect that Fly
    // may have switched on is ended here.
    if (m) m->ShowFlyEffect(false);
    SetCharIdlePhase(idx);
}

void BattleCharCtrl::FlyWaitEnd(std::uint8_t idx) {
    if (ModelAnimController* m = BattleSys::model(idx)) m->ShowFlyEffect(false);
    SetCharIdlePhase(idx);
}

void BattleCharCtrl::DownPlay(std::uint8_t idx) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    TCharCtrlParms* p = parms(idx);
    ModelAnimController* m = BattleSys::model(idx);
    if (!info || !p || !m) return;
    // Taken back first, so that one mark causes one fall; left set, it would fell the stand's
    // fighter again at its next rest.
    info->mIsToDownPhase = false;
    SetCharPhase(idx, ECharPhase::Down, 0.0f);
    // The collider is off from the start of the fall, not from its end.
    m->boxColliderSwitch(false);
    BattleHit::clearBufState(idx, true);
    const bool mine = BattleCharCtrl_Phase_cpp::isMySide(idx);
    if (mine) {
        BattleSys::SetMyTeamSkill(idx, 0);
        BattleSys::SetActBar(BattleSys::mNowActPower);
        // Stops at 255 and does not wrap round to 0.
        if (BattleSys::mDownTime < 255) ++BattleSys::mDownTime;
    } else {
        BattleSys::SetEnemySkill(idx, 0);
        if (BattleSys::isNoMember(true)) BattleSys::setSystemMask();
        GMissionMgr::UpdateMissionCondKillMob(m->CharID(), BattleSys::mBattleMode);
    }
    // Remembered in the parms because DownWaitActEnd needs the answer after the animation.
    p->mDownIsBomb = BattleHit::isCharBomb(idx);
    m->Play(p->mDownIsBomb ? ESkillAnimation::Explode : ESkillAnimation::Down);
    BattleSys::playDieSound(idx);
    if (!mine && !BattleSys::isNoMember(true)) BattleSys::checkAllMask();
    // The wait starts after Play, so that the frame step finds the fall animation running.
    SetCharPhase(idx, ECharPhase::DownWaitActStart, 0.0f);
}

void BattleCharCtrl::DownWaitActEnd(std::uint8_t idx) {
    const TCharCtrlParms* p = parms(idx);
    ModelAnimController* m = BattleSys::model(idx);
    if (!p || !m) return;
    if (BattleScreenCalls::BossState_NowIndex == idx) BattleScreenCalls::BossStateClose();
    // The model may have fallen away from its stand; it is put back on its home position.
    m->PositionLocal(BattleSys::mOriginPos[idx]);
    if (m->modAI) m->modAI->setEnabled(false);
    // DownEnd is stored before checkSplit is called, so a phase set in the course of a split is
    // not overwritten.
    SetCharPhase(idx, ECharPhase::DownEnd, 0.0f);
    // The order of the tests matters: a fighter that exploded neither splits nor drops, one of the
    // player's side is not asked about a split, and an enemy that does split drops nothing.
    if (!p->mDownIsBomb && (BattleCharCtrl_Phase_cpp::isMySide(idx) || !BattleHit::checkSplit(idx))) {
        const std::vector<std::uint8_t> rare = BattleSys::GetDropRareList(idx);
        if (!rare.empty()) BattleScreenCalls::UIport_DropItemBox(idx, rare);
    }
    if (GData::mIsNovice) UI_NoviceTeaching::CheckNovice(205, 527);
}

void BattleCharCtrl::ModelChangeOutEnd(std::uint8_t idx) {
    // The model goes before the flag is cleared, so the stand counts as changing until its old
    // model is removed.
    BattleSys::removeModel(idx);
    if (TCharBattleInfo* info = BattleSys::charInfo(idx)) info->isChangeModel = false;
    SetCharPhase(idx, ECharPhase::Idle, 0.0f);
}
