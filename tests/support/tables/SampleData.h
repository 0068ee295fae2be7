#pragma once

// A consistent data set of every table file, generated from the table builders: the client's sample content at the
// small scale, the load benchmark's full-size set at the large one. Every family writes its own files; the ids
// below are shared so that a stage's battle, a character's skills or a weapon's effect name rows that exist.

#include "data/TCraftData.h"
#include "data/TFacilityData.h"
#include "data/TMapData.h"
#include "data/TStageData.h"
#include "support/tables/BattleTables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace support::sample {

// File (resource) name -> its bytes. Stage map and story files are named as the game names them ("SMAP00001").
using TableFiles = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

// The first id of each item family with a table after the plain items (which start at 1), in block order:
// materials, skill items, plus items, traffic, beads, robbery materials. A row's picture id is its item id.
inline constexpr std::array<int, 6> kItemFamilyFirsts{10000, 20000, 25000, 30000, 37500, 40000};

// How many of each: ids run from 1 to the count (items: 1..items of the item family, and as many of each other
// item family from that family's first id).
struct Scale {
    int characters = 0;       // character card ids
    int skills = 0;           // skill ids
    int weapons = 0;          // weapon ids
    int armours = 0;          // armour ids
    int items = 0;            // per item family
    int stages = 0;           // story stage ids
    int stageMaps = 0;        // stage map file ids ("SMAP")
    int stories = 0;          // story script ids ("SAVG")
    int explorationMaps = 0;  // exploration map ids
    int battles = 0;          // battle ids
    int aiCharts = 0;         // AI chart ids
    int rowsPerTable = 0;     // rows of every other table
    int freeStages = 0;       // 1: the free stage fixed below, besides the story stages
    std::uint32_t seed = 1;   // values that are neither ids nor references come from it
};

// After the drawn weapons and armour, fixed rows of the rarities where the enhance and machining pages change, so
// that every set holds them whatever its draw: weapons weapons + 1.. and armour armours + 1.., in this order.
inline constexpr std::array<std::uint8_t, 2> kFixedWeaponRarities{4, 5};
inline constexpr std::array<std::uint8_t, 1> kFixedArmourRarities{4};
// The weapon ids of a set are 1 to weaponIds; its armour's the armourIds that follow kArmourIdBase, the range the
// client tells armour from weapons by.
constexpr int weaponIds(const Scale& s) { return s.weapons + static_cast<int>(kFixedWeaponRarities.size()); }
constexpr int armourIds(const Scale& s) { return s.armours + static_cast<int>(kFixedArmourRarities.size()); }
inline constexpr int kArmourIdBase = 50000;
// The id of the set's n-th armour (from 1); 0 stays "none".
constexpr int armourId(int n) { return n > 0 ? kArmourIdBase + n : 0; }

// Fixed gacha machines after the drawn ones, one of each kind the gacha screen tells apart: crystal characters
// with the chance bar and step-up prices, friend points, a step machine, weapons that take order tickets, a machine
// of its own ticket, medal armour with a close date, and the tutorial's machine. Their ids sit above any drawn set's.
namespace gacha {
inline constexpr std::uint16_t kTutorial = 10500;
inline constexpr std::uint16_t kCrystal = 10501;
inline constexpr std::uint16_t kFriend = 10502;
inline constexpr std::uint16_t kStep = 10503;
inline constexpr std::uint16_t kWeapon = 10504;
inline constexpr std::uint16_t kTicket = 10505;
inline constexpr std::uint16_t kMedal = 10506;
// The machines a returning player is offered (the tutorial's is not).
inline constexpr std::array<std::uint16_t, 6> kOffered{kCrystal, kFriend, kStep, kWeapon, kTicket, kMedal};
// The own ticket's currency (a ConsumeType above 10000) and the gacha texts of its name and of the rate notes.
inline constexpr std::uint16_t kTicketCurrency = 10001;
inline constexpr std::uint16_t kTicketName = 10590;
inline constexpr std::int32_t kRateNote = 10599;
}  // namespace gacha

// A handful of each: the client's sample content.
inline constexpr Scale kSmall{.characters = 6,
                              .skills = 12,
                              .weapons = 6,
                              .armours = 6,
                              .items = 6,
                              .stages = 6,
                              .stageMaps = 1,
                              .stories = 1,
                              .explorationMaps = 1,
                              .battles = 6,
                              .aiCharts = 4,
                              .rowsPerTable = 4,
                              .freeStages = 1};
// Tens of thousands of records over the 107 files: the load benchmark's set.
inline constexpr Scale kFull{.characters = 1500,
                             .skills = 6000,
                             .weapons = 2500,
                             .armours = 2500,
                             .items = 2000,
                             .stages = 4000,
                             .stageMaps = 20,
                             .stories = 20,
                             .explorationMaps = 30,
                             .battles = 5000,
                             .aiCharts = 3000,
                             .rowsPerTable = 400};

// One writer per family of tables; each adds its files to `out`.
void writeTextTables(TableFiles& out, const Scale& scale);
void writeStageTables(TableFiles& out, const Scale& scale);
// The stage table's rows as writeStageTables writes them (the same draws from the set's seed).
std::vector<TStageData> sampleStageRows(const Scale& scale);
// The points of the sample's area map 2, in table order.
std::vector<TMapPointData> sampleAreaMapPoints();
void writeBattleTables(TableFiles& out, const Scale& scale);
void writeCharacterTables(TableFiles& out, const Scale& scale);
void writeEquipmentTables(TableFiles& out, const Scale& scale);
void writeShopTables(TableFiles& out, const Scale& scale);

// Story stage 1 is fixed in every set, not drawn: a new player's first stage, the same everywhere. One step: the
// story before one battle of one wave that the starting team wins on automatic play, and nothing after; step
// rewards, a clear reward and one drop. The battle's server names its monsters' level.
struct SampleMonster {
    std::uint8_t cellMask = 0;
    std::uint16_t cardID = 0;
    std::uint16_t aiChart = 0;
};
// The sample's area map 2 (its layout is content/ui/ui_explore/UI_Map_M.layout.json): the activity city C_0, the
// cities C_1 (where story stage 1 is played) to C_3, the roads between them, a treasure and a battle point whose
// stage id is its point id. Map 3 stays closed.
struct SampleAreaMap {
    static constexpr std::uint8_t kMap = 2;
    static constexpr std::uint8_t kClosedMap = 3;
    static constexpr std::int32_t kStoryStage = 1;
    static constexpr std::uint16_t kActivityCity = 1020;
    static constexpr std::uint16_t kStoryCity = 1021;
    static constexpr std::uint16_t kSecondCity = 1022;
    static constexpr std::uint16_t kThirdCity = 1023;
    static constexpr std::uint16_t kFirstRoad = 10201;
    static constexpr std::uint16_t kSecondRoad = 10202;
    static constexpr std::uint16_t kTreasure = 10203;
    static constexpr std::uint16_t kBattlePoint = 10204;
};

// The stories the first-run tutorial plays around the character's naming.
struct SampleOpeningStories {
    static constexpr std::uint16_t kOpening = 100;
    static constexpr std::uint16_t kNamed = 101;
};

// The story a character's first meeting plays (every sample card's).
struct SampleMeetStory {
    static constexpr std::uint16_t kStory = 102;
};

struct SampleFirstStage {
    static constexpr std::int32_t kStage = 1;
    static constexpr std::uint16_t kStory = 1;
    // Its story's cast: a figure character beside the picture character; the effect and the sound it plays.
    static constexpr std::uint16_t kStoryFigure = 1;
    static constexpr std::int32_t kStoryEffect = 21;
    static constexpr std::int32_t kStorySound = 1;
    static constexpr std::uint16_t kBattle = 1;
    static constexpr std::uint16_t kEnergyCost = 5;
    // The stage partner offered beside the player's friends.
    static constexpr std::uint16_t kPartnerCard = 4;
    static constexpr std::uint8_t kPartnerLevel = 10;
    // The battle's one wave: two monsters on the first two cells.
    static constexpr SampleMonster kWave[] = {{1, 2, 2}, {2, 3, 3}};
};

// Story stage 2 is fixed as well: the stage after the first, one step played on the board of stage map 1 (also
// fixed, built only of what the sample content holds: block group 1 and map component 1), with its background.
// The player starts at the first main event and walks to the second, a battle; on the way stand an NPC figure and
// a chest.
struct SampleCell {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
};
struct SampleMapStage {
    static constexpr std::int32_t kStage = 2;
    static constexpr std::int32_t kMap = 1;
    // A picture of its own: the screens' backgrounds 1 to 10 stay as they are.
    static constexpr std::int32_t kBackground = 11;
    static constexpr std::uint16_t kEnergyCost = 5;
    // The goal's battle and the server's monsters fight the first stage's wave: a new guest's team wins it, so that
    // an unattended run crosses the board in a few battles rather than in tens of lost ones.
    static constexpr std::uint16_t kBattle = SampleFirstStage::kBattle;
    // One row per board row, 8 x 6: '.' a plain cell, '#' an obstacle, 'B' a custom block of group 1, 'C' the
    // origin of map component 1 (2 x 2).
    static constexpr const char* kRows[] = {"......B.", ".C......", "....#...", "........", "..#.....", "####...."};
    static constexpr SampleCell kStart{0, 0};
    static constexpr SampleCell kGoal{7, 4};
    // The NPC: battle character 2, normal, moving one cell.
    static constexpr SampleCell kNpc{5, 3};
    static constexpr std::uint16_t kNpcCharacter = 2;
    static constexpr SampleCell kChest{6, 1};
};

// A free stage (not a story one) of exploration map 1, at its first point: one step, its battle the first story
// stage's, no story, played again and again. A stage the series continues when its battle is lost. Its state and
// its point come with the player data (the player has cleared it before), not with the tables.
struct SampleFreeStage {
    static constexpr std::int32_t kStage = 101101;
    // The player data's stage list is by chapters of 30: this stage is the first of chapter 1011.
    static constexpr std::uint16_t kChapter = 1011;
    static constexpr std::uint16_t kPoint = 1011;
    static constexpr std::uint16_t kBattle = SampleFirstStage::kBattle;
    static constexpr std::uint16_t kEnergyCost = 5;
    // The state of a free stage cleared, which a series needs.
    static constexpr std::uint8_t kClearedState = 0x80;
    // The bond with the first character that unlocks this stage's story.
    static constexpr std::uint16_t kBondCharacter = 1;
    static constexpr std::uint16_t kBondNeed = 50;
};

// The free stages of the first city (city 1021, beside story stages 1 and 2), one of each kind of stage box, enough
// of them that its stage list scrolls: a normal stage of three clears with nine drops and team restrictions, a
// collection stage of four items, a side story, normal stages, and a character story waiting for a character the
// player has not met. Each is one step of the first stage's battle.
struct SampleCityStages {
    static constexpr std::int32_t kFirst = 102101;
    static constexpr int kCount = 8;
    static constexpr std::int32_t kDrops = kFirst;           // nine drops, restrictions
    static constexpr std::int32_t kCollection = kFirst + 1;  // four items to collect
    static constexpr std::int32_t kSideStory = kFirst + 2;
    static constexpr std::int32_t kCharacterStory = kFirst + 7;
    static constexpr std::int32_t kMissingCharacter = 1001;
};

// The event square's sample, in the sets that hold the fixed free stages, in place of the drawn groups: four groups
// and ten event stages, 1000901 to 1000910 (event stage ids lie above 1000000), over them (3, 2, 3, 2). Group 1 is
// always open, group 2 open but behind one key of type 1 for 30 minutes, group 3 weekly (Monday 00:00 to Sunday
// 23:59), group 4 closed since 2020. Each stage is one step of the first stage's battle, played again and again.
struct SampleEventStages {
    static constexpr std::int32_t kFirst = 1000901;
    static constexpr int kCount = 10;
    static constexpr std::uint8_t kKeyedGroup = 2;
    static constexpr std::uint8_t kKeyOpenMinutes = 30;
    static constexpr std::uint16_t kEnergyCost = 5;
    // The rows' stage icons, one a stage from kFirst on: sprites the sample UI atlas holds (content/ui/sprites.txt).
    static constexpr std::array<const char16_t*, kCount> kIcons{
        u"event_stage_icon01", u"event_stage_icon02", u"event_stage_icon03", u"event_stage_icon04",
        u"event_stage_icon05", u"event_stage_icon06", u"event_stage_icon07", u"event_stage_icon08",
        u"event_stage_icon09", u"event_stage_icon10"};
    // The group of each stage, from kFirst on.
    static constexpr std::array<std::uint8_t, kCount> kGroupOf{1, 1, 1, 2, 2, 3, 3, 3, 4, 4};
};
std::vector<tables::EventGroupRow> SampleEventGroups();
// The events' names their banner pictures show, in the order of SampleEventGroups.
std::vector<std::string> SampleEventGroupTitles();
std::vector<TActStageData> SampleEventActStages();

// The effect names of the set's weapons 1..weaponIds, in id order (their looping glows).
std::vector<std::u16string> SampleWeaponEffectNames(const Scale& scale);

// The crafting table's recipes: the equipment rows (weapons, then armour ids from 50000) and the other items'.
std::vector<TMakerData> SampleEquipmentRecipes(const Scale& scale);
std::vector<TMakerData> SampleItemRecipes(const Scale& scale);

// The first rows of every set's robbery table, which the local robbery road answers for: weapons 1 and 2, the first
// armour and three of item 1, of one, six, four and two materials among the rob items 40000 to 40005 that every set
// holds.
std::vector<TRobbery> SampleRobberyEntries();

// Every family's files.
TableFiles sampleTables(const Scale& scale);

// Reads the set into the store the way the start-up does: the 107 files in their order, then the two tables of
// the model preloader. A file the set lacks, or one no loader knows, is named in `missing`.
struct LoadResult {
    int loaded = 0;
    std::vector<std::string> missing;
};
LoadResult loadIntoStore(const TableFiles& files);

}  // namespace support::sample
