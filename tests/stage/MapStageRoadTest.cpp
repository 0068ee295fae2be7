// The sample map stage, whole and headless, on the login road's rig and peers: a new guest whose story has reached
// stage 2 opens its team setting, presses Start, and the battle road's (7,6) answer with its (empty) board event
// list takes the stage manager to the shown board of stage map 1 with the player and the NPC on it.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/TextureWidget.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/MapRoad.h"
#include "support/tables/SampleData.h"
#include "support/tours/PlayTour.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_FriendList.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace MapStageRoadTest_cpp {

using support::app::StartupRig;
using Map = support::sample::SampleMapStage;

// Copies the client's frames of one main and sub number in the order they were sent, so a test can
// check both how many there were and what they held.
std::vector<wire::ClientFrame> Sent(const std::vector<wire::ClientFrame>& all, std::uint8_t main, std::uint8_t sub) {
    std::vector<wire::ClientFrame> out;
    for (const wire::ClientFrame& f : all)
        if (f.main == main && f.sub == sub) out.push_back(f);
    return out;
}

// Polled from the first step after the tap, when neither the manager nor its board need exist, so
// each pointer is tested before it is used. The shown board alone is not enough: the explore
// screen stays locked while the opening runs, and input counts only after that.
bool BoardHandedOver() {
    const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
    return GStageMgr::mNowInAdvMap && mgr && mgr->mStageMap && mgr->mStageMap->Visible() &&
           UI_Explore::ExistAndVisible() && !UI_Explore::Inst()->IsLocked();
}

TEST(MapStageRoadTest, TheMapStagesStartEndsOnTheShownBoardWithItsFigures) {
    // Peers and roads are declared before the rig that uses them, so they are destroyed after it.
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::BattleRoad battles;
    login.SetNewPlayersStartTutorial(false);
    login.Install(game, second);
    battles.Install(game);
    // The way back lands on the stage's area map, which asks the map road for its city.
    peers::MapRoad mapRoad;
    mapRoad.Install(game);
    // Stage 1 behind the player: the story stands at the map stage, not yet entered.
    login.SetPlayerEdit([](const std::u16string&, peers::LoginData& d) {
        d.nowStoryStage = static_cast<std::uint16_t>(Map::kStage);
        d.nowStoryStat = 0;
    });
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    StartupRig rig(game, second, capture);
    engine::testkit::TestEngine& t = rig.Engine();
    ASSERT_TRUE(rig.StartToLogin());
    // A returned text means the tour could not be started, and it becomes the failure message.
    const std::optional<std::string> unread = support::tours::PlayTour("guest");
    ASSERT_FALSE(unread) << *unread;
    ASSERT_TRUE(rig.StepUntil(support::tours::TourOver));
    ASSERT_TRUE(client::TourRunner::mPlayed) << t.log().dump();

    // Opens the team setting directly, without walking through the map screens.
    UI_FriendList::OpenExploreSetting(Map::kStage, 0, 0, false);
    // The button is usable only when the setting has loaded and filled itself in and the bottom
    // bar has finished its animation.
    ASSERT_TRUE(rig.StepUntil([] {
        return UI_ExploreSetting::ExistAndVisible() && UI_ExploreSetting::Inst()->IsLoaded() &&
               UI_ExploreSetting::Inst()->mIsSettedUI && UI_MainBottom::ExistAndVisible() &&
               UI_MainBottom::Inst()->isEventAnimeDone();
    }));
    engine::testkit::UiDriver setting(t, &UI_ExploreSetting::Inst()->object());
    engine::Vec2 start;
    ASSERT_TRUE(setting.screenPoint("UI_ExploreSetting/B_StartStage", start));
    // The point may still be covered by something else. Waiting until the button itself would
    // receive the touch keeps the tap from landing on another object.
    ASSERT_TRUE(rig.StepUntil([&] {
        const engine::SceneObject* r = setting.receiverAt(start.x, start.y);
        return r && r->name() == "B_StartStage";
    }));
    ASSERT_TRUE(setting.tap("UI_ExploreSetting/B_StartStage"));
    ASSERT_TRUE(rig.StepUntil(&BoardHandedOver)) << t.log().dump();
    // A few more steps, so that requests or errors following right after the handover are seen by
    // the checks below.
    t.step(10);

    const auto starts = Sent(game.requests(), 7, 6);
    // Exactly one: a start sent twice would fail here.
    ASSERT_EQ(starts.size(), 1u);
    {
        wire::Reader r(starts[0].payload);
        // The payload begins with a text, which has to be read past to get to the stage number.
        r.text();
        EXPECT_EQ(r.i32(), Map::kStage);
    }
    EXPECT_TRUE(Sent(game.requests(), 7, 10).empty()) << "no battle before the board";
    EXPECT_EQ(GStageMgr::StageID, Map::kStage);
    EXPECT_EQ(GStageMgr::mStageSN, 7001u) << "the serial the start was answered with";

    GStageAdvMgr* mgr = GStageAdvMgr::Inst();
    Com_StageMap* board = mgr->mStageMap;
    EXPECT_EQ(board->MapData().mapID, Map::kMap);
    EXPECT_EQ(board->MapData().mapWidth, 8);
    EXPECT_EQ(board->MapData().mapHeight, 6);
    ASSERT_NE(mgr->mPlayer, nullptr);
    EXPECT_TRUE(mgr->mPlayer->IsSamePos(Map::kStart.x, Map::kStart.y));
    // Asserted and not just expected, as the lines below index the list.
    ASSERT_EQ(mgr->mEvtNpcList.size(), 1u);
    EXPECT_TRUE(mgr->mEvtNpcList[0]->IsSamePos(Map::kNpc.x, Map::kNpc.y));
    EXPECT_TRUE(mgr->mEvtNpcList[0]->Visible());
    EXPECT_TRUE(mgr->mAdvBlockEvtDic.empty()) << "the server's list was empty";
    // Covers the whole way from the login to the board, not only the stage load.
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0u) << t.log().dump();
    const engine::SceneObject* background = engine::scene::find("StageMap/mapCamera/backGround");
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->activeInHierarchy()) << "the step's background came with the content";
    EXPECT_TRUE(background->getComponent<engine::TextureWidget>()->mainTexture);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "map_stage_road_board").empty());

    // The player drags the view to the right end of the board, where the NPC stands.
    const float before = board->MapCamTrans()->localPosition().x;
    const engine::Vec2 centre{360.0f, 640.0f};
    t.input().press(centre);
    t.input().moveTo(centre + engine::Vec2{-600.0f, 0.0f}, 30);
    // Two steps more than the 30 of the movement, so the finger has arrived before it is released.
    t.step(32);
    t.input().release();
    // Gives the view time to spring back within the board's bounds.
    t.stepFor(2.0f);
    // Eight columns of 144 are 1152 wide and the view shows 720, which leaves 432, or three
    // columns, plus 6 for the frame. The finger's 600 goes beyond these 438, so the view has to
    // end at the edge and not where the drag left it.
    EXPECT_NEAR(board->MapCamTrans()->localPosition().x, before + 3 * 144.0f + 6.0f, 8.0f)
        << "three columns further, to the board's right edge";
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0u) << t.log().dump();
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "map_stage_road_npc").empty());
}

}  // namespace MapStageRoadTest_cpp
