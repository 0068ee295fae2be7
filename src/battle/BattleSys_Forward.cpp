// The fighters' operations that the battle's rounds call. Until the fighters, their actions and the battle end
// land, each does the least the rounds rely on: the values its callers read, the screen ports they expect, and a
// log entry; nobody acts on their own yet, so none of them can attack, defend or cast.
#include "battle/BattleCharCtrl.h"
#include "battle/BattleConst.h"
#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ModelAnimController.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"

#include <algorithm>

namespace BattleSys_Forward_cpp {

bool HasBuff(const std::vector<TBuffInfo>& buffs, std::uint16_t id) {
    return std::any_of(buffs.begin(), buffs.end(), [id](const TBuffInfo& b) { return b.buffID == id; });
}

// The hidden-fighter effect: such a fighter is left out of random and automatic targets.
constexpr std::uint16_t EFF_HIDE = 58;

// Every model index of a side, the enemy's multi-cell bodies included.
std::vector<std::uint8_t> sideIndices(bool isEnemy) {
    std::vector<std::uint8_t> list;
    for (std::uint8_t idx = isEnemy ? BattleConst::MAX_PEOPLE_NUM : 0;
         idx < (isEnemy ? BattleConst::ENEMY_MAX_PEOPLE : BattleConst::MAX_PEOPLE_NUM); ++idx)
        list.push_back(idx);
    return list;
}

}  // namespace BattleSys_Forward_cpp

void BattleSys::setCharIdle(std::uint8_t idx) { BattleLog::call("BattleSys::setCharIdle", {double(idx)}); }

void BattleSys::checkAllMask() { BattleLog::call("BattleSys::checkAllMask"); }

void BattleSys::checkAllMask(std::uint8_t idx) { BattleLog::call("BattleSys::checkAllMask", {double(idx)}); }

void BattleSys::setSystemMask() { BattleLog::call("BattleSys::setSystemMask"); }

void BattleSys::autoLockEnemy(std::uint8_t idx, bool isForce) {
    (void)isForce;
    TCharBattleInfo* info = charInfo(idx);
    if (!info) return;
    info->enemyTargetIdx = BattleConst::STAND_IDX_NULL;
    for (std::uint8_t target : BattleSys_Forward_cpp::sideIndices(idx < BattleConst::MAX_PEOPLE_NUM)) {
        const TCharacter_BattleData* d = charData(target);
        if (isCharExist(target) && d &&
            !BattleSys_Forward_cpp::HasBuff(d->BuffState, BattleSys_Forward_cpp::EFF_HIDE)) {
            info->enemyTargetIdx = target;
            break;
        }
    }
    BattleLog::call("BattleSys::autoLockEnemy", {double(idx), double(info->enemyTargetIdx)});
}

void BattleSys::removeModel(std::uint8_t idx) {
    const auto it = mMecaCtrlDic.find(idx);
    if (it == mMecaCtrlDic.end()) return;
    if (ModelAnimController* m = it->second.get(); m && m->attached()) engine::scene::destroy(&m->object());
    mMecaCtrlDic.erase(it);
    BattleLog::call("BattleSys::removeModel", {double(idx)});
}

bool BattleSys::isCharCanAtk(std::uint8_t idx, bool onlyChkLockRange) {
    (void)idx;
    (void)onlyChkLockRange;
    return false;
}

bool BattleSys::isCharCanFatal(std::uint8_t idx, bool onlyChkLockRange, bool isCheckAI) {
    (void)idx;
    (void)onlyChkLockRange;
    (void)isCheckAI;
    return false;
}

bool BattleSys::isCharCanDefend(std::uint8_t idx) {
    (void)idx;
    return false;
}

bool BattleSys::IsAnyMemberCanFatal(bool isEnemy, std::uint8_t except) {
    for (std::uint8_t idx : BattleSys_Forward_cpp::sideIndices(isEnemy))
        if (idx != except && isCharExist(idx) && isCharCanFatal(idx, false, true)) return true;
    return false;
}

bool BattleSys::isAnyInDistance(std::uint8_t idx) {
    // Reach comes with the field grid; until then everybody reaches everybody.
    return !isNoMember(idx < BattleConst::MAX_PEOPLE_NUM);
}

bool BattleSys::isHideSkillEff(std::uint8_t idx, std::uint16_t skillEffID) {
    const TCharacter_BattleData* d = charData(idx);
    return d && BattleSys_Forward_cpp::HasBuff(d->hideBuffState, skillEffID);
}

void BattleSys::setMyTeamAtkBar(std::uint8_t idx, std::uint8_t comboCount, std::uint16_t cost) {
    UI_Battle::UIport_SetMemberComboCount(idx, comboCount, cost, 0);
}

void BattleSys::clickAIBtn(std::uint8_t mode) {
    BattleLog::call("BattleSys::clickAIBtn", {double(mode)});
    UI_Battle::UIport_AutoBattle(mode);
}

std::vector<std::uint16_t> BattleSys::randGetTarget(std::span<const std::uint8_t> member, std::uint16_t targetCount,
                                                    bool checkHide) {
    std::vector<std::uint16_t> candidates;
    for (std::uint8_t idx : member) {
        if (!isCharExist(idx)) continue;
        const TCharacter_BattleData* d = charData(idx);
        if (checkHide && d && BattleSys_Forward_cpp::HasBuff(d->BuffState, BattleSys_Forward_cpp::EFF_HIDE)) continue;
        candidates.push_back(idx);
    }
    std::vector<std::uint16_t> picked;
    for (std::uint16_t i = 0; i < targetCount && !candidates.empty(); ++i) {
        const int at = GData::mRandomSeed.next(0, static_cast<int>(candidates.size()));
        const auto pos = static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(candidates.size()) - 1));
        picked.push_back(candidates[pos]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    return picked;
}

std::uint16_t BattleSys::getNpcID(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? GFunction::GetBattleCharData(d->CardId).npcID : 0;
}

bool BattleSys::isSupDead(std::int32_t slot) {
    if (slot < 0 || slot >= static_cast<std::int32_t>(SupTeam.size())) return false;
    const TCharacter_BattleData& rec = SupTeam[static_cast<std::size_t>(slot)];
    return rec.Index != -1 && rec.Hp_Now < 1;
}

std::uint8_t BattleSys::getBossIdx(bool isCheckDead) {
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        const TCharacter_BattleData* d = charData(idx);
        if (!d || !d->IsBoss || !mMecaCtrlDic.contains(idx)) continue;
        if (!isCheckDead || isCharExist(idx)) return idx;
    }
    return BattleConst::STAND_IDX_NULL;
}

void BattleSys::pauseOn() {
    mIsClickPause = true;
    UI_Battle::UIport_TimeStopControl(false);
    for (auto& [idx, model] : mMecaCtrlDic)
        if (idx < BattleConst::ENEMY_MAX_PEOPLE && model) model->Pause(true);
}

void BattleSys::pauseOff() {
    for (auto& [idx, model] : mMecaCtrlDic)
        if (idx < BattleConst::ENEMY_MAX_PEOPLE && model) model->PauseOff(true);
    UI_Battle::UIport_TimeStopControl(true);
    mIsClickPause = false;
}

void BattleSys::aiEnemyTeamReset(bool isCheckActDone) {
    BattleLog::call("BattleSys::aiEnemyTeamReset", {isCheckActDone ? 1.0 : 0.0});
}
