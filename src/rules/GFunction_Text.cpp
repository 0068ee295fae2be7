// Texts by id from the downloaded text tables, the names of characters and players, and effect texts.

#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/BattleTexts.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/EnergyTexts.h"
#include "rules/texts/FriendTexts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

// Cards whose battle row has this npcID carry the player's own name; see GetCharNameOfPlayer.
constexpr std::uint16_t kAvatarNpcID = 10001;
constexpr std::uint8_t kNameRequestMain = 15;
constexpr std::uint8_t kNameRequestSub = 20;

namespace GFunction_Text_cpp {
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    // An empty search text is found at every position, so without this return the loop would not
    // end properly.
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again.
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace GFunction_Text_cpp

// Decimal digits only, as an unsigned 16-bit number.
std::optional<std::uint16_t> ParseUshort(std::u16string_view text) {
    // Five digits are enough for 65535, and this bound keeps the 32-bit sum from overflowing.
    // Signs and spaces are refused below, while leading zeros are accepted: 007 gives 7.
    if (text.empty() || text.size() > 5) return std::nullopt;
    std::uint32_t v = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + static_cast<std::uint32_t>(c - u'0');
    }
    // Five digits can still be too large: 70000 gets this far and is refused rather than cut to 16
    // bits.
    if (v > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(v);
}

// The kind-name ids are built as decimal text and read back the way the utility reads numbers.
std::int32_t IdFromDigits(const std::u16string& digits) { return StringUtil::ToInt(digits); }

// The placeholder's fixed-point format by the value's last digits: hundredths show as many decimals as they need.
std::u16string HundredthsFormat(char16_t index, std::uint16_t value) {
    // The value is in hundredths: 1234 needs F2 for 12.34, 1250 needs F1 for 12.5 and 1200 needs
    // F0 for 12.
    const std::u16string digits = value % 10 != 0 ? u"F2" : value % 100 != 0 ? u"F1" : u"F0";
    return std::u16string(u"{") + index + u":" + digits + u"}";
}
std::u16string TenthsFormat(char16_t index, std::uint16_t value) {
    // In tenths, 125 takes F1 and shows 12.5, while 120 takes F0 and shows 12.
    return std::u16string(u"{") + index + (value % 10 != 0 ? u":F1}" : u":F0}");
}

}  // namespace

std::u16string GFunction::GetText(std::int32_t idKey) {
    const auto it = GData::mTextDataDic.find(idKey);
    if (it != GData::mTextDataDic.end()) return it->second.textStr.str();
    WarnMissingText("story", idKey);
    // A missing text is logged and shown as an ellipsis, so the caller never gets an empty string
    // for an unknown id.
    return u"……";
}

std::u16string GFunction::GetStageName(std::int32_t stageID) {
    const auto it = GData::mStageNameDic.find(stageID);
    if (it == GData::mStageNameDic.end()) {
        WarnMissingText("stage", stageID);
        return u"Stage-" + engine::text::toString(stageID);
    }
    const std::u16string text = it->second.textStr.str();
    // Only the part before the first @ is the name. Without an @, find returns npos and substr
    // keeps the whole text.
    return text.substr(0, text.find(u'@'));
}

std::u16string GFunction::GetConnectBattleTitleStrWithLevel(std::uint16_t connectID) {
    const std::u16string title = GetConnectBattleTitleStr(connectID) + u" ";
    // The ten-thousands part of the id selects the level label, so 20013 gives 2. Other ids return
    // the title without a label but with its trailing space.
    switch (connectID / 10000) {
        case 1: return u" " + GetCommStr(BattleTexts::CoopLevel1) + u" " + title;
        case 2: return u" " + GetCommStr(BattleTexts::CoopLevel2) + u" " + title;
        case 3: return u" " + GetCommStr(BattleTexts::CoopLevel3) + u" " + title;
        default: return title;
    }
}

std::u16string GFunction::GetGachaName(std::uint16_t gachaID) {
    const auto it = GData::mGachaMachineDic.find(gachaID);
    if (it == GData::mGachaMachineDic.end()) return {};
    return GetGachaStr(it->second.GachaNameID);
}

// The first entry that agrees in all three keys wins, in list order; without one the caller gets a
// default-built message.
TNpcMessageData GFunction::GetNpcMessageStr(std::int32_t stageId, std::int32_t stepId, std::int32_t npcIdx) {
    for (const TNpcMessageData& m : GData::mNpcMessageList)
        if (m.stageId == stageId && m.stepId == stepId && m.npcIdx == npcIdx) return m;
    return {};
}

std::u16string GFunction::GetCharNameOfPlayer(std::uint16_t charID, std::uint32_t playerID) {
    if (GetBattleCharData(charID).npcID == kAvatarNpcID) {
        if (IsMe(playerID)) return GData::mRoleData.roleName;
        // If the name is not cached this call sends a request for it, and the card's own name
        // below serves in the meantime.
        std::u16string name = GetPlayerNameFromCache(playerID, true);
        if (!name.empty()) return name;
    }
    return GetCharName(charID, true);
}

std::u16string GFunction::GetPlayerNameFromCache(std::uint32_t playerID, bool needAsk) {
    if (IsMe(playerID)) return GData::mRoleData.roleName;
    const auto it = GData::mPlayerNameCacheDic.find(playerID);
    // An empty cached name counts as missing, so it can be asked for again.
    if (it != GData::mPlayerNameCacheDic.end() && !it->second.empty()) return it->second;
    // Player id 0 is never asked for. After sending, the function still returns an empty string;
    // the name is found only by a call made once the cache holds it.
    if (playerID != 0 && needAsk) {
        auto request = std::make_shared<PacketData>();
        request->Push(playerID);
        SendAndWait(request, kNameRequestMain, kNameRequestSub, true, nullptr);
    }
    return {};
}

std::u16string GFunction::GetEquipmentSkill(std::uint16_t skillEffID, std::uint16_t num1, std::uint16_t num2,
                                            std::uint16_t num3) {
    // The steps on this text depend on their order. The range end must be removed while it still
    // reads ~{1}, because the format steps further down rewrite {1} to forms such as {1:F1}.
    std::u16string text = GetEffectStr(skillEffID);
    // A range whose two ends are equal, or which has no upper end, collapses to one value.
    if (num1 == num2 || num2 == 0) GFunction_Text_cpp::ReplaceAll(text, u"~{1}", u"");
    // A # marks the start of a part that belongs to num3. If num3 is set only the mark goes, so
    // A#B becomes AB; otherwise everything from the mark on is cut, leaving A.
    if (num3 != 0)
        GFunction_Text_cpp::ReplaceAll(text, u"#", u"");
    else
        text = text.substr(0, text.find(u'#'));
    const auto contains = [](const std::vector<std::uint16_t>& ids, std::uint16_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    // A percent sign selects hundredths even if the id is not in the list. It is looked for after
    // the cut above, so one in a removed tail has no effect. With num1 1250, {0} becomes {0:F1}
    // and shows 12.5.
    if (contains(GData::mSkillMillionCount, skillEffID) || text.find(u'%') != std::u16string::npos) {
        GFunction_Text_cpp::ReplaceAll(text, u"{0}", HundredthsFormat(u'0', num1));
        GFunction_Text_cpp::ReplaceAll(text, u"{1}", HundredthsFormat(u'1', num2));
        return engine::text::format(text, static_cast<float>(num1) * 0.01f, static_cast<float>(num2) * 0.01f, num3);
    }
    // Reached only by ids that did not take the hundredths branch, which therefore wins if an id
    // is in both lists. Here 125 shows as 12.5.
    if (contains(GData::mSkillHundredCount, skillEffID)) {
        GFunction_Text_cpp::ReplaceAll(text, u"{0}", TenthsFormat(u'0', num1));
        GFunction_Text_cpp::ReplaceAll(text, u"{1}", TenthsFormat(u'1', num2));
        return engine::text::format(text, static_cast<float>(num1) * 0.1f, static_cast<float>(num2) * 0.1f, num3);
    }
    return engine::text::format(text, num1, num2, num3);
}

std::u16string GFunction::GetHelpChildTitleStr(std::uint16_t groupId, std::uint16_t titleID) {
    const auto it = GData::mHelpDataDic.find(groupId);
    if (it == GData::mHelpDataDic.end()) return {};
    std::u16string title;
    // The loop does not stop at a match, so the last page with this id supplies the title.
    for (const THelpChildData& page : it->second.childDataAy)
        if (page.childId == titleID) title = page.titleStr.str();
    return title;
}

// The keyword reads as group, underscore, page, and anything after a second underscore is ignored:
// 12_3_x asks for page 3 of group 12. A missing underscore or a part that ParseUshort refuses
// gives an empty title.
std::u16string GFunction::GetHelpChildTitleStr(std::u16string_view keywordsID) {
    const std::size_t cut = keywordsID.find(u'_');
    if (cut == std::u16string_view::npos) return {};
    const std::u16string_view rest = keywordsID.substr(cut + 1);
    const auto group = ParseUshort(keywordsID.substr(0, cut));
    const auto page = ParseUshort(rest.substr(0, rest.find(u'_')));
    if (!group || !page) return {};
    return GetHelpChildTitleStr(*group, *page);
}

std::vector<THelpChildData> GFunction::GetHelpChildData(std::uint16_t groupId) {
    const auto it = GData::mHelpDataDic.find(groupId);
    if (it == GData::mHelpDataDic.end()) return {};
    // The pages are copied into a new vector, so the caller may change them without touching the
    // table.
    return {it->second.childDataAy.begin(), it->second.childDataAy.end()};
}

std::u16string GFunction::GetCharacterProfessionStr(std::int32_t Profession) {
    switch (Profession) {
        case 1: return GetCommStr(CharacterTexts::Profession1);
        case 2: return GetCommStr(CharacterTexts::Profession2);
        case 3: return GetCommStr(CharacterTexts::Profession3);
        case 4: return GetCommStr(CharacterTexts::Profession4);
        case 5: return GetCommStr(CharacterTexts::Profession5);
        case 6: return GetCommStr(CharacterTexts::Profession6);
        default: return {};
    }
}

std::u16string GFunction::GetCharacterGenderStr(std::int32_t charGender) {
    switch (charGender) {
        case 1: return GetCommStr(CharacterTexts::Gender1);
        case 2: return GetCommStr(CharacterTexts::Gender2);
        default: return {};
    }
}

// Kinds outside 2 to 6 fall back to the literal AP, unlike the neighbouring look-ups, which return
// an empty string.
std::u16string GFunction::GetEnergyStr(std::int32_t energyKind) {
    switch (energyKind) {
        case 2: return GetCommStr(EnergyTexts::RobberyAp);
        case 3: return GetCommStr(EnergyTexts::Energy3);
        case 4: return GetCommStr(EnergyTexts::Energy4);
        case 5: return GetCommStr(EnergyTexts::Energy5);
        case 6: return GetCommStr(EnergyTexts::Energy6);
        default: return u"AP";
    }
}

std::u16string GFunction::GetBagKindStr(std::int32_t bagKind) {
    switch (bagKind) {
        case 1: return GetCommStr(BagTexts::BagKind1);
        case 2: return GetCommStr(BagTexts::BagKind2);
        case 3: return GetCommStr(BagTexts::BagKind3);
        case 4: return GetCommStr(BagTexts::BagKind4);
        case 5: return GetCommStr(FriendTexts::Friends);
        default: return {};
    }
}

// The kind is padded to two digits behind 290, so kind 5 reads text 29005 and kind 12 reads 29012.
std::u16string GFunction::GetWeaponKindString_L(std::uint8_t weaponkind) {
    return GetCommStr(
        IdFromDigits(u"290" + std::u16string(weaponkind < 10 ? u"0" : u"") + engine::text::toString(weaponkind)));
}

// D3 pads the kind to three digits behind 28: kind 5 reads text 28005.
std::u16string GFunction::GetWeaponKindString_S(std::uint8_t weaponkind) {
    return GetCommStr(IdFromDigits(u"28" + engine::text::format(u"{0:D3}", weaponkind)));
}

// The kind is appended without padding, so 3 gives 28303 and a two-digit kind gives a six-digit
// id.
std::u16string GFunction::GetDefKindString(std::uint8_t kind) {
    return GetCommStr(IdFromDigits(u"2830" + engine::text::toString(kind)));
}

// Built like GetDefKindString but on the prefix 2833, so kind 1 reads text 28331.
std::u16string GFunction::GetOtherKindString(std::uint8_t kind) {
    return GetCommStr(IdFromDigits(u"2833" + engine::text::toString(kind)));
}

// Puts a zero-width space (U+200B) behind each opening bracket, so that the bracket no longer
// directly touches the text that would make it a tag. The result looks the same but can be longer
// than the input, so its length must not be compared with the original's.
std::u16string GFunction::EscapeMarkup(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        // A bracket already followed by the space stays as it is, so that an escaped text is never escaped twice.
        if (text[i] == u'[' && (i + 1 == text.size() || text[i + 1] != u'\u200B')) out.push_back(u'\u200B');
    }
    return out;
}
