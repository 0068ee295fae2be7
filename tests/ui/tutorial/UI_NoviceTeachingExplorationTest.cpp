// The exploration and guided battle of the first-run tutorial (record 205) on the scripted hook driver: from the
// first battle's hand-over to the auto-battle question, then each answer to the partner battle's record.
#include "data/GPlayerPrefs.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/tutorial/NoviceScriptDriver.h"

namespace ui_novice_exploration_test {

using namespace novice_script_driver;
using NoviceExplorationTest = NoviceScriptDriver;

// Record 205 as the first battle leaves it: one data step in, at the exploration's first step.
void FromTheFirstBattle() {
    T::SetData(GData::mNoviceTeachData.at(guide::kExploration));
    T::mCurrentSubStep = 1;
    T::mCurrentStep = 505;
    T::Step205_005();
}

// At the question: the question's talk (data step 36) is on screen and the box is up.
void AtTheQuestion() {
    T::SetData(GData::mNoviceTeachData.at(guide::kExploration));
    T::mCurrentSubStep = 35;
    T::mCurrentStep = 556;
    T::Step205_056();
    T::NextDataStep();
}

TEST_F(NoviceExplorationTest, TheExplorationWalksItsScreensBattleDrillsAndTimersToTheQuestion) {
    FromTheFirstBattle();
    EXPECT_EQ(T::mCurrentStep, 506);
    EXPECT_EQ(T::mCurrentSubStep, 2);
    Play({
        Hook(205, 507, 506, 2, -1, false),                     // the stage list cannot come before the map's tap
        Hook(205, 506, 507, 2, 1),                             // a point of the area map
        Hook(205, 507, 508, 3, 0),                             // the stage list
        Hook(205, 508, 509, 4, 0),                             // the friend list
        Hook(205, 509, 511, 5, 0),                             // the exploration set-up
        Hook(205, 511, 512, 5, 1),                             // the item set-up opens
        Hook(205, 512, 513, 6, 0), Hook(205, 513, 514, 6, 1),  // to the bag
        Hook(205, 514, 515, 7, 0), Hook(205, 515, 516, 7, 1),  // the item picked
        Hook(205, 516, 520, 8, 0), Hook(205, 520, 521, 9), Hook(205, 521, 20502101, 9, 1),  // the stage starts
    });
    // The check string, stage 1, no friend, team 1 (before the unanswered wait lets the connection go).
    t.step(2);
    EXPECT_EQ(SentOf(7, 6), (std::vector<Bytes>{{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}}));
    Play({
        Hook(205, 20502101, 522, 9, 0),  // its reply
        Hook(205, 522, 523, 9, 1),       // the first round
        Wait(0.9, 523, 9, 1),
        Wait(0.2, 523, 10, 0),  // 1 s later
        Confirm(523, 10),
        Confirm(524, 11),
        Hook(205, 524, 525, 11, 1),  // attack
        Hook(205, 525, 526, 11, 1),  // its end
        Wait(0.7, 526, 11),
        Wait(0.2, 526, 12, 0),  // 0.8 s later
        Hook(205, 526, 527, 12, 1),
        Hook(205, 527, 528, 12),  // the defeated enemy drops its items
        Wait(0.9, 528, 13),
        Confirm(529, 14),
        Hook(205, 529, 530, 15),  // an event of the adventure map wins the race
        Confirm(530, 15),         // the talk's confirmation then does nothing
        Hook(205, 530, 531, 15, 1),
        Hook(205, 531, 532, 16),
        Confirm(533, 17),
        Hook(205, 533, 534, 17, 1),
        Hook(205, 534, 535, 17),
        Wait(0.9, 535, 18),
        Confirm(536, 19),
        Confirm(537, 20),
        Hook(205, 537, 538, 20, 1),
        Hook(205, 538, 539, 20, 1),  // launched for 0.5 s
        Wait(0.3, 539, 20, 1),
        Wait(0.1, 539, 21, 0),  // 0.8 of the rise
        Hook(205, 539, 540, 21, 1),
        Hook(205, 540, 541, 22),  // the wave is cleared
        Confirm(542, 23),
        Confirm(543, 24),
        Confirm(543, 24),  // the wave ends; no hook names 543
        Hook(205, 543, 543, 24, -1, false),
        Wait(2.9, 543, 24),
        Wait(0.2, 544, 25),  // 3 s later
        Confirm(544, 25),
        Confirm(545, 26),
        Confirm(546, 27),
        Hook(205, 546, 546, 27, 1),  // the first member's fatal skill
        Wait(1.1, 547, 28, 0),
        Hook(205, 547, 547, 28, 1),
        Wait(1.1, 548, 29, 0),
        Hook(205, 548, 548, 29, 1),
        Wait(1.1, 549, 30, 0),
        Hook(205, 549, 549, 30, 1),
        Wait(1.1, 550, 31, 0),
        Hook(205, 550, 550, 31, 1),
        Wait(1.1, 551, 32, 0),
        Confirm(552, 33),
        Hook(205, 552, 553, 33, 1),  // the last member's
        Hook(205, 553, 554, 34),     // a turn's talk ends
        Hook(205, 554, 555, 34, 1),  // the auto-battle button
        Hook(205, 555, 556, 35, 0),  // the wave is cleared
        Confirm(557, 36),
        Confirm(558, 36),
    });
    EXPECT_TRUE(UI_MsgBox::Inst()->IsShow());
    t.step(2);
    EXPECT_TRUE(SentOf(7, 1).empty());
}

// The lent item fills the battle's first item slot; without it the slot keeps what it held and the script goes on.
TEST_F(NoviceExplorationTest, TheItemSetUpsOkFillsTheFirstBattleItemSlotWhenTheLentItemIsThere) {
    FromTheFirstBattle();
    const TItemData lent = GFunction::SearchItemInBagByItemID(1);
    ASSERT_EQ(lent.ItemId, 1);
    for (const bool inBag : {true, false}) {
        SCOPED_TRACE(inBag);
        if (!inBag) T::RemoveNoviceTeamMemberData();
        GData::PlayerBattleItemBag[0] = {7, 3};
        T::mCurrentSubStep = 8;
        T::mCurrentStep = 520;
        EXPECT_TRUE(T::CheckNovice(205, 520));
        EXPECT_EQ(T::mCurrentStep, 521);
        EXPECT_EQ(T::mCurrentSubStep, 9);
        const TBattleItemData want = inBag ? TBattleItemData{lent.Index, 1} : TBattleItemData{7, 3};
        EXPECT_EQ(GData::PlayerBattleItemBag[0].bagIndex, want.bagIndex);
        EXPECT_EQ(GData::PlayerBattleItemBag[0].itemCount, want.itemCount);
    }
}

// Yes draws 38 then 39, no 37 then 39; each keeps its answer and hands over to the partner battle's record.
TEST_F(NoviceExplorationTest, EachAnswerToTheAutoBattleQuestionDrawsItsTalksAndLoadsThePartnerBattle) {
    struct Case {
        bool yes;
        std::int32_t first;
    };
    for (const Case c : {Case{true, 38}, Case{false, 37}}) {
        SCOPED_TRACE(c.yes);
        AtTheQuestion();
        ASSERT_EQ(T::mCurrentStep, 558);
        ASSERT_EQ(T::mCurrentSubStep, 36);
        GPlayerPrefs::IsAiOn(!c.yes);
        if (c.yes)
            T::Step205_057Y1({});
        else
            T::Step205_057N1({});
        EXPECT_EQ(GPlayerPrefs::IsAiOn(), c.yes);
        EXPECT_EQ(T::mCurrentSubStep, c.first);
        T::NextDataStep();
        EXPECT_EQ(T::mCurrentSubStep, 39);
        EXPECT_EQ(T::mCurrentStep, 558);
        T::NextDataStep();
        EXPECT_EQ(T::mCurrentStep, 221999);
        EXPECT_EQ(T::mCurrentData.id, guide::kPartnerBattle);
        EXPECT_EQ(T::mCurrentSubStep, 3);
        EXPECT_FALSE(Blocked());
        t.step(2);
    }
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{4, 255}, {4, 255}}));
}

// The drill's arrow walks over the six member boxes, one fatal skill each.
TEST_F(NoviceExplorationTest, TheFatalSkillArrowVisitsTheSixMemberBoxesInOrder) {
    T::SetData(GData::mNoviceTeachData.at(guide::kExploration));
    T::mCurrentSubStep = 24;
    T::mCurrentStep = 543;
    T::Step205_043();
    t.stepFor(3.1);
    ASSERT_EQ(T::mCurrentStep, 544);
    T::NextDataStep();
    T::NextDataStep();
    T::NextDataStep();
    ASSERT_EQ(T::mCurrentStep, 546);
    const engine::SceneObject* arrow = T::Inst()->mArrows.mArrowFatalRoot.get();
    ASSERT_NE(arrow, nullptr);
    const std::vector<std::pair<float, float>> boxes{{T::BATTLE_ARROW_X, -190},
                                                     {T::BATTLE_ARROW_X, -315},
                                                     {T::BATTLE_ARROW_X, -440},
                                                     {-280, -190},
                                                     {-280, -315},
                                                     {-280, -440}};
    for (std::size_t member = 0; member < boxes.size(); ++member) {
        SCOPED_TRACE(member);
        EXPECT_TRUE(arrow->activeSelf());
        EXPECT_EQ(arrow->transform().localPosition().x, boxes[member].first);
        EXPECT_EQ(arrow->transform().localPosition().y, boxes[member].second);
        EXPECT_TRUE(T::CheckNovice(205, T::mCurrentStep));
        EXPECT_FALSE(arrow->activeSelf());
        t.stepFor(1.1);
        if (member == 4) T::NextDataStep();  // the talk before the last member
    }
    EXPECT_EQ(T::mCurrentStep, 553);
}

}  // namespace ui_novice_exploration_test
