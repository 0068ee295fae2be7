#include "support/tables/GuideFeatureSample.h"

#include <array>
#include <string>

namespace support::sample {

namespace GuideFeatureSample_cpp {

enum Type : std::uint8_t { ClickAnywhere = 0, LiftedOnly = 1 };

struct StepRow {
    Type type;
    // How many talk lines.
    int talks;
    const char16_t* target;
};

// Record 214, in the order the robbery's script draws its steps.
constexpr std::array<StepRow, guide::kRobberySteps> kRobbery{{
    {ClickAnywhere, 2, nullptr},                // welcome to the robbery
    {ClickAnywhere, 1, nullptr},                // what can be taken
    {LiftedOnly, 1, guide::kRobberyOtherTab},   // open the other materials
    {LiftedOnly, 1, guide::kRobberyFirstRow},   // a set
    {LiftedOnly, 1, guide::kRobberyMaterial},   // a material not held
    {ClickAnywhere, 1, nullptr},                // who holds it
    {ClickAnywhere, 1, nullptr},                // the battle
    {ClickAnywhere, 1, nullptr},                // the energy
    {LiftedOnly, 1, guide::kRobberyRobButton},  // rob
    {LiftedOnly, 1, guide::kMsgBoxOk},          // the result
    {LiftedOnly, 1, guide::kRobberyExchange},   // exchange the set
    {ClickAnywhere, 1, nullptr},                // the reward
    {ClickAnywhere, 1, nullptr},                // on your own now
}};

constexpr int kFeatureTalks = 2;

const std::array<const char16_t*, 3> kLines{
    u"This is new! Let me show you around.",
    u"Take your time and look around.",
    u"Tap here.",
};

std::uint32_t FirstTalk(std::uint16_t record, std::size_t step) {
    return record * guide::kFeatureTalkBase + static_cast<std::uint32_t>(step * 10);
}

TNoviceTeachStep Step(std::uint16_t record, std::size_t index, const StepRow& r) {
    TNoviceTeachStep s{.stepType = r.type,
                       .arrowType = static_cast<std::uint8_t>(r.target ? 1 : 0),
                       .arrowDirection = 180,
                       .arrowPosX = 0,
                       .arrowPosY = r.target ? -200.0f : 0.0f,
                       .tifaPos = r.target ? 300.0f : -300.0f};
    s.talkStartIdx = FirstTalk(record, index);
    s.talkEndIdx = s.talkStartIdx + static_cast<std::uint32_t>(r.talks - 1);
    if (r.target) s.targetName[0] = r.target;
    return s;
}

void Talks(std::uint16_t record, std::size_t index, const StepRow& r,
           std::vector<std::pair<std::int32_t, std::u16string>>& out) {
    for (int k = 0; k < r.talks; ++k) {
        std::u16string line = kLines[r.target ? 2 : static_cast<std::size_t>(k) % 2];
        // Each line says where it stands, so that a capture shows which talk is up.
        for (const char c : " (" + std::to_string(record) + "." + std::to_string(index) + ")")
            line.push_back(char16_t(c));
        out.emplace_back(static_cast<std::int32_t>(FirstTalk(record, index) + static_cast<std::uint32_t>(k)),
                         std::move(line));
    }
}

}  // namespace GuideFeatureSample_cpp

std::vector<TNoviceTeachData> SampleFeatureGuideRecords() {
    std::vector<TNoviceTeachData> out;
    for (const guide::FeatureTeach& f : guide::kTwoStepFeatures)
        out.push_back(
            {f.id,
             {GuideFeatureSample_cpp::Step(
                 f.id, 0, {GuideFeatureSample_cpp::ClickAnywhere, GuideFeatureSample_cpp::kFeatureTalks, nullptr})}});
    TNoviceTeachData fiveStep{guide::kFiveStep, {}};
    for (std::size_t i = 0; i < guide::kFiveStepTalks; ++i)
        fiveStep.stepData.push_back(GuideFeatureSample_cpp::Step(
            guide::kFiveStep, i,
            {GuideFeatureSample_cpp::ClickAnywhere, GuideFeatureSample_cpp::kFeatureTalks, nullptr}));
    out.push_back(std::move(fiveStep));
    TNoviceTeachData robbery{guide::kRobbery, {}};
    for (std::size_t i = 0; i < GuideFeatureSample_cpp::kRobbery.size(); ++i)
        robbery.stepData.push_back(
            GuideFeatureSample_cpp::Step(guide::kRobbery, i, GuideFeatureSample_cpp::kRobbery[i]));
    out.push_back(std::move(robbery));
    return out;
}

std::vector<std::pair<std::int32_t, std::u16string>> SampleFeatureGuideTalks() {
    std::vector<std::pair<std::int32_t, std::u16string>> out;
    for (const guide::FeatureTeach& f : guide::kTwoStepFeatures)
        GuideFeatureSample_cpp::Talks(
            f.id, 0, {GuideFeatureSample_cpp::ClickAnywhere, GuideFeatureSample_cpp::kFeatureTalks, nullptr}, out);
    for (std::size_t i = 0; i < guide::kFiveStepTalks; ++i)
        GuideFeatureSample_cpp::Talks(
            guide::kFiveStep, i,
            {GuideFeatureSample_cpp::ClickAnywhere, GuideFeatureSample_cpp::kFeatureTalks, nullptr}, out);
    for (std::size_t i = 0; i < GuideFeatureSample_cpp::kRobbery.size(); ++i)
        GuideFeatureSample_cpp::Talks(guide::kRobbery, i, GuideFeatureSample_cpp::kRobbery[i], out);
    return out;
}

}  // namespace support::sample
