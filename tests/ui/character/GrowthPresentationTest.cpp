// The strengthen and star-up presentations stepped frame by frame: when each step comes, what a tap does in each
// state, and what the result panel shows at the end.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Sprite.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "support/ui/LabelBoxes.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_Character_Animation.h"
#include "ui/home/UI_StoryHint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ani = UI_Character_Animation;
using State = Ani::CS_State;

// Opens a strengthen or star-up presentation on a small made-up store and steps it in frames of 20
// ms, noting the frame at which a condition first holds. A strengthening goes from Ani (the intro)
// through Print (the panel running) to Finish, while a star-up can be left once CanLeave holds.
// `frame` counts the frames stepped through FrameWhen plus those a test adds by hand; frames spent
// in loading, taps and plain t.step calls are not in it. `backs` counts runs of the back action
// handed in at the open.
class GrowthPresentationTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        AudioSys::Inst();
        // A level costs 100 exp throughout, so exp reads as a percentage of the bar: 50 fills it
        // to 0.5, 30 to 0.3.
        for (std::uint16_t lv = 1; lv <= 120; ++lv) {
            TCharLvData row;
            row.lv = lv;
            row.exp = 100;
            GData::mCharLvDic.insert_or_assign(lv, row);
        }
        Row(100, 10, 3, 1);
        Row(101, 10, 4, 1);
        // The higher form grows on a steeper curve.
        TBattleCharData& higher = GData::mBattleCharDic[101];
        higher.hp = {1600, 8000, 10, 150};
        higher.atk = {320, 1400, 10, 40};
        higher.def = {160, 900, 10, 20};
        // Card 300 gets no row in mCharExceedDic, so it has no higher form to change into, and its
        // rarity 9 lies beyond the six stars.
        Row(300, 30, 9, 2);
        TCharExceed exceed;
        exceed.beforeID = 100;
        exceed.afterID = 101;
        GData::mCharExceedDic.insert_or_assign(100, exceed);
        GData::mCommonStrDic.insert_or_assign(50241, TTextData{50241, u"Lv"});
        GData::mCommonStrDic.insert_or_assign(60115, TTextData{60115, u"Rank"});
    }
    // Both screens are closed and get two frames before the hint state and the store are reset, so
    // the rows stay in place while the screens go. The hint screen is closed here because a test
    // can end with it open.
    void TearDown() override {
        Ani::CloseAndDestroy();
        UI_StoryHint::CloseAndDestroy();
        t.step(2);
        UI_StoryHint::ResetState();
        GData::ResetStore();
    }
    // Replaces a row already there, curves included: calling it again for 101 puts the common
    // curves in place of the steeper ones set in SetUp.
    static void Row(std::uint16_t id, std::uint16_t npc, std::uint8_t rare, std::uint8_t sex) {
        TBattleCharData c;
        c.charID = id;
        c.npcID = npc;
        c.picID = npc;
        c.rareVal = rare;
        c.sex = sex;
        c.hp = {1000, 5000, 10, 120};
        c.atk = {200, 900, 10, 30};
        c.def = {100, 600, 10, 15};
        GData::mBattleCharDic.insert_or_assign(id, c);
    }
    static TCharacterData Card(std::uint16_t id, std::uint16_t level, std::uint32_t exp, std::uint8_t rank) {
        TCharacterData c;
        c.CardID = id;
        c.Level = level;
        c.Exp = exp;
        c.Rank = rank;
        return c;
    }
    // The presentation shown; frame 0 is the first frame after its layout loaded.
    Ani& Strengthen(const TCharacterData& before, const TCharacterData& after, std::vector<std::uint16_t> costs,
                    std::uint8_t kind) {
        // The back action captures the fixture, so the presentation has to be closed before the
        // fixture goes; TearDown does that.
        Ani::Inst()->Value_StrengthenAni_Open(
            before, after, std::make_shared<std::vector<std::uint16_t>>(std::move(costs)), kind, [this] { ++backs; });
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and
        // so does not compile in a function that returns one.
        EXPECT_TRUE(t.stepUntil([] { return Ani::Inst()->IsLoaded(); }, 300));
        return *Ani::Inst();
    }
    Ani& StarUp(const TCharacterData& member) {
        Ani::Inst()->Value_StarUpAni_Open(member, [this] { ++backs; });
        EXPECT_TRUE(t.stepUntil([] { return Ani::Inst()->IsLoaded(); }, 300));
        return *Ani::Inst();
    }
    // Made anew for each call, since the driver is bound to the current presentation's root
    // object, and some tests close one and open another.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Ani::Inst()->object()); }
    static std::string S(const std::string& path) { return "UI_Character_Animation/CharacterStrengthen/" + path; }
    static std::string U(const std::string& path) { return "UI_Character_Animation/CharacterStartUp/" + path; }
    std::u16string Text(const std::string& path) { return Ui().text(path); }
    bool Tap() { return Ui().tap("UI_Character_Animation/OnClick_TouchSceen"); }
    // Steps frame by frame (20 ms) until `done` holds; the frame it held at, or -1.
    int FrameWhen(const std::function<bool()>& done, int maxFrames = 1000) {
        // The condition is tested before a step, so one that already holds gives the current frame
        // without moving time. The count goes on from where it stood. After maxFrames steps (20 s
        // by default) the answer is -1, without a last test of the condition.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return frame;
            t.step();
            ++frame;
        }
        return -1;
    }
    void Shot(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
    int backs = 0;
    int frame = 0;
};

// Times a strengthening that gains two levels and two ranks. The bar makes three runs of 1 s
// whatever the distance: 0.5 to full, empty to full, then empty to 0.3, ending at frames 151, 201
// and 251 after the panel. The rank steps follow 0.8 s, or 40 frames, apart: rank 2 at 251, rank 3
// at 291, finish at 331.
TEST_F(GrowthPresentationTest, TwoLevelsAndTwoRanksStepInOnTheirFrames) {
    // Before: level 20 at half a level, rank 1; after: level 22 at 0.3 of a level, rank 3, three materials.
    Ani& ani = Strengthen(Card(100, 20, 50, 1), Card(100, 22, 30, 3), {300, 300, 300}, 1);
    ASSERT_EQ(ani.State(), State::Ani) << "no model to wait for: the intro starts at once";
    EXPECT_EQ(AudioSys::Inst()->mCurrentBGMID, 25);
    EXPECT_TRUE(Ui().activeSelf(S("StrengthenAni")));
    FrameWhen([&] { return frame == 10; });
    Shot("ui_growth_strengthen_intro");
    // The layout's intro hides the stand after its 5 s; the panel opens on the frame after.
    const int print = FrameWhen([&] { return ani.State() == State::Print; });
    EXPECT_EQ(print, 251);
    EXPECT_EQ(Text(S("ExpRun/nowlevel")), u"Lv: 20");
    EXPECT_EQ(Text(S("ExpRun/maxlevel_1")), u"");
    EXPECT_EQ(Text(S("ExpRun/maxlevel_2")), std::u16string(u"70")) << "the cap of rarity 3, shown as a rank-up";
    EXPECT_EQ(Ui().sprite(S("ExpRun/CS_Sprite")), "UIw_17");
    EXPECT_FALSE(Ui().activeSelf(S("ExpRun/LightEff")));
    EXPECT_FLOAT_EQ(Ui().fill(S("ExpRun/LevelBar/Bar")), 0.5f);

    struct Step {
        const char* what;
        int frame;
    };
    std::vector<Step> seen;
    // The calls must come in the order of the events: time moves forward only, so a condition that
    // came true earlier would be logged at the current frame, not at its own.
    auto at = [&](const char* what, const std::function<bool()>& done) {
        seen.push_back({what, FrameWhen(done) - print});
    };
    at("rank-up effect", [&] { return Ui().activeSelf(S("ExpRun/BreakUpEff")); });
    at("bar moves", [&] { return Ui().fill(S("ExpRun/LevelBar/Bar")) > 0.5f; });
    at("level 21", [&] { return ani.RunExpNowLevel() == 21; });
    t.step(10);
    // t.step bypasses the counter, so the ten frames are added by hand. Frame 161 is still short
    // of level 22 at 201, so the next measurement is not disturbed.
    frame += 10;
    Shot("ui_growth_strengthen_midbar");
    at("level 22", [&] { return ani.RunExpNowLevel() == 22; });
    at("level phase done", [&] { return ani.LevelPhaseDone() && ani.RunExpNowRank() == 2; });
    at("rank 3", [&] { return ani.RunExpNowRank() == 3; });
    at("finish", [&] { return ani.State() == State::Finish; });
    // Each timeline event is first counted down on the frame after it was made, so a 1 s event shows on frame
    // 51; the bar's tween writes its first step on the frame after it started.
    const std::vector<Step> expected = {{"rank-up effect", 51}, {"bar moves", 102},        {"level 21", 151},
                                        {"level 22", 201},      {"level phase done", 251}, {"rank 3", 291},
                                        {"finish", 331}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].what);
        EXPECT_EQ(seen[i].frame, expected[i].frame);
    }
    EXPECT_EQ(Text(S("ExpRun/nowlevel")), u"Lv: 22");
    EXPECT_FLOAT_EQ(Ui().fill(S("ExpRun/LevelBar/Bar")), 0.3f);
    EXPECT_EQ(Text(S("ExpRun/percentNum")), u"180 % ") << "two levels less half a level plus 0.3";
    const TBattleCharData row = GFunction::GetBattleCharData(100);
    for (std::uint8_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(Text(S("ExpRun/CharacterInfo/LabelNowS/Now" + n)),
                  engine::text::toUtf16(std::to_string(GFunction::GetCharData(i, row, 22, 3))));
        // The change label leaves ranks out: both levels are taken at rank 1, the rank before. The
        // two ranks gained stand alone in the bonus label, while the current value counts level 22
        // and rank 3 together.
        EXPECT_EQ(Text(S("ExpRun/CharacterInfo/LabelChangeS/Change" + n)),
                  u"(+" +
                      engine::text::toUtf16(std::to_string(GFunction::GetCharData(i, row, 22, 1) -
                                                           GFunction::GetCharData(i, row, 20, 1))) +
                      u")");
        EXPECT_EQ(Text(S("ExpRun/CharacterInfo/LabelBounsS/Bonus" + n)),
                  u"(Rank+" + engine::text::toUtf16(std::to_string(GFunction::GetCharDataRankBonus(i, row, 2))) + u")");
    }
    EXPECT_TRUE(Ui().activeSelf("UI_Character_Animation/T_touch"));
    EXPECT_TRUE(ui_test::LabelsReadWhole(Ani::Inst()->object()));
    Shot("ui_growth_strengthen_finish");
    EXPECT_EQ(backs, 0);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(AudioSys::Inst()->mCurrentBGMID, 2);
}

// Level and rank stay the same and exp goes from 20 to 70, so there is a single bar run and no
// rank step to wait for.
TEST_F(GrowthPresentationTest, NothingGainedRunsOneBarAndFinishesAtItsEnd) {
    Ani& ani = Strengthen(Card(100, 30, 20, 2), Card(100, 30, 70, 2), {300}, 2);
    ASSERT_TRUE(Tap()) << "a tap in the intro opens the panel at once";
    ASSERT_EQ(ani.State(), State::Print);
    frame = 0;
    EXPECT_EQ(Ui().sprite(S("ExpRun/CS_Sprite")), "UIw_18");
    EXPECT_TRUE(Ui().activeSelf(S("ExpRun/LightEff")));
    EXPECT_EQ(Text(S("ExpRun/maxlevel_1")), u"70");
    EXPECT_EQ(Text(S("ExpRun/maxlevel_2")), u"");
    EXPECT_TRUE(ani.WaitEvents().size() == 1 && ani.WaitEvents()[0].Id == 1) << "the material sounds were cancelled";
    const int finish = FrameWhen([&] { return ani.State() == State::Finish; });
    EXPECT_EQ(finish, 99) << "1 s to the bar, 1 s of bar, counted from the tap's second frame";
    EXPECT_EQ(Text(S("ExpRun/percentNum")), u"50 % ");
    EXPECT_EQ(Text(S("ExpRun/CharacterInfo/LabelBounsS/Bonus1")), u"(Rank+0)") << "a bonus for 0 ranks";
    EXPECT_EQ(Text(S("ExpRun/CharacterInfo/LabelChangeS/Change1")), u"(+0)");
}

// The seven rows of the tap table, each reached on its own road.
TEST_F(GrowthPresentationTest, TapTable) {
    // In each row the first tap opens the panel and the second ends the level phase and takes the
    // first rank step. A third, where the row asks for it, completes the second rank step at once
    // or, with a single rank gained, changes nothing.
    struct Case {
        const char* name;
        std::uint8_t ranksAfter;  // before rank 1
        int framesBeforeTap2;     // after the panel opened by the first tap
        bool thirdTap;
        State stateAfter;
        bool bonusDone;
    };
    const Case cases[] = {
        // In the level phase: the bar jumps to the end, the rank phase starts at once.
        {"level phase, two ranks", 3, 120, false, State::Print, false},
        // Third tap with two ranks: the rank phase finishes at once.
        {"rank phase, two ranks", 3, 120, true, State::Finish, true},
        // Third tap with one rank: both phases done, the last step pending: nothing.
        {"last step pending, one rank", 2, 120, true, State::Print, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ani& ani = Strengthen(Card(100, 20, 50, 1), Card(100, 23, 10, c.ranksAfter), {300, 300}, 0);
        ASSERT_EQ(ani.State(), State::Ani);
        ASSERT_TRUE(Tap());
        ASSERT_EQ(ani.State(), State::Print);
        EXPECT_EQ(Ui().sprite(S("ExpRun/CS_Sprite")), "UIw_16") << "kind 0 keeps the layout's stamp";
        // Going from level 20 to 23 takes four bar runs, so 120 frames after the panel opened the
        // level phase is still going, as the next check confirms.
        t.step(c.framesBeforeTap2);
        ASSERT_FALSE(ani.LevelPhaseDone());
        ASSERT_TRUE(Tap());
        EXPECT_TRUE(ani.LevelPhaseDone());
        EXPECT_EQ(ani.RunExpNowLevel(), 23);
        EXPECT_EQ(ani.RunExpNowRank(), 2) << "the first rank step ran at once";
        EXPECT_FLOAT_EQ(Ui().fill(S("ExpRun/LevelBar/Bar")), 0.1f);
        if (c.thirdTap) {
            ASSERT_TRUE(Tap());
        }
        EXPECT_EQ(ani.State(), c.stateAfter);
        EXPECT_EQ(ani.RankPhaseDone(), c.bonusDone);
        EXPECT_EQ(backs, 0);
        if (ani.State() != State::Finish) {
            // The pending 0.8 s steps finish it.
            const int f0 = frame;
            const int done = FrameWhen([&] { return ani.State() == State::Finish; });
            EXPECT_EQ(done - f0, c.ranksAfter == 2 ? 38 : 80) << "one or two 0.8 s steps after the tap";
        }
        ASSERT_TRUE(Tap());
        EXPECT_EQ(backs, 1) << "a tap on the finished panel leaves";
        // The next row needs a fresh presentation from Inst() and a zero count, so this one is
        // closed and given two frames first.
        Ani::CloseAndDestroy();
        t.step(2);
        backs = 0;
    }
}

TEST_F(GrowthPresentationTest, FewerMaterialsRemoveTheirSlotsAndMoreKeepEverySound) {
    Ani& ani = Strengthen(Card(100, 20, 50, 1), Card(100, 20, 60, 1), {300, 300}, 0);
    t.step(2);
    EXPECT_EQ(Ui().find(S("StrengthenAni/Slots"))->transform().childCount(), 2) << "slots 3 to 8 went";
    EXPECT_EQ(Ui().find(S("StrengthenAni/EF00000"))->transform().childCount(), 2);
    EXPECT_EQ(Text(S("StrengthenAni/Panel_TEXT/Talk3")), u"");
    std::vector<std::int32_t> ids;
    for (const Ani::WaitTimeDo& e : ani.WaitEvents()) ids.push_back(e.Id);
    // Material i, counted from 0, has two sounds, 100 + i and 200 + i, listed material by
    // material, and 400 ends the intro. Two materials give 2 * 2 + 1 = 5 events; ten give 10 * 2 +
    // 1 = 21, although the layout has eight slots. Two frames in, none of them has fired yet.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{100, 200, 101, 201, 400}));
    Ani::CloseAndDestroy();
    t.step(2);

    std::vector<std::uint16_t> ten(10, 300);
    Ani& many = Strengthen(Card(100, 20, 50, 1), Card(100, 20, 60, 1), ten, 0);
    t.step(2);
    EXPECT_NE(Ui().find(S("StrengthenAni/Slots/Slot8")), nullptr);
    EXPECT_EQ(many.WaitEvents().size(), 21u) << "two sounds for each of the ten ids, and the intro's end";
}

// The hint list is filled once the panel has finished, so it is the leaving tap that finds it and
// opens the hint screen in place of the back action. mOpenCount belongs to the class, hence the
// comparison with the count taken just before.
TEST_F(GrowthPresentationTest, StoryHintsComeBeforeLeaving) {
    Ani& ani = Strengthen(Card(100, 20, 50, 1), Card(100, 20, 60, 1), {300}, 0);
    ASSERT_TRUE(Tap());
    FrameWhen([&] { return ani.State() == State::Finish; });
    GData::mStageUnlockHintList.push_back(StoryHintContent{});
    const int opened = UI_StoryHint::mOpenCount;
    ASSERT_TRUE(Tap());
    EXPECT_EQ(UI_StoryHint::mOpenCount, opened + 1);
    EXPECT_EQ(backs, 0) << "the back action waits for the hints";
}

// Runs a star-up of card 100 to its higher form 101, first left alone and then with a tap in the
// intro. The panel opens with the old card's cap, the star comes after 1 s and the new values
// after 2.1 s; from then on a tap leaves.
TEST_F(GrowthPresentationTest, StarUpTimesAndTaps) {
    struct Case {
        const char* name;
        bool tapInIntro;
        int panelFrame;
        int starFrame;    // after the panel
        int valuesFrame;  // after the panel
    };
    // 7.5 s by itself (375 frames of 20 ms, counted from the frame after the open, the last one rounding up);
    // the tap's own two frames are not counted.
    for (const Case& c : {Case{"by itself", false, 377, 51, 105}, Case{"tapped", true, 10, 50, 104}}) {
        SCOPED_TRACE(c.name);
        frame = 0;
        Ani& ani = StarUp(Card(100, 40, 0, 2));
        ASSERT_EQ(ani.State(), State::Ani);
        EXPECT_EQ(AudioSys::Inst()->mCurrentBGMID, 25);
        EXPECT_EQ(
            Text(U("CharacterStarUp/Stats/LabelNowS/Now1")),
            engine::text::toUtf16(std::to_string(GFunction::GetCharData(0, GFunction::GetBattleCharData(100), 40, 2))));
        if (c.tapInIntro) {
            t.step(10);
            frame = 10;
            ASSERT_TRUE(Tap());
        }
        // In the tapped row the panel is already open, so this returns 10 without a step. It
        // opened within the tap's uncounted frames, which is why the two later times are one less
        // there: 50 and 104 instead of 51 and 105.
        const int panel = FrameWhen([&] { return ani.State() == State::Print; });
        EXPECT_EQ(panel, c.panelFrame);
        EXPECT_FALSE(Ui().activeSelf(U("StarUpAni")));
        EXPECT_EQ(Text(U("CharacterStarUp/nowlevel")), u"LV: 40");
        EXPECT_EQ(Text(U("CharacterStarUp/maxlevel_1")), u"70");
        EXPECT_TRUE(Ui().activeSelf(U("StarUpEff")));
        const int star = FrameWhen([&] { return Ui().activeSelf(U("StarEff/Star4")); });
        EXPECT_EQ(star - panel, c.starFrame) << "the new card's rarity 4 shows the fourth star";
        ASSERT_TRUE(Tap());
        EXPECT_EQ(backs, 0) << "a tap before 2.1 s does nothing";
        const int values = FrameWhen([&] { return ani.CanLeave(); });
        EXPECT_EQ(values - panel, c.valuesFrame) << "2.1 s";
        // The cap moves from the first label to the second as it rises from 70 at rarity 3 to 80
        // at rarity 4.
        EXPECT_EQ(Text(U("CharacterStarUp/maxlevel_1")), u"");
        EXPECT_EQ(Text(U("CharacterStarUp/maxlevel_2")), u"80");
        const TBattleCharData before = GFunction::GetBattleCharData(100), after = GFunction::GetBattleCharData(101);
        // Labels count from 1 and stats from 0, so Change2 is stat 1. Level 40 and rank 2 carry
        // over to the new form, so the gain comes from the difference between the two rows.
        EXPECT_EQ(Text(U("CharacterStarUp/Stats/LabelChangeS/Change2")),
                  u"(+" +
                      engine::text::toUtf16(std::to_string(GFunction::GetCharData(1, after, 40, 2) -
                                                           GFunction::GetCharData(1, before, 40, 2))) +
                      u")");
        EXPECT_EQ(ani.After().CardID, 101);
        EXPECT_TRUE(Ui().activeSelf("UI_Character_Animation/T_touch"));
        EXPECT_TRUE(ui_test::LabelsReadWhole(Ani::Inst()->object()));
        if (!c.tapInIntro) Shot("ui_growth_starup_result");
        ASSERT_TRUE(Tap());
        EXPECT_EQ(backs, 1);
        Ani::CloseAndDestroy();
        t.step(2);
        backs = 0;
    }
}

// The star follows the rarity of the card after the star-up: 3 lights Star3, while 9 lights none.
// Card 300 has no higher form, and its afterRare of 0 leaves row 101 alone.
TEST_F(GrowthPresentationTest, StarEffectOnlyForRarityOneToSix) {
    struct Case {
        std::uint16_t card;
        std::uint8_t afterRare;
        const char* star;  // the one shown, or none
    };
    const Case cases[] = {{100, 3, "Star3"}, {100, 9, nullptr}, {300, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        if (c.afterRare) Row(101, 10, c.afterRare, 1);
        Ani& ani = StarUp(Card(c.card, 10, 0, 0));
        ASSERT_TRUE(Tap());
        FrameWhen([&] { return ani.CanLeave(); });
        for (int i = 1; i <= 6; ++i) {
            const std::string name = "Star" + std::to_string(i);
            EXPECT_EQ(Ui().activeSelf(U("StarEff/" + name)), c.star && name == c.star) << name;
        }
        Ani::CloseAndDestroy();
        t.step(2);
    }
}

// A form that is weaker in a stat shows the fall with its own sign: "(-n)", not "(+-n)".
TEST_F(GrowthPresentationTest, AStatThatFallsShowsItsSignOnce) {
    TBattleCharData& weaker = GData::mBattleCharDic[101];
    // HP drops below the old form's 1000 and 5000, while attack keeps the steeper curve from
    // SetUp, so one label falls and another rises in the same result.
    weaker.hp = {600, 3000, 10, 80};
    const TBattleCharData before = GData::mBattleCharDic[100];
    Ani& ani = StarUp(Card(100, 40, 0, 2));
    ASSERT_TRUE(Tap());
    FrameWhen([&] { return ani.CanLeave(); });
    const std::int32_t hp = GFunction::GetCharData(0, weaker, 40, 2) - GFunction::GetCharData(0, before, 40, 2);
    ASSERT_LT(hp, 0);
    EXPECT_EQ(Text(U("CharacterStarUp/Stats/LabelChangeS/Change1")),
              u"(-" + engine::text::toUtf16(std::to_string(-hp)) + u")");
    EXPECT_EQ(Text(U("CharacterStarUp/Stats/LabelChangeS/Change2")).substr(0, 2), u"(+") << "the attack rose";
    // The lowest 64-bit value has no positive counterpart in its type, whose highest value is
    // 9223372036854775807, so its text cannot come from negating it as a signed number.
    for (const auto& [gain, text] : {std::pair<std::int64_t, std::u16string>{150, u"(+150)"},
                                     {0, u"(+0)"},
                                     {-429, u"(-429)"},
                                     {std::numeric_limits<std::int64_t>::min(), u"(-9223372036854775808)"}})
        EXPECT_EQ(Ani::GainText(gain), text) << gain;
}

}  // namespace
