// The damage formula: the outcome of one damage hit, computed in single precision in the order the game computes
// it (basis-point products first, one floor at the end) so that every client of a battle reaches the same numbers.

#include "battle/BattleHit.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace BattleHit_Damage_cpp {

constexpr std::uint8_t kItem = BattleConst::STAND_IDX_ITEM;

int roll(int lo, int hiExclusive) { return GData::mRandomSeed.next(lo, hiExclusive); }

bool isShareOfHp(std::uint16_t e) { return e >= 94 && e <= 97; }

// The combo tier bonus of the n-th hit in a row.
float comboBonus(int n) {
    if (n >= BattleConst::COMBO_FANTASTIC) return BattleConst::COMBO_FANTASTIC_UP;
    if (n >= BattleConst::COMBO_AMAZING) return BattleConst::COMBO_AMAZING_UP;
    if (n >= BattleConst::COMBO_FEVER) return BattleConst::COMBO_FEVER_UP;
    if (n >= BattleConst::COMBO_BURST) return BattleConst::COMBO_BURST_UP;
    return 0.0f;
}

// Occupations 1, 3, 4 and 2 form a cycle in which each beats the next: 2 advantage, 1 disadvantage, 0 neither.
int occupationMatch(std::uint8_t attacker, std::uint8_t target) {
    static constexpr std::array<std::uint8_t, 4> kCycle{1, 3, 4, 2};
    const auto at = std::find(kCycle.begin(), kCycle.end(), attacker);
    if (at == kCycle.end()) return 0;
    const std::size_t i = static_cast<std::size_t>(at - kCycle.begin());
    if (kCycle[(i + 1) % 4] == target) return 2;
    if (kCycle[(i + 3) % 4] == target) return 1;
    return 0;
}

// The ids of the bonus buffs of one list's owner, each compared with a field of the other fighter's character.
struct BonusIds {
    std::uint16_t npcPlus, racePlus, sexPlus, occuPlus;  // each minus id is the plus id + 1
};
constexpr BonusIds kAttackerBonus{102, 106, 110, 133};
constexpr BonusIds kTargetBonus{104, 108, 112, 135};

// One pass of the bonus buffs over a copy of one list, adding to M entry by entry. Only the attacker's hidden list
// with a fatal hit counts 185 and 186, which compare with nothing.
void addBonus(float& M, const std::vector<TBuffInfo>& buffState, const BonusIds& ids, const TBattleCharData& other,
              bool withFatal) {
    const TBuffCopy list = CopyOfBuffs(buffState);
    for (const TBuffInfo& b : list) {
        const float v = static_cast<float>(b.buffVal1) * 0.0001f;
        if (withFatal && b.buffID == 185) M += v;
        if (withFatal && b.buffID == 186) M -= v;
        const std::pair<std::uint16_t, std::uint16_t> rows[] = {{ids.npcPlus, other.npcID},
                                                                {ids.racePlus, other.race},
                                                                {ids.sexPlus, other.sex},
                                                                {ids.occuPlus, other.occuType}};
        for (const auto& [plus, field] : rows) {
            if (b.buffVal2 != field) continue;
            if (b.buffID == plus) M += v;
            if (b.buffID == plus + 1) M -= v;
        }
    }
}

// A skill that a buff sets off, from caster onto target, by its kind.
void fire(std::uint16_t skillID, std::uint8_t caster, std::uint8_t target) {
    const std::uint16_t eff = GFunction::GetSkillData(skillID).skillEffID;
    if (BattleSys::isBuffSkill(eff))
        BattleHit::onBuff(skillID, caster, target, false, true, 0);
    else if (BattleSys::isOtherSkill(eff))
        BattleHit::onOther(skillID, caster, target, true, 0);
}

}  // namespace BattleHit_Damage_cpp

std::int32_t BattleHit::GetClassDmgUp() {
    const EBattle mode = BattleSys::battleMode();
    if (mode != EBattle::Class && mode != EBattle::ClassTrain) return 0;
    const std::int32_t t = BattleSys::totalTurnNum;
    if (t < 4) return 0;
    if (t == 4) return 10;
    return 20 * t - 80;
}

TDamageInfo BattleHit::damageFunc(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isFatal,
                                  bool isTargetOnStage) {
    TDamageInfo info;
    info.hitColor = 1;

    const bool isItem = sourceIdx == BattleHit_Damage_cpp::kItem;
    std::uint16_t e = 0;
    std::array<std::uint16_t, 10> par{};
    std::uint8_t hitCount = 0;
    if (isItem) {
        const TItem item = GFunction::GetItemData(skillID);
        e = item.skillEffID;
        par = item.skillPar;
        hitCount = item.hitCount;
    } else {
        const TSkill skill = GFunction::GetSkillData(skillID);
        e = skill.skillEffID;
        par = skill.skillPar;
        hitCount = skill.hitCount;
    }

    // The item stand and an index of no fighter have no record: every term of theirs is 0. A bench target (off
    // the stage) is read from its bench record throughout, never from the enemy on that stand.
    static const TCharacter_BattleData kNone{};
    const TCharacter_BattleData* srcRec = BattleSys::charData(sourceIdx);
    const TCharacter_BattleData* tgtRec = BattleSys::charData(targetIdx, isTargetOnStage);
    const TCharacter_BattleData& src = srcRec ? *srcRec : kNone;
    const TCharacter_BattleData& tgt = tgtRec ? *tgtRec : kNone;
    const TBattleCharData tgtChar =
        isTargetOnStage ? BattleSys::getBattleCharData(targetIdx) : GFunction::GetBattleCharData(tgt.CardId);

    // Base terms.
    float W = 0.0f, V = 0.0f, U = 1.0f, S = 1.0f, M = 1.0f;
    switch (e) {
        case 1:
        case 65:
        case 115: {
            W = isItem ? 0.0f : static_cast<float>(BattleSys::getCharAtk(sourceIdx, targetIdx));
            V = isTargetOnStage ? static_cast<float>(BattleSys::getCharDef(targetIdx))
                                : static_cast<float>(
                                      GFunction::GetCharDef(tgtChar.def, tgt.Level, tgtChar.rareVal, tgt.BreakCount));
            S = static_cast<float>(par[2]) * 0.001f;
            U = static_cast<float>(BattleHit_Damage_cpp::roll(par[0], par[1] + 1)) * 0.01f;
            const std::int32_t chance = BattleSys::getCharCritical(sourceIdx) + BattleSys::getCharBeCritical(tgt);
            if (BattleHit_Damage_cpp::roll(0, 10000) < std::max(chance, 0)) {
                info.hitColor = 3;
                const std::int32_t bonus =
                    BattleSys::getCharCriticalDamage(sourceIdx) + BattleSys::getCharBeCriticalDamage(tgt);
                M = 1.0f + static_cast<float>(std::max(bonus, 0)) * 0.0001f;
            }
            break;
        }
        case 31: W = static_cast<float>(BattleHit_Damage_cpp::roll(par[0], par[1] + 1)); break;
        case 94:
        case 95: {
            const float share = static_cast<float>(BattleHit_Damage_cpp::roll(par[0], par[1] + 1)) * 0.0001f;
            const std::int32_t hpMax = isTargetOnStage ? BattleSys::getCharMaxHp(targetIdx) : tgt.Hp_Max;
            W = share * static_cast<float>(hpMax);
            break;
        }
        case 96:
        case 97:
            W = static_cast<float>(BattleHit_Damage_cpp::roll(par[0], par[1] + 1)) * 0.0001f *
                static_cast<float>(tgt.Hp_Now);
            break;
        default: break;
    }

    // Situation factors.
    float Df = 1.0f;
    if (isTargetOnStage && e != 94 && e != 96) {
        if (!BattleHit_Damage_cpp::isShareOfHp(e)) {
            const float b = BattleHit_Damage_cpp::comboBonus(BattleScreenCalls::UIport_ComboCountGet() + 1);
            if (b > 0.0f) {
                info.comboUp = static_cast<std::int32_t>((b + 1.0f) * 100.0f);
                M += b;
            }
            const ModelAnimController* model = BattleSys::model(targetIdx);
            static constexpr std::array<std::uint16_t, 1> kStayGrounded{62};
            if (model && model->isOnFly() && !BattleSys::isSkillEffNow(targetIdx, kStayGrounded) &&
                !BattleSys::isHideSkillEff(targetIdx, kStayGrounded[0])) {
                info.hitColor = info.hitColor == 3 ? 5 : 4;
                const std::int32_t bonus =
                    BattleSys::getCharFlyDamage(sourceIdx) + BattleSys::getCharBeFlyDamage(targetIdx);
                M += static_cast<float>(std::max(bonus, 0)) * 0.0001f;
            }
            if (e != 65 && isFatal) {
                const TCharBattleInfo* srcInfo = BattleSys::charInfo(sourceIdx);
                if (srcInfo) M += srcInfo->bfDamageUp;
            }
        }
        const TCharBattleInfo* tgtInfo = BattleSys::charInfo(targetIdx);
        if (tgtInfo && tgtInfo->isDefend) {
            const float d = static_cast<float>(BattleSys::getCharDefDamage(targetIdx)) * 0.0001f;
            Df = e == 115 ? 1.0f + d : 1.0f - d;
        }
    }

    // Occupation and bonus buffs.
    if (!isItem && !BattleHit_Damage_cpp::isShareOfHp(e)) {
        const TBattleCharData srcChar = BattleSys::getBattleCharData(sourceIdx);
        info.occuKind = BattleHit_Damage_cpp::occupationMatch(BattleSys::getAtkOccuType(sourceIdx), tgtChar.occuType);
        if (info.occuKind == 2) M += BattleConst::OCCU_DAMAGE_UP;
        if (info.occuKind == 1) M -= BattleConst::OCCU_DAMAGE_DOWN;
        BattleHit_Damage_cpp::addBonus(M, src.BuffState, BattleHit_Damage_cpp::kAttackerBonus, tgtChar, false);
        BattleHit_Damage_cpp::addBonus(M, tgt.BuffState, BattleHit_Damage_cpp::kTargetBonus, srcChar, false);
        BattleHit_Damage_cpp::addBonus(M, src.hideBuffState, BattleHit_Damage_cpp::kAttackerBonus, tgtChar, isFatal);
        BattleHit_Damage_cpp::addBonus(M, tgt.hideBuffState, BattleHit_Damage_cpp::kTargetBonus, srcChar, false);
    }

    // Raw damage: the formula, or a tenth of the attack term spread over the skill's hits when that is more.
    const float C = static_cast<float>(GetClassDmgUp() + 100) * 0.01f;
    const float h = static_cast<float>(std::max<std::uint8_t>(hitCount, 1));
    float raw = W - 0.5f * V;
    raw *= S;
    raw *= U;
    raw *= std::max(M, 0.0f);
    raw *= Df;
    raw *= C;
    float floorTerm = W * 0.1f;
    floorTerm *= Df;
    floorTerm *= C;
    floorTerm /= h;
    raw = std::max(raw, floorTerm);

    // Procs, drain, reflect and guard share. The lists are copies: a proc may change them.
    float drain = 0.0f, reflect = 0.0f;
    if (!isItem) {
        for (const std::vector<TBuffInfo>* owned : {&src.BuffState, &src.hideBuffState}) {
            const TBuffCopy list = CopyOfBuffs(*owned);
            for (const TBuffInfo& b : list) {
                if (b.buffID == 70) {
                    if (BattleHit_Damage_cpp::roll(0, 100) < b.buffVal1)
                        BattleHit_Damage_cpp::fire(b.buffVal2, sourceIdx, targetIdx);
                } else if (b.buffID == 93 && (e == 1 || e == 31)) {
                    drain += raw * static_cast<float>(b.buffVal1) * 0.0001f;
                }
            }
        }
        for (const std::vector<TBuffInfo>* owned : {&tgt.BuffState, &tgt.hideBuffState}) {
            const TBuffCopy list = CopyOfBuffs(*owned);
            const bool isVisible = owned == &tgt.BuffState;
            for (const TBuffInfo& b : list) {
                if (b.buffID == 370) {
                    if (BattleHit_Damage_cpp::roll(0, 100) < b.buffVal1)
                        BattleHit_Damage_cpp::fire(b.buffVal2, targetIdx, targetIdx);
                } else if (b.buffID == 163) {
                    if (BattleHit_Damage_cpp::roll(0, 100) < b.buffVal1)
                        BattleHit_Damage_cpp::fire(b.buffVal2, targetIdx, sourceIdx);
                } else if (b.buffID == 373) {
                    reflect += raw * static_cast<float>(b.buffVal1) * 0.0001f;
                } else if (b.buffID == 372 && isVisible) {
                    info.changeVal =
                        static_cast<std::int32_t>(std::floor(raw * static_cast<float>(b.buffVal1) * 0.0001f));
                    info.changeIdx = static_cast<std::uint8_t>(b.buffVal2);
                }
            }
        }
    }
    if (e == 65)
        drain = 0.0f;
    else
        drain += raw * static_cast<float>(par[3]) * 0.01f;

    info.heal = std::max(0, static_cast<std::int32_t>(std::floor(drain)));
    info.damage = std::max(1, static_cast<std::int32_t>(std::floor(raw - static_cast<float>(info.changeVal))));
    info.reflect = std::max(0, static_cast<std::int32_t>(std::floor(reflect)));
    return info;
}
