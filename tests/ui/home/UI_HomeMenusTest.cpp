/*
 * Drives the home screen's sliding menu levels frame by frame and checks when buttons start, which
 * level follows which, and what runs when a level arrives. The fixture resets the static home
 * state, installs the screens and opens the home with its main menu at rest. The tests then set
 * selections and a frame length, call a display method, and step until the level's state changes.
 * Since UI_Home, GData and the tutorial hook hold static state, it must be set before the call
 * that reads it and reset afterwards.
 */
#include "app/FrameTaskManager.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "data/TMission.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/ui/FigureScreens.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/event/UI_LoginRewardEvent.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui_home_menus_test {

using Scene = UI_Home::EHomeScene;

// The home screen from its layout, set up in the main hall with its main menu at rest.
class HomeMenusTest : public ui_test::FigureScreenTest {
protected:
    // With no argument the backend is null; the capture fixture below passes a real one through
    // here.
    explicit HomeMenusTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : FigureScreenTest(std::move(backend)) {}

    void SetUp() override {
        UI_Home::ResetState();
        // An ASSERT inside a called function only leaves that function, so the wrapper is what
        // stops SetUp when the installation fails. Pictures 1 and 2 are the two backgrounds that
        // the hometown entry below refers to.
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({.figures = false, .pictures = {1, 2}}));
        GData::mHometownData[0] = {.homeId = 0, .mainMenuBg = 1, .loungeBg = 2};
    }
    void TearDown() override {
        // The hook may hold references to locals of a test body that has already returned, so it
        // is cleared before the other resets.
        UI_NoviceTeaching::mScriptedCheckNovice = nullptr;
        UI_Home::ResetState();
        GData::ResetStore();
    }

    UI_Home& Open() {
        UI_Home::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Home::Inst()->Initialized(); }, 200));
        UI_Home& home = *UI_Home::Inst();
        EXPECT_TRUE(t.stepUntil([&] { return home.MenuState() == UI_Home::MENU_SHOWN; }, 60));
        // The shown state follows the menu's timer, not the end of the tweens, so these extra
        // frames let the last buttons come to rest before a test reads positions.
        t.step(12);
        return home;
    }

    static engine::Vec3 At(const engine::Ref<engine::SceneObject>& b) { return b->transform().localPosition(); }

    // The frame (1-based) in which each button of a level first left where the show parked it.
    std::vector<int> FirstMoves(UI_Home& home, int level, int frames) {
        // Level 0 is the main menu, 1 is sub-menu 0 and 2 is sub-menu 1. Parked positions are
        // copied before the first step, so call this straight after the display method, with no
        // frame between. A button that stays put for all the frames keeps 0 in the result. Only x
        // is compared, so vertical scrolling does not count as a move.
        const auto& buttons = home.LeftMenuButtons(level);
        std::vector<engine::Vec3> parked;
        for (const auto& b : buttons) parked.push_back(At(b));
        std::vector<int> moved(buttons.size(), 0);
        for (int f = 1; f <= frames; ++f) {
            t.step();
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (moved[i] == 0 && At(buttons[i]).x != parked[i].x) moved[i] = f;
        }
        return moved;
    }
};

TEST_F(HomeMenusTest, TheMainMenuSlidesInButtonAfterButtonAndCompletesAfterItsSchedule) {
    UI_Home& home = Open();
    // 45 frames a second: progress 0.148, 0.296, 0.444, 0.593 ... button 4 (0.533) starts in the fourth frame.
    t.setDelta(22'222);
    // The menu is already shown; showing it again parks the buttons and replays the whole slide.
    home.SetLeftMenuMainDisplay(true);
    EXPECT_EQ(home.MenuState(), UI_Home::MENU_SHOWING);
    EXPECT_FALSE(home.MenuLocked()) << "showing does not lock";
    const std::vector<int> moved = FirstMoves(home, 0, 7);
    // A tween moves its target from the frame after it starts.
    ASSERT_EQ(moved.size(), 5u);
    // Button i starts once progress reaches i times 0.02/0.15, which gives 0, 0.133, 0.267, 0.4
    // and 0.533. Buttons 0 and 1 therefore go at 0.148, button 2 at 0.296, button 3 at 0.444 and
    // button 4 at 0.593. Comparing with button 0 cancels the one-frame lag of the tweens.
    EXPECT_EQ(moved[1] - moved[0], 0) << "buttons 0 and 1 start in the first frame";
    EXPECT_EQ(moved[2] - moved[0], 1);
    EXPECT_EQ(moved[3] - moved[0], 2);
    EXPECT_EQ(moved[4] - moved[0], 3);
    // Seven frames of 22.222 ms make 0.1556 s, already past the 0.15 s schedule, yet completion is
    // only seen in the frame after, the eighth. The 0.2 s frame below shows the same one-frame
    // delay.
    EXPECT_EQ(home.MenuState(), UI_Home::MENU_SHOWING) << "the timer is not yet below 0 after 7 frames";
    t.step();
    EXPECT_EQ(home.MenuState(), UI_Home::MENU_SHOWN);

    // One frame of 0.2 s starts everything at once and completes in the next; every button ends parked.
    t.step(12);
    // Taken at rest, because the hidden positions are checked as these plus the hide offset.
    std::vector<float> shownX;
    for (const auto& b : home.LeftMenuButtons(0)) shownX.push_back(At(b).x);
    t.setDelta(200'000);
    home.SetLeftMenuMainDisplay(false, -1);
    EXPECT_TRUE(home.MenuLocked()) << "hiding locks";
    t.step();
    EXPECT_EQ(home.MenuState(), UI_Home::MENU_HIDING);
    t.step();
    EXPECT_EQ(home.MenuState(), UI_Home::MENU_HIDDEN) << "completed in the next frame";
    EXPECT_FALSE(home.MenuLocked());
    EXPECT_EQ(home.Menu0State(), UI_Home::MENU_HIDDEN) << "no selection: no sub-menu";
    t.step();
    for (std::size_t i = 0; i < shownX.size(); ++i)
        EXPECT_NEAR(At(home.LeftMenuButtons(0)[i]).x, shownX[i] + UI_Home::MENU_HIDE_POS.x, 1e-3f) << i;
}

// Follows the handover both ways: main menu to sub-menu 0 with a selection, then back again with
// none.
TEST_F(HomeMenusTest, ChoosingAFacilityHandsTheMainMenuOverToItsSubMenuInTheSameFrame) {
    UI_Home& home = Open();
    t.setDelta(22'222);
    home.NowScene(Scene::Lounge);
    home.SetLeftMenuMainDisplay(false, 0);
    EXPECT_EQ(home.CurrentSelection(), 0);
    ASSERT_TRUE(t.stepUntil([&] { return home.MenuState() == UI_Home::MENU_HIDDEN; }, 20));
    // Read without another step, so the sub-menu must have started in the very frame that finished
    // the main menu.
    EXPECT_EQ(home.Menu0State(), UI_Home::MENU_SHOWING) << "started by the earlier level: its first step ran";
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 20));
    EXPECT_EQ(home.ActiveBtnCount(), 3);
    // The lounge's icons.
    const engine::Transform* icon = home.LeftMenuButtons(1)[5]->transform().find("S1");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->object().getComponent<engine::Sprite>()->spriteName(), "UI_125");
    t.step(15);
    EXPECT_NEAR(home.LeftMenuBackPanel()->transform().localPosition().x, UI_Home::BACK_SHOW_POS.x, 0.5f);

    // The back button: the sub-menu leaves, then the main menu comes in the next frame.
    home.SetSelectionsForTest(-1, -1, -1);
    // With every selection cleared, the main menu is what follows once the sub-menu has left.
    home.SetLeftMenu0Display(false);
    EXPECT_TRUE(home.MenuLocked());
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_HIDDEN; }, 20));
    EXPECT_FALSE(home.MenuLocked());
    // The main menu is marked as showing at once, but its level is stepped before the sub-menu's,
    // so its own slide begins a frame later.
    EXPECT_EQ(home.MenuState(), UI_Home::MENU_SHOWING);
    t.step(15);
    EXPECT_NEAR(home.LeftMenuBackPanel()->transform().localPosition().x, UI_Home::BACK_HIDE_POS.x, 0.5f);
}

TEST_F(HomeMenusTest, SubMenuZeroCountsItsVisibleButtonsAndScrollsFromFourOutsideTheTutorial) {
    UI_Home& home = Open();
    struct Case {
        std::int32_t selection;
        bool novice;
        std::int32_t count;
        bool scrolls;
    };
    // The count is the number of visible buttons minus 4: selection 0 shows seven and gives 3,
    // selection 2 shows three and gives -1. Selections without a facility, 7 and -1, show none and
    // give -4. Scrolling is on for the rows with five and seven buttons, and the tutorial turns it
    // off even with seven.
    for (const Case& c : std::vector<Case>{{0, false, 3, true},
                                           {1, false, 1, true},
                                           {2, false, -1, false},
                                           {0, true, 3, false},
                                           {7, false, -4, false},
                                           {-1, false, -4, false}}) {
        SCOPED_TRACE(c.selection);
        GData::mIsNovice = c.novice;
        home.SetSelectionsForTest(c.selection, -1, -1);
        home.SetLeftMenu0Display(true);
        EXPECT_EQ(home.ActiveBtnCount(), c.count);
        EXPECT_EQ(home.LeftMenu0List()->enabled(), c.scrolls);
        int visible = 0;
        for (const auto& b : home.LeftMenuButtons(1)) visible += b->activeSelf() ? 1 : 0;
        EXPECT_EQ(visible, c.count + 4);
        // Lets the slide finish, so the next case starts from a settled level.
        ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 20));
    }
    GData::mIsNovice = false;

    // Sub-menu 1 never shows a button and never scrolls.
    home.SetSelectionsForTest(0, 6, -1);
    home.SetLeftMenu1Display(true);
    EXPECT_EQ(home.ActiveBtnCount(), -4);
    for (const auto& b : home.LeftMenuButtons(2)) EXPECT_FALSE(b->activeSelf());
}

TEST_F(HomeMenusTest, ASubMenuScrolledUpLeavesWithTheButtonsBehindTheBackButtonFirst) {
    UI_Home& home = Open();
    home.NowScene(Scene::Lounge);
    home.SetSelectionsForTest(0, -1, -1);
    home.SetLeftMenu0Display(true);
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 20));
    // The distances below are measured from button positions, so the tweens must have ended first.
    t.step(15);
    // Scrolled so that button 2 lies just under the back button (less than 50 of its units below it).
    const auto& buttons = home.LeftMenuButtons(1);
    const engine::Vec3 back = home.LeftMenuBackPanel()->transform().position();
    // Distance from button i up to the back button, in the button's own units; it is positive
    // while the button lies lower and shrinks as the list scrolls up.
    auto below = [&](int i) {
        const engine::Transform& b = buttons[static_cast<std::size_t>(i)]->transform();
        return b.inverseTransformVector(back - b.position()).y;
    };
    ASSERT_GT(below(2) - below(3), -1000.0f);
    // Lifting the list by this much leaves button 2 about 25 units under the back button, inside
    // the limit of 50, while button 3 stays beyond it.
    const float rise = below(2) - 25.0f;
    home.LeftMenu0List()->moveRelative({0.0f, rise, 0.0f});
    EXPECT_LT(below(2), 50.0f);
    EXPECT_GT(below(3), 50.0f);
    // 16 ms frames: progress 0.107, 0.213, 0.32, so button 3 (0.133) starts in the second, button 4 (0.267) in
    // the third.
    t.setDelta(16'000);
    home.SetSelectionsForTest(-1, -1, -1);
    home.SetLeftMenu0Display(false);
    // Delays count from this index instead of from button 0, so button 3 waits one interval of
    // 0.133 rather than three, and the buttons before the index do not wait at all.
    EXPECT_EQ(home.StartTweenIndex(), 2);
    const std::vector<int> moved = FirstMoves(home, 1, 8);
    EXPECT_EQ(moved[0], moved[2]) << "0 to 2 together";
    EXPECT_EQ(moved[1], moved[2]);
    EXPECT_EQ(moved[3] - moved[2], 1) << "button 3 once p passes 0.02/0.15";
    EXPECT_EQ(moved[4] - moved[2], 2);
}

TEST_F(HomeMenusTest, TheTutorialHooksAndTheGiftBoxReminderRunWhenALevelArrives) {
    std::vector<std::pair<int, int>> asked;
    UI_NoviceTeaching::mScriptedCheckNovice = [&](std::int32_t id, std::int32_t step) {
        asked.emplace_back(id, step);
        return id == 204;
    };
    // Set before opening, because the first hooks run while Open waits for the main menu to
    // arrive.
    GData::mIsNovice = true;
    UI_Home& home = Open();
    // The whole list is compared, so the order of the questions and the absence of repeats are
    // checked too.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{201, 201024}, {203, 300}, {204, 401}})) << "hooks A";
    asked.clear();
    home.SetSelectionsForTest(0, -1, -1);
    home.SetLeftMenu0Display(true);
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 20));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{203, 303}, {204, 404}})) << "hooks B";
    UI_Home::CloseAndDestroy();
    t.step();
    GData::mIsNovice = false;

    // Reminders at 180 and 181 entries: a sub-menu arriving at 180 reminds of nothing and leaves the day's
    // reminder open, so the main menu at 181 still reminds, once.
    GData::PlayerPackageCount = 180;
    UI_Home& again = Open();
    ASSERT_TRUE(again.IsCheckPackage());
    EXPECT_FALSE(GData::PlayerPackageReminder);
    again.SetSelectionsForTest(0, -1, -1);
    again.SetLeftMenu0Display(true);
    ASSERT_TRUE(t.stepUntil([&] { return again.Menu0State() == UI_Home::MENU_SHOWN; }, 20));
    EXPECT_FALSE(GData::PlayerPackageReminder) << "no message, no reminder spent";
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
    GData::PlayerPackageCount = 181;
    // Showing the main menu again makes it arrive a second time, now with 181 entries, one above
    // the count that gave no message.
    again.SetLeftMenuMainDisplay(true);
    ASSERT_TRUE(t.stepUntil([&] { return again.MenuState() == UI_Home::MENU_SHOWN; }, 20));
    EXPECT_TRUE(GData::PlayerPackageReminder);
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::ExistAndVisible(); }, 60));
    UI_MsgBox::Inst()->Show(false);
    t.step(5);
    // The count is still 181, so only the reminder flag set by the first message can hold back a
    // second one.
    again.SetLeftMenuMainDisplay(true);
    ASSERT_TRUE(t.stepUntil([&] { return again.MenuState() == UI_Home::MENU_SHOWN; }, 20));
    t.step(5);
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "once a day";
}

// The login's rewards wait in their queues until the home's menu first shows, which opens the first window of the
// chain: the calendar before an event's window, nothing with neither.
TEST_F(HomeMenusTest, TheFirstMenuAfterALoginOpensTheLoginWindowChain) {
    struct Case {
        const char* what;
        bool day, event;
        bool calendar, eventWindow;
    };
    for (const Case c : {Case{"a day and an event", true, true, true, false},
                         Case{"an event", false, true, false, true}, Case{"nothing", false, false, false, false}}) {
        SCOPED_TRACE(c.what);
        // Both queues are emptied first, so entries left by the previous case cannot open a window
        // in this one.
        GData::mLoginRewardDay = {};
        GData::mLoginRewardEvent = {};
        if (c.day) GData::mLoginRewardDay.push(TLoginRewardGetInfo{1, 3});
        if (c.event) GData::mLoginRewardEvent.push(TLoginEventInfo{2, 0});
        // The chain runs inside this call, when the main menu arrives. With both rewards waiting
        // only the calendar may exist afterwards; the event's window has to wait its turn.
        Open();
        EXPECT_EQ(UI_LoginRewardNew::IsExist(), c.calendar);
        EXPECT_EQ(UI_LoginRewardEvent::IsExist(), c.eventWindow);
        UI_LoginRewardNew::CloseAndDestroy();
        UI_LoginRewardEvent::CloseAndDestroy();
        UI_Home::CloseAndDestroy();
        // Gives the closed screens frames to go away, so that the next case opens a new home and
        // its existence checks start clean.
        t.step(2);
    }
}

class HomeMenusCaptureTest : public HomeMenusTest {
protected:
    HomeMenusCaptureTest() : HomeMenusTest(std::make_shared<engine::render::CaptureBackend>()) {}
    // An empty result from the save counts as a failed capture.
    void Shot(const char* name) { EXPECT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
};

TEST_F(HomeMenusCaptureTest, TheMainMenuMidSlideAndTheLoungesSubMenu) {
    UI_Home& home = Open();
    t.setDelta(22'222);
    home.SetLeftMenuMainDisplay(true);
    // Four frames bring progress to 0.593, where button 4 has only just started and is still
    // parked while the earlier ones are under way.
    t.step(4);
    Shot("home_menu_mid_slide");
    ASSERT_TRUE(t.stepUntil([&] { return home.MenuState() == UI_Home::MENU_SHOWN; }, 20));
    home.NowScene(Scene::Lounge);
    home.SetLeftMenuMainDisplay(false, 0);
    // This wait spans two slides, the main menu out and then the sub-menu in.
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 40));
    t.step(15);
    Shot("home_menu_lounge");
}

}  // namespace ui_home_menus_test
