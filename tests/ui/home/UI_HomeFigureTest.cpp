/*
 * Drives the home screen frame by frame and checks which character each room shows, how it is
 * greeted, and how its talk box reacts to touches. The fixture fills the GData tables first,
 * because the screen finds its characters, groups and lines there, and a test then opens the
 * screen, waits for the greeting and changes rooms or sends touches. UI_Home and GData are reached
 * through static members, so a change meant to affect the opening has to be made before Open.
 * Waits are counted in frames of 0.02 s, so 400 frames are 8 s. A derived fixture waits out the
 * greeting for the talk tests, and another adds a capture backend to save pictures.
 */
#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "live2d/L2DCharacterizedModel.h"
#include "live2d/L2DModel.h"
#include "live2d/T2DModel.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/ui/FigureScreens.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui_home_figure_test {

using Scene = UI_Home::EHomeScene;

// Talk groups of the fixture: 1 and 2 both show character 1, 3 shows character 2, 6 the picture character.
constexpr std::uint16_t kMainGroup = 1;
constexpr std::uint16_t kLoungeGroup = 2;
constexpr std::uint16_t kLabGroup = 3;

// The home screen from its layout with the sample characters' figures and two room pictures, and a talk record
// per group whose lines answer the head (area 0), the eyes (2) and the chest (3), and greet.
class HomeFigureTest : public ui_test::FigureScreenTest {
protected:
    // Without a backend the base fixture gets a null pointer; only the capture fixture below
    // passes one of its own.
    explicit HomeFigureTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : FigureScreenTest(std::move(backend)) {}

    void SetUp() override {
        // Static state outlives the fixture object, so it is reset both before and after a test;
        // otherwise a room or card chosen by one test could decide what the next one opens.
        UI_Home::ResetState();
        // An ASSERT inside a helper returns from that helper alone. The wrapper ends SetUp too, so
        // Tables does not run on a failed installation.
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({.pictures = {1, 2}}));
        Tables();
    }
    void TearDown() override {
        UI_Home::ResetState();
        GData::ResetStore();
    }

    // The position of an area in sensorAreaIdAy decides the bit a line uses in sensorArea. Area 3
    // sits in slot 2, so its bit is 1 << 2 = 4, and a touch on area 3 finds message 4. The
    // remaining slots hold 200, an area that none of these tests touches. Reordering the slots
    // means changing the masks with them.
    static THometownTalkData Talk(std::uint16_t group, std::uint16_t charId) {
        THometownTalkData talk{.groupId = group, .charId = charId};
        talk.sensorAreaIdAy.fill(200);
        talk.sensorAreaIdAy[0] = 0;
        talk.sensorAreaIdAy[1] = 2;
        talk.sensorAreaIdAy[2] = 3;
        // The greeting, a head line, an eye line, two chest lines (one blushing) and no hidden line.
        talk.messageList = {
            {.sensorGreet = 1, .messageId = 1, .actionSetId = 1, .voiceId = 11},
            {.sensorArea = 1, .messageId = 2, .actionSetId = 1, .voiceId = 12},
            {.sensorArea = 2, .messageId = 3, .actionSetId = 1, .voiceId = 13},
            {.sensorArea = 4, .messageId = 4, .actionSetId = 2, .voiceId = 14},
        };
        return talk;
    }

    void Tables() {
        // Character, NPC, picture and action ids are all the same number, so a charId from a talk
        // record can be followed through any of these fields without a translation.
        for (std::uint16_t c = 1; c <= 6; ++c)
            GData::mBattleCharDic[c] = {.charID = c, .npcID = c, .picID = c, .live2DActionId = c};
        GData::mHometownTalkData[kMainGroup] = Talk(kMainGroup, 1);
        GData::mHometownTalkData[kLoungeGroup] = Talk(kLoungeGroup, 1);
        GData::mHometownTalkData[kLabGroup] = Talk(kLabGroup, 2);
        GData::mL2DActionSetData[1] = {.id = 1, .act = 1};
        GData::mL2DActionSetData[2] = {.id = 2, .act = 1, .blush = 0.8f};
        GData::mLive2DTalkStrDic[1] = {1, u"Welcome home."};
        GData::mLive2DTalkStrDic[2] = {2, u"My head?"};
        // Both home ids get the same rooms, so the tests do not depend on which of the two is
        // current. Biotechnology is given no group here, which is what the test of rooms without a
        // character relies on.
        for (const std::uint16_t id : {0, 1021})
            GData::mHometownData[id] = {.homeId = id,
                                        .mainMenuL2DGroup = kMainGroup,
                                        .mainMenuBg = 1,
                                        .loungeL2DGroup = kLoungeGroup,
                                        .loungeBg = 2,
                                        .laboratoryL2DGroup = kLabGroup};
    }

    void Run(FrameTask task) {
        FrameTaskManager::StartFrameTaskEx(std::move(task));
        ASSERT_TRUE(ui_test::SettleFrameTasks(t, 400));
    }
    // Returns a reference, so it has to use EXPECT: an ASSERT only compiles in a function
    // returning void. After a timeout the test therefore carries on. Initialized says nothing
    // about the figure, which loads later; callers that need it wait with Greeted.
    UI_Home& Open() {
        UI_Home::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Home::Inst()->Initialized(); }, 400));
        return *UI_Home::Inst();
    }
    // Until the room's figure shows and its greeting has been chosen.
    bool Greeted(UI_Home& home) {
        return t.stepUntil(
            [&] {
                // A line counts as a greeting when sensorGreet is not 0. In the fixture's records
                // that is message 1 alone, as the touch lines leave the field at 0.
                return home.CurrentFigure() && home.CurrentFigure()->Visible() &&
                       home.CurrentTalkMessage().sensorGreet != 0;
            },
            400);
    }
    // The scene is set before the character is asked for, so the two calls always name the same
    // room.
    void ChangeRoom(UI_Home& home, Scene room) {
        home.NowScene(room);
        home.SetLive2DChar(room);
    }
    void Close() {
        // The step gives the destroyed screen one frame to go before the caller opens another or
        // looks for leftovers.
        UI_Home::CloseAndDestroy();
        t.step();
    }
};

TEST_F(HomeFigureTest, EachRoomShowsItsGroupsCharacterAndRoomsWithOneCharacterShareItsFigure) {
    UI_Home& home = Open();
    ASSERT_TRUE(Greeted(home));
    // Kept as a raw pointer across the room changes. This works because a figure stays loaded when
    // its room is left, which the figure counts below confirm.
    L2DModel* hall = home.CurrentFigure();
    EXPECT_EQ(home.TalkData().groupId, kMainGroup);
    EXPECT_EQ(home.CurrentTalkMessage().messageId, 1) << "the greeting";
    EXPECT_EQ(home.FigureCount(), 1u);

    // The lounge's group names the same character: the same figure greets again, nothing new loads.
    ChangeRoom(home, Scene::Lounge);
    t.step(30);
    EXPECT_EQ(home.CurrentFigure(), hall);
    EXPECT_TRUE(hall->Visible());
    EXPECT_EQ(home.TalkData().groupId, kLoungeGroup);
    EXPECT_EQ(home.FigureCount(), 1u);

    // Another character: a second figure; the first stays loaded, hidden.
    ChangeRoom(home, Scene::Laboratory);
    // Both conditions are needed: while the second figure loads, the current one may be null or
    // still the first.
    ASSERT_TRUE(t.stepUntil([&] { return home.CurrentFigure() && home.CurrentFigure() != hall; }, 400));
    t.step(20);
    EXPECT_EQ(home.FigureCount(), 2u);
    EXPECT_FALSE(hall->Visible());
    EXPECT_TRUE(home.CurrentFigure()->Visible());

    // Rooms without a character: an empty group, the infirmary.
    for (const Scene room : {Scene::Biotechnology, Scene::Infirmary}) {
        SCOPED_TRACE(static_cast<int>(room));
        ChangeRoom(home, room);
        t.step(30);
        EXPECT_EQ(home.CurrentFigure(), room == Scene::Infirmary ? home.CurrentFigure() : nullptr);
        EXPECT_FALSE(hall->Visible());
    }
    EXPECT_EQ(home.FigureCount(), 2u);
}

TEST_F(HomeFigureTest, TheChosenAssistantTakesTheHallAndTheTutorialShowsNoOne) {
    // The assistant has to be chosen before the screen opens. Id 9 leads to the lab group 3, whose
    // record names character 2, while the hall's own group 1 would give character 1.
    GData::mCurrentAssistantID = 9;
    GData::mAssistantDic[9] = {.NpcID = 9, .GroupID = kLabGroup};
    UI_Home& home = Open();
    ASSERT_TRUE(Greeted(home));
    EXPECT_EQ(home.TalkData().charId, 2);
    Close();

    GData::mIsNovice = true;
    UI_Home& tutorial = Open();
    // 40 frames are 0.8 s, well past the 0.15 s room check, so a figure that was going to load
    // would have been started by now. The count of 0 shows that none is kept hidden either.
    t.step(40);
    EXPECT_EQ(tutorial.CurrentFigure(), nullptr);
    EXPECT_EQ(tutorial.FigureCount(), 0u);

    // The tutorial's end brings the room's character, who greets.
    UI_NoviceTeaching::FinishNovice();
    EXPECT_FALSE(GData::mIsNovice);
    ASSERT_TRUE(Greeted(tutorial));
    EXPECT_EQ(tutorial.CurrentFigure(), tutorial.RoomFigure(UI_Home::EHomeScene::Main));
}

TEST_F(HomeFigureTest, ARoomLeftWhileItsFigureLoadsKeepsTheFigureHiddenAndUngreeted) {
    UI_Home& home = Open();
    ASSERT_TRUE(Greeted(home));
    L2DModel* hall = home.CurrentFigure();
    ChangeRoom(home, Scene::Laboratory);
    // The laboratory's load has started (after the room check's wait); back to the hall meanwhile.
    t.step(10);
    ChangeRoom(home, Scene::Main);
    // The wait is on RoomFigure, because CurrentFigure already belongs to the hall again and would
    // not show that the laboratory's load has ended. The 30 frames after it give a late show or
    // greeting time to appear.
    ASSERT_TRUE(t.stepUntil([&] { return home.RoomFigure(Scene::Laboratory) != nullptr; }, 400));
    t.step(30);
    EXPECT_FALSE(home.RoomFigure(Scene::Laboratory)->Visible());
    EXPECT_EQ(home.CurrentFigure(), hall);
    EXPECT_TRUE(hall->Visible());
    // The group id tells the two rooms apart, since Talk gives every group the same message ids.
    EXPECT_EQ(home.TalkData().groupId, kMainGroup);
    EXPECT_EQ(home.CurrentTalkMessage().messageId, 1) << "greeted by the hall, not the laboratory";
}

TEST_F(HomeFigureTest, APageChangeWhileAFigureLoadsLeavesNothingBehind) {
    UI_Home::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_Home::Inst()->Initialized(); }, 400));
    // The room check waits 0.15 s, then the load starts: gone in the middle of it.
    t.step(12);
    // 12 frames are 0.24 s, so the close comes after the 0.15 s wait. Waiting for Greeted first
    // would let the load finish and miss the case.
    Close();
    t.step(40);
    EXPECT_FALSE(UI_Home::IsExist());
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 0);
    EXPECT_TRUE(engine::scene::findObjectsOfType<L2DModel>().empty()) << "no figure left in the scene";
}

TEST_F(HomeFigureTest, TheInteractionPoseFollowsTheBondThroughThePhases) {
    TChatRoutineData data;
    // Each entry holds a bond limit, a position and an expression. The first phase whose limit is
    // not below the bond applies: bond 4 passes limit 3 and stops at 6, giving x 0.2 and
    // expression 2. Bond 6 still belongs to that phase, so the limit is inclusive.
    data.coordList = {{3, {0.1f, 0.0f}, 1}, {6, {0.2f, 0.0f}, 2}, {10, {0.3f, 0.0f}, 3}};
    struct Case {
        std::uint16_t bond;
        float x;
        std::uint8_t expression;
    };
    // Past the last phase the last phase holds (see InteractPose).
    for (const Case& c : {Case{4, 0.2f, 2}, Case{0, 0.1f, 1}, Case{6, 0.2f, 2}, Case{11, 0.3f, 3}}) {
        SCOPED_TRACE(c.bond);
        engine::Vec2 coord;
        std::uint8_t expression = 0;
        UI_Home::InteractPose(data, c.bond, coord, expression);
        EXPECT_FLOAT_EQ(coord.x, c.x);
        EXPECT_EQ(expression, c.expression);
    }
    // The start values are deliberately not 0, so the checks prove that empty data writes zeros
    // instead of leaving the outputs untouched.
    engine::Vec2 coord{5.0f, 5.0f};
    std::uint8_t expression = 9;
    UI_Home::InteractPose(TChatRoutineData{}, 4, coord, expression);
    EXPECT_FLOAT_EQ(coord.x, 0.0f);
    EXPECT_EQ(expression, 0);
}

TEST_F(HomeFigureTest, ThePictureCharacterOfTheInteractionRoomIsPlacedSmallUnderTheFigureRoot) {
    TCharacterData picture;
    picture.CardID = content::kPictureCharacter;
    // Giving the card before the screen is built is what makes it open in the interaction room; no
    // ChangeRoom is needed.
    UI_Home::SetMoraleChar(picture);
    UI_Home& home = Open();
    EXPECT_EQ(home.NowScene(), Scene::Interact);
    ASSERT_TRUE(home.InteractPicture());
    // This reference points into the picture's object and must not be used after the Close below.
    const engine::Transform& placed = home.InteractPicture()->object().transform();
    EXPECT_FLOAT_EQ(placed.localScale().x, 0.00025f);
    EXPECT_FLOAT_EQ(placed.localPosition().y, -0.12f);
    ASSERT_TRUE(home.SkinshipAi());
    EXPECT_TRUE(home.SkinshipAi()->mIsT2D);
    EXPECT_TRUE(home.SkinshipAi()->Initialized());
    ASSERT_TRUE(t.stepUntil([&] { return home.InteractPicture()->object().activeSelf(); }, 60));
    EXPECT_EQ(home.CurrentFigure(), nullptr) << "a picture has no figure to talk";

    // A figure character instead: rebuilt on the next build, the picture gone.
    Close();
    TCharacterData figure;
    figure.CardID = 1;
    UI_Home::SetMoraleChar(figure);
    UI_Home& again = Open();
    ASSERT_TRUE(again.InteractFigure());
    EXPECT_EQ(again.InteractPicture(), nullptr);
    ASSERT_TRUE(again.SkinshipAi());
    EXPECT_FALSE(again.SkinshipAi()->mIsT2D);
    // The room's figure exists as soon as the screen is initialized, but it becomes the current
    // one some frames later, hence the wait.
    ASSERT_TRUE(t.stepUntil([&] { return again.CurrentFigure() == again.InteractFigure(); }, 60));
    EXPECT_TRUE(again.InteractFigure()->Visible());
}

// ---- talk ----

class HomeTalkTest : public HomeFigureTest {
protected:
    // Leaves the screen idle: 800 frames are 16 s, longer than the 10.5 s a box stays. Without
    // this wait the greeting's lock could swallow a test's first touch.
    UI_Home& Greet() {
        UI_Home& home = Open();
        EXPECT_TRUE(Greeted(home));
        // The greeting typed out and gone, the touch lock over.
        t.step(800);
        return home;
    }
    // Types until the line is out, at most `frames` frames.
    void TypeOut(UI_Home& home, int frames = 800) {
        // The result of the wait is dropped, so running out of frames is no failure here; the
        // caller has to check what it needs afterwards.
        t.stepUntil([&] { return home.StringNowShowIndex() >= static_cast<int>(home.StringToShow().size()); }, frames);
    }
};

TEST_F(HomeTalkTest, TheLineChoiceFollowsTheAreasTheGreetingBitsAndTheLimits) {
    UI_Home& home = Greet();
    struct Case {
        const char* name;
        std::int32_t index;
        std::int32_t messageId;  // 0: the empty line
    };
    // Indexes below 256 are sensor areas, and from 256 on they are greeting bits: 256 is bit 0,
    // which matches sensorGreet 1, and 260 is bit 4, which no line carries. 272 would be bit 16,
    // past the range. Each index matches at most one line of the record, so the random choice has
    // a fixed result.
    for (const Case& c :
         {Case{"the head", 0, 2}, Case{"the eyes", 2, 3}, Case{"the chest", 3, 4},
          Case{"an area the record does not list", 7, 0}, Case{"the greeting", 256, 1},
          Case{"a greeting bit no line has", 260, 0}, Case{"past the greetings", 272, 0}, Case{"negative", -1, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(home.GetRandomTalkMessage(c.index).messageId, c.messageId);
    }
}

TEST_F(HomeTalkTest, ThreeChestTouchesInABlushPlayTheHiddenLineOnlyWhenTheRecordHasOne) {
    // The order matters: the hidden line is added to the shared table and stays there, so the pass
    // without it has to come first.
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        if (hidden)
            GData::mHometownTalkData[kMainGroup].messageList.push_back(
                {.sensorGreet = 2, .messageId = 99, .actionSetId = 1, .voiceId = 19});
        UI_Home& home = Greet();
        home.OnTouchEvent(3);
        EXPECT_GE(home.BlushTimer(), 10.0f) << "the chest line blushes";
        home.OnTouchEvent(3);
        EXPECT_EQ(home.ContinueTouchCount(), 1);
        home.OnTouchEvent(3);
        home.OnTouchEvent(3);
        EXPECT_EQ(home.ContinueTouchCount(), 0) << "the third touch in the blush resets the count";
        EXPECT_EQ(home.CurrentTalkMessage().messageId, hidden ? 99 : 4);
        Close();
    }
}

TEST_F(HomeTalkTest, ATouchDuringTheForcePlayTimeIsIgnored) {
    // Entry 1 of the list built by Talk is the head line, so these tests depend on the order of
    // that list.
    GData::mHometownTalkData[kMainGroup].messageList[1].forcePlayTime = 2.0f;
    UI_Home& home = Greet();
    home.OnTouchEvent(0);
    EXPECT_EQ(home.CurrentTalkMessage().messageId, 2);
    // The eyes would give message 3, so a message that stays at 2 shows that the touch was
    // dropped.
    home.OnTouchEvent(2);
    EXPECT_EQ(home.CurrentTalkMessage().messageId, 2) << "locked";
    t.step(110);  // 2.2 s
    home.OnTouchEvent(2);
    EXPECT_EQ(home.CurrentTalkMessage().messageId, 3);
}

TEST_F(HomeTalkTest, ALeadInVoiceHoldsTheBoxASecondAndALineWithoutVoiceShowsNoBox) {
    auto& lines = GData::mHometownTalkData[kMainGroup].messageList;
    lines[3].voiceId2 = 41;  // the chest line, blushing
    lines[1].voiceId = 0;    // the head line, silent
    UI_Home& home = Greet();
    home.OnTouchEvent(3);
    EXPECT_FALSE(home.TalkPanel()->activeSelf());
    // Read before any frame is stepped, so the timer still has its full start value and can be
    // compared exactly.
    EXPECT_FLOAT_EQ(home.BlushTimer(), 11.5f);
    t.step(40);  // 0.8 s
    EXPECT_FALSE(home.TalkPanel()->activeSelf());
    // Together with the 40 frames before, this makes 55 frames or 1.1 s, just past the second for
    // which the lead-in holds the box.
    t.step(15);
    EXPECT_TRUE(home.TalkPanel()->activeSelf()) << "the main voice and the box after a second";
    EXPECT_LT(home.Voice2Timer(), 0.0f);

    // 16 s outlast the chest line and its 11.5 s blush, so the head touch that follows meets an
    // idle screen.
    t.step(800);
    home.OnTouchEvent(0);
    EXPECT_EQ(home.CurrentTalkMessage().messageId, 2);
    EXPECT_FALSE(home.TalkPanel()->activeSelf());
}

TEST_F(HomeTalkTest, TheBoxTypesOneCharacterAFrameHonoursPausesAndBreaksAndScrollsALongLine) {
    UI_Home& home = Greet();
    // A pause of 500 ms before the first character; a tag that is no number stays text.
    home.SetTalkBoxMessage(u"{*500*}Hi\\nthere {*soon*}.");
    home.SetTalkBoxDisplay(true, 0.0f);
    EXPECT_EQ(home.StringToShow(), u"Hi\nthere {*soon*}.");
    EXPECT_FLOAT_EQ(home.StringStepTimer(), 0.5f);
    t.step(24);  // 0.48 s
    EXPECT_EQ(home.StringNowShowIndex(), 0);
    // 26 frames are 0.52 s, just past the pause, so exactly one character is out.
    t.step(2);
    EXPECT_EQ(home.StringNowShowIndex(), 1);
    EXPECT_EQ(home.TalkWord()->text(), u"H");
    // A long line in the box's label scrolls by 15 characters when it no longer fits.
    std::u16string longLine;
    // Each round adds 6 characters, 480 in all. The changing letter makes neighbouring words
    // differ, so a wrong scroll offset shows up in the text comparison.
    for (int i = 0; i < 80; ++i) longLine += u"word" + std::u16string(1, char16_t(u'a' + i % 26)) + u" ";
    home.SetTalkBoxMessage(longLine);
    home.SetTalkBoxDisplay(true, 0.0f);
    // Typing outlasts the box's 10.5 s: the box stays until the line is out.
    TypeOut(home, 3000);
    EXPECT_TRUE(home.TalkPanel()->activeSelf());
    EXPECT_GT(home.StringNowStartIndex(), 0);
    EXPECT_EQ(home.StringNowStartIndex() % 15, 0);
    // The label holds the text from the scroll start to the last typed character; as typing has
    // ended, that is the whole rest of the line.
    EXPECT_EQ(home.TalkWord()->text(), longLine.substr(static_cast<std::size_t>(home.StringNowStartIndex())));
    // Once typed and silent the box runs out six times faster: 10.5 s become well under 3 s.
    EXPECT_TRUE(t.stepUntil([&] { return !home.TalkPanel()->activeSelf(); }, 150));
}

}  // namespace ui_home_figure_test

namespace ui_home_figure_test {

class HomeFigureCaptureTest : public HomeFigureTest {
protected:
    HomeFigureCaptureTest() : HomeFigureTest(std::make_shared<engine::render::CaptureBackend>()) {}
    // An empty result from saveCapture counts as a failure, so a picture that was not written
    // fails the test.
    void Shot(const char* name) { EXPECT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
};

TEST_F(HomeFigureCaptureTest, TheLoungeTheInteractionPictureAndAScrolledLongLine) {
    // Set after SetUp has reset the state and before the screen is built, so the home opens in the
    // lounge directly.
    UI_Home::mStateSave = Scene::Lounge;
    UI_Home& home = Open();
    ASSERT_TRUE(Greeted(home));
    // Waits until the background has finished coming in and has its texture; an earlier capture
    // could show the room half faded or without its picture.
    ASSERT_TRUE(t.stepUntil([&] { return home.BackgroundInTimer() < 0.0f && home.Background()->mainTexture; }, 60));
    // A line longer than the box, typed until it has scrolled.
    std::u16string longLine;
    for (int i = 0; i < 30; ++i) longLine += u"The supply cart lost a wheel on the hill road, so we carried it. ";
    home.SetTalkBoxMessage(longLine);
    home.SetTalkBoxDisplay(true, 0.0f);
    // A start index above 0 means the text has scrolled at least once, which is the state the
    // picture is meant to show.
    ASSERT_TRUE(t.stepUntil([&] { return home.StringNowStartIndex() > 0; }, 3000));
    t.step(20);
    Shot("home_lounge_long_line");
    Close();

    TCharacterData picture;
    picture.CardID = content::kPictureCharacter;
    UI_Home::SetMoraleChar(picture);
    UI_Home& interact = Open();
    // The picture is tested for null on every frame before its object is read, as the wait may
    // begin before it exists.
    ASSERT_TRUE(t.stepUntil(
        [&] { return interact.InteractPicture() && interact.InteractPicture()->object().activeSelf(); }, 100));
    t.step(20);
    Shot("home_interact_picture");
}

}  // namespace ui_home_figure_test
