#pragma once

#include "data/TFacilityData.h"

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
inline constexpr char16_t kMemberBox[] = u"UI_Battle/CharacterS/Box0/CharacterBox";
inline constexpr char16_t kSecondMemberBox[] = u"UI_Battle/CharacterS/Box1/CharacterBox";
inline constexpr char16_t kItemButton[] = u"UI_Battle/Button_Item";
inline constexpr char16_t kBagItem[] = u"UI_Battle/Info_BattleItem/Page1/SkillBox/ItemBox/0";
inline constexpr char16_t kUseButton[] = u"UI_Battle/Info_BattleItem/Page1/B_Ok";
inline constexpr char16_t kTargetMember[] = u"UI_Battle/Info_BattleItem/Page3/CharacterBox/0";
inline constexpr char16_t kCloseBag[] = u"UI_Battle/Info_BattleItem/Page3/Close";
// The later records' widgets.
inline constexpr char16_t kHomeQuest[] = u"UI_Home/LeftMenu/Main/Menu1";
inline constexpr char16_t kQuestMap[] = u"UI_QuestEntrance/Map";
inline constexpr char16_t kMapPoint[] = u"UI_Map_M/Points/1";
inline constexpr char16_t kStageEntry[] = u"UI_ExploreList/List/0";
inline constexpr char16_t kFriendEntry[] = u"UI_FriendList/List/0";
inline constexpr char16_t kItemSet[] = u"UI_ExploreSetting/B_Item";
inline constexpr char16_t kItemSlot[] = u"UI_ItemSetting/Slot0";
inline constexpr char16_t kBagBox[] = u"UI_Bag2/Grid/0";
inline constexpr char16_t kItemOk[] = u"UI_ItemSetting/B_OK";
inline constexpr char16_t kStartButton[] = u"UI_ExploreSetting/B_Start";
inline constexpr char16_t kAutoButton[] = u"UI_Battle/Button_Auto";
inline constexpr char16_t kGoButton[] = u"UI_ExploreList/B_Go";
inline constexpr char16_t kChangeButton[] = u"UI_Battle/Button_Change";
inline constexpr char16_t kChangeBox[] = u"UI_Battle/Info_Change/CharacterBox/0";
inline constexpr char16_t kChangeSure[] = u"UI_Battle/Info_Change/B_Ok";
inline constexpr char16_t kHireButton[] = u"UI_MainBottom/Bottom/Hire";
inline constexpr char16_t kGachaDraw[] = u"UI_GashaponNew/B_Draw";
inline constexpr char16_t kGachaResultClose[] = u"UI_GashaponNew/Result/Close";
inline constexpr char16_t kHomeButton[] = u"UI_MainBottom/Bottom/Home";
inline constexpr char16_t kHomeMenu0[] = u"UI_Home/LeftMenu/Main/Menu0";
inline constexpr char16_t kLoungeTeam[] = u"UI_Home/LeftMenu/Menu0/Menu2";
inline constexpr char16_t kTeamSlot[] = u"UI_BattleSetting/Team/Slot1";
inline constexpr char16_t kTeamClose[] = u"UI_BattleSetting/Close";
}  // namespace guide

}  // namespace support::sample
