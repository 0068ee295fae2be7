#pragma once

#include "data/TFacilityData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The feature tutorials' Guide records of the sample set: a talk for each feature that explains itself in one data
// step, and the robbery's walk through its screen with targets naming the widgets of the client's own layouts.
namespace support::sample {

std::vector<TNoviceTeachData> SampleFeatureGuideRecords();
// Story text id and line of every talk the records name.
std::vector<std::pair<std::int32_t, std::u16string>> SampleFeatureGuideTalks();

namespace guide {
// The features that explain themselves in one data step, with the bit that marks each played.
struct FeatureTeach {
    std::uint16_t id;
    std::uint8_t bit;
    std::int32_t firstStep;
};
inline constexpr FeatureTeach kTwoStepFeatures[] = {{204, 12, 400},  {207, 1, 700},  {208, 2, 800},  {209, 3, 900},
                                                    {210, 7, 1000},  {211, 8, 1100}, {212, 4, 1200}, {213, 5, 1300},
                                                    {215, 11, 1500}, {216, 6, 1600}, {219, 14, 1900}};
// Every feature tutorial of the sample set has its talk lines numbered from id × 10000.
inline constexpr std::uint32_t kFeatureTalkBase = 10000;
// The five-step feature: three talks, moved on by its screen's hooks between them.
inline constexpr std::uint16_t kFiveStep = 217;
inline constexpr std::uint8_t kFiveStepBit = 12;
inline constexpr std::size_t kFiveStepTalks = 3;
inline constexpr std::uint16_t kRobbery = 214;
inline constexpr int kRobberySteps = 13;
inline constexpr char16_t kRobberyOtherTab[] = u"UI_Fight/Tabs/Tab_Other";
inline constexpr char16_t kRobberyFirstRow[] = u"UI_Fight/ScrollView/0";
inline constexpr char16_t kRobberyMaterial[] = u"UI_Fight/MatWindow/Cards/Card0";
inline constexpr char16_t kRobberyRobButton[] = u"UI_Fight/BattleWindow/CharObj1/B1";
inline constexpr char16_t kMsgBoxOk[] = u"UI_MsgBox/TweenParent/B_Right";
inline constexpr char16_t kRobberyExchange[] = u"UI_Fight/MatWindow/B_Exchange";
}  // namespace guide

}  // namespace support::sample
