// The help screen in its three presentations: which groups and pages show, the collapsible list, and a page view.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/UiReach.h"
#include "res/RMSPreLoadMgr.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/system/UI_Help.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Help = UI_Help;

// Both picture names start empty, so a page has no pictures unless a test writes a name and a size
// into its table entry before the help opens.
THelpChildData HelpPage(std::uint16_t id, std::u16string title, std::u16string text = u"Some text.") {
    THelpChildData p;
    p.childId = id;
    p.titleStr = title;
    p.contentStr = text;
    p.topPicName = u"";
    p.bottomPicName = u"";
    return p;
}

// Groups 1, 2, 3, 6 and 32; page 102 waits for story stage 50, page 301 for stage 60, so group 3 shows nothing.
void FillHelpTable() {
    // The table is static and outlives a test, so it is emptied before it is filled; a group left
    // from elsewhere would change the counts and button indices the tests rely on.
    GData::mHelpDataDic.clear();
    // Stores one group under its own id, so that the map's key and groupId agree. Using an id
    // twice would replace the earlier group.
    auto group = [](std::uint16_t id, std::u16string name, std::vector<THelpChildData> pages) {
        THelp g;
        g.groupId = id;
        g.groupStr = name;
        g.childDataAy.assign(pages.begin(), pages.end());
        GData::mHelpDataDic.insert_or_assign(id, g);
    };
    // The page that waits stands in the middle on purpose: with index 1 hidden, the tests can tell
    // a page's number in its group (0 and 2) from its place in the column (first and second).
    group(1, u"Battles", {HelpPage(101, u"Turns"), HelpPage(102, u"Secrets"), HelpPage(103, u"Items")});
    group(2, u"Map", {HelpPage(201, u"Moving")});
    group(3, u"Hidden", {HelpPage(301, u"Later")});
    group(6, u"Lounge", {HelpPage(601, u"Rest"), HelpPage(603, u"Talk")});
    // The second page has an empty text, for the case where a page prints nothing.
    group(32, u"Story words", {HelpPage(3201, u"Word one"), HelpPage(3202, u"Word two", u"")});
    GData::mHelpKeywordControl.clear();
    GData::mHelpKeywordControl.insert_or_assign(102, 50);
    GData::mHelpKeywordControl.insert_or_assign(301, 60);
    // Stage 40 lies below both 50 and 60, so pages 102 and 301 stay hidden. Pages without an entry
    // in the control table show at any stage.
    GData::mNowStoryStageID = 40;
}

// Shared bench: fills the static tables before a test opens the help and empties them afterwards.
// The constructor's flag decides whether frames are drawn into a capture backend or no backend is
// passed at all. TEST_F needs a fixture with a default constructor, hence the two small classes
// below that fix the flag.
class HelpBench : public ui_test::ScreenCaptureTest {
protected:
    explicit HelpBench(bool captured)
        : ScreenCaptureTest(captured ? std::make_shared<engine::render::CaptureBackend>() : nullptr) {}
    void SetUp() override {
        FillHelpTable();
        ui_test::InstallLayouts(t);
    }
    // The order matters: the screen is closed and given two frames to go before the tables it was
    // built from are emptied. ClearResObjs then drops pictures a test has registered, so that they
    // can't reach the next one.
    void TearDown() override {
        Help::CloseHelp();
        t.step(2);
        GData::mHelpDataDic.clear();
        GData::mHelpKeywordControl.clear();
        GData::mNowStoryStageID = 0;
        RMSPreLoadMgr::ClearResObjs();
    }
    // Waits up to 60 frames for the screen to exist and be loaded, then runs one more frame before
    // handing it out. The check is an EXPECT because ASSERT works only in functions that return
    // void. Call it again after each reopening, since closing destroys the instance and an older
    // reference then dangles.
    Help& Loaded() {
        EXPECT_TRUE(t.stepUntil([] { return Help::IsExist() && Help::Inst()->IsLoaded(); }, 60));
        t.step();
        return *Help::Inst();
    }
    // Runs up to 200 frames until the pending frame tasks are done. Tests call it after opening a
    // page and before reading its texts and positions. A failed ASSERT leaves just this function,
    // so the test itself carries on with the failure recorded.
    void Settle() { ASSERT_TRUE(ui_test::SettleFrameTasks(t, 200)); }
};

class UI_HelpTest : public HelpBench {
protected:
    UI_HelpTest() : HelpBench(false) {}
};
class UI_HelpCaptureTest : public HelpBench {
protected:
    UI_HelpCaptureTest() : HelpBench(true) {}
};

// Reduces groups to their ids in the order given, so the comparisons below check the order as well
// as the choice.
std::vector<std::uint16_t> GroupIds(const std::vector<THelp>& groups) {
    std::vector<std::uint16_t> ids;
    for (const THelp& g : groups) ids.push_back(g.groupId);
    return ids;
}

TEST_F(UI_HelpTest, ShowValuesSelectTheirGroups) {
    using S = Help::EHelpShowData;
    using T = Help::EHelpType;
    // Group 3 is listed although its single page is hidden: the choice of groups does not look at
    // keyword control, which is applied later, when the buttons are built.
    EXPECT_EQ(GroupIds(Help::GroupsFor(T::NORMAL, S::MAIN, 0)), (std::vector<std::uint16_t>{1, 2, 3, 6, 32}));
    EXPECT_EQ(GroupIds(Help::GroupsFor(T::BATTLE, S::EXPLORE, 0)), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(GroupIds(Help::GroupsFor(T::BATTLE, S::LOUNGE, 0)), (std::vector<std::uint16_t>{6}));
    EXPECT_TRUE(Help::GroupsFor(T::BATTLE, S::TOWER, 0).empty()) << "a group the table lacks is skipped";
    // For AVG the third argument names the group: 32 gives that group alone, and 77, which the
    // table lacks, gives an empty list.
    EXPECT_EQ(GroupIds(Help::GroupsFor(T::AVG, S::MAIN, 32)), (std::vector<std::uint16_t>{32}));
    EXPECT_TRUE(Help::GroupsFor(T::AVG, S::MAIN, 77).empty());

    // Keyword control: a story stage below the current one shows its page.
    EXPECT_TRUE(Help::ChkKeywordControl(HelpPage(101, u"")));
    EXPECT_FALSE(Help::ChkKeywordControl(HelpPage(102, u"")));
    // Stage 51 is past the 50 that page 102 waits for, so the page refused just above is now
    // shown.
    GData::mNowStoryStageID = 51;
    EXPECT_TRUE(Help::ChkKeywordControl(HelpPage(102, u"")));
}

// The full page: every group closed, page buttons named by their index in the group (a hidden page leaves no gap
// in the column but keeps its number), a group whose pages are all hidden without a button.
TEST_F(UI_HelpTest, TheListBuildsClosedGroupsWithPageButtonsNamedByTheirPage) {
    Help::OpenHelp(Help::EHelpType::NORMAL, Help::EHelpShowData::MAIN);
    Help& help = Loaded();
    // There is one entry per group, hidden group 3 included, so indices 0 to 4 stand for groups 1,
    // 2, 3, 6 and 32.
    ASSERT_EQ(help.HelpButtons().size(), 5u);
    EXPECT_EQ(help.OpenStates(), (std::vector<bool>{false, false, false, false, false}));
    const auto& battles = help.HelpButtons()[0];
    EXPECT_EQ(battles.btnLabel->text(), u"Battles");
    // Of the three pages of "Battles" two are shown, and childBtnList holds just those. Its second
    // entry is therefore page 103, named "0_2" for group index 0 and page index 2.
    ASSERT_EQ(battles.childLen, 2);
    EXPECT_EQ(battles.childBtnList[0].btnObj->name(), "0_0");
    EXPECT_EQ(battles.childBtnList[1].btnObj->name(), "0_2");
    EXPECT_EQ(battles.childBtnList[1].btnLabel->text(), u"Items");
    EXPECT_FLOAT_EQ(battles.childBtnList[1].btnObj->transform().localPosition().y, -115.0f);
    EXPECT_FALSE(battles.childTabel->activeSelf());
    EXPECT_EQ(battles.childOpenS->spriteName(), Help::BTN_CLOSE);
    EXPECT_FALSE(help.HelpButtons()[2].btnObj->activeSelf()) << "no visible page, no button";
    EXPECT_EQ(battles.btnObj->name(), "0");
}

TEST_F(UI_HelpTest, TappingAGroupOpensItAndTapsWhileItMovesAreIgnored) {
    Help::OpenHelp(Help::EHelpType::NORMAL, Help::EHelpShowData::MAIN);
    Help& help = Loaded();
    engine::testkit::UiDriver ui(t, &help.object());
    // OpenChild gets the tapped button's object and works as a toggle: the first call starts the
    // opening, and a second one, after the movement has ended, closes the group again.
    help.OpenChild(help.HelpButtons()[0].btnObj.get());
    EXPECT_TRUE(help.IsMoveTabel());
    // Index 3 is group 6. Its state has to stay false, since one flag, IsMoveTabel, holds back
    // taps on the other groups too.
    help.OpenChild(help.HelpButtons()[3].btnObj.get());
    EXPECT_FALSE(help.OpenStates()[3]) << "ignored while the first group moves";
    // Half a second is enough for the movement to finish. Without this wait the next tap on the
    // group would be ignored as well.
    t.stepFor(0.5);
    EXPECT_FALSE(help.IsMoveTabel());
    EXPECT_TRUE(help.OpenStates()[0]);
    EXPECT_TRUE(help.HelpButtons()[0].childTabel->activeSelf());
    EXPECT_EQ(help.HelpButtons()[0].childOpenS->spriteName(), Help::BTN_OPEN);
    help.OpenChild(help.HelpButtons()[0].btnObj.get());
    t.stepFor(0.5);
    EXPECT_FALSE(help.OpenStates()[0]);
    EXPECT_FALSE(help.HelpButtons()[0].childTabel->activeSelf());
}

TEST_F(UI_HelpTest, TheBattleOverlayOpensEveryGroupAndStepsBackPageListOut) {
    Help::OpenHelp(Help::EHelpType::BATTLE, Help::EHelpShowData::EXPLORE);
    Help& help = Loaded();
    // The overlay's groups are given time to finish opening, so the states and the list are read
    // at rest.
    t.stepFor(0.5);
    ASSERT_EQ(help.HelpButtons().size(), 2u);
    EXPECT_EQ(help.OpenStates(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(help.HelpButtons()[1].childTabel->activeSelf());
    engine::testkit::UiDriver ui(t, &help.object());
    EXPECT_TRUE(ui.active("UI_Help/BattleHelp/ListPanel")) << "the list lives in the overlay";
    EXPECT_FALSE(ui.active("UI_Help/NormalHelp"));

    // Opens "Moving", the one page of group 2. List and page take turns: opening a page hides the
    // list panel, and the first BackUI brings it back.
    help.OpenInfo(help.HelpButtons()[1].childBtnList[0].btnObj.get());
    Settle();
    EXPECT_FALSE(help.ListPanelObject()->activeSelf());
    EXPECT_TRUE(help.InfoObject()->activeSelf());
    EXPECT_EQ(help.InfoTitle()->text(), u"Moving");
    help.BackUI();
    EXPECT_TRUE(help.ListPanelObject()->activeSelf()) << "back from a page shows the list";
    EXPECT_FALSE(help.InfoObject()->activeSelf());
    // With the list in front BackUI closes the whole screen. The instance is gone after the next
    // frames, not at once, hence the two steps before the check.
    help.BackUI();
    t.step(2);
    EXPECT_FALSE(Help::IsExist()) << "back from the list closes";
}

// A page: title and text; the top picture pushes the text down by its height and 10; the bottom picture sits 20
// below the printed text, or at the text's place when there is none.
TEST_F(UI_HelpTest, APageStacksItsPicturesAroundTheText) {
    // The picture has to be registered before the page opens and asks for it by name. It measures
    // 4 by 4, so the 300 by 120 found later can come only from the page's own data.
    RMSPreLoadMgr::AddResObj("help_top", engine::AssetRef<engine::render::Texture2D>::make(
                                             "help_top", engine::render::Texture2D::create(4, 4, 4, false)));
    // A reference into the table, so the changes below reach the page the screen will read. They
    // must come before OpenAvgHelp.
    THelpChildData& word = GData::mHelpDataDic[32].childDataAy[0];
    word.topPicName = u"help_top";
    word.topPicX = 300;
    word.topPicY = 120;
    // Nothing is registered under this name. The width of 0 expected below shows that the size of
    // 50 is not used for a picture that fails to load.
    word.bottomPicName = u"help_missing";
    word.bottomPicX = 50;
    word.bottomPicY = 50;
    word.contentStr = u"Line one\nLine two";
    Help::OpenAvgHelp(32, 3201);
    Help& help = Loaded();
    Settle();
    EXPECT_EQ(help.InfoTitle()->text(), u"Word one");
    EXPECT_EQ(help.TopTexture()->width(), 300);
    EXPECT_EQ(help.TopTexture()->height(), 120);
    EXPECT_EQ(help.BottomTexture()->width(), 0) << "a picture that does not load takes no room";
    const float textY = help.InfoText()->transform().localPosition().y;
    // 338 is the text's place without a top picture. The picture's 120 and the gap of 10 lower it
    // by 130, to 208.
    EXPECT_FLOAT_EQ(textY, 338.0f - 130.0f);
    // The two printed lines are 48 high; with the gap of 20 the bottom picture lands 68 below the
    // text, at 208 - 68 = 140. It is placed even though it did not load.
    EXPECT_FLOAT_EQ(help.BottomTexture()->transform().localPosition().y, textY - (48.0f + 20.0f));

    Help::CloseHelp();
    t.step(2);
    Help::OpenAvgHelp(32, 3202);  // a page without text
    Help& again = Loaded();
    Settle();
    // With an empty text the label is switched off, and neither a height nor the gap of 20 is
    // added: the bottom picture shares the text's y.
    EXPECT_FALSE(again.InfoText()->enabled());
    EXPECT_FLOAT_EQ(again.BottomTexture()->transform().localPosition().y,
                    again.InfoText()->transform().localPosition().y);
    again.BackUI();
    t.step(2);
    EXPECT_FALSE(Help::IsExist()) << "story help has only its page";
}

// A page's text longer than its view follows a finger and the wheel, springs back at its ends, and a new page
// opens at its top.
TEST_F(UI_HelpTest, ALongPageScrollsByDragAndWheel) {
    std::u16string lines;
    // Eighty lines are far more than the view holds. In a text that fits there would be nothing to
    // scroll, and the distances below could not be reached.
    for (int i = 0; i < 80; ++i) lines += u"A line of help text\n";
    GData::mHelpDataDic[1].childDataAy[0].contentStr = lines;
    Help::OpenHelp(Help::EHelpType::BATTLE, Help::EHelpShowData::EXPLORE);
    Help& help = Loaded();
    t.stepFor(0.5);
    help.OpenInfo(help.HelpButtons()[0].childBtnList[0].btnObj.get());
    Settle();
    engine::Label* text = help.InfoText();
    ASSERT_NE(text, nullptr);
    // The page's view scrolls by moving its panel's object, which holds the text.
    auto textY = [&] { return text->object().parent()->transform().localPosition().y; };
    // The resting place of a freshly opened page; the later positions are measured against it, so
    // it must be read after Settle and before the first gesture.
    const float top = textY();
    const engine::widgets::PressPoint at = engine::widgets::pressPoint(*help.DragBoxObject());
    ASSERT_NE(at.receiver, nullptr);

    // The page's bar stands at the page's place: empty at its top, filling as the page goes down.
    engine::Slider* bar = help.InfoScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->value(), 0.05f);

    // An upward drag raises the text, so textY grows as the reader moves down the page. The 60
    // frames afterwards let the movement run out before it is measured.
    t.input().drag(at.screen, at.screen + engine::Vec2{0.0f, 300.0f}, 10);
    t.step(60);
    const float dragged = textY();
    EXPECT_GT(dragged, top + 100.0f) << "the text follows the finger up";
    const float barDragged = bar->value();
    EXPECT_GT(barDragged, 0.05f) << "the bar follows the drag";
    EXPECT_LT(barDragged, 0.95f);

    // Past its top it springs back to its first line at the view's top edge (the page opens a little below it).
    t.input().drag(at.screen, at.screen + engine::Vec2{0.0f, -900.0f}, 10);
    t.step(120);
    // The tolerance of 8 allows for the small distance between the place where a page opens and
    // the place it springs back to.
    EXPECT_NEAR(textY(), top, 8.0f);
    EXPECT_LT(textY(), dragged - 100.0f);
    EXPECT_LT(bar->value(), 0.05f) << "the bar follows the spring back to the top";

    t.input().wheel(at.screen, -3.0f);
    t.step(2);
    EXPECT_GT(textY(), top + 10.0f) << "the wheel scrolls it down";
    EXPECT_GT(bar->value(), 0.0f) << "the bar follows the wheel";

    // A slide of the bar to its end takes the page to its last line.
    bar->setValue(1.0f);
    // The value is set from code, as a slide would do, and the page follows over the next frames.
    // Bar and page thus drive each other in both directions.
    t.step(2);
    EXPECT_GT(textY(), dragged + 100.0f) << "the page follows the bar";
    EXPECT_NEAR(bar->value(), 1.0f, 0.01f);

    help.BackUI();
    help.OpenInfo(help.HelpButtons()[0].childBtnList[0].btnObj.get());
    Settle();
    // The page was left at its last line, so this shows that opening resets the position and does
    // not resume the old one.
    EXPECT_NEAR(textY(), top, 1.0f) << "a page opens at its top";

    help.BackUI();
    t.input().wheel(at.screen, -3.0f);
    t.step(2);
    EXPECT_NEAR(textY(), top, 1.0f) << "on the list the wheel leaves the page alone";
}

TEST_F(UI_HelpTest, StoryHelpFallsBackToTheGroupsFirstPage) {
    // Group 6 has no page 9999, so its first page, 601 "Rest", is shown.
    Help::OpenAvgHelp(6, 9999);
    Help& help = Loaded();
    Settle();
    EXPECT_EQ(help.InfoTitle()->text(), u"Rest");
    Help::CloseHelp();
    t.step(2);
    Help::OpenAvgHelp(77, 1);  // a group the table lacks: nothing to show
    // Sixty frames is as long as Loaded would wait, so a screen that merely opened late would
    // still be noticed.
    t.step(60);
    EXPECT_FALSE(Help::IsExist());
}

TEST_F(UI_HelpCaptureTest, CaptureOfTheListAndABattlePage) {
    Help::OpenHelp(Help::EHelpType::NORMAL, Help::EHelpShowData::MAIN);
    Help& help = Loaded();
    help.OpenChild(help.HelpButtons()[0].btnObj.get());
    // Lets the group finish opening, so the picture shows the list at rest and not halfway through
    // its movement.
    t.stepFor(0.6);
    Settle();
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_help_list").empty());
    Help::CloseHelp();
    t.step(2);
    Help::OpenHelp(Help::EHelpType::BATTLE, Help::EHelpShowData::LOUNGE);
    Help& battle = Loaded();
    t.stepFor(0.5);
    // LOUNGE gives group 6 alone, so index 0 is "Lounge" and its second button is page 603,
    // "Talk".
    battle.OpenInfo(battle.HelpButtons()[0].childBtnList[1].btnObj.get());
    Settle();
    t.step(3);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_help_battle_page").empty());
}

TEST_F(UI_HelpCaptureTest, CaptureOfALongPageDraggedDown) {
    std::u16string lines;
    // The lines are numbered so that the picture shows how far the page has been scrolled.
    for (int i = 1; i <= 60; ++i) lines += u"Line " + engine::text::toUtf16(std::to_string(i)) + u" of the help\n";
    GData::mHelpDataDic[6].childDataAy[0].contentStr = lines;
    Help::OpenAvgHelp(6, 601);
    Help& help = Loaded();
    Settle();
    const engine::widgets::PressPoint at = engine::widgets::pressPoint(*help.DragBoxObject());
    t.input().drag(at.screen, at.screen + engine::Vec2{0.0f, 400.0f}, 10);
    t.step(90);
    ASSERT_TRUE(ui_test::SavedAndDrawn(*capture, "ui_help_page_dragged"));
    // Half way down, the bar fills from its top to its middle.
    help.InfoScrollBar()->setValue(0.5f);
    t.step(3);
    ASSERT_TRUE(ui_test::SavedAndDrawn(*capture, "ui_help_page_half"));
}

}  // namespace
