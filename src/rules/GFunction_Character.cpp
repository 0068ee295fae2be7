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

// Reads single rows from the shared GData tables by id and turns ids into the names of pictures,
// effects and texts. Some look-ups feed others: the big attack names and the final exceed form go
// through GetBattleCharData, the latter after following the exceed chain. The functions change no
// table and need no order among themselves, but the tables must be filled before a look-up can
// find its row.
TPlayerLvData GFunction::GetPlayerUpperLimitData(std::int32_t Level) {
    return FindOr(GData::mPlayerLvDic, static_cast<std::uint16_t>(Level));
}

// The id is narrowed to the table's 16-bit key, so it must lie between 0 and 65535; 65537 would
// read row 1.
TSkill GFunction::GetSkillData(std::int32_t skillID) {
    return FindOr(GData::mSkillDic, static_cast<std::uint16_t>(skillID));
}

// Scans the list and returns the first row for the card, or a default row if there is none.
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

std::string GFunction::GetProfessionPic(std::int32_t Profession) {
    if (Profession < 0 || Profession > 6) return {};
    // Built in place: grids ask for it at every refilled icon, and the short name needs no heap.
    std::string name = "class_00";
    // One digit is enough because the check above admits only 0 to 6; profession 3 gives class_03.
    name.back() = static_cast<char>('0' + Profession);
    return name;
}

std::string GFunction::GetRarityFrame(std::int32_t rarityVal, bool showStar) {
    static constexpr std::array<std::string_view, 7> kWithStars = {"00_Ns",   "01_Ns",    "02_Rs",    "03_SRs",
                                                                   "04_SSRs", "05_SSSRs", "06_SSSSRs"};
    static constexpr std::array<std::string_view, 7> kPlain = {"00_Ns",    "00_Ns",    "00_Ns",   "00_Ns_03",
                                                               "00_Ns_04", "00_Ns_05", "00_Ns_05"};
    // The two styles treat a rarity out of range differently. With stars it is clamped, so 9 gives
    // 06_SSSSRs; without stars it falls back to the first name, 00_Ns.
    if (showStar) return std::string(kWithStars[static_cast<std::size_t>(std::clamp(rarityVal, 0, 6))]);
    if (rarityVal < 0 || rarityVal > 6) return std::string(kPlain[0]);
    return std::string(kPlain[static_cast<std::size_t>(rarityVal)]);
}

const TCharAniData& GFunction::GetAnimationData(std::int32_t charID) {
    // Static, since the caller receives a reference that must outlive this call.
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
        // An afterID of 0 marks the last form. With 10 leading to 11 and 11 to 12, the data of 12
        // is returned; a card without a further form returns its own.
        if (after == 0) break;
        id = after;
    }
    return GetBattleCharData(id);
}

// Named after the charID in the card's row, not after the card id itself.
std::u16string GFunction::GetBigAttackPicture(std::uint16_t cardID) {
    return u"CBPNG" + engine::text::toString(GetBattleCharData(cardID).charID);
}

std::u16string GFunction::GetBigAttackText(std::uint16_t cardID) {
    return u"skill_" + engine::text::toString(GetBattleCharData(cardID).charID);
}

std::string GFunction::GetSkillTypePic1(std::uint8_t skilltype) {
    static constexpr std::array<std::string_view, 5> kPics = {"UIp_024a1", "UIp_024b1", "UIp_024c1", "UIp_096a1",
                                                              "UIp_096b1"};
    // Types count from 1, so type 1 reads the first name. Type 0 and types above 5 have no
    // picture.
    if (skilltype < 1 || skilltype > kPics.size()) return {};
    return std::string(kPics[skilltype - 1u]);
}

// Padded to five digits: effect 42 gives EF00042.
std::u16string GFunction::GetEftName(std::uint16_t effID) { return u"EF" + StringUtil::PadLeftZero(effID, 5); }

std::u16string GFunction::GetBuffPicName(std::uint16_t buffID) {
    return engine::text::format(u"condition{0:D3}", buffID);
}
