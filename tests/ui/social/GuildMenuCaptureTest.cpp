// The guild menu drawn at 720x1280 and written as captures: the menu, the recommended guilds with a name typed
// with markup, one guild's page and the founding page with a cost the coins fall short of.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/InputField.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_GuildMenu.h"

#include <gtest/gtest.h>

#include <memory>

namespace GuildMenuCaptureTest_cpp {

using Page = UI_GuildMenu::EShowPage;

// Draws four pages of one guild window in a single walk and saves a capture of each. SetUp wipes
// the network state and the stored data, loads the small sample tables, adds eight strings and
// installs the layouts; TearDown closes the screens and wipes the same state again. The test fills
// GData first, waits for the window to load, then switches pages with Page_ and has each page fill
// itself before the frames that lead to its capture.
class GuildMenuCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        UI_GuildMenu::ResetStatics();
        // Put in after the sample tables, so these texts win over an entry of the same id. Only
        // the first entry spells out std::pair; it fixes the element type for the bare braces that
        // follow.
        for (auto [id, text] : {std::pair{50245, u"ID "},
                                {50126, u"Members "},
                                {50105, u"Base Lv"},
                                {50106, u"Attack Lv"},
                                {50107, u"Defence Lv"},
                                {50108, u"Energy Lv"},
                                {50121, u"Apply to {0}?"},
                                {50178, u"No message yet."}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        // Both screens go, and three frames pass, before the data is wiped, so nothing that still
        // runs in those frames meets an emptied store.
        UI_GuildMenu::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(3);
        UI_GuildMenu::ResetStatics();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // Sets the shown page and the matching objects together. It does not fill the page; the caller
    // follows with SetList, SetApply or SetBuild.
    void Page_(UI_GuildMenu& m, Page p) {
        m.mShowPage = p;
        m.SetUI(p);
    }
};

TEST_F(GuildMenuCaptureTest, TheMenuItsListsOneGuildAndTheFoundingPageAreDrawn) {
    const struct {
        std::int32_t id;
        const char16_t* name;
        std::uint16_t members;
    } guilds[] = {{8001, u"Lanterns", 6}, {8002, u"Owlery", 7}, {8005, u"[FF0000]Ember[-]", 23}};
    for (const auto& g : guilds) {
        auto guild = std::make_shared<TGuildData>();
        guild->guildID = g.id;
        // Escaped, so that the third name should be drawn with its brackets as plain characters
        // and not as red text.
        guild->guildName = GFunction::EscapeMarkup(g.name);
        guild->guildMemberCount = g.members;
        guild->guildBaseLv = 2;
        guild->guildAtkBaseLv = 1;
        guild->guildDefBaseLv = 3;
        guild->guildEnergyBaseLv = 1;
        GData::mSearchGuildDataList.push_back(guild);
    }
    UI_GuildMenu::Inst()->Show(true);
    // An assertion, because the reference taken next is used for the rest of the test.
    ASSERT_TRUE(t.stepUntil([] { return UI_GuildMenu::IsExist() && UI_GuildMenu::Inst()->IsLoaded(); }, 300));
    UI_GuildMenu& m = *UI_GuildMenu::Inst();
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_menu"));

    Page_(m, Page::SEARCH);
    m.SetList();
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_search"));

    // Index 2 is the guild with markup in its name. The entry is copied by value, so the message
    // set next leaves the search list alone.
    m.ChosenGuild() = *GData::mSearchGuildDataList[2];
    m.ChosenGuild().guildMessage = GFunction::EscapeMarkup(u"[b]Bold[/b] newcomers welcome.\nDefence at nine.");
    m.BoxGuildId() = m.ChosenGuild().guildID;
    Page_(m, Page::APPLY);
    m.SetApply();
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_page"));

    // The cost is 15000 above the coins held. Both numbers must stand before SetBuild runs.
    GData::mGuildCreateMoney = 20000;
    GData::mRoleData.gameCoin = 5000;
    Page_(m, Page::CREATE);
    m.SetBuild();
    if (m.GuildNameInput()) m.GuildNameInput()->setValue(u"Wardens");
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_create"));
}

}  // namespace GuildMenuCaptureTest_cpp
