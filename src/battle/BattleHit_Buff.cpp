// Buff skills: the values a skill's parameters give its buff, the landing roll against the status resistances,
// and the stacking of a new buff into the holder's visible list.

#include "battle/BattleHit.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace BattleHit_Buff_cpp {

// The resistance of each status and its column in mDebuffCountAy.
struct StatusResist {
    // The effect id of the status, which is also the buffID it leaves on the holder.
    std::uint16_t id;
    std::size_t counter;
    // Gives the resistance of a fighter on a stand, by its index.
    std::int32_t (*onStage)(std::uint8_t);
    // The same resistance as a column of the card's table, for a bench member, who has no stand to
    // ask about.
    std::uint8_t TBattleCharData::*table;
};
// clang-format off
constexpr StatusResist kStatusResists[] = {
    {30, 0, &BattleSys::getCharFireResist, &TBattleCharData::fireResist},
    {138, 1, &BattleSys::getCharColdResist, &TBattleCharData::coldResist},
    {59, 2, &BattleSys::getCharMindResist, &TBattleCharData::mindResist},
    {67, 3, &BattleSys::getCharFearResist, &TBattleCharData::fearResist},
    {68, 4, &BattleSys::getCharPalsyResist, &TBattleCharData::palsyResist},
    {79, 5, &BattleSys::getCharDisableResist, &TBattleCharData::disableResist},
};
// clang-format on

// A buff's turn parameter: 0 lasts for ever.
std::int16_t turnOf(std::uint16_t p) { return p != 0 ? static_cast<std::int16_t>(p) : BattleConst::BUFF_INFINITY; }

// A min-max pair drawn inclusive from the rules' generator.
std::uint16_t roll(std::uint16_t p0, std::uint16_t p1) {
    // Equal ends give a fixed value but still use up a draw: 10, 10 asks for next(10, 11).
    return static_cast<std::uint16_t>(GData::mRandomSeed.next(p0, p1 + 1));
}

// The attack or defence a buff entry gives its holder, by the magnitude the stacking compares. A bench member's
// own record is read, not the enemy standing on the stand its index shares.
float statusMagnitude(BattleHit::EBuffStatusKind kind, const TBuffInfo& buff, std::uint8_t idx, bool isOnStage) {
    using SK = BattleHit::EBuffStatusKind;
    // Raising and lowering kinds share one path, and the absolute value makes the deeper cut the
    // stronger: -30 outweighs -20.
    const bool atk = kind == SK::AtkUp || kind == SK::AtkDown;
    if (isOnStage)
        return std::fabs(atk ? BattleSys::getCharAtkBuffVal(idx, buff) : BattleSys::getCharDefBuffVal(idx, buff));
    const TCharacter_BattleData* rec = BattleSys::charData(idx, false);
    if (!rec) return 0.0f;
    const TBattleCharData t = GFunction::GetBattleCharData(rec->CardId);
    const float hpNow = static_cast<float>(rec->Hp_Now);
    // Keeps the maximum passed on at 1 or more, so that a share of HP worked out from it has no
    // zero divisor.
    const float hpMax = static_cast<float>(std::max(rec->Hp_Max, 1));
    if (atk) {
        // The base comes from the card's table at the member's level and break count, not from the
        // atk field of its record.
        const float base = static_cast<float>(GFunction::GetCharAtk(t.atk, rec->Level, t.rareVal, rec->BreakCount));
        // A bench member has no stand, so the null index is passed instead of one that would name
        // an enemy.
        return std::fabs(BattleSys::getCharAtkBuffVal(buff, base, hpNow, hpMax, BattleConst::STAND_IDX_NULL));
    }
    const float base = static_cast<float>(GFunction::GetCharDef(t.def, rec->Level, t.rareVal, rec->BreakCount));
    return std::fabs(BattleSys::getCharDefBuffVal(buff, base, hpNow, hpMax));
}

// Whether the new buff takes the place of old; nothing when the rules leave old alone and the walk goes on.
std::optional<bool> replaces(const TBuffInfo& old, const TBuffInfo& buff, std::uint8_t idx, bool isOnStage) {
    // Tested before the comparison of ids, because these two cancel each other whatever their
    // values or turns.
    if ((old.buffID == 60 && buff.buffID == 61) || (old.buffID == 61 && buff.buffID == 60)) return true;
    if (old.buffID != buff.buffID) {
        const BattleHit::EBuffStatusKind k = BattleHit::GetBuffStatusKind(buff.buffID);
        // Buffs with different ids compete only within one status kind; all others stand side by
        // side in the list.
        if (k == BattleHit::EBuffStatusKind::None || BattleHit::GetBuffStatusKind(old.buffID) != k) return std::nullopt;
        // The comparison is strict, so at equal strength the old buff stays, even if the new one
        // would last longer.
        return statusMagnitude(k, old, idx, isOnStage) < statusMagnitude(k, buff, idx, isOnStage);
    }
    switch (buff.buffID) {
        case 70:
        case 91: return old.buffTurn < buff.buffTurn;
        // The reverse of the other rules: the shorter time wins, so a new entry of 1 turn replaces
        // one of 3.
        case 376: return old.buffTurn > buff.buffTurn;
        // The value comes first and turns only break a tie: against 20 for 2 turns, 20 for 3
        // replaces it, while 15 for 9 does not.
        default: return old.buffVal1 < buff.buffVal1 || (old.buffVal1 == buff.buffVal1 && old.buffTurn < buff.buffTurn);
    }
}

}  // namespace BattleHit_Buff_cpp

// sourceIdx decides which table skillID is looked up in, so the pair must come from the same hit;
// the same number means one thing as an item and another as a skill.
BattleHit::SkillRecord BattleHit::skillRecord(std::int32_t skillID, std::uint8_t sourceIdx) {
    SkillRecord r;
    if (sourceIdx == BattleConst::STAND_IDX_ITEM) {
        const TItem item = GFunction::GetItemData(skillID);
        r.effID = item.skillEffID;
        r.par = item.skillPar;
        r.hitCount = item.hitCount;
        return r;
    }
    const TSkill skill = GFunction::GetSkillData(skillID);
    r.effID = skill.skillEffID;
    r.par = skill.skillPar;
    r.hitCount = skill.hitCount;
    r.crysDrop = skill.crysDrop;
    return r;
}

// This decides which slots of skillPar onBuff reads as value, extra value and turns. No id falls
// under two of the tests, so their order does not matter, but an id left out of them gets no buff
// entry from onBuff.
BattleHit::EBuffParmsKind BattleHit::GetBuffParmsKind(std::uint16_t id) {
    const auto in = [id](std::uint16_t lo, std::uint16_t hi) { return id >= lo && id <= hi; };
    if (in(0, 57) || in(63, 64) || in(78, 79) || id == 117 || in(120, 125) || in(127, 132) || in(137, 140) ||
        in(150, 160) || in(164, 173) || in(179, 184) || in(200, 253) || id == 357 || id == 373)
        return EBuffParmsKind::Min_Max_Turn;
    if (in(58, 62) || in(67, 68) || id == 174 || id == 178 || id == 376) return EBuffParmsKind::X_X_Turn;
    if (id == 70 || id == 163 || id == 370 || id == 371) return EBuffParmsKind::Prop_SkillID_Turn;
    if (id == 91) return EBuffParmsKind::Prof_X_X_Turn;
    if (id == 92 || in(102, 113) || id == 372) return EBuffParmsKind::Min_Max_Parms_Turn;
    if (id == 93) return EBuffParmsKind::Min_Max_X_Turn;
    if (in(133, 136)) return EBuffParmsKind::Min_Max_Turn_EProf_MProf;
    // The ids 358 to 369 run in threes by the source value they store: 358 maximum HP, 359 attack,
    // 360 defence, then again from 361.
    if (id == 358 || id == 361 || id == 364 || id == 367) return EBuffParmsKind::Min_Max_Turn_SrcHpMax;
    if (id == 359 || id == 362 || id == 365 || id == 368) return EBuffParmsKind::Min_Max_Turn_SrcAtk;
    if (id == 360 || id == 363 || id == 366 || id == 369) return EBuffParmsKind::Min_Max_Turn_SrcDef;
    return EBuffParmsKind::Undefined;
}

bool BattleHit::isBuffHit(std::uint16_t skillEffID, std::uint16_t skillProb, std::uint8_t targetIdx,
                          bool isTargetOnStage) {
    // Drawn before the id is looked at, so effects that cannot miss use up a draw too. Moving it
    // into the branches would shift all later results of the shared generator.
    const std::int32_t roll = GData::mRandomSeed.next(0, 100);
    for (const auto& s : BattleHit_Buff_cpp::kStatusResists) {
        if (s.id != skillEffID) continue;
        std::int32_t resist = 0;
        if (isTargetOnStage) {
            resist = s.onStage(targetIdx);
        } else if (const TCharacter_BattleData* rec = BattleSys::charData(targetIdx, false)) {
            // Reads the column of the bench member's card that belongs to this status.
            resist = GFunction::GetBattleCharData(rec->CardId).*s.table;
        } else {
            engine::logf(engine::LogLevel::Warning, "BattleHit", "isBuffHit: no bench member {}", targetIdx);
            return false;
        }
        // With a probability of 80 and a resistance of 30, rolls 0 to 49 land. A resistance equal
        // to the probability or above it blocks the status entirely.
        const bool lands = roll < static_cast<std::int32_t>(skillProb) - resist;
        // The stage test is needed because a bench index is also 6 or more. The count is taken
        // before stacking, so a status the list then turns down is counted as well.
        if (lands && isTargetOnStage && targetIdx >= BattleConst::MAX_PEOPLE_NUM)
            ++BattleSys::mDebuffCountAy[s.counter];
        return lands;
    }
    // 357 can miss, but no resistance is taken off its probability; the remaining ids land
    // whatever was rolled.
    if (skillEffID == 357) return roll < static_cast<std::int32_t>(skillProb);
    return true;
}

void BattleHit::onBuff(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isCrystal,
                       bool isTargetOnStage, std::uint16_t hitSound) {
    // The empty effect name is what keeps the full version from playing a hit effect.
    onBuff(skillID, sourceIdx, targetIdx, isCrystal, isTargetOnStage, hitSound, {}, engine::Vec3{}, engine::Vec3{});
}

void BattleHit::onBuff(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isCrystal,
                       bool isTargetOnStage, std::uint16_t hitSound, std::string_view hitEffName,
                       const engine::Vec3& hitEffPos, const engine::Vec3& hitEffRot) {
    const SkillRecord skill = skillRecord(skillID, sourceIdx);
    const auto& p = skill.par;
    // Some kinds keep their turns in p[3] instead of a probability. That does no harm, as
    // isBuffHit weighs it only for the six statuses and 357, which take their turns from p[2]. A
    // miss ends the hit here, with no crystals, sound or buff.
    if (!isBuffHit(skill.effID, p[3], targetIdx, isTargetOnStage)) return;
    // Hits from my stands can drop crystals in every mode, those from other sources only outside
    // PvE.
    if (isCrystal && (sourceIdx < BattleConst::MAX_PEOPLE_NUM || !BattleSys::isPveMode()))
        BattleSys::dropCrystal(targetIdx, sourceIdx, skill.crysDrop);
    if (hitSound != 0) AudioSys::Inst()->CreateSoundBox(hitSound);
    // A bench index would fetch the model of the enemy with the same number, so a bench target
    // gets none and the hit effect is skipped.
    ModelAnimController* target = isTargetOnStage ? BattleSys::model(targetIdx) : nullptr;
    if (target && !hitEffName.empty() && GPlayerPrefs::IsShowHitEffect())
        EffectManager::PlayEft(hitEffName, target->HitTransform(), target->WorldTransform(), target,
                               hitEffPos + engine::Vec3{0.0f, 0.0f, -80.0f}, hitEffRot, engine::Vec3{},
                               targetIdx < BattleConst::MAX_PEOPLE_NUM, target->Position().y, ERenderLayer::HitEff);

    TBuffInfo buff;
    buff.buffID = skill.effID;
    // Cleared when the target is to get no entry; the follow-ups after the insertion run all the
    // same.
    bool made = true;
    switch (GetBuffParmsKind(skill.effID)) {
        case EBuffParmsKind::Min_Max_Turn:
            buff.buffVal1 = BattleHit_Buff_cpp::roll(p[0], p[1]);
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[2]);
            break;
        // These effects are mere states, so both values keep their defaults and nothing is rolled.
        case EBuffParmsKind::X_X_Turn: buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[2]); break;
        case EBuffParmsKind::Prop_SkillID_Turn:
            buff.buffVal1 = p[0];
            buff.buffVal2 = p[1];
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[3]);
            break;
        case EBuffParmsKind::Prof_X_X_Turn:
            buff.buffVal1 = p[0];
            buff.buffVal2 = 1;
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[3]);
            break;
        case EBuffParmsKind::Min_Max_Parms_Turn:
            buff.buffVal1 = BattleHit_Buff_cpp::roll(p[0], p[1]);
            buff.buffVal2 = p[2];
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[3]);
            break;
        case EBuffParmsKind::Min_Max_X_Turn:
            buff.buffVal1 = BattleHit_Buff_cpp::roll(p[0], p[1]);
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[3]);
            break;
        case EBuffParmsKind::Min_Max_Turn_EProf_MProf: {
            // A bench member's occupation is its own card's.
            const TCharacter_BattleData* rec = BattleSys::charData(targetIdx, isTargetOnStage);
            const std::uint8_t occu = !isTargetOnStage && rec ? GFunction::GetBattleCharData(rec->CardId).occuType
                                                              : BattleSys::getBattleCharData(targetIdx).occuType;
            // A p[4] of 0 fits every occupation, otherwise only a target of that very occupation
            // gets the buff. The test comes before the roll, so a mismatch draws no value.
            made = p[4] == 0 || p[4] == occu;
            if (!made) break;
            buff.buffVal1 = BattleHit_Buff_cpp::roll(p[0], p[1]);
            // In this kind p[3] is the second value, and the turns are in p[2].
            buff.buffVal2 = p[3];
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[2]);
            break;
        }
        case EBuffParmsKind::Min_Max_Turn_SrcHpMax: {
            buff.buffVal1 = BattleHit_Buff_cpp::roll(p[0], p[1]);
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[2]);
            const TCharacter_BattleData* src = BattleSys::charData(sourceIdx);
            // Stored as a number when the buff lands, so later changes of the source's maximum HP
            // do not reach this entry; a source without a record counts as 0.
            buff.srcVal = src ? src->Hp_Max : 0;
            break;
        }
        case EBuffParmsKind::Min_Max_Turn_SrcAtk:
            buff.buffVal1 = BattleHit_Buff_cpp::roll(p[0], p[1]);
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[2]);
            buff.srcVal = static_cast<std::int32_t>(std::floor(BattleSys::getCharAtkOnlyPassive(sourceIdx)));
            break;
        case EBuffParmsKind::Min_Max_Turn_SrcDef:
            buff.buffVal1 = BattleHit_Buff_cpp::roll(p[0], p[1]);
            buff.buffTurn = BattleHit_Buff_cpp::turnOf(p[2]);
            buff.srcVal = static_cast<std::int32_t>(std::floor(BattleSys::getCharDefOnlyPassive(sourceIdx)));
            break;
        case EBuffParmsKind::Undefined: made = false; break;
    }
    if (made) insertBufState(buff, targetIdx, isTargetOnStage);

    const std::uint16_t id = skill.effID;
    // These two statuses break a guard, so isDefend is cleared on either side, whether or not the
    // stacking kept the new entry.
    const bool stopsDefending = id == 59 || id == 68;
    if (targetIdx < BattleConst::MAX_PEOPLE_NUM) {
        if (stopsDefending) {
            if (TCharBattleInfo* info = BattleSys::charInfo(targetIdx)) info->isDefend = false;
            BattleSys::checkAllMask(targetIdx);
            BattleSys::checkFatalEff(targetIdx);
        }
        if (id == 60 || id == 61) BattleSys::checkAllMask(targetIdx);
        if (id == 67) BattleSys::checkFatalEff(targetIdx);
        BattleScreenCalls::UIport_UpdateBuffState(targetIdx);
    } else if (!isTargetOnStage) {
        // A bench member has neither model nor state display, and its index would refresh the
        // enemy on the stand of that number.
        return;
    } else {
        if (stopsDefending)
            if (TCharBattleInfo* info = BattleSys::charInfo(targetIdx)) info->isDefend = false;
        BattleScreenCalls::Info_BossState_StateSet(targetIdx, false);
    }
    // Comes after the insertion, so BuffState is already up to date when the fighter is put back
    // to its resting pose.
    settleStatusPose(id, targetIdx, true);
}

void BattleHit::settleStatusPose(std::uint16_t buffID, std::uint8_t idx, bool landed) {
    ModelAnimController* m = BattleSys::model(idx);
    if (!m) return;
    // With landed false the same call takes the see-through look away again.
    if (buffID == 58) m->Transparent(landed);
    // A fighter that is animating, moving or flying is left alone, since going idle now would cut
    // that action short.
    if (BattleSys::isStatusBuffID(buffID) && !m->IsPlaying() && !m->IsOnMove() && !m->isOnFly())
        BattleSys::setCharIdle(idx);
}

// Walks the list until one entry has a say on the new buff: it is then overwritten in its place or
// kept, and later entries are not looked at. Only when none has a say is the buff appended.
void BattleHit::insertBufState(const TBuffInfo& buff, std::uint8_t targetIdx, bool isOnStage) {
    TCharacter_BattleData* rec = BattleSys::charData(targetIdx, isOnStage);
    if (!rec) {
        engine::logf(engine::LogLevel::Warning, "BattleHit", "insertBufState: no fighter {} (on stage {})", targetIdx,
                     isOnStage);
        return;
    }
    // Changed in place: the rules that weigh an old buff against the new one read the list but never change it,
    // and the kept capacity spares a new list per buff.
    std::vector<TBuffInfo>& list = rec->BuffState;
    // Only a fighter on the field is in the co-op report: a bench member's index would name the enemy on that stand.
    const auto record = [&] {
        if (isOnStage) ConnectBattle::addHitBuff(targetIdx, buff);
    };
    bool decided = false;
    for (TBuffInfo& old : list) {
        const std::optional<bool> take = BattleHit_Buff_cpp::replaces(old, buff, targetIdx, isOnStage);
        // Tests whether there is an answer, not what it is: no answer moves on to the next entry,
        // while a false one ends the walk with the new buff dropped.
        if (!take) continue;
        decided = true;
        if (*take) {
            // The report gets a buff only when it enters the list, here or by the append below.
            record();
            old = buff;
        }
        break;
    }
    if (!decided) {
        record();
        list.push_back(buff);
    }
    // What follows works by stand index, which for a bench member would touch the enemy side's
    // power or an enemy's model.
    if (!isOnStage) return;

    // Each setter is handed the power its side already has; the call is made for the changed
    // maximum, not to grant power.
    if (buff.buffID == 18 || buff.buffID == 44) {
        if (targetIdx < BattleConst::MAX_PEOPLE_NUM)
            BattleSys::SetActBar(BattleSys::mNowActPower);
        else
            BattleSys::SetEnemyAct(BattleSys::mEnemyNowAct);
    }
    if (BattleSys::isShowEffBuffID(buff.buffID))
        if (ModelAnimController* m = BattleSys::model(targetIdx)) m->ShowStatusEffect(buff.buffID, true);
}
