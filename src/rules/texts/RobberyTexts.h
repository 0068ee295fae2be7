#pragma once

#include <cstdint>

// The robbery mode, its shields and the refill dialog of the energies.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace RobberyTexts {

inline constexpr std::int32_t TargetLevel = 90001;       // "Lv", before a target's level
inline constexpr std::int32_t TargetDifficulty = 90002;  // before a target's difficulty
// The difficulty by level difference, hardest first; then an NPC team's.
inline constexpr std::int32_t DifficultyFirst = 90003;
inline constexpr std::int32_t DifficultyNpc = 90010;
inline constexpr std::int32_t StartRefused = 90012;
inline constexpr std::int32_t WinTaken = 90014;       // won, the material was taken
inline constexpr std::int32_t WinNothing = 90015;     // won, nothing taken
inline constexpr std::int32_t SetIncomplete = 90016;  // the exchange lacks materials
inline constexpr std::int32_t ExchangeRefused = 90018;
inline constexpr std::int32_t NobodyHolds = 90019;
inline constexpr std::int32_t Lost = 90020;
inline constexpr std::int32_t RobWhileShielded = 90021;  // robbing ends the shield: go on?
inline constexpr std::int32_t ShieldUsed = 140001;
inline constexpr std::int32_t Shield8hrText = 140002;
inline constexpr std::int32_t Shield24hrText = 140003;
inline constexpr std::int32_t Shield8hrTitle = 29;
inline constexpr std::int32_t Shield24hrTitle = 30;

// The refill dialog.
inline constexpr std::int32_t CrystalRefill = 100003;  // the crystal refill at its price (format)
inline constexpr std::int32_t ApFullTitle = 100004;
inline constexpr std::int32_t ApFull = 100005;
inline constexpr std::int32_t ApRecoveredTitle = 100006;
inline constexpr std::int32_t ApRecovered = 100007;
inline constexpr std::int32_t RobWater1Title = 31;
inline constexpr std::int32_t RobWaterMaxTitle = 32;
inline constexpr std::int32_t RobWater1Text = 100008;
inline constexpr std::int32_t RobWaterMaxText = 100009;
inline constexpr std::int32_t RobFullTitle = 100010;
inline constexpr std::int32_t RobFull = 100011;
inline constexpr std::int32_t RobRecoveredTitle = 100012;
inline constexpr std::int32_t RobRecovered = 100013;
inline constexpr std::int32_t DefendFullTitle = 100015;
inline constexpr std::int32_t DefendFull = 100016;
inline constexpr std::int32_t DefendRecoveredTitle = 100017;
inline constexpr std::int32_t DefendRecovered = 100018;
inline constexpr std::int32_t DefendWaterText = 100019;
inline constexpr std::int32_t DefendWaterEmpty = 100020;
inline constexpr std::int32_t DefendWaterTitle = 35;
inline constexpr std::int32_t CrusadeDrink1Title = 1311;
inline constexpr std::int32_t CrusadeDrink2Title = 1312;
inline constexpr std::int32_t CrusadeDrink1Text = 60158;
inline constexpr std::int32_t CrusadeDrink2Text = 60159;
inline constexpr std::int32_t CrusadeCrystalRefill = 60160;  // (format)
inline constexpr std::int32_t CrusadeFullTitle = 60161;
inline constexpr std::int32_t CrusadeFull = 60162;
inline constexpr std::int32_t CrusadeRecoveredTitle = 60163;
inline constexpr std::int32_t CrusadeRecovered = 60164;
inline constexpr std::int32_t CrusadeHeading = 60165;
inline constexpr std::int32_t CrusadeListText = 60166;

}  // namespace RobberyTexts
