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

std::u16string BattleSys::getWinKindStr() {
    if (isPveMode() && mBattleData.showWinProp == 0) return GFunction::GetCommStr(41001);
    return GFunction::GetFormatCommStr(41000 + mWinKind, mWinKindProp);
}

void BattleSys::battleEnd() {
    BattleLog::call("BattleSys::battleEnd");
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleEnd, 0.0f);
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

// ---- stand-ins until the combat values, the effect kinds and the crystals land ----

namespace BattleSys_Forward_cpp {

float tableBaseAtk(const TCharacter_BattleData& rec) {
    const TBattleCharData t = GFunction::GetBattleCharData(rec.CardId);
    return static_cast<float>(GFunction::GetCharAtk(t.atk, rec.Level, t.rareVal, rec.BreakCount));
}
float tableBaseDef(const TCharacter_BattleData& rec) {
    const TBattleCharData t = GFunction::GetBattleCharData(rec.CardId);
    return static_cast<float>(GFunction::GetCharDef(t.def, rec.Level, t.rareVal, rec.BreakCount));
}
std::int32_t resist(std::uint8_t idx, std::int32_t TCharacter_BattleData::*field) {
    const TCharacter_BattleData* d = BattleSys::charData(idx);
    return d ? std::clamp(d->*field, 0, 100) : 0;
}
bool inSet(std::uint16_t id, std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [id](const auto& r) { return id >= r.first && id <= r.second; });
}

}  // namespace BattleSys_Forward_cpp

std::int32_t BattleSys::getCharAtk(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    (void)targetIdx;
    const TCharacter_BattleData* d = charData(sourceIdx);
    return d ? std::max(1, d->atk) : 1;
}
float BattleSys::getCharAtkOnlyPassive(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    (void)targetIdx;
    const TCharacter_BattleData* d = charData(sourceIdx);
    return d ? static_cast<float>(d->atk) : 0.0f;
}
float BattleSys::getCharDefOnlyPassive(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? static_cast<float>(d->def) : 0.0f;
}
float BattleSys::getCharAtkBuffVal(const TBuffInfo& buff, float originAtk, float hpNow, float hpMax,
                                   std::uint8_t targetIdx) {
    (void)hpNow;
    (void)hpMax;
    (void)targetIdx;
    const float v = static_cast<float>(buff.buffVal1);
    switch (buff.buffID) {
        case 6:
        case 120: return originAtk * (v * 0.0001f);
        case 32:
        case 127: return -(originAtk * (v * 0.0001f));
        case 150: return v;
        case 200: return -v;
        case 358:
        case 359:
        case 360: return static_cast<float>(buff.srcVal) * (v * 0.0001f);
        case 364:
        case 365:
        case 366: return -(static_cast<float>(buff.srcVal) * (v * 0.0001f));
        default: return 0.0f;
    }
}
float BattleSys::getCharDefBuffVal(const TBuffInfo& buff, float originDef, float hpNow, float hpMax) {
    (void)hpNow;
    (void)hpMax;
    const float v = static_cast<float>(buff.buffVal1);
    switch (buff.buffID) {
        case 7:
        case 121: return originDef * (v * 0.0001f);
        case 33:
        case 128: return -(originDef * (v * 0.0001f));
        case 151: return v;
        case 201: return -v;
        case 361:
        case 362:
        case 363: return static_cast<float>(buff.srcVal) * (v * 0.0001f);
        case 367:
        case 368:
        case 369: return -(static_cast<float>(buff.srcVal) * (v * 0.0001f));
        default: return 0.0f;
    }
}
float BattleSys::getCharAtkBuffVal(std::uint8_t idx, const TBuffInfo& buff) {
    const TCharacter_BattleData* d = charData(idx);
    if (!d) return 0.0f;
    return getCharAtkBuffVal(buff, BattleSys_Forward_cpp::tableBaseAtk(*d), static_cast<float>(d->Hp_Now),
                             static_cast<float>(getCharMaxHp(idx)), BattleConst::STAND_IDX_NULL);
}
float BattleSys::getCharDefBuffVal(std::uint8_t idx, const TBuffInfo& buff) {
    const TCharacter_BattleData* d = charData(idx);
    if (!d) return 0.0f;
    return getCharDefBuffVal(buff, BattleSys_Forward_cpp::tableBaseDef(*d), static_cast<float>(d->Hp_Now),
                             static_cast<float>(getCharMaxHp(idx)));
}
std::int32_t BattleSys::getCharCritical(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? std::clamp(d->critical, 0, 10000) : 0;
}
std::int32_t BattleSys::getCharCriticalDamage(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? std::max(0, d->criticalDamage) : 0;
}
std::int32_t BattleSys::getCharHealValUp(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? d->healValUp : 0;
}
std::int32_t BattleSys::getCharHeavy(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return d ? std::max(0, d->heavy) : 0;
}
std::int32_t BattleSys::getCharFireResist(std::uint8_t idx) {
    return BattleSys_Forward_cpp::resist(idx, &TCharacter_BattleData::fireResist);
}
std::int32_t BattleSys::getCharColdResist(std::uint8_t idx) {
    return BattleSys_Forward_cpp::resist(idx, &TCharacter_BattleData::coldResist);
}
std::int32_t BattleSys::getCharMindResist(std::uint8_t idx) {
    return BattleSys_Forward_cpp::resist(idx, &TCharacter_BattleData::mindResist);
}
std::int32_t BattleSys::getCharFearResist(std::uint8_t idx) {
    return BattleSys_Forward_cpp::resist(idx, &TCharacter_BattleData::fearResist);
}
std::int32_t BattleSys::getCharPalsyResist(std::uint8_t idx) {
    return BattleSys_Forward_cpp::resist(idx, &TCharacter_BattleData::palsyResist);
}
std::int32_t BattleSys::getCharDisableResist(std::uint8_t idx) {
    return BattleSys_Forward_cpp::resist(idx, &TCharacter_BattleData::disableResist);
}
std::uint16_t BattleSys::getSpPlusHit(std::uint8_t idx) {
    const TCharacter_BattleData* d = charData(idx);
    return static_cast<std::uint16_t>(std::max(0, BattleConst::SP_PLUS_OTHER_HIT + (d ? d->beHitSpPlus : 0)));
}
TBattleCharData BattleSys::getBattleCharData(std::uint8_t idx) {
    const ModelAnimController* m = model(idx);
    return GFunction::GetBattleCharData(m ? m->CharID() : 0);
}
bool BattleSys::isAtkSkill(std::uint16_t id) {
    return BattleSys_Forward_cpp::inSet(id, {{1, 1}, {31, 31}, {94, 97}, {115, 115}});
}
bool BattleSys::isHealSkill(std::uint16_t id) { return id == 5 || id == 71 || id == 375; }
bool BattleSys::isBuffSkill(std::uint16_t id) {
    // clang-format off
    return BattleSys_Forward_cpp::inSet(id, {
        {3, 4}, {6, 15}, {17, 19}, {22, 22}, {24, 25}, {27, 30}, {32, 41}, {43, 45}, {48, 48}, {50, 51}, {53, 55},
        {58, 64}, {67, 68}, {70, 70}, {78, 79}, {91, 93}, {102, 113}, {117, 117}, {120, 125}, {127, 140},
        {150, 160}, {163, 174}, {178, 184}, {200, 210}, {357, 373}, {376, 376}});
    // clang-format on
}
bool BattleSys::isOtherSkill(std::uint16_t id) {
    return BattleSys_Forward_cpp::inSet(id, {{2, 2},
                                             {65, 66},
                                             {69, 69},
                                             {73, 75},
                                             {80, 81},
                                             {90, 90},
                                             {98, 101},
                                             {116, 116},
                                             {118, 118},
                                             {300, 300},
                                             {374, 374}});
}
void BattleSys::dropCrystal(std::uint8_t dropCharIdx, std::uint8_t getCharIdx, std::uint16_t crystalDrop) {
    BattleLog::call("BattleSys::dropCrystal", {double(dropCharIdx), double(getCharIdx), double(crystalDrop)});
}
