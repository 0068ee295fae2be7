// Texts by id from the downloaded text tables.

#include "data/GTexts.h"

#include "data/GData.h"
#include "engine/core/Log.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace GTexts_cpp {

// Orders the warned texts by table and id, and finds one by a view of its table's name: asking again makes no key.
struct WarnedOrder {
    using is_transparent = void;
    // Both sides are left generic because find compares a stored pair holding a string with a
    // probe pair holding a string_view, and does so in either order.
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const std::string_view at = a.first, bt = b.first;
        // The table name decides first and the id only breaks ties: ("act", 7) comes before ("ui",
        // 3), which comes before ("ui", 7). Equal pairs give false both ways, as the set needs to
        // treat them as one entry.
        return at != bt ? at < bt : a.second < b.second;
    }
};

}  // namespace GTexts_cpp

// The set lives until the program ends and is shared by every caller, so a text already reported
// stays silent even if the tables are loaded again.
void GTexts::WarnMissingText(std::string_view table, std::int64_t id) {
    // Once per table and id: a screen redrawn every frame would otherwise fill the log with one missing word, and
    // asking again allocates nothing.
    static std::set<std::pair<std::string, std::int64_t>, GTexts_cpp::WarnedOrder> warned;
    if (warned.find(std::pair<std::string_view, std::int64_t>(table, id)) != warned.end()) return;
    // The set must own its copy of the name, since the view it was given need not outlast this
    // call.
    warned.emplace(std::string(table), id);
    engine::logf(engine::LogLevel::Warning, "GFunction", "text {} {} missing", table, id);
}

// With ignoreSelf the character lookup is skipped altogether. A character without a row gives an
// empty name and no warning, unlike GetCharInfo, which reads the same table.
std::u16string GTexts::GetCharName(std::uint16_t charID, bool ignoreSelf) {
    if (!ignoreSelf && GetBattleCharData(charID).npcID == 10001) return GData::mRoleData.roleName;
    const auto it = GData::mCharStrDic.find(charID);
    return it != GData::mCharStrDic.end() ? it->second.charName.str() : std::u16string();
}

// The first argument is only the label for the log and the warned set, not a lookup key: a missing
// id 12 logs "text ui 12 missing" and returns an empty string.
std::u16string GTexts::GetUIStr(std::int32_t idKey) {
    return TextOrWarn("ui", GData::mUIStrDic, idKey, &TTextData::textStr);
}

std::u16string GTexts::GetCommStr(std::int32_t idKey) {
    return TextOrWarn("common", GData::mCommonStrDic, idKey, &TTextData::textStr);
}

// Searches the table itself because TextOrWarn returns a copy, while this view points into the
// row's own string. It shares the "common" label with GetCommStr, so an id missing from both calls
// is reported once.
std::u16string_view GTexts::CommStrView(std::int32_t idKey) {
    const auto it = GData::mCommonStrDic.find(idKey);
    if (it != GData::mCommonStrDic.end()) return it->second.textStr.view();
    WarnMissingText("common", idKey);
    return {};
}

std::u16string GTexts::GetLive2DTalkStr(std::int32_t iMessageId) {
    return TextOrWarn("talk", GData::mLive2DTalkStrDic, iMessageId, &TTextData::textStr);
}

std::u16string GTexts::GetActStr(std::int32_t strId) {
    return TextOrWarn("act", GData::mActStrDic, strId, &TTextData::textStr);
}

std::u16string GTexts::GetGachaStr(std::int32_t strID) {
    return TextOrWarn("gacha", GData::mGachaStrDic, strID, &TTextData::textStr);
}

std::u16string GTexts::GetCityNameStr(std::uint16_t cityId) {
    return TextOrWarn("city", GData::mCityStrDic, cityId, &TTextUshortIdData::textStr);
}

std::u16string GTexts::GetStrengthenStr(std::uint16_t npcId) {
    return TextOrWarn("strengthen", GData::mStrengthenStrDic, npcId, &TTextUshortIdData::textStr);
}

std::u16string GTexts::GetStageNpcTalk(std::uint16_t idKey) {
    return TextOrWarn("stagetalk", GData::mStageNpcTalkStrDic, idKey, &TTextUshortIdData::textStr);
}

std::u16string GTexts::GetEffectStr(std::uint16_t effID) {
    return TextOrWarn("effect", GData::mEffectStrDic, effID, &TTextUshortIdData::textStr);
}

std::u16string GTexts::GetPackageStr(std::uint16_t strID) {
    return TextOrWarn("package", GData::mPackageStrDic, strID, &TTextUshortIdData::textStr);
}

std::u16string GTexts::GetLuckyBagTitleStr(std::uint16_t bagId) {
    return TextOrWarn("luckybag", GData::mLuckyBagStrDic, bagId, &TTextUshortIdData::textStr);
}

// Two lookups: the defence row gives the word id, and that id finds the text. A warning therefore
// names the word id, not defenceID.
std::u16string GTexts::GetDefenceStageTitle(std::uint16_t defenceID) {
    return TextOrWarn("defence", GData::mDefenceStrDic, GetDefenceData(defenceID).wordID, &TTextUshortIdData::textStr);
}

TTextUshortIdData GTexts::GetSystemSayStr(std::uint16_t sysId) { return FindOr(GData::mSystemSayContentDic, sysId); }

// Title and content are the two texts of one row under one label, so a missing row is warned about
// once, whichever is asked for first.
std::u16string GTexts::GetChanceEvtTitle(std::uint16_t chanceEvtID) {
    return TextOrWarn("chance", GData::mChanceStrDic, chanceEvtID, &TTwoTextData::textStr1);
}

std::u16string GTexts::GetChanceEvtContent(std::uint16_t chanceEvtID) {
    return TextOrWarn("chance", GData::mChanceStrDic, chanceEvtID, &TTwoTextData::textStr2);
}

std::u16string GTexts::GetConnectBattleTitleStr(std::uint16_t connectID) {
    return TextOrWarn("coop", GData::mConnectBattleStrDic, connectID, &TTwoTextData::textStr1);
}

std::u16string GTexts::GetConnectBattleInfoStr(std::uint16_t connectID) {
    return TextOrWarn("coop", GData::mConnectBattleStrDic, connectID, &TTwoTextData::textStr2);
}

// A kind of 65537 reads row 1, and a warning shows the number after the cut.
std::u16string GTexts::GetExchangeName(std::int32_t exchangeKind) {
    return TextOrWarn("exchange", GData::mExchangeNameStrDic, static_cast<std::uint16_t>(exchangeKind),
                      &TTwoTextData::textStr1);
}

// The byte id is widened before it is logged, so it prints as a number and not as a character.
std::u16string GTexts::GetNpcTeamStr(std::uint8_t npcID) {
    return TextOrWarn("npcteam", GData::mNpcTeamStrDic, npcID, &TTextByteIdData::textStr);
}

std::u16string GTexts::GetCharInfo(std::uint16_t charID) {
    return TextOrWarn("charinfo", GData::mCharStrDic, charID, &TCharStrData::charInfo);
}

TCharStrData GTexts::GetCharStringData(std::uint16_t npcID) { return FindOr(GData::mCharStrDic, npcID); }

// The names below go through TextOf, so a missing row yields an empty string with nothing logged.
// The id wraps at 16 bits: 70000 looks up 4464.
std::u16string GTexts::GetWeaponName(std::int32_t weaponID) {
    return TextOf(GData::mWeaponStrDic, static_cast<std::uint16_t>(weaponID), &TTwoTextData::textStr1);
}

std::u16string GTexts::GetArmorName(std::int32_t armorID) {
    return TextOf(GData::mArmorStrDic, static_cast<std::uint16_t>(armorID), &TTwoTextData::textStr1);
}

std::u16string GTexts::GetItemName(std::int32_t itemID) {
    return TextOf(GData::mItemStrDic, static_cast<std::uint16_t>(itemID), &TTwoTextData::textStr1);
}

std::u16string GTexts::GetItemInfo(std::int32_t itemID) {
    return TextOf(GData::mItemStrDic, static_cast<std::uint16_t>(itemID), &TTwoTextData::textStr2);
}
