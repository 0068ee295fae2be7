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
#include "data/GData.h"
#include "rules/GFunction.h"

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

std::vector<std::uint8_t> BattleSys::GetDropRareList(std::uint8_t idx) {
    (void)idx;
    return {};
}

// ---- what the AI asks of the tap locks and the aim ----
// Until the locks land every order passes them, nothing is queued, and an aim is kept while its fighter lives.
