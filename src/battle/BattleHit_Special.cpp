// Skill effects of the other kind: launch and slam, SP and action power, hit bonuses, dispels, stand swaps and the
// transform of an enemy.

#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/AudioSys.h"

#include <algorithm>

namespace BattleHit_Special_cpp {

// A rolled amount of these effects: p0..p1 inclusive, at least 1.
std::int32_t amount(std::span<const std::uint16_t> par) {
    // The upper bound of next is exclusive, so the + 1 lets p1 itself come up. A roll of 0 is
    // lifted to 1: par {0, 0} still gives an amount of 1. The span must hold two values, which
    // both callers test first.
    return std::max(GData::mRandomSeed.next(par[0], par[1] + 1), 1);
}

}  // namespace BattleHit_Special_cpp

// Looks the skill up and hands its parameters to one handler by effect id. The sound comes before
// the lookup and the switch, so it plays even when the id has no case or the target is off stage.
void BattleHit::onOther(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage,
                        std::uint16_t hitSound) {
    if (hitSound != 0) AudioSys::Inst()->CreateSoundBox(hitSound);
    const SkillRecord skill = skillRecord(skillID, sourceIdx);
    const std::span<const std::uint16_t> par = skill.par;
    switch (skill.effID) {
        case 73:
        case 74: skillSP(skill.effID, par, targetIdx, isTargetOnStage); break;
        case 80:
        // The target only decides whose action power moves. An off-stage target counts as the
        // player's side whatever its index, because the on-stage test comes first.
        case 81: skillBP(skill.effID, par, isTargetOnStage && targetIdx >= BattleConst::MAX_PEOPLE_NUM); break;
        case 2:
        case 75:
        case 116:
            if (isTargetOnStage) skillFly(sourceIdx, targetIdx, skill.effID, par);
            break;
        case 98:
        case 99:
        case 100:
        case 101: skillHitBonus(skill.effID, skill.par, sourceIdx, targetIdx, isTargetOnStage); break;
        case 90: skillDebuf(par, targetIdx, isTargetOnStage); break;
        case 118: skillRandomDebuf(par, targetIdx, isTargetOnStage); break;
        case 69:
            if (isTargetOnStage) skillBackToFront(sourceIdx, targetIdx);
            break;
        case 374:
            if (isTargetOnStage) skillFrontToBack(sourceIdx, targetIdx);
            break;
        case 300:
            if (isTargetOnStage && targetIdx >= BattleConst::MAX_PEOPLE_NUM) skillChangeChar(targetIdx, par[0], par[1]);
            break;
        default: break;
    }
}

// Id 75 always passes a height of -1, while 2 and 116 roll one from the parameters. The attacker's
// own hidden entries then shift it: those with id 2 add, those with id 75 subtract. With a roll of
// 50, a hidden 2 of 20 and a target weight of 30, id 2 gives 40 and id 116 gives 70.
void BattleHit::skillFly(std::uint8_t sourceIdx, std::uint8_t targetIdx, std::uint16_t skillEffID,
                         std::span<const std::uint16_t> skillPar) {
    if (skillEffID == 75) {
        BattleCharCtrl::Fly(targetIdx, -1.0f, true);
        return;
    }
    if ((skillEffID != 2 && skillEffID != 116) || skillPar.size() < 2) return;
    std::int32_t height = GData::mRandomSeed.next(skillPar[0], skillPar[1] + 1);
    if (const TCharacter_BattleData* src = BattleSys::charData(sourceIdx)) {
        const TBuffCopy hidden = CopyOfBuffs(src->hideBuffState);
        for (const TBuffInfo& b : hidden) {
            if (b.buffID == 2) height += b.buffVal1;
            if (b.buffID == 75) height -= b.buffVal1;
        }
    }
    // Weight counts against id 2 alone; 116 lifts every target equally.
    if (skillEffID == 2) height -= BattleSys::getCharHeavy(targetIdx);
    // A negative result must not reach Fly, where -1 is the value id 75 uses. At 0 the target is
    // not launched.
    height = std::max(height, 0);
    if (height > 0) BattleCharCtrl::Fly(targetIdx, static_cast<float>(height), true);
}

void BattleHit::skillSP(std::uint16_t skillEffID, std::span<const std::uint16_t> skillPar, std::uint8_t targetIdx,
                        bool isTargetOnStage) {
    if (skillPar.size() < 2) return;
    // The roll comes before the id and record tests, so it uses up a number from the shared random
    // source even when nothing changes. Moving it would shift the later rolls.
    const std::int32_t n = BattleHit_Special_cpp::amount(skillPar);
    if (skillEffID != 73 && skillEffID != 74) return;
    const TCharacter_BattleData* rec = BattleSys::charData(targetIdx, isTargetOnStage);
    if (!rec) return;
    const std::int32_t sp = rec->Skill_Now + (skillEffID == 73 ? n : -n);
    // Off stage the index names a reserve slot, which has its own setter; on stage setSp picks the
    // side. The sum is passed as it is, so 30 minus 50 arrives as -20.
    if (!isTargetOnStage)
        BattleSys::SetSupSkill(targetIdx, sp);
    else
        setSp(targetIdx, sp);
}

void BattleHit::skillBP(std::uint16_t skillEffID, std::span<const std::uint16_t> skillPar, bool isEnemy) {
    if (skillPar.size() < 2) return;
    const std::int32_t n = BattleHit_Special_cpp::amount(skillPar);
    if (skillEffID != 80 && skillEffID != 81) return;
    // Widened to 64 bits so that adding it to the current power cannot overflow.
    const std::int64_t delta = skillEffID == 80 ? n : -n;
    // In a PvE battle an amount meant for the enemy side is rolled and then dropped, as only the
    // other modes move the enemy's action power.
    if (!isEnemy)
        BattleSys::SetActBar(std::int64_t{BattleSys::mNowActPower} + delta);
    else if (!BattleSys::isPveMode())
        BattleSys::SetEnemyAct(std::int64_t{BattleSys::mEnemyNowAct} + delta);
}

// One non-zero id is enough to start the change; with both at 0 the fighter stays as it is.
void BattleHit::skillChangeChar(std::uint8_t targetIdx, std::uint16_t charID, std::uint16_t aiID) {
    if (charID != 0 || aiID != 0) BattleCharCtrl::SkillToChar(targetIdx, charID, aiID);
}
