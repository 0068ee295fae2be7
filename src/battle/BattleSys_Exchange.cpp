// Member exchange: the player's rearranged side, checked and written to the records before the phase machine
// swaps the models.

#include "app/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bitset>

namespace BattleSys_Exchange_cpp {

constexpr std::uint8_t kField = BattleConst::MAX_PEOPLE_NUM;
constexpr std::size_t kPositions = 10;

bool holds(const TCharacter_BattleData& rec) { return rec.Index != -1; }

// The record at a plan position: a stand below 6, a bench slot from 6 on; null for a position of neither.
const TCharacter_BattleData* atPosition(std::uint8_t pos) {
    if (pos < kField) return &BattleSys::BattleTeam[pos];
    const std::size_t slot = static_cast<std::size_t>(pos) - kField;
    return slot < BattleSys::SupTeam.size() ? &BattleSys::SupTeam[slot] : nullptr;
}

// The new field of a plan, the first six positions; false for a position that names no record.
bool newField(std::span<const std::uint8_t> plan, std::vector<TCharacter_BattleData>& field) {
    for (std::size_t p = 0; p < plan.size() && p < kField; ++p) {
        const TCharacter_BattleData* rec = atPosition(plan[p]);
        if (!rec) return false;
        field.push_back(*rec);
    }
    return true;
}

// Every position at most once and each one a stand or bench slot: any other plan would put one character in two
// places or read past the side.
bool isWellFormed(std::span<const std::uint8_t> plan) {
    if (plan.size() > kPositions) return false;
    std::bitset<kPositions> seen;
    for (const std::uint8_t v : plan) {
        if (v >= kPositions || seen.test(v)) return false;
        seen.set(v);
    }
    return true;
}

void addOnce(std::vector<std::uint8_t>& list, std::uint8_t idx) {
    if (std::find(list.begin(), list.end(), idx) == list.end()) list.push_back(idx);
}

}  // namespace BattleSys_Exchange_cpp

bool BattleSys::isTeamAlive(std::span<const TCharacter_BattleData> changeTeam) {
    for (std::size_t i = 0; i < changeTeam.size() && i < BattleConst::MAX_PEOPLE_NUM; ++i)
        if (changeTeam[i].Index != -1 && changeTeam[i].Hp_Now > 0) return true;
    return false;
}

bool BattleSys::isTeamAlive(std::span<const std::uint8_t> changeTeam) {
    std::vector<TCharacter_BattleData> field;
    return BattleSys_Exchange_cpp::newField(changeTeam, field) && isTeamAlive(field);
}

bool BattleSys::isTeamTooMany(std::span<const std::uint8_t> changeTeam) {
    std::vector<TCharacter_BattleData> field;
    if (!BattleSys_Exchange_cpp::newField(changeTeam, field)) return true;
    const auto own = std::count_if(field.begin(), field.end(),
                                   [](const TCharacter_BattleData& r) { return r.Index != -1 && !r.IsNpc; });
    return own > 5;
}

std::uint8_t BattleSys::charExchange(std::span<const std::uint8_t> afterTeam) {
    if (!isBattleChange() || mIsLose || BattlePhaseCtrl::BattlePhase != EBattlePhase::ActPhase ||
        BattleScreenCalls::BattleState == BattleControlState::StartPrepare)
        return 3;
    if (static_cast<std::int64_t>(mNowActPower) < getChangePowCost()) return 2;
    if (!BattleSys_Exchange_cpp::isWellFormed(afterTeam)) {
        engine::logf(engine::LogLevel::Warning, "BattleSys", "charExchange: a plan of {} positions is no arrangement",
                     afterTeam.size());
        return 3;
    }
    if (!isTeamAlive(afterTeam) || isTeamTooMany(afterTeam)) return 3;

    const std::array<TCharacter_BattleData, BattleConst::MAX_PEOPLE_NUM> oldField = BattleTeam;
    const std::array<TCharacter_BattleData, 4> oldBench = SupTeam;
    const std::array<TCharBattleInfo, 2 * BattleConst::MAX_PEOPLE_NUM> oldInfo = mCharBattleInfo;
    std::vector<std::uint8_t> changed;
    bool any = false;
    bool refused = false;
    for (std::size_t pos = 0; pos < afterTeam.size() && !refused; ++pos) {
        const auto p = static_cast<std::uint8_t>(pos);
        const std::uint8_t v = afterTeam[pos];
        if (v == p) continue;
        const bool fromField = v < BattleSys_Exchange_cpp::kField;
        const bool toField = p < BattleSys_Exchange_cpp::kField;
        const TCharacter_BattleData& src = fromField ? oldField[v] : oldBench[v - BattleSys_Exchange_cpp::kField];
        const TCharacter_BattleData& dst = toField ? oldField[p] : oldBench[p - BattleSys_Exchange_cpp::kField];
        if (!BattleSys_Exchange_cpp::holds(src) && !BattleSys_Exchange_cpp::holds(dst)) continue;
        if (toField) {
            // Nobody fallen takes a stand.
            if (BattleSys_Exchange_cpp::holds(src) && src.Hp_Now < 1) {
                refused = true;
                break;
            }
            BattleTeam[p] = src;
            if (TCharBattleInfo* info = charInfo(p)) *info = TCharBattleInfo{};
            BattleSys_Exchange_cpp::addOnce(changed, p);
            if (fromField) BattleSys_Exchange_cpp::addOnce(changed, v);
        } else {
            // The friend's character never sits on the bench.
            if (fromField && src.IsNpc) {
                refused = true;
                break;
            }
            SupTeam[p - BattleSys_Exchange_cpp::kField] = src;
            if (fromField) BattleSys_Exchange_cpp::addOnce(changed, v);
        }
        any = true;
    }
    if (refused) {
        BattleTeam = oldField;
        SupTeam = oldBench;
        mCharBattleInfo = oldInfo;
        return 3;
    }
    if (!any) return 1;
    BattleLog::call("BattleSys::charExchange", {double(changed.size())});
    BattlePhaseCtrl::SetBattlePhaseModelChange(changed, {oldField.begin(), oldField.end()});
    return 0;
}
