#include "support/tables/GuideSample.h"

#include <array>

namespace support::sample {

namespace GuideSample_cpp {

// The talks of record 201 are numbered from here, one block of ten per data step.
constexpr std::uint32_t kFirstBattleTalks = 2010000;
constexpr std::uint32_t kExplorationTalks = 2050000;
constexpr std::uint32_t kPartnerBattleTalks = 2210000;
constexpr std::uint32_t kFirstGachaTalks = 2020000;
constexpr std::uint32_t kTeamSetUpTalks = 2030000;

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
    {LiftedOnly, NoArrow, 0, 0, 0, 120, 0, 1, guide::kMemberBox},                // 7: defend (its own arrow)
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 1, nullptr},                      // 8: items help
    {LiftedOnly, Pointing, 90, 300, -560, 120, 0, 1, guide::kItemButton},        // 9: the item button
    {LiftedOnly, Pointing, 180, -200, 80, -300, 0, 1, guide::kBagItem},          // 10: an item of the bag
    {LiftedOnly, Pointing, 180, 150, -250, 300, 0, 1, guide::kUseButton},        // 11: its use button
    {LiftedOnly, Pointing, 180, -220, 0, -300, 0, 1, guide::kTargetMember},      // 12: the member to heal
    {LiftedOnly, Pointing, 180, 260, 330, -300, 0, 1, guide::kCloseBag},         // 13: close the bag
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 2, nullptr},                      // 14: the skill points are full
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 1, 1, nullptr},                      // 15: the fatal skill
    {LiftedOnly, NoArrow, 0, 0, 0, 120, 0, 1, guide::kMemberBox},                // 16: swipe up (its own arrow)
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 0, 2, nullptr},                      // 17: after the fatal skill
    {ClickAnywhere, NoArrow, 0, 0, 0, -300, 1, 1, nullptr},                      // 18: on to the end
}};

// Record 205, by index: two of the resume path (home, quest entrance), then the first battle's end draws from 2.
// A step that waits for the player's tap on a screen lifts that screen's widget; a talk step takes a tap anywhere.
constexpr StepRow Say(std::uint8_t speaker = 0, int talks = 1) {
    return {ClickAnywhere, NoArrow, 0, 0, 0, -300, speaker, talks, nullptr};
}
constexpr StepRow Tap(const char16_t* target, float x = 0, float y = 0) {
    return {LiftedOnly, Pointing, 180, x, y, 120, 0, 1, target};
}
// The same over a panel that fills the middle of the screen: the talk stands above it.
constexpr StepRow TapTalkAbove(const char16_t* target, float x, float y) {
    return {LiftedOnly, Pointing, 180, x, y, 470, 0, 1, target};
}
// The same over a widget in the middle of the screen (an entry of the home's side menus): the talk stands below it.
constexpr StepRow TapTalkBelow(const char16_t* target, float x, float y) {
    return {LiftedOnly, Pointing, 180, x, y, -300, 0, 1, target};
}
// A gesture on a widget (a swipe, a drag) that the script points at with its own arrow: the widget is lifted
// above the mask, which a talk without one would leave over it.
constexpr StepRow Swipe(const char16_t* target) { return {LiftedOnly, NoArrow, 0, 0, 0, 120, 0, 1, target}; }
// The same on a page whose middle the gesture crosses (the team set-up's places): the talk stands below it.
constexpr StepRow SwipeTalkBelow(const char16_t* target) { return {LiftedOnly, NoArrow, 0, 0, 0, -300, 0, 1, target}; }

constexpr std::array<StepRow, guide::kExplorationSteps> kExploration{{
    Tap(guide::kHomeQuest),                   // 0: the home's quest entrance (resume)
    Tap(guide::kQuestMap),                    // 1: the area map (resume)
    Tap(guide::kMapPoint),                    // 2: a point of the area map
    Tap(guide::kStageEntry),                  // 3: the stage list
    Tap(guide::kFriendEntry),                 // 4: the friend list
    Tap(guide::kItemSet),                     // 5: the exploration set-up's items
    Tap(guide::kItemSlot),                    // 6: the item set-up: its slot
    Tap(guide::kBagItemBox),                  // 7: the bag: the item
    Tap(guide::kItemOk),                      // 8: the item set-up again: OK
    Tap(guide::kStartButton),                 // 9: start the exploration
    Say(0, 2),                                // 10: the battle begins
    Tap(guide::kMemberBox, -250, -420),       // 11: attack
    Tap(guide::kMemberBox, -250, -420),       // 12: after the attack, again
    Say(1),                                   // 13: the enemy dropped items
    Say(0),                                   // 14: items are kept
    Tap(guide::kSecondMemberBox, -80, -420),  // 15: attack with the second member
    Say(0),                                   // 16: after it
    Tap(guide::kMemberBox, -250, -420),       // 17: once more
    Say(1),                                   // 18: after it
    Say(0),                                   // 19: a launched enemy comes
    Tap(guide::kMemberBox, -250, -420),       // 20: attack to launch it
    Tap(guide::kSecondMemberBox, -80, -420),  // 21: hit it in the air
    Say(0),                                   // 22: the wave is cleared
    Say(1),                                   // 23
    Say(0),                                   // 24
    Say(0, 2),                                // 25: every member's skill points are full
    Say(1),                                   // 26
    Swipe(guide::kMemberBoxes[0]),            // 27: member 1's fatal skill (its own arrow)
    Swipe(guide::kMemberBoxes[1]),            // 28: member 2's
    Swipe(guide::kMemberBoxes[2]),            // 29: member 3's
    Swipe(guide::kMemberBoxes[3]),            // 30: member 4's
    Swipe(guide::kMemberBoxes[4]),            // 31: member 5's
    Say(0),                                   // 32: the last member
    Swipe(guide::kMemberBoxes[5]),            // 33: member 6's fatal skill
    Tap(guide::kAutoButton, 300, -560),       // 34: the auto-battle button
    Say(0),                                   // 35: the wave is cleared
    Say(0),                                   // 36: the question's talk
    Say(1),                                   // 37: after no
    Say(1),                                   // 38: after yes
    Say(0),                                   // 39: on to the result
}};

// Record 221, by index: the resume's way to the stage list (0 to 3), then the partner battle's drill.
constexpr std::array<StepRow, guide::kPartnerBattleSteps> kPartnerBattle{{
    Tap(guide::kHomeQuest),                       // 0: the home's quest entrance (resume)
    Tap(guide::kQuestMap),                        // 1: the area map (resume)
    Tap(guide::kMapPoint),                        // 2: the map's point (resume)
    Tap(guide::kGoButton),                        // 3: the stage list's go (resume)
    Tap(guide::kChangeButton, -290, -590),        // 4: the change button
    TapTalkAbove(guide::kChangeBox, -225, -165),  // 5: the bench member, dragged onto the third place
    TapTalkAbove(guide::kChangeSure, 0, -300),    // 6: confirm the change
}};

// Record 202, by index.
constexpr std::array<StepRow, guide::kFirstGachaSteps> kFirstGacha{{
    Say(0, 2),                               // 0: the area map again
    Tap(guide::kHireButton, 0, -560),        // 1: the bottom bar's gacha button
    Say(1),                                  // 2: crystals lent (the arrow goes to TopInfo)
    Tap(guide::kGachaDraw, 0, -300),         // 3: draw
    Tap(guide::kGachaResultClose, 0, -340),  // 4: the draw's result
    Tap(guide::kHomeButton, -300, -560),     // 5: the bottom bar's home button
}};

// Record 203, by index.
constexpr std::array<StepRow, guide::kTeamSetUpSteps> kTeamSetUp{{
    Tap(guide::kHomeMenu0, -80, 300),            // 0: the home's first main menu
    TapTalkBelow(guide::kLoungeTeam, -80, 195),  // 1: the lounge menu's team set-up
    Say(0),                                      // 2: the team set-up
    Tap(guide::kTeamSlot),                       // 3: a slot to the character bag
    TapTalkAbove(guide::kBagBox, -130, 260),     // 4: the drawn character
    SwipeTalkBelow(guide::kTeamPage),            // 5: drag a member onto another slot
    Say(1),                                      // 6: switched
    Tap(guide::kTeamClose),                      // 7: close the set-up
    Say(0),                                      // 8
    Say(1),                                      // 9
    Tap(guide::kHomeButton, -288, -590),         // 10: back to the home's main menu
    Say(0),                                      // 11: the last two lines (also the resume's)
    Say(1),                                      // 12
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
    return {
        GuideSample_cpp::Record(guide::kFirstBattle, GuideSample_cpp::kFirstBattle, GuideSample_cpp::kFirstBattleTalks),
        GuideSample_cpp::Record(guide::kExploration, GuideSample_cpp::kExploration, GuideSample_cpp::kExplorationTalks),
        GuideSample_cpp::Record(guide::kPartnerBattle, GuideSample_cpp::kPartnerBattle,
                                GuideSample_cpp::kPartnerBattleTalks),
        GuideSample_cpp::Record(guide::kFirstGacha, GuideSample_cpp::kFirstGacha, GuideSample_cpp::kFirstGachaTalks),
        GuideSample_cpp::Record(guide::kTeamSetUp, GuideSample_cpp::kTeamSetUp, GuideSample_cpp::kTeamSetUpTalks)};
}

std::vector<std::pair<std::int32_t, std::u16string>> SampleGuideTalks() {
    std::vector<std::pair<std::int32_t, std::u16string>> out;
    GuideSample_cpp::Talks(GuideSample_cpp::kFirstBattle, GuideSample_cpp::kFirstBattleTalks, guide::kFirstBattle, out);
    GuideSample_cpp::Talks(GuideSample_cpp::kExploration, GuideSample_cpp::kExplorationTalks, guide::kExploration, out);
    GuideSample_cpp::Talks(GuideSample_cpp::kPartnerBattle, GuideSample_cpp::kPartnerBattleTalks, guide::kPartnerBattle,
                           out);
    GuideSample_cpp::Talks(GuideSample_cpp::kFirstGacha, GuideSample_cpp::kFirstGachaTalks, guide::kFirstGacha, out);
    GuideSample_cpp::Talks(GuideSample_cpp::kTeamSetUp, GuideSample_cpp::kTeamSetUpTalks, guide::kTeamSetUp, out);
    return out;
}

}  // namespace support::sample
