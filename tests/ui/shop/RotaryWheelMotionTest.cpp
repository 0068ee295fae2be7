// The prize wheels' turn: the acceleration to top speed, the rest angles of the slots, the stop on the target, the
// skip; the roulette's slots and start button; and the exhibition wheel's prizes: its columns, its rolls, its
// shuffle and its settings.

#include "engine/testkit/ScriptedRandom.h"
#include "ui/shop/RotaryExhibitionPrizes.h"
#include "ui/shop/RotarySlots.h"
#include "ui/shop/RotaryWheelMotion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using Motion = RotaryWheelMotion;
using Phase = RotaryPhase;
using engine::testkit::ScriptedRandom;

// Steps the prize wheels frame by frame with scripted random numbers, so that angles, slots and
// phases can be worked out by hand. A turn goes from Start through repeated Step calls:
// acceleration, slowing towards a target angle, then rest, with the angle falling below zero as
// the wheel turns. RunToRest drives whole turns for the test that judges the stop. The later tests
// leave the motion aside and check which slot shows which prize, which group a roll wins and which
// entered settings may apply. The motion tests share this frame length, so their times are frame
// counts times 1/45 s.
constexpr float kFrame = 1.0f / 45.0f;

// Start takes no random source, so both scripted values are drawn inside Step: 0.5 is the place
// within the slot and 3 the number of full turns. They must be used up when the acceleration ends,
// since slowing heads for a target made from them.
TEST(RotaryWheelMotionTest, ReachesTopSpeedAfterAboutOnePointFourFourSecondsAndATurnedThousandSixtyDegrees) {
    Motion wheel(Motion::Kind::Roulette);
    ScriptedRandom rolls{0.5, 3};
    wheel.Start(0);
    int frames = 0;
    while (wheel.mCurrentPhase == Phase::RolletStartAccelerate) {
        EXPECT_FALSE(wheel.Step(kFrame, rolls));
        ++frames;
    }
    EXPECT_EQ(wheel.mCurrentPhase, Phase::RolletStartDecelerate);
    // About 65 frames: 65 / 45 = 1.444 s. The tolerance of 0.03 s leaves room for one frame (0.022
    // s) more or less.
    EXPECT_NEAR(frames * kFrame, 1.44f, 0.03f);
    EXPECT_NEAR(-wheel.mCurrentRotation_Z, 1060.0f, 10.0f);
    EXPECT_FLOAT_EQ(wheel.mCurrentRotationSpeed, Motion::SPEED_ROTATION_MAX);
    // The way of the slowing is measured from this saved angle, so it has to be the angle at which
    // the phase changed.
    EXPECT_FLOAT_EQ(wheel.mSmoothStartRotation, wheel.mCurrentRotation_Z);
    EXPECT_EQ(rolls.remaining(), 0u);
    // The rest angle is drawn before the turns.
    ASSERT_EQ(rolls.calls().size(), 2u);
    EXPECT_EQ(rolls.calls()[0].op, "range");
    EXPECT_EQ(rolls.calls()[1].op, "next");
}

// The roulette's values fit -45 * slot + 20 - 40 * f: f 0.5 is the slot's centre and f 0 or 1 lies
// 20 degrees to either side. Slot 0 with f 0 would be +20 and is given as -340, a turn lower. The
// exhibition's fit -30 * (slot + f): slot 3 with 0.5 gives -105, slot 11 with 0.95 gives -358.5.
TEST(RotaryWheelMotionTest, RestAnglesOfTheSlots) {
    struct Case {
        Motion::Kind kind;
        int slot;
        float f;
        float rest;
    };
    const Case cases[] = {
        {Motion::Kind::Roulette, 0, 0.5f, 0.0f},     {Motion::Kind::Roulette, 0, 0.0f, -340.0f},
        {Motion::Kind::Roulette, 0, 1.0f, -20.0f},   {Motion::Kind::Roulette, 5, 0.5f, -225.0f},
        {Motion::Kind::Roulette, 7, 1.0f, -335.0f},  {Motion::Kind::Exhibition, 11, 0.95f, -358.5f},
        {Motion::Kind::Exhibition, 0, 0.05f, -1.5f}, {Motion::Kind::Exhibition, 3, 0.5f, -105.0f},
    };
    for (const Case& c : cases) {
        const float rest = c.kind == Motion::Kind::Roulette ? Motion::IndexToRotaion(c.slot, c.f)
                                                            : Motion::IndexToRotaionOffset(c.slot, c.f);
        EXPECT_NEAR(rest, c.rest, 1e-3f) << "slot " << c.slot << " f " << c.f;
    }
    // The start is rounded down to a whole turn, then the rest angle and the turns are taken off:
    // -1059 / 360 is -2.94, floored to -3 turns or -1080, and -1080 - 340 - 1080 = -2500. Rounding
    // down keeps the target ahead in the direction of turning.
    EXPECT_FLOAT_EQ(Motion::GetTargetRotation(-1059.0f, -340.0f, 3), -1080.0f - 340.0f - 1080.0f);
    EXPECT_FLOAT_EQ(Motion::GetTargetRotation(-10.0f, 0.0f, 4), -360.0f - 1440.0f);
}

// Turns a started wheel until it rests; the number of steps that reported the stop.
int RunToRest(Motion& wheel, ScriptedRandom& rolls, float& slowingDistance, int& slowingFrames) {
    // Counted over both loops below, so a stop reported a second time gives 2 and fails the
    // caller's check for 1.
    int stops = 0;
    slowingFrames = 0;
    // The cap of 2000 frames, about 44 s, turns a wheel that never rests into a failed check
    // instead of an endless loop.
    for (int frame = 0; frame < 2000 && wheel.IsMoving(); ++frame) {
        // The phase is read before the step, so the step that ends the slowing is counted and the
        // one that enters it is not.
        if (wheel.mCurrentPhase == Phase::RolletStartDecelerate) ++slowingFrames;
        if (wheel.Step(kFrame, rolls)) ++stops;
    }
    // Angles fall during a turn, so the start minus the target is a positive way.
    slowingDistance = wheel.mSmoothStartRotation - wheel.mTargetRotation;
    // Ten more steps on a wheel at rest must report nothing new.
    for (int frame = 0; frame < 10; ++frame)
        if (wheel.Step(kFrame, rolls)) ++stops;
    return stops;
}

TEST(RotaryWheelMotionTest, TheRouletteRestsExactlyOnItsTargetOnceTheExhibitionWhereItsLastStepPutIt) {
    struct Case {
        Motion::Kind kind;
        int slot;
        double f;
        int turns;
        float restInTurn;  // the final angle modulo a turn
        float slowingSeconds;
    };
    const Case cases[] = {
        {Motion::Kind::Roulette, 0, 0.5, 3, 0.0f, 5.0f},
        {Motion::Kind::Roulette, 5, 0.0, 4, -205.0f, 5.0f},
        {Motion::Kind::Exhibition, 11, 0.95, 3, -358.5f, 5.0f},
        {Motion::Kind::Exhibition, 4, 0.05, 4, -121.5f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " turns " << c.turns);
        Motion wheel(c.kind);
        ScriptedRandom rolls{c.f, static_cast<double>(c.turns)};
        wheel.Start(c.slot);
        float distance = 0;
        int slowingFrames = 0;
        EXPECT_EQ(RunToRest(wheel, rolls, distance, slowingFrames), 1);
        EXPECT_EQ(wheel.mCurrentPhase, Phase::RolletStopped);
        // The way is what is left of the current turn (up to 360), the size of the rest angle (up
        // to 360) and 3 or 4 whole turns: at least 1080, at most 360 + 360 + 1440 = 2160.
        EXPECT_GE(distance, 1080.0f);
        EXPECT_LE(distance, 2160.0f);
        if (c.kind == Motion::Kind::Roulette) {
            EXPECT_EQ(wheel.mCurrentRotation_Z, wheel.mTargetRotation);
        } else {
            // The exhibition wheel is not set onto its target: it may rest up to half a degree
            // short of it or past it. The check after this one bounds the overshoot, which this
            // condition alone would let through.
            EXPECT_TRUE(std::fabs(wheel.mCurrentRotation_Z - wheel.mTargetRotation) < 0.5f ||
                        wheel.mCurrentRotation_Z <= wheel.mTargetRotation);
            EXPECT_NEAR(wheel.mCurrentRotation_Z, wheel.mTargetRotation, 0.5f);
        }
        // Brings the target into -360 up to, but not including, 0. For -2725 the floor is -8
        // turns, so -2725 + 2880 = 155, and 155 - 360 = -205. A rest angle of 0 comes out as -360,
        // which the next line turns back into 0.
        const float inTurn = wheel.mTargetRotation - std::floor(wheel.mTargetRotation / 360.0f) * 360.0f - 360.0f;
        EXPECT_NEAR(inTurn == -360.0f ? 0.0f : inTurn, c.restInTurn, 0.01f);
        EXPECT_GT(slowingFrames * kFrame, 3.0f);
        EXPECT_LT(slowingFrames * kFrame, 9.0f);
    }
}

TEST(RotaryWheelMotionTest, SlowingLastsLongerOverALongerWay) {
    // The shortest way (1080 degrees) takes about 4.1 s; the longest (2160) about 8.4 s.
    struct Case {
        float fromAngle;
        float rest;
        int turns;
        float seconds;
    };
    // The first case starts on a whole turn and adds three: from -360 to -1440, a way of 1080. The
    // second has almost a full turn left, almost a full rest angle and four turns: from -1 to
    // -2159, a way of 2158.
    for (const Case& c : {Case{-360.0f, 0.0f, 3, 4.1f}, Case{-1.0f, -359.0f, 4, 8.4f}}) {
        Motion wheel(Motion::Kind::Roulette);
        // The slowing phase is set up by hand, without Start or the acceleration, so that the
        // start angle and with it the way are exact. The phase, both angles, the start speed and
        // the target must all be set before the first Step.
        wheel.mCurrentPhase = Phase::RolletStartDecelerate;
        wheel.mCurrentRotation_Z = wheel.mSmoothStartRotation = c.fromAngle;
        wheel.mSmoothStartSpeed = Motion::SPEED_ROTATION_MAX;
        wheel.mTargetRotation = Motion::GetTargetRotation(c.fromAngle, c.rest, c.turns);
        // An empty script is enough, because both draws belong to the time before the slowing.
        ScriptedRandom none;
        int frames = 0;
        while (wheel.IsMoving() && frames < 2000) {
            wheel.Step(kFrame, none);
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, c.seconds, 0.25f) << "way " << c.fromAngle - wheel.mTargetRotation;
    }
}

TEST(RotaryWheelMotionTest, ASkipGoesStraightToTheResultOnTheRouletteOnly) {
    Motion wheel(Motion::Kind::Roulette);
    ScriptedRandom rolls{0.5, 3};
    wheel.OnSkipEvent();  // at rest: nothing
    EXPECT_EQ(wheel.mCurrentPhase, Phase::RolletStopped);
    wheel.Start(2);
    for (int i = 0; i < 10; ++i) wheel.Step(kFrame, rolls);
    // The angle just before the skip is kept, because the result is worked out from it and not
    // from where a full acceleration would have ended.
    const float before = wheel.mCurrentRotation_Z;
    wheel.OnSkipEvent();
    EXPECT_EQ(wheel.mCurrentPhase, Phase::RolletSkipToResult);
    EXPECT_TRUE(wheel.Step(kFrame, rolls));
    EXPECT_EQ(wheel.mCurrentPhase, Phase::RolletStopped);
    // Slot 2 at f 0.5 rests at -90. From an angle of -25, for example, the floor gives -360 and
    // the result is -360 - 90 - 1080 = -1530, the same target rule as for a turn that is not
    // skipped.
    EXPECT_FLOAT_EQ(wheel.mCurrentRotation_Z, std::floor(before / 360.0f) * 360.0f - 90.0f - 3 * 360.0f);
    EXPECT_FALSE(wheel.Step(kFrame, rolls));

    Motion exhibition(Motion::Kind::Exhibition);
    exhibition.Start(0);
    // The exhibition wheel ignores the skip and stays in its acceleration.
    exhibition.OnSkipEvent();
    EXPECT_EQ(exhibition.mCurrentPhase, Phase::RolletStartAccelerate);
}

using Prizes = RotaryExhibitionPrizes;

TEST(RotaryExhibitionPrizesTest, RollsDrawTheirGroupsByTheDefaultChances) {
    Prizes prizes;
    // Running sums of the default chances: 1, 1 + 50 = 51, 51 + 100 = 151, up to 10000. A roll
    // wins the first group whose sum is at least the roll, so 51 is still group 1 and 52 is group
    // 2; past the last sum there is no group and the answer is -1.
    EXPECT_EQ(prizes.FinalRates(), (Prizes::Counts{1, 51, 151, 401, 901, 1601, 2501, 3601, 4901, 6401, 8101, 10000}));
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {51, 1}, {52, 2}, {9999, 11}, {10000, 11}, {10001, -1}};
    for (auto [r, group] : cases) EXPECT_EQ(prizes.GroupForRoll(r), group) << "r " << r;
    // The roll covers 1..10000, both ends.
    ScriptedRandom rolls{10000, 1};
    EXPECT_EQ(Prizes::DrawRoll(rolls), 10000);
    EXPECT_EQ(Prizes::DrawRoll(rolls), 1);
    // The range call's upper end is exclusive, so 10001 is what lets 10000 be rolled; with 10000
    // there the last value could not come up.
    EXPECT_EQ(rolls.calls()[0].args, (std::vector<double>{1, 10001}));
}

TEST(RotaryExhibitionPrizesTest, TheShuffleTakesEachColumnOnceAndTheStopIsTheFirstSlotOfTheGroup) {
    Prizes prizes;
    // A column already taken is drawn again: the second 3 and the second 0 are passed over, so 14
    // rolls fill 12 slots.
    ScriptedRandom rolls{3, 3, 0, 11, 0, 5, 1, 2, 4, 6, 7, 8, 9, 10};
    prizes.Shuffle(rolls);
    EXPECT_EQ(prizes.ScatterList(), (std::vector<int>{3, 0, 11, 5, 1, 2, 4, 6, 7, 8, 9, 10}));
    for (int c = 0; c < 12; ++c) EXPECT_EQ(prizes.ColumnIndexToPrizeGroup(c), c);
    // Slot 1 holds column 0 and slot 2 holds column 11; with one slot for each group, the column
    // number is also the group number.
    EXPECT_EQ(prizes.FirstSlotOfGroup(0), 1);
    EXPECT_EQ(prizes.FirstSlotOfGroup(11), 2);
    EXPECT_EQ(prizes.FirstSlotOfGroup(-1), -1);

    // Two slots of the first prize, none of the last: the lower-numbered slot of the two is the stop.
    prizes.SetLists({2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {1, 50, 100, 250, 500, 700, 900, 1100, 1300, 1500, 3599, 0});
    // Columns are handed out to the groups in order by their slot counts: columns 0 and 1 go to
    // group 0, column 2 to group 1, and so on, which leaves column 11 to group 10.
    EXPECT_EQ(prizes.ColumnIndexToPrizeGroup(0), 0);
    EXPECT_EQ(prizes.ColumnIndexToPrizeGroup(1), 0);
    EXPECT_EQ(prizes.ColumnIndexToPrizeGroup(11), 10);
    EXPECT_EQ(prizes.FirstSlotOfGroup(0), 1);  // slot 1 shows column 0, slot 4 column 1
    EXPECT_EQ(prizes.FirstSlotOfGroup(11), -1);
    // The sum already reaches 10000 at group 10 (6401 + 3599), so the group without a slot can
    // never be rolled.
    EXPECT_EQ(prizes.GroupForRoll(10000), 10);
}

TEST(RotaryExhibitionPrizesTest, SettingsApplyOnlyWithTwelveSlotsAndTenThousandBasisPointsNoneNegative) {
    using Texts = std::array<std::u16string_view, 12>;
    const Texts ones{u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1"};
    const Texts rates{u"1", u"50", u"100", u"250", u"500", u"700", u"900", u"1100", u"1300", u"1500", u"1700", u"1899"};
    struct Case {
        const char* what;
        Texts nums;
        Texts rates;
        int countTotal, rateTotal;
        bool countRight, rateRight;
    };
    Texts twoAndZero = ones;
    twoAndZero[0] = u"2";
    twoAndZero[11] = u"0";
    Texts ratesForTwoAndZero = rates;
    ratesForTwoAndZero[10] = u"3599";  // group 11's 1899 moves to group 10; its own input is ignored
    Texts eleven = ones;
    // Text that is not a number counts as no slot, and the group's chance drops out with it: 12 -
    // 1 = 11 slots and 10000 - 250 = 9750.
    eleven[3] = u" x";
    Texts negativeCount = ones;
    // The total stays 12 (-1 + 3 + 10), so only the rule against negative values can refuse it.
    // Group 0's chance of 1 is left out as well, giving 9999.
    negativeCount[0] = u"-1";
    negativeCount[1] = u"3";
    Texts negativeRate = rates;
    // -100 + 151 equals the usual 1 + 50, so the total is still 10000 and the sign alone makes the
    // chances wrong.
    negativeRate[0] = u"-100";
    negativeRate[1] = u"151";
    Texts padded = rates;
    padded[11] = u" +1899 ";
    const Case cases[] = {
        {"defaults", ones, rates, 12, 10000, true, true},
        {"two and zero", twoAndZero, ratesForTwoAndZero, 12, 10000, true, true},
        {"eleven slots", eleven, rates, 11, 9750, false, false},
        {"negative count", negativeCount, rates, 12, 9999, false, false},
        {"negative chance", ones, negativeRate, 12, 10000, true, false},
        {"blanks and sign", ones, padded, 12, 10000, true, true},
    };
    for (const Case& c : cases) {
        const Prizes::SettingsCheck check = Prizes::CheckSettings(c.nums, c.rates);
        EXPECT_EQ(check.countTotal, c.countTotal) << c.what;
        EXPECT_EQ(check.rateTotal, c.rateTotal) << c.what;
        EXPECT_EQ(check.countRight, c.countRight) << c.what;
        EXPECT_EQ(check.rateRight, c.rateRight) << c.what;
        EXPECT_EQ(check.Applicable(), c.countRight && c.rateRight) << c.what;
    }
    const auto twoZero = Prizes::CheckSettings(twoAndZero, ratesForTwoAndZero);
    // The entered 1899 is replaced by 0, since the group has no slots.
    EXPECT_EQ(twoZero.rates[11], 0);
    EXPECT_EQ(twoZero.nums[11], 0);
    // A number too large for an int yields no value rather than a wrapped one. A minus sign does
    // parse, so refusing negatives is left to CheckSettings.
    EXPECT_FALSE(Prizes::ParseInput(u"99999999999").has_value());
    EXPECT_FALSE(Prizes::ParseInput(u"").has_value());
    EXPECT_EQ(Prizes::ParseInput(u"-7"), -7);
}

TEST(RotarySlotsTest, SlotsShowTheirEntriesAndWonEntriesStopOnTheirSlots) {
    std::vector<TRotaryItemInfo> items;
    for (std::uint8_t k = 0; k < 8; ++k)
        items.push_back({static_cast<std::uint8_t>(9), static_cast<std::uint8_t>(20 + k)});
    // The standard wheel: slot i shows entry i with its own ids.
    for (int slot = 0; slot < 8; ++slot) {
        const auto card = RotarySlots::CardOfSlot(1, items, slot);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->entry, slot);
        EXPECT_EQ(card->lookup.groupId, 9);
        EXPECT_EQ(RotarySlots::SlotOfEntry(1, slot), slot);
    }
    // An event wheel: entries by position, the group fixed by the position.
    const int entries[8] = {4, 1, 5, 2, 6, 3, 7, 0};
    const int groups[8] = {4, 2, 4, 3, 4, 3, 4, 1};
    for (int slot = 0; slot < 8; ++slot) {
        const auto card = RotarySlots::CardOfSlot(2, items, slot);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->entry, entries[slot]) << "slot " << slot;
        // The list gives group 9 for every entry, but on this wheel the position decides: entry 0
        // is group 1, entry 1 group 2, entries 2 and 3 group 3, the rest group 4.
        EXPECT_EQ(card->lookup.groupId, groups[slot]) << "slot " << slot;
        EXPECT_EQ(card->lookup.itemId, 20 + entries[slot]);
        EXPECT_EQ(RotarySlots::SlotOfEntry(2, entries[slot]), slot);
    }
    EXPECT_EQ(RotarySlots::SlotOfEntry(2, 0), RotarySlots::INDEX_FIRST_PRIZE);
    EXPECT_EQ(RotarySlots::SlotOfEntry(2, 4), 0);
    EXPECT_EQ(RotarySlots::SlotOfEntry(1, 5), 5);
    EXPECT_EQ(RotarySlots::SlotOfEntry(2, 8), -1);
    EXPECT_EQ(RotarySlots::SlotOfEntry(1, 8), -1);
    EXPECT_EQ(RotarySlots::EntryOf(items, 23, 9), 3);
    // Item id and group must both match; item 23 is in the list, but under group 9.
    EXPECT_EQ(RotarySlots::EntryOf(items, 23, 4), -1);

    // A short list leaves the slots past its end empty; a long one keeps eight.
    const std::vector<TRotaryItemInfo> three(items.begin(), items.begin() + 3);
    EXPECT_FALSE(RotarySlots::CardOfSlot(1, three, 3));
    EXPECT_TRUE(RotarySlots::CardOfSlot(2, three, 3));   // entry 2
    EXPECT_FALSE(RotarySlots::CardOfSlot(2, three, 0));  // entry 4
    std::vector<TRotaryItemInfo> ten = items;
    ten.resize(10);
    EXPECT_TRUE(RotarySlots::KeepWheelSize(ten));
    EXPECT_EQ(ten.size(), 8u);
    // The result tells whether anything was cut, so a second call on the list of eight answers
    // false.
    EXPECT_FALSE(RotarySlots::KeepWheelSize(ten));
}

TEST(RotarySlotsTest, TheStartButtonByTheFreeSpinCounters) {
    using S = RotarySlots::EStartState;
    struct Case {
        std::uint8_t current, total;
        std::uint32_t next;
        double stamp, now;
        S state;
        const char* sprite;
    };
    // The wait runs from the stamp: with 60 s from 100.0, 159.0 is still waiting and 160.5 is
    // free. Used-up spins come first, whatever the time, and a count above the total is treated
    // like one equal to it.
    const Case cases[] = {
        {1, 3, 0, 100.0, 100.5, S::Free, "UIw_67"},    {1, 3, 60, 100.0, 159.0, S::Waiting, "UIw_68"},
        {1, 3, 60, 100.0, 160.5, S::Free, "UIw_67"},   {3, 3, 0, 100.0, 500.0, S::AllUsed, "UIw_69"},
        {4, 3, 0, 100.0, 500.0, S::AllUsed, "UIw_69"},
    };
    for (const Case& c : cases) {
        const S state = RotarySlots::StartState(c.current, c.total, c.next, c.stamp, c.now);
        EXPECT_EQ(state, c.state) << int(c.current) << "/" << int(c.total) << " at " << c.now;
        EXPECT_STREQ(RotarySlots::StartSprite(state), c.sprite);
    }
    EXPECT_EQ(RotarySlots::CountText(1, 3), "2/3");
    // The text shows the spins left, total minus used, and stops at 0 instead of showing 3 - 4 =
    // -1.
    EXPECT_EQ(RotarySlots::CountText(4, 3), "0/3");
}

}  // namespace
