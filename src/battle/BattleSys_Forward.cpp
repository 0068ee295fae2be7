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
