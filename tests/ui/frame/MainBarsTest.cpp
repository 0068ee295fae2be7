/*
 * Drives the bottom and top bars by clicking their laid-out buttons and by calling their methods,
 * then checks pages, overlays, badges, sounds and the player's numbers. SetUp resets the global
 * data, opens HOME and settles, so a test begins on a loaded bar with no overlay. Most tests then
 * act, let the frame tasks run out, and read the page state and the widgets back. Role data, badge
 * counts and the forging state are globals used across screens, so a value left by one test would
 * reach the next; they are cleared before and after.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/ButtonSound.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/character/UI_CharacterCollect.h"
#include "ui/event/UI_Mission.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_Store.h"
#include "ui/social/UI_Friend.h"
#include "ui/system/UI_Binding.h"
#include "ui/system/UI_Help.h"
#include "ui/system/UI_PlayerInfomation.h"
#include "ui/system/UI_SerialCode.h"
#include "ui/system/UI_SystemSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using P = EPage;

// Both bars from their layouts, over a home page, with the click sounds recorded.
class MainBarsTest : public ::testing::Test {
protected:
    // Data and layouts come first because opening the first page already uses them. The two
    // drivers are made last, after both bars report that they are loaded, since each is bound to a
    // bar's scene object.
    void SetUp() override {
        GData::mRoleData = TRoleData{};
        GData::mUnreadFriendInviteCount = 0;
        GData::mHasMissionDone = 0;
        GData::mIsNovice = false;
        GData::mIsResetAccount = false;
        UI_EqForging::UIState = 0;
        GData::mCommonStrDic.clear();
        // The mission lists were asked a moment ago: the quest button opens its page from them at once.
        GData::mGameSec = 100.0;
        // Equal to mGameSec above, so zero seconds have passed since the last request.
        UI_Mission::mAskMissionDataTime = 100;
        ui_test::InstallLayouts(t);
        // Ids are appended in the order they are played, so a test can clear the list, click, and
        // compare the whole sequence.
        engine::widgets::setClickSoundPlayer([this](int id) { sounds.push_back(id); });
        bar = UI_MainBottom::Inst();
        // The close action destroys the home screen instead of hiding it. Tests rely on that:
        // after a change to another page UI_Home::IsExist() is false, and the home button has to
        // create the screen again.
        bar->openLvAPage(
            P::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); }, u"Town", true, 1, true,
            true);
        Settle();
        ASSERT_TRUE(bar->IsLoaded());
        ASSERT_TRUE(UI_MainTop::Inst()->IsLoaded());
        ui.emplace(t, &bar->object());
        topUi.emplace(t, &UI_MainTop::Inst()->object());
    }
    void TearDown() override {
        // These values are static and outlive the fixture, so they are put back for whichever test
        // runs next.
        GData::mRoleData = TRoleData{};
        GData::mUnreadFriendInviteCount = 0;
        GData::mHasMissionDone = 0;
        UI_EqForging::UIState = 0;
        UI_Mission::ResetStatics();
    }

    // Page changes are spread over later frames, so results are read only after this. A failed
    // assertion here leaves just this helper; the test that called it goes on.
    void Settle() { ASSERT_TRUE(ui_test::SettleFrameTasks(t, 400)); }
    std::string BarPath(const std::string& rest) const { return "UI_MainBottom/" + rest; }
    // Settles after each click, so the next click of a sequence meets a finished page change.
    void Click(const std::string& rest) {
        ui->click(BarPath(rest));
        Settle();
    }
    void OpenMenu() {
        // The menu button is a toggle: a click while the menu is open would close it (see
        // MenuTwiceCloses), so it is clicked only when the menu is not the current overlay.
        if (bar->NowLvBPage().Page != P::MENU) Click("DownBtnGrp/B_Menu");
        ASSERT_EQ(bar->NowLvBPage().Page, P::MENU);
    }
    // Looks at the first child of the screen, not at the screen object, so a bar that still exists
    // but has its content switched off counts as not shown.
    bool TopShown() const { return UI_MainTop::Inst()->transform().child(0)->object().activeSelf(); }
    bool RowShown() const { return ui->activeSelf(BarPath("DownBtnGrp")); }

    // Declared before the drivers, so it is built before them and destroyed after them; they are
    // constructed from it.
    engine::testkit::TestEngine t;
    UI_MainBottom* bar = nullptr;
    // Paths start at the screens' layout copies ("UI_MainBottom/...", "UI_MainTop/...").
    std::optional<engine::testkit::UiDriver> ui;
    std::optional<engine::testkit::UiDriver> topUi;
    std::vector<int> sounds;
};

// One row of the button table: the clicks to make from HOME and the state expected once they have
// settled. pageA is the full page and pageB the overlay above it, NONE when there is none. top and
// bottom tell which bars stay visible. stack defaults to empty, so only a row that expects a page
// underneath has to give it.
struct ButtonCase {
    const char* name;
    std::vector<std::string> clicks;  // below the bar's layout root
    EPage pageA;
    EPage pageB;
    bool top;
    bool bottom;
    std::function<bool()> shown;
    std::vector<EPage> stack = {};  // the page stack after the clicks, bottom first
};

// All rows run on one bar, one after the other, so each row has to end on HOME without an overlay.
// For example BagHidesBothBars opens the menu, clicks B04, finds BAG_ALL_ITEM with both bars
// hidden and an empty stack, and is then closed back to HOME for the next row.
TEST_F(MainBarsTest, ButtonsOpenTheirPagesWithTheirBars) {
    // clang-format off
    const std::vector<ButtonCase> cases = {
        {"Shop", {"DownBtnGrp/B_Shop"}, P::SHOP, P::NONE, true, true, [] { return UI_Store::ExistAndVisible(); }},
        {"GachaHasNoTopBar", {"DownBtnGrp/B_Hire"}, P::HIRE, P::NONE, false, true,
         [] { return UI_GashaponNew::ExistAndVisible(); }},
        {"MissionsAreAnOverlay", {"DownBtnGrp/B_Party"}, P::HOME, P::MISSION, true, true,
         [] { return UI_Mission::ExistAndVisible(); }},
        {"MenuOpensItsPanel", {"DownBtnGrp/B_Menu"}, P::HOME, P::MENU, true, true,
         [this] { return ui->activeSelf(BarPath("P_Menu/G1")) && ui->activeSelf(BarPath("P_Menu/G1Touch")); }},
        {"Friends", {"DownBtnGrp/B_Menu", "P_Menu/G1/B03"}, P::FRIEND, P::NONE, true, true,
         [] { return UI_Friend::ExistAndVisible(); }},
        {"BagHidesBothBars", {"DownBtnGrp/B_Menu", "P_Menu/G1/B04"}, P::BAG_ALL_ITEM, P::NONE, false, false,
         [] { return UI_Bag2::ExistAndVisible(); }},
        {"Collection", {"DownBtnGrp/B_Menu", "P_Menu/G1/B05"}, P::COLLECT, P::NONE, true, true,
         [] { return UI_CharacterCollect::ExistAndVisible(); }},
        {"GiftCodeIsAnOverlay", {"DownBtnGrp/B_Menu", "P_Menu/G1/B08"}, P::HOME, P::SERIALCODE, true, true,
         [] { return UI_SerialCode::ExistAndVisible(); }},
        {"SettingsAreAnOverlay", {"DownBtnGrp/B_Menu", "P_Menu/G1/B10"}, P::HOME, P::SETTING, true, true,
         [] { return UI_SystemSetting::ExistAndVisible(); }},
        {"Help", {"DownBtnGrp/B_Menu", "P_Menu/G1/B12"}, P::HELP, P::NONE, true, true,
         [] {
             return UI_Help::ExistAndVisible() && UI_Help::Inst()->HelpOpenType == UI_Help::EHelpType::NORMAL;
         }},
        {"Binding", {"DownBtnGrp/B_Menu", "P_Menu/G1/B21"}, P::ACC_BINDING, P::NONE, true, true,
         [] { return UI_Binding::ExistAndVisible(); }, {P::HOME}},
        {"HomeFromAnotherPage", {"DownBtnGrp/B_Shop", "DownBtnGrp/B_Main"}, P::HOME, P::NONE, true, true,
         [] { return UI_Home::ExistAndVisible() && !UI_Store::IsExist(); }},
        {"MenuTwiceCloses", {"DownBtnGrp/B_Menu", "DownBtnGrp/B_Menu"}, P::HOME, P::NONE, true, true,
         [this] { return !ui->activeSelf(BarPath("P_Menu/G1")); }},
        {"MissionsTwiceCloses", {"DownBtnGrp/B_Party", "DownBtnGrp/B_Party"}, P::HOME, P::NONE, true, true,
         [] { return !UI_Mission::IsExist(); }},
        {"HomeOnHomeClosesOnlyTheOverlay", {"DownBtnGrp/B_Menu", "DownBtnGrp/B_Main"}, P::HOME, P::NONE, true, true,
         [] { return UI_Home::ExistAndVisible(); }},
        {"ShopOnShopWithAnOverlayClosesOnlyTheOverlay", {"DownBtnGrp/B_Shop", "DownBtnGrp/B_Menu", "DownBtnGrp/B_Shop"},
         P::SHOP, P::NONE, true, true, [] { return UI_Store::ExistAndVisible(); }},
    };
    // clang-format on
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& click : c.clicks) Click(click);
        EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, c.pageA);
        EXPECT_EQ(bar->NowLvBPage().Page, c.pageB);
        std::vector<EPage> stack;
        // The stack holds the pages below the current one, so a root page opened from HOME leaves
        // it empty, while the binding page keeps HOME in it.
        for (const TPageUnit& unit : UI_MainBottom::PageStack()) stack.push_back(unit.Page);
        EXPECT_EQ(stack, c.stack) << "the pages of the buttons are root pages, but for the binding";
        EXPECT_EQ(TopShown(), c.top);
        EXPECT_EQ(RowShown(), c.bottom);
        EXPECT_TRUE(c.shown());
        // Back home for the next case.
        if (bar->isLvBPageOpenned()) bar->closeLvBPage();
        Settle();
        if (UI_MainBottom::NowLvAPage().Page != P::HOME) {
            // Reaches HOME in two ways: the binding page pops the HOME stacked under it, while the
            // other pages have nothing stacked and fall back to HOME.
            bar->closeLvAPage(1);
            Settle();
        }
        // Fatal on purpose of the sequence: if HOME was not reached, the remaining rows would
        // start from the wrong page and their results would mean nothing.
        ASSERT_EQ(UI_MainBottom::NowLvAPage().Page, P::HOME);
        ASSERT_FALSE(bar->isLvBPageOpenned());
    }
}

TEST_F(MainBarsTest, TheShopButtonOnTheShopClosesThePopUpsAndStays) {
    Click("DownBtnGrp/B_Shop");
    UI_CommonUI::Inst()->Show(true);
    // Any value but 0 would do here; it only has to differ from the 0 that the click must leave
    // behind.
    UI_EqForging::UIState = 2;
    int storeShows = 0;
    // Leaving the shop destroys the store screen, as HomeFromAnotherPage checks. A reference taken
    // before the click therefore shows whether the same screen survived; comparing only the page
    // id could not tell staying from closing and reopening.
    const engine::Ref<UI_Store> store(UI_Store::Inst());
    Click("DownBtnGrp/B_Shop");
    t.step();
    EXPECT_FALSE(UI_CommonUI::IsExist());
    EXPECT_EQ(UI_EqForging::UIState, 0);
    EXPECT_TRUE(store) << "the store page is not opened again";
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::SHOP);
    (void)storeShows;
}

// One call, two paths. From HOME it opens the SHOP page, whose store comes up at the Crystal entry
// with mIsInStore false. With the store already open it keeps the page, switches the entry to
// Exchange and sets mIsInStore to true.
TEST_F(MainBarsTest, OpenShopOpensTheStoreAtAnEntryOrTurnsTheOpenOne) {
    bar->OpenShop(EEntryType::Crystal);
    Settle();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::SHOP);
    ASSERT_TRUE(UI_Store::ExistAndVisible()) << "the page opens the store itself";
    EXPECT_EQ(UI_Store::Inst()->EntryType(), EEntryType::Crystal);
    EXPECT_FALSE(UI_Store::Inst()->mIsInStore);

    // The menu is opened over the store so that the second call has an overlay to close.
    OpenMenu();
    bar->OpenShop(EEntryType::Exchange);
    Settle();
    EXPECT_EQ(UI_Store::Inst()->EntryType(), EEntryType::Exchange);
    EXPECT_TRUE(UI_Store::Inst()->mIsInStore);
    EXPECT_FALSE(bar->isLvBPageOpenned()) << "the menu over the store closes";
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::SHOP);
}

// The same click is made twice with only UIState changed, 3 and then 0. The second click opening
// the menu shows that the first one was held back by the state and not by a button that does not
// work.
TEST_F(MainBarsTest, TheMenuWaitsWhileTheForgingScreenHasABaseWeapon) {
    UI_EqForging::UIState = 3;
    Click("DownBtnGrp/B_Menu");
    EXPECT_FALSE(bar->isLvBPageOpenned());
    UI_EqForging::UIState = 0;
    Click("DownBtnGrp/B_Menu");
    EXPECT_EQ(bar->NowLvBPage().Page, P::MENU);
}

TEST_F(MainBarsTest, MemoriesNeedTheStageClearAndResetAsksFirst) {
    OpenMenu();
    Click("P_Menu/G1/B13");
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 15106);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::HOME) << "nothing opened";
    // The box is answered before the next button is clicked, so the box found afterwards is the
    // one that B20 raised.
    UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Left);
    Settle();

    // Filled in first, because the final checks expect empty strings and would prove nothing if
    // the fields had been empty from the start.
    GPlayerPrefs::AccountName(u"someone");
    GPlayerPrefs::Password(u"secret");
    Click("P_Menu/G1/B20");
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 60184);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().buttonCount, 2);
    EXPECT_FALSE(GData::mIsResetAccount) << "nothing before the answer";
    // Right is the confirming answer. The account flag and the stored name and password are
    // checked straight after the press, without a frame in between, so the reset has to happen
    // inside the button's action.
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    EXPECT_TRUE(GData::mIsResetAccount);
    EXPECT_EQ(GPlayerPrefs::AccountName(), u"");
    EXPECT_EQ(GPlayerPrefs::Password(), u"");
}

TEST_F(MainBarsTest, BadgesFollowTheirData) {
    const std::string friendBadge = BarPath("P_Menu/G1/B03/Hint");
    const std::string menuBadge = BarPath("DownBtnGrp/B_Menu/MenuHint");
    const std::string questBadge = BarPath("DownBtnGrp/B_Party/MenuHint");
    const std::string gachaBadge = BarPath("DownBtnGrp/B_Hire/MenuHint");
    // Goes on, off, on: zero in the middle shows that the badges are also taken away, and 5 that
    // any count other than zero lights them. The friend button and the menu button that leads to
    // it must agree, since the friend badge sits inside the menu panel.
    for (const std::uint8_t invites : {1, 0, 5}) {
        SCOPED_TRACE(invites);
        GData::mUnreadFriendInviteCount = invites;
        bar->updateMenuHint();
        EXPECT_EQ(ui->activeSelf(friendBadge), invites != 0);
        EXPECT_EQ(ui->activeSelf(menuBadge), invites != 0);
    }
    EXPECT_FALSE(ui->activeSelf(questBadge));
    // The badge does not watch the data. It changes when UpdateQuestHint is called, and the same
    // goes for the invites and updateMenuHint.
    GData::mHasMissionDone = 0x02;
    bar->UpdateQuestHint();
    EXPECT_TRUE(ui->activeSelf(questBadge));

    // 0xFE has every bit set but the lowest, 0x01 has only the lowest. So the lowest bit alone
    // must not light the badge.
    for (const auto& [flags, shown] : std::vector<std::pair<std::uint8_t, bool>>{{0xFE, true}, {0x01, false}}) {
        bar->SetGachaHint(flags);
        EXPECT_EQ(ui->activeSelf(gachaBadge), shown) << int(flags);
    }

    // The gacha badge asks the server: hidden until the answer, and the bar waits for it.
    QEVSocket* game = engine::scene::createObject("QEVSocket")->addComponent<QEVSocket>();
    GData::mQEVSocket = game;
    // The loop above ended with the badge hidden. It is lit again here, otherwise its being hidden
    // by UpdateGachaHint could not be seen.
    bar->SetGachaHint(0xFE);
    bar->UpdateGachaHint();
    EXPECT_FALSE(ui->activeSelf(gachaBadge));
    EXPECT_TRUE(game->IsWaitServer());
    EXPECT_FALSE(bar->isEventAnimeDone());
    // No answer arrives in this test, so the wait is ended by hand. The global pointer is cleared
    // as well, because the socket component lives in this test's scene and the pointer would
    // outlast it.
    game->ForceStopWaitServer();
    GData::mQEVSocket = nullptr;
}

// The lock covers the bottom row and the back button, and it is shared with the top bar. A refused
// click is still heard, with sound 4, and the back key is still taken. Buttons inside an already
// open menu are not covered. Once unlocked, the back button plays 3 and the shop button 1.
TEST_F(MainBarsTest, ALockedBarTakesNoMainButtonsAndSaysSo) {
    bar->openLvAPage(P::CHARACTER_INFO, nullptr, nullptr, u"", true, 1, true, true);
    Settle();
    ASSERT_TRUE(ui->activeSelf(BarPath("P_NameBack/B_back/S_back")));
    bar->LockButton(true);
    EXPECT_TRUE(UI_MainTop::isLockButton());
    // Cleared after the page has been opened, so that the list holds just the five clicks that
    // follow, one sound each.
    sounds.clear();
    for (const char* button :
         {"DownBtnGrp/B_Main", "DownBtnGrp/B_Party", "DownBtnGrp/B_Hire", "DownBtnGrp/B_Menu", "P_NameBack/B_back"})
        Click(button);
    EXPECT_EQ(sounds, (std::vector<int>{4, 4, 4, 4, 4}));
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::CHARACTER_INFO);
    EXPECT_FALSE(bar->isLvBPageOpenned());
    EXPECT_TRUE(bar->EscBack()) << "the key is taken, and does nothing";
    Settle();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::CHARACTER_INFO);

    // The centre buttons of an open menu still answer.
    bar->LockButton(false);
    // Has to happen while unlocked, since the menu button is one of those that the lock refuses.
    OpenMenu();
    bar->LockButton(true);
    Click("P_Menu/G1/B03");
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::FRIEND);

    bar->LockButton(false);
    // Opened over FRIEND, which is thereby stacked; that is why the back button returns there and
    // not to HOME.
    bar->openLvAPage(P::CHARACTER_INFO, nullptr, nullptr, u"", true, 1, true, true);
    Settle();
    sounds.clear();
    Click("P_NameBack/B_back");
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::FRIEND);
    Click("DownBtnGrp/B_Shop");
    EXPECT_EQ(sounds, (std::vector<int>{3, 1}));
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::SHOP);
}

// EscBack returns whether the key was used. On HOME without an arrow it returns false and leaves
// the key to others; with the arrow it acts as the back button; on a root page it acts as the home
// button.
TEST_F(MainBarsTest, TheBackKeyUsesTheBackButtonOrGoesHome) {
    // Home page, no back arrow: nothing to do.
    EXPECT_FALSE(ui->activeSelf(BarPath("P_NameBack/B_back/S_back")));
    EXPECT_FALSE(bar->EscBack());

    // A page with its back arrow: the back action.
    bar->openLvAPage(P::CHARACTER_INFO, nullptr, nullptr, u"", true, 1, true, true);
    Settle();
    ASSERT_TRUE(ui->activeSelf(BarPath("P_NameBack/B_back/S_back")));
    EXPECT_TRUE(bar->EscBack());
    Settle();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::HOME);

    // A root page without the arrow and without the home screen: the home button.
    Click("DownBtnGrp/B_Hire");
    ASSERT_FALSE(ui->activeSelf(BarPath("P_NameBack/B_back/S_back")));
    // HOME's close action has destroyed the screen, so finding it again below proves that the key
    // reopened it.
    ASSERT_FALSE(UI_Home::IsExist());
    EXPECT_TRUE(bar->EscBack());
    Settle();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::HOME);
    EXPECT_TRUE(UI_Home::ExistAndVisible());
}

TEST_F(MainBarsTest, TheTitleBarSlidesOutAndBackAroundAPageChange) {
    bar->openLvAPage(P::CHARACTER_INFO, nullptr, nullptr, u"Info", true, 1, true, true);
    // Read before any frame has run, so this is the resting place from which the bar starts and to
    // which it must return.
    const engine::Vec3 shown = ui->find(BarPath("P_NameBack/S_bar"))->transform().localPosition();
    bool wentOut = false;
    // Sampled frame by frame, because start and end positions are equal and a single look
    // afterwards would miss the slide. The loop stops when no frame task is left, or after 60
    // frames at the latest.
    for (int i = 0; i < 60 && FrameTaskManager::FrameTaskCount() > 0; ++i) {
        t.step();
        if (ui->find(BarPath("P_NameBack/S_bar"))->transform().localPosition().x < shown.x - 100.0f) wentOut = true;
    }
    Settle();
    EXPECT_TRUE(wentOut);
    EXPECT_EQ(ui->find(BarPath("P_NameBack/S_bar"))->transform().localPosition(), shown);
    EXPECT_EQ(ui->text(BarPath("P_NameBack/S_bar/Label")), u"Info");
}

// No frame is stepped between call and check: both bars have to switch within the call itself.
TEST_F(MainBarsTest, OpenCloseUIHidesAndShowsBothBars) {
    bar->OpenCloseUI(false);
    EXPECT_FALSE(TopShown());
    EXPECT_FALSE(bar->transform().child(0)->object().activeSelf());
    bar->OpenCloseUI(true);
    EXPECT_TRUE(TopShown());
    EXPECT_TRUE(bar->transform().child(0)->object().activeSelf());
}

// ---- the top bar ----

struct TopBar {
    // Two drivers are needed because the top bar's animation raises a lock that lies in the bottom
    // bar's layout, under P_Menu.
    engine::testkit::UiDriver& ui;
    engine::testkit::UiDriver& barUi;
    std::u16string Text(const char* path) const { return ui.text(std::string("UI_MainTop/") + path); }
    float Fill(const char* path) const { return ui.fill(std::string("UI_MainTop/") + path); }
    bool Locked() const { return barUi.activeSelf("UI_MainBottom/P_Menu/screenLock"); }
};

TEST_F(MainBarsTest, TheTopBarWritesThePlayersValues) {
    TRoleData& role = GData::mRoleData;
    role.nowAct = 8;
    role.maxAct = 10;
    role.roleLV = 12;
    role.freeMoney = 300;
    role.payMoney = 45;
    role.gameCoin = 98765;
    // Ends 75 seconds from now, so after the two seconds stepped below the label must read 73.
    role.actRecTime = GFunction::GetRealTimeTotalSecs() + 75.0;
    UI_MainTop::Inst()->updatePlayerInfo();
    const TopBar top{*topUi, *ui};
    EXPECT_EQ(top.Text("L_AP"), u"8");
    EXPECT_EQ(top.Text("L_APMAX"), u"/10");
    EXPECT_FLOAT_EQ(top.Fill("S_AP"), 0.8f);
    EXPECT_EQ(top.Text("L_PlayerLv"), u"12");
    EXPECT_EQ(top.Text("L_PlayerLvP"), GFunction::GetRoleExpPercentStr());
    // Free and paid money share one label: 300 + 45 = 345.
    EXPECT_EQ(top.Text("Crystal/L_Cri"), u"345");
    EXPECT_EQ(top.Text("Coin/L_Con"), u"98765");
    EXPECT_EQ(top.Text("L_APcount"), GFunction::GetSimpleTime(75));
    t.stepFor(2.0);
    EXPECT_EQ(top.Text("L_APcount"), GFunction::GetSimpleTime(73)) << "counted down every frame";

    // The recovery time still lies about 73 seconds ahead, so it is the full bar, 10 of 10, that
    // empties the label and not a time that has run out.
    role.nowAct = 10;
    UI_MainTop::Inst()->updatePlayerInfo();
    EXPECT_EQ(top.Text("L_APcount"), u"") << "full: no countdown";
    t.step();
    EXPECT_EQ(top.Text("L_APcount"), u"");
}

// minusAP and plusAP move the bar's own target, ShownAct, at once, and the label then runs towards
// it while the input lock is up. They do not write role.nowAct, so the test sets that itself where
// the server would. Stepping 1.1 seconds is enough for an animation to end, and 0.5 seconds leaves
// it half way.
TEST_F(MainBarsTest, AnAPChangeAnimatesUnderTheInputLock) {
    TRoleData& role = GData::mRoleData;
    UI_MainTop* bar2 = UI_MainTop::Inst();
    const TopBar top{*topUi, *ui};

    // Changes that must be turned down without a trace: spending 11 of 10, spending 0 and adding
    // 0. Each returns false, keeps the shown number and starts neither animation nor lock.
    struct RefusedCase {
        std::uint16_t now;
        std::function<bool()> change;
    };
    for (const RefusedCase& c : std::vector<RefusedCase>{{10, [&] { return bar2->minusAP(11); }},
                                                         {10, [&] { return bar2->minusAP(0); }},
                                                         {5, [&] { return bar2->plusAP(0); }}}) {
        role.nowAct = c.now;
        role.maxAct = 10;
        bar2->updatePlayerInfo();
        EXPECT_FALSE(c.change());
        EXPECT_EQ(bar2->ShownAct(), c.now);
        EXPECT_FALSE(bar2->isAPAction());
        EXPECT_FALSE(top.Locked());
    }

    // Spending from a full bar starts the countdown; the label stays empty until the next frame.
    role.nowAct = 10;
    bar2->updatePlayerInfo();
    // No frame runs between this reading and minusAP, so the new recovery time can be compared
    // exactly with now + 180.
    const double now = GFunction::GetRealTimeTotalSecs();
    ASSERT_TRUE(bar2->minusAP(5));
    EXPECT_DOUBLE_EQ(role.actRecTime, now + 180.0);
    EXPECT_EQ(bar2->ShownAct(), 5);
    EXPECT_EQ(role.nowAct, 10) << "the store keeps what the server sent";
    role.nowAct = 5;  // as the server tells it
    EXPECT_EQ(top.Text("L_APcount"), u"");
    EXPECT_TRUE(bar2->isAPAction());
    EXPECT_TRUE(top.Locked());
    t.step();
    EXPECT_EQ(top.Text("L_APcount"), GFunction::GetPlayerApTime());
    EXPECT_FALSE(top.Text("L_APcount").empty());
    t.stepFor(1.1);
    EXPECT_FALSE(bar2->isAPAction());
    EXPECT_FALSE(top.Locked());
    EXPECT_EQ(top.Text("L_AP"), u"5");
    EXPECT_FLOAT_EQ(top.Fill("S_AP"), 0.5f);

    // Spending when not full leaves the next point's time alone.
    role.nowAct = 9;
    // 42 seconds ahead, clearly different from the 180 that spending from a full bar would set, so
    // a restart of the countdown would show up.
    role.actRecTime = now + 42.0;
    bar2->updatePlayerInfo();
    ASSERT_TRUE(bar2->minusAP(5));
    EXPECT_DOUBLE_EQ(role.actRecTime, now + 42.0);
    t.stepFor(1.1);

    // Passing the maximum empties the countdown and runs up to the new total.
    role.nowAct = 8;
    bar2->updatePlayerInfo();
    ASSERT_TRUE(bar2->plusAP(3));
    EXPECT_EQ(top.Text("L_APcount"), u"");
    // 8 + 3 = 11 with a maximum of 10: the total is not cut at the maximum, unlike plusAP()
    // without a number, which stops there.
    EXPECT_EQ(bar2->ShownAct(), 11);
    t.stepFor(1.1);
    EXPECT_EQ(top.Text("L_AP"), u"11");

    // A change during an animation goes on from the number shown, and keeps the lock.
    role.nowAct = 10;
    bar2->updatePlayerInfo();
    ASSERT_TRUE(bar2->minusAP(4));
    t.stepFor(0.5);
    const std::u16string midway = top.Text("L_AP");
    // std::stoi takes no UTF-16 text, so the label is copied character by character. That is fine
    // for plain digits.
    const int shown = std::stoi(std::string(midway.begin(), midway.end()));
    ASSERT_GT(shown, 6);
    ASSERT_LT(shown, 10);
    // Adds to the target and not to the number on screen: 10 - 4 = 6, then 6 + 2 = 8. The label
    // was at `shown` on its way down to 6, and has to go from there to 8 without dropping below
    // `shown`.
    ASSERT_TRUE(bar2->plusAP(2));
    std::vector<int> seen;
    for (int i = 0; i < 60; ++i) {
        t.step();
        const std::u16string text = top.Text("L_AP");
        seen.push_back(std::stoi(std::string(text.begin(), text.end())));
        // The lock has to hold through the first 40 frames, so the end of the interrupted
        // animation must not release it early. It must be gone after all 60.
        if (i < 40) {
            EXPECT_TRUE(top.Locked());
        }
    }
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), shown) << "not from the old target 6";
    EXPECT_EQ(seen.back(), 8);
    EXPECT_FALSE(top.Locked());

    // plusAP() fills to the maximum.
    role.nowAct = 3;
    bar2->updatePlayerInfo();
    ASSERT_TRUE(bar2->plusAP());
    EXPECT_EQ(bar2->ShownAct(), 10);
    t.stepFor(1.1);
    EXPECT_EQ(top.Text("L_AP"), u"10");
    EXPECT_EQ(top.Text("L_APcount"), u"");
}

TEST_F(MainBarsTest, TheTopBarsButtonsOpenTheirDialogsUnlessLocked) {
    // Called on the bottom bar but meant for the top one: both obey the same lock.
    bar->LockButton(true);
    t.log().clear();
    topUi->click("UI_MainTop/B_Ap");
    topUi->click("UI_MainTop/L_PlayerLv");
    int lockedSounds = 0;
    // Counts refused clicks from the engine's log. The comparison adds 1 for a matching line and 0
    // for any other.
    for (const engine::LogLine& line : t.log().lines()) lockedSounds += line.text == "PlaySound 4";
    EXPECT_EQ(lockedSounds, 2);
    EXPECT_FALSE(UI_ApAdd::IsExist());
    EXPECT_FALSE(UI_PlayerInfomation::IsExist());

    bar->LockButton(false);
    topUi->click("UI_MainTop/B_Ap");
    EXPECT_TRUE(UI_ApAdd::ExistAndVisible());
    topUi->click("UI_MainTop/L_PlayerLv");
    EXPECT_TRUE(UI_PlayerInfomation::ExistAndVisible());
    topUi->click("UI_MainTop/L_PlayerLv");
    EXPECT_FALSE(UI_PlayerInfomation::ExistAndVisible()) << "a second click closes it";
}

}  // namespace
