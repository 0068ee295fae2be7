#pragma once

#include <cstdint>

// Texts of equipment: its detail panel and the unbinding question.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace EquipTexts {

inline constexpr std::int32_t UnbindAsk = 10108;           // unbinding costs this much (format)
inline constexpr std::int32_t UnbindFirst = 10110;         // the unbinding box's first answer
inline constexpr std::int32_t UnbindSecond = 10109;        // the unbinding box's second answer
inline constexpr std::int32_t UnbindNone = 50017;          // the unbinding box's third answer
inline constexpr std::int32_t NoDecorationEffect = 20137;  // a decoration slot without an effect
inline constexpr std::int32_t WeaponTitle = 20001;         // the weapon detail title
inline constexpr std::int32_t ArmorTitle = 20002;          // the armour detail title
inline constexpr std::int32_t ItemTitle = 20003;           // the item detail title
inline constexpr std::int32_t ItemConsume = 20014;         // an item's consumption row
inline constexpr std::int32_t SuitStep = 50237;            // a suit step by its piece count (format)
inline constexpr std::int32_t OldWeaponTitle = 10131;      // the worn weapon
inline constexpr std::int32_t OldArmorTitle = 10133;       // the worn armour
inline constexpr std::int32_t NewWeaponTitle = 10132;      // the weapon to wear
inline constexpr std::int32_t NewArmorTitle = 10134;       // the armour to wear

}  // namespace EquipTexts
