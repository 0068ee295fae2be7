#include "battle/BattleHit.h"

#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "rules/GFunction.h"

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

void BattleHit::minusBufState(std::uint8_t idx, bool isCheckBuffEft) {
    BattleLog::call("BattleHit::minusBufState", {double(idx), isCheckBuffEft ? 1.0 : 0.0});
}
void BattleHit::checkBufEffect(std::uint8_t idx, const TBuffInfo& buffInfo) {
    BattleLog::call("BattleHit::checkBufEffect", {double(idx), double(buffInfo.buffID)});
}
void BattleHit::checkStatusEffect(std::uint8_t idx) { BattleLog::call("BattleHit::checkStatusEffect", {double(idx)}); }
void BattleHit::closeAllStatusEffect(std::uint8_t idx) {
    BattleLog::call("BattleHit::closeAllStatusEffect", {double(idx)});
}
void BattleHit::clearBufState(std::uint8_t idx, bool isOnStage) {
    BattleLog::call("BattleHit::clearBufState", {double(idx), isOnStage ? 1.0 : 0.0});
}
bool BattleHit::checkSplit(std::uint8_t idx) {
    (void)idx;
    return false;
}
bool BattleHit::isCharBomb(std::uint8_t idx) {
    (void)idx;
    return false;
}

BattleHit::EBuffParmsKind BattleHit::GetBuffParmsKind(std::uint16_t skillEffID) {
    using K = EBuffParmsKind;
    struct Span {
        std::uint16_t from, to;
        K kind;
    };
    // clang-format off
    static constexpr Span kSpans[]{
        {0, 57, K::Min_Max_Turn}, {58, 62, K::X_X_Turn}, {63, 64, K::Min_Max_Turn}, {67, 68, K::X_X_Turn},
        {70, 70, K::Prop_SkillID_Turn}, {78, 79, K::Min_Max_Turn}, {91, 91, K::Prof_X_X_Turn},
        {92, 92, K::Min_Max_Parms_Turn}, {93, 93, K::Min_Max_X_Turn}, {102, 113, K::Min_Max_Parms_Turn},
        {117, 117, K::Min_Max_Turn}, {120, 125, K::Min_Max_Turn}, {127, 132, K::Min_Max_Turn},
        {133, 136, K::Min_Max_Turn_EProf_MProf}, {137, 140, K::Min_Max_Turn}, {150, 160, K::Min_Max_Turn},
        {163, 163, K::Prop_SkillID_Turn}, {164, 173, K::Min_Max_Turn}, {174, 174, K::X_X_Turn},
        {178, 178, K::X_X_Turn}, {179, 184, K::Min_Max_Turn}, {200, 253, K::Min_Max_Turn},
        {357, 357, K::Min_Max_Turn}, {358, 358, K::Min_Max_Turn_SrcHpMax}, {359, 359, K::Min_Max_Turn_SrcAtk},
        {360, 360, K::Min_Max_Turn_SrcDef}, {361, 361, K::Min_Max_Turn_SrcHpMax}, {362, 362, K::Min_Max_Turn_SrcAtk},
        {363, 363, K::Min_Max_Turn_SrcDef}, {364, 364, K::Min_Max_Turn_SrcHpMax}, {365, 365, K::Min_Max_Turn_SrcAtk},
        {366, 366, K::Min_Max_Turn_SrcDef}, {367, 367, K::Min_Max_Turn_SrcHpMax}, {368, 368, K::Min_Max_Turn_SrcAtk},
        {369, 369, K::Min_Max_Turn_SrcDef}, {370, 371, K::Prop_SkillID_Turn}, {372, 372, K::Min_Max_Parms_Turn},
        {373, 373, K::Min_Max_Turn}, {376, 376, K::X_X_Turn}};
    // clang-format on
    for (const Span& s : kSpans)
        if (skillEffID >= s.from && skillEffID <= s.to) return s.kind;
    return K::Undefined;
}

void BattleHit::onBuff(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isCrystal,
                       bool isTargetOnStage, std::uint16_t hitSound) {
    BattleLog::call("BattleHit::onBuff", {double(skillID), double(sourceIdx), double(targetIdx), isCrystal ? 1.0 : 0.0,
                                          isTargetOnStage ? 1.0 : 0.0, double(hitSound)});
}

void BattleHit::onOther(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage,
                        std::uint16_t hitSound) {
    BattleLog::call("BattleHit::onOther", {double(skillID), double(sourceIdx), double(targetIdx),
                                           isTargetOnStage ? 1.0 : 0.0, double(hitSound)});
    const bool isItem = sourceIdx == BattleConst::STAND_IDX_ITEM;
    const std::uint16_t eff =
        isItem ? GFunction::GetItemData(skillID).skillEffID : GFunction::GetSkillData(skillID).skillEffID;
    const std::array<std::uint16_t, 10> par =
        isItem ? GFunction::GetItemData(skillID).skillPar : GFunction::GetSkillData(skillID).skillPar;
    if (eff >= 98 && eff <= 101) skillHitBonus(eff, par, sourceIdx, targetIdx, isTargetOnStage);
}
