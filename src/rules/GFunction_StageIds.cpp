// Stage and map ids, grid keys, and the checks over stage progress, teams and the collection.

#include "app/GConst.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"

#include <charconv>
#include <string>
#include <vector>

namespace GFunction_StageIds_cpp {

// The pieces of a position name between its separators, empty ones dropped.
std::vector<std::u16string_view> PosPieces(std::u16string_view name) {
    std::vector<std::u16string_view> pieces;
    std::size_t from = 0;
    // A trailing separator leaves from equal to the size; that last round finds an empty piece,
    // drops it and ends.
    while (from <= name.size()) {
        const std::size_t at = name.find(GConst::POS_SPLIT_STR, from);
        const std::size_t end = at == std::u16string_view::npos ? name.size() : at;
        if (end > from) pieces.push_back(name.substr(from, end - from));
        if (at == std::u16string_view::npos) break;
        // Stepping by one counts on a separator that is a single char16_t long.
        from = at + 1;
    }
    return pieces;
}

// The whole text must be one number: empty text, a leading space or plus sign, trailing characters
// and overflow all fail. "12a" returns false although out already holds 12, so out counts only on
// true.
bool ParseInt(std::u16string_view text, std::int32_t& out) {
    std::string ascii;
    for (const char16_t c : text) {
        // Narrowing a wider character could turn it into a digit: U+0131 would become 0x31, which
        // is '1'.
        if (c > 0x7F) return false;
        ascii += static_cast<char>(c);
    }
    const char* end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A stage's cities and earlier stages are open: the way to it is free.
bool Reachable(const TStageData& stage) {
    // An open city is needed before the earlier stages are looked at. In those lists, ids of 0 or
    // below are skipped as blanks.
    if (!GFunction::ChkIsOpenPointId(GFunction::GetCityIdForStageId(stage.stageID))) return false;
    for (const TStageCondData& cond : stage.openCondAy)
        for (const std::int32_t id : cond.openPraAy)
            if (id > 0 && !GFunction::ChkStageAllClear(id)) return false;
    return true;
}

}  // namespace GFunction_StageIds_cpp

// The kinds keep the map number in different digits, so the kind is settled first and the first
// match wins. The city formula turns 1021 into 102 and then 2; an id of no known kind gives 0.
std::uint8_t GFunction::GetMapID(std::int32_t pId) {
    if (ChkFreeStage(pId)) return static_cast<std::uint8_t>(pId / 1000 % 100);
    if (ChkRoadStage(pId)) return static_cast<std::uint8_t>(pId / 100 % 100);
    if (ChkActivityStage(pId)) return static_cast<std::uint8_t>(pId / 10000 % 100);
    if (ChkIsCity(pId)) return static_cast<std::uint8_t>(pId / 10 % 100);
    return 0;
}

std::uint16_t GFunction::GetCityIdForStageId(std::int32_t stageId) {
    // Story stages have no city in their digits and need the table; one it lacks gives 0.
    if (ChkStoryStage(stageId)) {
        for (const auto& [key, city] : GData::mStoryCityDic)
            if (key == stageId) return city;
        return 0;
    }
    // Builds a city id that the city formula in GetMapID can take apart again: map 3 gives 1030,
    // and 1030 / 10 % 100 is 3.
    if (ChkActivityStage(stageId)) return static_cast<std::uint16_t>(GetMapID(stageId) * 10 + 1000);
    // For the remaining stages the city is the id without its last two digits: 102103 gives 1021.
    return static_cast<std::uint16_t>(stageId / 100);
}

std::u16string GFunction::GetMapName(std::uint8_t mapId) {
    // Map 1 takes its name from the activity texts; the others sit at their number past the base
    // id.
    return mapId == 1 ? GetActStr(403) : GetCommStr(StageTexts::MapNameBase + mapId);
}

// Pieces after the second are ignored. posX may already be changed when posY fails, so neither may
// be used on false.
bool GFunction::GetPosFromStr(std::u16string_view objName, std::int32_t& posX, std::int32_t& posY) {
    const auto pieces = GFunction_StageIds_cpp::PosPieces(objName);
    return pieces.size() >= 2 && GFunction_StageIds_cpp::ParseInt(pieces[0], posX) &&
           GFunction_StageIds_cpp::ParseInt(pieces[1], posY);
}

bool GFunction::GetPosFromStr(std::u16string_view objName, std::int32_t& posX, std::int32_t& posY,
                              std::int32_t& posDistance) {
    const auto pieces = GFunction_StageIds_cpp::PosPieces(objName);
    // The third piece is required here, so a name with just a position fails; the two-value
    // overload accepts it.
    return pieces.size() >= 3 && GFunction_StageIds_cpp::ParseInt(pieces[0], posX) &&
           GFunction_StageIds_cpp::ParseInt(pieces[1], posY) &&
           GFunction_StageIds_cpp::ParseInt(pieces[2], posDistance);
}

// ---- checks ----

bool GFunction::ChkIsOpenPointId(std::uint16_t pointId) {
    // A point without a record is closed. State 2 counts as open here, although GetStageState
    // reports it as 0.
    const auto it = GData::mMapPointState.find(pointId);
    return it != GData::mMapPointState.end() && it->second != 0;
}

bool GFunction::ChkStageHasMap(std::int32_t stageID) {
    if (stageID == 0) return false;
    const std::int32_t step = GetStageState(stageID);
    const TStageData& stage = GetStageData(stageID);
    if (stage.stageID != stageID) return false;
    if (stage.clearTimes != 0) {
        // The state is the index of the step to play next. With three steps, 0 to 2 are valid; 3
        // means all are done, so there is no map left. A stage without progress has -1 and fails
        // too.
        if (step < 0 || static_cast<std::size_t>(step) >= stage.stageStepDataAy.size()) return false;
        return stage.stageStepDataAy[static_cast<std::size_t>(step)].advMapID != 0;
    }
    // Stages that do not count steps use their first one, whatever their state.
    return !stage.stageStepDataAy.empty() && stage.stageStepDataAy.front().advMapID != 0;
}

bool GFunction::ChkStageIsReborn(std::int32_t stageID) {
    const TStageData& stage = GetStageData(stageID);
    // An unknown stage counts as allowing it; for a known one, bit 1 of the flags forbids it.
    if (stage.stageID != stageID) return true;
    return (stage.stageFlag & 2) == 0;
}

// True just at the moment bit 7 goes from clear to set: 0x03 to 0x83 passes, 0x83 to 0x83 does
// not. It must therefore run before newStat is stored, or old and new would be equal.
bool GFunction::ChkGetAllClearRrward(std::int32_t stageID, std::int32_t newStat) {
    std::int32_t oldStat = 0;
    if (const auto it = GData::mStageStatDic.find(stageID); it != GData::mStageStatDic.end())
        oldStat = it->second;
    else if (stageID == GData::mNowStoryStageID)
        oldStat = GData::mNowStoryStageStat;
    else
        return false;
    return (oldStat & 0x80) == 0 && (newStat & 0x80) != 0;
}

bool GFunction::ChkIsStartSearch(std::uint8_t teamIdx) {
    if (!ChkIdxInAyRange(teamIdx, GData::mNowSearchTime)) return false;
    // A search time of 0 still counts as started; below 0 the team's start stamp decides. The
    // range check covers mNowSearchTime, so mSearchTeam must be at least as long.
    return GData::mNowSearchTime[teamIdx] >= 0 || GData::mSearchTeam[teamIdx].startTimeStamp >= 1;
}

// Every member slot of every team counts, not only the first: a card in any slot is in a team.
bool GFunction::ChkIsInMemberTeam(std::int32_t charIndex) {
    for (const TBattleTeam& team : GData::BattleTeam)
        for (const std::int32_t idx : team.charIdx)
            if (idx == charIndex) return true;
    return false;
}

bool GFunction::ChkIsInSearchTeam(std::int32_t teamNum, std::int32_t charIndex) {
    // A team number outside the list gives false, the same answer as a team without the character.
    if (!ChkIdxInAyRange(teamNum, GData::mSearchTeam)) return false;
    for (const std::int32_t idx : GData::mSearchTeam[static_cast<std::size_t>(teamNum)].charIdx)
        if (idx == charIndex) return true;
    return false;
}

bool GFunction::ChkDefendOpen() {
    // One entry with isOn at 0 is enough; an empty table gives false.
    for (const auto& [id, defence] : GData::mDefenceDic)
        if (defence.isOn == 0) return true;
    return false;
}

// 0 means nothing stands in the way and -1 that the data does not fit. Otherwise the first
// obstacle is told: 1 city closed, 2 earlier stage not clear, 3 character not collected, 4 kizuna
// too low, 5 the stage itself not clear. Reordering the tests changes which one is reported.
std::int32_t GFunction::ChkCharSkillLearn(std::int32_t stageId, std::uint16_t npcId) {
    if (npcId == 0) {
        engine::logf(engine::LogLevel::Error, "GFunction", "a skill unlock names no character (stage {})", stageId);
        return -1;
    }
    // Stage 0 means the skill depends on no stage.
    if (stageId == 0) return 0;
    const TStageData& stage = GetStageData(stageId);
    if (stage.stageID != stageId) return -1;
    if (!ChkIsOpenPointId(GetCityIdForStageId(stageId))) return 1;
    // Looks at conditions of kind 1 and their first stage, whereas Reachable goes through all the
    // listed ids.
    for (const TStageCondData& cond : stage.openCondAy)
        if (cond.openCond == 1 && !ChkStageAllClear(cond.openPraAy[0])) return 2;
    const auto info = GData::mCardCollectInfoDic.find(npcId);
    if (info == GData::mCardCollectInfoDic.end()) return -1;
    const TCardCollectData mine = GetCardCollectData(npcId);
    for (const TCardCollectUnlockNeed& need : info->second.unlockInfo) {
        if (static_cast<std::int32_t>(need.stageId) != stageId) continue;
        // GetCardCollectData gives a default record for a character the player lacks, recognised
        // by its npcId of 0.
        if (mine.npcId == 0) return 3;
        if (mine.kizuna < need.kizunaNeed) return 4;
    }
    if (!ChkStageAllClear(stageId)) return 5;
    return 0;
}

void GFunction::ChkForNewStageAppear(const TCardCollectData& before, const TCardCollectData& after) {
    const auto info = GData::mCardCollectInfoDic.find(after.npcId);
    if (info == GData::mCardCollectInfoDic.end()) return;
    for (const TCardCollectUnlockNeed& need : info->second.unlockInfo) {
        // Picks the needs crossed by this change. A need of 50 passes for 40 to 50 but not for 50
        // to 60, so a later gain does not repeat the hint.
        if (!(before.kizuna < need.kizunaNeed && need.kizunaNeed <= after.kizuna)) continue;
        const auto stageId = static_cast<std::int32_t>(need.stageId);
        const TStageData& stage = GetStageData(stageId);
        if (stage.stageID != stageId || !GFunction_StageIds_cpp::Reachable(stage)) return;
        StoryHintContent hint;
        hint.charId = info->second.charId;
        hint.content = GetFormatCommStr(StageTexts::StageHint, GetStageName(stageId),
                                        GetCityNameStr(GetCityIdForStageId(stageId)));
        // One jump in kizuna can cross several needs, each adding its own hint.
        GData::mStageUnlockHintList.push_back(std::move(hint));
    }
}

// ---- progress ----

std::vector<TStagePartner> GFunction::GetStagePartners(std::int32_t stageID) {
    if (stageID == 0) return {};
    const std::int32_t state = GetStageState(stageID);
    const TStageData& stage = GetStageData(stageID);
    if (stage.stageID != stageID || stage.stageStepDataAy.empty()) return {};
    const TStageStepData* step = &stage.stageStepDataAy.front();
    if (stage.clearTimes != 0) {
        // The state picks the step, as in ChkStageHasMap. A stage not yet open or with all its
        // steps done has no partners.
        if (state < 0 || static_cast<std::size_t>(state) >= stage.stageStepDataAy.size()) return {};
        step = &stage.stageStepDataAy[static_cast<std::size_t>(state)];
    }
    return {step->partnerAy.begin(), step->partnerAy.end()};
}

void GFunction::GetStagePartner(std::int32_t stageID, std::uint16_t& charID, std::uint8_t& charLevel,
                                std::uint16_t& charAI) {
    const std::vector<TStagePartner> partners = GetStagePartners(stageID);
    // Without a partner the default record is written out, so the three outputs are set on every
    // path and keep no old values.
    const TStagePartner first = partners.empty() ? TStagePartner{} : partners.front();
    charID = first.partnerCharID;
    charLevel = first.partnerLevel;
    charAI = first.partnerAI;
}

std::vector<std::uint16_t> GFunction::GetCharSkillList(std::uint16_t charID) {
    std::vector<std::uint16_t> out;
    const TBattleCharData chara = GetBattleCharData(charID);
    if (chara.charID == 0) return out;
    for (const TSkillUnlock& unlock : chara.charSkill) {
        if (unlock.skillID == 0) continue;
        // A skill without a stage is open from the start; the others wait until their stage is all
        // clear.
        if (unlock.stageID != 0 && !ChkStageAllClear(static_cast<std::int32_t>(unlock.stageID))) continue;
        const TSkill skill = GetSkillData(unlock.skillID);
        // Effect 254 marks a bundle: its parts are listed in its place. Parameters 11, 12, 0, 13
        // add 11 and 12, since the first 0 ends the list.
        if (skill.skillEffID == 254) {
            for (const std::uint16_t part : skill.skillPar) {
                if (part == 0) break;
                out.push_back(part);
            }
        } else {
            out.push_back(skill.skillID);
        }
    }
    return out;
}

std::uint16_t GFunction::GetHometownIdByStageClear() {
    // Novices get a fixed home, whatever stages are clear.
    if (GData::mIsNovice) return 1021;
    std::uint16_t home = 0;
    for (const THometownData& town : GData::mHometownDataList)
        if (ChkStageAllClear(static_cast<std::int32_t>(town.unlockStage))) home = town.homeId;
    return home;
}

std::u16string GFunction::GetActIconResName(std::int32_t stageId) {
    const auto it = GData::mActStageDic.find(stageId);
    return it != GData::mActStageDic.end() ? it->second.iconName.str() : std::u16string();
}

std::int32_t GFunction::GetActStageGroupDataIdx(std::uint8_t groupId) {
    const auto& list = GData::mActBannerList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].groupId == groupId) return static_cast<std::int32_t>(i);
    // 0 is also the index of the first entry, so a caller cannot tell a missing group from the
    // first one.
    return 0;
}

TActStageGroupData GFunction::GetActStageGroupData(std::uint8_t groupId) {
    const auto& list = GData::mActBannerList;
    // An unknown group falls back to the first banner, which an empty list does not have; index 0
    // would then be out of range.
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(GetActStageGroupDataIdx(groupId))];
}

float GFunction::GetDegreeForTwoVector(engine::Vec2 vecA, engine::Vec2 vecB) {
    // The corner (vecB.x, vecA.y) makes a right triangle; its sides count in whole units.
    const auto d1 = static_cast<std::int32_t>(std::fabs(vecB.x - vecA.x));
    // The cast drops the fraction: from (0, 0) to (3.9, 4.2) the sides are 3 and 4, h is 5, and
    // asin(0.8) gives about 53.13 degrees.
    const auto d2 = static_cast<std::int32_t>(std::fabs(vecB.y - vecA.y));
    const float h = std::sqrt(static_cast<float>(d1 * d1 + d2 * d2));
    // Points less than one unit apart on both axes have no sides left; this avoids dividing 0 by
    // 0. Since the sides are absolute, results stay within 0 to 90 and carry no direction.
    if (h == 0.0f) return 0.0f;
    return std::asin(static_cast<float>(d2) / h) * 57.29578f;
}

// Red is the lowest byte and blue the third: 0xFF8000 gives red 0, green 128 / 255 and blue 1.
// Alpha is not in the number and is set to 1.
engine::Color GFunction::GetColorFromRGB(std::int32_t rgbVal) {
    auto channel = [rgbVal](int shift) { return static_cast<float>((rgbVal >> shift) & 0xFF) / 255.0f; };
    return engine::Color(channel(0), channel(8), channel(16), 1.0f);
}

std::int32_t GFunction::GetRGBFromColor(engine::Color clrVal) {
    return static_cast<std::int32_t>(clrVal.r * 255.0f) + static_cast<std::int32_t>(clrVal.g * 255.0f) * 256 +
           static_cast<std::int32_t>(clrVal.b * 255.0f) * 65536;
}

bool GFunction::ChkMapId(std::uint8_t mapId) { return GData::mMapDic.contains(mapId); }

bool GFunction::HasGachaData(std::uint16_t gachaId) { return GData::mGachaMachineDic.contains(gachaId); }

TGachaMachine GFunction::GetGachaMachine(std::uint16_t gachaID) { return FindOr(GData::mGachaMachineDic, gachaID); }

TGachaSave GFunction::GetGachaSave(std::uint16_t gachaID) { return FindOr(GData::mGachaSaveDic, gachaID); }

TGachaStep GFunction::GetGachaStep(std::uint32_t stepID) { return FindOr(GData::mGachaStepDic, stepID); }

TGachaProb GFunction::GetGachaProb(std::uint16_t gachaID) { return FindOr(GData::mGachaPropDic, gachaID); }

// The default record has an npcId of 0, which ChkCharSkillLearn takes as not collected.
TCardCollectData GFunction::GetCardCollectData(std::uint16_t npcId) {
    const auto it = GData::mPlayerCollectData.find(npcId);
    return it != GData::mPlayerCollectData.end() ? it->second : TCardCollectData{};
}

TCardCollectInfo GFunction::GetCardCollectInfo(std::uint16_t npcId) {
    return FindOr(GData::mCardCollectInfoDic, npcId);
}

THometownData GFunction::GetHometownDataById(std::uint16_t homeId) { return FindOr(GData::mHometownData, homeId); }

TActStageData GFunction::GetActStageData(std::int32_t stageId) { return FindOr(GData::mActStageDic, stageId); }
