// The story player: its commands, its text, taps and auto mode, its stage and actors, and where a story ends.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/CameraEff.h"
#include "present/VibrateEff.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_Chapter.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"
#include "ui/home/UI_StoryHint.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/story/Com_AvgActorController.h"
#include "ui/system/UI_Help.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui_story_test {

// The effect number is stored as a plain 16-bit value, so a test can also send a command the enum
// does not name, as the "unknown command" case does with 40.
TAvgEvent Ev(EAvgEffType eff, std::vector<std::int32_t> p) {
    return TAvgEvent{0, static_cast<std::uint16_t>(eff), std::move(p)};
}
// A last id of 0 means a single text: Line(0, 1) gives {0, 0, 1, 1, 0}, while Line(0, 1000, 1002)
// covers three texts. The fifth parameter stays 0 here; a test that wants another character's name
// on the plate builds its Talk with Ev.
TAvgEvent Line(std::int32_t actor, std::int32_t first, std::int32_t last = 0) {
    return Ev(EAvgEffType::Talk, {actor, 0, first, last == 0 ? first : last, 0});
}

void Text(std::int32_t id, std::u16string text, std::uint16_t talkMs = 0) {
    GData::mTextDataDic.insert_or_assign(id, TDemoTextData{id, std::move(text), talkMs});
}

// The player and its stage from their layouts, with a cast of picture characters 501 to 503 named Aki, Ben and
// Cleo, and a few lines of text.
class StoryTest : public ui_test::ScreenCaptureTest {
protected:
    // Without a backend nothing is captured; StoryCaptureTest passes a CaptureBackend through
    // here.
    explicit StoryTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : ScreenCaptureTest(std::move(backend)) {}

    // The text store and the state of the player and the hint window are static and outlive a
    // test, so they are reset before anything is loaded. The texts go in after that reset, which
    // would otherwise wipe them.
    void SetUp() override {
        GData::ResetStore();
        UI_AvgMode::ResetState();
        UI_StoryHint::ResetState();
        // A stage story's end runs the stage's next event: none here, whatever an earlier test left.
        GStageMgr::ClearProcEvtList();
        // The layouts are installed before the two load tasks, and each load settles before the
        // next starts, so player and stage are both there when a test body begins.
        ui_test::InstallLayouts(t);
        Run(UI_AvgMode::Inst()->LoadUI());
        Run(UI_AvgModeBg::Inst()->LoadUI());
        const char16_t* names[] = {u"Aki", u"Ben", u"Cleo"};
        for (int i = 0; i < 3; ++i) {
            TCharStrData name;
            name.charID = static_cast<std::uint16_t>(501 + i);
            name.charName = names[i];
            GData::mCharStrDic.insert_or_assign(name.charID, name);
        }
        GData::mRoleData.roleName = u"Mira";
        GData::mCommonStrDic.insert_or_assign(50252, TTextData{50252, u"Answer"});
        for (int id = 1; id <= 9; ++id) Text(id, u"line " + std::u16string(1, static_cast<char16_t>(u'0' + id)));
    }
    // A story left running is stopped and given three steps to wind down before the state under it
    // is reset. IsExist is asked first, so Inst() is not called when there is no player.
    void TearDown() override {
        if (UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying) UI_AvgMode::Inst()->StopAvg();
        t.step(3);
        UI_AvgMode::ResetState();
        UI_StoryHint::ResetState();
        GData::ResetStore();
    }

    // Steps the engine until the started task has settled, at most 300 steps. The ASSERT returns
    // from this helper alone: the test is marked as failed, but its caller carries on.
    void Run(FrameTask task) {
        FrameTaskManager::StartFrameTaskEx(std::move(task));
        ASSERT_TRUE(ui_test::SettleFrameTasks(t, 300));
    }
    UI_AvgMode& Avg() { return *UI_AvgMode::Inst(); }
    UI_AvgModeBg& Stage() { return *UI_AvgModeBg::Inst(); }

    // The order of the cast gives the actor numbers: the first entry is actor 10, the second 11,
    // the third 12. With {501, 502, 503}, a line spoken by actor 12 is therefore Cleo's.
    static TAvgData Script(std::vector<TAvgEvent> events, std::vector<std::uint16_t> cast = {}) {
        TAvgData d;
        d.avgID = 77;
        d.initBgPicID = 1;
        d.actorAy = std::move(cast);
        d.avgEventAy = std::move(events);
        return d;
    }
    // Started from memory and run up to its first wait.
    void Play(TAvgData data, EAvgType type = EAvgType::Crusade) {
        // The wait also ends when no frame task is left, so a script that finishes or is refused
        // straight away does not use up the 300 steps. Tests that need a running story check
        // IsPlaying afterwards.
        FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvgData(std::move(data), type, 0));
        ASSERT_TRUE(t.stepUntil([this] { return Avg().IsPlaying || FrameTaskManager::FrameTaskCount() == 0; }, 300));
    }
    // Stopping takes some frames, so a story counts as over when it is neither playing nor still
    // stopping. A test that starts several stories waits for this between them, because a start
    // during a running story is ignored.
    bool Ended() const { return !UI_AvgMode::Inst()->IsPlaying && !UI_AvgMode::Inst()->IsStoping(); }
    void WaitEnd() {
        ASSERT_TRUE(t.stepUntil([this] { return Ended(); }, 500));
    }
    // Past the cool-down and the fade-in, the line typed out, then one tap.
    void Advance() {
        // A tap during the cool-down has no effect, hence the wait before it. The result of the
        // wait is not checked: after 200 steps the tap is made anyway.
        t.stepUntil([this] { return Avg().BtnNextLockTick() <= 0.0f && !CameraEff::Inst()->IsEffing(); }, 200);
        // Text left in TalkText means the line is still being typed, and a tap would then merely
        // complete it. Finishing it first makes the single tap below move the story on.
        if (!Avg().TalkText().empty()) Avg().UpdateTalk(true);
        Avg().NextStepClick();
    }
    // Gives an empty string while there is no chat label, so a comparison fails cleanly instead of
    // reading through a null pointer.
    std::u16string Shown() { return Avg().ChatLabel() ? Avg().ChatLabel()->text() : u""; }
};

TEST_F(StoryTest, AScriptWithEveryCommandPlaysToItsEnd) {
    Text(10, u"go on");
    Text(11, u"stay");
    // The numbers beside the events are positions counted from 1, which is how Select and
    // GoToEvent name their targets. NowStep is an index counted from 0, so position 12 is index
    // 11.
    const std::vector<TAvgEvent> events = {
        Ev(EAvgEffType::ShowActor, {10, 1, 1}),          // 1
        Ev(EAvgEffType::Emotion, {10, 0, 1, 1, 1, 1}),   // 2
        Ev(EAvgEffType::ParticleEffect, {3, 0}),         // 3
        Ev(EAvgEffType::ChangeBgm, {2}),                 // 4
        Ev(EAvgEffType::SoundEffect, {5}),               // 5
        Ev(EAvgEffType::L2DSpParts, {10, 1, 50}),        // 6
        Line(10, 1),                                     // 7
        Ev(EAvgEffType::SpecialPic, {3}),                // 8
        Ev(EAvgEffType::ChangeBgPic, {2, 0}),            // 9
        Ev(EAvgEffType::CameraEff, {6, 255, 255, 255}),  // 10
        Ev(EAvgEffType::Movement, {10, 3, 5, 200, 0}),   // 11
        Ev(EAvgEffType::Select, {2, 10, 14, 11, 13}),    // 12
        Line(0, 2),                                      // 13: not reached
        Ev(EAvgEffType::GoToEvent, {16}),                // 14
        Line(0, 3),                                      // 15: jumped over
        Ev(EAvgEffType::ChangeAvg, {0}),                 // 16: a story that does not exist
    };
    Play(Script(events, {501}));
    ASSERT_TRUE(Avg().IsPlaying);
    // The line stands at position 7, index 6. A Talk moves the index past itself when its last
    // page shows, which gives 7.
    EXPECT_EQ(Avg().NowStep(), 7) << "the chained commands ran up to the line";
    EXPECT_TRUE(Stage().Actor(10)->IsShown());
    Advance();
    // The picture, the background change, the flash and the movement take their own time after the
    // tap, so the choice is waited for and not expected at once.
    ASSERT_TRUE(t.stepUntil([this] { return Avg().SelectPanel()->activeSelf(); }, 400));
    // A Select keeps the index on itself while it waits: position 12 is index 11.
    EXPECT_EQ(Avg().NowStep(), 11);
    // The parameters {2, 10, 14, 11, 13} are a count followed by pairs of text id and target.
    // Option 0 is text 10, "go on", and leads to position 14; option 1 would lead to 13.
    Avg().AvgSelect(0);
    Advance();
    // The choice jumps to 14, which jumps to 16, whose fade-out ends in a story without events.
    WaitEnd();
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_Crusade) ShowUI"));
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
}

TEST_F(StoryTest, CommandsEitherChainOrHoldTheStory) {
    struct Case {
        const char* name;
        TAvgEvent evt;
        bool chains;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"emotion", Ev(EAvgEffType::Emotion, {10, 0, 1, 1, 1, 1}), true},
        {"particle", Ev(EAvgEffType::ParticleEffect, {0, 0}), true},
        {"music", Ev(EAvgEffType::ChangeBgm, {3}), true},
        {"sound", Ev(EAvgEffType::SoundEffect, {4}), true},
        {"face value", Ev(EAvgEffType::L2DSpParts, {10, 0, 50}), true},
        {"unknown command", Ev(static_cast<EAvgEffType>(40), {1}), true},
        {"too few parameters", Ev(EAvgEffType::Movement, {10, 1}), true},
        {"show", Ev(EAvgEffType::ShowActor, {10, 7, 1}), false},
        {"special picture", Ev(EAvgEffType::SpecialPic, {2}), false},
        {"background fade", Ev(EAvgEffType::ChangeBgPic, {2, 1}), false},
        {"camera fade", Ev(EAvgEffType::CameraEff, {1}), false},
        {"movement", Ev(EAvgEffType::Movement, {10, 3, 0, 500, 0}), false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The background fade has to have a picture to hold the story: without one preloaded, a
        // change of background is set at once and the story goes on.
        RMSPreLoadMgr::AddResObj(
            "BG0001", engine::AssetRef<engine::render::Texture2D>::make("BG0001", engine::render::Texture2D::white()));
        Play(Script({Line(0, 1), c.evt, Line(0, 2)}, {501}));
        ASSERT_TRUE(Avg().IsPlaying);
        Advance();
        // A Talk moves the index past itself once its last page shows.
        EXPECT_EQ(Avg().NowStep() == 3, c.chains) << "step " << Avg().NowStep();
        // The commands that hold must still let go by themselves: no further tap is made during
        // these 400 steps.
        ASSERT_TRUE(t.stepUntil([this] { return Avg().NowStep() == 3; }, 400)) << "every command ends";
        Avg().StopAvg();
        WaitEnd();
    }
}

TEST_F(StoryTest, ATalkOverThreeTextsWithTwoPagesTakesFourAdvances) {
    Text(1000, u"first");
    Text(1001, u"second a<p/>second b");
    Text(1002, u"third");
    Play(Script({Line(0, 1000, 1002), Line(0, 5)}));
    const std::vector<std::u16string> expected = {u"[FFFFFF]first[-]", u"[FFFFFF]second a[-]", u"[FFFFFF]second b[-]",
                                                  u"[FFFFFF]third[-]", u"[FFFFFF]line 5[-]"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        Avg().UpdateTalk(true);
        EXPECT_EQ(Shown(), expected[i]);
        EXPECT_EQ(Avg().NowStep(), i < 3 ? 0 : static_cast<std::int32_t>(i) - 2);
        if (i + 1 < expected.size()) Advance();
    }
    EXPECT_EQ(Avg().ChatObjects().size(), 5u) << "every line has its bubble";
    Advance();
    WaitEnd();
}

TEST_F(StoryTest, TapsFinishTheLineThenAdvanceButNotInTheCoolDownOrInAuto) {
    // At 0.05 s a character, 80 characters take about 4 s to type. That outlasts the fade-in and
    // the cool-down, so the first tap still finds an unfinished line.
    Text(1, std::u16string(80, u'a'));
    Play(Script({Line(0, 1), Line(0, 2), Line(0, 3)}));
    t.stepUntil([] { return !CameraEff::Inst()->IsEffing(); }, 200);
    t.stepUntil([this] { return Avg().BtnNextLockTick() <= 0.0f; }, 50);
    ASSERT_FALSE(Avg().TalkText().empty()) << "still typing";
    Avg().NextStepClick();
    EXPECT_EQ(Shown(), u"[FFFFFF]" + std::u16string(80, u'a') + u"[-]") << "the first tap shows the whole line";
    EXPECT_EQ(Avg().NextTalkEff()->alpha(), 1.0f);
    Avg().NextStepClick();
    EXPECT_EQ(Avg().ChatObjects().size(), 2u) << "the second tap advances";
    // The line is completed by hand so that the cool-down is the one thing left that can hold back
    // the next tap.
    Avg().UpdateTalk(true);
    Avg().NextStepClick();
    EXPECT_EQ(Avg().ChatObjects().size(), 2u) << "within 0.3 s nothing happens";
    // Sixteen steps of 0.02 s are 0.32 s, just past the cool-down of 0.3 s. The ignored tap
    // further down is therefore due to auto mode and not to the cool-down.
    t.step(16);
    Avg().BtnAutoClick();
    EXPECT_EQ(Avg().ChatObjects().size(), 2u);
    Avg().NextStepClick();
    EXPECT_EQ(Avg().ChatObjects().size(), 2u) << "taps do nothing in auto mode";
    // Auto mode measures its wait on mGameMSec, which the test moves by hand: after 999 ms the
    // line still stands, and 1 ms more brings the next one.
    GData::mGameMSec += 999;
    t.step();
    EXPECT_EQ(Avg().ChatObjects().size(), 2u) << "a finished line stays 1 s of game clock";
    GData::mGameMSec += 1;
    t.step();
    EXPECT_EQ(Avg().ChatObjects().size(), 3u);
    Avg().BtnSkipClick();
    WaitEnd();
    EXPECT_TRUE(UI_AvgMode::mIsAutoAvg) << "the auto switch outlives the story";
}

TEST_F(StoryTest, TheTypewriterTypesMarkupWholeAndReadsSpeedTags) {
    // The doubled backslash puts a backslash and an n into the text, not a line break. The
    // typewriter adds the two as one unit, as it does with the colour tags.
    Text(1, u"ab<cps=10/>cd\\ne");
    Text(2, u"xy<cps=abc/>z");
    Play(Script({Line(0, 1), Line(0, 2)}));
    std::vector<std::u16string> steps;
    std::vector<float> speeds;
    // Each UpdateTalk(false) types one unit, and the speed is noted beside the text it belongs to.
    // The limit of 20 keeps a typewriter that never finishes from hanging the test.
    while (!Avg().TalkText().empty() && steps.size() < 20) {
        Avg().UpdateTalk(false);
        steps.push_back(Shown());
        speeds.push_back(Avg().TextDisplaySpeed());
    }
    const std::vector<std::u16string> expected = {u"[FFFFFF]",         u"[FFFFFF]a",           u"[FFFFFF]ab",
                                                  u"[FFFFFF]abc",      u"[FFFFFF]abcd",        u"[FFFFFF]abcd\\n",
                                                  u"[FFFFFF]abcd\\ne", u"[FFFFFF]abcd\\ne[-]", u"[FFFFFF]abcd\\ne[-]"};
    // The last two entries are equal: one call types the closing [-], and one more empties
    // TalkText and sets the speed back without changing the label.
    EXPECT_EQ(steps, expected);
    EXPECT_FLOAT_EQ(speeds[2], 0.05f);
    // <cps=10/> asks for ten characters a second, so 1 / 10 = 0.1 s each. The tag is taken in the
    // same call that types the c, which is why the change shows at index 3 and not in a step of
    // its own.
    EXPECT_FLOAT_EQ(speeds[3], 0.1f) << "the rest types at a tenth of a second";
    EXPECT_FLOAT_EQ(speeds.back(), 0.05f) << "the end of the line sets the speed back";
    // Typed by the physics step: 0.1 s a step after the tag.
    Advance();
    Avg().UpdateTalk(true);
    EXPECT_EQ(Shown(), u"[FFFFFF]xyz[-]") << "a malformed tag is typed as text and cleared at the end";
}

TEST_F(StoryTest, AChoiceOfTwoEchoesTheOptionAndJumps) {
    Text(20, u"left");
    Text(21, u"right");
    // Option 0 shows text 20 and leads to position 3; option 1 shows text 21 and leads to position
    // 4, which is Line(0, 3).
    Play(Script({Ev(EAvgEffType::Select, {2, 20, 3, 21, 4}), Line(0, 1), Line(0, 2), Line(0, 3)}));
    ASSERT_TRUE(Avg().SelectPanel()->activeSelf());
    EXPECT_TRUE(Avg().IsClickLocked());
    // The option buttons are found by name under the panel. The layout has a button for a third
    // option too, and it must be inactive when the choice has two.
    auto active = [this](int j) {
        return Avg().SelectPanel()->transform().find("btnSelect_" + std::to_string(j))->object().activeSelf();
    };
    EXPECT_TRUE(active(0));
    EXPECT_TRUE(active(1));
    EXPECT_FALSE(active(2));
    Avg().AvgSelect(1);
    EXPECT_EQ(Shown(), u"[FFF568]right[-]") << "the answering voice's colour, at once";
    EXPECT_EQ(Avg().TalkerNameLabel()->text(), u"Answer");
    Advance();
    EXPECT_EQ(Avg().NowStep(), 4) << "position 4 shown, the index past it";
    Avg().UpdateTalk(true);
    EXPECT_EQ(Shown(), u"[FFFFFF]line 3[-]");
    // The chosen option is cleared once its jump is done, so it cannot answer a later choice.
    EXPECT_EQ(Avg().SelID(), -1);
}

TEST_F(StoryTest, AChoiceLeadingToAnotherChoiceShowsItsOwnOptions) {
    Text(20, u"one");
    Text(21, u"two");
    // The one option of the first choice leads to position 2, the second choice, at index 1. The
    // index stays there because the new choice holds the story.
    Play(Script({Ev(EAvgEffType::Select, {1, 20, 2}), Ev(EAvgEffType::Select, {2, 20, 3, 21, 3}), Line(0, 1)}));
    Avg().AvgSelect(0);
    Advance();
    EXPECT_EQ(Avg().NowStep(), 1);
    EXPECT_TRUE(Avg().SelectPanel()->activeSelf()) << "the second choice waits for its own tap";
    EXPECT_EQ(Avg().SelID(), -1);
}

TEST_F(StoryTest, NamesColoursAndWhoTalks) {
    // The three ShowActor events go on at once, so Play returns with Cleo's line showing and row 0
    // can be checked without an advance.
    Play(Script({Ev(EAvgEffType::ShowActor, {10, 1, 0}), Ev(EAvgEffType::ShowActor, {11, 1, 1}),
                 Ev(EAvgEffType::ShowActor, {12, 1, 2}), Line(12, 1), Line(0, 2), Line(1, 3), Line(5, 4),
                 Ev(EAvgEffType::Talk, {11, 0, 5, 5, 503})},
                {501, 502, 503}));
    struct Row {
        std::u16string name;
        bool plate;
        std::vector<bool> talking;
    };
    const std::vector<Row> rows = {{u"Cleo", true, {false, false, true}},
                                   {u"", false, {false, false, false}},
                                   {u"Mira", true, {false, false, false}},
                                   {u"???", true, {false, false, false}},
                                   {u"Cleo", true, {false, true, false}}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Avg().TalkerNameLabel()->text(), rows[r].name);
        EXPECT_EQ(Avg().NamePlate()->activeSelf(), rows[r].plate);
        for (int i = 0; i < 3; ++i) {
            const engine::Color c = Stage().Actor(10 + i)->Texture()->color();
            // The one who talks has a texture colour with red at full 1.0; the others are dimmed
            // below it.
            EXPECT_EQ(c.r == 1.0f, rows[r].talking[static_cast<std::size_t>(i)]) << "member " << i;
        }
        if (r + 1 < rows.size()) Advance();
    }
}

TEST_F(StoryTest, AKeyLinkOpensItsHelpEntryAndOtherTapsAdvance) {
    Text(1, u"[key=7]the rules[/key] and more words after the link");
    Play(Script({Line(0, 1), Line(0, 2)}));
    t.stepUntil([this] { return Avg().BtnNextLockTick() <= 0.0f && !CameraEff::Inst()->IsEffing(); }, 200);
    // The whole line has to be on the label before its links can be searched, and the two steps
    // let it be laid out.
    Avg().UpdateTalk(true);
    t.step(2);
    engine::Label* label = Avg().ChatLabel();
    ASSERT_NE(label, nullptr);
    engine::Camera* ui = WidgetUtil::CameraFor2DUI();
    const auto corners = label->worldCorners();
    // The label's own link boxes say where the linked words are; the tap goes through the input system.
    engine::Vec3 link{}, plain{};
    bool foundLink = false, foundPlain = false;
    // Probes a grid of 20 rows by 100 columns from the top left corner of the label, and keeps the
    // first point whose key is 7.
    for (int row = 0; row < 20; ++row) {
        for (int i = 0; i < 100; ++i) {
            const float fx = static_cast<float>(i) / 100.0f, fy = static_cast<float>(row) / 20.0f;
            const engine::Vec3 p{corners[0].x + (corners[2].x - corners[0].x) * fx,
                                 corners[1].y - (corners[1].y - corners[0].y) * fy, 0.0f};
            const bool isLink = label->keyAt(p) == u"7";
            if (isLink && !foundLink) link = p, foundLink = true;
        }
    }
    // A point near the left end, a hair above the bottom edge of the label. The test checks that
    // no key lies there before it relies on it.
    plain = {corners[0].x + 10.0f * (corners[2].x - corners[0].x) / 630.0f, corners[0].y + 0.001f, 0.0f};
    foundPlain = label->keyAt(plain).empty();
    ASSERT_TRUE(foundLink);
    ASSERT_TRUE(foundPlain);
    // The label's corners are world positions while the input takes screen positions, so the point
    // goes through the camera that draws the UI.
    const engine::Vec3 at = ui->worldToScreenPoint(link);
    t.input().tap(at.x, at.y);
    t.step(3);
    EXPECT_TRUE(UI_Help::ExistAndVisible()) << "help entry 7 of group 32";
    EXPECT_EQ(Avg().ChatObjects().size(), 1u) << "and the story stays";
    UI_Help::CloseHelp();
    // The help window gets 20 steps to go away, so that the next tap reaches the story and not the
    // window.
    t.step(20);
    const engine::Vec3 away = ui->worldToScreenPoint(plain);
    t.input().tap(away.x, away.y);
    t.step(3);
    EXPECT_EQ(Avg().ChatObjects().size(), 2u) << "a tap beside the link advances";
}

TEST_F(StoryTest, CameraEffectsRunTheirTimesAndContinueOnce) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> p;
        float secs;  // until the story goes on
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"fade without colour", {1}, 2.0f},
        {"blinds", {2, 10, 20, 30}, 3.0f},
        {"shake", {3}, 0.2f},
        {"vibrate with b 0", {4, 50, 0, 0}, 1.3f},
        {"flash", {6, 255, 255, 255}, 0.8f},
        {"flash ex", {7, 255, 200, 1000}, 1.4f},
        {"none", {0}, 0.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(Script({Line(0, 1), Ev(EAvgEffType::CameraEff, c.p), Line(0, 2)}));
        Advance();
        // The count starts after Advance has set off the effect, and each frame stands for 0.02 s:
        // the blinds' 3.0 s are about 150 frames. The tolerance of 0.2 s is ten frames.
        const int start = static_cast<int>(engine::clock().frameCount());
        ASSERT_TRUE(t.stepUntil([this] { return Avg().NowStep() == 3; }, 400));
        const float took = static_cast<float>(static_cast<int>(engine::clock().frameCount()) - start) * 0.02f;
        EXPECT_NEAR(took, c.secs, 0.2f);
        if (c.p[0] == 7) {
            EXPECT_EQ(CameraEff::Inst()->RectColor().r, 1.0f);
        }
        // Another 0.6 s is given so that an effect that calls the story on a second time would be
        // noticed.
        t.step(30);
        EXPECT_EQ(Avg().NowStep(), 3) << "continued once";
        Avg().StopAvg();
        WaitEnd();
    }
}

TEST_F(StoryTest, AContinuousVibrationRunsBetweenTwoEventsAndTheNextCastStopsIt) {
    // Kind 5 works as a switch and does not hold the story: the first one turns the vibration on
    // and the line follows at once, the second turns it off.
    Play(Script({Ev(EAvgEffType::CameraEff, {5, 50, 0, 0}), Line(0, 1), Ev(EAvgEffType::CameraEff, {5, 50, 0, 0}),
                 Line(0, 2)}));
    VibrateEff* vib = Stage().CameraVibrate();
    ASSERT_NE(vib, nullptr);
    EXPECT_GT(vib->TimeDuration(), 0.0f) << "on";
    Advance();
    EXPECT_EQ(vib->TimeDuration(), 0.0f) << "the second switches it off";
    Avg().StopAvg();
    WaitEnd();
    // This story is stopped with its vibration still on, so the next one begins with that left
    // over. Its kind 4 vibration has to end by itself for the index to reach 2.
    Play(Script({Ev(EAvgEffType::CameraEff, {5, 50, 0, 0}), Line(0, 1)}));
    Avg().StopAvg();
    WaitEnd();
    Play(Script({Ev(EAvgEffType::CameraEff, {4, 50, 0, 0}), Line(0, 1)}, {501}));
    ASSERT_TRUE(t.stepUntil([this] { return Avg().NowStep() == 2; }, 200))
        << "after the cast preload the vibration starts afresh and ends";
}

TEST_F(StoryTest, ActorsShowMoveAndTalkAsTheirKindsSay) {
    // The lines stand at the odd positions and the commands between them at the even ones, so each
    // finished command adds 2 to NowStep: 3, 5, 7 and 9.
    Play(Script({Line(0, 1), Ev(EAvgEffType::ShowActor, {10, 1, 1}), Line(0, 2), Ev(EAvgEffType::ShowActor, {10, 7, 1}),
                 Line(0, 3), Ev(EAvgEffType::ShowActor, {10, 9, 1}), Line(0, 4),
                 Ev(EAvgEffType::Movement, {11, 1, 0, 1000, 0}), Line(0, 5)},
                {501, 502}));
    Com_AvgActorController* a = Stage().Actor(10);
    Advance();
    EXPECT_EQ(Avg().NowStep(), 3) << "Show goes on at once";
    EXPECT_EQ(a->ActorPos(), 1);
    Advance();
    EXPECT_EQ(Avg().NowStep(), 3);
    // Twenty steps are 0.4 s, inside the fade of 0.5 s. The six steps that follow make it 0.52 s,
    // and the story has gone on.
    t.step(20);
    EXPECT_EQ(Avg().NowStep(), 3) << "FadeIn waits for its 0.5 s";
    t.step(6);
    EXPECT_EQ(Avg().NowStep(), 5);
    // Taken before the drop starts, since the drop is measured against it: kind 9 leaves the actor
    // one unit lower and hidden.
    const float y = a->transform().localPosition().y;
    Advance();
    EXPECT_EQ(a->ActorPos(), -1) << "off stage from the start of the drop";
    t.step(16);
    EXPECT_NEAR(a->transform().localPosition().y, y - 1.0f, 0.01f);
    EXPECT_FALSE(a->IsShown());
    EXPECT_EQ(Avg().NowStep(), 7);
    Advance();
    // Member 1 moves up and down with curve 0 and no delay: the story goes on 0.2 s after the start.
    EXPECT_EQ(Avg().NowStep(), 7);
    t.step(11);
    EXPECT_EQ(Avg().NowStep(), 9);
}

TEST_F(StoryTest, CommandsForMissingActorsOrPositionsGoOn) {
    // The cast has one member, so 5 and 14 name nobody. The others ask a present actor for
    // position 3 or movement kind 9, or say a text that is empty. None of them may leave the story
    // stuck.
    const std::vector<TAvgEvent> bad = {
        Ev(EAvgEffType::ShowActor, {5, 1, 1}),       Ev(EAvgEffType::ShowActor, {14, 1, 1}),
        Ev(EAvgEffType::ShowActor, {10, 1, 3}),      Ev(EAvgEffType::Movement, {14, 1, 0, 0, 0}),
        Ev(EAvgEffType::Movement, {10, 9, 0, 0, 0}), Ev(EAvgEffType::Talk, {0, 0, 900, 900, 0}),
    };
    Text(900, u"");
    std::vector<TAvgEvent> events = bad;
    events.push_back(Line(0, 1));
    Play(Script(events, {501}));
    // The empty Talk is the sixth event, index 5. It shows like any other line, so the index is
    // past it at 6 and the story waits for a tap.
    EXPECT_EQ(Avg().NowStep(), 6) << "the bad commands went on, the empty line shows and waits";
    EXPECT_EQ(Avg().TalkText(), u"[FFFFFF][-]");
    Advance();
    Avg().UpdateTalk(true);
    EXPECT_EQ(Shown(), u"[FFFFFF]line 1[-]");
}

TEST_F(StoryTest, JumpsOutsideTheListAndTheEndCommandStopTheStory) {
    for (const TAvgEvent& evt :
         {Ev(EAvgEffType::GoToEvent, {0}), Ev(EAvgEffType::GoToEvent, {9}), Ev(EAvgEffType::EndAvg, {})}) {
        Play(Script({Line(0, 1), evt, Line(0, 2)}));
        Advance();
        WaitEnd();
    }
}

TEST_F(StoryTest, TheEndGoesWhereTheStoryTypeSays) {
    struct Case {
        EAvgType type;
        bool indicatorLeft;
    };
    for (const Case& c : {Case{EAvgType::Normal, false}, Case{EAvgType::StageStory, true},
                          Case{EAvgType::Crusade, false}, Case{EAvgType::Memory, false}}) {
        SCOPED_TRACE(int(c.type));
        Play(Script({Line(0, 1)}), c.type);
        t.stepUntil([] { return !CameraEff::Inst()->IsEffing(); }, 100);
        Avg().BtnSkipClick();
        WaitEnd();
        EXPECT_EQ(QuickLoadingEff::NowIsLoading(), c.indicatorLeft);
        // The stage story leaves the loading indicator on, so it is ended here; otherwise the next
        // case would start with it and fail its own check.
        QuickLoadingEff::LoadingEnd();
        t.step(2);
    }
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_Crusade) ShowUI"));
}

TEST_F(StoryTest, AStartWhileAStoryIsOnScreenIsIgnored) {
    Play(Script({Line(0, 1)}));
    // The two scripts differ in length and type, so one event and Crusade prove that the first
    // story is still the one held.
    FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvgData(Script({Line(0, 2), Line(0, 3)}), EAvgType::Normal, 0));
    t.step(3);
    EXPECT_EQ(Avg().AvgData().avgEventAy.size(), 1u);
    EXPECT_EQ(Avg().AvgType(), EAvgType::Crusade);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "ignored"));
}

TEST_F(StoryTest, StoryHintsShowOneMessageATapThenRunTheBackAction) {
    GData::mStageUnlockHintList = {{501, u"first unlock"}, {502, u"second unlock"}};
    int back = 0;
    // Opening takes over the queued hints and empties the shared list. A hint added while the
    // window is open therefore waits in the list for the next opening.
    UI_StoryHint::Value_OpenMsg([&back] { ++back; });
    EXPECT_TRUE(GData::mStageUnlockHintList.empty());
    ASSERT_TRUE(t.stepUntil([] { return UI_StoryHint::Inst()->IsLoaded(); }, 100));
    EXPECT_EQ(UI_StoryHint::Inst()->ContentLabel()->text(), u"first unlock");
    GData::mStageUnlockHintList = {{503, u"later"}};
    UI_StoryHint::Inst()->TouchMaskClick();
    EXPECT_EQ(UI_StoryHint::Inst()->ContentLabel()->text(), u"second unlock");
    // The tap after the last message runs the back action within the call itself, so the count is
    // checked before any step; the window is gone two steps later.
    UI_StoryHint::Inst()->TouchMaskClick();
    EXPECT_EQ(back, 1);
    t.step(2);
    EXPECT_FALSE(UI_StoryHint::IsExist());
    EXPECT_EQ(GData::mStageUnlockHintList.size(), 1u) << "queued while open: kept for the next opening";
    UI_StoryHint::Value_OpenMsg({});
    ASSERT_TRUE(t.stepUntil([] { return UI_StoryHint::Inst()->IsLoaded(); }, 100));
    UI_StoryHint::Inst()->TouchMaskClick();
    t.step(2);
    EXPECT_FALSE(UI_StoryHint::IsExist()) << "no back action: closed all the same";
}

// Pictures drawn here: a sky-to-grass background and two flat figures.
engine::AssetRef<engine::render::Texture2D> Picture(const std::string& name, int w, int h,
                                                    std::function<std::array<std::uint8_t, 4>(int, int)> at) {
    auto tex = engine::render::Texture2D::create(w, h, 4, false);
    // Four bytes a pixel, row after row: in a picture 64 wide, pixel (1, 2) starts at byte (2 * 64
    // + 1) * 4 = 516. Row 0 is the top, which is why the sky has the small y values.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = at(x, y);
            for (int k = 0; k < 4; ++k)
                rgba[static_cast<std::size_t>((y * w + x) * 4 + k)] = c[static_cast<std::size_t>(k)];
        }
    tex->loadRawData(rgba.data(), rgba.size());
    tex->apply();
    return engine::AssetRef<engine::render::Texture2D>::make(name, tex);
}

// The card's end action never runs inside the opener's own step: it runs once, when the card has closed.
TEST_F(StoryTest, TheChapterCardEndsTheLoadingIndicatorAndGoesOnOnceItHasClosed) {
    // The indicator is switched on by hand, so that opening the card has something to end.
    QuickLoadingEff::LoadingStart(u"");
    t.step(2);
    ASSERT_TRUE(QuickLoadingEff::NowIsLoading());
    int ran = 0;
    UI_Chapter::OpenUI([&ran] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
    // The limit of 600 steps is 12 s, far more than the 3.5 s the card takes.
    ASSERT_TRUE(t.stepUntil([&ran] { return ran == 1; }, 600)) << "the card closes after 0.25 s + 3 s + 0.25 s";
    t.step(30);
    EXPECT_EQ(ran, 1) << "once";
}

class StoryCaptureTest : public StoryTest {
protected:
    StoryCaptureTest() : StoryTest(std::make_shared<engine::render::CaptureBackend>()) {}
    // To be called before Play, since a background change without a preloaded picture is set at
    // once and shows no blinds.
    void Pictures() {
        RMSPreLoadMgr::AddResObj("BG0001", Picture("BG0001", 64, 64, [](int, int y) {
                                     return y < 40 ? std::array<std::uint8_t, 4>{90, 140, 220, 255}
                                                   : std::array<std::uint8_t, 4>{70, 150, 60, 255};
                                 }));
        RMSPreLoadMgr::AddResObj(
            "BG0002", Picture("BG0002", 64, 64, [](int x, int) {
                // x runs to 63, so red goes from 120 to 183 and stays inside a byte.
                return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(120 + x), 60, 90, 255};
            }));
    }
    // Draws over the actor's own texture, so the actor must already be on the stage: call it after
    // Play.
    void Dress(std::int32_t actor, std::array<std::uint8_t, 4> colour) {
        Stage().Actor(actor)->Texture()->mainTexture = Picture("fig", 32, 64, [colour](int x, int y) {
            const int dx = x - 16, dy = y - 14;
            // The head is a disc of radius 10 around (16, 14), the body a block from x 5 to 27
            // below row 26. The rest is fully transparent, so the background shows around the
            // figure.
            const bool head = dx * dx + dy * dy<100, body = y> 26 && x > 4 && x < 28;
            return head || body ? colour : std::array<std::uint8_t, 4>{0, 0, 0, 0};
        });
    }
};

TEST_F(StoryCaptureTest, ALineTypingTheChoicesTheBlindsAndAHint) {
    Pictures();
    Text(1, u"The two of them reach the old gate at dusk, and nobody else is there.");
    Text(2, u"Which way do we go?");
    Text(20, u"Through the gate");
    Text(21, u"Along the wall");
    // Both options lead to position 6, the background change with blinds, so the picture that
    // follows does not depend on the choice.
    Play(Script(
        {Ev(EAvgEffType::ShowActor, {10, 1, 2}), Ev(EAvgEffType::ShowActor, {11, 1, 0}), Line(11, 1), Line(10, 2),
         Ev(EAvgEffType::Select, {2, 20, 6, 21, 6}), Ev(EAvgEffType::ChangeBgPic, {2, 2}), Line(0, 1)},
        {501, 502}));
    engine::Camera* ui = WidgetUtil::CameraFor2DUI();
    EXPECT_NEAR(Stage().AvgCamera()->rect().height, 0.617f * ui->rect().height, 1e-4f);
    EXPECT_FLOAT_EQ(Stage().object().transform().localScale().x, 320.0f);
    Dress(10, {230, 120, 140, 255});
    Dress(11, {120, 160, 230, 255});
    t.stepUntil([] { return !CameraEff::Inst()->IsEffing(); }, 100);
    ASSERT_FALSE(Avg().TalkText().empty()) << "still typing";
    t.step(2);
    // The captures are checked for having been saved, not for what they show.
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "story_typing").empty());
    Advance();
    Advance();
    ASSERT_TRUE(Avg().SelectPanel()->activeSelf());
    t.step(2);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "story_choices").empty());
    Avg().AvgSelect(1);
    Advance();
    // Thirty-seven steps, 0.74 s, land in the middle of the blinds, and the check below makes sure
    // the effect is still running when the picture is taken.
    t.step(37);
    EXPECT_TRUE(CameraEff::Inst()->IsRunning());
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "story_blinds").empty());
    ASSERT_TRUE(t.stepUntil([] { return !CameraEff::Inst()->IsEffing(); }, 200)) << "the blinds open again";
    Avg().StopAvg();
    WaitEnd();
    GData::mStageUnlockHintList = {{501, u"A new story of Aki can be played: Old Gate (Harbour Town)."}};
    UI_StoryHint::Value_OpenMsg({});
    ASSERT_TRUE(t.stepUntil([] { return UI_StoryHint::Inst()->IsLoaded(); }, 100));
    QuickLoadingEff::LoadingEnd();
    t.step(20);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "story_hint").empty());
}

}  // namespace ui_story_test

namespace ui_story_test {

TEST_F(StoryTest, ABackgroundChangeUnderACoverOrWithoutAPictureStillGoesOn) {
    // No picture yet (none preloaded), then one during the full-screen fade-in of the start.
    Play(Script({Ev(EAvgEffType::ChangeBgPic, {2, 2}), Line(0, 1)}));
    EXPECT_EQ(Avg().NowStep(), 2) << "set at once, and the story went on";
    Avg().StopAvg();
    WaitEnd();
    RMSPreLoadMgr::AddResObj(
        "BG0001", engine::AssetRef<engine::render::Texture2D>::make("BG0001", engine::render::Texture2D::white()));
    // Kind 1 holds the story when it is reached after the fade-in, as the test of chaining
    // commands shows. Here it is the first event, so it runs while the fade-in still covers the
    // screen, and the story goes on at once.
    Play(Script({Ev(EAvgEffType::ChangeBgPic, {2, 1}), Line(0, 1)}));
    EXPECT_TRUE(CameraEff::Inst()->IsEffing());
    EXPECT_EQ(Avg().NowStep(), 2) << "under the fade-in of the start";
}

}  // namespace ui_story_test
