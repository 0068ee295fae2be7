#pragma once

#include "data/TFacilityData.h"
#include "support/tables/SampleData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The first-run tutorial's Guide records of the sample set, with a data step for every index its script draws and
// targets naming the widgets of the client's own layouts, and the talk lines their steps name (story texts).
namespace support::sample {

// The first battle's record (story stage 1) and the exploration's, as far as the script that draws them exists.
std::vector<TNoviceTeachData> SampleGuideRecords();
// Story text id and line of every talk the records name.
std::vector<std::pair<std::int32_t, std::u16string>> SampleGuideTalks();

// Where the records' steps point, also for the tests that check the script lifts them.
namespace guide {
// A widget's rectangle in the screen's layout: its middle and its size, in the overlay's units (the canvas's, with
// its origin in the middle), as the screens' layouts under content/ui place them (or, for a widget its screen places
// as it shows, where the tutorial's road finds it).
struct Box {
    float x, y, width, height;
};
// Which way the arrow points, as its turn: the art points up unturned and a turn goes anticlockwise, so that the
// arrow stands on the far side of its target from where it points.
enum Points : int { Up = 0, Left = 90, Down = 180, Right = 270 };
// The arrow's tip stands this far inside the edge it comes over, so that the art's bob keeps it on the target.
inline constexpr float kTipInset = 18.0f;
// Where the arrow's tip goes: inside the edge of the target that faces the way it comes from.
constexpr std::pair<float, float> TipOn(const Box& box, Points points) {
    const float inX = box.width / 2 - (kTipInset < box.width / 4 ? kTipInset : box.width / 4);
    const float inY = box.height / 2 - (kTipInset < box.height / 4 ? kTipInset : box.height / 4);
    switch (points) {
        case Down: return {box.x, box.y + inY};
        case Up: return {box.x, box.y - inY};
        case Left: return {box.x + inX, box.y};
        case Right: return {box.x - inX, box.y};
    }
    return {box.x, box.y};
}

inline constexpr std::uint16_t kFirstBattle = 201;
inline constexpr std::uint16_t kExploration = 205;
inline constexpr std::uint16_t kPartnerBattle = 221;
inline constexpr std::uint16_t kFirstGacha = 202;
inline constexpr std::uint16_t kTeamSetUp = 203;
// The first battle's data steps, in the order the script draws them.
inline constexpr int kFirstBattleSteps = 19;
inline constexpr int kExplorationSteps = 40;
inline constexpr int kPartnerBattleSteps = 7;
inline constexpr int kFirstGachaSteps = 6;
inline constexpr int kTeamSetUpSteps = 13;
// The novice's one card: card 1's copy, stronger, whose hits launch their target (a card skill that sets off the
// launch on every hit), which the first battle's attack in the air needs. It draws nothing from the set's
// generator, so every other card and skill keeps its values. Each launch lifts by four units more, whatever the
// target weighs.
inline constexpr std::uint16_t kTutorialCard = 29903;
// The one NPC of the robbery tutorial's own battle, which the client names itself: card 1's copy, weak, so that
// the tutorial's robbery is won.
inline constexpr std::uint16_t kRobberyTutorialTarget = 29941;
inline constexpr std::uint16_t kLaunchSkill = 29903;
inline constexpr std::uint16_t kLaunchEffect = 116;
inline constexpr std::uint16_t kLaunchHeight = 4;
inline constexpr std::uint16_t kLaunchOnHitSkill = 29904;
inline constexpr std::uint16_t kLaunchOnHitEffect = 70;
inline constexpr int kTutorialCardAttackTimes = 4;
// The guided battle's rounds spend a novice's ten action points: the first the six attacks of the two novice cards
// at one each; the second, exactly, the six fatal skills (the novice cards' at three, the four lent members' at one),
// so that with none left that round ends by itself, as the drill, which keeps the player's hands off the battle
// after the last fatal skill, needs.
inline constexpr std::uint8_t kTutorialCardAttackCost = 1;
inline constexpr std::uint8_t kTutorialCardFatalCost = 3;
inline constexpr std::uint8_t kLentCardFatalCost = 1;
// The first battle as the server gives a novice: one monster on the first cell, launched and felled by the drill's
// three attacks, then a second wave of two for the defence, the item, the fatal skill and the win.
inline constexpr std::uint8_t kTutorialMonsterLevel = 1;
// The cards the tutorial lends a novice for the exploration (team slots 2 to 6), which the server never gave it.
inline constexpr std::uint16_t kLentCards[] = {45004, 45006, 45007, 45008, 45009};
inline constexpr std::uint8_t kLentCardReach = 3;
inline constexpr SampleMonster kFirstWave[] = {{1, 2, 2}};
inline constexpr SampleMonster kSecondWave[] = {{1, 3, 3}, {2, 2, 2}};
// The guided battle (stage 1 played again with the lent team): a first wave of two, one of which falls to the first
// member's second attack while the other lasts until the attack in the air, then one monster for the fatal skills.
// The tutorial holds each up (at 1 HP) until its step; all are weak enough that any one attack fells either of the
// first wave, whichever enemy the attacks strike at random, and that auto play ends the second before the enemy's
// blows wear down the lent team.
inline constexpr SampleMonster kGuidedFirstWave[] = {{1, 2, 2}, {2, 3, 3}};
inline constexpr SampleMonster kGuidedSecondWave[] = {{1, 3, 3}};
// Their levels, in the order above.
inline constexpr std::uint8_t kGuidedMonsterLevels[] = {1, 1, 1};
// The partner battle (story stage 2, the goal of its board): one monster that outlasts the first round of auto play
// with the lent team, so that the second round's start can switch auto play off for the member-change drill.
inline constexpr std::uint16_t kPartnerStage = 2;
inline constexpr SampleMonster kPartnerWave[] = {{1, 3, 3}};
inline constexpr std::uint8_t kPartnerMonsterLevels[] = {60};
inline constexpr char16_t kMemberBox[] = u"UI_Battle/CharacterS/Box0";
inline constexpr char16_t kSecondMemberBox[] = u"UI_Battle/CharacterS/Box1";
// The six member boxes, in the order the fatal-skill drill visits them.
inline constexpr const char16_t* kMemberBoxes[] = {kMemberBox,
                                                   kSecondMemberBox,
                                                   u"UI_Battle/CharacterS/Box2",
                                                   u"UI_Battle/CharacterS/Box3",
                                                   u"UI_Battle/CharacterS/Box4",
                                                   u"UI_Battle/CharacterS/Box5"};
inline constexpr char16_t kItemButton[] = u"UI_Battle/Button_Item";
inline constexpr char16_t kBagItem[] = u"UI_Battle/Info_BattleItem/Page1/SkillBox/ItemBox/0";
inline constexpr char16_t kUseButton[] = u"UI_Battle/Info_BattleItem/Page1/B_Ok";
// Item 1 is the drill's potion: it heals one chosen member, field or bench, by 30 for one action point. It draws
// nothing from the set's generator, so every other item keeps its values.
inline constexpr std::uint16_t kTutorialPotion = 1;
inline constexpr std::uint16_t kPotionHealEffect = 71;
inline constexpr std::uint8_t kPotionOneMember = 9;
inline constexpr std::uint16_t kPotionHeal = 30;
inline constexpr std::uint8_t kPotionCost = 1;
inline constexpr char16_t kTargetMember[] = u"UI_Battle/Info_BattleItem/Page3/CharacterBox/0";
inline constexpr char16_t kCloseBag[] = u"UI_Battle/Info_BattleItem/Page3/Close";
// The later records' widgets.
inline constexpr char16_t kHomeQuest[] = u"UI_Home/B_Quest";
inline constexpr char16_t kQuestMap[] = u"UI_QuestEntrance/QuestList/B0";
inline constexpr char16_t kMapPoint[] = u"UI_Map_M/Map/M_2/P/C_1";
inline constexpr char16_t kStageEntry[] = u"UI_ExploreList/ListPanel/1";
inline constexpr char16_t kFriendEntry[] = u"UI_FriendList/ListPanel/0";
inline constexpr char16_t kItemSet[] = u"UI_ExploreSetting/B_SetItem";
inline constexpr char16_t kItemSlot[] = u"UI_ItemSetting/ItemSetting/Item_1";
// The character bag lists by time obtained: the novice's own card (the leader) first, the drawn character second.
inline constexpr char16_t kBagBox[] = u"UI_Bag2/CardFrame/CardAllObjectSeat/1";
// The item bag opened for a battle slot lists its "take it out" entry first, so the lent item stands second.
inline constexpr char16_t kBagItemBox[] = u"UI_Bag2/CardFrame/CardAllObjectSeat/1";
inline constexpr char16_t kItemOk[] = u"UI_ItemSetting/ItemSetting/B_OK";
inline constexpr char16_t kStartButton[] = u"UI_ExploreSetting/B_StartStage";
inline constexpr char16_t kAutoButton[] = u"UI_Battle/Button_Auto";
// The next story stage, the partner battle's, which the list puts at its front (its rows are named by stage).
inline constexpr char16_t kGoButton[] = u"UI_ExploreList/ListPanel/2";
inline constexpr char16_t kChangeButton[] = u"UI_Battle/Button_Change";
// The change drill takes the first bench box (the partner) onto the third member's.
inline constexpr char16_t kChangeBox[] = u"UI_Battle/Info_Change/CharacterBox/6";
inline constexpr char16_t kChangeSure[] = u"UI_Battle/Info_Change/B_Ok";
inline constexpr char16_t kHireButton[] = u"UI_MainBottom/DownBtnGrp/B_Hire";
// The gacha's crystal count, which the lent crystals' line points at.
inline constexpr char16_t kGachaCrystals[] = u"UI_GashaponNew/TopInfo/Main";
inline constexpr char16_t kGachaDraw[] = u"UI_GashaponNew/Hire/B_HireOne";
inline constexpr char16_t kGachaResultClose[] = u"UI_GashaponNew/ResultPanel/B_Close";
inline constexpr char16_t kHomeButton[] = u"UI_MainBottom/DownBtnGrp/B_Main";
inline constexpr char16_t kHomeMenu0[] = u"UI_Home/MainMenu/Button0";
inline constexpr char16_t kLoungeTeam[] = u"UI_Home/ClipPanel1/SlidePanel/Button0_2";
inline constexpr char16_t kTeamSlot[] = u"UI_BattleSetting/TeamList/TeamClone/Card_2";
// The team page the drag of the set-up moves a member on.
inline constexpr char16_t kTeamPage[] = u"UI_BattleSetting/TeamList/TeamClone";
inline constexpr char16_t kTeamClose[] = u"UI_MainBottom/P_NameBack/B_back";
}  // namespace guide

}  // namespace support::sample
