// The look-ups and formulas of the character, skill and potential tables, and the readers of owned cards.

#include "rules/GFunction.h"

#include "app/GConst.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "res/RMS.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

std::u16string Prefixed(std::string_view prefix, const std::u16string& modelID) {
    return std::u16string(prefix.begin(), prefix.end()) + modelID;
}

}  // namespace

TPlayerLvData GFunction::GetPlayerUpperLimitData(std::int32_t Level) {
    return FindOr(GData::mPlayerLvDic, static_cast<std::uint16_t>(Level));
}

// A rarity outside the level tables, or a level below the rarity's lowest, counts as the curve's start, so that no
// table value turns the power into NaN or a negative stat.
std::uint32_t GFunction::GetCharHp(const TCharAbility& hp, std::int32_t lv, std::int32_t rare,
                                   std::uint8_t breakCount) {
    float ratio = 0.0f;
    if (rare >= 1 && rare <= static_cast<std::int32_t>(GConst::LV_MIN.size())) {
        const auto lvMin = static_cast<float>(GConst::LV_MIN[static_cast<std::size_t>(rare - 1)]);
        const auto lvMax = static_cast<float>(GConst::LV_MAX[static_cast<std::size_t>(rare - 1)]);
        if (lvMax > lvMin) ratio = (static_cast<float>(lv) - lvMin) / (lvMax - lvMin);
    }
    if (!(ratio > 0.0f)) ratio = 0.0f;
    const float base = static_cast<float>(hp.baseNum);
    const float span = static_cast<float>(hp.maxNum) - base;
    const float curve = std::pow(ratio, static_cast<float>(hp.power) * 0.1f);
    const float value = base + span * curve + static_cast<float>(breakCount) * static_cast<float>(hp.breakBonus);
    const float floored = std::floor(value);
    if (!(floored > 0.0f)) return 0;
    if (floored >= 4294967296.0f) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(floored);
}

std::uint8_t GFunction::GetCharKizunaLv(std::uint16_t npcID, std::uint16_t kizunaVal) {
    std::uint8_t lv = 1;
    const auto info = GData::mCardCollectInfoDic.find(npcID);
    if (info == GData::mCardCollectInfoDic.end()) return lv;
    const auto steps = GData::mKizunaDataDic.find(info->second.kizunaGrp);
    if (steps == GData::mKizunaDataDic.end()) return lv;
    for (const TKizunaData& step : steps->second)
        if (step.kizunaVal <= kizunaVal && step.kizunaLv > lv) lv = step.kizunaLv;
    return lv;
}

std::u16string GFunction::GetCharModelID(std::uint16_t charID) {
    const TBattleCharData row = GetBattleCharData(charID);
    if (row.picID == 0) return u"10003";
    std::u16string id = engine::text::toString(row.picID);
    if (row.modelIdx != 0) id += u"_" + engine::text::toString(row.modelIdx);
    return id;
}

std::u16string GFunction::GetCharName(std::uint16_t charID, bool ignoreSelf) {
    if (!ignoreSelf && GetBattleCharData(charID).npcID == 10001) return GData::mRoleData.roleName;
    const auto it = GData::mCharStrDic.find(charID);
    return it != GData::mCharStrDic.end() ? it->second.charName.str() : std::u16string();
}

TSkill GFunction::GetSkillData(std::int32_t skillID) {
    return FindOr(GData::mSkillDic, static_cast<std::uint16_t>(skillID));
}

TGeneUnlockData GFunction::GetGeneUnlockData(std::uint16_t cardID) {
    for (const TGeneUnlockData& g : GData::mGeneUnlockDatas)
        if (g.cardID == cardID) return g;
    return {};
}

TPotentialTableData GFunction::GetTableData(std::uint8_t groupID) {
    for (const TPotentialTableData& t : GData::mPotentialTableList)
        if (t.groupID == groupID) return t;
    return {};
}

TPotentialNodeData GFunction::GetNodeData(std::uint8_t groupID, std::uint8_t nodeID) {
    for (const TPotentialTableData& t : GData::mPotentialTableList) {
        if (t.groupID != groupID) continue;
        for (const TPotentialNodeData& n : t.potentialDatas)
            if (n.nodeID == nodeID) return n;
        return {};
    }
    return {};
}

// The bond values are part of the player's collection state, which its own family keeps; until it lands every
// character counts as having no bond yet.
std::uint16_t GFunction::GetCharKizunaVal(std::uint16_t) { return 0; }

namespace {

// A look-up never creates the resource manager: before start-up has made it there is no index to hold the name.
bool HasLive2D(const std::u16string& modelID) {
    if (!RMS::IsExist()) return false;
    return RMS::Inst()->ChkResExists(engine::text::toUtf8(Prefixed(GConst::AVG_LIVE2D_NAME, modelID)));
}

}  // namespace

bool GFunction::ChkCharacterLive2D(std::uint16_t charID) { return HasLive2D(GetCharModelID(charID)); }

std::u16string GFunction::GetCharPicName(std::uint16_t charID) {
    const std::u16string modelID = GetCharModelID(charID);
    return Prefixed(HasLive2D(modelID) ? GConst::AVG_LIVE2D_NAME : GConst::AVG_CHAR_NAME, modelID);
}

std::u16string GFunction::GetT2DCharPicName(std::uint16_t charID) {
    const std::u16string modelID = GetCharModelID(charID);
    return Prefixed(HasLive2D(modelID) ? GConst::AVG_LIVE2D_NAME : GConst::AVG_TOUCH2D_NAME, modelID);
}

std::string GFunction::GetProfessionPic(std::int32_t Profession) {
    if (Profession < 0 || Profession > 6) return {};
    // Built in place: grids ask for it at every refilled icon, and the short name needs no heap.
    std::string name = "class_00";
    name.back() = static_cast<char>('0' + Profession);
    return name;
}

std::string GFunction::GetRarityFrame(std::int32_t rarityVal, bool showStar) {
    static constexpr std::array<std::string_view, 7> kWithStars = {"00_Ns",   "01_Ns",    "02_Rs",    "03_SRs",
                                                                   "04_SSRs", "05_SSSRs", "06_SSSSRs"};
    static constexpr std::array<std::string_view, 7> kPlain = {"00_Ns",    "00_Ns",    "00_Ns",   "00_Ns_03",
                                                               "00_Ns_04", "00_Ns_05", "00_Ns_05"};
    if (showStar) return std::string(kWithStars[static_cast<std::size_t>(std::clamp(rarityVal, 0, 6))]);
    if (rarityVal < 0 || rarityVal > 6) return std::string(kPlain[0]);
    return std::string(kPlain[static_cast<std::size_t>(rarityVal)]);
}

const TCharAniData& GFunction::GetAnimationData(std::int32_t charID) {
    static const TCharAniData kNone{};
    const auto it = GData::mCharAniDataDic.find(static_cast<std::uint16_t>(charID));
    return it != GData::mCharAniDataDic.end() ? it->second : kNone;
}

// A chain that loops back on itself ends after six steps like any other long chain.
TBattleCharData GFunction::GetMaxExceedBattleCharData(std::uint16_t charId) {
    constexpr int kMaxExceedSteps = 6;
    std::uint16_t id = charId;
    for (int step = 0; step < kMaxExceedSteps; ++step) {
        const std::uint16_t after = GetCharExceedData(id).afterID;
        if (after == 0) break;
        id = after;
    }
    return GetBattleCharData(id);
}

std::u16string GFunction::GetBigAttackPicture(std::uint16_t cardID) {
    return u"CBPNG" + engine::text::toString(GetBattleCharData(cardID).charID);
}

std::u16string GFunction::GetBigAttackText(std::uint16_t cardID) {
    return u"skill_" + engine::text::toString(GetBattleCharData(cardID).charID);
}

std::string GFunction::GetSkillTypePic1(std::uint8_t skilltype) {
    static constexpr std::array<std::string_view, 5> kPics = {"UIp_024a1", "UIp_024b1", "UIp_024c1", "UIp_096a1",
                                                              "UIp_096b1"};
    if (skilltype < 1 || skilltype > kPics.size()) return {};
    return std::string(kPics[skilltype - 1u]);
}

std::u16string GFunction::GetEftName(std::uint16_t effID) { return u"EF" + StringUtil::PadLeftZero(effID, 5); }

std::u16string GFunction::GetBuffPicName(std::uint16_t buffID) {
    return engine::text::format(u"condition{0:D3}", buffID);
}
