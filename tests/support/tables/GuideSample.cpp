#include "support/tables/GuideSample.h"

#include <algorithm>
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

using guide::Box;
using guide::Down;
using guide::Left;
using guide::Points;
using guide::Right;
using guide::Up;

struct StepRow {
    Type type;
    Arrow arrow;
    Points points;
    Box box;
    float talkAt;
    std::uint8_t speaker;
    // The talk lines, in order (none: no talk).
    std::array<const char16_t*, 2> lines;
    const char16_t* target;
    // A sliding arrow's turn where it runs along a drag that is not straight up, down or sideways (0: `points`).
    float slideTurn = 0;
};

constexpr std::size_t LineCount(const StepRow& r) { return r.lines[0] == nullptr ? 0 : r.lines[1] == nullptr ? 1 : 2; }

// The widgets the records point at, as their layouts place them.
constexpr Box kMemberBox{-300, -470, 110, 150};
constexpr Box kSecondMemberBox{-180, -470, 110, 150};
constexpr Box kMemberBoxes[] = {kMemberBox,           kSecondMemberBox,      {-60, -470, 110, 150},
                                {60, -470, 110, 150}, {180, -470, 110, 150}, {300, -470, 110, 150}};
constexpr Box kItemButton{-170, -590, 110, 60};
constexpr Box kBagItem{-200, 260, 120, 120};
constexpr Box kUseButton{140, -380, 180, 64};
constexpr Box kTargetMember{-130, 150, 110, 140};
constexpr Box kCloseBag{0, -380, 180, 64};
constexpr Box kAutoButton{290, -590, 110, 60};
constexpr Box kChangeButton{-290, -590, 110, 60};
constexpr Box kChangeBox{-225, -165, 110, 140};
constexpr Box kChangeSure{0, -300, 180, 64};
constexpr Box kItemSet{0, -370, 200, 70};
constexpr Box kItemSlot{-200, 120, 150, 150};
constexpr Box kItemOk{150, -300, 220, 80};
constexpr Box kStartButton{230, -460, 200, 70};
constexpr Box kHireButton{144, -590, 136, 96};
constexpr Box kHomeButton{-288, -590, 136, 96};
// The crystal count's icon and number together; the gacha screen's hook moves the arrow just right of them.
constexpr Box kGachaCrystals{-222.5, 440, 155, 40};
constexpr Box kGachaDraw{-170, -300, 300, 120};
constexpr Box kGachaResultClose{0, -340, 200, 60};
constexpr Box kHomeMenu0{-250, 300, 200, 96};
// The home's quest button where its slide in ends, and the mode menu's first row in its list.
constexpr Box kHomeQuest{280, -333, 120, 120};
constexpr Box kQuestMap{-160, 340, 300, 190};
// The lounge's menu stands in a strip that the home moves into place: where it comes to rest.
constexpr Box kLoungeTeam{-250, 194, 200, 96};
constexpr Box kTeamClose{-318, 505, 76, 64};
// Those that their screens place as they show, where the tutorial's roads find them: the area map scrolled to its
// first city (the road test's map and the tour's come to rest some 40 apart, and the tip stands where both have the
// point), the team set-up's second place in the team page it lays out, the stage list's stage and the friend list's
// first friend as their rows come in, and the bag's first seat after the sorted-in team.
constexpr Box kMapPoint{-22, -372, 120, 120};
constexpr Box kTeamSlot{-40, 90, 120, 120};
constexpr Box kStageRow{0, 353, 660, 210};
constexpr Box kFriendRow{0, 370, 680, 180};
constexpr Box kBagSeat{-77.5, 236, 140, 142};
constexpr Box kNone{0, 0, 0, 0};

constexpr StepRow Say(std::array<const char16_t*, 2> lines, std::uint8_t speaker = 0) {
    return {ClickAnywhere, NoArrow, Down, kNone, -300, speaker, lines, nullptr};
}
// A talk that goes on by a tap anywhere while it points at what it speaks of, lifted above the mask.
constexpr StepRow Show(const char16_t* target, Box box, std::array<const char16_t*, 2> lines, Points points,
                       std::uint8_t speaker = 0) {
    return {ClickAnywhere, Pointing, points, box, -300, speaker, lines, target};
}
// A step that waits for the player's tap on a screen lifts that screen's widget, with the arrow on it.
constexpr StepRow Tap(const char16_t* target, Box box, const char16_t* line, Points points = Down, float talkAt = 120) {
    return {LiftedOnly, Pointing, points, box, talkAt, 0, {line, nullptr}, target};
}
// A gesture on a widget (a swipe) that the script points at with its own arrow: the widget is lifted above the
// mask, which a talk without one would leave over it.
constexpr StepRow Swipe(const char16_t* target, const char16_t* line, float talkAt = 120) {
    return {LiftedOnly, NoArrow, Down, kNone, talkAt, 0, {line, nullptr}, target};
}

// A drag from the widget: the sliding arrow starts on it and runs the drag's way (`turn`, anticlockwise from up).
constexpr StepRow Drag(const char16_t* target, Box box, const char16_t* line, float turn) {
    return {LiftedOnly, Sliding, Down, box, 470, 0, {line, nullptr}, target, turn};
}

constexpr const char16_t* kFatalSwipe = u"Swipe up on the lifted member to cast its fatal skill.";

// Record 201, in the order the first battle draws its steps.
constexpr std::array<StepRow, guide::kFirstBattleSteps> kFirstBattle{{
    Say({u"Enemies ahead! This is your first battle.", u"Your members fight from the boxes at the bottom."}),
    Say({u"Don't worry, we're right beside you.", nullptr}, 1),
    Tap(guide::kMemberBox, kMemberBox, u"Tap the lifted member to attack."),
    Tap(guide::kMemberBox, kMemberBox, u"Good hit! Tap the member again."),
    Tap(guide::kSecondMemberBox, kSecondMemberBox, u"It's falling! Tap the second member to strike it in the air."),
    Say({u"The first wave is cleared.", u"More enemies are coming."}),
    Say({u"Their blows hurt. Let's guard against them.", nullptr}, 1),
    Swipe(guide::kMemberBox, u"Swipe right on the lifted member to defend."),
    Say({u"A member got hurt. Items help in a pinch.", nullptr}),
    Tap(guide::kItemButton, kItemButton, u"Tap the Item button.", Left),
    Tap(guide::kBagItem, kBagItem, u"Choose the potion.", Down, -300),
    Tap(guide::kUseButton, kUseButton, u"Tap OK to use it.", Down, 300),
    Tap(guide::kTargetMember, kTargetMember, u"Tap the hurt member to heal it.", Right, -300),
    Tap(guide::kCloseBag, kCloseBag, u"Close the bag.", Down, 300),
    Say({u"Your member's skill points are full.", u"Now it can use its fatal skill."}),
    Say({u"A fatal skill is a member's strongest blow.", nullptr}, 1),
    Swipe(guide::kMemberBox, kFatalSwipe),
    Say({u"What a blow!", u"Attack, defend, items and fatal skills: that's a battle."}),
    Say({u"Now finish the enemies off and win the stage.", nullptr}, 1),
}};

// Record 205, by index: two of the resume path (home, quest entrance), then the first battle's end draws from 2.
constexpr std::array<StepRow, guide::kExplorationSteps> kExploration{{
    Tap(guide::kHomeQuest, kHomeQuest, u"Tap Quest to set out."),
    Tap(guide::kQuestMap, kQuestMap, u"Open the adventure map.", Down, -300),
    Tap(guide::kMapPoint, kMapPoint, u"Tap the lit point on the map."),
    Tap(guide::kStageEntry, kStageRow, u"Choose the stage.", Up, -300),
    Tap(guide::kFriendEntry, kFriendRow, u"Choose a friend to come along.", Up, -300),
    Tap(guide::kItemSet, kItemSet, u"Tap Items to take items into the battle."),
    Tap(guide::kItemSlot, kItemSlot, u"Tap an empty item slot."),
    Tap(guide::kBagItemBox, kBagSeat, u"Choose the potion.", Down, -300),
    Tap(guide::kItemOk, kItemOk, u"Tap OK to keep these items."),
    Tap(guide::kStartButton, kStartButton, u"Tap Start to set out."),
    Say({u"Friends lent you their members for this battle.", u"Six members fight together now."}),
    Tap(guide::kMemberBox, kMemberBox, u"Tap the lifted member to attack."),
    Tap(guide::kMemberBox, kMemberBox, u"Tap it again."),
    Say({u"The enemy dropped an item!", nullptr}, 1),
    Say({u"What enemies drop is yours once you win.", nullptr}),
    Tap(guide::kSecondMemberBox, kSecondMemberBox, u"Now attack with the second member."),
    Say({u"Every attack costs action points: watch the bar.", nullptr}),
    Tap(guide::kMemberBox, kMemberBox, u"Attack once more with the first member."),
    Say({u"Well struck!", nullptr}, 1),
    Say({u"Here comes an enemy you can throw into the air.", nullptr}),
    Tap(guide::kMemberBox, kMemberBox, u"Tap the first member to launch it."),
    Tap(guide::kSecondMemberBox, kSecondMemberBox, u"Tap the second member to hit it in the air."),
    Say({u"The wave is cleared.", nullptr}),
    Say({u"One more wave to go.", nullptr}, 1),
    Say({u"Let's try every member's fatal skill.", nullptr}),
    Say({u"Every member's skill points are full.", u"Cast each member's fatal skill in turn."}),
    Say({u"Follow the arrow from box to box.", nullptr}, 1),
    Swipe(guide::kMemberBoxes[0], kFatalSwipe),
    Swipe(guide::kMemberBoxes[1], kFatalSwipe),
    Swipe(guide::kMemberBoxes[2], kFatalSwipe),
    Swipe(guide::kMemberBoxes[3], kFatalSwipe),
    Swipe(guide::kMemberBoxes[4], kFatalSwipe),
    Say({u"One member is left.", nullptr}),
    Swipe(guide::kMemberBoxes[5], u"Swipe up on the last member."),
    Tap(guide::kAutoButton, kAutoButton, u"Tap AUTO and your members fight on their own.", Left),
    Say({u"The wave is cleared.", nullptr}),
    Say({u"One more thing about auto battle.", nullptr}),
    Say({u"Then you fight by hand. Tap AUTO at any time.", nullptr}, 1),
    Say({u"Auto battle stays on. Tap AUTO to take over.", nullptr}, 1),
    Say({u"On to the result!", nullptr}),
}};

// Record 221, by index: the resume's way to the stage list (0 to 3), then the partner battle's drill.
constexpr std::array<StepRow, guide::kPartnerBattleSteps> kPartnerBattle{{
    Tap(guide::kHomeQuest, kHomeQuest, u"Tap Quest to set out."),
    Tap(guide::kQuestMap, kQuestMap, u"Open the adventure map.", Down, -300),
    Tap(guide::kMapPoint, kMapPoint, u"Tap the lit point on the map."),
    Tap(guide::kGoButton, kStageRow, u"Choose the next stage.", Up, -300),
    Tap(guide::kChangeButton, kChangeButton, u"Tap Change to swap a member."),
    // The bench member dragged onto the third place: the arrow runs from it towards that place, up and right.
    Drag(guide::kChangeBox, kChangeBox, u"Drag the bench member onto the third place.", -45),
    Tap(guide::kChangeSure, kChangeSure, u"Tap OK to make the change.", Down, 470),
}};

// Record 202, by index.
constexpr std::array<StepRow, guide::kFirstGachaSteps> kFirstGacha{{
    Say({u"Time to meet a new member.", u"The gacha draws new characters for crystals."}),
    Tap(guide::kHireButton, kHireButton, u"Tap the gacha button."),
    Show(guide::kGachaCrystals, kGachaCrystals, {u"Here are some crystals for your first draw.", nullptr}, Left, 1),
    Tap(guide::kGachaDraw, kGachaDraw, u"Tap Draw 1."),
    Tap(guide::kGachaResultClose, kGachaResultClose, u"Close the result."),
    Tap(guide::kHomeButton, kHomeButton, u"Tap Home to go back."),
}};

// Record 203, by index.
constexpr std::array<StepRow, guide::kTeamSetUpSteps> kTeamSetUp{{
    Tap(guide::kHomeMenu0, kHomeMenu0, u"Tap the lounge.", Down, -300),
    Tap(guide::kLoungeTeam, kLoungeTeam, u"Tap Team setting to set up your team.", Left, -300),
    Say({u"This is your team. Let's add the new member.", nullptr}),
    Tap(guide::kTeamSlot, kTeamSlot, u"Tap the empty place."),
    Tap(guide::kBagBox, kBagSeat, u"Choose the member you just drew.", Down, -300),
    Swipe(guide::kTeamPage, u"Drag your leader onto the new member's place.", -300),
    Say({u"Switched! The places set who fights first.", nullptr}, 1),
    Tap(guide::kTeamClose, kTeamClose, u"Tap Back to close the team set-up.", Up),
    Say({u"Your team is ready.", nullptr}),
    Say({u"Come back to the lounge whenever you want to change it.", nullptr}, 1),
    Tap(guide::kHomeButton, kHomeButton, u"Tap Home."),
    Say({u"That's all for now.", nullptr}),
    Say({u"Have fun on your adventure!", nullptr}, 1),
}};

template <std::size_t N>
TNoviceTeachData Record(std::uint16_t id, const std::array<StepRow, N>& rows, std::uint32_t firstTalk) {
    TNoviceTeachData d{id, {}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StepRow& r = rows[i];
        const auto [x, y] = r.arrow == NoArrow ? std::pair<float, float>{0, 0} : guide::TipOn(r.box, r.points);
        TNoviceTeachStep s{.stepType = r.type,
                           .arrowType = r.arrow,
                           .arrowDirection = r.slideTurn != 0 ? r.slideTurn : static_cast<float>(r.points),
                           .arrowPosX = x,
                           .arrowPosY = y,
                           .tifaPos = r.talkAt,
                           .tifaType = r.speaker};
        if (const std::size_t lines = LineCount(r); lines > 0) {
            s.talkStartIdx = firstTalk + static_cast<std::uint32_t>(i * 10);
            s.talkEndIdx = s.talkStartIdx + static_cast<std::uint32_t>(lines - 1);
        }
        if (r.target) s.targetName[0] = r.target;
        d.stepData.push_back(s);
    }
    return d;
}

template <std::size_t N>
void Talks(const std::array<StepRow, N>& rows, std::uint32_t firstTalk,
           std::vector<std::pair<std::int32_t, std::u16string>>& out) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t k = 0; k < LineCount(rows[i]); ++k)
            out.emplace_back(static_cast<std::int32_t>(firstTalk + i * 10 + k), rows[i].lines[k]);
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
    GuideSample_cpp::Talks(GuideSample_cpp::kFirstBattle, GuideSample_cpp::kFirstBattleTalks, out);
    GuideSample_cpp::Talks(GuideSample_cpp::kExploration, GuideSample_cpp::kExplorationTalks, out);
    GuideSample_cpp::Talks(GuideSample_cpp::kPartnerBattle, GuideSample_cpp::kPartnerBattleTalks, out);
    GuideSample_cpp::Talks(GuideSample_cpp::kFirstGacha, GuideSample_cpp::kFirstGachaTalks, out);
    GuideSample_cpp::Talks(GuideSample_cpp::kTeamSetUp, GuideSample_cpp::kTeamSetUpTalks, out);
    return out;
}

}  // namespace support::sample
