#pragma once

#include <cstdint>

// Texts of equipment: its detail panel and the unbinding question.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace EquipTexts {

inline constexpr std::int32_t UnbindAsk = 10108;           // unbinding costs this much (format)
inline constexpr std::int32_t UnbindFirst = 10110;         // the unbinding box's first answer
inline constexpr std::int32_t UnbindSecond = 10109;        // the unbinding box's second answer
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

inline constexpr std::int32_t EnhanceForgeable = 10102;  // at the top enhance level, ready to forge
inline constexpr std::int32_t EnhanceTopLevel = 10103;   // at the top enhance level
inline constexpr std::int32_t AutoReachedLevel = 10120;  // the auto enhance reached the level (format)
inline constexpr std::int32_t AutoCoinsShort = 10121;    // too few coins for the next step
inline constexpr std::int32_t AutoTicketsShort = 10122;  // no blessing ticket left
inline constexpr std::int32_t AutoCountDone = 10123;     // the auto enhance ran its count
inline constexpr std::int32_t AutoRunEnded = 10124;      // the auto enhance ended after steps, with successes (format)
inline constexpr std::int32_t AutoStonesShort = 10125;   // no stone left of its kind (format)
inline constexpr std::int32_t AutoTitle = 10126;         // the auto enhance's title
inline constexpr std::int32_t AutoProgress = 10128;      // the auto enhance's progress (format)
inline constexpr std::int32_t AutoStopped = 10130;       // the auto enhance was stopped
inline constexpr std::int32_t ForgeLevelNeeded = 10036;  // forging needs the level (format)
inline constexpr std::int32_t ForgeAsk = 10027;          // forge for the price? (format)
inline constexpr std::int32_t MachiningEmptySlot = 10023;  // an empty decoration slot
inline constexpr std::int32_t DecorationAsk = 10024;       // set the decoration?
inline constexpr std::int32_t ReorderCrystalsAsk = 10038;  // reorder for crystals? (format)
inline constexpr std::int32_t ReorderTicketAsk = 10076;    // reorder with a ticket?
inline constexpr std::int32_t Held = 81000;                // held, before the count
inline constexpr std::int32_t AttackCaption = 20011;       // the attack row's caption
inline constexpr std::int32_t DefenceCaption = 20012;      // the defence row's caption

inline constexpr std::int32_t UnbindCostTitle = 10111;  // the unbinding cost's title
inline constexpr std::int32_t UnbindCostAsk = 10112;    // unbind the piece for the cost? (format)

inline constexpr std::int32_t BlessNote = 10104;      // the blessing note of an enhancement
inline constexpr std::int32_t AutoBlessNote = 10127;  // the blessing note of the automatic enhancement
inline constexpr std::int32_t WearAsk = 10107;        // wear the chosen piece in the empty slot?

}  // namespace EquipTexts
