// The player's guild and its facilities, the frontier point race, the first-week bonus and the gauges of the
// class ladder and the robbery mode.

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/EnergyTexts.h"

#include <cmath>
#include <memory>

namespace GFunction_Guild_cpp {

// The level a guild has reached in facility kind 1 to 4; other kinds have none.
std::int32_t FacilityLevel(std::uint8_t idx, const TGuildData& gData) {
    // A kind without a level gives 0. ChkIsFacilityLvMax compares this with the number of values
    // in the kind's table row, so a row for such a kind counts as full only when it holds no
    // values.
    switch (idx) {
        case 1: return gData.guildBaseLv;
        case 2: return gData.guildAtkBaseLv;
        case 3: return gData.guildDefBaseLv;
        case 4: return gData.guildEnergyBaseLv;
        default: return 0;
    }
}

// The result is a copy, and a default record when no entry has the id, so a caller that must tell
// the two apart asks HasGuild first. Null entries are passed over.
template <class List>
TGuildData FindGuild(const List& list, std::int32_t gId) {
    TGuildData found;
    // The loop runs on after a match, so of two entries with one id the later one is returned.
    for (const auto& guild : list)
        if (guild && guild->guildID == gId) found = *guild;
    return found;
}

template <class List>
bool HasGuild(const List& list, std::int32_t gId) {
    for (const auto& guild : list)
        if (guild && guild->guildID == gId) return true;
    return false;
}

// A missing key and a null pointer under an existing key give the same default member. The copy is
// detached from the dictionary, so changing it does not change the stored member.
TGuildMemberData MemberOf(const GData::Dic<std::uint32_t, std::shared_ptr<TGuildMemberData>>& dic,
                          std::uint32_t playerId) {
    const auto it = dic.find(playerId);
    return it != dic.end() && it->second ? *it->second : TGuildMemberData{};
}

// Whole seconds until a real-running-time deadline; 0 once it has passed.
std::uint32_t SecondsUntil(double deadline) {
    // Rounding down means a started second no longer counts: a deadline of 100.0 at time 97.4
    // leaves 2.6 and gives 2, and anything under one second gives 0.
    const double left = std::floor(deadline - GFunction::GetRealTimeTotalSecs());
    // The sign is tested before the cast because converting a negative double to an unsigned
    // integer is undefined in C++.
    return left > 0.0 ? static_cast<std::uint32_t>(left) : 0u;
}

// The zero test on max prevents a division by zero, and the casts prevent an integer division,
// which would turn 3 of 5 into 0 instead of 0.6. The result is not capped: 6 of 5 gives 1.2.
float FillAmount(std::uint16_t now, std::uint16_t max) {
    if (now == 0 || max == 0) return 0.0f;
    return static_cast<float>(now) / static_cast<float>(max);
}

}  // namespace GFunction_Guild_cpp

// Level L uses entry L - 1 of the table row, so the top level equals the number of entries: a row
// of 10 values is full at level 10. A kind without a row is never full.
bool GFunction::ChkIsFacilityLvMax(std::uint8_t idx, const TGuildData& gData) {
    const auto it = GData::mGuildFacilityDataDic.find(idx);
    if (it == GData::mGuildFacilityDataDic.end()) return false;
    return GFunction_Guild_cpp::FacilityLevel(idx, gData) == static_cast<std::int32_t>(it->second.facilityParm1.size());
}

std::uint16_t GFunction::GetGuildFacilityValue(std::uint8_t fkind, std::uint16_t fLv) {
    const auto it = GData::mGuildFacilityDataDic.find(fkind);
    if (it == GData::mGuildFacilityDataDic.end()) return 0;
    // The level comes from the server: only a level the table has picks a value.
    const std::vector<std::uint16_t>& values = it->second.facilityParm1;
    if (fLv < 1 || fLv > values.size()) return 0;
    // Levels start at 1 and the vector at 0, so level 1 reads entry 0. The test for a level below
    // 1 has to come first, or the subtraction would wrap around for level 0.
    return values[fLv - 1u];
}

// The number is padded with zeros to three digits, so picId 7 gives "G007".
std::u16string GFunction::GetGuildResName(std::int32_t picId) { return engine::text::format(u"G{0:D3}", picId); }

// The search list and the check list are separate: an id found in one says nothing about the
// other, so each test belongs with the getter that reads the same list.
bool GFunction::ChkSearchGuildData(std::int32_t gId) {
    return GFunction_Guild_cpp::HasGuild(GData::mSearchGuildDataList, gId);
}
bool GFunction::ChkCheckGuildData(std::int32_t gId) {
    return GFunction_Guild_cpp::HasGuild(GData::mCheckGuildDataList, gId);
}
TGuildData GFunction::GetSearchGuildData(std::int32_t gId) {
    return GFunction_Guild_cpp::FindGuild(GData::mSearchGuildDataList, gId);
}
TGuildData GFunction::GetCheckGuildData(std::int32_t gId) {
    return GFunction_Guild_cpp::FindGuild(GData::mCheckGuildDataList, gId);
}

TGuildMemberData GFunction::GetGuildMemberData(std::uint32_t playerId) {
    return GFunction_Guild_cpp::MemberOf(GData::mGuildMemberDataList, playerId);
}
TGuildMemberData GFunction::GetGuildApplyMemberData(std::uint32_t playerId) {
    return GFunction_Guild_cpp::MemberOf(GData::mGuildApplyMemberDataList, playerId);
}

// Membership is tested first, so entries still held in the member list give no rank while the
// player is outside a guild.
std::uint8_t GFunction::GetMemberRank(std::uint32_t playerId) {
    if (!ChkIsInGuild()) return 0;
    return GetGuildMemberData(playerId).guildRank;
}

// The request carries no fields. It differs from the close-time request below only in the second
// number of the pair.
void GFunction::AskFrontierInfo() { SendAndWait(std::make_shared<PacketData>(), 16, 20, true, nullptr); }

void GFunction::AskFrontierCloseDateTime() { SendAndWait(std::make_shared<PacketData>(), 16, 23, true, nullptr); }

// One town is enough. A town with a zero infoCenterBg is skipped before its stage is looked at, so
// clearing that stage alone unlocks nothing.
bool GFunction::IsInfoCenterUnlock() {
    for (const THometownData& town : GData::mHometownDataList)
        if (town.infoCenterBg != 0 && ChkStageAllClear(static_cast<std::int32_t>(town.unlockStage))) return true;
    return false;
}

// Rewards that fail ChkFrontierPoint leave the total as it is. Accepted points are added to the
// saved total, while mFrontierNowPoint is not touched here.
void GFunction::AddSaveFrontierPoint(const TCommItemData& ptReward) {
    if (ChkFrontierPoint(ptReward)) GData::mSaveFrontierPoint += ptReward.Param(1);
}

// The first larger threshold is returned, so the list must be in rising order to give the nearest
// one. A threshold equal to nowPoint counts as reached: with 100, 200 and 300, a nowPoint of 200
// gives the 300 entry. Past the last one the result is a default reward.
TFrontierReward GFunction::GetFrontierNextPointReward(std::int32_t nowPoint) {
    for (const TFrontierReward& reward : GData::mFPointRewardList)
        if (reward.rewardPoint > nowPoint) return reward;
    return {};
}

bool GFunction::ChkFrontierFinalPointReward(std::int32_t) {
    // back() needs at least one element, so an empty list is answered before it is called.
    if (GData::mFPointRewardList.empty()) return false;
    return GData::mFPointRewardList.back().rewardPoint < GData::mFrontierNowPoint;
}

void GFunction::AskProperty(std::uint16_t propertyIdx) {
    auto request = std::make_shared<PacketData>();
    // The index is the packet's only field and must be pushed before the packet is sent.
    request->Push(propertyIdx);
    SendAndWait(request, 3, 0, true, nullptr);
}

float GFunction::GetClassAPFillAmount() {
    return GFunction_Guild_cpp::FillAmount(GData::mPvpData.classAP, GData::mPvpData.classMaxAP);
}
float GFunction::GetRobberyAPFillAmount() {
    return GFunction_Guild_cpp::FillAmount(GData::mPvpData.robAP, GData::mPvpData.robMaxAP);
}

std::u16string GFunction::GetClassAPString() {
    const TPvpData& pvp = GData::mPvpData;
    std::u16string now = engine::text::toString(pvp.classAP);
    // Only the current count is coloured, and only at 0. The "[-]" ends the colour, so the maximum
    // that follows keeps the normal one.
    if (pvp.classAP == 0) now = std::u16string(GConst::COLOR_AY[1]) + now + u"[-]";
    return GetFormatCommStr(EnergyTexts::ClassAp, now, pvp.classMaxAP);
}

std::u16string GFunction::GetClassApTimeString() {
    const TPvpData& pvp = GData::mPvpData;
    // A count at or above the maximum ends here, so the recovery deadline is read only while
    // something is still to recover.
    if (pvp.classAP >= pvp.classMaxAP) return GetCommStr(EnergyTexts::ClassApFull);
    return GetCommStr(EnergyTexts::ClassApNext) + GetSimpleTime(GFunction_Guild_cpp::SecondsUntil(pvp.classAPRecTime));
}

std::u16string GFunction::GetRobberyAPTimeString(bool withTitle) {
    const TPvpData& pvp = GData::mPvpData;
    std::u16string text = withTitle ? GetCommStr(EnergyTexts::RobberyAp) : std::u16string();
    // The spaces belong to the full text and are added with or without the title.
    if (pvp.robAP >= pvp.robMaxAP) return text + u"      MAX";
    return text + GetSimpleTime(GFunction_Guild_cpp::SecondsUntil(pvp.robAPRecTime));
}

TFirstWeekBonusInfo GFunction::GetFirstWeekBonusInfo(std::uint8_t id) {
    return FindOr(GData::mFirstWeekBonusInfoDic, id);
}
