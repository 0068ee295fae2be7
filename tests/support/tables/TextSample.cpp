// The text tables, the payment products, the new offers and the loading characters of the sample set: a name
// for every id of the other families, and the common texts the start-up and the store show.

#include "app/GConst.h"
#include "content/build/StoryContent.h"
#include "data/GData.h"
#include "support/TableWriter.h"
#include "support/billing/PricePoints.h"
#include "support/peers/MailRoad.h"
#include "support/peers/StoreTables.h"
#include "support/tables/GrowthRows.h"
#include "support/tables/GuideFeatureSample.h"
#include "support/tables/GuideSample.h"
#include "support/tables/PotentialSample.h"
#include "support/tables/SampleData.h"
#include "support/tables/SampleWrite.h"
#include "ui/system/UI_Downloading.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace support::sample {

namespace {

using C = GConst;

namespace TextSample_cpp {
std::u16string name(std::string_view what, int id) { return ascii(std::string(what) + " " + std::to_string(id)); }
}  // namespace TextSample_cpp

template <class Row>
void putBlock(TableFiles& out, std::string_view file, const std::vector<Row>& rows) {
    put(out, file, tables::block(rows));
}

// Rows 1..n of a one-text table, named after what they describe.
template <class Row, class Id>
std::vector<Row> oneText(int n, std::string_view what, int firstId = 1) {
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(Row{static_cast<Id>(firstId + i), TextSample_cpp::name(what, firstId + i)});
    return rows;
}

std::vector<TTwoTextData> twoText(int n, std::string_view what, int firstId = 1) {
    std::vector<TTwoTextData> rows;
    for (int i = 0; i < n; ++i) {
        const int id = firstId + i;
        rows.push_back({static_cast<std::uint16_t>(id), TextSample_cpp::name(what, id),
                        TextSample_cpp::name(std::string(what) + " text", id)});
    }
    return rows;
}

// The armour's names count the pieces from 1, whatever range their ids sit in.
std::vector<TTwoTextData> armourNames(const Scale& s) {
    std::vector<TTwoTextData> rows;
    for (int n = 1; n <= armourIds(s); ++n)
        rows.push_back({static_cast<std::uint16_t>(armourId(n)), TextSample_cpp::name("Armour", n),
                        TextSample_cpp::name("Armour text", n)});
    return rows;
}

// The drawn machines' texts, then the fixed machines' names, steps, own ticket and rate note.
std::vector<TTextData> gachaTexts(int n) {
    std::vector<TTextData> rows = oneText<TTextData, std::int32_t>(n, "Gacha");
    const std::pair<std::int32_t, const char16_t*> fixed[] = {
        {gacha::kTutorial, u"First draw"},
        {gacha::kCrystal, u"Crystal pick-up"},
        {gacha::kFriend, u"Friend draw"},
        {gacha::kStep, u"Step-up draw"},
        {gacha::kWeapon, u"Weapon forge"},
        {gacha::kTicket, u"Ticket draw"},
        {gacha::kMedal, u"Medal armoury"},
        {gacha::kTicketName, u"Gold ticket"},
        {gacha::kRateNote, u"Rates are rounded to three decimals."},
        {gacha::kStep * 100 + 1, u"Step 1: three cards"},
        {gacha::kStep * 100 + 2, u"Step 2: five cards"},
        {gacha::kStep * 100 + 3, u"Step 3: ten cards, one of rarity 5"}};
    for (const auto& [id, text] : fixed) rows.push_back({id, text});
    // The sample event wheel's bonus explanation.
    rows.push_back({71002, u"The first prize of this wheel is a rare character."});
    return rows;
}

// The common texts shown by the start-up, the connection and the store, then a numbered run of others.
std::vector<TTextData> commonTexts(int n) {
    std::vector<TTextData> rows = {
        {134, u"The server is under maintenance."},
        {300, u"Connection error."},
        {305, u"The version is out of date. Please update the client."},
        {306, u"Could not read the server list."},
        {307, u"Could not load the game data."},
        {308, u"Could not download the resources."},
        {309, u"Checking the resources..."},
        {310, u"Could not read the resource index."},
        {311, u"No network connection."},
        {10041, u"Loading..."},
        {15014, u"{0} crystals"},
        // The gacha page: its names, close times, confirmations, notes and refusals.
        {15001, u"Gacha"},
        {15002, u"Draw {1} for {0}?"},
        {15003, u"friend points"},
        {15004, u" tickets"},
        {15006, u"Not enough {0}."},
        {15007, u"Buy the missing {0}: {2} at {1} crystals each?"},
        {15008, u"Clear {0} first."},
        {15009, u"Step {2}: {1} cards for {0}?"},
        {15011, u"{0}normal order ticket"},
        {15012, u"{0}rare order ticket"},
        {15013, u"Order tickets do not pay this machine."},
        {15033, u"A rare order ticket draws rarity 4 or above."},
        {15050, u"Ten-draw {0} costs {1}."},
        {15055, u"The cards may not all fit in the bag."},
        {15059, u"Rookie ten-draw {0} for {1}."},
        {15069, u"Chance {0}: the {1}th ten-draw is closer."},
        {15070, u"This ten-draw holds the chance."},
        {15072, u"{0}normal refine ticket"},
        {15073, u"{0}rare refine ticket"},
        {15074, u"Forge {1} for {0}?"},
        {15075, u"A rare refine ticket forges rarity 4 or above."},
        {15076, u"This ten-forge holds the chance."},
        {15077, u"Ten-forge {0} costs {1}."},
        {15078, u"Refine tickets do not pay this machine."},
        {15086, u"{0} h {1} min left"},
        {15087, u"Characters"},
        {15088, u"Weapons"},
        {15089, u"Armour"},
        {15090, u"Items"},
        {15097, u"{0} days {1} h left"},
        {15098, u"{0} min left"},
        {15201, u"Crystals {0} (paid {1}, free {2})"},
        {15202, u"Only paid crystals pay this machine."},
        {19000, u"Chance"},
        // The frontier map's name; the other maps' are the adventure's region names.
        {50701, u"The Frontier"},
        // Every message box's default captions, and the bottom bar's menu's locked memories.
        {50249, u"OK"},
        {50250, u"Cancel"},
        // The potential table's, the gene unlock's and its presentation's.
        {50313, u"Table "},
        {50314, u"Opens at points spent: "},
        {50315, u"Cost in points: "},
        {50316, u"Reset the table for {0} coins?"},
        {50317, u"Unlock this node for {0} points?"},
        {50318, u"Open this table for {0} crystals?"},
        {50319, u"Spend {0} coins to raise gene {1} to gene {2}?"},
        {50322, u"Not enough items."},
        {50323, u"Open the table before it first."},
        {60178, u"Lv {0}"},
        {15106, u"Clear story stage 8 to open the memories."},
        // The bag's sale: its panel, its confirmation and the server's answers.
        {20138, u"Sell these{0}characters?"},
        {20139, u"Sell these{0}pieces?"},
        {20140, u"The sale failed."},
        {20141, u"The server refused this."},
        {20142, u"Sold for {0} coins: {1} entries, {2} in all."},
        {20143, u"Chosen"},
        // The strip's titles over the bag's own pages (the bottom bar's bag, the two sales, the slot choice).
        {31305, u"Bag"},
        {31306, u"Equipment sale"},
        {31106, u"Character sale"},
        {30011, u"Choose a weapon"},
        // The growth pages: the strengthen's counts, boxes and warnings, the star-up's box, the presentation's level.
        {10140, u"Materials {0} / {1}"},
        {55000, u"Strengthen for {0} coins?"},
        {55002, u"A rare card is among the materials."},
        {50320, u"A very rare card is among the materials."},
        {15204, u"{0} of the materials wear equipment, which goes back to the bag."},
        {50253, u"Warning"},
        {55005, u"This card cannot gain anything more from these materials."},
        {50305, u"{0} wear locked equipment."},
        {55006, u"Star up for {0} coins?"},
        {55007, u"Rarity {0} becomes {1}."},
        {55008, u"Chosen {0} / {1}"},
        {50241, u"Lv"},
        // The forging pages: the confirmation, a row the laboratory has not reached, a socket without a bead.
        {10027, u"Forge for {0} coins?"},
        {10036, u"Laboratory level {0}"},
        {20137, u"Empty socket"},
        // The enhance page at its top level, the automatic run's end and the decoration's question.
        {10102, u"Top level: this weapon can be forged."},
        {10103, u"Top level reached."},
        {10120, u"Reached level {0}."},
        {10024, u"Decorate for {0} coins?"},
        {90501, u"Announcements"},
        // The download screen's title, the quick loading's line while files come in.
        {10040, u"Downloading the game's resources"},
        {10042, u"Downloading..."},
        // The lounge's interaction count.
        {60056, u"Interactions left today: {0}"},
        // The bag content window's lines by bag type.
        {60025, u"This bag holds all of these."},
        {60026, u"This bag holds one of these."},
        {60131, u"This bag holds some of these."},
        {60132, u"You choose one of these."},
        {60135, u"Choose one item, then confirm."},
        {60139, u"One of these {0} characters."},
        // The names of the reward kinds named by their own number, and of the kinds numbered from a base.
        {1, u"Coins"},
        {2, u"Crystals"},
        {3, u"Player experience"},
        {21, u"Friend points"},
        {22, u"Character experience"},
        {24, u"Revive water"},
        {33, u"Stage key I"},
        {34, u"Stage key II"},
        {35, u"Stage key III"},
        {1311, u"Energy drink"},
        {1312, u"Large energy drink"},
        {10079, u"Action point drink"},
        {10080, u"Large action point drink"},
        {10115, u"Enhance stone"},
        {10116, u"Fine enhance stone"},
        {10117, u"Superior enhance stone"},
        // The titles the bottom bar's name strip shows over the pages.
        {10014, u"Enhance"},
        {10015, u"Choose equipment"},
        {10018, u"Machining"},
        {10019, u"Choose a weapon"},
        {10025, u"Forging"},
        {10026, u"Choose a weapon to forge"},
        {30002, u"Menu"},
        {30010, u"Character"},
        {30014, u"Choose an item"},
        {30015, u"Strengthen"},
        {30016, u"Star up"},
        {30017, u"Choose a character"},
        {31102, u"Team setting"},
        {31301, u"Crafting"},
        {31834, u"Gene unlock"},
        {31802, u"Reports"},
        {50310, u"Card offer"},
        {30005, u"Collection"},
        // The character page's story tab and its first story, the bond reward and the skill acquired.
        {60032, u"Story"},
        {60072, u"First meeting"},
        {160002, u"Bond reward: {0}"},
        {50194, u" acquired!"},
        {60097, u"Events"},
        {60122, u"Assistant"},
        // The marks over the bag's cells that cannot be chosen, and the bag's header.
        {10016, u"Top level"},
        {10029, u"Rarity too low"},
        {10073, u"Evolution material"},
        {10106, u"Level too low"},
        {20051, u"In a team"},
        {20052, u"Chosen"},
        {20054, u"Picked"},
        {20055, u"Cannot evolve"},
        {20056, u"Cannot be sold"},
        {20101, u"Characters"},
        {20102, u"Pieces"},
        {20113, u"Choose what to sell"},
        {20132, u"{0} of them are rare weapons."},
        {20133, u"{0} of them are rare armour."},
        {20201, u"New"},
        {50033, u"Team "},
        {120001, u"By time obtained"},
        // The equipment pages: a change of a slot, the empty socket, the reorder, the automatic enhance.
        {10107, u"Put this piece on?"},
        {10023, u"Empty slot"},
        {10038, u"Reorder the attacks for {0} crystals?"},
        {10121, u"Not enough coins."},
        {10122, u"Not enough tickets."},
        {10123, u"The count is reached."},
        {10124, u"Enhanced {0} times. {1}"},
        {10125, u"Not enough enhance stones."},
        {10126, u"Automatic enhance"},
        {10127, u"Blessing tickets are used first."},
        {10128, u"Run {0}: to level {1}, {2} to go"},
        {10130, u"Stopped."},
        {81000, u"Held"},
        // The character pages: the filter's titles, the small panel's skill captions, the skills, the bond, the
        // stat bonus format, the one-key equipment and the professions.
        {20015, u"Illustrator"},
        {20016, u"Voice"},
        {20061, u"Active skill"},
        {20062, u"Fatal skill"},
        {20065, u"Passive skill"},
        {60001, u"Put on the best equipment?"},
        {60002, u"Take off all equipment?"},
        {60061, u"Learnt on clearing {0}"},
        {60062, u"Not learnt yet"},
        {60177, u"{0} more bond to the next level"},
        {60193, u"+#,0"},
        {60115, u"Bonus "},
        {27995, u"Fighter"},
        {27996, u"Guardian"},
        {27997, u"Healer"},
        {27998, u"Ranger"},
        {27999, u"Mage"},
        {29011, u"Great sword"},
        {40000, u""},
        // What the tutorial's potion is used on: one chosen member.
        {40009, u"One member: "},
        // The challenge tower and the infinity tower: star conditions, pages, rankings.
        {10149, u"Win within {0} turns"},
        {10150, u"Act at most {0} times"},
        {10151, u"Use skills at most {0} times"},
        {10152, u"Use at most {0} healing items"},
        {10153, u"Lose at most {0} members"},
        {10154, u"Suffer {0} at most {1} times"},
        {10155, u"Team battle value {0} or less"},
        {10156, u"At most {0} classes in the team"},
        {10157, u"{0} {1} in the team"},
        {10158, u"Team stars {0} or fewer"},
        {10159, u"A {0}-star member at most {1}"},
        {10160, u"Never defend"},
        {10161, u"Take at most {0} damage"},
        {10162, u"With"},
        {10163, u"Without"},
        {10168, u"Defend at most {0} times"},
        {10166, u"Tower floor {0}"},
        {10167, u"Tower energy {0}"},
        // The crusade: its page, a boss's detail, the help question, the reward panel and the info page.
        {60140, u"Milestones"},
        {60167, u"Crusade info"},
        {60141, u"Bosses defeated: {0}"},
        {60142, u"Defeat {0} bosses"},
        {60143, u" bosses"},
        {60144, u"Next milestone: "},
        {60145, u"The reward of {0}"},
        {60146, u"Finder's coins: {0}"},
        {60147, u"Crusade coins: {0}"},
        {60148, u"Bonus coins: {0}"},
        {60149, u" damage"},
        {60150, u"Your friends were called for help."},
        {60151, u"You fight this boss alone."},
        {60152, u"The crusade cannot do that now."},
        {60153, u"Help was already asked for."},
        {60154, u"Not enough crusade energy."},
        {60155, u"This boss has been defeated."},
        {60156, u"This boss has gone."},
        {60157, u"The crusade has ended."},
        {60168, u"Attack ({0} energy)"},
        {60169, u"Full attack ({0} energy)"},
        {60170, u"Claim"},
        {60171, u"Remove"},
        {60172, u"Defeated"},
        {60173, u"Time over"},
        {60174, u"The boss fell before you reached it."},
        {61001, u"You already have a boss."},
        {61002, u"No boss found."},
        {61004, u"Nobody is ranked yet."},
        {10169, u"{0} stars"},
        {10170, u"Stars earned: {0}"},
        {10173, u"{0} stars"},
        {10174, u"No tower energy left. It refills tomorrow."},
        {10090, u"Floor {0}"},
        {10091, u"Infinity Tower"},
        {10171, u"Challenge Tower"},
        {10172, u"Tower Ranking"},
        {10092, u"Top 100"},
        {10093, u"Friends"},
        {10094, u"floor {0}"},
        {15054, u"That player cannot be shown now."},
        // The class ladder: the entrance, the rank lists and the battle reports.
        {80001, u"Class"},
        {80003, u"Rank"},
        {80004, u"Points"},
        {80005, u"Wins"},
        {80006, u"Losses"},
        {80024, u"Buy class action points for {0} crystals?"},
        {80036, u"The class ladder is closed until the next season."},
        {80037, u"Practise against your own defence team? Nothing is won or lost."},
        {80039, u"Rank {0}"},
        {80040, u"Fight a challenger? Class action points left: {0}"},
        {80042, u"The ranking is being counted. Try again shortly."},
        {80043, u"No ranking yet this season."},
        {15107, u"Class AP {0}/{1}"},
        {80049, u"Next AP in "},
        {80050, u"Class AP full"},
        {31203, u"Class Ladder"},
        {31803, u"Class Rewards"},
        {31804, u"Rankings"},
        {30018, u"Challengers"},
        {80007, u"Reward at {0} points"},
        {80008, u"Reward at {0} battles"},
        {80009, u"Victory"},
        {80010, u"Defeat"},
        {80011, u"Challenge beaten"},
        {80012, u"Challenge lost"},
        {80013, u"Members standing"},
        {80014, u"Quick victory"},
        {80015, u"Held out"},
        {80016, u"Total"},
        {80017, u"Won"},
        {80018, u"Lost"},
        {80019, u"Easy"},
        {80020, u"Normal"},
        {80021, u"Hard"},
        {80022, u"Turns: {0}"},
        {80027, u"Your class: {0}"},
        {80028, u"Your points: {0}"},
        {80029, u"Your battles: {0}"},
        {80030, u"Reached {0} points!"},
        {80031, u"Fought {0} battles!"},
        {80033, u"Point rewards"},
        {80034, u"Battle rewards"},
        {80035, u"The battle could not be settled. Back to the ladder."},
        {80038, u"Foes standing"},
        {80041, u"Give up these challengers?"},
        {80044, u"A lucky bag for the victory!"},
        {80045, u"A lucky bag for trying!"},
        {80046, u"Places {0} to {1}"},
        {80048, u"Your place: {0}"},
        {80051, u"Place {0}"},
        {80052, u"Places {0} to {1}"},
        {15065, u"Class Ladder"},
        {50184, u"No. {0}"},
        {61005, u"yyyy/MM/dd HH:mm"},
        {61006, u"{0} pt"},
        {50029, u"{0}/{1} You beat {2} and won {3} points."},
        {50030, u"{0}/{1} You lost to {2} and lost {3} points."},
        {50031, u"{0}/{1} {2} challenged you and lost; you won {3} points."},
        {50032, u"{0}/{1} {2} challenged you and won."},
        {50034, u"Your team came back with {0} points."},
        {50035, u"Your team met {0} and won {1} points."},
        {50036, u"Your team met {0} and lost {1} points."},
        {50037, u"Your team fled from {0}."},
        {50038, u"Your team helped {0} for {1} points."},
        {50039, u"Your team traded with {0} for {1} points."},
        {50040, u"Your team passed {0} by."},
        {50041, u"Your team rested near {0}; {1} points."},
        {50043, u"No reports yet."},
        {50070, u"You robbed {0} of {1}."},
        {50071, u"You failed to rob {0} of {1}."},
        {50072, u"{0} tried to rob your {1} and failed."},
        {50073, u"{0} robbed your {1}."},
        {50074, u"You beat {0} but found no {1}."},
        {50215, u"{0} beat you but found no {1}."},
        // The player information, the battle finish's bond line and the story's narrator.
        {50028, u"No comment yet."},
        {50248, u"EXP"},
        {111016, u"Bond +"},
        {50252, u"Narrator"},
        // The login's guest question, and the back key's question at the title.
        {60179, u"Play as a guest? Your progress stays on this device until you bind an account."},
        {15067, u"Quit the game?"},
        // The settings page: its strip title and its own title.
        {30009, u"Settings"},
        {91000, u"Settings"},
        // What a chance event on the board takes away: the board's food or water, and the line telling it.
        {4, u"Food"},
        {5, u"Water"},
        {10008, u"Lost: {0} {1}"},
    };
    // The battle screen's texts: the win conditions by win kind, the continue prompt, the co-op counters, the combo
    // and class bonuses, the volume switch.
    // clang-format off
    const TTextData battle[] = {
        {41000, u"Defeat every enemy"},               {41001, u"Defeat every enemy"},
        {41002, u"Win within {0} turns"},             {41003, u"Hold out for {0} turns"},
        {41004, u"Defeat every enemy; protect your partner"},
        {41005, u"Outnumber the enemy after {0} turns"},
        {41006, u"Bring the target below {0}% HP"},   {41007, u"Survive the last wave"},
        {50239, u"ON"},                               {50240, u"OFF"},
        {50251, u"s"},
        {111001, u"Use {0} revive water to continue?"},
        {111002, u"The battle ends when the time runs out."},
        {111007, u"Continue the battle?"},
        {111008, u"Spend {0} crystals to continue?"},
        {111009, u"Waiting for the other players... {0}"},
        {111012, u"Use {0} revive water to fight on?"},
        {111013, u"Spend {0} crystals to fight on?"},
        {111015, u"Leave this class battle?"},
        {111017, u"DAMAGE {0}%"},
        {111018, u"Damage up {0}%"},
    };
    // The team setting's texts: the start buttons by setting type, the team names, the reach mark, the start
    // questions, the repeat button and the quick clear.
    const TTextData teamSetting[] = {
        {50001, u"Team 1"},                           {50002, u"Team 2"},
        {50003, u"Team 3"},                           {50004, u"Team 4"},
        {50005, u"Team 5"},                           {50066, u"Out of reach"},
        {50100, u"Start"},                            {50101, u"Open room"},
        {50102, u"Some members cannot reach the enemy from where they stand. Start anyway?"},
        {50193, u"Defend"},                           {50229, u"Challenge"},
        {50222, u"Use a quick-clear ticket? ({0} held)"},
        {50223, u"Not enough quick-clear tickets."},
        {50224, u"Clear every step of this stage to use quick clear."},
        {50225, u"This stage cannot be cleared quickly."},
        {50226, u"Not enough action points."},
        {50227, u"The stage is not open."},
        {50228, u"Your bag is full."},
        {50260, u"ON"},                               {50261, u"OFF"},
        {50275, u"Repeat "},
        // The repeat dialog's words: rounds, crystals, the friend chosen, when to stop at a level cap.
        {50266, u" rounds"},                         {50269, u" crystals"},
        {50267, u"Chosen friend"},                    {50268, u"Random friend"},
        {50263, u"Never"},                            {50264, u"When one member reaches it"},
        {50265, u"When every member reaches it"},
        {50276, u"Clear this stage once to repeat it."},
        {10148, u"This stage cannot be repeated."},
    };
    // A round series' boxes: its closing titles, the summary and the checks that stop it.
    const TTextData series[] = {
        {50270, u"{0} rounds played, {1} crystals on action points, {2} on continues"},
        {50271, u"Stop the series?"},                 {50272, u"Series finished"},
        {50273, u"Series"},
        {50274, u"Series stopped"},                   {51100, u"The battle was lost."},
        {51101, u"Not enough action points."},        {51102, u"No continue."},
        {51103, u"A bag is full."},                   {51104, u"A member reached its level cap."},
        {51105, u"The connection was lost."},
        // The lose window after a battle lost out of a series.
        {111011, u"Defeat. Your team was wiped out."},
    };
    // The adventure: the mode menu's and the world map's page titles, and the world map's region names.
    const TTextData adventure[] = {
        {15063, u"Quest"},                            {30000, u"World map"},
        {50702, u"Green Plains"},                     {50703, u"Iron Hills"},
        {50704, u"Mist Coast"},                       {50705, u"Ember Wastes"},
        {50706, u"Frost Reach"},                      {50707, u"Sky Isles"},
    };
    // The home: its rooms, facilities, banners' links, marks, feast, memories and assistant.
    const TTextData home[] = {
        {31100, u"Lounge"},                           {31101, u"Characters"},
        {31105, u"Interaction"},                      {31300, u"Laboratory"},
        {31833, u"Biotechnology"},                    {60031, u"Equipment"},
        {50177, u"The guild opens at level {0}."},    {50281, u"This facility is not open yet."},
        {15064, u"Join a guild first."},              {130024, u"No guild defence is open now."},
        {50186, u"Frontier"},                         {50192, u"The frontier is not open."},
        {10088, u"The infinity tower is not open."},  {110051, u"No invitations for now."},
        {60080, u"Tap the dish to eat."},             {60081, u"You ate well: {0} action points."},
        {60082, u"You have eaten already."},          {60124, u"Your assistant is set."},
        {60127, u"Current"},                          {15125, u"The assistant could not be set."},
        {30003, u"Memories"},                         {50247, u"Chapter {0}"},
        {50246, u"Event {0}"},                        {15066, u"Prologue"},
        {51201, u"Starter pack"},                     {51202, u"Growth pack"},
        {51203, u"Monthly pack"},
    };
    // clang-format on
    // The co-op lobby, its room information and its refusals.
    const TTextData coop[] = {
        {110008, u"Lv."},
        {110042, u"Friends' rooms"},
        {110043, u"All rooms"},
        {110052, u"No co-op battle is open now."},
        {110016, u"The room is full."},
        {110017, u"The room has closed."},
        {110019, u"Wrong password."},
        {110027, u"The battle has begun already."},
        {110002, u"Enter a password."},
        {110003, u"Let's fight together!"},
        {110039, u"{0} AP"},
        {110040, u"Choose a battle"},
        {110041, u"Change"},
        {110021, u"Not everyone is ready."},
        {110024, u"Remove {0} from the room?"},
        {50075, u"Your AP cannot cover this battle."},
        {110900, u"Anyone"},
        {110901, u"Rookies"},
        {110902, u"Masters"},
        {110903, u"Warriors"},
        {110904, u"Guarders"},
        {110905, u"Shooters"},
        {110906, u"Magicians"},
        {110907, u"Healers"},
        // The pages' titles on the bottom bar's name strip, and the partner's attack banner in the battle.
        {30019, u"Co-op battle"},
        {30020, u"Co-op lobby"},
        {30022, u"Co-op room"},
        {111006, u"Support attack!"},
        // The invitation window and its page's title.
        {30034, u"Invitations"},
        {110045, u"Invite"},
        {110046, u"Invited"},
        {110047, u"Invite {0} to this room?"},
        {110048, u"That room is gone."},
        {110049, u"Invite everyone"},
        {110050, u"Again in {0} s"},
        {110053, u"A room with a password cannot invite everyone."},
        {120000, u"No order"},
        {120002, u"Rarity"},
        {120003, u"Card number"},
        {120004, u"Attack"},
        {120005, u"Defence"},
        {120006, u"Healing"},
        {120007, u"HP"},
        {120008, u"Card level"},
        {120009, u"Equipment level"},
        {120010, u"Type"},
        {120011, u"Last online"},
        {120012, u"Player level"},
        {120013, u"Battle value"},
        {120014, u"Breaks"},
    };
    // The offer pages: time left, prices, purchases, refusals, the cards and the first purchase.
    const TTextData offers[] = {
        {60073, u"{0} minutes left"},
        {60074, u"{0} hours left"},
        {60075, u"{0} days left"},
        {60076, u"Under a minute left"},
        {10059, u"Ended"},
        {50205, u"Price "},
        {60176, u"Purchases left: {0}"},
        {60194, u"Buy this bundle for {1} {0}?"},
        {50051, u"You do not have enough coins."},
        {15005, u"You do not have enough {0}. Buy {1} in the store?"},
        {60079, u"This bundle cannot be bought now."},
        {15029, u"Purchase complete."},
        {15026, u"The purchase failed."},
        {10012, u"The bundle is sold out."},
        {60191, u"The sale has ended."},
        {50114, u"Not enough currency."},
        {60192, u"Your bag is full."},
        {50309, u"No novice bundle is on offer now."},
        {15239, u"{0} days left"},
        {15240, u"{0} days left this week"},
        {15243, u"Weekly Card"},
        {15245, u"Monthly Card"},
        {15244, u"Premium Monthly Card"},
        {31713, u"Crystals every day for a week."},
        {15241, u"Crystals every day for a month."},
        {15242, u"More crystals every day for a month."},
        {10081, u"Buy once, get the first-purchase rewards!"},
        {10082, u"Welcome, {0}"},
        {10083, u"{0} players bought"},
        {10084, u"{0} made a first purchase"},
        {10085, u"The video did not play."},
        {10068, u"Make a first purchase in the crystal store?"},
        {60083, u"The reward could not be claimed."},
        {60007, u"Claimed."},
        {50300, u"Bundle bought."},
        {60175, u"The purchase was not credited."},
        {15122, u"No store account."},
        {60186, u"Bundles"},
        {50308, u"Novice Bundles"},
    };
    rows.insert(rows.end(), std::begin(offers), std::end(offers));
    rows.insert(rows.end(), std::begin(home), std::end(home));
    rows.insert(rows.end(), std::begin(coop), std::end(coop));
    rows.insert(rows.end(), std::begin(battle), std::end(battle));
    rows.insert(rows.end(), std::begin(teamSetting), std::end(teamSetting));
    rows.insert(rows.end(), std::begin(series), std::end(series));
    rows.insert(rows.end(), std::begin(adventure), std::end(adventure));
    // The robbery page, its targets, battles, exchange and shields, and the refill dialog of the energies.
    const TTextData robbery[] = {
        {90001, u"Lv"},
        {90002, u"Difficulty: "},
        {90003, u"Fearsome"},
        {90004, u"Very hard"},
        {90005, u"Hard"},
        {90006, u"Even"},
        {90007, u"Easy"},
        {90008, u"Very easy"},
        {90009, u"Trivial"},
        {90010, u"Guard team"},
        {90011, u"Robbery energy"},
        {90012, u"The robbery cannot start now."},
        {90014, u"Victory! The material is yours."},
        {90015, u"Victory, but nothing was taken."},
        {90016, u"Collect every material first."},
        {90018, u"The exchange failed."},
        {90019, u"Nobody holds this material now."},
        {90020, u"Defeat."},
        {90021, u"Robbing ends your shield. Go on?"},
        {20031, u"Default"},
        {20042, u"Rarity: high to low"},
        {20043, u"Rarity: low to high"},
        {20021, u"Weapons"},
        {31820, u"Robbery"},
        {29, u"Shield (8 h)"},
        {30, u"Shield (24 h)"},
        {31, u"Robbery potion"},
        {32, u"Full robbery potion"},
        {140001, u"Your shield is up."},
        {140002, u"No robbery for 8 hours."},
        {140003, u"No robbery for 24 hours."},
        {100003, u"Refill for {0} crystals."},
        {100004, u"AP full"},
        {100005, u"Your AP is full already."},
        {100006, u"AP refilled"},
        {100007, u"Your AP is back."},
        {100008, u"Restores 1 robbery energy."},
        {100009, u"Restores all robbery energy."},
        {100010, u"Energy full"},
        {100011, u"Your robbery energy is full already."},
        {100012, u"Energy refilled"},
        {100013, u"Your robbery energy is back."},
        {100015, u"Defence full"},
        {100016, u"Your defence energy is full already."},
        {100017, u"Defence refilled"},
        {100018, u"Your defence energy is back."},
        {100019, u"Restores the defence energy."},
        {100020, u"You have no defence water."},
        {60158, u"Restores 1 crusade energy."},
        {60159, u"Restores 3 crusade energy."},
        {60160, u"Refill the crusade for {0} crystals."},
        {60161, u"Crusade full"},
        {60162, u"Your crusade energy is full already."},
        {60163, u"Crusade refilled"},
        {60164, u"Your crusade energy is back."},
        {60165, u"Crusade energy"},
        {60166, u"Refill with a drink or crystals."},
    };
    rows.insert(rows.end(), std::begin(robbery), std::end(robbery));
    // The city defence event: its screen, boards, rewards, final ranking and battle result.
    const TTextData defence[] = {
        {130001, u"Guild: "},
        {130002, u"You: "},
        {130003, u"pt"},
        {130004, u"Reward points: {0}"},
        {130005, u"Time left"},
        {130006, u"Guild ranking"},
        {130007, u"Defenders"},
        {130008, u"Guild points: {0}"},
        {130009, u"Guild rank: {0}"},
        {130010, u"Your points: {0}"},
        {130011, u"This defence is over."},
        {130013, u"Guild points"},
        {130014, u"Your guild holds {0} points."},
        {130015, u"{0} points"},
        {130016, u"No reward this time."},
        {130018, u"Guild rank"},
        {130019, u"Your guild stands at rank {0}."},
        {130020, u"Rank {0}"},
        {130021, u"Your points"},
        {130022, u"You hold {0} points."},
        {130023, u"{0} points"},
        {130025, u"Last round, all: {0}"},
        {130026, u"Last round, you: {0}"},
        {130027, u"Last round"},
        {130028, u"This round"},
        {130029, u"No defence has ended in this city yet."},
        // The two kinds of money a reward names after the word.
        {50299, u" of kind 1"},
        {50298, u" of kind 2"},
        // The pages' titles and the hours of a time left.
        {30025, u"City defence"},
        {30026, u"Guild ranking"},
        {30027, u"Defenders"},
        {30031, u"Final ranking"},
        {10057, u" hours "},
    };
    rows.insert(rows.end(), std::begin(defence), std::end(defence));
    // The hint of a story a raised bond has unlocked: the stage, then its town.
    rows.push_back({60063, u"A new story awaits: {0} in {1}."});
    // The city stage list: why a stage is locked, and an activity stage's time left.
    rows.push_back({60042, u"Clear {0} in {1} first."});
    rows.push_back({60059, u"Bond {0} of {1} needed."});
    rows.push_back({60060, u"Meet this character first."});
    rows.push_back({15017, u"Time left: "});
    rows.push_back({50089, u" days"});
    rows.push_back({50090, u" hours"});
    rows.push_back({50091, u" minutes"});
    // The search teams: the panels' buttons and lines, the questions, the report, and the maps' names.
    const TTextData search[] = {
        {31202, u"Search teams"},
        {31813, u"Search"},
        {50277, u"Call back"},
        {50278, u"Collect"},
        {50280, u"Opens at player level {0}."},
        {50282, u"set out for {0}"},
        {50283, u"Searching: "},
        {50284, u": rewards"},
        {50285, u"Send team {0} to {1} for {2} hours?"},
        {50286, u"Not searching."},
        {50287, u"Call the team back? What it found so far is lost."},
        {50289, u"Finish the search now for {0} crystals?"},
        {50290, u"The search is over already."},
        {50291, u"The team came back early with {0} finds."},
        {50297, u"EXP +"},
        {10071, u"VIP only"},
        // The mode menu: the locks it tells of, and the frontier's period.
        {60067, u"The information centre is not open yet."},
        {60070, u"The ranked mode is not open yet."},
        {50191, u"{0}/{1} {2}:{3:D2} to {4}/{5} {6}:{7:D2}"},
    };
    rows.insert(rows.end(), std::begin(search), std::end(search));
    for (int map = 1; map <= 30; ++map) rows.push_back({51300 + map, TextSample_cpp::name("Search site", map)});
    // A stage's restrictions on the team, and the terrains of the stage maps.
    rows.push_back({50324, u"Not allowed: "});
    rows.push_back({10141, u"Each member: battle power {0} or more"});
    rows.push_back({10142, u"Each member: battle power {0} or less"});
    rows.push_back({10143, u"Team: battle power {0} or more"});
    rows.push_back({10144, u"Team: battle power {0} or less"});
    rows.push_back({10145, u"Female members only"});
    rows.push_back({10146, u"Male members only"});
    rows.push_back({10147, u"At most {0} members"});
    for (int terrain = 0; terrain < 8; ++terrain)
        rows.push_back({50800 + terrain, TextSample_cpp::name("Terrain", terrain)});
    // The helper choice page a stage of the list leads to.
    rows.push_back({30013, u"Choose a Helper"});
    // The exploration's item panel: the supplies' question.
    rows.push_back({10078, u"Use {0}? It adds food and water:"});
    // The exploration view: leaving the stage, and a buff list without any.
    rows.push_back({10006, u"Leave the stage? It counts as failed."});
    rows.push_back({10007, u"None"});
    // A lucky bag among a clear reward.
    rows.push_back({60134, u"A lucky bag! Open it from your bag."});
    for (int b = 0; b < 16; ++b) rows.push_back({15207 + b, TextSample_cpp::name("Obtained from source", b)});
    for (int b = 0; b < 16; ++b) rows.push_back({15223 + b, TextSample_cpp::name("Obtained from place", b)});
    // The store: titles, the item pages' captions, the purchase's checks and question, the expansions' buttons.
    const TTextData store[] = {
        {30001, u"Store"},
        {15091, u"Prestige Shop"},
        {15092, u"Item Shop"},
        {15021, u"Expand"},
        {30004, u"Exchange"},
        {15093, u"Prestige rank {0}"},
        {15123, u"Left on this floor"},
        {15124, u"Left"},
        {15094, u"Choose an exchange"},
        {15095, u"Rank {0}"},
        {15096, u"{0} a day"},
        {15028, u"You have bought all there is of this."},
        {15030, u"Your coins are at their limit."},
        {60003, u"The characters would not fit in your bag."},
        {10072, u"You cannot hold more than 9,999 of an item."},
        {15249, u"You cannot hold more than 200 lucky bags."},
        {60004, u"The weapons would not fit in your bag."},
        {60005, u"The armour would not fit in your bag."},
        {15027, u"Buy {1} for {0}?"},
        {15051, u"Held: "},
        {15022, u"Add {1} {2} for {0} crystals?\n{3}{4}{5}{6}"},
        {15023, u"{0} cannot be expanded any further."},
        {15024, u"Armour places"},
        {15025, u"Friend places"},
    };
    rows.insert(rows.end(), std::begin(store), std::end(store));
    // The roulette: its boxes, the bonus button of the sample event wheel and another player's prize.
    rows.push_back({60105, u"Spin with {0} ticket?"});
    rows.push_back({60108, u"Change the prizes for {0} coins?"});
    rows.push_back({60117, u"Prizes fixed for this round"});
    rows.push_back({60119, u"The roulette has changed. It will be read again."});
    rows.push_back({60120, u"No spins left."});
    rows.push_back({60129, u"The spin cannot be made now."});
    rows.push_back({60136, u"The roulette is closed."});
    rows.push_back({60109, u"{0} won {1}{2} on the roulette!"});
    rows.push_back({60111, u"the first prize, "});
    rows.push_back({60112, u"the second prize, "});
    rows.push_back({70002, u"Bonus"});
    rows.push_back({60116, u"Roulette"});
    rows.push_back({60113, u"\u2605"});
    // The capacity expansions' dialogs and what they grow.
    rows.push_back({15114, u"Add {1} {2} for {0} crystals, or {3} {4} at once for {5}?\n{6}: {7}"});
    rows.push_back({15115, u"{0} now: {1}"});
    rows.push_back({15116, u"Add {0}"});
    rows.push_back({20022, u"Armour places"});
    rows.push_back({20024, u"Character places"});
    rows.push_back({30006, u"Friend places"});
    rows.push_back({60014, u"Select"});
    rows.push_back({60015, u"Done"});
    rows.push_back({60016, u" min ago"});
    rows.push_back({60017, u" h ago"});
    rows.push_back({60018, u" d ago"});
    rows.push_back({60019, u"Long ago"});
    rows.push_back({60020, u"Delete the mail?"});
    rows.push_back({60023, u"Mail"});
    rows.push_back({60024, u"Notice"});
    // The gift box's claims.
    rows.push_back({60006, u"{0} gifts claimed."});
    rows.push_back({60033, u"Nothing here can be claimed now."});
    rows.push_back({60133, u"Tap the gift's text to choose its content."});
    // Missions and gift codes.
    rows.push_back({10065, u"Your crystals would pass their limit. Spend some before claiming."});
    rows.push_back({10066, u"Your coins would pass their limit. Spend some before claiming."});
    rows.push_back({50080, u"The gift is on its way to your gift box."});
    rows.push_back({50081, u"This code has expired."});
    rows.push_back({50082, u"This code has already been used."});
    rows.push_back({50083, u"This code cannot be used on this account."});
    rows.push_back({50084, u"Enter a gift code."});
    rows.push_back({50085, u"This code is not valid."});
    // The friend screens.
    rows.push_back({50006, u"You asked {0} to be friends."});
    rows.push_back({50007, u"{0} is already your friend."});
    rows.push_back({50008, u"{0} has no room for more friends."});
    rows.push_back({50009, u"You already asked {0}."});
    rows.push_back({50010, u"Your friend list is full."});
    rows.push_back({50011, u"{0} has too many requests."});
    rows.push_back({50012, u"That player cannot be added."});
    rows.push_back({50013, u"No such player."});
    rows.push_back({50014, u"Your friend list has no room."});
    rows.push_back({50015, u"Type another player's nine-digit ID."});
    rows.push_back({50016, u"Add"});
    rows.push_back({50017, u"Cancel"});
    rows.push_back({50018, u"Remove"});
    rows.push_back({50019, u"Close"});
    rows.push_back({50020, u"Friend requests"});
    rows.push_back({50021, u"Find a player"});
    rows.push_back({50022, u"Friends"});
    rows.push_back({50023, u"Refuse {0}'s request?"});
    rows.push_back({50024, u"Refuse all {0} requests?"});
    rows.push_back({50025, u"Remove {0} from your friends?"});
    rows.push_back({50026, u"Refuse"});
    rows.push_back({50027, u"Remove"});
    rows.push_back({50243, u"ID "});
    rows.push_back({50303, u"{0} cannot take more friends."});
    rows.push_back({50304, u"That request is gone."});
    rows.push_back({20013, u"Range"});
    rows.push_back({50311, u"High to low"});
    rows.push_back({50312, u"Low to high"});
    // The exchange detail's texts.
    rows.push_back({10035, u"You do not hold enough for this exchange."});
    rows.push_back({15034, u"Left: "});
    rows.push_back({15036, u"Exchanged."});
    rows.push_back({20011, u"Attack "});
    rows.push_back({20012, u"Defence "});
    rows.push_back({30008, u"Mailbox"});
    // The event square's texts.
    rows.push_back({50098, u"This event is not open now."});
    rows.push_back({50099, u"This stage has closed."});
    rows.push_back({50254, u"You do not hold enough keys."});
    rows.push_back({50255, u"The key could not be used."});
    rows.push_back({50256, u"This event is not open to keys now."});
    rows.push_back({50257, u"The key's time is over."});
    rows.push_back({50258, u"Use {0} {1} to open {2} for {3} minutes? You hold {5} {4}."});
    rows.push_back({50259, u"This event has closed."});
    rows.push_back({50307, u"This event has no stages now."});
    // The money events, the level presents and the points result.
    for (const TTextData& row :
         std::initializer_list<TTextData>{{10060, u"Top-up event"},
                                          {10061, u"Top-up days event"},
                                          {10062, u"Spending event"},
                                          {10097, u"Top up {0} crystals"},
                                          {10098, u"Top up on {0} days"},
                                          {10100, u"Spend {0} crystals"},
                                          {10135, u"So far: {0} / {1}"},
                                          {10136, u"Days so far: {0} / {1}"},
                                          {10139, u"Ends in"},
                                          {110014, u"The event cannot be shown now."},
                                          {50201, u"Not reached yet"},
                                          {50202, u"Your level is too low"},
                                          {50203, u"Collected"},
                                          {50204, u"You received {0}."},
                                          {50206, u"Rewards at every level step up to level {0}"},
                                          {50207, u"Level {0}"},
                                          {50211, u"Collect"},
                                          {50212, u"The reward could not be collected."},
                                          {50279, u"More rewards at every level step up to level {0}"},
                                          {50234, u"Points before: "},
                                          {50235, u"Points added: "},
                                          {50236, u"Total: "},
                                          // An event's points as a reward (kind 25) are named by their event.
                                          {51001, u"Frontier points"}})
        rows.push_back(row);
    // The guild screens' texts.
    rows.push_back({50105, u"Base Lv"});
    rows.push_back({50106, u"Attack base Lv"});
    rows.push_back({50107, u"Defence base Lv"});
    rows.push_back({50108, u"Energy base Lv"});
    rows.push_back({50109, u"The name {0} is taken."});
    rows.push_back({50110, u"{0} is founded!"});
    rows.push_back({50111, u"A guild name needs at least 2 characters."});
    rows.push_back({50112, u"A guild name has at most 12 characters."});
    rows.push_back({50113, u"That name cannot be used."});
    rows.push_back({50115, u"That guild no longer exists."});
    rows.push_back({50116, u"Found {1} for {0} coins?"});
    rows.push_back({50117, u"You have applied to too many guilds."});
    rows.push_back({50118, u"That guild is full."});
    rows.push_back({50119, u"Applied to {0}."});
    rows.push_back({50120, u"Withdraw the application to {0}?"});
    rows.push_back({50121, u"Apply to {0}?"});
    rows.push_back({50122, u"That guild does not take applications now."});
    rows.push_back({50123, u"You already belong to a guild."});
    rows.push_back({50124, u"The guild could not do that now."});
    rows.push_back({50125, u"You already belong to a guild."});
    rows.push_back({50126, u"Members "});
    rows.push_back({50129, u"Disband the guild?"});
    rows.push_back({50131, u"The guild message is set."});
    rows.push_back({50132, u"Dismiss {0} as sub-master?"});
    rows.push_back({50133, u"Hand the master's job to {0}?"});
    rows.push_back({50134, u"Appoint {0} as sub-master?"});
    rows.push_back({50135, u"Leave the guild?"});
    rows.push_back({50136, u"Expel {0} from the guild?"});
    rows.push_back({50137, u"{0} left the guild."});
    rows.push_back({50138, u"{0} guild points for every {1} coins"});
    rows.push_back({50139, u"Coins held: {0}"});
    rows.push_back({50140, u"Points "});
    rows.push_back({50141, u"Master"});
    rows.push_back({50142, u"Sub-master"});
    rows.push_back({50143, u"Member"});
    rows.push_back({50144, u"Expel"});
    rows.push_back({50145, u"Add friend"});
    rows.push_back({50146, u"Accept"});
    rows.push_back({50160, u"Withdrew from {0}."});
    rows.push_back({50161, u"{0} joined the guild."});
    rows.push_back({50162, u"You can found a guild again in {0} {1}."});
    rows.push_back({50163, u"How many members the guild holds."});
    rows.push_back({50164, u"Attack of every member's cards."});
    rows.push_back({50165, u"Defence of every member's cards."});
    rows.push_back({50166, u"Hit points of every member's cards."});
    rows.push_back({50167, u"Guild"});
    rows.push_back({50168, u"Found a guild"});
    rows.push_back({50169, u"Find a guild"});
    rows.push_back({50170, u"Guild"});
    rows.push_back({50171, u"My applications"});
    rows.push_back({50172, u"Applicants"});
    rows.push_back({50173, u"Members"});
    rows.push_back({50174, u"Jobs"});
    rows.push_back({50175, u"Facilities"});
    rows.push_back({50178, u"No message yet."});
    rows.push_back({50179, u"That player has joined another guild."});
    rows.push_back({50180, u"That player withdrew the application."});
    rows.push_back({50181, u"A guild id has six digits."});
    rows.push_back({50183, u"A guild message has at most 119 characters."});
    rows.push_back({50208, u"Guilds are closed for now."});
    rows.push_back({50209, u"Your level is too low to apply."});
    rows.push_back({50242, u"MAX"});
    rows.push_back({50244, u"Coins needed: "});
    rows.push_back({50245, u"ID "});
    rows.push_back({50306, u"Over a month ago"});
    rows.push_back({60027, u"That name holds a word that cannot be used."});
    // The guild mail's page title and its receiver, every member.
    rows.push_back({50220, u"Guild mail"});
    rows.push_back({50219, u"All guild members"});
    // The chat window's notices and its page title.
    rows.push_back({30032, u"Chat"});
    rows.push_back({15019, u"Notice"});
    rows.push_back({15047, u"System"});
    rows.push_back({15206, u"Channels run from 0 to 100."});
    rows.push_back({15045, u"You are on channel {0}."});
    rows.push_back({31711, u"Enter the player's nine-digit ID."});
    rows.push_back({15053, u"Type a message first."});
    rows.push_back({15042, u"Open a co-op room first."});
    rows.push_back({15071, u"Too many messages: wait {0} s."});
    rows.push_back({15052, u"That player is not online."});
    // The mail write page's titles: a new mail and a reply.
    rows.push_back({60021, u"Write a mail"});
    rows.push_back({60022, u"Reply"});
    // The login calendars and the first-week bonus.
    rows.push_back({70001, u"Logged in for {0} days"});
    rows.push_back({70008, u"{0}/{1}/{2} - {3}/{4}/{5}"});
    rows.push_back({10114, u"Re-sign the first missed day for {0} crystals?"});
    rows.push_back({60084, u"Today's first-week bonus is in your gift box."});
    rows.push_back({60085, u"The last first-week bonus is in your gift box!"});
    rows.push_back({145006, u"Prestige {0}"});
    rows.push_back({145007, u"+{0} prestige points"});
    rows.push_back({145008, u"{0} points to the next rank"});
    rows.push_back({145010, u"Prestige {0} reached!"});
    rows.push_back({145011, u"Prestige {0} login rewards"});
    rows.push_back({145012, u"Logged in {0} days in a row: +{1} prestige points"});
    rows.push_back({145013, u"MAX"});
    rows.push_back({145014, u"Stamina refills every {0} min"});
    rows.push_back({145015, u"{0} free roulette spins"});
    rows.push_back({145016, u"Roulette every {0} h"});
    rows.push_back({145017, u"{0} search teams"});
    rows.push_back({145018, u"New: {0} {1}"});
    rows.push_back({145019, u"More: {0} {1}"});
    rows.push_back({10050, u"Missions"});
    rows.push_back({31824, u"Gift code"});
    // The invitation page's and the helper page's texts.
    rows.push_back({30024, u"Invitations"});
    rows.push_back({50092, u"Your code is on the clipboard."});
    rows.push_back({50093, u"You have entered a friend's code."});
    rows.push_back({50094, u"No player has that code."});
    rows.push_back({50095, u"Code entered: a gift is on its way."});
    rows.push_back({50096, u"Enter a friend's code for a gift."});
    rows.push_back({50097, u"You have entered a code before."});
    rows.push_back({50104, u"Ready when you are."});
    rows.push_back({50214, u"Play with me! My invite code: {0}"});
    rows.push_back({60096, u"Play with me! My invite code: {0}"});
    // The event square's title and the names of the stage keys of types 1 and 2.
    rows.push_back({50262, u"Event Square"});
    rows.push_back({50901, u"Silver stage key"});
    rows.push_back({50902, u"Gold stage key"});
    // The frontier's reward pages: a rank range's line and the two pages' titles.
    rows.push_back({50185, u"No. {0} to {1}"});
    rows.push_back({50187, u"Rank rewards"});
    rows.push_back({50190, u"Point rewards"});
    // The prestige page's title.
    rows.push_back({30030, u"Prestige"});
    // The seconds of a time left in two units.
    rows.push_back({10058, u" seconds"});
    // The level presents page's title.
    rows.push_back({30028, u"Level presents"});
    // The store payments' boxes: a purchase that did not go through, and the wait for a Huawei credit.
    rows.push_back({15121, u"The purchase did not go through."});
    rows.push_back({50325, u"Payment received. Waiting for the crystals to be credited..."});
    rows.push_back({50326, u"The crystals have not been credited yet. Please contact support."});
    // The tutorial's no-action-point message and the questions of its finish window.
    for (const TTextData& row : std::initializer_list<TTextData>{
             {60114, u"Not enough action points. The guide tops them up for you."},
             {60138, u"Keep auto battle on for the next battles?"},
             {10119, u"Sure? A rating helps the game grow."},
             {10137, u"Thank you for playing! Rate the game in the store?"},
             {10138, u"Thank you! The store page is not available on this device."},
             {50230, u"Enjoying the game? Would you rate it in the store?"},
             {50231, u"Later"},
             {50232, u"Rate"},
             {50233, u"Welcome back! Thank you for your rating."},
         })
        rows.push_back(row);
    // Filler up to the set's size, around the named texts above: a clash would log a duplicate row on every load.
    std::set<std::int32_t> named;
    for (const TTextData& row : rows) named.insert(row.textID);
    for (int i = 1; i <= n; ++i)
        if (!named.contains(20000 + i)) rows.push_back({20000 + i, TextSample_cpp::name("Common", 20000 + i)});
    return rows;
}

}  // namespace

void writeTextTables(TableFiles& out, const Scale& s) {
    using u16 = std::uint16_t;
    const int n = s.rowsPerTable;

    std::vector<TCharStrData> chars;
    for (int i = 1; i <= s.characters; ++i)
        chars.push_back({static_cast<u16>(i), TextSample_cpp::name("Character", i),
                         TextSample_cpp::name("Profile of character", i),
                         TextSample_cpp::name("Illustrator", i % 7 + 1), TextSample_cpp::name("Voice", i % 5 + 1)});
    for (const u16 id : {kSampleExpCard, kSampleRare7Material})
        chars.push_back({id, TextSample_cpp::name("Material", id), TextSample_cpp::name("Profile of material", id),
                         TextSample_cpp::name("Illustrator", 1), TextSample_cpp::name("Voice", 1)});
    // The potential card and its gene unlock are the last character's cards.
    for (const u16 id : {potentialCardId(s), geneUpgradeCardId(s)})
        if (id != 0)
            chars.push_back({id, TextSample_cpp::name("Character", s.characters),
                             TextSample_cpp::name("Profile of character", s.characters),
                             TextSample_cpp::name("Illustrator", s.characters % 7 + 1),
                             TextSample_cpp::name("Voice", s.characters % 5 + 1)});
    // The characters the download screen shows after the pick-ups.
    for (const u16 id : UI_Downloading::DEFAULT_SHOW_CHARAY)
        chars.push_back({id, TextSample_cpp::name("Character", id),
                         ascii("One of the game's characters, shown while it downloads."),
                         TextSample_cpp::name("Illustrator", 1), TextSample_cpp::name("Voice", 1)});
    put(out, C::FILE_NAME_CHARSTR_DATA, tables::CharacterStr(chars));

    std::vector<TNpcMessageData> npcTalk;
    for (int i = 1; i <= s.stages; ++i) npcTalk.push_back({i, 1, 0, TextSample_cpp::name("Step talk of stage", i)});
    put(out, C::FILE_NAME_STEP_NPCTALK_DATA, tables::StepNpcTalkStr(npcTalk));

    std::vector<TTextUshortIdData> exchangeNames = oneText<TTextUshortIdData, u16>(n, "Exchange item");
    std::vector<TTextUshortIdData> exchangeGroups = oneText<TTextUshortIdData, u16>(n, "Exchange group");
    // The store road's exchanges and their groups.
    for (const peers::store_tables::Exchange& e : peers::store_tables::kExchanges) {
        exchangeNames.push_back({e.id, TextSample_cpp::name("Exchange item", e.id)});
        if (e.group > n && std::none_of(exchangeGroups.begin(), exchangeGroups.end(),
                                        [&](const TTextUshortIdData& g) { return g.textID == e.group; }))
            exchangeGroups.push_back({e.group, TextSample_cpp::name("Exchange group", e.group)});
    }
    put(out, C::FILE_NAME_EXCHANGESTR_DATA,
        tables::ExchangeStr(exchangeNames, twoText(std::max(n, 10), "Exchange"), twoText(n, "Collection"),
                            exchangeGroups));

    std::vector<TCrusadeTextData> crusades;
    for (int i = 1; i <= n; ++i)
        crusades.push_back({static_cast<u16>(i), TextSample_cpp::name("Crusade", i),
                            TextSample_cpp::name("Crusade info", i), TextSample_cpp::name("Crusade hint", i),
                            ascii("CRUSADE" + std::to_string(i))});
    put(out, C::FILE_NAME_CRUSADE_STR_DATA, tables::CrusadeStr(crusades));

    std::vector<TDemoTextData> demo;
    for (int i = 1; i <= s.stories * 10; ++i)
        demo.push_back({i, TextSample_cpp::name("Story line", i), static_cast<u16>(i % 5 + 1)});
    for (const auto& [id, line] : content::sampleStoryLines()) demo.push_back({id, line, 0});
    for (const auto& [id, line] : SampleGuideTalks()) demo.push_back({id, line, 0});
    for (const auto& [id, line] : SampleFeatureGuideTalks()) demo.push_back({id, line, 0});
    putBlock(out, C::FILE_NAME_TEXT_DATA, demo);

    putBlock(out, C::FILE_NAME_TIP_STR_DATA, oneText<TTextUshortIdData, u16>(n, "Tip"));

    // Item names for every family's ids.
    std::vector<TTwoTextData> items;
    for (const int first : {1, 10000, 20000, 25000, 30000, 35000, 37500, 40000})
        for (const auto& r : twoText(s.items, "Item", first)) items.push_back(r);
    putBlock(out, C::FILE_NAME_ITEMSTR_DATA, items);

    std::vector<TMailTextData> mails;
    for (int i = 1; i <= n; ++i)
        mails.push_back(
            {static_cast<u16>(i), TextSample_cpp::name("Mail", i), TextSample_cpp::name("Mail text", i), 0});
    putBlock(out, C::FILE_NAME_MAIL_STR_DATA, mails);

    // The gacha texts, then the profile line a card list's pick-up shows under its skills, by the card's npc id.
    put(out, C::FILE_NAME_GACHASTR_DATA,
        tables::GachaStr(gachaTexts(n), oneText<TTextUshortIdData, u16>(n, "Profile of character")));

    putBlock(out, C::FILE_NAME_SKILLSTR_DATA, twoText(s.skills, "Skill"));
    putBlock(out, C::FILE_NAME_COMMSTR_DATA, commonTexts(n));
    std::vector<TTwoTextData> storeNames = twoText(n, "Store item");
    // The store road's products.
    for (const peers::store_tables::Product& p : peers::store_tables::kProducts)
        storeNames.push_back(
            {p.id, TextSample_cpp::name("Store item", p.id), TextSample_cpp::name("Store item text", p.id)});
    putBlock(out, C::FILE_NAME_STORE_STR_DATA, storeNames);
    // Every effect the skills and items name, and effect 0, which an item without one names.
    std::vector<TTextUshortIdData> effects = oneText<TTextUshortIdData, u16>(std::max(n, s.skills), "Effect");
    effects.insert(effects.begin(), {0, u"No effect."});
    // The tutorial's potion heals.
    effects.push_back({support::sample::guide::kPotionHealEffect, u"Restores HP."});
    putBlock(out, C::FILE_NAME_EFFECTSTR_DATA, effects);
    // Home town 0 is a new player's, before any clear; 1021 the tutorial's.
    std::vector<TTextUshortIdData> cities = oneText<TTextUshortIdData, u16>(n, "City");
    cities.insert(cities.begin(), {0, u"Harbour Town"});
    // The frontier map's cities, then those of the sample area map 2.
    cities.push_back({1011, u"Frontier Camp"});
    cities.push_back({1012, u"Border Fort"});
    cities.push_back({1020, u"Festival Square"});
    cities.push_back({1021, u"Training Grounds"});
    cities.push_back({1022, u"Old Mill"});
    cities.push_back({1023, u"Watchtower"});
    // The city defence's cities not named above.
    cities.push_back({1024, u"Riverside"});
    cities.push_back({1035, u"Amber Gate"});
    cities.push_back({1042, u"Stone Bridge"});
    cities.push_back({1045, u"Salt Marsh"});
    cities.push_back({1052, u"Cedar Hill"});
    cities.push_back({1057, u"Glass Lake"});
    cities.push_back({1062, u"North Pass"});
    putBlock(out, C::FILE_NAME_CITYNAMESTR_DATA, cities);
    putBlock(out, C::FILE_NAME_MEMORY_STR_DATA, oneText<TTextUshortIdData, u16>(n, "Memory"));
    putBlock(out, C::FILE_NAME_NPCTEAMSTR_DATA, oneText<TTextByteIdData, std::uint8_t>(std::min(n, 255), "Enemy team"));
    putBlock(out, C::FILE_NAME_PACKAGE_STR_DATA, oneText<TTextUshortIdData, u16>(n, "Package"));
    putBlock(out, C::FILE_NAME_DIRTYWORD_STR_DATA, oneText<TTextUshortIdData, u16>(n, "forbidden"));
    putBlock(out, C::FILE_NAME_CHANCEEVTSTR_DATA, twoText(n, "Chance event"));
    std::vector<TTextData> stageNames = oneText<TTextData, std::int32_t>(s.stages, "Stage");
    if (s.freeStages > 0) {
        // The first city's free stages, after the story stages.
        static constexpr const char* kCityStageNames[] = {"Harbor Watch", "Shell Hunt",      "Lighthouse Tale",
                                                          "Dock Patrol",  "Net Menders",     "Salt Road",
                                                          "Tide Pools",   "A Friend's Story"};
        for (int i = 0; i < SampleCityStages::kCount; ++i)
            stageNames.push_back({SampleCityStages::kFirst + i, ascii(kCityStageNames[i % 8])});
        // The event square's stages.
        for (int i = 0; i < SampleEventStages::kCount; ++i)
            stageNames.push_back({SampleEventStages::kFirst + i, TextSample_cpp::name("Festival Trial", i + 1)});
    }
    putBlock(out, C::FILE_NAME_STAGENAMESTR_DATA, stageNames);
    {
        auto bagNames = oneText<TTextUshortIdData, u16>(n, "Lucky bag");
        // The mail road's lucky bag of the player's choice.
        bagNames.push_back({peers::mail::kPickBagId, u"Pick a gift"});
        putBlock(out, C::FILE_NAME_LUCKYBAG_STR_DATA, bagNames);
    }
    putBlock(out, C::FILE_NAME_STRENGTHENSTR_DATA, oneText<TTextUshortIdData, u16>(n, "Strengthen hint"));

    std::vector<TTriStrData> randomNames;
    for (int i = 1; i <= n; ++i)
        randomNames.push_back({static_cast<u16>(i), TextSample_cpp::name("First", i), TextSample_cpp::name("Middle", i),
                               TextSample_cpp::name("Last", i)});
    putBlock(out, C::FILE_NAME_RANDOMNAME_STR_DATA, randomNames);

    // The figures' talk: line l of character c's home talk is text c * 100 + l. Line 2 opens with a pause, line 4
    // breaks in two and line 5 is longer than the talk box.
    std::vector<TTextData> figureLines = oneText<TTextData, std::int32_t>(s.characters * 3, "Figure line");
    static constexpr std::string_view kHomeLines[] = {
        "Welcome home! The hall is quiet without you.",
        "Hm? Did you need something from me?",
        "{*500*}...You are staring at my face again.",
        "H-hey! Keep your hands where I can see them!",
        "Back already? Good.\\nI saved you a seat by the window.",
        "Let me tell you about the supply run this morning: the cart lost a wheel halfway down the hill, so we "
        "carried every crate the rest of the way ourselves, and nobody dropped a single one.",
    };
    // In the full-size set the plain lines' ids reach into the home talk's (c * 100 + l): the home talk keeps its
    // ids, or every load would log each clash as a duplicate row.
    std::erase_if(figureLines, [&](const TTextData& line) {
        return line.textID >= 100 && line.textID / 100 <= s.characters && line.textID % 100 < 6;
    });
    for (int c = 1; c <= s.characters; ++c)
        for (int l = 0; l < 6; ++l) figureLines.push_back({c * 100 + l, ascii(kHomeLines[l])});
    putBlock(out, C::FILE_NAME_LIVE2D_TALK_STR_DATA, figureLines);
    putBlock(out, C::FILE_NAME_STAGE_NPCTALK_DATA, oneText<TTextUshortIdData, u16>(n, "Stage talk"));
    putBlock(out, C::FILE_NAME_SYSTEMSAY_STR_DATA, oneText<TTextUshortIdData, u16>(n, "Announcement"));
    putBlock(out, C::FILE_NAME_CONNECT_BATTLE_STR_DATA, twoText(n, "Team fight"));
    put(out, C::FILE_NAME_EQUIPSTR_DATA, tables::blocks({twoText(weaponIds(s), "Weapon"), armourNames(s)}));
    putBlock(out, C::FILE_NAME_DEFENCE_STR_DATA, oneText<TTextUshortIdData, u16>(n, "Defence"));
    // The frontier event's title on its map and the frontier map's name, where the numbered rows leave them free.
    std::vector<TTextData> events = oneText<TTextData, std::int32_t>(n, "Event");
    if (n < 400) {
        events.push_back({400, u"Frontier campaign"});
        events.push_back({403, u"Frontier"});
        // The event page's summary and rules.
        events.push_back({401, u"Ride out past the frontier and hold its points."});
        events.push_back({402, u"Points come from the frontier's stages; the best riders share the rank rewards."});
    }
    putBlock(out, C::FILE_NAME_EVENT_STR_DATA, events);
    putBlock(out, C::FILE_NAME_MISSION_STR_DATA, twoText(n, "Mission"));

    std::vector<tables::TalkGroup> talks;
    for (int g = 1; g <= n; ++g)
        talks.push_back(
            {static_cast<u16>(g),
             {{static_cast<u16>(g % std::max(s.characters, 1) + 1), TextSample_cpp::name("Battle line", g), 2}}});
    put(out, C::FILE_NAME_BATTLE_TALK_STR_DATA, tables::BattleTalkStr(talks));

    putBlock(out, C::FILE_NAME_SUIT_STR_DATA, oneText<TTextUshortIdData, u16>(n, "Suit"));
    putBlock(out, C::FILE_NAME_SUITEFF_STR_DATA, oneText<TTextUshortIdData, u16>(n, "Suit effect"));

    // The battle's buttons read 4 (its panels' close) and 5 (their OK) from the layout.
    std::vector<TTextData> ui = {{1, u"OK"}, {2, u"Cancel"}, {3, u"Retry"}, {4, u"Close"}, {5, u"OK"}};
    for (int i = 6; i <= n + 5; ++i) ui.push_back({i, TextSample_cpp::name("Label", i)});
    // The titles the bottom bar's name strip shows over the pages its menu opens.
    ui.insert(ui.end(), {{30005, u"Collection"}, {31101, u"Characters"}, {31305, u"Bag"}, {8030, u"Memories"}});
    // The settings page's title.
    ui.insert(ui.end(), {{91000, u"Settings"}});
    // The co-op screens' captions.
    ui.insert(ui.end(), {{21101, u"Possible drops"},
                         {21102, u"Close"},
                         {21103, u"Room"},
                         {21104, u"AP"},
                         {21105, u"Wanted"},
                         {21106, u"Members"},
                         {21107, u"No password"},
                         {21108, u"Cancel"},
                         {21109, u"OK"},
                         {21110, u"Search"},
                         {21111, u"Create"},
                         {21112, u"Refresh"},
                         {21113, u"No rooms are open."},
                         {21114, u"Room id"},
                         {21115, u"Help"},
                         {21116, u"Invite"},
                         {21117, u"Start"},
                         {21118, u"Ready"},
                         {21119, u"Team"},
                         {21121, u"Ready!"},
                         {21122, u"Change"},
                         {21123, u"Invitations"},
                         {21124, u"Damage ranking"}});
    // The co-op invitation window's captions.
    ui.insert(ui.end(),
              {{98740, u"Accept"}, {98741, u"Refuse"}, {98742, u"Invitations received"}, {98743, u"Invite friends"}});
    // The robbery page, its shield dialog and the refill dialog.
    ui.insert(ui.end(), {{21130, u"Weapons"},
                         {21131, u"Armour"},
                         {21132, u"Items"},
                         {21133, u"Shield"},
                         {21134, u"Reports"},
                         {21135, u"Rob"},
                         {21136, u"Exchange"},
                         {21137, u"No entry yet: rob a material first."},
                         {21138, u"Robbery energy"},
                         {21139, u"Refill with an item or crystals."},
                         {21140, u"Use"}});
    // The bag's sort direction and its bead filter, the rank-up mark, the stat names, the battle's switch.
    ui.insert(ui.end(), {{20044, u"Ascending"},
                         {20045, u"Descending"},
                         {20038, u"Beads"},
                         {40013, u"Rank-up material"},
                         {9001, u"ATK"},
                         {9002, u"DEF"},
                         {50239, u"ON"},
                         {50240, u"OFF"},
                         // The gacha's rate list titles.
                         {8034, u"Character rates"},
                         {8037, u"Equipment rates"},
                         // The tower screens' buttons and their rankings' empty list.
                         {90006, u"Star rewards"},
                         {90007, u"Ranking"},
                         {90008, u"No ranking yet."},
                         // The crusade screens' captions and buttons.
                         {90020, u"Search"},
                         {90021, u"Info"},
                         {90022, u"Attack"},
                         {90023, u"Full attack"},
                         {90024, u"Found by"},
                         {90025, u"Help"},
                         {90026, u"New"},
                         {90027, u"No boss of your own. Search for one!"},
                         {90028, u"Energy"},
                         {90029, u"Damage ranking"},
                         {90030, u"OK"},
                         {90031, u"Call your friends for help?"},
                         {90032, u"Yes"},
                         {90033, u"No"},
                         {90034, u"A boss appears!"},
                         {90035, u"Touch the screen"},
                         {90036, u"Boss defeated!"},
                         {90037, u"Next reward"},
                         {90038, u"Got"},
                         {90039, u"Rewards"},
                         {90040, u"Exchange"}});
    // The infinity tower's team button.
    ui.insert(ui.end(), {{90041, u"Team"}});
    // The battle screen's questions: flee, end the round.
    for (TTextData& row : ui) {
        if (row.textID == 113) row.textStr = u"Flee from this battle?";
        if (row.textID == 114) row.textStr = u"End this round?";
    }
    // The store's buttons, tabs and captions.
    ui.insert(ui.end(), {{15301, u"Crystals"},
                         {15302, u"Prestige Shop"},
                         {15303, u"Item Shop"},
                         {15304, u"Expand"},
                         {15305, u"Exchange"},
                         {15306, u"Bundles"},
                         {15307, u"Character places"},
                         {15308, u"Weapon places"},
                         {15309, u"Armour places"},
                         {15310, u"Friend places"},
                         {15311, u"Coins"},
                         {15312, u"Crystals"},
                         {15313, u"Sold out"},
                         {15314, u"Next rank"},
                         {15315, u"Before"},
                         {15316, u"Buy"},
                         {15317, u"Cancel"},
                         {15318, u"Back"}});
    // The gift box's bag lines, where the filler does not reach them.
    for (TTextData row : {TTextData{1031, u"Characters "}, TTextData{1032, u"Weapons "}, TTextData{1033, u"Armour "}})
        if (std::ranges::none_of(ui, [&row](const TTextData& r) { return r.textID == row.textID; })) ui.push_back(row);
    // The chat's receiver placeholder.
    for (TTextData& row : ui)
        if (row.textID == 8028) row.textStr = u"Player ID";
    if (std::ranges::none_of(ui, [](const TTextData& r) { return r.textID == 8028; }))
        ui.push_back({8028, u"Player ID"});
    putBlock(out, C::FILE_NAME_UISTR_DATA, ui);
    putBlock(out, C::FILE_NAME_TOWERSTR_DATA, oneText<TTextUshortIdData, u16>(n, "Tower floor"));

    // Each group has a page for everyone and a page kept back until a stage is cleared, so that a new player's help
    // lists show something.
    std::vector<THelp> help;
    std::vector<std::pair<u16, std::int32_t>> keywords;
    for (int g = 1; g <= std::min(n, 20); ++g) {
        THelpChildData open;
        open.childId = static_cast<u16>(g * 10 + 1);
        open.titleStr = TextSample_cpp::name("Help page", g);
        open.contentStr = TextSample_cpp::name("How to play, part", g);
        THelpChildData kept = open;
        kept.childId = static_cast<u16>(g * 10 + 2);
        kept.titleStr = TextSample_cpp::name("More help, page", g);
        kept.contentStr = TextSample_cpp::name("More on how to play, part", g);
        help.push_back({static_cast<u16>(g), TextSample_cpp::name("Help", g), {open, kept}});
        keywords.emplace_back(kept.childId, g);
    }
    put(out, C::FILE_NAME_HELPSTR_DATA, tables::HelpStr(help));
    put(out, C::FILE_NAME_KEYWORD_CONTROL, tables::KeywordControl(keywords));

    std::vector<AnnounceData> news;
    for (int i = 1; i <= std::min(n, 10); ++i) {
        AnnounceData a;
        a.ID = static_cast<u16>(i);
        a.PicID = ascii("BANNER" + std::to_string(i));
        a.Type = 1;
        a.StartDate = {20, 1, 1, 0};
        a.EndDate = {99, 12, 31, 23};
        news.push_back(a);
    }
    put(out, C::FILE_NAME_SYSTEMSAY_DATA, tables::LoginNews(news));

    // Longer than the rules page shows at once, so that it is read by scrolling to its end.
    const std::string rules =
        "Terms of use of the sample content.\n\n"
        "1. These terms apply to every player of the game and to every account, whether it was made as a guest "
        "or bound to an outside account. By agreeing, the player accepts them as they stand.\n\n"
        "2. An account belongs to the player who made it. Keep the device and the account safe; what is done "
        "with an account counts as done by its player.\n\n"
        "3. Items, crystals and characters won or bought in the game are licences to use them in the game. They "
        "have no value outside it and cannot be exchanged for money.\n\n"
        "4. Players treat each other with respect. Names, chat and guild texts must not insult, threaten or "
        "deceive others, nor carry advertising.\n\n"
        "5. Cheating is not allowed: no modified clients, no automated play, no use of faults of the game to "
        "gain an advantage. Faults found are reported to the operator.\n\n"
        "6. The operator may change the game, its events and its rewards, and may stop an account that breaks "
        "these terms, after a warning where one is possible.\n\n"
        "7. Purchases are final once their items are delivered, except where the law of the player's country "
        "says otherwise.\n\n"
        "8. The game keeps the data it needs to run: the account name, the progress and the purchases. It is not "
        "sold to anybody.\n\n"
        "9. Players under the age their country sets need the consent of a parent to play and to buy.\n\n"
        "10. When these terms change, the new terms are shown at the next login and apply from then on.\n\n"
        "Thank you for playing. Read to the end, the terms can be agreed to below.";
    const std::string legal = "Legal notice of the sample content.";
    out[std::string(C::FILE_NAME_CONSTRACT_STR_DATA)] = std::vector<std::uint8_t>(rules.begin(), rules.end());
    out[std::string(C::FILE_NAME_LEGAL_STR_DATA)] = std::vector<std::uint8_t>(legal.begin(), legal.end());

    // Payment products of this build's store platform, and offers sold through them.
    std::vector<TCashFlowData> products;
    const ECashFlowType store = GData::StoreCashFlowType();
    const auto platform = static_cast<std::uint8_t>(store);
    const std::string_view prefix = store == ECashFlowType::Huawei ? peers::kHuaweiProductPrefix
                                    : store == ECashFlowType::iOS  ? peers::kAppleProductPrefix
                                                                   : peers::kGoogleProductPrefix;
    const std::vector<peers::PricePoint>& points = peers::SamplePricePoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const peers::PricePoint& p = points[i];
        products.push_back({static_cast<std::uint8_t>(i + 1), p.point, static_cast<u16>(p.point / 10), p.price, p.kind,
                            platform, peers::SampleBitSavePos(i),
                            // The cards' pictures (kinds 2 to 4) and the crystal packs' banners (80 on) are
                            // numbered clear of the character heads' names.
                            static_cast<std::uint8_t>(p.kind >= 2 && p.kind <= 4 ? 90 + p.kind
                                                      : p.kind == 0              ? 80 + i
                                                                                 : i % 4),
                            ascii(std::string(prefix) + p.partialId)});
    }
    put(out, C::FILE_NAME_CASHFLOW_DATA, tables::CashFlowData_C(products));

    std::vector<TNewPayBagData> offers;
    for (int i = 1; i <= std::min(n, 200); ++i) {
        TNewPayBagData o;
        o.id = static_cast<std::uint8_t>(i);
        o.sortId = static_cast<std::uint8_t>(i);
        o.bannerStr = ascii("OFFER" + std::to_string(i));
        o.count = 1;
        o.packageId = i;
        // Sold as the bundles' own products, never as a crystal pack: buying a pack is not buying a bundle.
        o.cashflowId = ascii(peers::SampleTimedOfferRow(static_cast<std::uint32_t>(i)).partialId);
        o.startTime = *engine::DateTime::tryMake(2020, 1, 1);
        o.endTime = *engine::DateTime::tryMake(2099, 12, 31);
        o.instructions = TextSample_cpp::name("Offer", i);
        offers.push_back(o);
    }
    // Bundles paid in game currency: crystals, coins, crystals (kinds 1 to 3), rows 201 to 203.
    std::vector<TNewPayBagData> gameOffers;
    for (const auto& [id, kind, price, count] : {std::tuple{201, 1, 100, 3}, {202, 2, 9999999, 2}, {203, 3, 50, 1}}) {
        TNewPayBagData o;
        o.id = static_cast<std::uint8_t>(id);
        o.sortId = static_cast<std::uint8_t>(id);
        o.bannerStr = ascii("OFFER" + std::to_string(id));
        o.count = static_cast<std::uint8_t>(count);
        o.kind = static_cast<std::uint8_t>(kind);
        o.parameter = price;
        o.packageId = id - 200;
        o.startTime = *engine::DateTime::tryMake(2020, 1, 1);
        o.endTime = *engine::DateTime::tryMake(2099, 12, 31);
        o.instructions = TextSample_cpp::name("Offer", id);
        gameOffers.push_back(o);
    }
    put(out, C::FILE_NAME_NEWPAYBAG_DATA, tables::NewPaybag_C(offers, gameOffers));

    std::vector<TLoadingCharData> loading;
    for (int i = 1; i <= std::min(s.characters, 255); ++i)
        loading.push_back({static_cast<std::uint8_t>(i), static_cast<u16>(i), 1,
                           static_cast<u16>(i % std::max(s.characters, 1) + 1), 2});
    putBlock(out, C::FILE_NAME_LOADING_CHAR_DATA, loading);
}

}  // namespace support::sample
