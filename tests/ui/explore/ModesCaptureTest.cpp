// The mode menu and the search-team screen drawn at 720x1280 and written as captures: the menu with and without
// the co-op and crusade entries, the search panels idle, searching and over, the map list and a report.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/explore/UI_SearchTeam.h"

#include <gtest/gtest.h>

#include <memory>

namespace modes_capture_test {

// Each test fills the static GData store first, opens a screen through its singleton and waits for
// it to load, then hands named captures to one series. The store has to be complete before a
// screen opens, because the screen builds its entries, texts and panels from it. The search test
// drives a single screen from the panels to the map list to the report, so each of its captures
// depends on the steps before it.
void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

// The mode screens are drawn on the store as the test fills it, without the sample tables.
class ModesCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override { StartScreensOnAnEmptyStore(); }
    void TearDown() override {
        // Both singletons are destroyed whichever test ran, before the base ends the screens, so
        // no open screen reaches the next test.
        UI_QuestEntrance::CloseAndDestroy();
        UI_SearchTeam::CloseAndDestroy();
        EndScreens();
    }
};

TEST_F(ModesCaptureTest, TheModeMenuIsDrawnWithAndWithoutTheCoopEntry) {
    ui_test::CaptureSeries series;
    // State 1 is a running crusade and holds for both captures. The co-op stage list is still
    // empty here, so filling it later is the only change in the store.
    GData::mPlayerCrusadeData.crusadeState = 1;
    UI_QuestEntrance::Inst()->Show(true);
    Loaded<UI_QuestEntrance>();
    EXPECT_TRUE(series.Shot(*capture, "modes_menu_without_coop"));
    // The menu is destroyed and opened again, with two steps between, so that the second capture
    // comes from a fresh opening.
    UI_QuestEntrance::CloseAndDestroy();
    t.step(2);
    GData::mConnBattStageList = {101, 102};
    UI_QuestEntrance::Inst()->Show(true);
    Loaded<UI_QuestEntrance>();
    EXPECT_TRUE(series.Shot(*capture, "modes_menu_with_coop"));
}

TEST_F(ModesCaptureTest, TheSearchPanelsMapListAndReportAreDrawn) {
    for (const auto& [id, text] :
         std::initializer_list<std::pair<std::int32_t, const char16_t*>>{{31813, u"Search"},
                                                                         {50277, u"Call back"},
                                                                         {50278, u"Collect"},
                                                                         {50280, u"Opens at player level {0}."},
                                                                         {50282, u"set out for {0}"},
                                                                         {50286, u"Not searching."},
                                                                         {50090, u" hours"},
                                                                         {10071, u"VIP only"},
                                                                         {51303, u"Old quarry"},
                                                                         {50297, u"EXP +"},
                                                                         {50241, u"Lv."}})
        Text(id, text);
    // The key is the VIP rank that opens a duration and the value its hours; a team's state kind
    // is the position in this list, so kind 0 means 4 hours.
    GData::mAllSearchTime.insert_or_assign(0, 4);
    GData::mAllSearchTime.insert_or_assign(3, 8);
    TSearchTeamReward group;
    group.groupId = 301;
    // Odd ids give kind 1 and even ids kind 6, with ten times the id as amount: id 4 becomes kind
    // 6, item 4, amount 40.
    for (std::uint16_t id = 1; id <= 6; ++id)
        group.evtData.push_back({id, id, TCommItemData{static_cast<std::uint8_t>(id % 2 ? 1 : 6), 1, {id, 10 * id}}});
    TSearchTeamData map{3, {}};
    map.rewardData.push_back(group);
    GData::mSearchTeamDataList = {map};
    // Teams name a card by bag order times 1000 plus index, so these five are 1001 to 1005.
    for (std::uint8_t i = 1; i <= 5; ++i) {
        TCharacterData card;
        card.CardID = i;
        card.Level = 10;
        card.BagOrder = 1;
        card.BagIndex = i;
        GFunction::Bag_AddCharacterData(card);
    }
    GData::mRoleData.roleLV = 45;
    // Start stamps are on the server's UTC+8 calendar, hence the 28800 seconds added.
    const std::int32_t now = static_cast<std::int32_t>(GFunction::GetUtcNowFixedServerUnix()) + 28800;
    // In a member slot -1 means empty; as remaining time it means idle, while 0 means over.
    for (std::size_t t = 0; t < GData::mSearchTeam.size(); ++t) GData::mSearchTeam[t].charIdx.fill(-1);
    GData::mNowSearchTime.fill(-1);
    // Team 1 searching for an hour now, team 2 back and waiting to be collected, team 3 idle.
    GData::mSearchTeam[0] = {{1001, 1002, 1003, 1004, 1005}, 3, 0, now - 3600, true, 0};
    GData::mSearchTeam[1] = {{1001, 1002, -1, -1, -1}, 3, 0, now - 5 * 3600, true, 0};
    // One hour out of four leaves 10800 seconds; five hours out is past the end, so team index 1
    // gets 0.
    GData::mNowSearchTime[0] = 3 * 3600;
    GData::mNowSearchTime[1] = 0;
    std::vector<TSearchEvtData> events;
    // Ids 1 and 2 come twice, giving the report repeated rewards to merge: item 2 adds up to 40.
    for (std::uint16_t id : {1, 2, 3, 4, 5, 6, 1, 2}) events.push_back(GFunction::GetSearchEvtData(301, id));
    GData::mSearchTeamEvtDic.insert_or_assign(0, events);
    GData::mSearchTeamEvtDic.insert_or_assign(1, events);

    ui_test::CaptureSeries series;
    UI_SearchTeam::Inst()->OpenSearchTeam();
    Loaded<UI_SearchTeam>();
    EXPECT_TRUE(series.Shot(*capture, "modes_search_panels"));
    UI_SearchTeam& s = *UI_SearchTeam::Inst();
    // Indexes start at 0, so this is the idle third team, which can still choose a map.
    s.B_ClickSearchTarget(2);
    t.step(10);
    EXPECT_TRUE(series.Shot(*capture, "modes_search_map_list"));
    s.B_ChooseMap(
        engine::widgets::findPath("UI Root (2D)/Camera/UI_SearchTeam/UI_SearchTeam/G1_Map/ButtonPanel/Map_0"));
    t.step(10);
    // Levels are cached before the finish, as the report's level-ups are judged against the old
    // ones.
    s.CacheMemberLv(1);
    s.RecieveSearchFinish(1, now - 5 * 3600);
    t.stepFor(6.0);
    EXPECT_TRUE(series.Shot(*capture, "modes_search_report"));
}

}  // namespace modes_capture_test
