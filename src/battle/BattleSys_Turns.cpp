// What the rounds rest on: the action-power recovery of a round start, whether a side is done or still busy,
// the end-round request and the per-frame timers.

#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GPlayerPrefs.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"

#include <cmath>

namespace BattleSys_Turns_cpp {
// A living member under either effect is not waited for by isAllMemberActDone once its model and
// phase have come to rest.
constexpr std::uint16_t kBlockingEffects[] = {68, 59};

// A missing model counts as not busy, so callers may pass the result of model() untested.
bool modelBusy(const ModelAnimController* m) { return m && (m->IsPlaying() || m->IsOnMove() || m->isOnFly()); }

// A buff whose second value names the team slots it serves (0: all).
bool servesSlot(const TBuffInfo& b, std::uint8_t teamSlot) {
    return b.buffVal2 == 0 || GFunction::GetBit0_15(b.buffVal2, teamSlot) == 1;
}
}  // namespace BattleSys_Turns_cpp

// Returns a borrowed pointer that the dictionary keeps owning, or null for an index without an
// entry.
ModelAnimController* BattleSys::model(std::uint8_t idx) {
    const auto it = mMecaCtrlDic.find(idx);
    return it == mMecaCtrlDic.end() ? nullptr : it->second.get();
}

AI* BattleSys::modelAI(std::uint8_t idx) {
    ModelAnimController* m = model(idx);
    return m ? m->modAI : nullptr;
}

// Adds up basis points over the living members and takes that share of the side's maximum power. A
// sum of 1500 with a maximum of 200 gives 200 * 0.15 = 30.
std::uint32_t BattleSys::getActPowerRecovery(bool isEnemy) {
    const float maxPower = static_cast<float>(getMaxActPower(isEnemy));
    std::int32_t sum = 0;
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx) {
        if (!isCharExist(idx)) continue;
        const bool defending = charInfo(idx)->isDefend;
        const TCharacter_BattleData& rec = *charData(idx);
        const std::uint8_t slot = modelToTeamIdx(idx);
        std::int32_t v = defending ? BattleConst::DEF_POW_RECOVERY : BattleConst::ACT_POW_RECOVERY;
        for (const TBuffInfo& b : rec.BuffState) {
            // 25 and 51 count only for a defending member, in both lists.
            if (b.buffID == 25 && defending) v += b.buffVal1;
            if (b.buffID == 51 && defending) v -= b.buffVal1;
            if (b.buffID == 78) v += b.buffVal1;
            if (b.buffID == 79) v -= b.buffVal1;
        }
        for (const TBuffInfo& b : rec.hideBuffState) {
            if (b.buffID == 25 && defending) v += b.buffVal1;
            if (b.buffID == 51 && defending) v -= b.buffVal1;
            // In the hidden list 78 and 79 must also serve this member's team slot; in the visible
            // list above they count unconditionally.
            if (b.buffID == 78 && BattleSys_Turns_cpp::servesSlot(b, slot)) v += b.buffVal1;
            if (b.buffID == 79 && BattleSys_Turns_cpp::servesSlot(b, slot)) v -= b.buffVal1;
            // 348 and 353 use buffVal2 as an NPC id that must be on the field on this side, with 0
            // for no condition.
            const bool npcThere = b.buffVal2 == 0 || isNpcOnField(b.buffVal2, isEnemy);
            if (b.buffID == 348 && npcThere) v += b.buffVal1;
            if (b.buffID == 353 && npcThere) v -= b.buffVal1;
        }
        sum += v;
    }
    if (sum < 0) sum = 0;
    // The small addition keeps a product that float rounding left just under a whole number from
    // losing a full point.
    const float gain = std::floor(maxPower * (static_cast<float>(sum) * 0.0001f) + BattleConst::FLOAT_ERROR_RANGE);
    // The gain is at least 1, even for a side with nobody on the field or with a sum pushed down
    // to 0.
    return gain < 1.0f ? 1u : static_cast<std::uint32_t>(gain);
}

// Tells whether no member of the side has anything left to do. Running movement or an unfinished
// phase answers false at once; except excuses one member from the pending-down test and from
// nothing else.
bool BattleSys::isAllMemberActDone(bool isEnemy, std::uint8_t except) {
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx) {
        if (!isCharExist(idx)) continue;
        if (BattleSys_Turns_cpp::modelBusy(model(idx))) return false;
        const TCharBattleInfo& info = *charInfo(idx);
        if (info.mCharPhase != ECharPhase::Idle && info.mCharPhase != ECharPhase::Defend) return false;
        if (info.mIsToDownPhase && idx != except) return false;
        const AI* ai = modelAI(idx);
        const std::int32_t mode = ai ? ai->mAIMode : 0;
        const bool blocked = isSkillEffNow(idx, BattleSys_Turns_cpp::kBlockingEffects);
        // In modes 2 and 3 the question is whether the member could still act; in the others, the
        // AI's own done flag and the distance decide.
        if (mode == 2 || mode == 3) {
            if (blocked || info.isDefend || BattleScreenCalls::PrepareTime_Now <= 0.0) continue;
            const bool canAtk = isCharCanAtk(idx, false);
            const bool canFatal = isCharCanFatal(idx, false, true);
            const bool canDef = isCharCanDefend(idx);
            const bool aiOn = ai && ai->isAiOn;
            if (aiOn) {
                const bool rush =
                    isEnemy ? EnemyAiRush : (isPveMode() ? GPlayerPrefs::IsPveRush() : GPlayerPrefs::IsPvpRush());
                // With rush on, a member whose only move left is the fatal one is not waited for
                // when IsAnyMemberCanFatal finds nobody.
                if (rush && !canAtk && canFatal && !IsAnyMemberCanFatal(isEnemy, idx)) continue;
                const EAiType type =
                    isEnemy ? EnemyAi[modelToTeamIdx(idx)]
                            : (isPveMode() ? GPlayerPrefs::GetPveAiType(idx) : GPlayerPrefs::GetPvpAiType(idx));
                // A defending type with nothing but its fatal move left counts as done.
                if (type == EAiType::Defend && !canAtk && !canDef && canFatal) continue;
                if (type == EAiType::Attack && info.skill.skillType == 4 && IsAllMemberHpFull(isEnemy, 255)) continue;
            }
            // Being able to defend keeps the round open only without the AI: with canDef alone
            // true, an AI member is done while a manual one returns false below.
            if ((aiOn || !canDef) && !canAtk && !canFatal) continue;
            return false;
        }
        if ((ai && ai->isAIActDone()) || !isAnyInDistance(idx) || info.isDefend || blocked) continue;
        return false;
    }
    // The opposing side must have come to rest too, for instance after being hit.
    return !isAnyMemberActioning(!isEnemy);
}

std::uint16_t BattleSys::getChangePowCost() { return BattleConst::CHANGE_POW_COST; }

bool BattleSys::isNoEnemySplit() {
    // Dead enemies count as well, so one that carries effect 66 still answers false after it has
    // fallen.
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx)
        if ((isCharExist(idx) || isCharDead(idx)) && isHideSkillEff(idx, 66)) return false;
    return true;
}

// Resetting the total after the report keeps the same damage from being counted twice by a later
// call.
void BattleSys::ChkMissionDamage() {
    if (mEnemyTurnDamageHP > 0) GMissionMgr::UpdateMissionCondDamage(mEnemyTurnDamageHP, mBattleMode);
    mEnemyTurnDamageHP = 0;
}

// Looks at every index of the side, dead ones included as long as they have a model; DownEnd
// therefore counts as finished here.
bool BattleSys::isAnyMemberActioning(bool isEnemy) {
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx) {
        const TCharBattleInfo& info = *charInfo(idx);
        if (const ModelAnimController* m = model(idx)) {
            if (BattleSys_Turns_cpp::modelBusy(m)) return true;
            const ECharPhase p = info.mCharPhase;
            if (p != ECharPhase::Idle && p != ECharPhase::Defend && p != ECharPhase::DownEnd) return true;
            if (info.mIsToDownPhase) return true;
        } else if (info.isChangeModel || info.IsSkillChangeModel()) {
            return true;
        }
    }
    return false;
}

bool BattleSys::isAllCharIdle(bool isEnemy) {
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx) {
        const ModelAnimController* m = model(idx);
        if (!m) continue;
        if (BattleSys_Turns_cpp::modelBusy(m)) return false;
        // A fallen fighter's model must stop moving but need not be back at its origin.
        if (!isCharExist(idx)) continue;
        if (!BattleConst::isNearPos(m->Position(), mOriginPos[idx])) return false;
    }
    return true;
}

void BattleSys::AllDashBack() {
    for (std::uint8_t idx = 0; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        if (!isCharExist(idx)) continue;
        // Members still moving get the phase that waits for the start of the dash back, the others
        // go straight to the one that waits for its end.
        const bool busy = BattleSys_Turns_cpp::modelBusy(model(idx));
        BattleCharCtrl::SetCharPhase(idx, busy ? ECharPhase::DashBackWaitStart : ECharPhase::DashBackWaitEnd, 0.0f);
    }
}
