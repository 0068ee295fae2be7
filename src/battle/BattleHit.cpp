#include "battle/BattleHit.h"

#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"

#include <algorithm>
#include <cmath>

void BattleHit::CheckSkillMind(bool isEnemy) {
    BattleLog::call("BattleHit::CheckSkillMind", {isEnemy ? 1.0 : 0.0});
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindCheck, 0.0f);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindActEnd, 0.0f);
}

void BattleHit::MindActEnd() { BattlePhaseCtrl::TurnEndMindCheckEnd(); }

void BattleHit::MindAllHalfActEnd() { BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindActStart, 0.0f); }

void BattleHit::CheckSkillBomb(bool isEnemy) {
    BattleLog::call("BattleHit::CheckSkillBomb", {isEnemy ? 1.0 : 0.0});
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndBombCheck, 0.0f);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndBombActEnd, 0.0f);
}

void BattleHit::BombPhaseWaitActEnd() { BattlePhaseCtrl::TurnEndBombCheckEnd(); }

bool BattleHit::checkSplit(std::uint8_t idx) {
    (void)idx;
    return false;
}
bool BattleHit::isCharBomb(std::uint8_t idx) {
    (void)idx;
    return false;
}

void BattleHit::skillBackToFront(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    BattleLog::call("BattleHit::skillBackToFront", {double(sourceIdx), double(targetIdx)});
}
void BattleHit::skillFrontToBack(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    BattleLog::call("BattleHit::skillFrontToBack", {double(sourceIdx), double(targetIdx)});
}

// ---- stand-ins until the damage formula and the hit bonuses land ----

namespace BattleHit_cpp {

// The proc-free part of the formula the hit rules rely on: the attack term (fixed for 31), drain, reflection and
// the guard's share.
void procs(const std::vector<TBuffInfo>& list, bool attackerList, bool visible, std::uint16_t effID, float raw,
           float& drain, float& reflect, TDamageInfo& r) {
    for (const TBuffInfo& b : std::vector<TBuffInfo>(list)) {
        const float rate = static_cast<float>(b.buffVal1) * 0.0001f;
        if (attackerList && b.buffID == 93 && (effID == 1 || effID == 31)) drain += raw * rate;
        if (attackerList) continue;
        if (b.buffID == 373) reflect += raw * rate;
        if (b.buffID == 372 && visible) {
            r.changeVal = static_cast<std::int32_t>(std::floor(raw * rate));
            r.changeIdx = static_cast<std::uint8_t>(b.buffVal2);
        }
    }
}

}  // namespace BattleHit_cpp

TDamageInfo BattleHit::damageFunc(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isFatal,
                                  bool isTargetOnStage) {
    (void)isFatal;
    (void)isTargetOnStage;
    TDamageInfo r{};
    r.hitColor = 1;
    const SkillRecord skill = skillRecord(skillID, sourceIdx);
    const bool item = sourceIdx == BattleConst::STAND_IDX_ITEM;
    float raw = 0.0f;
    if (skill.effID == 31)
        raw = static_cast<float>(GData::mRandomSeed.next(skill.par[0], skill.par[1] + 1));
    else if (BattleSys::isAtkSkill(skill.effID) && !item)
        raw = static_cast<float>(BattleSys::getCharAtk(sourceIdx, targetIdx));
    float drain = 0.0f;
    float reflect = 0.0f;
    const TCharacter_BattleData* src = BattleSys::charData(sourceIdx);
    const TCharacter_BattleData* tgt = BattleSys::charData(targetIdx);
    if (!item && src && tgt) {
        BattleHit_cpp::procs(src->BuffState, true, true, skill.effID, raw, drain, reflect, r);
        BattleHit_cpp::procs(src->hideBuffState, true, false, skill.effID, raw, drain, reflect, r);
        BattleHit_cpp::procs(tgt->BuffState, false, true, skill.effID, raw, drain, reflect, r);
        BattleHit_cpp::procs(tgt->hideBuffState, false, false, skill.effID, raw, drain, reflect, r);
    }
    if (skill.effID != 65) drain += raw * static_cast<float>(skill.par[3]) * 0.01f;
    r.heal = std::max(0, static_cast<std::int32_t>(std::floor(drain)));
    r.damage = std::max(1, static_cast<std::int32_t>(std::floor(raw - static_cast<float>(r.changeVal))));
    r.reflect = std::max(0, static_cast<std::int32_t>(std::floor(reflect)));
    return r;
}

void BattleHit::skillHitBonus(std::uint16_t skillEffID, const std::array<std::uint16_t, 10>& skillPar,
                              std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage) {
    (void)skillPar;
    BattleLog::call("BattleHit::skillHitBonus",
                    {double(skillEffID), double(sourceIdx), double(targetIdx), isTargetOnStage ? 1.0 : 0.0});
}

void BattleHit::minusHitBonus(std::vector<TBuffInfo>& buffState) {
    for (std::size_t i = 0; i < buffState.size();) {
        if (buffState[i].buffTurn < BattleConst::BUFF_INFINITY) --buffState[i].buffTurn;
        if (buffState[i].buffTurn <= 0)
            buffState.erase(buffState.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}
