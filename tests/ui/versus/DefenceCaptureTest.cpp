// The defence screens drawn at 720x1280 and written as captures: the defence map, the event's main page, the
// guild and personal boards, the reward list, the final ranking and the battle result before and after counting.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/peers/DefenceRoad.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_DefenceFinish.h"
#include "ui/common/UI_CommonRewardList.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/defence/UI_DefenceFinalRank.h"

#include <gtest/gtest.h>

#include <memory>

namespace DefenceCaptureTest_cpp {

using Road = peers::DefenceRoad;
// StartScreens and Road::Sample both take this id, so the player on the screens is the one the
// sample is built around.
constexpr std::uint32_t kMe = 100001;

// A reply of the peer read by the client's handler for it.
void Reply(void (QEVProtocol::*handle)(PacketData&), const std::vector<std::uint8_t>& bytes) {
    PacketData pd(false);
    for (std::uint8_t b : bytes) pd.Push(b);
    // The handler is a component and needs a scene object to live on; one is made for each reply
    // and destroyed after the call, so none stays in the scene to be captured.
    auto* handler = engine::scene::createObject("Replies")->addComponent<QEVProtocol>();
    (handler->*handle)(pd);
    engine::scene::destroy(&handler->object());
}

// Each test gets a new fixture and so its own sample, built before SetUp reads the guild id from
// it.
class DefenceCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(kMe);
        GData::mSelfGuildData->guildID = s.guildId;
        GData::mSelfGuildData->guildName = u"Owls";
        GData::mSelfGuildData->guildPicId = 1;
        UI_Defence::ResetStatics();
        UI_DefenceFinish::ResetStatics();
    }
    // The screens close before EndScreens, and the statics are reset last, after the closing code
    // that might still use them has run.
    void TearDown() override {
        UI_DefenceFinish::CloseAndDestroy();
        UI_DefenceFinalRank::CloseAndDestroy();
        UI_CommonRewardList::CloseAndDestroy();
        UI_Defence::CloseAndDestroy();
        UI_WorldMap::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        EndScreens();
        UI_Defence::ResetStatics();
        UI_DefenceFinish::ResetStatics();
    }
    // The boards and the event of the peer's sample, held fresh.
    void Boards() {
        // The real clock past its start, so that a board received now counts as received.
        t.step(5);
        // City 3 and event 1 are also the ids the tests open the boards with, so the held rows
        // belong to the board asked for.
        GData::mDefenceGuildCity = 3;
        GData::mDefenceGuildID = 1;
        GData::mDefenceGuildBoard.clear();
        for (const Road::Guild& g : s.guilds) GData::mDefenceGuildBoard.push_back({g.id, 0, g.name, g.point, 0});
        // The rank is the place in the list, so the sample's guilds must already be in order of
        // points. The second row with 1800 points gets 2; a row with no points gets 0, which means
        // unranked.
        for (std::size_t i = 0; i < GData::mDefenceGuildBoard.size(); ++i)
            GData::mDefenceGuildBoard[i].rank = GData::mDefenceGuildBoard[i].nowPoint > 0 ? static_cast<int>(i + 1) : 0;
        GData::mDefenceGuildBoardTime = GFunction::GetRealTimeTotalSecs();
        GData::mDefenceSelfID = 1;
        GData::mDefenceSelfBoard.clear();
        for (const Road::Mate& m : s.mates)
            GData::mDefenceSelfBoard.push_back({static_cast<std::int32_t>(m.id), 0, m.name, m.nowPoint, m.oldPoint});
        GData::mDefenceSelfBoardTime = GFunction::GetRealTimeTotalSecs();
        // The 300 and 1800 are the player's and the guild's points, in line with the sample.
        GData::mGuildBattleData = {2, 3, 300, 1800};
        UI_Defence::setDefenceMain(3, 1, 5400);
    }
    Road::State s = Road::Sample(kMe);
};

TEST_F(DefenceCaptureTest, TheDefenceMapIsDrawn) {
    // The icons go first because they fill the map's cities, and the events then mark a defence on
    // those entries.
    Reply(&QEVProtocol::NetMsg_019_006, Road::Icons(s));
    Reply(&QEVProtocol::NetMsg_019_007, Road::Events(s));
    Loaded<UI_WorldMap>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_map"));
}

TEST_F(DefenceCaptureTest, TheMainPageTheBoardsAndTheRewardsAreDrawn) {
    Boards();
    UI_Defence::Inst()->openDefenceMain();
    Loaded<UI_Defence>();
    // EXPECT lets the later captures be written even when this one fails.
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_main"));
    UI_Defence::Inst()->openDefenceGuildBoard(3);
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_guild_board"));
    UI_Defence::Inst()->openDefencePersonBoard(1);
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_person_board"));
    UI_Defence::Inst()->ClickedBoardRankBtn(nullptr);
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_past_board"));
    // The defence screen is closed and given a few frames to go, so that the reward list is
    // captured without it.
    UI_Defence::CloseAndDestroy();
    t.step(3);
    UI_CommonRewardList::Inst()->OpenCommonRewardList(0, UI_Defence::BuildRewardGroups(1));
    Loaded<UI_CommonRewardList>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_rewards"));
}

TEST_F(DefenceCaptureTest, TheFinalRankingIsDrawn) {
    Boards();
    // Second place with 1800 points agrees with the own guild's row in the board passed along.
    UI_DefenceFinalRank::Inst()->OpenUI(2, 2, 1800, GData::mDefenceGuildBoard);
    Loaded<UI_DefenceFinalRank>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_ranking"));
}

TEST_F(DefenceCaptureTest, TheResultIsDrawnBeforeAndAfterCounting) {
    // The totals before the battle must lead to those after it: 250 points won take the guild from
    // 1800 to 2050 and the player from 300 to 550.
    UI_DefenceFinish::setDefenceFinishBeforeBattle(1800, 300);
    UI_DefenceFinish::Inst()->openDefenceFinishAfterBattle(250, 2050, 550, 2, {2, 0, {20, 0}});
    Loaded<UI_DefenceFinish>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_result"));
    // The touch comes after the first capture and sets the counting off; the time stepped next
    // lets the numbers reach their totals.
    UI_DefenceFinish::Inst()->touchScreen(nullptr);
    t.stepFor(1.5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "defence_result_counted"));
}

}  // namespace DefenceCaptureTest_cpp
