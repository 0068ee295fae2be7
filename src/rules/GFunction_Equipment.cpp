// The look-ups and formulas of the equipment, item and crafting tables.

#include "engine/text/Format.h"
#include "rules/GFunction.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

// Turns item, weapon and rank numbers into table values and sprite names. GetKindItem decides
// which table an item id belongs to, and the rarity and bead look-ups depend on that answer; a
// kind not handled here has rarity 0. That 0 then means no frame when GetItemRarityPic asks for
// one. The remaining functions format a number or pick a fixed name and share no state.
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
    // Bead data is read only for kind 8; -1 tells any other item apart from a bead.
    if (GetKindItem(beadID) != 8) return -1;
    return GetBeadItem(beadID).setKind;
}

std::string GFunction::GetItemRarityPic(std::int32_t itemID, bool showStar) {
    const std::uint8_t rarity = GetItemRarity(itemID);
    // Rarity 0 has to be caught here, because GetRarityFrame would return a real frame name for
    // it.
    return rarity == 0 ? std::string() : GetRarityFrame(rarity, showStar);
}

std::string GFunction::GetProfessionPic2(std::uint8_t profession) {
    if (profession == 0) return {};
    return engine::text::format8("UIpjb_{0:D2}", profession);
}

std::string GFunction::GetWeaponProfecionSpriteByID(std::uint16_t wpID, std::int32_t picKind) {
    const std::uint8_t profession = GetWeaponData(wpID).occuType;
    // The two picture sets differ for profession 0: the first gives class_00, the second an empty
    // name.
    return picKind == 1 ? GetProfessionPic(profession) : GetProfessionPic2(profession);
}

std::string GFunction::GetEquipmentLevelSp(std::uint8_t EqLevel) {
    // Only levels 1 to 10 have a mark; level 7 gives wpclass_07.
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

// Written by hand: a list refilling its reward rows names a kind mark on every row, and the name fits a short string.
std::string GFunction::GetOtherSpriteNameByKind(std::uint8_t ObjectKind, bool isAT01) {
    std::string name = "UIpo_";
    // The hundreds digit appears only when needed, which matches the two-digit minimum of the
    // other kind names: 7 gives UIpo_07 and 123 gives UIpo_123.
    if (ObjectKind >= 100) name += static_cast<char>('0' + ObjectKind / 100);
    name += static_cast<char>('0' + ObjectKind / 10 % 10);
    name += static_cast<char>('0' + ObjectKind % 10);
    if (isAT01) name += 'a';
    return name;
}

std::string GFunction::GetRankSpriteName(std::int32_t rank) {
    switch (rank) {
        case 1: return "UIp_072a";
        case 2: return "UIp_072b";
        case 3: return "UIp_072c";
        // Every rank outside 1 to 3, including 0 and negative ones, shares the last picture.
        default: return "UIp_072d";
    }
}
