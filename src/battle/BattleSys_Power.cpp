// The three resources a battle spends: each side's action power, every fighter's skill points and hit points.
// The setters clamp what their callers computed, store it and refresh the screen; the counters of lost HP that
// the end reports and the tower's stars read are kept here too.

#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>

namespace BattleSys_Power_cpp {

std::int32_t clampTo(std::int32_t v, std::int32_t max) { return std::min(std::max(v, 0), max); }

// Takes a signed 64-bit value so that an overspent total is still seen as negative: -5 becomes 0
// rather than a huge unsigned number.
std::uint32_t clampPower(std::int64_t v, std::uint32_t max) {
    return static_cast<std::uint32_t>(std::min<std::int64_t>(max, std::max<std::int64_t>(v, 0)));
}

// How much one fighter's buffs move its side's maximum action power.
std::int64_t maxPowerBuffs(const TCharacter_BattleData& rec, std::uint8_t teamSlot, bool isEnemy) {
    std::int64_t delta = 0;
    // In the visible list, 18 raises and 44 lowers the maximum, whatever buffVal2 holds.
    for (const TBuffInfo& b : rec.BuffState) {
        if (b.buffID == 18) delta += b.buffVal1;
        if (b.buffID == 44) delta -= b.buffVal1;
    }
    for (const TBuffInfo& b : rec.hideBuffState) {
        // In the hidden list, buffVal2 is a bit mask of team slots for these two: 5 has bits 0 and
        // 2, so slots 0 and 2 profit, and 0 stands for everyone.
        const bool forSlot = b.buffVal2 == 0 || GFunction::GetBit0_15(b.buffVal2, teamSlot) == 1;
        if (b.buffID == 18 && forSlot) delta += b.buffVal1;
        if (b.buffID == 44 && forSlot) delta -= b.buffVal1;
        if (b.buffID != 350 && b.buffID != 355) continue;
        // For 350 and 355, buffVal2 names an NPC instead of slots. The buff counts while that NPC
        // is on this side of the field, or without condition when it is 0.
        if (b.buffVal2 != 0 && !BattleSys::isNpcOnField(b.buffVal2, isEnemy)) continue;
        // Widened before the minus sign, so the negation is done in 64 bits.
        delta += b.buffID == 350 ? b.buffVal1 : -static_cast<std::int64_t>(b.buffVal1);
    }
    return delta;
}

}  // namespace BattleSys_Power_cpp

// Worked out anew on each call: the level's row plus the buffs of the side's present fighters. The
// limit can therefore move when a fighter falls or a buff ends.
std::uint32_t BattleSys::getMaxActPower(bool isEnemy) {
    // A level of 0 from a start message takes the first row; a level past the table takes the last.
    const std::uint32_t level = std::max<std::uint32_t>(isEnemy ? mEnemyPlayerLv : GData::mRoleData.roleLV, 1);
    // The row count serves as the highest level, which holds as long as the table's keys run from
    // 1 without gaps: level 120 with 100 rows reads row 100.
    const auto rows = static_cast<std::uint32_t>(GData::mPlayerLvDic.size());
    const auto it = GData::mPlayerLvDic.find(static_cast<std::uint16_t>(std::min(level, rows)));
    std::int64_t max = it != GData::mPlayerLvDic.end() ? it->second.bp : 0;
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx)
        if (isCharExist(idx)) max += BattleSys_Power_cpp::maxPowerBuffs(*charData(idx), modelToTeamIdx(idx), isEnemy);
    // The result is at least 1: a base of 10 with 30 taken off gives -20 and comes back as 1.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(max, 1, UINT32_MAX));
}

// Expects the new total, not the change. The maximum is read once, so the value, the forecast and
// the bar agree on it.
void BattleSys::SetActBar(std::int64_t newActPow) {
    const std::uint32_t max = getMaxActPower(false);
    mNowActPower = BattleSys_Power_cpp::clampPower(newActPow, max);
    // The forecast for the next recovery is capped as well: 80 with a recovery of 30 and a maximum
    // of 100 shows 100. The sum is made in 64 bits, so it cannot wrap.
    const std::uint32_t next = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{mNowActPower} + getActPowerRecovery(false), max));
    BattleScreenCalls::UIport_SetFirePower(static_cast<float>(mNowActPower), static_cast<float>(next),
                                           static_cast<float>(max));
    // The ready marks of my fighters are checked again after each change of power.
    checkFatalEff();
}

// Mirrors SetActBar for the other side, whose power has no bar to refresh here; the new value is
// only logged.
void BattleSys::SetEnemyAct(std::int64_t newActPow) {
    mEnemyNowAct = BattleSys_Power_cpp::clampPower(newActPow, getMaxActPower(true));
    BattleLog::call("BattleSys::SetEnemyAct", {double(mEnemyNowAct)});
}

void BattleSys::checkFatalEff() {
    // Stands without a fighter have their mark switched off, so none is left over from a fallen
    // member.
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) {
        if (isCharExist(idx))
            checkFatalEff(idx);
        else
            BattleScreenCalls::UIport_CharacterBoxMaxSkill(idx, false);
    }
}

void BattleSys::checkFatalEff(std::uint8_t idx) {
    // One answer drives both the box and the model's effect, so the two cannot disagree.
    const bool ready = isCharCanFatal(idx, false, false);
    BattleScreenCalls::UIport_CharacterBoxMaxSkill(idx, ready);
    if (ModelAnimController* m = model(idx)) m->ShowSpFullEffect(ready);
}

// Takes the new total and keeps it between 0 and Skill_Max, then redraws the box and the ready
// mark.
void BattleSys::SetMyTeamSkill(std::uint8_t idx, std::int32_t spNow) {
    if (idx >= BattleConst::MAX_PEOPLE_NUM) return;
    TCharacter_BattleData& d = BattleTeam[idx];
    d.Skill_Now = std::max(0, std::min(spNow, d.Skill_Max));
    BattleScreenCalls::UIport_UpdateBoxData_One(idx);
    checkFatalEff(idx);
}

void BattleSys::SetMyTeamSkillMax(std::uint8_t idx) {
    if (idx >= BattleConst::MAX_PEOPLE_NUM) return;
    SetMyTeamSkill(idx, BattleTeam[idx].Skill_Max);
}

// The enemy has no skill box, so nothing is redrawn. An index without a record is ignored.
void BattleSys::SetEnemySkill(std::uint8_t idx, std::int32_t spNow) {
    if (idx < BattleConst::MAX_PEOPLE_NUM) return;
    if (TCharacter_BattleData* d = charData(idx)) d->Skill_Now = std::max(0, std::min(spNow, d->Skill_Max));
}

void BattleSys::SetSupSkill(std::uint8_t idx, std::int32_t spNow) {
    // Bench indices follow the field's: 6 is slot 0. For an index below 6 the subtraction wraps
    // round, which is why idx itself is tested too.
    const std::size_t slot = static_cast<std::size_t>(idx) - BattleConst::MAX_PEOPLE_NUM;
    if (idx < BattleConst::MAX_PEOPLE_NUM || slot >= SupTeam.size()) return;
    SupTeam[slot].Skill_Now = std::max(0, std::min(spNow, SupTeam[slot].Skill_Max));
}

void BattleSys::SetSupHPBar(std::uint8_t idx, std::int32_t hpNow) {
    const std::size_t slot = static_cast<std::size_t>(idx) - BattleConst::MAX_PEOPLE_NUM;
    if (idx < BattleConst::MAX_PEOPLE_NUM || slot >= SupTeam.size()) return;
    SupTeam[slot].Hp_Now = BattleSys_Power_cpp::clampTo(hpNow, SupTeam[slot].Hp_Max);
}

void BattleSys::SetMyTeamHPBar(std::uint8_t idx, std::int32_t hpNow) {
    if (idx >= BattleConst::MAX_PEOPLE_NUM) return;
    TCharacter_BattleData& d = BattleTeam[idx];
    // Kept because the loss is counted from the clamped result: a blow of 500 on a fighter with
    // 120 left counts as 120.
    const std::int32_t old = d.Hp_Now;
    d.Hp_Now = BattleSys_Power_cpp::clampTo(hpNow, getCharMaxHp(idx));
    // The whole loss counts even when the tutorial's HP lock puts the fighter back on its feet afterwards.
    if (d.Hp_Now < old) mTeamLossTotalHP += old - d.Hp_Now;
    // The tutorial's locks come after the count and before the redraw, so the screen shows the hit
    // points they leave.
    UI_NoviceTeaching::CheckLockHp(idx);
    UI_NoviceTeaching::CheckLockHpFirstTime(idx);
    BattleScreenCalls::UIport_UpdateBoxData_One(idx);
    BattleScreenCalls::UIport_EnemyHpBarControl_One(idx);
}

void BattleSys::SetEnemyHPBar(std::uint8_t idx, std::int32_t hpNow) {
    if (idx < BattleConst::MAX_PEOPLE_NUM) return;
    TCharacter_BattleData* d = charData(idx);
    if (!d) return;
    const std::int32_t old = d->Hp_Now;
    d->Hp_Now = BattleSys_Power_cpp::clampTo(hpNow, getCharMaxHp(idx));
    // A battle of win kind 8 is won by surviving it: its last wave's boss cannot fall.
    if (mWinKind == 8 && mNowWave >= mMaxWave && d->IsBoss && d->Hp_Now < 1) d->Hp_Now = 1;
    // Passes the signed change: a hit that takes 200 arrives as -200 and healing as a positive
    // number.
    ConnectBattle::addHitHp(idx, d->Hp_Now - old);
    if (d->Hp_Now < old) mEnemyLossTotalHP += old - d->Hp_Now;
    // The two totals differ on healing. After a loss of 200 and a healing of 50, mEnemyLossTotalHP
    // is 200 and mEnemyLossTotalTrueHP is 150.
    mEnemyLossTotalTrueHP += old - d->Hp_Now;
    UI_NoviceTeaching::CheckLockHp(idx);
    UI_NoviceTeaching::CheckLockHpFirstTime(idx);
    BattleScreenCalls::UIport_EnemyHpBarControl_One(idx);
    BattleScreenCalls::Info_BossState_BaseData(idx);
}

// Brings a fighter's model, action record and AI back to the start. It sets no hit points itself.
void BattleSys::setCharReborn(std::uint8_t idx) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info) return;
    ModelAnimController* m = model(idx);
    if (m) {
        // Undoes the collider switch that showSavedState makes for a fallen fighter.
        m->boxColliderSwitch(true);
        if (m->modAI) m->modAI->setEnabled(true);
    }
    *info = TCharBattleInfo{};
    if (idx < BattleConst::MAX_PEOPLE_NUM) {
        // The record has just been wiped, so the first attack is entered again; the bar below goes
        // back to position 1 to match.
        info->skill = getAtkID(idx, 0);
        if (m) m->ResetCurAtkAniIdx();
        setMyTeamAtkBar(idx, 1, getCharCostBp(idx));
        BattleScreenCalls::UIport_CharacterBoxStateSet(idx, 0);
        checkAllMask(idx);
        setCharIdle(idx);
        BattleCharCtrl::SetCharIdlePhase(idx);
        // My fighter's AI follows the current isClickAI setting and does not simply resume.
        aiOnOff(isClickAI(), idx);
    } else {
        if (m) m->ResetCurAtkAniIdx();
        setCharIdle(idx);
        BattleCharCtrl::SetCharIdlePhase(idx);
        // An enemy has no bar or box to reset; its AI timing starts over instead.
        if (AI* ai = modelAI(idx)) ai->resetTime();
    }
    BattleCharCtrl::Fly(idx, 0.1f, false);
    BattleLog::call("BattleSys::setCharReborn", {double(idx)});
}

// Fallen or absent fighters and the one in except do not count, so a side with nobody else left
// gives true.
bool BattleSys::IsAllMemberHpFull(bool isEnemy, std::uint8_t except) {
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx)
        if (idx != except && isCharExist(idx) && charData(idx)->Hp_Now < charData(idx)->Hp_Max) return false;
    return true;
}

// The same six stands as memberStands, as a vector.
std::vector<std::uint8_t> BattleSys::getMemberList(bool isEnemy) {
    const auto stands = memberStands(isEnemy);
    return {stands.begin(), stands.end()};
}

// Lists the stands without looking at who is on them: 0 to 5 for my side, 6 to 11 for the enemy,
// in rising order. Callers must check for themselves whether a fighter is there.
std::array<std::uint8_t, BattleConst::MAX_PEOPLE_NUM> BattleSys::memberStands(bool isEnemy) {
    // The enemy's single-cell stands only: a multi-cell body is reached through the lock.
    const std::uint8_t first = isEnemy ? BattleConst::MAX_PEOPLE_NUM : 0;
    std::array<std::uint8_t, BattleConst::MAX_PEOPLE_NUM> stands{};
    for (std::uint8_t i = 0; i < BattleConst::MAX_PEOPLE_NUM; ++i) stands[i] = static_cast<std::uint8_t>(first + i);
    return stands;
}
