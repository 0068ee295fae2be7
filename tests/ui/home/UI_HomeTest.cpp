/*
 * Drives the home screen built from its layout through its set-up, its room changes, an early
 * close and a broken layout. The fixture resets the screen's static state and the data store
 * around a test, then gives homes 0 and 1021 the two room pictures. Tests write their starting
 * data first and then open the screen, because the set-up reads that data as it runs. From there
 * they step frames and read the fade timers, textures and saved room. A derived fixture swaps in a
 * capture backend to save pictures of the result.
 */
#include "app/FrameTaskManager.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/TextureWidget.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"
#include "support/ui/FigureScreens.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/home/UI_Home.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui_home_test {

using Scene = UI_Home::EHomeScene;

// The home screen from its layout, with two room pictures: the main hall's (BG0001) and the lounge's (BG0002).
// The tutorial's home is 1021; outside it the sample player has cleared no home town's stage, which is home 0.
class HomeTest : public ui_test::FigureScreenTest {
protected:
    explicit HomeTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : FigureScreenTest(std::move(backend)) {}

    // The saved room and the facility states are static and outlive a screen, so they are reset
    // before anything is built. Picture numbers 1 and 2 must match mainMenuBg and loungeBg below,
    // or the rooms would have no texture to load.
    void SetUp() override {
        UI_Home::ResetState();
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({.figures = false, .pictures = {1, 2}}));
        for (const std::uint16_t id : {0, 1021})
            GData::mHometownData[id] = {.homeId = id, .mainMenuBg = 1, .loungeBg = 2};
    }
    void TearDown() override {
        UI_Home::ResetState();
        GData::ResetStore();
    }

    // The assertion leaves this helper and not the calling test, which goes on after a failure
    // here.
    void Run(FrameTask task) {
        FrameTaskManager::StartFrameTaskEx(std::move(task));
        ASSERT_TRUE(ui_test::SettleFrameTasks(t, 200));
    }
    // Shown and set up.
    UI_Home& Open() {
        // Showing merely starts the load, so frames are stepped until the set-up has run. The
        // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
        // value.
        UI_Home::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Home::Inst()->Initialized(); }, 200));
        return *UI_Home::Inst();
    }
    void Close() {
        UI_Home::CloseAndDestroy();
        t.step();
    }
    // Takes a path below the root. A missing object, an inactive one and one under an inactive
    // parent all give false.
    bool Active(const char* path) {
        const engine::Transform* found =
            UI_Home::Inst()->object().transform().find(std::string("UI_Home/").append(path));
        return found && found->object().activeInHierarchy();
    }
};

TEST_F(HomeTest, TheSetUpFollowsTheSavedRoomTheTutorialTheLevelsAndTheGuild) {
    // One starting state and what the set-up must make of it. "given" runs before the screen
    // exists, "more" while it is still open.
    struct Case {
        const char* name;
        std::function<void()> given;
        Scene room;
        std::uint16_t homeId;
        bool checkPackage;
        std::array<std::uint8_t, 5> facilities;
        std::int32_t selection, selection0;
        std::function<void(UI_Home&)> more;
    };
    auto none = [](UI_Home&) {};
    // clang-format off
    const std::vector<Case> cases = {
        {"a new player in the tutorial", [] { GData::mIsNovice = true; },
         Scene::Main, 1021, false, {1, 1, 0, 0, 1}, -1, -1, none},
        {"below the search-team and guild levels", [] { GData::mRoleData.roleLV = 10; GData::mGuildOpenLv = 20; },
         Scene::Main, 0, true, {1, 1, 0, 0, 0}, -1, -1,
         [this](UI_Home&) { EXPECT_FALSE(Active("MainMenu/Button4/Hint")) << "the guild mark is not touched"; }},
        {"above both, with an application pending",
         [] { GData::mRoleData.roleLV = 30; GData::mGuildOpenLv = 20; GData::mIsNewApply = true; },
         Scene::Main, 0, true, {1, 1, 0, 1, 1}, -1, -1,
         [this](UI_Home&) { EXPECT_TRUE(Active("MainMenu/Button4/Hint")); }},
        {"the reminder shown already", [] { GData::PlayerPackageReminder = true; },
         Scene::Main, 0, false, {1, 1, 0, 0, 1}, -1, -1, none},
        {"back to the saved lounge", [] { UI_Home::mStateSave = Scene::Lounge; },
         Scene::Lounge, 0, true, {1, 1, 0, 0, 1}, 0, -1,
         [](UI_Home& home) {
             EXPECT_EQ(home.LastScene(), Scene::None) << "written directly";
             EXPECT_EQ(UI_Home::mStateSave, Scene::Lounge);
         }},
        {"back to the interaction room", [] { UI_Home::mStateSave = Scene::Interact; },
         Scene::Interact, 0, true, {1, 1, 0, 0, 1}, 0, 6, none},
        {"a saved main hall", [] { UI_Home::mStateSave = Scene::Main; },
         Scene::Main, 0, true, {1, 1, 0, 0, 1}, -1, -1, none},
        {"no longer in a guild", [] { GData::mSelfGuildData->guildID = 7; },
         Scene::Main, 0, true, {1, 1, 0, 0, 1}, -1, -1,
         [](UI_Home&) { EXPECT_EQ(GData::mSelfGuildData->guildID, 0) << "the old record is dropped"; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also wipes the homes written by SetUp, so they are filled in again. "given"
        // comes last, since a reset after it would undo the case's state, and before Open, which
        // reads it.
        GData::ResetStore();
        for (const std::uint16_t id : {0, 1021})
            GData::mHometownData[id] = {.homeId = id, .mainMenuBg = 1, .loungeBg = 2};
        UI_Home::ResetState();
        c.given();
        UI_Home& home = Open();
        EXPECT_EQ(home.NowScene(), c.room);
        EXPECT_EQ(home.HomeData().homeId, c.homeId);
        EXPECT_EQ(home.IsCheckPackage(), c.checkPackage);
        // With the guild level at 20, role level 10 gives {1, 1, 0, 0, 0} and role level 30 gives
        // {1, 1, 0, 1, 1}: the last two entries depend on the levels.
        EXPECT_EQ(UI_Home::FACILITY_ACTIVE_STATE, c.facilities);
        // The main hall has no selection (-1 in both). The lounge and the interaction room give 0
        // in the first, and the interaction room also gives 6 in the second.
        EXPECT_EQ(home.CurrentSelection(), c.selection);
        EXPECT_EQ(home.CurrentSelection0(), c.selection0);
        EXPECT_TRUE(GData::mIsHomeInitialized);
        // No server answers here: a list whose reply never came stays stale, to be asked again.
        EXPECT_TRUE(GData::PlayerPackageNeedUpdate && GData::PlayerMailNeedUpdate) << "no list was received";
        EXPECT_FALSE(home.MenuLocked());
        c.more(home);
        // Without this the next Open would find a screen already initialized and check the set-up
        // of the previous case.
        Close();
    }
}

TEST_F(HomeTest, APageChangeBeforeTheSetUpRanTouchesNothing) {
    // A witness: a set-up that runs drops this record to 0, as the guild case of the table above
    // shows, so a 7 at the end proves that it did not run.
    GData::mSelfGuildData->guildID = 7;
    UI_Home::Inst()->Show(true);
    // Gone before its set-up has run through: the set-up and the picture load end untouched.
    ASSERT_TRUE(t.stepUntil([] { return UI_Home::Inst()->IsLoaded(); }, 200));
    Close();
    // Gives tasks left over from the closed screen time to run, so that a late one would show in
    // the checks below.
    t.step(20);
    EXPECT_FALSE(UI_Home::IsExist());
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 0);
    EXPECT_EQ(GData::mSelfGuildData->guildID, 7) << "the set-up of the gone screen never ran";
    EXPECT_FALSE(GData::mIsHomeInitialized);
}

TEST_F(HomeTest, RoomsChangeThroughBlackAndShareTheLoungePicture) {
    UI_Home& home = Open();
    EXPECT_FALSE(home.EscBack()) << "nothing to leave in the main hall";
    // The first room of a build fades out, loads its picture and fades in.
    EXPECT_FLOAT_EQ(home.BackgroundOutTimer(), UI_Home::BG_FADE_TIME);
    // The in timer is negative while no fade-in runs. Reaching zero or more means the fade-out is
    // over and the new picture is in place.
    ASSERT_TRUE(t.stepUntil([&] { return home.BackgroundInTimer() >= 0.0f; }, 60));
    const auto mainPicture = home.Background()->mainTexture;
    ASSERT_TRUE(mainPicture);
    t.step(10);
    EXPECT_FLOAT_EQ(home.Background()->color().a, 1.0f);

    // Two changes within a fade: the second does not restart it, and the last room's picture comes.
    home.NowScene(Scene::Lounge);
    home.SetHomeBg(Scene::Lounge);
    t.step(3);
    // Taken three frames into the fade-out. No frame passes before the comparison, so an equal
    // value means the second change left the timer alone.
    const float out = home.BackgroundOutTimer();
    home.NowScene(Scene::Laboratory);
    home.SetHomeBg(Scene::Laboratory);
    EXPECT_FLOAT_EQ(home.BackgroundOutTimer(), out);
    home.NowScene(Scene::Lounge);
    ASSERT_TRUE(t.stepUntil([&] { return home.BackgroundInTimer() >= 0.0f; }, 60));
    const auto lounge = home.Background()->mainTexture;
    ASSERT_TRUE(lounge);
    EXPECT_NE(lounge.get(), mainPicture.get());

    // Changing while fading in reverses from the brightness reached.
    t.step(2);
    // Read before the change, which hands this value to the out timer and sets the in timer
    // negative again.
    const float in = home.BackgroundInTimer();
    home.NowScene(Scene::Interact);
    home.SetHomeBg(Scene::Interact);
    EXPECT_FLOAT_EQ(home.BackgroundOutTimer(), in);
    EXPECT_LT(home.BackgroundInTimer(), 0.0f);
    ASSERT_TRUE(t.stepUntil([&] { return home.BackgroundInTimer() >= 0.0f; }, 60));
    // Compares the texture objects themselves, so an equal picture loaded a second time would
    // fail.
    EXPECT_EQ(home.Background()->mainTexture.get(), lounge.get()) << "the interaction room shows the lounge's";

    // The back key in a facility: the main hall, its cached picture at once after the fade.
    home.NowScene(Scene::Lounge);
    t.step(20);
    EXPECT_TRUE(home.EscBack());
    EXPECT_EQ(home.NowScene(), Scene::Main);
    EXPECT_EQ(UI_Home::mStateSave, Scene::Main);
    ASSERT_TRUE(t.stepUntil([&] { return home.BackgroundInTimer() >= 0.0f; }, 60));
    EXPECT_EQ(home.Background()->mainTexture.get(), mainPicture.get());

    // From the interaction room, the back button saves the lounge for the bag's return.
    home.NowScene(Scene::Interact);
    home.OnClickMenuBack();
    EXPECT_EQ(UI_Home::mStateSave, Scene::Lounge);
    // The bottom bar's home button goes to the main hall from there, restarting the fade.
    home.NowScene(Scene::Interact);
    // Lets a fade still running move on, so that the full out timer below comes from BackToMain.
    t.step(20);
    home.BackToMain();
    EXPECT_EQ(home.NowScene(), Scene::Main);
    EXPECT_FLOAT_EQ(home.BackgroundOutTimer(), UI_Home::BG_FADE_TIME);
}

TEST_F(HomeTest, ALayoutMissingAnObjectNamesItAndStaysInert) {
    // The layout keeps the camera but has no UpTalk, the object the logged error must name.
    ui_test::InstallLayouts(
        t, {{"UI_Home", R"({"format":"layout/1","root":{"name":"UI_Home","children":[{"name":"Live2DCamera"}]}})"}});
    Run(RMS::Inst()->ReLoadRD());
    UI_Home::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_Home::Inst()->IsLoaded(); }, 200));
    // IsLoaded comes before the set-up, so these frames give the set-up its chance before
    // Initialized is checked.
    t.step(10);
    EXPECT_FALSE(UI_Home::Inst()->Initialized());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "layout: no UpTalk"));
    EXPECT_FALSE(UI_Home::Inst()->EscBack());
}

class HomeCaptureTest : public HomeTest {
protected:
    HomeCaptureTest() : HomeTest(std::make_shared<engine::render::CaptureBackend>()) {}
};

TEST_F(HomeCaptureTest, TheHallAndTheLoungeMidFade) {
    UI_Home& home = Open();
    // The in timer is negative both before the fade-in and after it. The texture check rules out
    // the time before the first picture is loaded.
    ASSERT_TRUE(t.stepUntil([&] { return home.BackgroundInTimer() < 0.0f && home.Background()->mainTexture; }, 60));
    t.step(2);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "home_hall").empty());
    const engine::render::Image* frame = capture->lastFrame();
    ASSERT_TRUE(frame);
    EXPECT_GT(engine::testkit::pixelSum(*frame, 600, 100), 0) << "the room's picture lies under the menus";
    home.NowScene(Scene::Lounge);
    home.SetHomeBg(Scene::Lounge);
    // Four frames in, the change is still under way, and the saved picture shows it part way.
    t.step(4);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "home_lounge_fading").empty());
}

}  // namespace ui_home_test
