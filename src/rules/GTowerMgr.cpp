/*
 * Judges a tower floor's star conditions and stores the server's tower replies. ChkTowerCondition
 * and GetTowerStarInfo both find their row through ConditionRow and then call its test or its text
 * with the condition's two parameters. The tests read BattleCounts and the current team as they
 * stand at the call, so they must be asked before either changes. StoreTowerResult does not run
 * these tests: it takes the met conditions from the reply, sets the star bits and recounts the
 * player's stars.
 */
#include "rules/GTowerMgr.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/BattleCounts.h"
#include "rules/GFunction.h"
#include "rules/texts/TowerTexts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <utility>

namespace GTowerMgr_cpp {

// Rarities above this count as this many stars, both in a team's sum and when members of one star
// number are counted: a rarity of 7 counts as 6.
constexpr std::int32_t kStarsCap = 6;

// The table records of the members of the battle team that fought: slots 0 to 9, the friend's slot and empty
// slots skipped. A team number the store does not have has no members.
std::vector<TBattleCharData> TeamMembers() {
    std::vector<TBattleCharData> members;
    const std::int32_t teamIdx = BattleCounts::teamIdx;
    // The sign is tested first because the cast would turn a negative number into a huge one.
    if (teamIdx < 0 || static_cast<std::size_t>(teamIdx) >= GData::BattleTeam.size()) return members;
    const TBattleTeam& team = GData::BattleTeam[static_cast<std::size_t>(teamIdx)];
    for (std::size_t i = 0; i < team.charIdx.size(); ++i) {
        // Any index below 1 is an empty slot, so both 0 and the -1 of an emptied slot are passed
        // over.
        if (i == team.friendIdx || team.charIdx[i] < 1) continue;
        members.push_back(GFunction::GetBattleCharData(GFunction::FindCharacterByIndex(team.charIdx[i]).CardID));
    }
    return members;
}

std::int32_t MemberStars(const TBattleCharData& member) { return std::min<std::int32_t>(member.rareVal, kStarsCap); }

// p1 = 0: some member has it; p1 != 0: no member has it.
template <class Field>
bool TeamHas(std::int32_t chkKind, std::int32_t chkID, Field field) {
    // The first match settles the answer either way. With no members at all nothing matches, so
    // "with" fails and "without" holds.
    for (const TBattleCharData& member : TeamMembers())
        if (static_cast<std::int32_t>(member.*field) == chkID) return chkKind == 0;
    return chkKind != 0;
}

// Turns an effect id into its place in BattleCounts::mDebuffCountAy: 59 stands third in
// DEBUFF_EFFECTS and gives 2. An id that is not listed gives -1, which must not be used as an
// index.
std::int32_t DebuffSlot(std::int32_t effectId) {
    const auto* end = std::end(GTowerMgr::DEBUFF_EFFECTS);
    const auto* it = std::find(std::begin(GTowerMgr::DEBUFF_EFFECTS), end, effectId);
    return it == end ? -1 : static_cast<std::int32_t>(it - std::begin(GTowerMgr::DEBUFF_EFFECTS));
}

// 10162 "with" for p1 = 0, 10163 "without" otherwise.
std::u16string WithOrWithout(std::int32_t p1) {
    return GFunction::GetCommStr(p1 == 0 ? TowerTexts::With : TowerTexts::Without);
}

// One row per condition kind: its test and its text, both from the condition's two parameters.
struct ConditionKind {
    std::function<bool(std::int32_t p1, std::int32_t p2)> met;
    std::function<std::u16string(std::int32_t p1, std::int32_t p2)> text;
};

std::u16string Format(std::int32_t textId, std::int32_t value) { return GFunction::GetFormatCommStr(textId, value); }

// The order of the rows is the numbering of the kinds: kind 1 is the first row and kind 15 the
// last. A row put in between would shift the meaning of every later kind in the tower table, so a
// new kind belongs at the end, with the array's size raised. The table is built once, at the first
// call.
const std::array<ConditionKind, 15>& ConditionKinds() {
    static const std::array<ConditionKind, 15> kinds = {{
        {[](int, int p2) { return GTowerMgr::ChkEndTurn(p2); },
         [](int, int p2) { return Format(TowerTexts::EndTurn, p2); }},
        {[](int, int p2) { return GTowerMgr::ChkActTimes(p2); },
         [](int, int p2) { return Format(TowerTexts::ActTimes, p2); }},
        {[](int, int p2) { return GTowerMgr::ChkSkillTimes(p2); },
         [](int, int p2) { return Format(TowerTexts::SkillTimes, p2); }},
        {[](int, int p2) { return GTowerMgr::ChkHealItem(p2); },
         [](int, int p2) { return Format(TowerTexts::HealItem, p2); }},
        {[](int, int p2) { return GTowerMgr::ChkDownTimes(p2); },
         [](int, int p2) { return Format(TowerTexts::DownTimes, p2); }},
        {[](int p1, int p2) { return GTowerMgr::ChkDebuffTimes(p1, p2); },
         [](int p1, int p2) {
             return GFunction::GetFormatCommStr(TowerTexts::DebuffTimes, GFunction::GetSixDeBuffStr(p1), p2);
         }},
        {[](int, int p2) { return GTowerMgr::ChkBattleVal(p2); },
         [](int, int p2) { return Format(TowerTexts::BattleVal, p2); }},
        {[](int, int p2) { return GTowerMgr::ChkClassMix(p2); },
         [](int, int p2) { return Format(TowerTexts::ClassMix, p2); }},
        {[](int p1, int p2) { return GTowerMgr::ChkClassInTeam(p1, p2); },
         [](int p1, int p2) {
             return GFunction::GetFormatCommStr(TowerTexts::WithOrWithoutInTeam, WithOrWithout(p1),
                                                GFunction::GetCharacterProfessionStr(p2));
         }},
        {[](int p1, int p2) { return GTowerMgr::ChkGenderInTeam(p1, p2); },
         [](int p1, int p2) {
             return GFunction::GetFormatCommStr(TowerTexts::WithOrWithoutInTeam, WithOrWithout(p1),
                                                GFunction::GetCharacterGenderStr(p2));
         }},
        {[](int, int p2) { return GTowerMgr::ChkNpcID(p2); },
         [](int p1, int p2) {
             return GFunction::GetFormatCommStr(TowerTexts::WithOrWithoutInTeam, WithOrWithout(p1),
                                                GFunction::GetCharName(static_cast<std::uint16_t>(p2), false));
         }},
        {[](int, int p2) { return GTowerMgr::ChkTeamStar(p2); },
         [](int, int p2) { return Format(TowerTexts::TeamStar, p2); }},
        {[](int p1, int p2) { return GTowerMgr::ChkCharStar(p1, p2); },
         [](int p1, int p2) { return GFunction::GetFormatCommStr(TowerTexts::CharStar, p1, p2); }},
        {[](int, int p2) { return GTowerMgr::ChkNoDefend(p2); },
         [](int, int p2) {
             // A limit of zero has a wording of its own, a higher one names the number, and a
             // negative one gives an empty text.
             if (p2 == 0) return GFunction::GetCommStr(TowerTexts::NoDefend);
             return p2 > 0 ? Format(TowerTexts::DefendTimes, p2) : std::u16string();
         }},
        {[](int, int p2) { return GTowerMgr::ChkBeDamage(p2); },
         [](int, int p2) { return Format(TowerTexts::BeDamage, p2); }},
    }};
    return kinds;
}

// The row of the floor's condition; null for a floor, condition or kind that does not exist.
const ConditionKind* ConditionRow(std::int32_t towerFloor, std::int32_t condIdx, TTowerCondition& cond) {
    const TTowerData floor = GTowerMgr::GetTowerData(towerFloor);
    // GetTowerData answers an unknown floor with an empty record, whose floor number 0 is the sign
    // tested here.
    if (floor.towerFloor == 0) return nullptr;
    if (condIdx < 0 || static_cast<std::size_t>(condIdx) >= floor.towerConditionAy.size()) return nullptr;
    cond = floor.towerConditionAy[static_cast<std::size_t>(condIdx)];
    // Kinds count from 1 and rows from 0, so kind 15 reads row 14. Kind 0 has to be stopped here,
    // since taking 1 from it would wrap round to a huge index.
    if (cond.conditionKind < 1 || cond.conditionKind > ConditionKinds().size()) return nullptr;
    return &ConditionKinds()[cond.conditionKind - 1u];
}

// Three bits in a row for each floor, from bit 0: floor 1 has bits 0 to 2, floor 2 has 3 to 5, and
// floor 200 ends at 599. The formula checks nothing, so callers test the floor and the condition
// first.
std::int32_t StarBit(std::int32_t towerFloor, std::int32_t condIdx) { return towerFloor * 3 - 3 + condIdx; }

}  // namespace GTowerMgr_cpp

TTowerData GTowerMgr::GetTowerData(std::int32_t towerFloor) {
    // The list is indexed by position, so it has to hold the floors in order from floor 1 without
    // gaps.
    if (towerFloor < 1 || static_cast<std::size_t>(towerFloor) > GData::mTowerDataList.size()) return TTowerData{};
    return GData::mTowerDataList[static_cast<std::size_t>(towerFloor - 1)];
}

std::u16string GTowerMgr::GetTowerName(std::uint16_t towerFloor) { return std::u16string(TowerNameView(towerFloor)); }

// The view owns no text: it is good only as long as the table's entry stays as it is. GetTowerName
// makes a copy for a caller that keeps the name longer.
std::u16string_view GTowerMgr::TowerNameView(std::uint16_t towerFloor) {
    const auto it = GData::mTowerStrDic.find(towerFloor);
    return it != GData::mTowerStrDic.end() ? it->second.textStr.view() : std::u16string_view();
}

bool GTowerMgr::ChkTowerCondition(std::int32_t towerFloor, std::int32_t condIdx) {
    TTowerCondition cond;
    const GTowerMgr_cpp::ConditionKind* row = GTowerMgr_cpp::ConditionRow(towerFloor, condIdx, cond);
    // cond is read only once a row was found; without one its parameters may never have been
    // filled.
    return row != nullptr && row->met(cond.pra1, cond.pra2);
}

std::u16string GTowerMgr::GetTowerStarInfo(std::int32_t towerFloor, std::int32_t condIdx) {
    TTowerCondition cond;
    const GTowerMgr_cpp::ConditionKind* row = GTowerMgr_cpp::ConditionRow(towerFloor, condIdx, cond);
    return row != nullptr ? row->text(cond.pra1, cond.pra2) : std::u16string();
}

bool GTowerMgr::GetTowerConditionStat(std::int32_t towerFloor, std::int32_t condIdx) {
    // A condition index of 3 would reach into the next floor's bits: floor 1 with index 3 is bit
    // 3, the first star of floor 2.
    if (!ChkStarFloor(towerFloor) || condIdx < 0 || condIdx > 2) return false;
    return GFunction::GetBit0_n(GData::mTowerStarFlagAy, GTowerMgr_cpp::StarBit(towerFloor, condIdx)) == 1;
}

void GTowerMgr::SetTowerConditionStat(std::int32_t towerFloor, std::int32_t condIdx, std::int32_t setVal) {
    if (!ChkStarFloor(towerFloor) || condIdx < 0 || condIdx > 2) return;
    GFunction::SetBit0_n(GData::mTowerStarFlagAy, GTowerMgr_cpp::StarBit(towerFloor, condIdx), setVal >= 1 ? 1 : 0);
}

bool GTowerMgr::StoreTowerProgress(const TTowerProgress& progress) {
    const std::uint8_t floor = progress.floor;
    // Only the upper end is tested: floor 0 is accepted and stored as the current floor.
    if (floor > MAX_STAR_FLOOR) {
        engine::logf(engine::LogLevel::Error, "UI_ChallengeTower", "tower data for unknown floor {}; dropped", floor);
        return false;
    }
    TTowerState::mLastOpenTime = static_cast<std::uint32_t>(GData::mGameSec);
    GData::mNowTowerFloor = floor;
    // Copies no more than both arrays hold. If the reply carries fewer flags than the store, the
    // stored ones after them keep their old values.
    const std::size_t flags = std::min(progress.starFlags.size(), GData::mTowerStarFlagAy.size());
    std::copy_n(progress.starFlags.begin(), flags, GData::mTowerStarFlagAy.begin());
    // Counted over the whole stored array after the copy, so the star total always follows from
    // the bits.
    GData::mRoleTowerStarNum = GFunction::GetValueBitCount0_n(GData::mTowerStarFlagAy);
    return true;
}

void GTowerMgr::StoreTowerResult(const TTowerResult& result) {
    const std::uint8_t cleared = result.cleared;
    const std::uint8_t floor = result.floor;
    // Cleared before the floor is checked, so that a dropped result does not leave the previous
    // battle's new stars to be shown again.
    TTowerState::mNeedShowGetStar = false;
    TTowerState::mGetStarStatAy = {};
    // A floor the star bits cannot hold is no floor of the tower: nothing is kept, but the battle still ends.
    if (!ChkStarFloor(floor)) {
        engine::logf(engine::LogLevel::Error, "UI_ChallengeTower", "tower result for unknown floor {}; dropped", floor);
        return;
    }
    TTowerState::mFloor = floor;
    // The reached floor only rises: clearing floor 12 again after floor 30 leaves it at 30.
    if (cleared == 1 && GData::mNowTowerFloor < floor) GData::mNowTowerFloor = floor;
    if (result.hasConditions) {
        for (std::int32_t i = 0; i < 3; ++i) {
            // Only a star the player did not have yet is marked as new. If the first star's bit is
            // set and the reply reports the first and second as met, only the second is marked.
            // The old bit must be read before SetTowerConditionStat writes it, or no star would
            // ever look new.
            if (!GetTowerConditionStat(floor, i) && result.met[static_cast<std::size_t>(i)] == 1) {
                TTowerState::mGetStarStatAy[static_cast<std::size_t>(i)] = 1;
                TTowerState::mNeedShowGetStar = true;
                SetTowerConditionStat(floor, i, 1);
            }
        }
    }
    // Without a new star no bit has changed, and the old total still holds.
    if (TTowerState::mNeedShowGetStar)
        GData::mRoleTowerStarNum = GFunction::GetValueBitCount0_n(GData::mTowerStarFlagAy);
}

void GTowerMgr::StoreTowerRanking(TTowerRanking ranking) {
    // Result 1 empties the list but keeps the old serial; a result other than 0 or 1 leaves both
    // list and serial as they were.
    if (ranking.result == 1) GData::mTowerRankList.clear();
    if (ranking.result == 0) {
        GData::mTowerRankList.clear();
        GData::mTowerRankSN = ranking.serial;
        for (auto& [row, name] : ranking.rows) {
            // The name is cached first, because the row that holds the player's id is moved away
            // on the next line.
            GFunction::SetPlayerNameToCache(row.playerID, name);
            GData::mTowerRankList.push_back(std::move(row));
        }
    }
    // A reply, whatever its status, starts the minute: the stamp is set here, not on the send.
    TTowerState::mRankOpenTime = static_cast<std::uint32_t>(GData::mGameSec);
}

// The limit itself still passes: with 10, a battle of 10 turns meets the condition and one of 11
// does not. A negative limit is never met.
bool GTowerMgr::ChkEndTurn(std::int32_t chkVal) { return chkVal >= 0 && BattleCounts::totalTurnNum <= chkVal; }
bool GTowerMgr::ChkActTimes(std::int32_t chkVal) { return BattleCounts::mTotalUseActPower <= chkVal; }
bool GTowerMgr::ChkSkillTimes(std::int32_t chkVal) { return BattleCounts::mSkillCount <= chkVal; }
bool GTowerMgr::ChkHealItem(std::int32_t chkVal) { return BattleCounts::mHealItemUseCount <= chkVal; }
bool GTowerMgr::ChkDownTimes(std::int32_t chkVal) { return BattleCounts::mDownTime <= chkVal; }

// A minimum, unlike the limits above: with effect 59 and 3, the third counter must stand at 3 or
// more. An effect the battle does not count fails, and the slot is tested before it is used as an
// index.
bool GTowerMgr::ChkDebuffTimes(std::int32_t chkID, std::int32_t chkVal) {
    const std::int32_t slot = GTowerMgr_cpp::DebuffSlot(chkID);
    return slot >= 0 && BattleCounts::mDebuffCountAy[static_cast<std::size_t>(slot)] >= chkVal;
}

// An upper limit: a team exactly at the value still passes, a stronger one fails.
bool GTowerMgr::ChkBattleVal(std::int32_t chkVal) {
    return GFunction::GetTeamBattleVal(BattleCounts::teamIdx) <= chkVal;
}

// The set keeps each class once, so two members of one class and three of another count as 2. More
// classes than asked for also pass.
bool GTowerMgr::ChkClassMix(std::int32_t chkVal) {
    std::set<std::uint8_t> kinds;
    for (const TBattleCharData& member : GTowerMgr_cpp::TeamMembers()) kinds.insert(member.occuType);
    return static_cast<std::int32_t>(kinds.size()) >= chkVal;
}

bool GTowerMgr::ChkClassInTeam(std::int32_t chkKind, std::int32_t chkID) {
    return GTowerMgr_cpp::TeamHas(chkKind, chkID, &TBattleCharData::occuType);
}

bool GTowerMgr::ChkGenderInTeam(std::int32_t chkKind, std::int32_t chkID) {
    return GTowerMgr_cpp::TeamHas(chkKind, chkID, &TBattleCharData::sex);
}

bool GTowerMgr::ChkNpcID(std::int32_t chkID) {
    for (const TBattleCharData& member : GTowerMgr_cpp::TeamMembers())
        if (member.npcID == chkID) return true;
    return false;
}

// Adds the capped stars: rarities 7, 5 and 3 give 6 + 5 + 3 = 14, which passes a limit of 14. A
// team without members has 0 stars and passes any limit from 0 up.
bool GTowerMgr::ChkTeamStar(std::int32_t chkVal) {
    std::int32_t stars = 0;
    for (const TBattleCharData& member : GTowerMgr_cpp::TeamMembers()) stars += GTowerMgr_cpp::MemberStars(member);
    return stars <= chkVal;
}

// The number must match exactly: if two members of six stars are asked for, three fail as well as
// one. Since the stars are capped first, a rarity of 7 is found under 6 and never under 7.
bool GTowerMgr::ChkCharStar(std::int32_t chkNum, std::int32_t chkVal) {
    std::int32_t count = 0;
    for (const TBattleCharData& member : GTowerMgr_cpp::TeamMembers())
        count += GTowerMgr_cpp::MemberStars(member) == chkVal ? 1 : 0;
    return count == chkNum;
}

// Compared as a number, so a limit of 0 asks for a battle in which it stayed at 0.
bool GTowerMgr::ChkNoDefend(std::int32_t chkVal) { return BattleCounts::mIsDefended <= chkVal; }
bool GTowerMgr::ChkBeDamage(std::int32_t chkVal) { return BattleCounts::mTeamLossTotalHP <= chkVal; }
