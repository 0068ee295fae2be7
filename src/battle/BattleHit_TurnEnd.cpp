// The checks at a side's turn end: mind-controlled fighters turn on their own side, then fallen bombers dash to
// their killers and blow up; and the split of a fallen enemy into a new one.
#include "app/BattleConst.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"

#include <algorithm>
#include <optional>

namespace BattleHit_TurnEnd_cpp {

// 59 and 68 are asked for through has(), which tests the effects active now, while 65 and 66 are
// searched in the hidden list. An id moved from one group to the other would need the other
// lookup.
constexpr std::uint16_t kMindControl = 59;
constexpr std::uint16_t kParalysis = 68;
constexpr std::uint16_t kSelfDestruct = 65;
constexpr std::uint16_t kSplit = 66;
constexpr std::int32_t kExplosionSound = 117;

bool has(std::uint8_t idx, std::uint16_t id) {
    const std::uint16_t ids[] = {id};
    return BattleSys::isSkillEffNow(idx, ids);
}

template <class List>
bool contains(const List& list, std::uint8_t idx) {
    return std::find(list.begin(), list.end(), idx) != list.end();
}

// The side's member list without the stands that hold a fighter of `out`.
std::vector<std::uint8_t> targetsWithout(const std::vector<std::uint8_t>& out) {
    // Depends on mMindIsEnemy, which CheckSkillMind sets, so it is only meaningful while a mind
    // check is running. With members 0, 1 and 2 and an `out` of {1}, the result is {0, 2}.
    std::vector<std::uint8_t> targets = BattleSys::getMemberList(BattleHit::mMindIsEnemy);
    std::erase_if(targets, [&](std::uint8_t idx) { return contains(out, idx); });
    return targets;
}

// Each attacker gets the same targets from its own side, plus the member list of the opposing side
// as the second argument.
void attack(const std::vector<std::uint8_t>& attackers, const std::vector<std::uint8_t>& targets) {
    for (std::uint8_t idx : attackers)
        BattleCharCtrl::MindAttack(idx, BattleSys::getMemberList(!BattleHit::mMindIsEnemy), targets);
}

// The first entry of id in the fighter's hidden list.
std::optional<TBuffInfo> firstHidden(std::uint8_t idx, std::uint16_t id) {
    // The entry is returned by value, so the caller can go on using it after the hidden list has
    // changed.
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!rec) return std::nullopt;
    for (const TBuffInfo& b : rec->hideBuffState)
        if (b.buffID == id) return b;
    return std::nullopt;
}

// The stand's drops, split first for an enemy; true when it split.
bool splitOrDrops(std::uint8_t idx) {
    // The split is tried first and ends the function, so a fighter that splits shows no drop box
    // at this point. Player stands skip the split and go straight to the drops.
    if (idx >= BattleConst::MAX_PEOPLE_NUM && BattleHit::checkSplit(idx)) return true;
    const std::vector<std::uint8_t> rare = BattleSys::GetDropRareList(idx);
    if (!rare.empty()) BattleScreenCalls::UIport_DropItemBox(idx, rare);
    return false;
}

// A bomber that fell in its explode pose but whose target died before the turn end: the fall's end it skipped
// (split, else drops) comes now, and it lies down like any fallen fighter.
void fallAsOrdinary(std::uint8_t idx) {
    BattleCharCtrl::TCharCtrlParms* p = BattleCharCtrl::parms(idx);
    // The flag marks a fall whose end is still owed. Clearing it before the work below means a
    // later turn end does not repeat the split or the drops for the same fall.
    if (!p || !p->mDownIsBomb || !BattleSys::isCharDead(idx)) return;
    p->mDownIsBomb = false;
    // After a split the Down pose is not played on the stand.
    if (splitOrDrops(idx)) return;
    if (ModelAnimController* m = BattleSys::model(idx)) m->Play(ESkillAnimation::Down);
}

}  // namespace BattleHit_TurnEnd_cpp

// ---- mind control ----

void BattleHit::CheckSkillMind(bool isEnemy) {
    // Sorts the side's present fighters into two lists and picks the course from them. If at least
    // one is free, MindParts lets the controlled ones attack the free ones; if all are controlled,
    // MindAll lets one half attack the other. With three present and one of them controlled, two
    // are free and MindParts runs.
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindCheck, 0.0f);
    mMindIsEnemy = isEnemy;
    // The lists are shared with the later steps of the check and still hold the previous check's
    // members, so they are emptied before the scan.
    mMindExistMember.clear();
    mMindNoMindMember.clear();
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx) {
        if (!BattleSys::isCharExist(idx)) continue;
        mMindExistMember.push_back(idx);
        // A paralysed fighter cannot act on the control: it counts as free.
        if (!BattleHit_TurnEnd_cpp::has(idx, BattleHit_TurnEnd_cpp::kMindControl) ||
            BattleHit_TurnEnd_cpp::has(idx, BattleHit_TurnEnd_cpp::kParalysis))
            mMindNoMindMember.push_back(idx);
    }
    // A lone fighter has nobody on its own side to attack, so the phase goes straight to the end
    // of the check.
    if (mMindExistMember.size() < 2) {
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindActEnd, 0.0f);
        return;
    }
    if (isEnemy) BattleSys::setSystemMask();
    if (!mMindNoMindMember.empty())
        MindParts();
    else
        MindAll();
}

// The controlled fighters are the present ones missing from the free list. They are taken out of
// the targets, so they never attack each other.
void BattleHit::MindParts() {
    std::vector<std::uint8_t> controlled;
    for (std::uint8_t idx : mMindExistMember)
        if (!BattleHit_TurnEnd_cpp::contains(mMindNoMindMember, idx)) controlled.push_back(idx);
    // Most turn ends have nobody under control, and nobody to aim for.
    if (!controlled.empty())
        BattleHit_TurnEnd_cpp::attack(controlled, BattleHit_TurnEnd_cpp::targetsWithout(controlled));
    // Set even when nobody was controlled, so that the turn end goes on by the same path in both
    // cases.
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindActStart, 0.0f);
}

void BattleHit::MindAll() {
    // The half is rounded up: 2 members give 1 attacker, 3 give 2 and 5 give 3. As at least two
    // are present, somebody is left over as a target.
    const auto half = static_cast<std::uint16_t>((mMindExistMember.size() + 1) / 2);
    // The chosen half is kept in a member because MindAllHalfActEnd needs it to tell who has not
    // attacked yet.
    mMindRandHalf = BattleSys::randGetTarget(mMindExistMember, half, false);
    const std::vector<std::uint8_t> chosen(mMindRandHalf.begin(), mMindRandHalf.end());
    BattleHit_TurnEnd_cpp::attack(chosen, BattleHit_TurnEnd_cpp::targetsWithout(chosen));
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindHalfActStart, 0.0f);
}

// Second round after MindAll: those not chosen before now attack the first half. Fighters that
// fell in the first round are dropped from the list before the attackers are picked.
void BattleHit::MindAllHalfActEnd() {
    std::erase_if(mMindExistMember, [](std::uint8_t idx) { return !BattleSys::isCharExist(idx); });
    std::vector<std::uint8_t> rest;
    for (std::uint8_t idx : mMindExistMember)
        if (!BattleHit_TurnEnd_cpp::contains(mMindRandHalf, idx)) rest.push_back(idx);
    // The targets are worked out before the filter below, from the whole remaining half. A fighter
    // that lost the control in the meantime is therefore neither attacker nor target; filtering
    // first would turn it into a target. If nobody is left to attack, the loop in attack does
    // nothing and the phase still moves on.
    const std::vector<std::uint8_t> targets = BattleHit_TurnEnd_cpp::targetsWithout(rest);
    std::erase_if(
        rest, [](std::uint8_t idx) { return !BattleHit_TurnEnd_cpp::has(idx, BattleHit_TurnEnd_cpp::kMindControl); });
    BattleHit_TurnEnd_cpp::attack(rest, targets);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindActStart, 0.0f);
}

void BattleHit::MindActEnd() { BattlePhaseCtrl::TurnEndMindCheckEnd(); }

// ---- self-destruct ----

bool BattleHit::isCharBomb(std::uint8_t idx) {
    const TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return false;
    const std::uint8_t target = info->bombTarget;
    // The recorded target has to stand on the opposite side: at or above MAX_PEOPLE_NUM for a
    // player's fighter, below it for an enemy.
    const bool otherSide = idx < BattleConst::MAX_PEOPLE_NUM ? target >= BattleConst::MAX_PEOPLE_NUM
                                                             : target < BattleConst::MAX_PEOPLE_NUM;
    // The bomber must be dead, hold the hidden entry and have a target still on the field. If the
    // target died first, this is false and CheckSkillBomb ends the fall the ordinary way.
    return otherSide && BattleSys::isCharDead(idx) &&
           BattleSys::isHideSkillEff(idx, BattleHit_TurnEnd_cpp::kSelfDestruct) && BattleSys::isCharExist(target);
}

// Goes over the side once: bombers with a valid target dash, and each other stand gets the chance
// to finish a fall left open by the explode pose.
void BattleHit::CheckSkillBomb(bool isEnemy) {
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndBombCheck, 0.0f);
    bool dashed = false;
    const auto [from, to] = BattleIndex::side(isEnemy);
    for (std::uint8_t idx = from; idx < to; ++idx) {
        if (isCharBomb(idx)) {
            skillBombDash(idx);
            dashed = true;
        } else {
            BattleHit_TurnEnd_cpp::fallAsOrdinary(idx);
        }
    }
    // Without a dash there is no act to wait for, so the phase jumps to the act's end.
    BattlePhaseCtrl::SetBattlePhase(dashed ? EBattlePhase::TurnEndBombActStart : EBattlePhase::TurnEndBombActEnd, 0.0f);
}

void BattleHit::skillBombDash(std::uint8_t idx) {
    const std::optional<TBuffInfo> bomb = BattleHit_TurnEnd_cpp::firstHidden(idx, BattleHit_TurnEnd_cpp::kSelfDestruct);
    const TCharBattleInfo* info = BattleSys::charInfo(idx);
    // The index test must come before mOriginPos and mOriginDepth are read, because both are
    // indexed by the target.
    if (!bomb || !info || !BattleIndex::isFighterIdx(info->bombTarget)) return;
    const std::uint8_t target = info->bombTarget;
    // The attack is entered before the dash starts, with the same buffVal1 that skillBombDashEnd
    // later gives to onDamage.
    BattleSys::insertToAtkCmdInfo(idx, target, bomb->buffVal1);
    BattleCharCtrl::DashModel(idx, false, skillBombDashEnd, BattleSys::mOriginPos[target],
                              BattleSys::mOriginDepth[target]);
}

void BattleHit::skillBombDashEnd(std::uint8_t idx) {
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return;
    // Kept in a local because bombTarget is reset further down, after the effect and the damage
    // have used it.
    const std::uint8_t target = info->bombTarget;
    if (ModelAnimController* at = BattleSys::model(target))
        EffectManager::PlayEft(BattleConst::EFFECT_BOMB, at->HitTransform(), at->WorldTransform(), at, engine::Vec3{},
                               engine::Vec3{}, engine::Vec3{}, target < BattleConst::MAX_PEOPLE_NUM, at->Position().y,
                               ERenderLayer::AtkEff);
    AudioSys::Inst()->CreateSoundBox(BattleHit_TurnEnd_cpp::kExplosionSound);
    // The hidden entry is looked up again once the dash is over. If it is gone, the explosion is
    // still seen and heard but deals no damage.
    if (const std::optional<TBuffInfo> bomb =
            BattleHit_TurnEnd_cpp::firstHidden(idx, BattleHit_TurnEnd_cpp::kSelfDestruct))
        onDamage(target, idx, bomb->buffVal1, false, 0, {}, engine::Vec3{}, engine::Vec3{}, 0.0f);
    if (ModelAnimController* m = BattleSys::model(idx)) {
        // The dash took the model to its target, so it is hidden and then put back on its own
        // stand.
        m->Visible(false);
        if (BattleIndex::isFighterIdx(idx)) m->PositionLocal(BattleSys::mOriginPos[idx]);
    }
    info->bombTarget = BattleConst::STAND_IDX_NULL;
    // The explosion was the end of its fall.
    if (BattleCharCtrl::TCharCtrlParms* p = BattleCharCtrl::parms(idx)) p->mDownIsBomb = false;
    // The drops or split that an enemy's explode pose held back come now. The bomb flag has to be
    // false by this point, or fallAsOrdinary would carry them out again at a later turn end.
    if (idx >= BattleConst::MAX_PEOPLE_NUM) BattleHit_TurnEnd_cpp::splitOrDrops(idx);
}

void BattleHit::BombPhaseWaitActEnd() { BattlePhaseCtrl::TurnEndBombCheckEnd(); }

// Starts a split for the first hidden entry with id 66 and ignores further ones. The return value
// tells splitOrDrops whether to leave out the drops.
bool BattleHit::checkSplit(std::uint8_t idx) {
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!rec) return false;
    const TBuffCopy hidden = CopyOfBuffs(rec->hideBuffState);
    for (const TBuffInfo& b : hidden) {
        if (b.buffID != BattleHit_TurnEnd_cpp::kSplit) continue;
        BattleCharCtrl::SkillSplit(idx, b);
        return true;
    }
    return false;
}
