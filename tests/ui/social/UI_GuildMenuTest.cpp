// The guild menu on its layout and over the game connection: every object it looks up, the back stack of its
// sub-pages, the search by id, the pooled rows of the applied-to list following the clip offset, and the founding
// of a guild with its name rules, its cost and its results.

#include "content/build/GuildContent.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/texts/CommonTexts.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_GuildMenu.h"
#include "ui/versus/TowerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_GuildMenuTest_cpp {

using Menu = UI_GuildMenu;
using Page = UI_GuildMenu::EShowPage;
using tower_test::Text;
// The trailing slash lets a path below the menu's own object be appended as it stands, as the
// lookup test does with "Menu/B_Create".
const std::string kRoot = "UI Root (2D)/Camera/UI_GuildMenu/UI_GuildMenu/";

// Each test takes the menu from Opened() and then either calls its handlers directly, as a press
// would, or feeds it a server answer through Deliver. Results are read from the message box, from
// the frames recorded by SentAs or from the menu's own fields. The menu keeps static state, so
// ResetScreens has to clear it, or one test's page or rows could show up in the next.
class UI_GuildMenuTest : public tower_test::TowerFixture {
protected:
    void ResetScreens() override { Menu::ResetStatics(); }
    void Prepare() override {
        // The placeholders stand in reverse order on purpose: the cost is argument 0 and the name
        // argument 1. With cost 20000 and name Ab this reads "Found Ab for 20000 coins?", so
        // swapped arguments would show in the comparison.
        Text(50116, u"Found {1} for {0} coins?");
        Text(50110, u"{0} founded");
        Text(50162, u"Again in {0} {1}");
        Text(CommonTexts::Days, u"days");
        Text(CommonTexts::Hours, u"hours");
        Text(CommonTexts::Minutes, u"minutes");
        // These texts are recognised by their id in strID, so their wording only has to exist.
        for (std::int32_t id : {50111, 50112, 50181, 60027, 15044}) Text(id, u"text " + engine::text::toString(id));
    }
    void CloseScreens() override {
        UI_MsgBox::CloseAndDestroy();
        Menu::CloseAndDestroy();
    }
    Menu& Opened() {
        // As the home's guild button opens it.
        UI_MainBottom::Inst()->openLvAPage(
            EPage::GUILDNENU, [] { Menu::Inst()->Show(true); }, [] { UISingleton<Menu>::CloseAndDestroy(); }, u"", true,
            1, true, true);
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // recorded here and the test runs on.
        EXPECT_TRUE(Loaded<Menu>());
        return *Menu::Inst();
    }
    static void Type(const engine::Ref<engine::InputField>& field, std::u16string text) {
        // A null field ends only this helper, not the test that called it.
        ASSERT_TRUE(field);
        // This sets the value and nothing more. A test that wants the submit handling calls the
        // handler itself, as the founding test does with I_GuildNameInput.
        field->setValue(text);
    }
    static const UI_MsgBox::TShown& Box() { return UI_MsgBox::Inst()->Shown(); }
    // n guilds in the applied-to list, ids 8001 on.
    static void Applied(int n, const std::vector<std::uint16_t>& pics = {}) {
        // The list is replaced, not extended. Names count from 0 while ids count from 8001, so
        // record 7 is "Guild 7" with id 8008.
        GData::mCheckGuildDataList.clear();
        for (int i = 0; i < n; ++i) {
            auto g = std::make_shared<TGuildData>();
            g->guildID = 8001 + i;
            // pics may be shorter than n; guilds past its end keep the default guildPicId.
            if (static_cast<std::size_t>(i) < pics.size()) g->guildPicId = pics[static_cast<std::size_t>(i)];
            g->guildName = u"Guild " + engine::text::toString(i);
            GData::mCheckGuildDataList.push_back(g);
        }
    }
};

TEST_F(UI_GuildMenuTest, EveryObjectTheMenuLooksUpIsThere) {
    Menu& m = Opened();
    for (const char* p : {"Menu/B_Create",
                          "Menu/B_Search",
                          "Menu/B_Check",
                          "Search/InputId",
                          "Search/B_Yes",
                          "RecommendList/GuildSample/L_Id",
                          "RecommendList/GuildSample/L_Name",
                          "RecommendList/GuildSample/L_Rank",
                          "RecommendList/GuildSample/L_Member",
                          "RecommendList/GuildSample/L_Point",
                          "RecommendList/GuildSample/L_Base",
                          "RecommendList/GuildSample/L_AtkBase",
                          "RecommendList/GuildSample/L_DefBase",
                          "RecommendList/GuildSample/L_EnergyBase",
                          "RecommendList/GuildSample/MainPicture",
                          "RecommendList/GuildSample/Bak",
                          "RecommendList/TopObject",
                          "RecommendList/BottomObject",
                          "DragBox",
                          "Apply/B_Left",
                          "Apply/B_Right",
                          "Apply/InfoText2",
                          "Apply/IntroductionLabel",
                          "Build/InputName",
                          "Build/MainPicture",
                          "Build/L",
                          "Build/R",
                          "Build/B_Right",
                          "Build/InfoText2"})
        EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    // The paths above prove the layout; this proves that the menu has bound its own references to
    // it. It is a single expression, so a failure does not tell which reference is empty.
    EXPECT_TRUE(m.mMenu && m.mBuild && m.mApply && m.mSearch && m.ListPanel() && m.SampleGuildBox() &&
                m.SearchInput() && m.GuildNameInput() && m.CostMoneyL() && m.GuildApplyInfo() && m.GuildMessage() &&
                m.LeftBtn() && m.RightBtn());
    // A row binds its labels and pictures from the object it is given, so building one on the
    // sample checks the lookups that the pooled rows depend on.
    const Menu::TGuildBox row(m.SampleGuildBox().get());
    EXPECT_TRUE(row.guildIdL && row.guildNameL && row.guildMemberL && row.guildBaseLvL && row.guildEnergyBaseLvL &&
                row.guildPic && row.guildBak);
}

TEST_F(UI_GuildMenuTest, BackGoesThroughTheStackAndLeavesFromTheMenu) {
    Menu& m = Opened();
    const struct {
        const char* what;
        std::vector<Page> shown;
        std::vector<Page> backs;  // the page each back shows, in order
    } cases[] = {
        {"creation", {Page::CREATE}, {Page::MENU}},
        {"the guild page of an application", {Page::CHECK, Page::APPLY}, {Page::CHECK, Page::MENU}},
        {"search, a guild, back, another guild", {Page::SEARCH, Page::APPLY}, {Page::SEARCH}},
    };
    // The search case must stay last: it stops after one back, on SEARCH with the menu still below
    // it, and the steps after the loop go on from there.
    for (const auto& c : cases) {
        // Page and stack are cleared by hand so that the cases can share one open menu. No case
        // shows MENU first, yet backing out ends there, so the menu is the bottom of the stack
        // even when it was never asked for.
        m.mShowPage = Page::NONE;
        m.mBackPage = Page::NONE;
        m.mBeforePage = {};
        for (Page p : c.shown) m.ShowUI(p);
        for (Page expected : c.backs) {
            m.BackUI();
            EXPECT_EQ(m.mShowPage, expected) << c.what;
        }
    }
    // Search, a guild, back, another guild: the stack holds the menu and the list once each.
    m.ShowUI(Page::APPLY);
    EXPECT_EQ(m.mBeforePage.size(), 2u);
    m.BackUI();
    m.BackUI();
    EXPECT_EQ(m.mShowPage, Page::MENU);
    EXPECT_TRUE(m.mBeforePage.empty());
}

TEST_F(UI_GuildMenuTest, TheSearchAsksForSixDigitsAndNothingElse) {
    Menu& m = Opened();
    Type(m.SearchInput(), u"12345");
    m.B_Search(nullptr);
    EXPECT_EQ(Box().strID, 50181);
    UI_MsgBox::Inst()->Close();
    // Six characters, so the length is right and only the digit rule can stop it. The empty record
    // below also covers the five-digit try before it.
    Type(m.SearchInput(), u"abcdef");
    m.B_Search(nullptr);
    EXPECT_TRUE(SentAs(18, 31).empty());
    Type(m.SearchInput(), u"123456");
    m.B_Search(nullptr);
    t.step(2);
    const auto sent = SentAs(18, 31);
    ASSERT_EQ(sent.size(), 1u);
    // The id travels as four bytes, lowest first: 123456 is 0x0001E240, hence 40 E2 01 00.
    EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{0x40, 0xE2, 0x01, 0x00}));
    EXPECT_EQ(m.BoxGuildId(), 123456);
}

TEST_F(UI_GuildMenuTest, ThePooledRowsFollowTheClipOffset) {
    // The result is the number of whole pitches scrolled, held between 0 and count - 7, as seven
    // rows are pooled. 189 / 190 gives 0; 5000 / 200 gives 25, held to 10 - 7 = 3; 600 / 200 gives
    // 3, held to 0 because seven records fit the pool exactly.
    for (const auto& [offset, pitch, count, first] : std::vector<std::tuple<float, float, int, int>>{{190, 190, 8, 1},
                                                                                                     {189, 190, 8, 0},
                                                                                                     {-50, 200, 10, 0},
                                                                                                     {200, 200, 10, 1},
                                                                                                     {5000, 200, 10, 3},
                                                                                                     {600, 200, 7, 0}})
        EXPECT_EQ(Menu::FirstRecordAt(offset, pitch, count), first) << offset << " " << count;

    Menu& m = Opened();
    Applied(10);
    m.mShowPage = Page::CHECK;
    m.SetUI(Page::CHECK);
    m.SetList();
    // Ten records share seven row objects. BoxCount is the highest first record, 10 - 7 = 3.
    ASSERT_EQ(m.GuildBoxDic().size(), 7u);
    EXPECT_EQ(m.BoxCount(), 3);
    // With a pitch of 200 the first row sits at 460, so row 6 is at 460 - 1200 = -740. The last
    // record would be at 460 - 1800 = -1340, and the bottom object lies half a pitch below it, at
    // -1440.
    EXPECT_FLOAT_EQ(m.BottomObj()->transform().localPosition().y, -1440.0f);
    EXPECT_FLOAT_EQ(m.GuildBoxDic()[6].guildBox->transform().localPosition().y, -740.0f);
    // The list coasts up by one pitch with no drag event: the per-frame step moves the first row down.
    m.ListPanel()->setClipOffset({0.0f, -200.0f});
    // A clip offset of -200 means 200 scrolled, so records 1 to 7 are due. Record r belongs to row
    // r % 7: record 7 goes to row 0, at 460 - 1400 = -940, and the row object is renamed to that
    // guild's id, 8001 + 7.
    t.step(1);
    EXPECT_EQ(m.BoxIdx(), 1);
    EXPECT_FLOAT_EQ(m.GuildBoxDic()[0].guildBox->transform().localPosition().y, -940.0f);
    EXPECT_EQ(m.GuildBoxDic()[0].guildBox->name(), "8008");
    EXPECT_EQ(m.GuildBoxDic()[1].guildBox->name(), "8002") << "a row whose record stays is left alone";
    // A long fling far past the end: the last seven records, each row once.
    m.ListPanel()->setClipOffset({0.0f, -5000.0f});
    t.step(1);
    // Records 3 to 9 are due, and record 9 lands on row 9 % 7 = 2, named 8001 + 9 = 8010.
    EXPECT_EQ(m.BoxIdx(), 3);
    EXPECT_EQ(m.GuildBoxDic()[2].guildBox->name(), "8010");
}

TEST_F(UI_GuildMenuTest, FoundingChecksTheNameTheTablesCostAndTheCoins) {
    GData::mGuildCreateMoney = 20000;
    // The coins lie between 10,000 and the table's cost, so a check against a fixed 10,000 would
    // let the founding through and the later expectation would fail.
    GData::mRoleData.gameCoin = 15000;
    Menu& m = Opened();
    m.ShowUI(Page::CREATE);
    m.SetBuild();
    EXPECT_EQ(m.CostMoneyL()->text(), u"[c][FF0000]20000") << "red while the coins fall short of the table's cost";
    // One unit and thirteen are the nearest lengths outside the allowed 2 to 12; the two names
    // accepted further down sit exactly on those limits.
    const struct {
        std::u16string name;
        std::int32_t text;
    } names[] = {{u"A", 50111}, {u"Abcdefghijklm", 50112}};
    for (const auto& c : names) {
        Type(m.GuildNameInput(), c.name);
        m.B_CreateGuild(nullptr);
        EXPECT_EQ(Box().strID, c.text) << c.name.size();
        UI_MsgBox::Inst()->Close();
    }
    // The name is valid now, so the check on the coins is what answers.
    Type(m.GuildNameInput(), u"Ab");
    m.B_CreateGuild(nullptr);
    EXPECT_EQ(Box().strID, 15044) << "the table's cost is checked, not a fixed 10,000";
    UI_MsgBox::Inst()->Close();

    GData::mRoleData.gameCoin = 25000;
    // The cost label is redrawn by SetBuild, so it has to run again after the coins change.
    m.SetBuild();
    EXPECT_EQ(m.CostMoneyL()->text(), u"20000");
    for (const std::u16string name : {u"Ab", u"Abcdefghijkl"}) {
        Type(m.GuildNameInput(), name);
        m.B_CreateGuild(nullptr);
        EXPECT_EQ(Box().msgStr, u"Found " + name + u" for 20000 coins?");
        UI_MsgBox::Inst()->Close();
    }
    // The submit of a long name warns; its OK cuts the name to twelve units.
    Type(m.GuildNameInput(), u"Abcdefghijklm");
    m.I_GuildNameInput();
    EXPECT_EQ(Box().strID, 50112);
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(m.GuildNameInput()->value(), u"Abcdefghijkl");
}

TEST_F(UI_GuildMenuTest, AWaitBeforeFoundingAgainReadsInDaysHoursOrMinutes) {
    // 90,000 seconds are 25 hours, and the day just begun counts as a second one. Hours start only
    // above 3,600 seconds: exactly one hour still reads as 60 minutes, one second more as 1 hours.
    const struct {
        std::int32_t seconds;
        const char16_t* shown;
    } cases[] = {{90000, u"Again in 2 days"}, {3601, u"Again in 1 hours"}, {3600, u"Again in 60 minutes"}};
    Menu& m = Opened();
    for (const auto& c : cases) {
        // The answer is a result byte, here 6, followed by the wait in seconds. The box is not
        // closed between the cases, so each answer must replace the text already shown.
        Deliver(18, 34, wire::Writer().u8(6).i32(c.seconds));
        EXPECT_EQ(Box().msgStr, c.shown) << c.seconds;
    }
    (void)m;
}

TEST_F(UI_GuildMenuTest, EmblemsUpToTheFirstMissingOneAreCachedAndShownOnRowsAndTheCreationPage) {
    // G001 to G003 and G005 are there, G004 is not: the cache ends at the gap.
    ui_test::InstallPictures(t, "guild/guildpic0001.pkg", content::guildEmblemBundle({"G001", "G002", "G003", "G005"}));

    Menu& m = Opened();
    ASSERT_TRUE(t.stepUntil([&] { return m.CachedPicCount() == 3u; }, 300));
    // The extra steps give a late G005 time to arrive; the count must still be 3 afterwards.
    t.step(30);
    EXPECT_EQ(m.CachedPicCount(), 3u);
    for (std::uint16_t id : {1, 2, 3}) EXPECT_TRUE(m.GetGuildPic(id)) << id;
    EXPECT_FALSE(m.GetGuildPic(5));

    // Rows: an emblem of the cache, one past it and none at all.
    Applied(3, {2, 5, 0});
    m.mShowPage = Page::CHECK;
    m.SetUI(Page::CHECK);
    m.SetList();
    ASSERT_EQ(m.GuildBoxDic().size(), 3u);
    // Id 2 is in the cache. Id 5 is in the installed bundle but behind the gap, so its row stays
    // without a picture, just like the row with id 0.
    EXPECT_EQ(m.GuildBoxDic()[0].guildPic->mainTexture, m.GetGuildPic(2));
    EXPECT_FALSE(m.GuildBoxDic()[1].guildPic->mainTexture);
    EXPECT_FALSE(m.GuildBoxDic()[2].guildPic->mainTexture);

    // The creation page walks the cached emblems with its arrows, hidden at both ends.
    m.SetUI(Page::CREATE);
    m.SetBuild();
    EXPECT_EQ(m.GuildPic()->mainTexture, m.GetGuildPic(1));
    EXPECT_FALSE(m.LeftBtn()->activeSelf());
    struct Step {
        const char* arrow;
        std::uint16_t id;
        bool left, right;
    };
    // Each end is pressed twice: the second R leaves the id at 3 and the second L leaves it at 1,
    // so the walk stops there and does not wrap. The handler is called directly, which lets the
    // test press an arrow that is already hidden.
    for (const Step& step : {Step{"R", 2, true, true}, Step{"R", 3, true, false}, Step{"R", 3, true, false},
                             Step{"L", 2, true, true}, Step{"L", 1, false, true}, Step{"L", 1, false, true}}) {
        // The handler tells the direction from the object it is passed, so the menu's own arrow
        // objects have to be handed in.
        m.B_SwitchGuildPic(step.arrow[0] == 'R' ? m.RightBtn().get() : m.LeftBtn().get());
        EXPECT_EQ(m.GuildPicID(), step.id);
        EXPECT_EQ(m.GuildPic()->mainTexture, m.GetGuildPic(step.id));
        EXPECT_EQ(m.LeftBtn()->activeSelf(), step.left);
        EXPECT_EQ(m.RightBtn()->activeSelf(), step.right);
    }
}

}  // namespace UI_GuildMenuTest_cpp
