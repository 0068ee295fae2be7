// The look-ups and formulas of the equipment, item and crafting tables.

#include "engine/text/Format.h"
#include "rules/GFunction.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

float GFunction::GetEquipmentAbleGrow(std::uint8_t growKind, std::uint8_t level) {
    const auto it = GData::mEquipmentAbleGrow.find(growKind);
    if (it == GData::mEquipmentAbleGrow.end() || level < 1 || level > it->second.growable.size()) return 1.0f;
    return static_cast<float>(it->second.growable[level - 1u]) / 100.0f;
}

std::int32_t GFunction::GetWeaponLevelUpAtk(std::uint16_t weaponID, std::uint8_t level) {
    const auto it = GData::mWeaponDic.find(weaponID);
    if (it == GData::mWeaponDic.end()) return 0;
    const float grow = GetEquipmentAbleGrow(it->second.powerUpGrowKind, level);
    return static_cast<std::int32_t>(std::floor(static_cast<float>(it->second.baseAtk) * grow));
}

std::int32_t GFunction::GetArmorLevelUpDef(std::uint16_t armorID, std::uint8_t level) {
    const auto it = GData::mArmorDic.find(armorID);
    if (it == GData::mArmorDic.end()) return 0;
    const float grow = GetEquipmentAbleGrow(it->second.powerUpGrowKind, level);
    return static_cast<std::int32_t>(std::floor(static_cast<float>(it->second.baseDef) * grow));
}

std::vector<std::uint8_t> GFunction::GetWeaponAtkOrderFromID(std::uint16_t weaponID) {
    std::vector<std::uint8_t> out;
    const auto it = GData::mWeaponDic.find(weaponID);
    if (it == GData::mWeaponDic.end()) return out;
    for (std::uint8_t id : it->second.atkID)
        if (id != 0) out.push_back(id);
    return out;
}

namespace {

// A byte in decimal, as the effect names write their group: digits only, at most 255.
bool ParseByte(std::u16string_view text, std::uint8_t& out) {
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

}  // namespace

std::u16string GFunction::GetOverwriteEffName(std::u16string_view effName, const TWeaponEffectData& effectData) {
    std::u16string out;
    GetOverwriteEffName(effName, effectData, out);
    return out;
}

void GFunction::GetOverwriteEffName(std::u16string_view effName, const TWeaponEffectData& effectData,
                                    std::u16string& out) {
    // The first four parts; a fifth or later is dropped from a rewritten name.
    std::array<std::u16string_view, 4> parts;
    std::size_t count = 0, from = 0;
    while (count < parts.size()) {
        const std::size_t at = effName.find(u'_', from);
        parts[count++] = effName.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from);
        if (at == std::u16string_view::npos) break;
        from = at + 1;
    }
    std::uint8_t group = 0;
    if (count < parts.size() || !ParseByte(parts[0], group)) {
        out.assign(effName);
        return;
    }
    for (const TWeaponEffectSubData& sub : effectData.data) {
        if (sub.referenceParam != group) continue;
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

std::string GFunction::GetParticleEffName(std::int32_t effID) { return engine::text::format8("EF{0:D5}", effID); }

std::string GFunction::GetItemHeadPicName(std::int32_t cardID) {
    std::int32_t picID = 0;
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

std::uint8_t GFunction::GetItemRarity(std::int32_t itemID) {
    switch (GetKindItem(itemID)) {
        case 1: return GetItemData(itemID).rareVal;
        case 2: return GetMatItemData(itemID).rareVal;
        case 3: return GetSpItemData(itemID).rareVal;
        case 4: return GetPlusItemData(itemID).rareVal;
        case 5: return GetTrafficData(itemID).rareVal;
        case 7: return GetRobItemData(itemID).rareVal;
        case 8: return GetBeadItem(itemID).rareVal;
        default: return 0;
    }
}

std::int32_t GFunction::GetBeadSetKind(std::int32_t beadID) {
    if (GetKindItem(beadID) != 8) return -1;
    return GetBeadItem(beadID).setKind;
}

std::string GFunction::GetItemRarityPic(std::int32_t itemID, bool showStar) {
    const std::uint8_t rarity = GetItemRarity(itemID);
    return rarity == 0 ? std::string() : GetRarityFrame(rarity, showStar);
}

std::string GFunction::GetProfessionPic2(std::uint8_t profession) {
    if (profession == 0) return {};
    return engine::text::format8("UIpjb_{0:D2}", profession);
}

std::string GFunction::GetWeaponProfecionSpriteByID(std::uint16_t wpID, std::int32_t picKind) {
    const std::uint8_t profession = GetWeaponData(wpID).occuType;
    return picKind == 1 ? GetProfessionPic(profession) : GetProfessionPic2(profession);
}

std::string GFunction::GetEquipmentLevelSp(std::uint8_t EqLevel) {
    if (EqLevel < 1 || EqLevel > 10) return {};
    return engine::text::format8("wpclass_{0:D2}", EqLevel);
}

std::string GFunction::GetWeaponAtkOrder(std::uint8_t Order) {
    switch (Order) {
        case 1: return "UIw_11a";
        case 2: return "UIw_11b";
        case 3: return "UIw_11c";
        default: return {};
    }
}

std::string GFunction::GetWeaponSpriteNameByKind(std::uint8_t ObjectKind, bool isAT01) {
    return engine::text::format8(isAT01 ? "UIpw_{0:D2}a" : "UIpw_{0:D2}", ObjectKind);
}

std::string GFunction::GetDefSpriteNameByKind(std::uint8_t ObjectKind, bool isAT01) {
    return engine::text::format8(isAT01 ? "UIpe_{0:D2}a" : "UIpe_{0:D2}", ObjectKind);
}

std::string GFunction::GetOtherSpriteNameByKind(std::uint8_t ObjectKind, bool isAT01) {
    return engine::text::format8(isAT01 ? "UIpo_{0:D2}a" : "UIpo_{0:D2}", ObjectKind);
}

std::string GFunction::GetRankSpriteName(std::int32_t rank) {
    switch (rank) {
        case 1: return "UIp_072a";
        case 2: return "UIp_072b";
        case 3: return "UIp_072c";
        default: return "UIp_072d";
    }
}
