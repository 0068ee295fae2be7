// Buffs over the turns: the count-down with its per-turn effects and expiry, and the removals (one id, all of
// them, the dispel skills).

#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <cmath>

namespace BattleHit_Upkeep_cpp {

// Entries carry no id of their own, so one is recognised by all its fields. Two that match in all
// five are interchangeable, and it does not matter which of them is erased.
bool sameEntry(const TBuffInfo& a, const TBuffInfo& b) {
    return a.buffID == b.buffID && a.buffVal1 == b.buffVal1 && a.buffVal2 == b.buffVal2 && a.buffTurn == b.buffTurn &&
           a.srcVal == b.srcVal;
}

// Removes the first entry equal to e in all five fields.
void eraseFirst(std::vector<TBuffInfo>& list, const TBuffInfo& e) {
    const auto it = std::find_if(list.begin(), list.end(), [&e](const TBuffInfo& b) { return sameEntry(b, e); });
    if (it != list.end()) list.erase(it);
}

// The ids whose removal changes a side's action power or its maximum.
bool movesActPower(std::uint16_t id) { return id == 18 || id == 25 || id == 44 || id == 51 || id == 78 || id == 79; }

void refreshBuffs(std::uint8_t idx) {
    if (idx < BattleConst::MAX_PEOPLE_NUM)
        BattleScreenCalls::UIport_UpdateBuffState(idx);
    else
        BattleScreenCalls::Info_BossState_StateSet(idx, false);
}

// A tick of damage over time: the hit reaction, the HP, the fall, the number.
void tickDamage(std::uint8_t idx, std::int32_t dmg) {
    BattleCharCtrl::Hit(idx, 0.0f);
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    BattleHit::setHp(idx, rec->Hp_Now - dmg);
    // The fall does not wait for the hit reaction: a holder refused one (busy attacking) would stay on the field
    // at 0 HP, neither alive nor down.
    BattleHit::downIfFallen(idx);
    BattleScreenCalls::UIport_DamageNumber_Control(idx, 1, dmg, 0);
}

}  // namespace BattleHit_Upkeep_cpp

// Every HP change here goes through the setter of the fighter's side. The value is passed on
// unchecked: damage above the remaining HP arrives as a negative number.
void BattleHit::setHp(std::uint8_t idx, std::int32_t hp) {
    if (idx < BattleConst::MAX_PEOPLE_NUM)
        BattleSys::SetMyTeamHPBar(idx, hp);
    else
        BattleSys::SetEnemyHPBar(idx, hp);
}

void BattleHit::setSp(std::uint8_t idx, std::int32_t sp) {
    if (idx < BattleConst::MAX_PEOPLE_NUM)
        BattleSys::SetMyTeamSkill(idx, sp);
    else
        BattleSys::SetEnemySkill(idx, sp);
}

// Does nothing while at least 1 HP is left, so it can follow any HP change.
void BattleHit::downIfFallen(std::uint8_t idx) {
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!rec || !info || rec->Hp_Now >= 1) return;
    // In this code the fall comes from a tick or an expiring buff, not from an attacker's blow, so
    // there is no one to dash at. The old target is cleared before Down.
    info->bombTarget = BattleConst::STAND_IDX_NULL;
    BattleCharCtrl::Down(idx);
}

// Counts every buff of one fighter down by a turn, on a local list that is stored back at the end.
// An entry with 2 turns goes to 1 and stays; one with 1 turn goes to 0 and expires.
void BattleHit::minusBufState(std::uint8_t idx, bool isCheckBuffEft) {
    TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!rec) return;
    std::vector<TBuffInfo> list = rec->BuffState;
    for (std::size_t i = 0; i < list.size();) {
        // The effect runs before the count-down, so a buff still acts in its last turn.
        if (isCheckBuffEft) checkBufEffect(idx, TBuffInfo(list[i]));
        TBuffInfo& e = list[i];
        // Turn counts at or above BUFF_INFINITY are left alone, so those buffs do not run out
        // here.
        if (e.buffTurn < BattleConst::BUFF_INFINITY) --e.buffTurn;
        if (e.buffTurn >= 1) {
            ++i;
            continue;
        }
        // Copied because e refers into the list from which the entry is about to be erased.
        const TBuffInfo expired = e;
        checkBuffEndEffect(idx, expired);
        if (BattleSys::isShowEffBuffID(expired.buffID)) closeOneStatusEffect(idx, expired.buffID, list);
        // Entries kept before i have at least 1 turn left, so the first match is the one at i. The
        // next entry slides into its place, which is why i does not advance.
        BattleHit_Upkeep_cpp::eraseFirst(list, expired);
    }
    rec->BuffState = std::move(list);
    BattleHit_Upkeep_cpp::refreshBuffs(idx);
}

void BattleHit::checkBufEffect(std::uint8_t idx, const TBuffInfo& buffInfo) {
    if (!BattleSys::isCharExist(idx)) return;
    // A non-zero buffVal2 sets a condition on the tick. For ids 347 to 356 it names an NPC that
    // must be on the field; for the others it holds one bit per team position, and the holder's
    // own bit must be 1. With 0 the tick has no condition.
    if (buffInfo.buffVal2 != 0) {
        if (buffInfo.buffID >= 347 && buffInfo.buffID <= 356) {
            if (!BattleSys::isNpcOnField(buffInfo.buffVal2, idx >= BattleConst::MAX_PEOPLE_NUM)) return;
        } else if (GFunction::GetBit0_15(buffInfo.buffVal2, BattleSys::modelToTeamIdx(idx)) != 1) {
            return;
        }
    }
    const TCharacter_BattleData& rec = *BattleSys::charData(idx);
    const float maxHp = static_cast<float>(BattleSys::getCharMaxHp(idx));
    const float atk = static_cast<float>(BattleSys::getCharAtk(idx));
    // buffVal1 counts ten-thousandths: 500 is 5 %, so a holder with 2050 max HP is healed by
    // 102.5, rounded down to 102. Only the heals and the damage use the rate; the SP cases take
    // buffVal1 as a plain amount.
    const float rate = static_cast<float>(buffInfo.buffVal1) * 0.0001f;
    switch (buffInfo.buffID) {
        case 4:
        case 125:
        case 347: {
            const auto heal = static_cast<std::int32_t>(std::floor(maxHp * rate));
            setHp(idx, rec.Hp_Now + heal);
            BattleScreenCalls::UIport_DamageNumber_Control(idx, 2, heal, 0);
            break;
        }
        case 22:
        case 124:
        case 349: setSp(idx, rec.Skill_Now + buffInfo.buffVal1); break;
        case 48:
        case 131:
        case 354: setSp(idx, rec.Skill_Now - buffInfo.buffVal1); break;
        case 30:
        case 132:
        case 352:
            // Based on the attack value of the holder itself. At least 1 damage is dealt: 50
            // attack at a buffVal1 of 100 would be 0.5 and becomes 1.
            BattleHit_Upkeep_cpp::tickDamage(idx, static_cast<std::int32_t>(std::floor(std::max(atk * rate, 1.0f))));
            break;
        case 357:
            // Same tick, but measured against the holder's max HP.
            BattleHit_Upkeep_cpp::tickDamage(idx, static_cast<std::int32_t>(std::floor(std::max(maxHp * rate, 1.0f))));
            break;
        default: break;
    }
}

// Buff 376 fells its holder when its turns run out. Only the count-down calls this, so removing
// the buff through deleteBufState spares the holder.
void BattleHit::checkBuffEndEffect(std::uint8_t idx, const TBuffInfo& buffInfo) {
    if (buffInfo.buffID != 376 || !BattleSys::isCharExist(idx)) return;
    BattleCharCtrl::Hit(idx, 0.0f);
    setHp(idx, 0);
    downIfFallen(idx);
    // The number shown is the full max HP, however little the fighter had left.
    BattleScreenCalls::UIport_DamageNumber_Control(idx, 1, BattleSys::getCharMaxHp(idx), 0);
}

// Removes every entry of one id, with all the follow-ups for each. The loop walks the result of
// CopyOfBuffs because its body replaces rec->BuffState.
void BattleHit::deleteBufState(std::uint16_t buffID, std::uint8_t idx, bool isOnStage) {
    TCharacter_BattleData* rec = BattleSys::charData(idx, isOnStage);
    if (!rec) return;
    const TBuffCopy entries = CopyOfBuffs(rec->BuffState);
    for (const TBuffInfo& e : entries) {
        if (e.buffID != buffID) continue;
        std::vector<TBuffInfo> live = rec->BuffState;
        BattleHit_Upkeep_cpp::eraseFirst(live, e);
        rec->BuffState = std::move(live);
        // A reserve fighter has no model, bar or mask to update, so the list is all that changes.
        if (!isOnStage) continue;
        if (BattleSys::isShowEffBuffID(buffID)) closeOneStatusEffect(idx, buffID, rec->BuffState);
        if (idx >= BattleConst::MAX_PEOPLE_NUM) {
            // Sets the power to the value it already has, which sends it through the setter again
            // now that the buff is gone.
            if (!BattleSys::isPveMode() && BattleHit_Upkeep_cpp::movesActPower(buffID))
                BattleSys::SetEnemyAct(BattleSys::mEnemyNowAct);
        } else {
            if (BattleHit_Upkeep_cpp::movesActPower(buffID)) BattleSys::SetActBar(BattleSys::mNowActPower);
            // Removing one of these ids can change what the player's fighter is able to do, so the
            // masks and the fatal effect are checked again, after the list has been updated.
            if (buffID == 59 || buffID == 68 || buffID == 60 || buffID == 61) BattleSys::checkAllMask(idx);
            if (buffID == 59 || buffID == 68 || buffID == 67) BattleSys::checkFatalEff(idx);
        }
        BattleHit_Upkeep_cpp::refreshBuffs(idx);
        settleStatusPose(buffID, idx, false);
    }
}

// Drops the whole list in one step. The follow-ups deleteBufState makes for single ids, such as
// the action power, the masks and the pose, are not run here.
void BattleHit::clearBufState(std::uint8_t idx, bool isOnStage) {
    TCharacter_BattleData* rec = BattleSys::charData(idx, isOnStage);
    if (!rec) return;
    if (isOnStage) {
        closeAllStatusEffect(idx);
        if (ModelAnimController* m = BattleSys::model(idx)) m->Transparent(false);
    }
    rec->BuffState = {};
    if (isOnStage) BattleHit_Upkeep_cpp::refreshBuffs(idx);
}

void BattleHit::skillDebuf(std::span<const std::uint16_t> skillPar, std::uint8_t targetIdx, bool isTargetOnStage) {
    for (const std::uint16_t id : skillPar) {
        // The ids end at the first 0: {30, 68, 0, 59} removes 30 and 68 and never reaches 59.
        if (id == 0) break;
        deleteBufState(id, targetIdx, isTargetOnStage);
    }
}

void BattleHit::skillRandomDebuf(std::span<const std::uint16_t> skillPar, std::uint8_t targetIdx,
                                 bool isTargetOnStage) {
    const TCharacter_BattleData* rec = BattleSys::charData(targetIdx, isTargetOnStage);
    if (!rec || skillPar.size() < 2) return;
    // A working list of what can still be drawn. It holds entries, not ids, so an id present twice
    // is twice as likely to be picked as one present once.
    std::vector<TBuffInfo> left = rec->BuffState;
    const std::int32_t n = GData::mRandomSeed.next(skillPar[0], skillPar[1] + 1);
    for (std::int32_t i = 0; i < n && !left.empty(); ++i) {
        const std::int32_t at = GData::mRandomSeed.next(0, static_cast<std::int32_t>(left.size()));
        const std::uint16_t id =
            left[static_cast<std::size_t>(std::clamp<std::int32_t>(at, 0, left.size() - 1))].buffID;
        deleteBufState(id, targetIdx, isTargetOnStage);
        // deleteBufState took out all entries of the id, so they leave the working list too and
        // each pass finds a different id. With {30, 30, 68} and a roll of 5, the loop ends after
        // two passes because nothing is left.
        std::erase_if(left, [id](const TBuffInfo& b) { return b.buffID == id; });
    }
}
