// The home's facilities: which are open, their colours and answers, the rooms' side buttons, the functions' pages,
// the banner row and the marks of the right column.
#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/Secrets.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "support/net/LoginScript.h"
#include "support/net/WireCodec.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui_home_facilities_test {

using Scene = UI_Home::EHomeScene;

// Banner() builds its names from these three in turn, so a banner's picture follows from its id:
// ids 1, 4 and 7 show CHBANNER01, ids 3, 6 and 9 show CHBANNER03.
const std::vector<std::string> kBannerPictures = {"CHBANNER01", "CHBANNER02", "CHBANNER03"};

// The home screen from its layout, with room pictures and banner pictures installed, set up in the main hall.
class HomeFacilitiesTest : public ui_test::ScreenCaptureTest {
protected:
    // The store and the home's state are static and outlive a test, so both are reset before
    // anything is installed. Tests then add their own rows on top of this base, before Open() when
    // the home must see them while it is being set up.
    void SetUp() override {
        GData::ResetStore();
        UI_Home::ResetState();
        ui_test::InstallLayouts(t);
        ui_test::InstallPictures(t, "bgpic/bghome.pkg", content::homeBackgroundBundle({1, 2, 3, 4}));
        ui_test::InstallPictures(t, "bgpic/banner.pkg", content::homeBannerBundle(kBannerPictures));
        // A room's number picks its picture from the bundle above. The closed-facilities test sets
        // two of them to 0, which stands for no picture; here none is 0, and biotechnology and the
        // info center share picture 4.
        GData::mHometownData[0] = {
            .homeId = 0, .mainMenuBg = 1, .loungeBg = 2, .biotechnologyBg = 4, .laboratoryBg = 3, .infoCenterBg = 4};
        // Level 30 is above the guild's opening level of 15. Together with the five room pictures
        // this gives a home with all five facilities open, which the room test asserts as {1, 1,
        // 1, 1, 1}.
        GData::mRoleData.roleLV = 30;
        GData::mGuildOpenLv = 15;
        GData::mPlayerLoginInfo.NotInReview = true;
        // Texts the tests compare against. 50177 is a template: its {0} is filled with a level, so
        // a guild level of 15 reads "Opens at level 15". 31101 and 60031 are joined into the page
        // title "Characters(Equip)".
        for (auto [id, text] : std::vector<std::pair<std::int32_t, std::u16string>>{
                 {50281, u"Not open yet"}, {50177, u"Opens at level {0}"}, {31101, u"Characters"}, {60031, u"Equip"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{static_cast<std::uint16_t>(id), text});
    }
    // The facility states are put back to all open by hand because tests write that static array
    // directly or through Open(), and the next test must not start from {0, 1, 0, 0, 0}.
    void TearDown() override {
        UI_NoviceTeaching::mScriptedCheckNovice = nullptr;
        UI_Home::ResetState();
        UI_Home::FACILITY_ACTIVE_STATE = {1, 1, 1, 1, 1};
        GData::ResetStore();
    }

    // Shows the home and returns it ready for taps: first the screen must be initialized, then the
    // hall's menu must have arrived, then 12 more frames pass. The waits use EXPECT because
    // gtest's ASSERT macros need a void function, so a timeout is recorded and the test still runs
    // on.
    UI_Home& Open() {
        UI_Home::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Home::Inst()->Initialized(); }, 200));
        UI_Home& home = *UI_Home::Inst();
        EXPECT_TRUE(t.stepUntil([&] { return home.MenuState() == UI_Home::MENU_SHOWN; }, 60));
        t.step(12);
        return home;
    }

    // The driver is rooted at the home's own object, so paths start with UI_Home. Another screen
    // needs its own driver, as the machining test builds one.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_Home::Inst()->object()); }
    static std::string Main(int i) { return "UI_Home/MainMenu/Button" + std::to_string(i); }

    // A banner row whose window holds `now` by the given offsets in hours.
    static TBannerData Banner(std::uint16_t id, std::uint8_t order, engine::DateTime now, int fromHours, int toHours,
                              std::uint8_t link = 0, std::uint16_t parameter = 0) {
        TBannerData b;
        b.id = id;
        // The last character cycles through 1 to 3: id 5 gives (5 - 1) % 3 = 1, so '1' + 1 and the
        // name CHBANNER02. An id of 10 therefore still names an installed picture.
        b.bannerName = u"CHBANNER0" + std::u16string(1, static_cast<char16_t>(u'1' + (id - 1) % 3));
        b.sortOrder = order;
        b.functionType = link;
        b.parameter = parameter;
        // A tick is 100 ns, so one hour is 3600 * 10,000,000 = 36,000,000,000 ticks. The offsets
        // may be negative: -1 and 5 make a window that opened an hour ago and has five hours left.
        b.startTime = engine::DateTime(now.ticks() + fromHours * 36'000'000'000LL);
        b.endTime = engine::DateTime(now.ticks() + toHours * 36'000'000'000LL);
        return b;
    }

    std::u16string MsgText() { return UI_MsgBox::Inst()->Shown().msgStr; }
};

TEST_F(HomeFacilitiesTest, TheStatesReadByRoomAndItem) {
    // Closed and open entries are mixed so that a wrong index shows. For the main hall the item is
    // an index into this array, and 5 and -1, just outside it, must answer 0 instead of reading
    // past its ends.
    UI_Home::FACILITY_ACTIVE_STATE = {0, 1, 1, 0, 1};
    struct Case {
        Scene room;
        std::int32_t idx;
        std::int32_t state;
    };
    // Inside a room the answer does not come from the room's own entry: the lounge's is 0 here,
    // yet its item 6 answers 1. Laboratory item 5 answers 7, a third value beside open and closed;
    // the room test finds that button switched off. Lounge item 7, one past its last button,
    // answers 0.
    for (const Case& c : std::vector<Case>{{Scene::Main, 0, 0},
                                           {Scene::Main, 1, 1},
                                           {Scene::Main, 3, 0},
                                           {Scene::Main, 5, 0},
                                           {Scene::Main, -1, 0},
                                           {Scene::Lounge, 6, 1},
                                           {Scene::Laboratory, 3, 1},
                                           {Scene::Laboratory, 4, 1},
                                           {Scene::Laboratory, 5, 7},
                                           {Scene::Biotechnology, 2, 1},
                                           {Scene::Biotechnology, 3, 7},
                                           {Scene::ExploreTeam, 1, 1},
                                           {Scene::Interact, 0, 0},
                                           {Scene::Infirmary, 0, 0},
                                           {Scene::Lounge, 7, 0}}) {
        // Room and item are packed into one number, so a failure names its row: item 3 of a room
        // with value 2 is traced as 203.
        SCOPED_TRACE(static_cast<int>(c.room) * 100 + c.idx);
        EXPECT_EQ(UI_Home::IsFacilityActive(c.room, c.idx), c.state);
    }
}

TEST_F(HomeFacilitiesTest, ClosedFacilitiesAreGreyStillTakeTapsAndAnswerAsTheirOwn) {
    GData::mHometownData[0].loungeBg = 0;
    GData::mHometownData[0].infoCenterBg = 0;
    // One level below the first search team limit, the highest level that still misses it. The
    // subtraction is done in a wider type, hence the cast back to the role's 16-bit level.
    GData::mRoleData.roleLV = static_cast<std::uint16_t>(GConst::SEARCHTEAM_LIMIT_LV[0] - 1);
    UI_Home& home = Open();
    EXPECT_EQ(UI_Home::FACILITY_ACTIVE_STATE, (std::array<std::uint8_t, 5>{0, 1, 0, 0, 0}));
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The laboratory stays open as the control: its white picture shows that the grey of the
        // other four comes from their state and not from the screen as a whole.
        const bool open = i == 1;
        EXPECT_EQ(Ui().color(Main(i) + "/Background"), open ? white : grey);
        EXPECT_EQ(Ui().color(Main(i) + "/S1"), open ? white : grey);
    }

    // A tap on the closed lounge does nothing; the others explain themselves.
    ASSERT_TRUE(Ui().tap(Main(0)));
    // Time for a room change or a message to start, if the tap had caused one; checking at once
    // could miss a late reaction.
    t.step(20);
    EXPECT_EQ(home.NowScene(), Scene::Main);
    EXPECT_EQ(home.MenuState(), UI_Home::MENU_SHOWN);
    EXPECT_FALSE(UI_MsgBox::Inst()->IsShow());
    struct Case {
        int button;
        std::u16string text;
    };
    // Buttons 2 and 3 share the plain text, while button 4 fills the template with mGuildOpenLv,
    // 15 from SetUp.
    for (const Case& c : std::vector<Case>{{2, u"Not open yet"}, {3, u"Not open yet"}, {4, u"Opens at level 15"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Ui().tap(Main(c.button)));
        EXPECT_TRUE(UI_MsgBox::Inst()->IsShow());
        EXPECT_EQ(MsgText(), c.text);
        // The box is dismissed before the next row. Left open, it would make the next IsShow()
        // check pass without that button having done anything.
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        t.step(5);
        EXPECT_EQ(home.NowScene(), Scene::Main);
    }
}

TEST_F(HomeFacilitiesTest, EnteringAFacilityChangesTheRoomItsSubMenuAndItsSideButtons) {
    GData::mCommonStrDic.insert_or_assign(10014, TTextData{10014, u"Enhance"});
    UI_Home& home = Open();
    EXPECT_EQ(UI_Home::FACILITY_ACTIVE_STATE, (std::array<std::uint8_t, 5>{1, 1, 1, 1, 1}));
    EXPECT_TRUE(Ui().activeSelf("UI_Home/B_Quest")) << "the main hall's quest button";
    ASSERT_TRUE(Ui().tap(Main(1)));
    // The scene and the selection change within the tap itself, while the room's buttons still
    // need frames to slide in. That is why these are checked at once and Menu0State() is waited
    // for below.
    EXPECT_EQ(home.NowScene(), Scene::Laboratory);
    EXPECT_EQ(home.CurrentSelection(), 1);
    EXPECT_FALSE(Ui().activeSelf("UI_Home/B_Quest"));
    EXPECT_FALSE(Ui().activeSelf("UI_Home/B_RotaryTable"));
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 60));
    // The laboratory's five functions (crafting the fifth), white; its two hidden ones stay off.
    for (int i = 0; i < 7; ++i) {
        const std::string b = "UI_Home/ClipPanel1/SlidePanel/Button0_" + std::to_string(i);
        EXPECT_EQ(Ui().activeSelf(b), i < 5) << i;
        if (i < 5) {
            EXPECT_EQ(Ui().color(b + "/Background"), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << i;
        }
    }
    // A day change there keeps the quest button and the offers away.
    UI_Home::UpdateExtraMenu();
    EXPECT_FALSE(Ui().activeSelf("UI_Home/B_Quest"));
    EXPECT_EQ(Ui().text("UI_Home/ClipPanel1/SlidePanel/Button0_1/L_Name"), u"Enhance");

    // Back in the hall the quest button slides in from the right in 0.2 s.
    t.step(20);
    home.OnClickMenuBack();
    EXPECT_EQ(home.NowScene(), Scene::Main);
    const engine::Transform& quest = Ui().find("UI_Home/B_Quest")->transform();
    EXPECT_TRUE(quest.object().activeSelf());
    // Compared exactly and before a frame has run: the button must be put at its hidden place at
    // the moment it is switched on, or it would flash at its resting place before sliding.
    EXPECT_EQ(quest.localPosition().x, UI_Home::QUEST_HIDE_POS.x);
    // 15 frames of 20 ms are 0.3 s, longer than the slide of 0.2 s, so the button has come to
    // rest.
    t.step(15);
    EXPECT_NEAR(quest.localPosition().x, UI_Home::QUEST_SHOW_POS.x, 0.01f);

    // The biotechnology's gene exchange opens a page without a title: its button does not keep the laboratory's name.
    ASSERT_TRUE(t.stepUntil([&] { return home.MenuState() == UI_Home::MENU_SHOWN; }, 120));
    ASSERT_TRUE(Ui().tap(Main(2)));
    // Button0_1 is the same object the laboratory used, so whatever text it held there is still in
    // it until the new room's set-up writes over it.
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 60));
    EXPECT_EQ(home.NowScene(), Scene::Biotechnology);
    EXPECT_EQ(Ui().text("UI_Home/ClipPanel1/SlidePanel/Button0_1/L_Name"), u"");

    // The interaction room: its panel, mask and help, without chat or gift box.
    home.SetExtraMenuDisplay(Scene::Interact);
    EXPECT_TRUE(Ui().activeSelf("UI_Home/MoraleRoot"));
    EXPECT_TRUE(Ui().activeSelf("UI_Home/B_Help"));
    EXPECT_FALSE(Ui().activeSelf("UI_Home/GiftBox"));
    EXPECT_FALSE(Ui().activeSelf("UI_Home/ChatHint"));
    EXPECT_FALSE(Ui().activeSelf("UI_Home/B_Quest"));
}

TEST_F(HomeFacilitiesTest, TheFunctionsComeToRestWholeOnTheCanvasWhereTheHallsButtonsStood) {
    UI_Home& home = Open();
    UI_MainBottom::Inst();
    engine::Vec2 hall;
    // The hall button's place is taken before the tap, since the hall's menu moves away once the
    // lounge is entered. It is the reference column for the seven function buttons below.
    ASSERT_TRUE(Ui().screenPoint(Main(0), hall));
    ASSERT_TRUE(Ui().tap(Main(0)));
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 60));
    // The menu counts as shown before this test trusts its positions; 30 more frames, 0.6 s, let
    // the buttons finish moving.
    t.step(30);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const std::string b = "UI_Home/ClipPanel1/SlidePanel/Button0_" + std::to_string(i);
        engine::Vec2 at;
        ASSERT_TRUE(Ui().screenPoint(b, at));
        // The button is 200 wide: its left edge stays on the canvas, in the column of the hall's buttons.
        EXPECT_NEAR(at.x, hall.x, 0.5f);
        // at.x is the button's centre, so half of its width of 200 is taken off to get the left
        // edge. A centre at 90 would give -10 and fail.
        EXPECT_GE(at.x - 100.0f, 0.0f);
        EXPECT_TRUE(Ui().visible(b + "/Background"));
        EXPECT_TRUE(Ui().visible(b + "/L_Name"));
    }
    // A real tap through the driver, not a handler call, so it also proves that the button can be
    // hit where it is drawn.
    ASSERT_TRUE(Ui().tap("UI_Home/ClipPanel1/SlidePanel/Button0_2"));
    t.step(5);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::BATTLE_SETTING) << "the button takes taps at rest";
}

TEST_F(HomeFacilitiesTest, TheFunctionsOpenTheirPagesWithTheirBars) {
    UI_Home& home = Open();
    UI_MainBottom::Inst();
    struct Case {
        Scene room;
        int button;
        EPage page;  // NONE: no page is opened
        // One flag stands for both the top and the bottom bar, which agree in all the rows below.
        // It is not looked at when the page is NONE.
        bool bars;
    };
    const std::vector<Case> cases = {
        {Scene::Lounge, 0, EPage::BAG_CHARACTER, false},
        {Scene::Lounge, 1, EPage::BAG_CHARACTER, false},
        {Scene::Lounge, 2, EPage::BATTLE_SETTING, true},
        {Scene::Lounge, 3, EPage::CHARACTER_STRENGTHEN, true},
        {Scene::Lounge, 4, EPage::CHARACTER_STARUP, true},
        {Scene::Lounge, 5, EPage::BAG_SELECT_MORALE, true},
        {Scene::Lounge, 6, EPage::BAG_SELL_CHARACTER, true},
        {Scene::Laboratory, 0, EPage::BAG_ALL_ITEM, false},
        {Scene::Laboratory, 1, EPage::EQUIP_ENHANCE, true},
        {Scene::Laboratory, 2, EPage::EQUIP_MACHINING, true},
        {Scene::Laboratory, 3, EPage::BAG_SELL_WAO, true},
        {Scene::Laboratory, 4, EPage::Maker, true},
        {Scene::Laboratory, 5, EPage::NONE, false},
        {Scene::Laboratory, 6, EPage::NONE, false},
        {Scene::Biotechnology, 0, EPage::GENE_UNLOCK, true},
        {Scene::Biotechnology, 1, EPage::SHOP, true},
        {Scene::Biotechnology, 2, EPage::BAG_SELECT_CHARACTER, false},
        {Scene::Biotechnology, 3, EPage::NONE, false},
        {Scene::ExploreTeam, 1, EPage::BATTLE_SETTING, true},
        {Scene::ExploreTeam, 2, EPage::PVP_REPORT, true},
        {Scene::ExploreTeam, 0, EPage::NONE, false},
    };
    using Handler = void (UI_Home::*)(engine::SceneObject*);
    // The position in this array is the button's number, so a row's button must lie between 0 and
    // 6. One handler serves the same position in all rooms; the current room decides what it
    // opens.
    const Handler handlers[] = {&UI_Home::OnClickMenu0_0, &UI_Home::OnClickMenu0_1, &UI_Home::OnClickMenu0_2,
                                &UI_Home::OnClickMenu0_3, &UI_Home::OnClickMenu0_4, &UI_Home::OnClickMenu0_5,
                                &UI_Home::OnClickMenu0_6};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.room) * 100 + c.button);
        // Puts the home straight into the room as if its entrance had finished. A handler called
        // after this sees the row's room without 21 walks through the menus.
        home.SetUpDoneForTest(c.room);
        // The rows run in one home, so the page left by the row before is still current. A NONE
        // row therefore compares with it: after the Maker row, laboratory button 5 must leave
        // Maker in place.
        const EPage before = UI_MainBottom::NowLvAPage().Page;
        // Emptied for each row, so that the page title or the store number looked for below cannot
        // be a line left by an earlier row.
        t.log().clear();
        (home.*handlers[c.button])(nullptr);
        if (c.page == EPage::NONE) {
            EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, before);
        } else {
            EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, c.page);
            EXPECT_EQ(UI_MainBottom::NowLvAPage().isTop, c.bars);
            EXPECT_EQ(UI_MainBottom::NowLvAPage().isBottom, c.bars);
        }
        // Lounge buttons 0 and 1 open the same page, so the page alone cannot tell them apart; the
        // title joined from texts 31101 and 60031 does.
        if (c.room == Scene::Lounge && c.button == 1) {
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "page BAG_CHARACTER \"Characters(Equip)\""));
        }
        if (c.room == Scene::Biotechnology && c.button == 1) {
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "OpenStore 12"));
        }
    }
    // The interaction choice clears the chosen character.
    TCharacterData chosen{};
    // Any id other than 0 would do: it makes the 0 read back afterwards a sign of clearing and not
    // of a character that was never set.
    chosen.CardID = 3;
    UI_Home::SetMoraleChar(chosen);
    home.SetUpDoneForTest(Scene::Lounge);
    home.OnClickMenu0_5(nullptr);
    EXPECT_EQ(UI_Home::mInteractChar.CardID, 0);
}

// The laboratory's machining: the facility pressed, its function once its buttons have come to rest, then the
// machining screen's tabs and its choice of a piece, each pressed where it shows.
TEST_F(HomeFacilitiesTest, TheLaboratoryOpensMachiningWhoseTabsAndChoiceArePressedWhereTheyShow) {
    UI_Home& home = Open();
    UI_MainBottom::Inst();
    // The chosen tab is kept in a static, so a tab left over from earlier use would decide what
    // the screen opens with.
    UI_EqMachining::ResetStatics();
    ASSERT_TRUE(Ui().tap(Main(1)));
    ASSERT_TRUE(t.stepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 60));
    t.step(20);
    ASSERT_TRUE(Ui().tap("UI_Home/ClipPanel1/SlidePanel/Button0_2")) << Ui().dump();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::EQUIP_MACHINING);
    // The page is current as soon as the function is tapped, but the screen behind it loads over
    // several frames. Inst() is asked about loading only once IsExist() is true.
    ASSERT_TRUE(t.stepUntil([] { return UI_EqMachining::IsExist() && UI_EqMachining::Inst()->IsLoaded(); }, 300));
    t.step(30);
    engine::testkit::UiDriver m(t, &UI_EqMachining::Inst()->object());
    EXPECT_TRUE(m.visible("UI_EqMachining/G_EqSelect/L_Hint")) << "nothing chosen yet";
    ASSERT_TRUE(m.tap("UI_EqMachining/G_PageTab/G_TabOrder")) << m.dump(&UI_EqMachining::Inst()->object());
    // mUiKind is what the screen keeps and the visible page is what the player sees; both are
    // checked, so that a tab which changes one without the other fails.
    EXPECT_EQ(UI_EqMachining::mUiKind, UI_EqMachining::UIKIND_WPREORDER);
    EXPECT_TRUE(m.visible("UI_EqMachining/G_Page/G_PageOrder"));
    ASSERT_TRUE(m.tap("UI_EqMachining/G_PageTab/G_TabDecoration"));
    EXPECT_TRUE(m.visible("UI_EqMachining/G_Page/G_PageDecoration"));
    ASSERT_TRUE(m.tap("UI_EqMachining/G_EqSelect/B_EqSel"));
    t.step(30);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::BAG_SELECT_EQUIP);
    // The choice of a piece has opened the bag on top of the machining screen, so both are
    // destroyed. Two frames pass before the statics are reset, which makes the reset the last
    // thing to touch them.
    UI_Bag2::CloseAndDestroy();
    UI_EqMachining::CloseAndDestroy();
    t.step(2);
    UI_EqMachining::ResetStatics();
}

TEST_F(HomeFacilitiesTest, TheQuestButtonWaitsForTheBarAndOpensTheQuestEntrance) {
    UI_Home& home = Open();
    UI_MainBottom& bar = *UI_MainBottom::Inst();
    // The same press is made twice with the lock as the only difference, so the second result
    // shows that it was the lock that held back the first.
    bar.LockButton(true);
    home.OnClickQuest(nullptr);
    EXPECT_NE(UI_MainBottom::NowLvAPage().Page, EPage::QUEST);
    bar.LockButton(false);
    home.OnClickQuest(nullptr);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::QUEST);
    EXPECT_TRUE(UI_MainBottom::NowLvAPage().isTop);
}

// ---- banners ----

TEST_F(HomeFacilitiesTest, TheRowTakesTheFirstEightCurrentBannersThenSortsThem) {
    UI_Home& home = Open();
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    GData::mBannerData.clear();
    // Ten rows: one ended at the start of now, one starting at now, eight more current; the ninth current one is
    // cut although its order is the smallest.
    GData::mBannerData.push_back(Banner(1, 5, now, -2, 0));
    GData::mBannerData.push_back(Banner(2, 9, now, 0, 2));
    // The order runs against the id: 20 - 3 = 17 for id 3 down to 20 - 9 = 11 for id 9. Sorting
    // must therefore turn the seven round.
    for (std::uint16_t id = 3; id <= 9; ++id)
        GData::mBannerData.push_back(Banner(id, static_cast<std::uint8_t>(20 - id), now, -1, 1));
    // Order 0 would put this banner first if the rows were sorted before the cut to eight. Its
    // absence from the result proves that the cut comes first.
    GData::mBannerData.push_back(Banner(10, 0, now, -1, 1));
    home.SetupBanner();
    ASSERT_EQ(home.CurrentBannerCount(), 8);
    std::vector<std::uint16_t> ids;
    for (const TBannerData& b : home.BannerDataList()) ids.push_back(b.id);
    // Banner 2 leads with order 9, then come 9 with 11, 8 with 12, and so on to 3 with 17.
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{2, 9, 8, 7, 6, 5, 4, 3}));
    // The right wrap slot stands one place after the last real slot: slots 0 to 7 are filled, so
    // it goes to 8 spacings.
    EXPECT_EQ(home.BannerRightWrap()->transform().localPosition().x, 8 * UI_Home::BANNER_SPACING);
    // The tabs are 24 apart, from x = -256 for the first to -256 + 7 * 24 = -88 for the eighth.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(home.BannerTab(i)->transform().localPosition(), (engine::Vec3{-256.0f + 24.0f * i, -52.0f, 0.0f}));
    EXPECT_TRUE(home.BannerRoot()->activeSelf());
}

TEST_F(HomeFacilitiesTest, TheRowStepsEveryThreeSecondsWrapsAndWaitsForADrag) {
    UI_Home& home = Open();
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    GData::mBannerData = {Banner(1, 1, now, -1, 5), Banner(2, 2, now, -1, 5), Banner(3, 3, now, -1, 5)};
    home.SetupBanner();
    ASSERT_EQ(home.CurrentBannerCount(), 3);
    // Pictures are put in place by frame tasks, so the texture names can be read only after those
    // have run.
    ASSERT_TRUE(ui_test::SettleFrameTasks(t, 100));
    // The wrap slots carry copies from the other end of the row: MainPicture8 on the right shows
    // the first banner, MainPicture-1 on the left the last. A step past either end then looks like
    // an ordinary one.
    EXPECT_EQ(Ui().texture("UI_Home/Banner/ClipPanel/SlidePanel/MainPicture8"), "CHBANNER01");
    EXPECT_EQ(Ui().texture("UI_Home/Banner/ClipPanel/SlidePanel/MainPicture-1"), "CHBANNER03");
    EXPECT_FALSE(home.BannerSlot(3)->activeSelf()) << "outside the row";
    EXPECT_FALSE(home.BannerTab(3)->activeSelf());

    home.SetupBanner();  // a fresh count from 3 s, 150 frames of 20 ms
    // 145 frames are 2.9 s, just short of the step. The wait that follows allows 10 more, up to
    // 3.1 s, so the step is pinned to about 3 s from both sides.
    t.step(145);
    EXPECT_EQ(home.CurrentBannerIdx(), 0);
    ASSERT_TRUE(t.stepUntil([&] { return home.CurrentBannerIdx() == 1; }, 10)) << "after 3 s";
    // UI_040 marks the current banner's tab and UI_041 another one. Both are checked, since the
    // old tab has to lose its mark when the new one gains it.
    EXPECT_EQ(Ui().sprite("UI_Home/Banner/Background/Progress/Progress1/S_Progress"), "UI_040");
    EXPECT_EQ(Ui().sprite("UI_Home/Banner/Background/Progress/Progress0/S_Progress"), "UI_041");
    EXPECT_FALSE(home.BannerSlot(0)->getComponent<engine::Collider>()->enabled()) << "no taps while moving";
    ASSERT_TRUE(t.stepUntil([&] { return home.BannerSlot(0)->getComponent<engine::Collider>()->enabled(); }, 150));

    // From the last banner the step goes to the right wrap slot, then jumps to slot 0.
    ASSERT_TRUE(t.stepUntil([&] { return home.CurrentBannerIdx() == 2; }, 160));
    // At the wrap the index is already 0 while the row is still moving to the copy on the right.
    // IsBannerWrap() is what tells this state from resting on slot 0.
    ASSERT_TRUE(t.stepUntil([&] { return home.IsBannerWrap(); }, 160));
    EXPECT_EQ(home.CurrentBannerIdx(), 0);
    EXPECT_EQ(Ui().sprite("UI_Home/Banner/Background/Progress/Progress0/S_Progress"), "UI_040");
    ASSERT_TRUE(t.stepUntil([&] { return !home.IsBannerWrap(); }, 200));
    t.step(10);
    // World positions are compared because the slot sits on the moving panel: its local place
    // would be the same whether the row had jumped back or not.
    const engine::Vec3 slot0 = home.BannerSlot(0)->transform().position();
    const engine::Vec3 centre = home.BannerRoot()->transform().find("ClipPanel")->position();
    EXPECT_NEAR(slot0.x, centre.x, 2.0f) << "on the real slot of the first banner";

    // A drag holds the count; its start resets it to 3 s.
    t.step(60);
    home.OnBannerMoveStart();
    EXPECT_EQ(home.AutoScrollTimer(), UI_Home::AUTO_SCROLL_SECS);
    const std::int32_t idx = home.CurrentBannerIdx();
    // One second under the drag. The index alone could stay the same by chance of timing; the
    // unchanged timer shows that the count stands still.
    t.step(50);
    EXPECT_EQ(home.CurrentBannerIdx(), idx);
    EXPECT_EQ(home.AutoScrollTimer(), UI_Home::AUTO_SCROLL_SECS);

    // A tab jumps; the wrap slots act on the last and the first banner.
    home.OnBannerMoveEnd();
    ASSERT_TRUE(Ui().tap("UI_Home/Banner/Background/Progress/Progress2"));
    EXPECT_EQ(home.CurrentBannerIdx(), 2);
    // Ending a drag on the left wrap slot selects the last of three banners, index 2, and starts a
    // wrap; ending it on the right one selects index 0.
    home.OnBannerDragEnd(home.BannerLeftWrap());
    EXPECT_EQ(home.CurrentBannerIdx(), 2);
    EXPECT_TRUE(home.IsBannerWrap());
    home.OnBannerDragEnd(home.BannerRightWrap());
    EXPECT_EQ(home.CurrentBannerIdx(), 0);
}

TEST_F(HomeFacilitiesTest, OneBannerWrapsOntoItselfAndNoneHidesTheRow) {
    UI_Home& home = Open();
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    GData::mBannerData = {Banner(1, 1, now, -1, 5)};
    home.SetupBanner();
    // With one banner the index is 0 before and after the step, so the wrap flag is the only sign
    // that the row has moved at all.
    ASSERT_TRUE(t.stepUntil([&] { return home.IsBannerWrap(); }, 160));
    EXPECT_EQ(home.CurrentBannerIdx(), 0);
    ASSERT_TRUE(t.stepUntil([&] { return !home.IsBannerWrap(); }, 200));

    // The talk box hides the row; the count goes on.
    home.SetTalkBoxDisplay(true, 0.0f);
    EXPECT_FALSE(home.BannerRoot()->activeSelf());
    // The timer is read on both sides of a single frame: a hidden row still counts, so it may
    // stand on another banner when it comes back.
    const float before = home.AutoScrollTimer();
    t.step();
    EXPECT_NE(home.AutoScrollTimer(), before);
    home.SetTalkBoxDisplay(false, 0.0f);
    EXPECT_TRUE(home.BannerRoot()->activeSelf());

    GData::mBannerData.clear();
    home.SetupBanner();
    EXPECT_EQ(home.CurrentBannerCount(), 0);
    EXPECT_FALSE(home.BannerRoot()->activeSelf());
    // Setting up the hall's side objects would normally show the row again; with no current banner
    // it must stay hidden.
    home.SetExtraMenuDisplay(Scene::Main);
    EXPECT_FALSE(home.BannerRoot()->activeSelf()) << "no banner, no row";
}

TEST_F(HomeFacilitiesTest, BannerLinksLeadWhereTheirRowsSay) {
    UI_Home& home = Open();
    UI_MainBottom::Inst();
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    // Map 2 and hire machine 7 are entered so that their links have a target: link 1 with 7 opens
    // HIRE, while 8, which the test does not enter, leaves the page as it was.
    GData::mMapDic.insert_or_assign(2, TMapData{});
    GData::mGachaMachineDic.insert_or_assign(7, TGachaMachine{.GachaID = 7});
    struct Case {
        std::uint8_t link;
        std::uint16_t parameter;
        EPage page;       // NONE: the page stays
        const char* log;  // an Info line the link leaves, or empty
    };
    for (const Case& c : std::vector<Case>{
             {1, 7, EPage::HIRE, ""},
             {1, 8, EPage::NONE, ""},
             {2, 1020, EPage::LOCAL, ""},
             {2, 1030, EPage::NONE, ""},
             {2, 99, EPage::NONE, ""},
             {3, 1, EPage::SHOP, "OpenStore 8"},
             {3, 6, EPage::NONE, ""},
             {4, 0, EPage::NONE, ""},
             {6, 0, EPage::PVP_ROBBERY, "sendToGetRobItem"},
             {11, 4, EPage::NONE, "OpenUI 4"},
         }) {
        // Link and parameter are packed for the trace: link 2 with 1020 is shown as 21020.
        SCOPED_TRACE(c.link * 10000 + c.parameter);
        GData::mBannerData = {Banner(1, 1, now, -1, 5, c.link, c.parameter)};
        // The row is rebuilt for every case with this one banner, so slot 0 holds the case's link.
        home.SetupBanner();
        const EPage before = UI_MainBottom::NowLvAPage().Page;
        t.log().clear();
        home.OnClickBanner(home.BannerSlot(0));
        EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, c.page == EPage::NONE ? before : c.page);
        // An empty log entry means that the case has no line to look for; the test is on the
        // string's first character.
        if (*c.log) {
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, c.log));
        }
        // An unchanged page is not enough here: the log must also show that no store was opened,
        // whatever its number.
        if (c.link == 3 && c.parameter == 6) {
            EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "OpenStore"));
        }
    }
    // Defence outside a guild: its message; the right wrap slot acts on the first banner.
    GData::mCommonStrDic.insert_or_assign(15064, TTextData{15064, u"Join a guild first"});
    // The first banner has link 7 and the second link 4, which leaves the page alone in the table
    // above. The guild message can therefore come only from the first one.
    GData::mBannerData = {Banner(1, 1, now, -1, 5, 7, 0), Banner(2, 2, now, -1, 5, 4, 0)};
    home.SetupBanner();
    home.OnClickBanner(home.BannerRightWrap());
    EXPECT_EQ(MsgText(), u"Join a guild first");
    // A slot without a banner does nothing.
    home.OnClickBanner(home.BannerSlot(5));
    UI_Fight::CloseAndDestroy();
}

// ---- the right column and its marks ----

TEST_F(HomeFacilitiesTest, TheColumnStacksTheShownIconsAndParksTheOthers) {
    // The mark adds packages and unread mails: 60 + 39 = 99 is still written out, 60 + 40 = 100
    // becomes "99+". The first pair is set before Open() so that the set-up itself writes the
    // label.
    GData::PlayerPackageCount = 60;
    GData::PlayerUnreadMailCount = 39;
    UI_Home& home = Open();
    EXPECT_EQ(Ui().text("UI_Home/GiftBox/MsgObj/Label"), u"99");
    GData::PlayerUnreadMailCount = 40;
    home.UpdateHint();
    EXPECT_EQ(Ui().text("UI_Home/GiftBox/MsgObj/Label"), u"99+");
    GData::PlayerPackageCount = 0;
    GData::PlayerUnreadMailCount = 0;
    home.UpdateHint();
    EXPECT_FALSE(Ui().activeSelf("UI_Home/GiftBox/MsgObj"));

    // Chat lines of channels 1.. counted, channel 0 never.
    GData::mChatDataListAy[0].assign(5, TChatData{});
    GData::mChatDataListAy[1].assign(150, TChatData{});
    GData::mChatDataListAy[2].assign(50, TChatData{});
    home.UpdateMsgNum();
    EXPECT_EQ(Ui().text("UI_Home/ChatHint/MsgObj/Label"), u"200");
    GData::mChatDataListAy[3].assign(1, TChatData{});
    home.UpdateMsgNum();
    EXPECT_EQ(Ui().text("UI_Home/ChatHint/MsgObj/Label"), u"200+");

    // Chat and gift box shown, the event entry hidden: y 448 and 348, the hidden one at 1000.
    const auto& column = home.RightIconList();
    ASSERT_GE(column.size(), 5u);
    // The icons are switched by hand to get a known mix, then the stacking is called. Shown icons
    // move up into the free places, 100 apart; hidden ones keep x = 317 and go to y = 1000.
    column[2]->setActive(false);
    column[3]->setActive(false);
    column[4]->setActive(false);
    column[0]->setActive(true);
    column[1]->setActive(true);
    home.UpdateRightIconPosition();
    EXPECT_EQ(column[0]->transform().localPosition(), (engine::Vec3{317.0f, 448.0f, 0.0f}));
    EXPECT_EQ(column[1]->transform().localPosition(), (engine::Vec3{317.0f, 348.0f, 0.0f}));
    EXPECT_EQ(column[2]->transform().localPosition(), (engine::Vec3{317.0f, 1000.0f, 0.0f}));
}

TEST_F(HomeFacilitiesTest, OfferIconsTakeTheirKindsAndCountDownOnTheRealTimeClock) {
    GData::mCommonStrDic.insert_or_assign(51202, TTextData{51202, u"Starter pack"});
    // The offers differ in kind and in purchases left. The third has 50 seconds on its count but
    // buyCount 0, so when it is hidden below, the purchases are the reason and not the time.
    GData::mNowPayBagData = {TPayBag{.paybagId = 2, .paybagKind = 2, .buyCount = 1},
                             TPayBag{.paybagId = 3, .paybagKind = 4, .buyCount = 1},
                             TPayBag{.paybagId = 4, .paybagKind = 1, .buyCount = 0}};
    GData::mNowPayBagTime.insert_or_assign(2, 3725);
    GData::mNowPayBagTime.insert_or_assign(3, 90000);
    GData::mNowPayBagTime.insert_or_assign(4, 50);
    UI_Home& home = Open();
    // The stored seconds count from this stamp, so it is set after Open() to keep the frames spent
    // opening out of the count. Microseconds times 10 give ticks of 100 ns.
    GData::mPayBagTimeTicks = engine::clock().realTimeMicros() * 10;
    const auto& icons = home.PayBagIcons();
    ASSERT_EQ(icons.size(), 3u);
    // The offer's id travels in the object's name, and a tap reads it back from there; the test of
    // a name without a number below depends on this.
    EXPECT_EQ(icons[0].paybagIcon->name(), "paybag_2");
    EXPECT_EQ(icons[0].paybagIconSpr->spriteName(), "UI_097");
    EXPECT_EQ(icons[0].paybagName->text(), u"Starter pack");
    EXPECT_FALSE(icons[0].iconEff[0]->activeSelf());
    // Kind 2 lights the second effect and leaves the others off, while kind 4 has neither sprite
    // nor effect.
    EXPECT_TRUE(icons[0].iconEff[1]->activeSelf());
    EXPECT_FALSE(icons[0].iconEff[2]->activeSelf());
    EXPECT_EQ(icons[1].paybagIconSpr->spriteName(), "");
    for (const auto& eff : icons[1].iconEff) EXPECT_FALSE(eff->activeSelf());
    t.step();
    // One frame of 20 ms leaves 3724.98 s of 3725, and the part of a second is dropped, which
    // gives 3724.
    EXPECT_EQ(icons[0].paybagTime->text(), GFunction::GetFullTime(3724)) << "a frame of real time has passed";
    EXPECT_TRUE(icons[0].paybagIcon->activeSelf());
    EXPECT_FALSE(icons[2].paybagIcon->activeSelf()) << "no purchases left";
    EXPECT_EQ(icons[2].paybagIcon->transform().localPosition().y, 1000.0f);

    // A moved device clock moves nothing; real time ends the offer, zeroing its stored seconds.
    t.wall().advance(engine::TimeSpan::fromHours(5));
    t.step();
    EXPECT_TRUE(icons[0].paybagIcon->activeSelf());
    // Moving the stamp back by 3725 s has the same effect as that much real time passing, without
    // stepping through it.
    GData::mPayBagTimeTicks -= 3725LL * 10'000'000;
    t.step();
    EXPECT_EQ(GData::mNowPayBagTime[2], 0);
    EXPECT_FALSE(icons[0].paybagIcon->activeSelf());
    EXPECT_EQ(icons[0].paybagTime->text(), GFunction::GetFullTime(0));

    // A tap on a gone offer, or a name without a number, opens nothing.
    t.log().clear();
    home.ClickPayBag(icons[0].paybagIcon.get());
    // This offer still has purchases and most of its 90000 s left, so nothing but the missing
    // number can keep it from opening.
    icons[1].paybagIcon->setName("paybag_");
    home.ClickPayBag(icons[1].paybagIcon.get());
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "OpenPayBag"));
}

TEST_F(HomeFacilitiesTest, TheFirstWeekBonusWaitsCountsDownAndTurnsReady) {
    // Step 7 means that the bonus is over and its icon is hidden; step 6 below is the last one
    // still shown.
    GData::mFirstWeekBonusStep = 7;
    UI_Home& home = Open();
    EXPECT_FALSE(home.IsShowFirstWeekBonus());
    EXPECT_FALSE(Ui().activeSelf("UI_Home/FirstWeekBonus"));

    const engine::DateTime now = GFunction::GetFixedServerUtcTime();
    GData::mFirstWeekBonusStep = 6;
    // 25 hours are one day and one hour, so the text has a day in front: 1:01:00:00. The 3725 s
    // set below are under a day, and the text falls back to 01:02:05.
    GData::mNextFirstWeekBonusTime = engine::DateTime(now.ticks() + 25LL * 36'000'000'000LL);
    home.UpdateFirstWeekBonus();
    EXPECT_TRUE(home.IsUpdateFirstWeekBonus());
    EXPECT_EQ(Ui().text("UI_Home/FirstWeekBonus/TimeLeft"), u"1:01:00:00");
    EXPECT_EQ(Ui().text("UI_Home/FirstWeekBonus/L_Day"), u"1");
    EXPECT_FALSE(Ui().activeSelf("UI_Home/FirstWeekBonus/GetHint"));
    GData::mNextFirstWeekBonusTime = engine::DateTime(now.ticks() + 3725LL * 10'000'000);
    home.UpdateFirstWeekBonusTime();
    EXPECT_EQ(Ui().text("UI_Home/FirstWeekBonus/TimeLeft"), u"01:02:05");

    // A time equal to now already counts as reached: the countdown stops and hides, and the ready
    // marks take its place.
    GData::mNextFirstWeekBonusTime = now;
    home.UpdateFirstWeekBonus();
    EXPECT_FALSE(home.IsUpdateFirstWeekBonus());
    EXPECT_TRUE(Ui().activeSelf("UI_Home/FirstWeekBonus/GetHint"));
    EXPECT_FALSE(Ui().activeSelf("UI_Home/FirstWeekBonus/TimeLeft"));
    EXPECT_TRUE(Ui().activeSelf("UI_Home/FirstWeekBonus/BackgroundMove"));
}

TEST_F(HomeFacilitiesTest, TheEventMarkAsksForTheFeastOnlyFromStageTen) {
    UI_Home& home = Open();
    // The feast runs from hour 0 to 24, so it is open whenever the test runs. The stage is then
    // the one thing that differs between the two halves, 9 without the mark and 10 with it.
    GData::mDailyApInfoList = {{.id = 1, .startHour = 0, .endHour = 24}};
    GData::mDailyApCurrentIdx = 0;
    GData::mNowStoryStageID = 9;
    home.UpdateEventEntry();
    EXPECT_FALSE(Ui().activeSelf("UI_Home/EventHint/MsgObj"));
    EXPECT_TRUE(Ui().activeSelf("UI_Home/EventHint/Background"));
    GData::mNowStoryStageID = 10;
    home.UpdateEventEntry();
    EXPECT_TRUE(Ui().activeSelf("UI_Home/EventHint/MsgObj"));
    EXPECT_TRUE(Ui().activeSelf("UI_Home/EventHint/BackgroundMove"));
}

TEST_F(HomeFacilitiesTest, TheBeginnerOfferFirstPurchaseGiftBoxAndInvitationsAnswerAsTheirOwn) {
    GData::mNovicePayBagTime = 100;
    GData::mRoleData.playerFlag2 = 0;
    UI_Home& home = Open();
    EXPECT_TRUE(Ui().activeSelf("UI_Home/B_Tifa"));
    EXPECT_FALSE(Ui().activeSelf("UI_Home/FirstCharge")) << "the first-purchase icon stays off screen";
    // activeSelf reads the object's own flag, so the mark can be on although its parent, checked
    // just above, is off.
    EXPECT_TRUE(Ui().activeSelf("UI_Home/FirstCharge/MsgObj"));
    // The stamp goes back by the full 100 s, so the next frame finds the offer at its end, clears
    // the stored count and hides the button.
    GData::mNovicePayBagTimeTicks -= 100LL * 10'000'000;
    t.step();
    EXPECT_EQ(GData::mNovicePayBagTime, 0);
    EXPECT_FALSE(Ui().activeSelf("UI_Home/B_Tifa"));
    EXPECT_EQ(Ui().text("UI_Home/B_Tifa/TimeLeft"), GFunction::GetFullTime(0));

    UI_MainBottom::Inst();
    GData::mCommonStrDic.insert_or_assign(110051, TTextData{110051, u"No invitations"});
    // The message belongs to an empty list of invitations, so the test first makes sure that it
    // has that case.
    ASSERT_TRUE(GData::mConnGetInviList.empty());
    home.OnClickdConnectInvite(nullptr);
    EXPECT_EQ(MsgText(), u"No invitations");
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    t.step(5);
    UI_Home::GoToGiftBox();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::MAIL);
}

// A relogin with the home up brings the beginner offer's count anew in the login data: its countdown goes on from
// that count, on the clock the home reads it by.
TEST_F(HomeFacilitiesTest, TheBeginnerOffersCountdownAfterAReloginCountsFromTheNewCount) {
    constexpr const char* kHost = "game.test";
    constexpr std::uint16_t kPort = 5175;
    GData::mNovicePayBagTime = 100;
    UI_Home& home = Open();
    ASSERT_TRUE(Ui().activeSelf("UI_Home/B_Tifa"));
    QEVProtocol* socket = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
    // The endpoint must be set to accept before the socket connects, or the attempt would find
    // nobody there.
    t.net().endpoint(kHost, kPort).accept();
    socket->SocketConnect(kHost, kPort);
    ASSERT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
    // Plays the server: frames the payload, scrambles it with the command key as the client
    // expects it on the wire, hands it over and gives the client two frames to read it.
    const auto deliver = [&](std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, payload);
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kHost, kPort).peer().deliver(frame);
        t.step(2);
    };
    deliver(1, 1, {});
    socket->ForceStopWaitServer();
    peers::LoginData login = peers::LoginData::Sample();
    // Far from the 100 s set at the start, so a countdown that still ran on the old count could
    // not be mistaken for the new one.
    login.role.novicePayBagTime = 3600;
    deliver(2, 3, peers::LoginSection(login, 1));
    ASSERT_EQ(GData::mNovicePayBagTime, 3600) << t.log().dump();
    using ::testing::AnyOf;
    using ::testing::Eq;
    // Two values are allowed because the frames after delivery may or may not have taken the count
    // below a full second: 3600 or, with the fraction dropped, 3599. The same holds for 3540 and
    // 3539 a minute later.
    EXPECT_THAT(Ui().text("UI_Home/B_Tifa/TimeLeft"),
                AnyOf(Eq(GFunction::GetFullTime(3600)), Eq(GFunction::GetFullTime(3599))));
    t.stepFor(60);
    EXPECT_THAT(Ui().text("UI_Home/B_Tifa/TimeLeft"),
                AnyOf(Eq(GFunction::GetFullTime(3540)), Eq(GFunction::GetFullTime(3539))));
    EXPECT_TRUE(Ui().activeSelf("UI_Home/B_Tifa"));
    // Whatever the stamp, the count shown never passes what the text can hold.
    GData::mNovicePayBagTimeTicks = std::int64_t{1} << 62;
    home.UpdateNovicePayBagTime();
    EXPECT_EQ(Ui().text("UI_Home/B_Tifa/TimeLeft"), GFunction::GetFullTime(0xFFFFFFFFu));
    // The socket was installed in a global for this test; the pointer is cleared so that no later
    // code finds it there.
    GData::mQEVSocket = nullptr;
}

TEST_F(HomeFacilitiesTest, CaptureOfTheHallWithBannersAndColumn) {
    // All the data is in place before Open(), so the home builds the full hall in its set-up. The
    // test checks that the two pictures were saved and does not compare what they show.
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    GData::mBannerData = {Banner(1, 1, now, -1, 5), Banner(2, 2, now, -1, 5), Banner(3, 3, now, -1, 5)};
    GData::PlayerPackageCount = 3;
    GData::mFirstWeekBonusStep = 2;
    GData::mNextFirstWeekBonusTime = engine::DateTime(GFunction::GetFixedServerUtcTime().ticks() + 36'000'000'000LL);
    GData::mNowPayBagData = {TPayBag{.paybagId = 2, .paybagKind = 2, .buyCount = 1}};
    GData::mNowPayBagTime.insert_or_assign(2, 3725);
    GData::mPayBagTimeTicks = 0;
    Open();
    // The banner pictures arrive through frame tasks; a capture taken earlier could show the row
    // without them.
    ASSERT_TRUE(ui_test::SettleFrameTasks(t, 100));
    t.step(5);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "home_facilities_hall").empty());
    ASSERT_TRUE(Ui().tap(Main(0)));
    // 40 frames are 0.8 s, time for the hall's buttons to leave and the lounge's to arrive before
    // the second picture.
    t.step(40);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "home_facilities_lounge").empty());
}

TEST_F(HomeFacilitiesTest, TheDayChangeRefreshesTheHomeOnlyWhileItIsShown) {
    UI_Home& home = Open();
    ASSERT_TRUE(Ui().activeSelf("UI_Home/B_Quest"));
    // The button is switched off by hand as a tracer: a refresh of the hall turns it on again, so
    // its flag tells whether the day change reached the home. activeSelf can be read while the
    // home is hidden, as it does not depend on the parents.
    Ui().find("UI_Home/B_Quest")->setActive(false);
    home.Show(false);
    GData::CrossDay();
    EXPECT_FALSE(Ui().activeSelf("UI_Home/B_Quest")) << "a hidden home is left as it is";
    home.Show(true);
    GData::CrossDay();
    EXPECT_TRUE(Ui().activeSelf("UI_Home/B_Quest")) << "the hall's side buttons are set anew";
}

}  // namespace ui_home_facilities_test
