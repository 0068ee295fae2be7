#pragma once

#include <cstdint>

// The battle screens' texts.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace BattleTexts {

inline constexpr std::int32_t BattleTeamBase = 50001;  // plus the team number: its name
inline constexpr std::int32_t DamageBonus = 111017;    // the damage bonus (format)
inline constexpr std::int32_t CoopWait = 111009;       // waiting for the partner (format)
inline constexpr std::int32_t ClassDamageUp = 111018;  // the class battle's damage rise (format)
inline constexpr std::int32_t GiveUpAsk = 111015;      // give the battle up?
inline constexpr std::int32_t ItemMsgTimed = 111002;   // an item message that closes by itself
inline constexpr std::int32_t CoopLevel1 = 110009;     // a co-op battle's level 1
inline constexpr std::int32_t CoopLevel2 = 110010;     // a co-op battle's level 2
inline constexpr std::int32_t CoopLevel3 = 110011;     // a co-op battle's level 3

inline constexpr std::int32_t PartnerDroppedOut = 111014;  // a co-op partner left the battle
inline constexpr std::int32_t AttackBanner = 111006;       // the banner of a co-op partner's attack
inline constexpr std::int32_t WinKindBase = 41000;         // plus the win kind: its condition (format)
inline constexpr std::int32_t WinPlain = 41001;            // the plain win condition

inline constexpr std::int32_t NoRebornItem = 111007;  // no item to revive with

inline constexpr std::int32_t Kizuna = 111016;  // the bond gained in the battle

inline constexpr std::int32_t Defeat = 111011;  // the team was beaten

}  // namespace BattleTexts
