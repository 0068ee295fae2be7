// Battle teams: leaders, levels, battle values, member records, and the entry limits of stages.

#include "app/StageCalls.h"
#include "data/GData.h"
#include "engine/core/Random.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <vector>

namespace GFunction_Team_cpp {

// The pointer goes straight into GData::BattleTeam, so it must not be kept across a change of that
// container's size. An index out of range gives null, which the callers test.
const TBattleTeam* FindTeam(std::int32_t teamIdx) {
    if (teamIdx < 0 || static_cast<std::size_t>(teamIdx) >= GData::BattleTeam.size()) return nullptr;
    return &GData::BattleTeam[static_cast<std::size_t>(teamIdx)];
}

// The player's own cards of slots [0, slotEnd): the friend's slot and card indexes below 1 do not count.
template <class Fn>
void ForOwnTeamCards(std::int32_t teamNum, std::size_t slotEnd, Fn fn) {
    // An unknown team calls fn for no card, so the sums and counts built on this stay 0.
    const TBattleTeam* team = FindTeam(teamNum);
    if (!team) return;
    for (std::size_t i = 0; i < slotEnd && i < team->charIdx.size(); ++i) {
        if (i == team->friendIdx || team->charIdx[i] < 1) continue;
        fn(team->charIdx[i]);
    }
}

// The sign of the limit gives its direction: 5000 is a maximum and -5000 a minimum. A value of
// 5001 returns 1 against the first, 4999 returns 2 against the second, and 5000 passes both. A
// value of 0 passes as well, so an empty team does not fail a minimum.
std::uint8_t BandCheck(std::int32_t limit, std::int32_t value) {
    if (limit == 0 || value == 0) return 0;
    if (limit > 0) return value > limit ? 1 : 0;
    return value < -limit ? 2 : 0;
}

}  // namespace GFunction_Team_cpp

void GFunction::GetLeaderInfo(std::uint16_t& charID, std::uint16_t& wpID) {
    // Both outputs are cleared first, so the early return leaves zeros and not the caller's old
    // values.
    charID = 0;
    wpID = 0;
    const TBattleTeam* team = GFunction_Team_cpp::FindTeam(GData::mRoleData.BattleTeamUse);
    if (!team || team->leaderIdx >= team->charIdx.size()) return;
    const TCharacterData c = FindCharacterByIndex(team->charIdx[team->leaderIdx]);
    charID = c.CardID;
    wpID = FindWeaponByIndex(c.EquipmentIndex[0]).EquipmentID;
    // A leader without an equipped weapon id shows the weapon from the card's battle row instead.
    if (wpID == 0) wpID = c.BattleData().wpID;
}

// Gives the average level of the player's own members, cut to a whole number: levels 10, 11 and 11
// sum to 32 and give 10. isSup widens the range from the first six slots to ten.
std::int32_t GFunction::GetTeamLv(std::uint8_t teamIdx, bool isSup) {
    const TBattleTeam* team = GFunction_Team_cpp::FindTeam(teamIdx);
    if (!team) return 0;
    const std::size_t slots = isSup ? 10 : 6;
    std::int32_t sum = 0;
    std::int32_t count = 0;
    for (std::size_t i = 0; i < slots; ++i) {
        if (i == team->friendIdx || team->charIdx[i] < 0) continue;
        sum += FindCharacterByIndex(team->charIdx[i]).Level;
        ++count;
    }
    // With no member counted, this test avoids a division by zero.
    return count == 0 ? 0 : sum / count;
}

// Compares npcID, picID and modelIdx rather than card ids, so two different cards are the same
// character if these three agree.
bool GFunction::IsSameChar(std::int32_t charIndex, const TBattleCharData& charData2) {
    const TBattleCharData a = FindCharacterByIndex(charIndex).BattleData();
    return a.npcID == charData2.npcID && a.picID == charData2.picID && a.modelIdx == charData2.modelIdx;
}

std::vector<TTeamInfoData> GFunction::GetTeamInfoList(std::uint8_t teamIdx) {
    std::vector<TTeamInfoData> list;
    const TBattleTeam* team = GFunction_Team_cpp::FindTeam(teamIdx);
    if (!team) return list;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i == team->friendIdx || team->charIdx[i] == -1) continue;
        const TCharacterData c = FindCharacterByIndex(team->charIdx[i]);
        TTeamInfoData info;
        // The slot number is recorded, not the position in the list, so members in slots 0 and 2
        // keep 0 and 2. The critical, critical damage and fly damage fields are not filled by this
        // overload.
        info.cardIdx = static_cast<std::uint8_t>(i);
        info.cardId = c.CardID;
        info.cardLv = c.Level;
        info.cardHp = c.CharHp();
        info.cardAtk = static_cast<std::uint16_t>(c.CharAtk());
        info.cardDef = static_cast<std::uint16_t>(c.CharDef());
        info.cardSkillState = c.SkillState();
        info.cardWpId = FindWeaponByIndex(c.EquipmentIndex[0]).EquipmentID;
        info.breakcount = c.Rank;
        list.push_back(info);
    }
    return list;
}

std::vector<TTeamInfoData> GFunction::GetTeamInfoList(std::uint8_t friendIdx, PacketData& pData,
                                                      std::int32_t memberCount) {
    std::vector<TTeamInfoData> list;
    // A record is 21 bytes: id, level, u32 hit points, attack, defence, skill state, weapon, break count, critical,
    // critical damage and fly damage, at the widths the records hold them. The count is a byte's worth; a record cut
    // short ends the list.
    for (std::int32_t i = 0; i < memberCount && i < 255; ++i) {
        TTeamInfoData info;
        // Every Get moves the packet on, so these reads must stay in record order; swapping two of
        // different widths would shift the fields after them.
        info.cardId = pData.Get<std::uint16_t>();
        info.cardLv = pData.Get<std::uint16_t>();
        info.cardHp = pData.Get<std::uint32_t>();
        info.cardAtk = pData.Get<std::uint16_t>();
        info.cardDef = pData.Get<std::uint16_t>();
        info.cardSkillState = pData.Get<std::uint8_t>();
        info.cardWpId = pData.Get<std::uint16_t>();
        info.breakcount = pData.Get<std::uint8_t>();
        info.cardCritical = pData.Get<std::uint8_t>();
        info.cardCriticalDmg = pData.Get<std::uint16_t>();
        info.cardFlyDmg = pData.Get<std::uint16_t>();
        // The error is tested once the whole record has been read and before it is stored, so a
        // partial record never reaches the list.
        if (pData.HasReadError()) break;
        // The records leave out the friend's slot, so positions from there on move up by one: with
        // friendIdx 2, records 0, 1, 2, 3 go to slots 0, 1, 3, 4.
        info.cardIdx = static_cast<std::uint8_t>(i < friendIdx ? i : i + 1);
        // A record with id 0 is dropped, but it still uses up its position, so the members after
        // it keep their right slots.
        if (info.cardId != 0) list.push_back(info);
    }
    return list;
}

// Covers ten slots, without the friend's. CheckBattlVal measures a stage's team power limit
// against this sum.
std::int32_t GFunction::GetTeamTotalBattleValue(std::int32_t teamNum) {
    std::int32_t total = 0;
    GFunction_Team_cpp::ForOwnTeamCards(
        teamNum, 10, [&](std::int32_t idx) { total += GetCharBattleVal(FindCharacterByIndex(idx)); });
    return total;
}

// Takes only the first six slots, so cards in slots 6 to 9 add nothing here although they count in
// GetTeamTotalBattleValue.
std::int32_t GFunction::GetFowardTeamTotalBattleValue(std::int32_t teamNum) {
    std::int32_t total = 0;
    GFunction_Team_cpp::ForOwnTeamCards(
        teamNum, 6, [&](std::int32_t idx) { total += GetCharBattleVal(FindCharacterByIndex(idx)); });
    return total;
}

std::int32_t GFunction::GetTeamMemberNum(std::int32_t teamNum) {
    std::int32_t count = 0;
    GFunction_Team_cpp::ForOwnTeamCards(teamNum, 6, [&](std::int32_t) { ++count; });
    return count;
}

std::int32_t GFunction::GetTeamRndCharID() {
    std::vector<std::int32_t> ids;
    if (const TBattleTeam* team = GFunction_Team_cpp::FindTeam(GData::mRoleData.BattleTeamUse))
        for (std::int32_t idx : team->charIdx) {
            if (idx < 0) continue;
            const std::uint16_t id = FindCharacterByIndex(idx).CardID;
            // Cards that resolve to id 0 stay out of the draw. A card id found in two slots is
            // entered twice and is thus twice as likely.
            if (id != 0) ids.push_back(id);
        }
    // A fixed card id answers for a team with nobody to draw, so the draw below always has at
    // least one entry.
    if (ids.empty()) return 10003;
    // The member who comments an event is only shown, never rolled by the rules: the draw comes from the engine's
    // presentation generator, so that the board's events shift no battle's rolls.
    return ids[static_cast<std::size_t>(engine::random().next(0, static_cast<int>(ids.size())))];
}

// ---- stage team limits ----

bool GFunction::HasStageLimit(std::int32_t stageID) {
    // The mask 0x1C covers bits 2, 3 and 4 of the stage flag; bits 3 and 4 are the ones
    // CheckCharSex tests.
    const TStageData& stage = GetStageData(stageID);
    return (stage.stageFlag & 0x1C) != 0 || stage.classLimitFlag != 0 || stage.singleBattlePowerLimit != 0 ||
           stage.teamBattlePowerLimit != 0 || stage.teamMemberNumLimit != 0;
}

// Returns BandCheck's codes: 0 passes, 1 is above a maximum, 2 is below a minimum. The friend's
// power is not part of the value.
std::uint8_t GFunction::CheckBattlVal(std::int32_t valLimit, std::int32_t teamNum) {
    return GFunction_Team_cpp::BandCheck(valLimit, GetTeamTotalBattleValue(teamNum));
}

std::uint8_t GFunction::CheckMemberBattleVal(std::int32_t valLimit, std::int32_t battleVal) {
    return GFunction_Team_cpp::BandCheck(valLimit, battleVal);
}

// valLimit is the stage's whole flag word, of which only two bits matter: 0x08 bars sex 1 and 0x10
// bars sex 2. The result is the barred sex, or 0 if the character may enter.
std::uint8_t GFunction::CheckCharSex(std::int32_t valLimit, const TBattleCharData& battleChar) {
    if ((valLimit & 0x08) != 0 && battleChar.sex == 1) return 1;
    if ((valLimit & 0x10) != 0 && battleChar.sex == 2) return 2;
    return 0;
}

// Bits 1 to 5 each bar one occupation, so a limit of 4 refuses occupation 2. Bit 0 overrides them
// and admits everybody, and occupations outside 1 to 5 are never refused.
bool GFunction::ChkMemberClass(std::int32_t limitVal, const TBattleCharData& cData) {
    if ((limitVal & 1) != 0) return true;
    for (std::int32_t i = 1; i <= 5; ++i)
        if ((limitVal >> i & 1) != 0 && cData.occuType == i) return false;
    return true;
}

// Each entry of limitState reports one rule, with 0 for passed: 0 holds the barred occupations as
// bits, 1 the team power, 2 the single power, 3 the member count, 4 the sex and 5 the round. All
// rules are evaluated even after one fails, so the caller can show every cause.
bool GFunction::CheckStageLimit(std::int32_t stageID, std::int32_t teamNum, bool hasFriend,
                                const TFriendData& friendData, std::array<std::uint8_t, 6>& limitState) {
    limitState = {};
    const TStageData& stage = GetStageData(stageID);
    limitState[1] = CheckBattlVal(stage.teamBattlePowerLimit, teamNum);
    std::uint8_t classByte = 0;
    std::uint8_t single = 0;
    std::uint8_t sex = 0;
    std::int32_t members = 0;
    if (const TBattleTeam* team = GFunction_Team_cpp::FindTeam(teamNum)) {
        for (std::size_t i = 0; i < team->charIdx.size(); ++i) {
            const bool isFriendSlot = i == team->friendIdx;
            // The friend's slot goes on whatever index it holds, since its member is built from
            // friendData and not from an owned card.
            if (!isFriendSlot && team->charIdx[i] < 0) continue;
            TCharacterData member;
            if (isFriendSlot) {
                if (!hasFriend) continue;
                // The first breach is kept: once single is non-zero, no later member can replace
                // or clear it. The sex check below works the same way.
                if (single == 0)
                    single = GFunction_Team_cpp::BandCheck(stage.singleBattlePowerLimit, friendData.BattleVal());
                member = GenerateVirtualCharacterData(friendData.friendLeaderId,
                                                      static_cast<std::uint8_t>(friendData.friendLeaderLv), 0,
                                                      friendData.breakCount);
            } else {
                member = FindCharacterByIndex(team->charIdx[i]);
                if (single == 0)
                    single = GFunction_Team_cpp::BandCheck(stage.singleBattlePowerLimit, GetCharBattleVal(member));
                // Only own cards count towards the member limit, though a friend is still checked
                // for power, sex and class.
                ++members;
            }
            const TBattleCharData row = member.BattleData();
            if (sex == 0) sex = CheckCharSex(stage.stageFlag, row);
            // The byte has one bit per occupation, hence the bound of 7. A bit that is already set
            // is left alone.
            if (row.occuType <= 7 && GetBit0_7(classByte, row.occuType) == 0)
                SetBit0_7(classByte, row.occuType, ChkMemberClass(stage.classLimitFlag, row) ? 0 : 1);
        }
    }
    limitState[0] = classByte;
    limitState[2] = single;
    limitState[3] = stage.teamMemberNumLimit != 0 && members > stage.teamMemberNumLimit ? 1 : 0;
    limitState[4] = sex;
    // Raised only if the stage is subject to the round limit and a round is open as well.
    limitState[5] = StageCalls::IsLimitStageRound(stageID) && StageCalls::IsOpenStageRound() ? 1 : 0;
    for (std::uint8_t b : limitState)
        if (b != 0) return false;
    return true;
}
