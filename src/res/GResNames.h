#pragma once

#include "data/GTexts.h"

#include <cstdint>
#include <string>
#include <string_view>

// The names of resources, pictures and effects by id, which the loaders and the screens build alike. The shared
// game functions (rules/GFunction.h) take them over, so a screen writes GFunction::GetCharHeadPicName as before.
class GResNames : public GTexts {
public:
    // The picture id, and "_" with the model index when that is not 0; "10003" for picture id 0.
    static std::u16string GetCharModelID(std::uint16_t charID);
    static std::u16string GetCharModelName(std::uint16_t charID) {
        const std::u16string id = GetCharModelID(charID);
        return id.empty() ? std::u16string() : u"CM" + id;
    }
    static std::u16string GetCharHeadPicName(std::uint16_t charID) {
        return charID == 0 ? std::u16string(u"CS00000") : u"CS" + GetCharModelID(charID);
    }
    static std::u16string GetAvgCharPicName(std::uint16_t charID) { return u"CBPNG" + GetCharModelID(charID); }
    // The resource index holds "L2D" + the model id; false before the index is there.
    static bool ChkCharacterLive2D(std::uint16_t charID);
    // "L2D" + the model id for a Live2D character, else "CBPNG" / "T2D" + the model id.
    static std::u16string GetCharPicName(std::uint16_t charID);
    static std::u16string GetT2DCharPicName(std::uint16_t charID);
    // -- equipment pictures and effects --
    static bool CheckParticleEffID(std::int32_t effID) { return effID != 0; }
    // "g_a_b_c..." with a rewrite of g in effectData: non-zero numbers replace a and b (two digits); the result
    // keeps the first four parts. Any other name comes back unchanged.
    static std::u16string GetOverwriteEffName(std::u16string_view effName, const TWeaponEffectData& effectData);
    // The same into out, in the room out already has (a timeline writes one for each effect it plays); effName
    // must not view out.
    static void GetOverwriteEffName(std::u16string_view effName, const TWeaponEffectData& effectData,
                                    std::u16string& out);
    // Neither "" nor "0".
    static bool CheckParticleEffID(std::u16string_view effID) { return !effID.empty() && effID != u"0"; }
    static std::string GetParticleEffName(std::int32_t effID);
    static std::string GetWeaponResName(std::int32_t modelID) { return "WP" + std::to_string(modelID); }
    // "WS" / "AS" + the row's model id (0 for an unknown piece).
    static std::string GetWeaponHeadPicName(std::uint16_t weaponID) {
        return "WS" + std::to_string(GetWeaponData(weaponID).modelID);
    }
    static std::string GetArmorHeadPicName(std::uint16_t armorID) {
        return "AS" + std::to_string(GetArmorData(armorID).modelID);
    }
    // "IS" + the picture id of the row the id names by range; "" for 35000..37499; ids from 50000 are their own
    // picture.
    static std::string GetItemHeadPicName(std::int32_t cardID);
    // -- sounds and particles --
    static std::string GetSoundFileName(std::int32_t seID);
    static std::string GetParticleEffName(std::u16string_view effName);
};
