/*
 * Builds the tutorial records of the features and the robbery, and separately the text lines those
 * records refer to. Both public functions walk the same sources: the one-step features, the
 * five-step feature's talks and the `kRobbery` rows. A record holds only talk ids, and the link to
 * the text is that `Step` and `Talks` both derive them through `FirstTalk` from the same record id
 * and step index. A step added to one walk must therefore be added to the other, with the same
 * index and talk count.
 */
#include "support/tables/GuideFeatureSample.h"

#include "support/tables/GuideSample.h"

#include <array>
#include <string>

namespace support::sample {

namespace GuideFeatureSample_cpp {

enum Type : std::uint8_t { ClickAnywhere = 0, LiftedOnly = 1 };

using guide::Box;
using guide::Points;

// Only the first three fields need a value. A row without a target gets no arrow and, where it has
// no line of its own, falls back on the general lines.
struct StepRow {
    Type type;
    // How many talk lines.
    int talks;
    const char16_t* target;
    // What the step's line says (a target's step: what to do there).
    const char16_t* line = nullptr;
    // A target's rectangle and the way the arrow points at it.
    Box box{};
    Points points = guide::Down;
};

// The robbery page's widgets the record points at, where its road finds them.
constexpr Box kOtherTab{230, 375, 220, 70};
constexpr Box kFirstRow{0, 222, 680, 200};
constexpr Box kMaterial{-110, 6, 150, 157};
constexpr Box kRobButton{220, 230, 140, 60};
constexpr Box kMsgBoxOk{0, -125, 180, 64};
constexpr Box kExchange{130, -240, 200, 64};

// Record 214, in the order the robbery's script draws its steps.
constexpr std::array<StepRow, guide::kRobberySteps> kRobbery{{
    {ClickAnywhere, 2, nullptr, u"Welcome to the robbery! Here you take materials from other players."},
    {ClickAnywhere, 1, nullptr, u"Each set needs several materials."},
    {LiftedOnly, 1, guide::kRobberyOtherTab, u"Tap Items to see the materials of the item sets.", kOtherTab, guide::Up},
    {LiftedOnly, 1, guide::kRobberyFirstRow, u"Choose a set.", kFirstRow},
    {LiftedOnly, 1, guide::kRobberyMaterial, u"Tap a material you don't have yet.", kMaterial},
    {ClickAnywhere, 1, nullptr, u"These players hold it."},
    {ClickAnywhere, 1, nullptr, u"Beat one of them in battle to take it."},
    {ClickAnywhere, 1, nullptr, u"Each robbery costs energy."},
    {LiftedOnly, 1, guide::kRobberyRobButton, u"Tap Rob.", kRobButton},
    {LiftedOnly, 1, guide::kMsgBoxOk, u"Tap OK.", kMsgBoxOk},
    {LiftedOnly, 1, guide::kRobberyExchange, u"Tap Exchange to trade the set for its reward.", kExchange},
    {ClickAnywhere, 1, nullptr, u"The reward is yours."},
    {ClickAnywhere, 1, nullptr, u"You're on your own now. Good luck!"},
}};

// Two talks use up both general lines, entries 0 and 1 of `kLines`, once each.
constexpr int kFeatureTalks = 2;

// The order matters to `Talks`: entries 0 and 1 alternate on steps without a target, and entry 2
// is the fallback for steps with one.
const std::array<const char16_t*, 3> kLines{
    u"This is new! Let me show you around.",
    u"Take your time and look around.",
    u"Tap the lifted button.",
};

// The talk box stands clear of the target: below one in the screen's top half, above one in its lower half.
constexpr float TalkAt(const Box& box) { return box.y > 100 ? -300.0f : 300.0f; }

// Each step owns ten ids. Record 214's step 2 starts at 214 × 10000 + 2 × 10 = 2140020, so a step
// may have at most ten talks before it runs into the next one's ids.
std::uint32_t FirstTalk(std::uint16_t record, std::size_t step) {
    return record * guide::kFeatureTalkBase + static_cast<std::uint32_t>(step * 10);
}

TNoviceTeachStep Step(std::uint16_t record, std::size_t index, const StepRow& r) {
    // The box means something only with a target; without one the arrow's position stays at 0, 0.
    const auto [x, y] = r.target ? guide::TipOn(r.box, r.points) : std::pair<float, float>{0, 0};
    // The direction is filled in even when `arrowType` is 0. For the talk's place, `kOtherTab` at
    // y 375 gives -300 and `kMaterial` at y 6 gives 300; a step without a target stands at -300.
    TNoviceTeachStep s{.stepType = r.type,
                       .arrowType = static_cast<std::uint8_t>(r.target ? 1 : 0),
                       .arrowDirection = static_cast<float>(r.points),
                       .arrowPosX = x,
                       .arrowPosY = y,
                       .tifaPos = r.target ? TalkAt(r.box) : -300.0f};
    s.talkStartIdx = FirstTalk(record, index);
    // The end index is inclusive: two talks from 2040000 end at 2040001. `talks` must be at least
    // 1, or the end would fall before the start.
    s.talkEndIdx = s.talkStartIdx + static_cast<std::uint32_t>(r.talks - 1);
    // Only the first target name is set, so a step lifts one widget at most.
    if (r.target) s.targetName[0] = r.target;
    return s;
}

void Talks(std::uint16_t record, std::size_t index, const StepRow& r,
           std::vector<std::pair<std::int32_t, std::u16string>>& out) {
    // For the robbery's first row, k = 0 takes the row's own welcome and k = 1 takes `kLines[1]`.
    // A feature's step has no own line and gets `kLines[0]`, then `kLines[1]`.
    for (int k = 0; k < r.talks; ++k) {
        // A step's own line first; a feature's welcome takes the general two.
        const char16_t* line = k == 0 && r.line ? r.line : kLines[r.target ? 2 : static_cast<std::size_t>(k) % 2];
        out.emplace_back(static_cast<std::int32_t>(FirstTalk(record, index) + static_cast<std::uint32_t>(k)), line);
    }
}

}  // namespace GuideFeatureSample_cpp

std::vector<TNoviceTeachData> SampleFeatureGuideRecords() {
    std::vector<TNoviceTeachData> out;
    // Each feature becomes a record with a single step at index 0, so its talks start at the
    // record's base, such as 2070000 for id 207.
    for (const guide::FeatureTeach& f : guide::kTwoStepFeatures)
        out.push_back(
            {f.id,
             {GuideFeatureSample_cpp::Step(
                 f.id, 0, {GuideFeatureSample_cpp::ClickAnywhere, GuideFeatureSample_cpp::kFeatureTalks, nullptr})}});
    TNoviceTeachData fiveStep{guide::kFiveStep, {}};
    // The three steps are alike except for their index, which sets their talks apart: 2170000,
    // 2170010 and 2170020.
    for (std::size_t i = 0; i < guide::kFiveStepTalks; ++i)
        fiveStep.stepData.push_back(GuideFeatureSample_cpp::Step(
            guide::kFiveStep, i,
            {GuideFeatureSample_cpp::ClickAnywhere, GuideFeatureSample_cpp::kFeatureTalks, nullptr}));
    out.push_back(std::move(fiveStep));
    TNoviceTeachData robbery{guide::kRobbery, {}};
    for (std::size_t i = 0; i < GuideFeatureSample_cpp::kRobbery.size(); ++i)
        robbery.stepData.push_back(
            GuideFeatureSample_cpp::Step(guide::kRobbery, i, GuideFeatureSample_cpp::kRobbery[i]));
    // The robbery goes in last although its id, 214, is lower than some before it, so the result
    // is not sorted by id.
    out.push_back(std::move(robbery));
    return out;
}

std::vector<std::pair<std::int32_t, std::u16string>> SampleFeatureGuideTalks() {
    std::vector<std::pair<std::int32_t, std::u16string>> out;
    // These rows repeat the type, talk count and null target passed to `Step` above. A different
    // talk count here would leave ids without a line, or lines that no record names.
    for (const guide::FeatureTeach& f : guide::kTwoStepFeatures)
        GuideFeatureSample_cpp::Talks(
            f.id, 0, {GuideFeatureSample_cpp::ClickAnywhere, GuideFeatureSample_cpp::kFeatureTalks, nullptr}, out);
    for (std::size_t i = 0; i < guide::kFiveStepTalks; ++i)
        GuideFeatureSample_cpp::Talks(
            guide::kFiveStep, i,
            {GuideFeatureSample_cpp::ClickAnywhere, GuideFeatureSample_cpp::kFeatureTalks, nullptr}, out);
    // The robbery adds 14 lines, two for its first row and one for each of the other twelve. With
    // 22 from the eleven features and 6 from the five-step one, the list holds 42.
    for (std::size_t i = 0; i < GuideFeatureSample_cpp::kRobbery.size(); ++i)
        GuideFeatureSample_cpp::Talks(guide::kRobbery, i, GuideFeatureSample_cpp::kRobbery[i], out);
    return out;
}

}  // namespace support::sample
