#pragma once

#include <cstdint>

// Texts of the stages and their maps.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace StageTexts {

inline constexpr std::int32_t SearchMapBase = 51300;  // plus the map id: the search map name
inline constexpr std::int32_t MapNameBase = 50700;    // plus the map id: the map name
inline constexpr std::int32_t StageHint = 60063;      // a stage and its city (format)
inline constexpr std::int32_t PkResult1 = 10031;      // the player battle won (format)
inline constexpr std::int32_t PkResult2 = 10032;      // the player battle lost (format)
inline constexpr std::int32_t PkResult3 = 10033;      // the player battle ended even
inline constexpr std::int32_t PkResultOther = 10034;  // the player battle did not happen
inline constexpr std::int32_t RoundMismatch = 10009;  // the round's number does not match
inline constexpr std::int32_t PkAsk = 10030;          // fight the player?
inline constexpr std::int32_t ResShort = 10001;       // not enough of a stage resource (format)

// The city stage list and its dialogs.
inline constexpr std::int32_t LockedByStage = 60042;          // clear that stage in that city first (format)
inline constexpr std::int32_t BondTooLow = 60059;             // the bond a character story needs (format)
inline constexpr std::int32_t CharacterMissing = 60060;       // a character story's character not met yet
inline constexpr std::int32_t TimeLeftHead = 15017;           // before an activity stage's time left
inline constexpr std::int32_t LimitProfession = 50324;        // before a forbidden profession's name
inline constexpr std::int32_t LimitMemberPower = 10141;       // a member's battle power at least (format)
inline constexpr std::int32_t LimitMemberPowerBelow = 10142;  // a member's battle power at most (format)
inline constexpr std::int32_t LimitTeamPower = 10143;         // the team's battle power at least (format)
inline constexpr std::int32_t LimitTeamPowerBelow = 10144;    // the team's battle power at most (format)
inline constexpr std::int32_t LimitGender1 = 10145;           // the first gender restriction
inline constexpr std::int32_t LimitGender2 = 10146;           // the second gender restriction
inline constexpr std::int32_t LimitMemberCount = 10147;       // at most so many members (format)
inline constexpr std::int32_t LimitRound = 10148;             // no repeated rounds
inline constexpr std::int32_t TerrainBase = 50800;            // plus the terrain type: its name

// The exploration's item panel.
inline constexpr std::int32_t GearUseAsk = 10078;  // use this food and water item? (format: its name)

inline constexpr std::int32_t EventSquare = 50262;         // the event square, a stage group without its own text
inline constexpr std::int32_t RepeatErrorBase = 51100;     // first of the repeat's error texts, by phase
inline constexpr std::int32_t RepeatSummary = 50270;       // the repeat's summary
inline constexpr std::int32_t RepeatStopTitle = 50274;     // the stopped repeat's title
inline constexpr std::int32_t RepeatFinishTitle = 50272;   // the finished repeat's title
inline constexpr std::int32_t Repeat = 50275;              // repeat, before on or off
inline constexpr std::int32_t RepeatOn = 50260;            // the repeat switch on
inline constexpr std::int32_t RepeatOff = 50261;           // the repeat switch off
inline constexpr std::int32_t QuickClearAsk = 50222;       // quick-clear with tickets? (format)
inline constexpr std::int32_t GuildOpened = 50216;         // the guild has opened
inline constexpr std::int32_t NextStoryHere = 50086;       // the next story is on this map
inline constexpr std::int32_t NextStoryElsewhere = 50087;  // the next story is on another map
inline constexpr std::int32_t AllStoriesPlayed = 50088;    // every story is played
inline constexpr std::int32_t SearchAt = 50282;            // searching at the map (format)
inline constexpr std::int32_t NoSearch = 50286;            // no search team
inline constexpr std::int32_t SearchStartAsk = 50285;      // start the search?
inline constexpr std::int32_t SearchStopAsk = 50287;       // stop the search?
inline constexpr std::int32_t SearchQuickAsk = 50289;      // finish the search now for the cost? (format)
inline constexpr std::int32_t SearchLevelLocked = 50280;   // the team opens at the level (format)
inline constexpr std::int32_t SearchCourseTitle = 50283;   // the search's course, before its countdown
inline constexpr std::int32_t SearchRewardTitle = 50284;   // after a map's name: its rewards
inline constexpr std::int32_t SearchExp = 50297;           // experience, before the number

inline constexpr std::int32_t SearchStopped = 50291;  // the search was stopped (format)
inline constexpr std::int32_t CityClosed = 60043;     // the city is not open yet (format)

inline constexpr std::int32_t ResumeSavedAsk = 10069;      // go on with the saved stage?
inline constexpr std::int32_t ExploreOutOfRange = 50102;   // the exploration count is out of range
inline constexpr std::int32_t ExploreNotAllClear = 50224;  // not every stage of the area is cleared
inline constexpr std::int32_t ExploreNoTicket = 50223;     // no exploration ticket
inline constexpr std::int32_t QuickSearchTooLate = 50290;  // too late for a quick search

inline constexpr std::int32_t PointResult2 = 50292;     // the map point's action refused: the server's result 2
inline constexpr std::int32_t PointResult4 = 10002;     // the map point's action refused: the server's result 4
inline constexpr std::int32_t PointResult5 = 50293;     // the map point's action refused: the server's result 5
inline constexpr std::int32_t PointResult6 = 50294;     // the map point's action refused: the server's result 6
inline constexpr std::int32_t EnterResult2 = 10010;     // the stage entry refused: the server's result 2
inline constexpr std::int32_t EnterResult4 = 10035;     // the stage entry refused: the server's result 4
inline constexpr std::int32_t EnterResult8 = 50295;     // the stage entry refused: the server's result 8
inline constexpr std::int32_t EnterResult9 = 50296;     // the stage entry refused: the server's result 9
inline constexpr std::int32_t BagFull = 50228;          // the bag is full: no stage entry, no quick clear
inline constexpr std::int32_t QuickNotAllowed = 50225;  // the stage cannot be cleared quickly
inline constexpr std::int32_t QuickApShort = 50226;     // not enough action points for the quick clear
inline constexpr std::int32_t QuickNotOpen = 50227;     // the stage of the quick clear is not open

inline constexpr std::int32_t ExitAsk = 10006;           // leave the stage, which counts as lost?
inline constexpr std::int32_t NoBuff = 10007;            // no stage effect
inline constexpr std::int32_t SearchIdle = 31813;        // a search team at rest: search
inline constexpr std::int32_t SearchRecall = 50277;      // a searching team: call back
inline constexpr std::int32_t SearchCollect = 50278;     // a search over: collect
inline constexpr std::int32_t RepeatNeedsClear = 50276;  // a stage repeats only once cleared

inline constexpr std::int32_t RepeatRounds = 50266;        // rounds, after a count
inline constexpr std::int32_t RepeatCrystals = 50269;      // crystals, after a count
inline constexpr std::int32_t RepeatRandomFriend = 50268;  // a random friend helps
inline constexpr std::int32_t RepeatChosenFriend = 50267;  // the chosen friend helps
inline constexpr std::int32_t RepeatLvNever = 50263;       // never stop at the level cap
inline constexpr std::int32_t RepeatLvOne = 50264;         // stop when one member reaches the cap
inline constexpr std::int32_t RepeatLvAll = 50265;         // stop when every member reaches the cap
inline constexpr std::int32_t RepeatStopAsk = 50271;       // stop the series?
inline constexpr std::int32_t RepeatStopHead = 50273;      // the series, before the stop question

}  // namespace StageTexts
