/*
 * Turns a trigger contact into a battle hit. The stand is read from the object's name on awake; a
 * contact then combines it with the effect's source and skill into a key, and goes on only if
 * BattleSys::mAtkCmdInfo holds that key. onSkill counts the contact in the same shared map and
 * passes it to BattleHit by effect kind. After a rename the stand must be read again, or hits are
 * looked up for the former one.
 */
#include "battle/OnCollide.h"

#include "app/StringUtil.h"
#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "present/EffectInfo.h"

#include <exception>

// Steps back over the trailing digits: "Stand07" stops at index 5 and reads "07" as 7. Digits
// earlier in the name are ignored, and the number has to fit in 8 bits.
std::uint8_t OnCollide::StandFromName(std::string_view name) {
    // The battle screen's names carry the stand after a word ("Stand07"); the number alone reads the same.
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    return static_cast<std::uint8_t>(StringUtil::ToInt(name.substr(digits)));
}

void OnCollide::ReadStandIdx() { mStandIdx = StandFromName(object().name()); }

void OnCollide::awake() { ReadStandIdx(); }

void OnCollide::onTriggerEnter(engine::Collider& other) {
    EffectInfo* hit = other.attached() ? other.object().getComponent<EffectInfo>() : nullptr;
    if (!hit) return;
    const TAtkCmdInfo key{hit->SourceIdx(), mStandIdx, hit->SkillID()};
    // A fault inside one hit's resolution ends that hit only: what it changed stays, the battle goes on.
    try {
        if (!hit->IsTargetInDic(mStandIdx)) return;
        if (!BattleSys::mAtkCmdInfo.contains(key)) return;
        onSkill(key, hit->IsFatalSkill(), hit->HitSound(), hit->HitEffName(), hit->HitEffPos(), hit->HitEffRot(),
                hit->FreezeTime());
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "OnCollide", "hit of skill {} from {} on {} failed: {}", key.skillID,
                     key.sourceIdx, key.targetIdx, e.what());
    }
}

void OnCollide::onSkill(const TAtkCmdInfo& atkCmdInfo, bool isFatal, std::uint16_t hitSound,
                        std::string_view hitEffName, const engine::Vec3& hitEffPos, const engine::Vec3& hitEffRot,
                        float freezeTime) {
    const TCharBattleInfo* info = BattleSys::charInfo(atkCmdInfo.targetIdx);
    // Leaving before the increment means a contact on a fighter with isChangeModel set does not
    // use up one of the command's hits.
    if (!info || info->isChangeModel) return;
    const auto it = BattleSys::mAtkCmdInfo.find(atkCmdInfo);
    if (it == BattleSys::mAtkCmdInfo.end()) return;
    // Counting comes before the limit test, so surplus contacts raise the counter too: with
    // hitCount 3 the first three go on, the fourth is counted and dropped.
    const std::uint16_t count = ++it->second;
    const BattleHit::SkillRecord skill = BattleHit::skillRecord(atkCmdInfo.skillID, atkCmdInfo.sourceIdx);
    if (count > skill.hitCount) return;
    const std::uint8_t target = atkCmdInfo.targetIdx;
    const std::uint8_t source = atkCmdInfo.sourceIdx;
    const std::int32_t skillID = atkCmdInfo.skillID;
    // The four tests are independent, so an effect id of two kinds is resolved for both, in this
    // order. Mind the arguments: onBuff and onOther take skill, source, target, but onDamage and
    // onHeal take target, source, skill.
    if (BattleSys::isBuffSkill(skill.effID))
        BattleHit::onBuff(skillID, source, target, !isFatal, true, hitSound, hitEffName, hitEffPos, hitEffRot);
    if (BattleSys::isAtkSkill(skill.effID))
        BattleHit::onDamage(target, source, skillID, isFatal, hitSound, hitEffName, hitEffPos, hitEffRot, freezeTime);
    if (BattleSys::isHealSkill(skill.effID)) BattleHit::onHeal(target, source, skillID, isFatal, hitSound);
    if (BattleSys::isOtherSkill(skill.effID)) BattleHit::onOther(skillID, source, target, true, hitSound);
}
