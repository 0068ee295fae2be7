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
// The first battle's data steps, in the order the script draws them.
inline constexpr int kFirstBattleSteps = 19;
inline constexpr char16_t kMemberBox[] = u"UI_Battle/CharacterS/Box0/CharacterBox";
inline constexpr char16_t kSecondMemberBox[] = u"UI_Battle/CharacterS/Box1/CharacterBox";
inline constexpr char16_t kItemButton[] = u"UI_Battle/Button_Item";
inline constexpr char16_t kBagItem[] = u"UI_Battle/Info_BattleItem/Page1/SkillBox/ItemBox/0";
inline constexpr char16_t kUseButton[] = u"UI_Battle/Info_BattleItem/Page1/B_Ok";
inline constexpr char16_t kTargetMember[] = u"UI_Battle/Info_BattleItem/Page3/CharacterBox/0";
inline constexpr char16_t kCloseBag[] = u"UI_Battle/Info_BattleItem/Page3/Close";
}  // namespace guide

}  // namespace support::sample
