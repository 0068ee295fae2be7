// The own guild's screen and the guild card drawn at 720x1280 and written as captures: the main page as master and
// as member, the member list with a name typed with markup, the applicants, the facilities with the contribution
// panel, and another guild's card.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/Slider.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace GuildCaptureTest_cpp {

using Page = UI_Guild::EShowPage;
// Also the first of nine consecutive member ids, 900 to 908; the applicants take 950 and 951,
// clear of that range.
constexpr std::uint32_t kSelf = 900;

class GuildCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        // UI_Guild keeps static state that outlives its window, so it is reset here and again in
        // TearDown.
        UI_Guild::ResetStatics();
        // Only the first entry spells out std::pair, and the element type of the whole list is
        // deduced from it. The texts are put in after the sample tables and replace any entry with
        // the same id.
        for (auto [id, text] : {std::pair{50243, u"ID "},
                                {50126, u"Members "},
                                {50105, u"Base Lv"},
                                {50106, u"Attack Lv"},
                                {50107, u"Defence Lv"},
                                {50108, u"Energy Lv"},
                                {50241, u"Lv"},
                                {50140, u"Points "},
                                {50141, u"Master"},
                                {50142, u"Sub-master"},
                                {50143, u"Member"},
                                {60016, u" min ago"},
                                {60018, u" days ago"},
                                {50178, u"No message yet."},
                                {50163, u"Members it can hold"},
                                {50164, u"Attack of every card"},
                                {50165, u"Defence of every card"},
                                {50166, u"Energy of every card"},
                                {50242, u"MAX"},
                                {50244, u"Coins needed: "},
                                {50138, u"{0} points for every {1} coins"},
                                {50139, u"Coins held: {0}"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
        ui_test::InstallLayouts(t);
        GData::mPlayerLoginInfo.playerID = kSelf;
        // Must equal the guildID given to the own guild below.
        GData::mRoleData.guildId = 8001;
        auto own = std::make_shared<TGuildData>();
        own->guildID = 8001;
        own->guildName = u"Lanterns";
        own->guildPicId = 1;
        own->guildMemberCount = 9;
        own->guildMemberMaxCount = 30;
        own->isOpenApply = 1;
        own->guildBaseLv = 2;
        own->guildAtkBaseLv = 1;
        own->guildDefBaseLv = 3;
        own->guildEnergyBaseLv = 1;
        own->guildMessage = GFunction::EscapeMarkup(u"Defence at nine. [b]Bring[/b] your best team.");
        GData::mSelfGuildData = own;
        // Read once, so that all members' last-online times are measured from the same moment.
        const double now = GFunction::GetUtcNowTimeUnix();
        for (std::uint32_t i = 0; i < 9; ++i) {
            auto m = std::make_shared<TGuildMemberData>();
            m->playerId = kSelf + i;
            m->playerName =
                i == 3 ? GFunction::EscapeMarkup(u"[FF0000]Ember[-]") : u"Member " + engine::text::toString(i);
            m->playerLv = 20 + i;
            // Members 0, 3 and 6 were online two minutes ago and the others three days ago, so the
            // list shows both the minute and the day text.
            m->lastOnline = static_cast<std::uint32_t>(now - (i % 3 == 0 ? 120 : 3 * 86400));
            m->leaderId = 1;
            m->leaderLv = 10 + static_cast<std::uint16_t>(i);
            // Member 0, the player, gets rank 1, members 1 and 2 get rank 2, and the rest rank 0.
            // The main page is captured as master with rank 1 and as member with rank 0.
            m->guildRank = i == 0 ? 1 : (i < 3 ? 2 : 0);
            m->guildPoint = static_cast<std::int32_t>(1000 * (9 - i));
            GData::mGuildMemberDataList[m->playerId] = m;
            if (i < 2) {
                // A new record copied from the member, not a second pointer to it, so changing the
                // id and name leaves the member list alone.
                auto a = std::make_shared<TGuildMemberData>(*m);
                a->playerId = 950 + i;
                a->playerName = u"Applicant " + engine::text::toString(i);
                GData::mGuildApplyMemberDataList[a->playerId] = a;
            }
        }
    }
    // The windows go first and the engine steps three times before the data is reset, so no step
    // runs with a guild window over emptied stores.
    void TearDown() override {
        UI_GuildInfo::CloseAndDestroy();
        UI_Guild::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(3);
        UI_Guild::ResetStatics();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // Switches to one of the list pages without a button press. SetList takes no page, so
    // mShowPage is set before it is called. The facilities page is filled by SetBase and therefore
    // does not go through here.
    void On(UI_Guild& g, Page p) {
        g.mShowPage = p;
        g.SetUI(p);
        g.SetList();
    }
};

TEST_F(GuildCaptureTest, TheMainPageTheListsAndTheCardAreDrawn) {
    UI_Guild::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_Guild::IsExist() && UI_Guild::Inst()->IsLoaded(); }, 300));
    UI_Guild& g = *UI_Guild::Inst();
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_main_master"));

    // Changes the stored record itself, and SetMain then redraws the page from it. The rank stays
    // 0 for the rest of the test, so the later pages are drawn for a plain member.
    GData::mGuildMemberDataList.at(kSelf)->guildRank = 0;
    g.SetMain();
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_main_member"));

    On(g, Page::MEMBERLIST);
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_members"));

    On(g, Page::APPLYLIST);
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_applicants"));

    // Coins held and coins needed are set before SetBase fills the page. The player holds 800 more
    // than the 4600 the attack facility needs.
    GData::mRoleData.gameCoin = 5400;
    GData::mSelfGuildData->guildAtkBaseNeedValue = 4600;
    g.mShowPage = Page::BASE;
    g.SetUI(Page::BASE);
    g.SetBase();
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_facilities"));
    // The handler finds the facility from the button object it is given. The array counts from 0
    // and the chosen index from 1, so element 1 has to come out as 2.
    g.B_OpenContribution(g.GuildBase()[1].baseContribution.mBtnObj.get());
    ASSERT_EQ(g.ChooseFacilityIdx(), 2);
    // Moves the slider to its full end, so the panel is captured with the largest contribution it
    // offers.
    g.MoneySlider()->setValue(1.0f);
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_contribution"));

    // The guild window is closed so that the card is captured without it; g refers to that window
    // and is not used after this.
    UI_Guild::CloseAndDestroy();
    UI_GuildInfo* card = UI_GuildInfo::Inst();
    // A copy by value, so the new name and id do not reach the own guild's data. It is filled
    // before Show, and the id 8005 differs from the player's guild 8001, which makes this another
    // guild's card.
    card->mGuildData = *GData::mSelfGuildData;
    card->mGuildData.guildName = GFunction::EscapeMarkup(u"[FF0000]Ember[-]");
    card->mGuildData.guildID = 8005;
    card->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_GuildInfo::Inst()->IsLoaded(); }, 300));
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "guild_card"));
}

}  // namespace GuildCaptureTest_cpp
