#pragma once

#include <cstdint>

// Texts of purchases and their entries.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace ShopTexts {

inline constexpr std::int32_t FirstChargeBroadcast = 10084;  // a player's first purchase (format)
inline constexpr std::int32_t EntryPrestige = 15091;         // entered from prestige
inline constexpr std::int32_t EntryShop = 15092;             // entered from the shop
inline constexpr std::int32_t EntryMenu = 30004;             // entered from the menu

}  // namespace ShopTexts
