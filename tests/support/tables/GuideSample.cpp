#include "support/tables/GuideSample.h"

#include <array>

namespace support::sample {

namespace GuideSample_cpp {

// The talks of record 201 are numbered from here, one block of ten per data step.
constexpr std::uint32_t kFirstBattleTalks = 2010000;
constexpr std::uint32_t kExplorationTalks = 2050000;

enum Type : std::uint8_t { ClickAnywhere = 0, LiftedOnly = 1, Pictures = 2, NoMask = 3 };
enum Arrow : std::uint8_t { NoArrow = 0, Pointing = 1, Sliding = 2 };

struct StepRow {
    Type type;
    Arrow arrow;
    float direction, x, y, talkAt;
    std::uint8_t speaker;
    // How many talk lines (0: none).
    int talks;
    const char16_t* target;
};

// Record 201, in the order the first battle draws its steps.
constexpr std::array<StepRow, guide::kFirstBattleSteps> kFirstBattle{{
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 2, nullptr},                      // 0: the first round has begun
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 1, 1, nullptr},                      // 1: the second guide answers
    {LiftedOnly, Pointing, 180, -250, -420, 120, 0, 1, guide::kMemberBox},       // 2: tap a member to attack
    {LiftedOnly, Pointing, 180, -250, -420, 120, 0, 1, guide::kMemberBox},       // 3: and once more
    {LiftedOnly, Pointing, 180, -80, -420, 120, 0, 1, guide::kSecondMemberBox},  // 4: the enemy falls
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 2, nullptr},                      // 5: the wave is cleared
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 1, 1, nullptr},                      // 6: the next wave comes
    {NoMask, NoArrow, 0, 0, 0, 120, 0, 1, nullptr},                              // 7: defend (its own arrow)
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 1, nullptr},                      // 8: items help
    {LiftedOnly, Pointing, 90, 300, -560, 120, 0, 1, guide::kItemButton},        // 9: the item button
    {LiftedOnly, Pointing, 180, -200, 80, -300, 0, 1, guide::kBagItem},          // 10: an item of the bag
    {LiftedOnly, Pointing, 180, 150, -250, 300, 0, 1, guide::kUseButton},        // 11: its use button
    {LiftedOnly, Pointing, 180, -220, 0, -300, 0, 1, guide::kTargetMember},      // 12: the member to heal
    {LiftedOnly, Pointing, 180, 260, 330, -300, 0, 1, guide::kCloseBag},         // 13: close the bag
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 2, nullptr},                      // 14: the skill points are full
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 1, 1, nullptr},                      // 15: the fatal skill
    {NoMask, NoArrow, 0, 0, 0, 120, 0, 1, nullptr},                              // 16: swipe up (its own arrow)
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 2, nullptr},                      // 17: after the fatal skill
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 1, 1, nullptr},                      // 18: on to the end
}};

// Record 205's first three steps: two of the resume path, then the first the first battle's end draws.
constexpr std::array<StepRow, 3> kExploration{{
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 1, nullptr},
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 1, nullptr},
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 1, nullptr},
}};

const std::array<const char16_t*, 4> kLines{
    u"Here they come! Stay calm and watch me.",
    u"Don't worry, we're right beside you.",
    u"Tap a member to strike.",
    u"Well done. Keep going!",
};

template <std::size_t N>
TNoviceTeachData Record(std::uint16_t id, const std::array<StepRow, N>& rows, std::uint32_t firstTalk) {
    TNoviceTeachData d{id, {}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StepRow& r = rows[i];
        TNoviceTeachStep s{.stepType = r.type,
                           .arrowType = r.arrow,
                           .arrowDirection = r.direction,
                           .arrowPosX = r.x,
                           .arrowPosY = r.y,
                           .tifaPos = r.talkAt,
                           .tifaType = r.speaker};
        if (r.talks > 0) {
            s.talkStartIdx = firstTalk + static_cast<std::uint32_t>(i * 10);
            s.talkEndIdx = s.talkStartIdx + static_cast<std::uint32_t>(r.talks - 1);
        }
        if (r.target) s.targetName[0] = r.target;
        d.stepData.push_back(s);
    }
    return d;
}

template <std::size_t N>
void Talks(const std::array<StepRow, N>& rows, std::uint32_t firstTalk, std::uint16_t record,
           std::vector<std::pair<std::int32_t, std::u16string>>& out) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int k = 0; k < rows[i].talks; ++k) {
            const auto id = static_cast<std::int32_t>(firstTalk + i * 10 + static_cast<std::size_t>(k));
            std::u16string line = kLines[(i + static_cast<std::size_t>(k)) % kLines.size()];
            // Each line says where it stands, so that a capture shows which talk is up.
            for (const char c : " (" + std::to_string(record) + "." + std::to_string(i) + ")")
                line.push_back(char16_t(c));
            out.emplace_back(id, std::move(line));
        }
}

}  // namespace GuideSample_cpp

std::vector<TNoviceTeachData> SampleGuideRecords() {
    using namespace GuideSample_cpp;
    return {Record(guide::kFirstBattle, kFirstBattle, kFirstBattleTalks),
            Record(guide::kExploration, kExploration, kExplorationTalks)};
}

std::vector<std::pair<std::int32_t, std::u16string>> SampleGuideTalks() {
    using namespace GuideSample_cpp;
    std::vector<std::pair<std::int32_t, std::u16string>> out;
    Talks(kFirstBattle, kFirstBattleTalks, guide::kFirstBattle, out);
    Talks(kExploration, kExplorationTalks, guide::kExploration, out);
    return out;
}

}  // namespace support::sample
