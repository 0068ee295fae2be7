/*
 * Drives the real menu panel through the test engine: opens it in a mode, clicks its handlers,
 * lets frames pass and reads back buttons, title, current page and lock. The fixture supplies
 * layouts and the few title strings, and the tests share the singletons behind Inst(), so the data
 * store is reset on both sides of each test. A click only starts a transition; results such as the
 * new page, the hidden panel or the released lock are read after Settle(), while checks placed
 * before it look at the state during the transition.
 */
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/common/UI_Menu.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/EPage.h"
#include "ui/system/UI_Help.h"
#include "ui/system/UI_PlayerInfomation.h"
#include "ui/system/UI_SystemSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

class UI_MenuTest : public ui_test::ScreenCaptureTest {
protected:
    UI_MenuTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    // The store is emptied before the strings go in, since a reset afterwards would drop them
    // again. The first test expects u"Menu", the text of 30002, as the panel's title.
    void SetUp() override {
        ui_test::InstallLayouts(t);
        GData::ResetStore();
        for (auto [id, text] :
             {std::pair<std::int32_t, const char16_t*>{30002, u"Menu"}, {30009, u"Settings"}, {31805, u"Help"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
    }
    void TearDown() override { GData::ResetStore(); }

    // Returns the shared panel, loaded and at rest. The wait is checked with EXPECT because
    // gtest's ASSERT macros return without a value and can't be used in a function that returns a
    // pointer; a menu that fails to load within 200 steps is therefore reported but still handed
    // back.
    UI_Menu* Open(std::int32_t mode) {
        UI_Menu* menu = UI_Menu::Inst();
        menu->OpenMenu(mode);
        EXPECT_TRUE(t.stepUntil([menu] { return menu->IsLoaded(); }, 200));
        Settle();
        return menu;
    }
    // Lets every transition end.
    void Settle() { t.step(30); }
    static engine::Color LabelColor(UI_Menu* menu, std::size_t i) { return menu->mBtnAy[i].mLblBtn->color(); }
};

TEST_F(UI_MenuTest, TheModeEnablesItsButtons) {
    UI_Menu* menu = Open(1);
    for (std::size_t i = 0; i < UI_Menu::BTN_COUNT; ++i) {
        // Mode 1 leaves three of the buttons usable, at indices 1, 9 and 11. The label colour has
        // to agree with the enabled flag on each button, so a change to this set shows up in both
        // checks.
        const bool on = i == 1 || i == 9 || i == 11;
        EXPECT_EQ(menu->IsBtnEnabled(i), on) << i;
        EXPECT_EQ(LabelColor(menu, i), on ? menu->TEXT_ENABLE_CLR : menu->TEXT_DISABLE_CLR) << i;
    }
    EXPECT_EQ(menu->TitleText(), u"Menu");
    const std::string path = engine::testkit::saveCapture(*capture, "ui_menu");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));

    // Shown again in the other mode: all twelve.
    menu->BtnCloseClick();
    Settle();
    ASSERT_FALSE(UI_Menu::ExistAndVisible());
    // The same instance is reopened, so this also proves that the disabled buttons and grey labels
    // of mode 1 don't stick when mode 0 follows.
    menu->OpenMenu(0);
    Settle();
    for (std::size_t i = 0; i < UI_Menu::BTN_COUNT; ++i) {
        EXPECT_TRUE(menu->IsBtnEnabled(i)) << i;
        EXPECT_EQ(LabelColor(menu, i), menu->TEXT_ENABLE_CLR) << i;
    }
}

TEST_F(UI_MenuTest, BackOnTheMenuClosesThePanelAndUnlocksTheExploration) {
    UI_Explore* explore = UI_Explore::Inst();
    explore->Lock();
    UI_Menu* menu = Open(1);
    menu->BtnCloseClick();
    // The click takes the lock at once, and it stays held until the closing transition is over;
    // that's why the same flag is expected to be false after Settle().
    EXPECT_TRUE(menu->mIsLock);
    Settle();
    EXPECT_FALSE(UI_Menu::ExistAndVisible());
    EXPECT_TRUE(UI_Menu::IsExist()) << "the panel stays alive, hidden";
    EXPECT_FALSE(menu->mIsLock);
    EXPECT_FALSE(explore->IsLocked());
}

TEST_F(UI_MenuTest, APageOpensInTheFrameAndBackReturnsToTheMenu) {
    UI_Menu* menu = Open(0);
    menu->BtnSettingsClick();
    // Not settled yet on purpose: the clicks below must land while the settings page is still on
    // its way in.
    EXPECT_TRUE(menu->mIsLock);
    // During the transition the page buttons and back do nothing, the battle help still opens.
    menu->BtnPlayerInfoClick();
    menu->BtnCloseClick();
    menu->BtnHelpClick();
    EXPECT_TRUE(UI_Help::ExistAndVisible());
    EXPECT_EQ(UI_Help::Inst()->HelpOpenType, UI_Help::EHelpType::BATTLE);
    EXPECT_EQ(UI_Help::Inst()->HelpShowData, UI_Help::EHelpShowData::EXPLORE);
    UI_Help::CloseHelp();
    Settle();
    EXPECT_EQ(menu->mNowPage, EPage::SETTING);
    EXPECT_TRUE(UI_SystemSetting::ExistAndVisible());
    // IsExist rather than ExistAndVisible: the ignored click must not even have created the player
    // page, hidden or not.
    EXPECT_FALSE(UI_PlayerInfomation::IsExist());
    EXPECT_EQ(menu->TitleText(), GFunction::getPageTitle(EPage::SETTING));
    EXPECT_FALSE(menu->mIsLock);

    menu->BtnCloseClick();
    Settle();
    EXPECT_EQ(menu->mNowPage, EPage::MENU);
    EXPECT_FALSE(UI_SystemSetting::ExistAndVisible());
    EXPECT_EQ(menu->TitleText(), GFunction::getPageTitle(EPage::MENU));
    EXPECT_TRUE(UI_Menu::ExistAndVisible());
    EXPECT_FALSE(menu->mIsLock);

    // The general help is a page too.
    menu->BtnExchanceClick();
    Settle();
    EXPECT_EQ(menu->mNowPage, EPage::HELP);
    EXPECT_EQ(UI_Help::Inst()->HelpOpenType, UI_Help::EHelpType::NORMAL);
    // BackToMenu is called directly here instead of the back button. The help page is gone
    // afterwards, not merely hidden.
    menu->BackToMenu();
    Settle();
    EXPECT_FALSE(UI_Help::IsExist());
}

TEST_F(UI_MenuTest, ACustomPageHasItsTitleItsBackActionAndItsBlackScreen) {
    UI_Menu* menu = Open(0);
    // The help page opens its inner views as custom pages.
    menu->BtnExchanceClick();
    Settle();
    int opened = 0;
    int closed = 0;
    // The callbacks count through references to locals of this test, so the page has to be
    // finished with them before the test returns. Opening must run the first one exactly once.
    menu->OpenTitlePage(
        u"Inner page", [&] { ++opened; },
        [&] {
            ++closed;
            menu->BackToMenu();
        });
    EXPECT_TRUE(menu->mIsLock);
    Settle();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(menu->TitleText(), u"Inner page");
    EXPECT_FALSE(menu->mIsLock);
    auto* black = menu->object().findDescendant("screenLock")->getComponent<engine::Sprite>();
    // At rest the black sprite keeps an alpha of 0.01 instead of 0, and the tolerance is tight
    // enough to tell the two apart.
    EXPECT_NEAR(black->alpha(), 0.01f, 1e-6f);

    // Back runs the page's own back action, which returns to the menu here.
    menu->BtnCloseClick();
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(menu->mNowPage, EPage::MENU);
    EXPECT_FALSE(UI_Help::IsExist());
    EXPECT_EQ(menu->TitleText(), GFunction::getPageTitle(EPage::MENU));
    EXPECT_FALSE(menu->mIsLock);

    // The custom back action went with its page: back on a later page closes that page.
    menu->BtnSettingsClick();
    Settle();
    menu->BtnCloseClick();
    Settle();
    // Still 1 from the custom page: a second call would mean that its back action had outlived it.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(menu->mNowPage, EPage::MENU);
    EXPECT_FALSE(UI_SystemSetting::ExistAndVisible());

    // An empty title shows the standard title of the page in the frame.
    menu->BtnSettingsClick();
    Settle();
    menu->OpenTitlePage(u"", nullptr, nullptr);
    Settle();
    EXPECT_EQ(menu->TitleText(), GFunction::getPageTitle(EPage::SETTING));

    // While the title strip slides, back does nothing.
    menu->BackToMenu();
    t.step(2);
    // The lock is cleared by hand two frames into the slide, so the click isn't stopped by the
    // lock but by the sliding strip. Had it been accepted, it would have taken the lock again, as
    // any working back click does in the tests above.
    menu->mIsLock = false;
    menu->BtnCloseClick();
    EXPECT_FALSE(menu->mIsLock);
    Settle();
    EXPECT_TRUE(UI_Menu::ExistAndVisible());
}

}  // namespace
