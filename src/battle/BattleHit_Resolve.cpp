// Damage and heal hits carried out: the formula's outcome applied to both fighters, their sides and the screen.

#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Utf.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace BattleHit_Resolve_cpp {

// The upper range alone is not enough: an index above my side that belongs to no fighter must not
// count as an enemy.
bool isEnemyIdx(std::uint8_t idx) { return idx >= BattleConst::MAX_PEOPLE_NUM && BattleIndex::isFighterIdx(idx); }

// Hits of my side, and of the enemy outside the modes where the computer plays it, drop crystals.
bool dropsCrystals(std::uint8_t sourceIdx) {
    return sourceIdx < BattleConst::MAX_PEOPLE_NUM || (isEnemyIdx(sourceIdx) && !BattleSys::isPveMode());
}

// The tutorial's first battle keeps its enemy standing through these steps.
constexpr std::int32_t kNoviceLockFirst = 201005;
constexpr std::int32_t kNoviceLockLast = 201008;

// The hit reaction's look: the hit effect (the skill's own, else the attacker's weapon's) and the hit sound. The
// sideways and depth jitter are cosmetic and come from the engine's generator, so they never move a rule's roll.
void showHit(std::uint8_t targetIdx, std::uint8_t sourceIdx, std::uint16_t hitSound, std::string_view hitEffName,
             const engine::Vec3& hitEffPos, const engine::Vec3& hitEffRot) {
    // An attacker without a record falls back to weapon 0 for its effect and sound.
    const TCharacter_BattleData* src = BattleSys::charData(sourceIdx);
    const TWeapon weapon = GFunction::GetWeaponData(src ? src->weaponID : 0);
    const double d1 = engine::random().nextDouble();
    const double d2 = engine::random().nextDouble();
    ModelAnimController* m = BattleSys::model(targetIdx);
    if (m && GPlayerPrefs::IsShowHitEffect()) {
        const std::string weaponEffect = engine::text::toUtf8(weapon.effectName.view());
        const std::string_view name = !hitEffName.empty() ? hitEffName : std::string_view(weaponEffect);
        if (!name.empty()) {
            // With both draws in 0 to 1, x moves by -25 to +25 and z by 0 to +50, while y stays as
            // given. Draws of 0.5 and 0.5 give x + 0 and z + 25.
            const engine::Vec3 offset{static_cast<float>(double(hitEffPos.x) + (d1 * 50.0 - 25.0)), hitEffPos.y,
                                      static_cast<float>(double(hitEffPos.z) + d2 * 50.0)};
            EffectManager::PlayEft(name, m->HitTransform(), m->WorldTransform(), m, offset, hitEffRot, engine::Vec3{},
                                   targetIdx < BattleConst::MAX_PEOPLE_NUM, m->Position().y, ERenderLayer::HitEff);
        }
    }
    // The sound does not depend on the hit effect setting or on a model being there. The skill's
    // own sound wins, and the weapon's is used only when that is 0.
    if (hitSound != 0)
        AudioSys::Inst()->CreateSoundBox(hitSound);
    else if (weapon.hitSound != 0)
        AudioSys::Inst()->CreateSoundBox(weapon.hitSound);
}

// A guard's share of a hit, or reflected damage: a plain loss shown as damage, a fall without a killer.
void takeShare(std::uint8_t idx, std::int32_t amount) {
    // Does not pass through onDamage, so a share raises no combo, gives no SP and cannot be
    // reflected or shared again. HP is set before downIfFallen, which has to see the new value.
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!rec) return;
    BattleScreenCalls::UIport_DamageNumber_Control(idx, 1, amount, 0);
    BattleHit::setHp(idx, rec->Hp_Now - amount);
    BattleHit::downIfFallen(idx);
}

// Works on a copy of the chosen list and stores it back, so the same code serves all four bonus
// lists. A missing record, such as that of an attacker that is no fighter, is skipped.
void countDown(std::vector<TBuffInfo> TCharacter_BattleData::*list, TCharacter_BattleData* rec) {
    if (!rec) return;
    std::vector<TBuffInfo> bonuses = rec->*list;
    BattleHit::minusHitBonus(bonuses);
    rec->*list = std::move(bonuses);
}

}  // namespace BattleHit_Resolve_cpp

// Order matters throughout: the outcome is computed first, then SP, combo, crystals and bonus
// counts are settled, then the target loses HP, and only then do drain, reflect and guard shares
// reach the other fighters.
void BattleHit::onDamage(std::uint8_t targetIdx, std::uint8_t sourceIdx, std::int32_t skillID, bool isFatal,
                         std::uint16_t hitSound, std::string_view hitEffName, const engine::Vec3& hitEffPos,
                         const engine::Vec3& hitEffRot, float freezeTime) {
    (void)freezeTime;
    TCharacter_BattleData* target = BattleSys::charData(targetIdx);
    TCharBattleInfo* targetInfo = BattleSys::charInfo(targetIdx);
    if (!target || !targetInfo) {
        engine::logf(engine::LogLevel::Warning, "BattleHit", "onDamage: no fighter {} (skill {} from {})", targetIdx,
                     skillID, sourceIdx);
        return;
    }
    TCharacter_BattleData* source = BattleSys::charData(sourceIdx);
    // The return value decides only whether the hit is shown and heard; the damage below is
    // applied either way.
    if (BattleCharCtrl::Hit(targetIdx, 0.0f))
        BattleHit_Resolve_cpp::showHit(targetIdx, sourceIdx, hitSound, hitEffName, hitEffPos, hitEffRot);

    // The formula can set off buff skills of either fighter before it returns, so HP is read after
    // this call and not before.
    const TDamageInfo info = damageFunc(skillID, sourceIdx, targetIdx, isFatal, true);
    // Adds the full computed damage, even when it exceeds the HP the enemy has left.
    if (sourceIdx < BattleConst::MAX_PEOPLE_NUM && targetIdx >= BattleConst::MAX_PEOPLE_NUM)
        BattleSys::mEnemyTurnDamageHP += info.damage;

    // SP for being hit, once per attack of each attacker: the flag is the attacker's info index, so every cell of a
    // large enemy counts as the one attacker it is.
    const std::uint8_t attacker = BattleSys::modelToInfoIdx(sourceIdx);
    // An attacker index beyond the flag array gives no SP instead of reading past its end.
    if (attacker < targetInfo->isFirstHit.size() && !targetInfo->isFirstHit[attacker]) {
        targetInfo->isFirstHit[attacker] = true;
        setSp(targetIdx, target->Skill_Now + BattleSys::getSpPlusHit(targetIdx));
    }
    if (ModelAnimController* m = BattleSys::model(targetIdx); m && m->isOnFly()) m->flyContinue();

    const bool mineOnEnemy = sourceIdx < BattleConst::MAX_PEOPLE_NUM && targetIdx >= BattleConst::MAX_PEOPLE_NUM;
    const bool enemyOnMine = BattleHit_Resolve_cpp::isEnemyIdx(sourceIdx) && targetIdx < BattleConst::MAX_PEOPLE_NUM;
    // The combo is raised after damageFunc, which is why the formula looks up the tier for the
    // current count plus one. Hits of the enemy on my side count only outside the PvE modes.
    if (mineOnEnemy || (!BattleSys::isPveMode() && enemyOnMine))
        BattleScreenCalls::UIport_ComboControl(1, info.comboUp);
    if (!isFatal && BattleHit_Resolve_cpp::dropsCrystals(sourceIdx))
        BattleSys::dropCrystal(targetIdx, sourceIdx, skillRecord(skillID, sourceIdx).crysDrop);
    // Counted down only now, so the hit just computed still had the bonuses it uses up.
    BattleHit_Resolve_cpp::countDown(&TCharacter_BattleData::hitBonusState, source);
    BattleHit_Resolve_cpp::countDown(&TCharacter_BattleData::beHitBonusState, target);
    BattleScreenCalls::UIport_DamageNumber_Control(targetIdx, info.hitColor, info.damage, info.occuKind);

    // Kept to tell the hit that fells the target from one that lands on a target already down.
    const std::int32_t hpBefore = target->Hp_Now;
    setHp(targetIdx, target->Hp_Now - info.damage);
    // HP is put back to 1 before the fall test below, so the locked enemy never enters its down
    // phase.
    if (targetIdx >= BattleConst::MAX_PEOPLE_NUM && GData::mIsNovice && target->Hp_Now <= 0 &&
        UI_NoviceTeaching::mCurrentStep >= BattleHit_Resolve_cpp::kNoviceLockFirst &&
        UI_NoviceTeaching::mCurrentStep <= BattleHit_Resolve_cpp::kNoviceLockLast)
        target->Hp_Now = 1;
    if (target->Hp_Now < 1) {
        // Only the hit that takes HP from 1 or more to below 1 names its attacker here; later hits
        // on the fallen target leave that entry alone.
        if (hpBefore >= 1) targetInfo->bombTarget = sourceIdx;
        BattleCharCtrl::Down(targetIdx);
    }

    // Drain comes before reflect. An attacker at 20 HP with 10 drained and 25 reflected ends at 5,
    // while the other order would have it fall first.
    if (info.heal >= 1 && source) {
        BattleScreenCalls::UIport_DamageNumber_Control(sourceIdx, 2, info.heal, 0);
        setHp(sourceIdx, source->Hp_Now + info.heal);
    }
    if (info.reflect >= 1 && source) BattleHit_Resolve_cpp::takeShare(sourceIdx, info.reflect);
    if (info.changeVal < 1) return;
    // Each guard takes the whole changeVal. For a raw hit of 1000 with a share value of 3000,
    // damageFunc gives the target 700 and changeVal 300, and every guard named loses 300.
    const auto guard = [&info](std::uint8_t idx) {
        if (!BattleSys::isCharExist(idx)) return;
        BattleCharCtrl::Hit(idx, 0.0f);
        BattleHit_Resolve_cpp::takeShare(idx, info.changeVal);
    };
    if (targetIdx < BattleConst::MAX_PEOPLE_NUM) {
        // For my side changeIdx is a bit mask of stands: 5 has bits 0 and 2 set, so stands 0 and 2
        // pay.
        for (std::uint8_t i = 0; i < BattleConst::MAX_PEOPLE_NUM; ++i)
            if (GFunction::GetBit0_7(info.changeIdx, i) == 1) guard(i);
    } else {
        // For the enemy side changeIdx stands for a single fighter and is converted to its index.
        guard(BattleSys::enemyByteToModIdx(info.changeIdx));
    }
}

// The result is floor(h * m * s * u), never below 0: h is the base amount, m the sum of bonuses, s
// the skill's scale and u the random spread. An effect without a case keeps h at 0 and heals
// nothing.
TDamageInfo BattleHit::healFunc(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isFatal,
                                bool isTargetOnStage) {
    TDamageInfo r{};
    r.hitColor = 2;
    const SkillRecord skill = skillRecord(skillID, sourceIdx);
    const auto& p = skill.par;
    // The upper bound of next() is exclusive, so the 1 added makes p[1] itself possible. Every
    // call draws from the shared battle seed, so adding, dropping or reordering calls shifts all
    // later rolls.
    const auto roll = [&p] { return static_cast<float>(GData::mRandomSeed.next(p[0], p[1] + 1)); };
    const bool item = sourceIdx == BattleConst::STAND_IDX_ITEM;
    float h = 0.0f;
    float m = 1.0f;
    float s = 1.0f;
    float u = 1.0f;
    switch (skill.effID) {
        case 375: {
            // A bench member's maximum is its own record's.
            const TCharacter_BattleData* bench = isTargetOnStage ? nullptr : BattleSys::charData(targetIdx, false);
            const std::int32_t maxHp = isTargetOnStage ? BattleSys::getCharMaxHp(targetIdx) : bench ? bench->Hp_Max : 0;
            // The roll is in basis points of maximum HP: 2500 on a maximum of 4000 heals 1000.
            h = roll() * 0.0001f * static_cast<float>(maxHp);
            break;
        }
        case 71: h = roll(); break;
        case 5: {
            h = item ? 0.0f : static_cast<float>(BattleSys::getCharAtk(sourceIdx, targetIdx));
            const std::int32_t chance = item ? 0 : BattleSys::getCharCritical(sourceIdx);
            // Drawn even when the chance is 0, as it is for an item, so the seed advances the same
            // way. A chance of 0 can never succeed, because the lowest roll is 0.
            if (GData::mRandomSeed.next(0, 10000) < chance) {
                r.hitColor = 6;
                m = 1.0f + static_cast<float>(BattleSys::getCharCriticalDamage(sourceIdx)) * 0.0001f;
            }
            // The scale is in thousandths and the spread in percent: p[2] of 1200 with a roll of
            // 90 gives 1.2 * 0.9 = 1.08 of the attack.
            s = static_cast<float>(p[2]) * 0.001f;
            u = roll() * 0.01f;
            break;
        }
        default: break;
    }
    // Bonuses add up and do not multiply: a critical of 1.5 with a heal bonus of 2000 gives 1.7. A
    // bench target gets neither of these two.
    if (isTargetOnStage) {
        if (isFatal)
            if (const TCharBattleInfo* info = BattleSys::charInfo(sourceIdx)) m += info->bfDamageUp;
        m += static_cast<float>(BattleSys::getCharHealValUp(targetIdx)) * 0.0001f;
    }
    r.heal = std::max(static_cast<std::int32_t>(std::floor(h * std::max(m, 0.0f) * s * u)), 0);
    return r;
}

// Carries out healFunc's result in the same order as onDamage: compute, drop crystals, count down
// the bonuses, then change HP.
void BattleHit::onHeal(std::uint8_t targetIdx, std::uint8_t sourceIdx, std::int32_t skillID, bool isFatal,
                       std::uint16_t hitSound) {
    TCharacter_BattleData* target = BattleSys::charData(targetIdx);
    if (!target) {
        engine::logf(engine::LogLevel::Warning, "BattleHit", "onHeal: no fighter {} (skill {} from {})", targetIdx,
                     skillID, sourceIdx);
        return;
    }
    const TDamageInfo info = healFunc(skillID, sourceIdx, targetIdx, isFatal, true);
    if (!isFatal && BattleHit_Resolve_cpp::dropsCrystals(sourceIdx))
        BattleSys::dropCrystal(targetIdx, sourceIdx, skillRecord(skillID, sourceIdx).crysDrop);
    BattleHit_Resolve_cpp::countDown(&TCharacter_BattleData::healBonusState, BattleSys::charData(sourceIdx));
    BattleHit_Resolve_cpp::countDown(&TCharacter_BattleData::beHealBonusState, target);
    if (hitSound != 0) AudioSys::Inst()->CreateSoundBox(hitSound);
    // Read before setHp, since the revival below depends on HP crossing from under 1 to at least
    // 1.
    const std::int32_t hpBefore = target->Hp_Now;
    setHp(targetIdx, target->Hp_Now + info.heal);
    // Only a heal that gives HP brings a fallen fighter back; one of 0 would raise it with none.
    if (hpBefore < 1 && target->Hp_Now >= 1) BattleSys::setCharReborn(targetIdx);
    // Shows the formula's amount, not the difference in HP, so a heal of 0 is shown as well.
    BattleScreenCalls::UIport_DamageNumber_Control(targetIdx, info.hitColor, info.heal, 0);
}
