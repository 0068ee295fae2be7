#pragma once

#include <cstdint>

// The class ladder: its entrance, challengers, result, reward lists, rank lists and battle reports.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace ClassTexts {

inline constexpr std::int32_t ClassLevel = 80001;         // the class level's caption
inline constexpr std::int32_t Rank = 80003;               // the board position's caption
inline constexpr std::int32_t Points = 80004;             // the points' caption
inline constexpr std::int32_t Wins = 80005;               // the wins' caption
inline constexpr std::int32_t Losses = 80006;             // the losses' caption
inline constexpr std::int32_t BuyAp = 80024;              // buy class action points for so much (format)
inline constexpr std::int32_t Closed = 80036;             // the ladder is closed
inline constexpr std::int32_t Practice = 80037;           // practise against the own defence team?
inline constexpr std::int32_t ChallengerRank = 80039;     // a challenger's position (format; '-' unranked)
inline constexpr std::int32_t Fight = 80040;              // fight, so many action points left (format)
inline constexpr std::int32_t Title = 15065;              // the entrance's title
inline constexpr std::int32_t ListRank = 50184;           // a rank list row's position (format)
inline constexpr std::int32_t CrusadeDateFormat = 61005;  // the crusade row's date and time format
inline constexpr std::int32_t CrusadePoints = 61006;      // the crusade row's points (format)
inline constexpr std::int32_t NoReport = 50043;           // no reports yet
inline constexpr std::int32_t RewardClassInfo = 80027;    // the player's class on the reward list (format)
inline constexpr std::int32_t RewardRankInfo = 80048;     // the player's rank on the reward lists (format)
inline constexpr std::int32_t RewardRange = 80046;        // a range of places from, to (format)
inline constexpr std::int32_t RewardOnePlace = 80051;     // a single place (format)
inline constexpr std::int32_t RewardPlaces = 80052;       // places from, to (format)
inline constexpr std::int32_t ResultWin = 80009;          // the result row on a win
inline constexpr std::int32_t ResultLoss = 80010;         // the result row on a loss
inline constexpr std::int32_t ModeWin = 80011;            // the difficulty row on a win
inline constexpr std::int32_t ModeLoss = 80012;           // the difficulty row on a loss
inline constexpr std::int32_t SurvivorsWin = 80013;       // the survivors row on a win
inline constexpr std::int32_t SurvivorsLoss = 80038;      // the survivors row on a loss
inline constexpr std::int32_t TurnsWin = 80014;           // the turns row on a win
inline constexpr std::int32_t TurnsLoss = 80015;          // the turns row on a loss
inline constexpr std::int32_t Total = 80016;              // the total row
inline constexpr std::int32_t Won = 80017;                // won
inline constexpr std::int32_t Lost = 80018;               // lost; + 1 to 3 the difficulties easy to hard
inline constexpr std::int32_t TurnCount = 80022;          // so many turns (format)
inline constexpr std::int32_t PointReached = 80030;       // a point reward reached (format)
inline constexpr std::int32_t PlaysReached = 80031;       // a play-count reward reached (format)
inline constexpr std::int32_t BagWin = 80044;             // the lucky bag of a win
inline constexpr std::int32_t BagLoss = 80045;            // the lucky bag of a loss
inline constexpr std::int32_t GiveUp = 80041;             // give up the challengers?
inline constexpr std::int32_t PointRewardButton = 80033;  // the point rewards' button
inline constexpr std::int32_t PlayRewardButton = 80034;   // the play-count rewards' button
inline constexpr std::int32_t PointRewardInfo = 80028;    // the points so far (format)
inline constexpr std::int32_t PlayRewardInfo = 80029;     // the battles so far (format)
inline constexpr std::int32_t PointRewardTitle = 80007;   // a point reward's title (format)
inline constexpr std::int32_t PlayRewardTitle = 80008;    // a play-count reward's title (format)

inline constexpr std::int32_t Locked = 60070;  // the class ladder is not open yet

inline constexpr std::int32_t RankCounting = 80042;  // the ranking is being counted
inline constexpr std::int32_t NoRanking = 80043;     // no ranking this season yet

}  // namespace ClassTexts
