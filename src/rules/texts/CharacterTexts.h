#pragma once

#include <array>
#include <cstdint>

// Texts of a character: profession, gender, morale and its marks.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace CharacterTexts {

inline constexpr std::int32_t StrengthenBonus = 60115;  // the strengthening bonus
inline constexpr std::int32_t Profession1 = 27995;      // profession 1
inline constexpr std::int32_t Profession2 = 27998;      // profession 2
inline constexpr std::int32_t Profession3 = 27996;      // profession 3
inline constexpr std::int32_t Profession4 = 27997;      // profession 4
inline constexpr std::int32_t Profession5 = 27999;      // profession 5
inline constexpr std::int32_t Profession6 = 60071;      // profession 6
inline constexpr std::int32_t Gender1 = 10164;          // gender 1
inline constexpr std::int32_t Gender2 = 10165;          // gender 2
inline constexpr std::int32_t MoraleBase = 60050;       // minus the morale level: its name
inline constexpr std::int32_t RarityHead = 60113;       // before the rarity mark

inline constexpr std::int32_t BonusFormat = 60193;            // a bonus value's number format
inline constexpr std::int32_t StarUpCost = 55006;             // the star-up's cost (format)
inline constexpr std::int32_t StarUpRarity = 55007;           // the rarity the star-up reaches (format)
inline constexpr std::int32_t StrengthenChosen = 10140;       // materials chosen of the most (format)
inline constexpr std::int32_t MaterialsLocked = 50305;        // chosen materials that are locked, by name (format)
inline constexpr std::int32_t StrengthenNoGain = 55005;       // the character can gain no more
inline constexpr std::int32_t StrengthenAsk = 55000;          // strengthen for the cost? (format)
inline constexpr std::int32_t RareMaterialWarning = 50320;    // a material of rarity 7 or more is chosen
inline constexpr std::int32_t MaterialRarityWarning = 55002;  // a material of rarity 3 or more is chosen
inline constexpr std::int32_t WarningTitle = 50253;           // the warning box's title
inline constexpr std::int32_t BondLevel = 60178;              // a character's bond level (format)
inline constexpr std::int32_t GeneUnlockAsk = 50319;          // unlock the gene for the cost? (format)
inline constexpr std::int32_t BondStoryOpens = 160001;        // a bond story opens (format)
inline constexpr std::int32_t BondRewardGot = 160002;         // a bond reward received (format)
inline constexpr std::int32_t PotentialTitle = 50313;         // the potential table's title
inline constexpr std::int32_t PotentialCondition = 50314;     // a node's opening condition, before the points
inline constexpr std::int32_t PotentialCost = 50315;          // a node's cost, before the points
inline constexpr std::int32_t PotentialResetAsk = 50316;      // reset the table for the cost? (format)
inline constexpr std::int32_t PotentialUnlockAsk = 50317;     // unlock the node for its points? (format)
inline constexpr std::int32_t PotentialExpandAsk = 50318;     // expand the table for the cost? (format)
inline constexpr std::int32_t SkillGot = 50194;               // after a skill's name: learnt
inline constexpr std::int32_t Birthplace = 60038;             // birthplaces, the filter's caption
inline constexpr std::int32_t Illustrator = 20015;            // illustrators, the filter's and the file's caption
inline constexpr std::int32_t Voice = 20016;                  // voice actors, the filter's and the file's caption
inline constexpr std::int32_t EquipPage = 60031;              // the equipment page

inline constexpr std::int32_t ActiveSkillCaption = 20061;  // an active skill, before its slot number
inline constexpr std::int32_t BondToNext = 60177;          // bond points to the next level (format)
inline constexpr std::int32_t StoryPage = 60032;           // the story page
inline constexpr std::int32_t SkillLearnAtStage = 60061;   // the skill is learnt at the stage (format)
inline constexpr std::int32_t SkillLearnCaption = 60062;   // how the skill is learnt
inline constexpr std::int32_t MeetStory = 60072;           // the meeting story
inline constexpr std::int32_t BondTooLowFirst = 60028;     // the bond is too low, before the level it needs
inline constexpr std::int32_t BondLevelNeeded = 60099;     // the bond level the story needs (format)

inline constexpr std::int32_t TakeOffAsk = 10113;             // take the piece off?
inline constexpr std::int32_t EquipLocked = 50302;            // the slot is locked
inline constexpr std::int32_t OneKeyEquipAsk = 60001;         // equip the best pieces at once?
inline constexpr std::int32_t OneKeyUnEquipAsk = 60002;       // take every piece off at once?
inline constexpr std::int32_t GeneTooFewItems = 50322;        // too few items to unlock the gene
inline constexpr std::int32_t PotentialExpandLocked = 50323;  // the potential table cannot grow yet
// The bond levels' names, from the lowest.
inline constexpr std::array<std::int32_t, 6> KizunaNames = {60055, 60054, 60053, 60052, 60051, 60057};

inline constexpr std::int32_t GeneUnlockRefused = 50012;  // the gene unlock was refused

}  // namespace CharacterTexts
