// The fighters' operations that the battle's rounds call. Until the fighters, their actions and the battle end
// land, each does the least the rounds rely on: the values its callers read, the screen ports they expect, and a
// log entry; nobody acts on their own yet, so none of them can attack, defend or cast.
#include "app/GPlayerPrefs.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleConst.h"
#include "battle/BattleHit.h"
#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ModelAnimController.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace BattleSys_Forward_cpp {

// Every model index of a side, the enemy's multi-cell bodies included.
std::vector<std::uint8_t> sideIndices(bool isEnemy) {
    std::vector<std::uint8_t> list;
    for (std::uint8_t idx = isEnemy ? BattleConst::MAX_PEOPLE_NUM : 0;
         idx < (isEnemy ? BattleConst::ENEMY_MAX_PEOPLE : BattleConst::MAX_PEOPLE_NUM); ++idx)
        list.push_back(idx);
    return list;
}

constexpr std::uint16_t EFF_HIDE = 58;
constexpr std::array<std::uint16_t, 2> kNoAct{59, 68};
constexpr std::array<std::uint16_t, 3> kNoFatal{59, 67, 68};
constexpr std::array<std::uint16_t, 1> kHide{EFF_HIDE};
constexpr std::array<std::uint16_t, 1> kForced{178};

std::uint32_t sideActPower(std::uint8_t idx) {
    return idx < BattleConst::MAX_PEOPLE_NUM ? BattleSys::mNowActPower : BattleSys::mEnemyNowAct;
}

bool inActPhase(std::uint8_t idx) {
    return BattleSys::isCharExist(idx) && BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase;
}

std::vector<std::uint16_t> candidates(std::span<const std::uint8_t> member, bool checkHide, bool dead) {
    std::vector<std::uint16_t> list;
    for (std::uint8_t idx : member) {
        if (dead ? !BattleSys::isCharDead(idx) : !BattleSys::isCharExist(idx)) continue;
        if (checkHide && BattleSys::isSkillEffNow(idx, kHide)) continue;
        list.push_back(idx);
    }
    return list;
}

// Up to count of the list, drawn one by one with the rules' generator.
std::vector<std::uint16_t> draw(std::vector<std::uint16_t> from, std::uint16_t count) {
    std::vector<std::uint16_t> picked;
    for (std::uint16_t i = 0; i < count && !from.empty(); ++i) {
        const int at = GData::mRandomSeed.next(0, static_cast<int>(from.size()));
        const auto pos = static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(from.size()) - 1));
        picked.push_back(from[pos]);
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    return picked;
}

}  // namespace BattleSys_Forward_cpp

void BattleSys::setCharIdle(std::uint8_t idx) { BattleLog::call("BattleSys::setCharIdle", {double(idx)}); }

void BattleSys::checkAllMask() { BattleLog::call("BattleSys::checkAllMask"); }

void BattleSys::checkAllMask(std::uint8_t idx) { BattleLog::call("BattleSys::checkAllMask", {double(idx)}); }

void BattleSys::setSystemMask() { BattleLog::call("BattleSys::setSystemMask"); }

void BattleSys::removeModel(std::uint8_t idx) {
    const auto it = mMecaCtrlDic.find(idx);
    if (it == mMecaCtrlDic.end()) return;
    if (ModelAnimController* m = it->second.get(); m && m->attached()) engine::scene::destroy(&m->object());
    mMecaCtrlDic.erase(it);
    BattleLog::call("BattleSys::removeModel", {double(idx)});
}

bool BattleSys::isCharCanAtk(std::uint8_t idx, bool onlyChkLockRange) {
    (void)onlyChkLockRange;
    const TCharBattleInfo* info = charInfo(idx);
    if (!info || !BattleSys_Forward_cpp::inActPhase(idx) || info->isDefend) return false;
    if (BattleSys_Forward_cpp::sideActPower(idx) < getCharCostBp(idx)) return false;
    if (isSkillEffNow(idx, BattleSys_Forward_cpp::kNoAct)) return false;
    return isAnyInDistance(idx);
}

bool BattleSys::isCharCanFatal(std::uint8_t idx, bool onlyChkLockRange, bool isCheckAI) {
    (void)onlyChkLockRange;
    const TCharBattleInfo* info = charInfo(idx);
    const TCharacter_BattleData* d = charData(idx);
    if (!info || !d || !BattleSys_Forward_cpp::inActPhase(idx) || info->isDefend) return false;
    const AI* ai = modelAI(idx);
    if (isCheckAI && !GPlayerPrefs::IsAiFatal() && ai && ai->isAiOn && ai->mAIMode == 2) return false;
    if (d->Skill_Now < d->Skill_Max) return false;
    if (BattleSys_Forward_cpp::sideActPower(idx) < getFatalSkillID(idx).consumeVal) return false;
    if (isSkillEffNow(idx, BattleSys_Forward_cpp::kNoFatal)) return false;
    return isAnyInDistance(idx);
}

bool BattleSys::isCharCanDefend(std::uint8_t idx) {
    const TCharBattleInfo* info = charInfo(idx);
    if (!info || !BattleSys_Forward_cpp::inActPhase(idx)) return false;
    if (idx < BattleConst::MAX_PEOPLE_NUM ? mNowActPower < BattleConst::DEF_BP_COST
                                          : !isPveMode() && mEnemyNowAct < BattleConst::DEF_BP_COST)
        return false;
    if (isSkillEffNow(idx, BattleSys_Forward_cpp::kNoAct)) return false;
    return !info->hasAttack;
}

bool BattleSys::IsAnyMemberCanFatal(bool isEnemy, std::uint8_t except) {
    for (std::uint8_t idx : BattleSys_Forward_cpp::sideIndices(isEnemy))
        if (idx != except && isCharExist(idx) && isCharCanFatal(idx, false, true)) return true;
    return false;
}

void BattleSys::setMyTeamAtkBar(std::uint8_t idx, std::uint8_t comboCount, std::uint16_t cost) {
    UI_Battle::UIport_SetMemberComboCount(idx, comboCount, cost, 0);
}

void BattleSys::clickAIBtn(std::uint8_t mode) {
    BattleLog::call("BattleSys::clickAIBtn", {double(mode)});
    UI_Battle::UIport_AutoBattle(mode);
}

std::u16string BattleSys::getWinKindStr() {
    if (isPveMode() && mBattleData.showWinProp == 0) return GFunction::GetCommStr(41001);
    return GFunction::GetFormatCommStr(41000 + mWinKind, mWinKindProp);
}

void BattleSys::battleEnd() {
    BattleLog::call("BattleSys::battleEnd");
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleEnd, 0.0f);
}

std::uint16_t BattleSys::getNpcID(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? GFunction::GetBattleCharData(d->CardId).npcID : 0;
}

TBattleCharData BattleSys::getBattleCharData(std::uint8_t idx) {
    const ModelAnimController* m = model(idx);
    return m ? GFunction::GetBattleCharData(m->CharID()) : TBattleCharData{};
}

// ---- what the fighters call of the gates, the pickers, rush and pause ----
// Each follows the rule its callers rely on, without what only its own subsystem knows yet (reach on the field
// grid, the cover rule of the locks, drops, voices).

namespace BattleSys_Forward_cpp {

float hpRatio(std::uint16_t idx) {
    const TCharacter_BattleData* d = BattleSys::charData(static_cast<std::uint8_t>(idx));
    return d ? static_cast<float>(d->Hp_Now) /
                   static_cast<float>(BattleSys::getCharMaxHp(static_cast<std::uint8_t>(idx)))
             : 0.0f;
}

// The candidates sharing the lowest (or highest) HP ratio, one of them drawn.
std::vector<std::uint16_t> byHp(const std::vector<std::uint16_t>& from, bool lowest) {
    std::vector<std::uint16_t> best;
    float bestRatio = 0.0f;
    for (std::uint16_t idx : from) {
        const float r = hpRatio(idx);
        if (best.empty() || (lowest ? r < bestRatio : r > bestRatio)) {
            best.assign(1, idx);
            bestRatio = r;
        } else if (r == bestRatio) {
            best.push_back(idx);
        }
    }
    return draw(std::move(best), 1);
}

// Records the targets of one part; heals switch a fallen target's collider on so that they reach it.
void record(std::uint8_t idx, std::int32_t skillID, const std::vector<std::uint16_t>& targets, bool healRule) {
    TSkillEffInfo info;
    info.skillID = skillID;
    const std::uint16_t eff = GFunction::GetSkillData(skillID).skillEffID;
    const bool heal = healRule && (eff == 5 || eff == 71 || eff == 375);
    for (std::uint16_t t : targets) {
        const auto target = static_cast<std::uint8_t>(t);
        BattleSys::insertToAtkCmdInfo(idx, target, skillID);
        info.target.push_back(target);
        if (heal && BattleSys::isCharDead(target))
            if (ModelAnimController* m = BattleSys::model(target)) m->boxColliderSwitch(true);
    }
    if (idx == BattleConst::STAND_IDX_ITEM) return;
    if (TCharBattleInfo* c = BattleSys::charInfo(idx)) c->skillEff.push_back(std::move(info));
}

std::vector<std::uint16_t> living(std::span<const std::uint8_t> member, const std::function<bool(std::uint8_t)>& keep) {
    std::vector<std::uint16_t> list;
    for (std::uint8_t m : member)
        if (BattleSys::isCharExist(m) && keep(m)) list.push_back(m);
    return list;
}

template <std::size_t N>
bool inSet(std::uint16_t id, const std::array<std::pair<std::uint16_t, std::uint16_t>, N>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [id](const auto& r) { return id >= r.first && id <= r.second; });
}

}  // namespace BattleSys_Forward_cpp

bool BattleSys::isCharCanAct(std::uint8_t idx, bool onlyChkLockRange) {
    return isCharCanAtk(idx, onlyChkLockRange) || isCharCanFatal(idx, onlyChkLockRange, true);
}

std::uint16_t BattleSys::getDownWaitCount(std::uint8_t idx) {
    std::uint16_t n = 0;
    for (std::uint8_t i : BattleSys_Forward_cpp::sideIndices(idx < BattleConst::MAX_PEOPLE_NUM)) {
        const TCharBattleInfo* info = charInfo(i);
        if (info && isCharExist(i) && checkAtkCmdInfo(i, idx) && info->IsAtkPhase()) ++n;
    }
    return n;
}

bool BattleSys::doPreClickFatal(std::uint8_t idx) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info || !info->isPreClickFatal) return false;
    info->isPreClickFatal = false;
    return BattleCharCtrl::FatalSkill(idx, false, 0);
}

float BattleSys::getAtkActTime(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    const ModelAnimController* m = model(idx);
    if (!d || !m || m->CurAtkAniIdx() >= d->AtkOrder.size()) return 0.0f;
    const std::uint8_t a = d->AtkOrder[m->CurAtkAniIdx()];
    if (a < 1 || a > 3) return 0.0f;
    return m->GetPredictTime(
        static_cast<ESkillAnimation>(static_cast<std::int32_t>(ESkillAnimation::Attack_1) + a - 1));
}

TFatalConsume BattleSys::getFatalSkillID(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? GFunction::GetBattleCharData(d->CardId).fatalSkillID : TFatalConsume{};
}

TSpecialSconsume BattleSys::getSpecialSkillID(std::uint8_t idx, std::int32_t skillKind) {
    const TCharacter_BattleData* d = charData(idx);
    if (!d) return {};
    const TBattleCharData card = GFunction::GetBattleCharData(d->CardId);
    if (skillKind < 0 || static_cast<std::size_t>(skillKind) >= card.otherSkill.size()) {
        engine::logf(engine::LogLevel::Warning, "BattleSys", "getSpecialSkillID: card {} has no special skill {}",
                     d->CardId, skillKind);
        return {};
    }
    return card.otherSkill[static_cast<std::size_t>(skillKind)];
}

void BattleSys::resetFirstHit(std::uint8_t idx) {
    if (idx >= 2 * BattleConst::MAX_PEOPLE_NUM) return;
    for (TCharBattleInfo& info : mCharBattleInfo) info.isFirstHit[idx] = false;
}

bool BattleSys::DashToFront(std::uint8_t idx, std::uint8_t targetIdx, std::function<void(std::uint8_t)> endAction) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info || !BattleIndex::isFighterIdx(targetIdx)) {
        if (endAction) endAction(idx);
        return false;
    }
    info->dashStand = getDashStandIndex(targetIdx, idx);
    info->dashTargetIdx = targetIdx;
    if (idx == targetIdx) info->dashStand = 0;
    const std::size_t slot = std::min<std::size_t>(info->dashStand, BattleConst::DIST_BETWEEN_ENEMY.size() - 1);
    engine::Vec3 pos = mOriginPos[targetIdx];
    if (idx != targetIdx) {
        const engine::Vec3& off = BattleConst::DIST_BETWEEN_ENEMY[slot];
        pos.x += targetIdx < BattleConst::MAX_PEOPLE_NUM ? off.x : -off.x;
        pos.y += off.y;
    }
    if (!ChkDashable(idx, pos)) {
        if (endAction) endAction(idx);
        return false;
    }
    BattleCharCtrl::DashModel(idx, false, std::move(endAction), pos,
                              mOriginDepth[targetIdx] + BattleConst::PANEL_DEPTH_PLUS[slot]);
    return true;
}

bool BattleSys::DashToCenter(std::uint8_t idx, std::function<void(std::uint8_t)> endAction) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info || !ChkDashCenter(idx)) {
        if (endAction) endAction(idx);
        return false;
    }
    info->dashTargetIdx = BattleConst::STAND_IDX_CENTER;
    BattleCharCtrl::DashModel(idx, false, std::move(endAction), mCenterPos, mOriginDepth[idx]);
    return true;
}

bool BattleSys::ChkDashable(std::uint8_t idx, const engine::Vec3& targetPos) {
    const ModelAnimController* m = model(idx);
    if (!m) return false;
    const engine::Vec3& p = m->Position();
    return std::fabs(targetPos.x - p.x) > BattleConst::DIST_ERR_RANGE ||
           std::fabs(targetPos.y - p.y) > BattleConst::DIST_ERR_RANGE;
}

void BattleSys::pauseOn() {
    mIsClickPause = true;
    UI_Battle::UIport_TimeStopControl(false);
    for (std::uint8_t i = 0; i < BattleConst::ENEMY_MAX_PEOPLE; ++i)
        if (ModelAnimController* m = model(i)) m->Pause(true);
    BattleLog::add(BattleLogKind::Pause, "Battle", {1});
}

void BattleSys::pauseOff() {
    for (std::uint8_t i = 0; i < BattleConst::ENEMY_MAX_PEOPLE; ++i)
        if (ModelAnimController* m = model(i)) m->PauseOff(true);
    UI_Battle::UIport_TimeStopControl(true);
    mIsClickPause = false;
    BattleLog::add(BattleLogKind::Pause, "Battle", {0});
}

void BattleSys::playAtkSound(std::uint8_t idx) { BattleLog::call("BattleSys::playAtkSound", {double(idx)}); }

void BattleSys::playDieSound(std::uint8_t idx) { BattleLog::call("BattleSys::playDieSound", {double(idx)}); }

bool BattleSys::isBFCanOpen(bool isEnemy, std::uint8_t expect) {
    (void)isEnemy;
    (void)expect;
    return UI_Battle::UIport_ComboCountGet() >= static_cast<int>(BattleConst::FATAL_RUSH);
}

float BattleSys::getBFDamageUp() {
    if (mBFCharNum == 0 || UI_Battle::UIport_ComboCountGet() < static_cast<int>(BattleConst::FATAL_RUSH)) return 0.0f;
    const std::size_t n = std::min<std::size_t>(mBFCharNum, BattleConst::RUSH_DAMAGE_UP.size());
    return BattleConst::RUSH_DAMAGE_UP[n - 1];
}

std::vector<std::uint8_t> BattleSys::GetDropRareList(std::uint8_t idx) {
    (void)idx;
    return {};
}

void BattleHit::onBuff(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isCrystal,
                       bool isTargetOnStage, std::uint16_t hitSound) {
    (void)isCrystal;
    (void)isTargetOnStage;
    (void)hitSound;
    BattleLog::call("BattleHit::onBuff", {double(skillID), double(sourceIdx), double(targetIdx)});
}

void BattleHit::onOther(std::int32_t skillID, std::uint8_t sourceIdx, std::uint8_t targetIdx, bool isTargetOnStage,
                        std::uint16_t hitSound) {
    (void)isTargetOnStage;
    (void)hitSound;
    BattleLog::call("BattleHit::onOther", {double(skillID), double(sourceIdx), double(targetIdx)});
}

// ---- what the AI asks of the tap locks and the aim ----
// Until the locks land every order passes them, nothing is queued, and an aim is kept while its fighter lives.

bool BattleSys::isOnLockAtk(std::uint8_t idx, bool autoClick) {
    BattleLog::call("BattleSys::isOnLockAtk", {double(idx), autoClick ? 1.0 : 0.0});
    return false;
}

bool BattleSys::isOnLockFatalSkill(std::uint8_t idx, bool autoClick, bool isPlaySound) {
    BattleLog::call("BattleSys::isOnLockFatalSkill", {double(idx), autoClick ? 1.0 : 0.0, isPlaySound ? 1.0 : 0.0});
    return false;
}

bool BattleSys::isOnLockDefend(std::uint8_t idx, bool autoClick) {
    BattleLog::call("BattleSys::isOnLockDefend", {double(idx), autoClick ? 1.0 : 0.0});
    return false;
}

bool BattleSys::isPreClickFatal(std::uint8_t idx) {
    (void)idx;
    return false;
}

void BattleSys::preClickFatalSkill(std::uint8_t idx) {
    if (TCharBattleInfo* info = charInfo(idx)) info->isPreClickFatal = true;
    BattleLog::call("BattleSys::preClickFatalSkill", {double(idx)});
}
