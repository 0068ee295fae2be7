// The shared functions over the gacha, store and VIP tables.

#include "rules/GFunction.h"

#include "engine/text/Utf.h"

#include <algorithm>

// An unknown button gives an empty name. The table text is UTF-16 and is converted to UTF-8 here.
std::string GFunction::GetGachaBtnSpriteName(std::uint16_t btnID) {
    const auto it = GData::mGachaBtnDic.find(btnID);
    if (it == GData::mGachaBtnDic.end()) return {};
    return engine::text::toUtf8(it->second.textStr.str());
}

std::u16string GFunction::GetGachaNpcStr(std::uint16_t npcID) {
    return TextOrWarn("gachanpc", GData::mGachaNpcStrDic, npcID, &TTextUshortIdData::textStr);
}

// hireKind chooses the table that cardID is looked up in, so the same number can mean different
// cards. A value outside the four kinds falls through to 0.
std::uint8_t GFunction::GetCardRare(std::uint16_t cardID, EHireKind hireKind) {
    switch (hireKind) {
        case EHireKind::Character: return GetBattleCharData(cardID).rareVal;
        case EHireKind::Weapon: return GetWeaponData(cardID).rareVal;
        case EHireKind::Equip: return GetArmorData(cardID).rareVal;
        case EHireKind::Item: return GetItemDatabyCardID(cardID).Rarity2();
    }
    return 0;
}

// For Equip the result is the armour kind, not an occupation, so callers must read it together
// with hireKind. Items give 0.
std::uint8_t GFunction::GetCardOccuType(std::uint16_t cardID, EHireKind hireKind) {
    switch (hireKind) {
        case EHireKind::Character: return GetBattleCharData(cardID).occuType;
        case EHireKind::Weapon: return GetWeaponData(cardID).occuType;
        case EHireKind::Equip: return GetArmorData(cardID).armorKind;
        case EHireKind::Item: return 0;
    }
    return 0;
}

// An unknown facility gives a default TFacilityLevel; for a known one, GetLevel decides what the
// level yields.
TFacilityLevel GFunction::GetFacilityLevel(std::uint8_t facilityKind, std::int32_t level) {
    const auto it = GData::mFacilityLevelDataDic.find(facilityKind);
    return it != GData::mFacilityLevelDataDic.end() ? it->second.GetLevel(level) : TFacilityLevel{};
}
