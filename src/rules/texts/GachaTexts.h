#pragma once

#include <cstdint>

// Texts of the gacha page, its draws and its lists.
// Ids of the common text table (GFunction::GetCommStr), and of the UI table where marked.
namespace GachaTexts {

inline constexpr std::int32_t DrawConfirm = 15002;       // draw {0} for {1} cards? (format)
inline constexpr std::int32_t FriendPoints = 15003;      // the friend points' name
inline constexpr std::int32_t NotEnough = 15006;         // not enough {0} (format)
inline constexpr std::int32_t BuyTickets = 15007;        // buy the missing {0} at {1} crystals each, {2}? (format)
inline constexpr std::int32_t StageFirst = 15008;        // clear {0} first (format)
inline constexpr std::int32_t StepConfirm = 15009;       // step {2}: {1} cards for {0} (format)
inline constexpr std::int32_t NormalOrder = 15011;       // {0} normal order ticket (format)
inline constexpr std::int32_t RareOrder = 15012;         // {0} rare order ticket (format)
inline constexpr std::int32_t OrderNotUsable = 15013;    // order tickets do not pay this machine
inline constexpr std::int32_t RareOrderNote = 15033;     // what a rare order ticket promises
inline constexpr std::int32_t StepUpNote = 15050;        // the {0}th ten-draw costs {1} (format)
inline constexpr std::int32_t BagMayOverflow = 15055;    // the cards may not fit the bag
inline constexpr std::int32_t RookieNote = 15059;        // rookie ten-draw {0} for {1} (format)
inline constexpr std::int32_t ChanceCount = 15069;       // chance {0}, {1} next (format)
inline constexpr std::int32_t ChanceFull = 15070;        // the next ten-draw holds the chance
inline constexpr std::int32_t NormalRefine = 15072;      // {0} normal refine ticket (format)
inline constexpr std::int32_t RareRefine = 15073;        // {0} rare refine ticket (format)
inline constexpr std::int32_t EquipDrawConfirm = 15074;  // forge {0} for {1} pieces? (format)
inline constexpr std::int32_t RareRefineNote = 15075;    // what a rare refine ticket promises
inline constexpr std::int32_t EquipChanceFull = 15076;   // the next ten-forge holds the chance
inline constexpr std::int32_t EquipStepUpNote = 15077;   // the {0}th ten-forge costs {1} (format)
inline constexpr std::int32_t RefineNotUsable = 15078;   // refine tickets do not pay this machine
inline constexpr std::int32_t LeftHoursMinutes = 15086;  // {0} hours {1} minutes left (format)
inline constexpr std::int32_t CardListTitle = 15087;     // + the machine's HireKind: 15087 to 15090
inline constexpr std::int32_t LeftDaysHours = 15097;     // {0} days {1} hours left (format)
inline constexpr std::int32_t LeftMinutes = 15098;       // {0} minutes left (format)
inline constexpr std::int32_t ChanceText = 19000;        // the chance bar's caption
inline constexpr std::int32_t FatalSkill = 20062;        // heads a pick-up's fatal skill
inline constexpr std::int32_t Skill = 20065;             // heads a pick-up's skill
inline constexpr std::int32_t Balance = 15201;           // {0} crystals: {1} paid, {2} free (format)
inline constexpr std::int32_t PaidOnly = 15202;          // only paid crystals pay this machine
inline constexpr std::int32_t UiCharRates = 8034;        // UI table: the rates of a character machine
inline constexpr std::int32_t UiEquipRates = 8037;       // UI table: the rates of an equipment machine

}  // namespace GachaTexts
