// The names of resources, pictures and effects by id.

#include "res/GResNames.h"

#include "app/GConst.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "res/RMS.h"

#include <array>
#include <string>
#include <string_view>

namespace GResNames_cpp {

// Widens the prefix one char at a time, which is right for ASCII alone, so the prefix constants
// must stay ASCII.
std::u16string Prefixed(std::string_view prefix, const std::u16string& modelID) {
    return std::u16string(prefix.begin(), prefix.end()) + modelID;
}

// A look-up never creates the resource manager: before start-up has made it there is no index to hold the name.
bool HasLive2D(const std::u16string& modelID) {
    if (!RMS::IsExist()) return false;
    return RMS::Inst()->ChkResExists(engine::text::toUtf8(Prefixed(GConst::AVG_LIVE2D_NAME, modelID)));
}

// A byte in decimal, as the effect names write their group: digits only, at most 255.
bool ParseByte(std::u16string_view text, std::uint8_t& out) {
    // The length test comes first so that v cannot get past 999 or overflow; the 255 test then
    // decides. "007" gives 7, while "256", "1a" and "" are refused and leave out as it was.
    if (text.empty() || text.size() > 3) return false;
    unsigned v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + static_cast<unsigned>(c - u'0');
    }
    if (v > 255) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
}

}  // namespace GResNames_cpp

// Both halves come from the character's battle row: picID 10021 with modelIdx 2 gives "10021_2",
// with modelIdx 0 just "10021". For picID 0 the model index is not looked at.
std::u16string GResNames::GetCharModelID(std::uint16_t charID) {
    const TBattleCharData row = GetBattleCharData(charID);
    if (row.picID == 0) return u"10003";
    std::u16string id = engine::text::toString(row.picID);
    if (row.modelIdx != 0) id += u"_" + engine::text::toString(row.modelIdx);
    return id;
}

bool GResNames::ChkCharacterLive2D(std::uint16_t charID) { return GResNames_cpp::HasLive2D(GetCharModelID(charID)); }

std::u16string GResNames::GetCharPicName(std::uint16_t charID) {
    // The index is asked by model id, so characters that share a model share the answer and the
    // picture.
    const std::u16string modelID = GetCharModelID(charID);
    return GResNames_cpp::Prefixed(GResNames_cpp::HasLive2D(modelID) ? GConst::AVG_LIVE2D_NAME : GConst::AVG_CHAR_NAME,
                                   modelID);
}

std::u16string GResNames::GetT2DCharPicName(std::uint16_t charID) {
    const std::u16string modelID = GetCharModelID(charID);
    return GResNames_cpp::Prefixed(
        GResNames_cpp::HasLive2D(modelID) ? GConst::AVG_LIVE2D_NAME : GConst::AVG_TOUCH2D_NAME, modelID);
}

std::u16string GResNames::GetOverwriteEffName(std::u16string_view effName, const TWeaponEffectData& effectData) {
    std::u16string out;
    GetOverwriteEffName(effName, effectData, out);
    return out;
}

void GResNames::GetOverwriteEffName(std::u16string_view effName, const TWeaponEffectData& effectData,
                                    std::u16string& out) {
    // The first four parts; a fifth or later is dropped from a rewritten name.
    std::array<std::u16string_view, 4> parts;
    // Cuts effName at the underscores into views, without copying. "7_01_02_03_04" gives "7",
    // "01", "02" and "03", as the fourth part ends at the next underscore; "7_01_02" stops at
    // three parts and fails the count test below.
    std::size_t count = 0, from = 0;
    while (count < parts.size()) {
        const std::size_t at = effName.find(u'_', from);
        parts[count++] = effName.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from);
        if (at == std::u16string_view::npos) break;
        // After a trailing underscore from equals the length, where substr still gives an empty
        // part instead of throwing.
        from = at + 1;
    }
    std::uint8_t group = 0;
    if (count < parts.size() || !GResNames_cpp::ParseByte(parts[0], group)) {
        out.assign(effName);
        return;
    }
    for (const TWeaponEffectSubData& sub : effectData.data) {
        // The first row for the group wins. With group 7, overwriteParam1 5 and overwriteParam2 0,
        // "7_01_02_03_04" becomes "7_05_02_03".
        if (sub.referenceParam != group) continue;
        // The group goes out as it was written, so "07" keeps its zero though it matches group 7.
        // The parts are still read after out has changed, which is why they must not point into
        // it.
        out.assign(parts[0]);
        out += u'_';
        if (sub.overwriteParam1 != 0)
            out += engine::text::format(u"{0:D2}", sub.overwriteParam1);
        else
            out += parts[1];
        out += u'_';
        if (sub.overwriteParam2 != 0)
            out += engine::text::format(u"{0:D2}", sub.overwriteParam2);
        else
            out += parts[2];
        out += u'_';
        out += parts[3];
        return;
    }
    out.assign(effName);
}

// Pads to five digits: 42 gives "EF00042".
std::string GResNames::GetParticleEffName(std::int32_t effID) { return engine::text::format8("EF{0:D5}", effID); }

std::string GResNames::GetItemHeadPicName(std::int32_t cardID) {
    std::int32_t picID = 0;
    // Each test relies on the ones before it having failed, so a new range must go in at its place
    // by size. Id 12000 takes its picture from the GetMatItemData row.
    if (cardID < 10000)
        picID = GetItemData(cardID).picID;
    else if (cardID < 20000)
        picID = GetMatItemData(cardID).picID;
    else if (cardID < 25000)
        picID = GetSpItemData(cardID).picID;
    else if (cardID < 30000)
        picID = GetPlusItemData(cardID).picID;
    else if (cardID < 35000)
        picID = GetTrafficData(cardID).picID;
    else if (cardID < 37500)
        return {};
    else if (cardID < 40000)
        picID = GetBeadItem(cardID).picID;
    else if (cardID < 50000)
        picID = GetRobItemData(cardID).picID;
    else
        picID = static_cast<std::uint16_t>(cardID);
    return "IS" + std::to_string(picID);
}

std::string GResNames::GetSoundFileName(std::int32_t seID) {
    return std::string(GConst::SE_NAME) + std::to_string(seID);
}

// The text is used as it stands, without the padding the overload by number adds.
std::string GResNames::GetParticleEffName(std::u16string_view effName) {
    return std::string(GConst::EFF_NAME2) + engine::text::toUtf8(effName);
}
