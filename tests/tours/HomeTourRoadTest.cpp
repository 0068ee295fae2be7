// The home tour's flow on the real road, headless, against the login road's peers: a returning player (past the
// tutorial) comes to the hall, and the runner plays tours/home-tour.flow through the input at the widgets' screen
// positions: each facility entered and left, the banner and the card offer, the feast, a memory episode and
// another assistant. The home roads check the home's requests byte for byte.

#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/peers/HomeFacilitiesRoad.h"
#include "support/tours/PlayTour.h"
#include "tours/Flow.h"
#include "tours/TourRunner.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HomeTourRoadTest_cpp {

using support::app::StartupRig;

std::string Joined(const std::vector<std::string>& lines) { return fmt::format("{}\n", fmt::join(lines, "\n")); }

TEST(HomeTourRoadTest, AReturningPlayerToursTheFacilitiesAndABannerThroughTheInput) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.SetNewPlayersStartTutorial(false);
    login.Install(game, second);
    login.SetReturningPlayers(u"Guest");
    // Past story stage 8, where the memories open (the flow's peers); the feast's day and the assistants as the
    // sample server has them.
    login.SetPlayerEdit([](const std::u16string&, peers::LoginData& d) {
        d.nowStoryStage = 10;
        d.nowStoryStat = 0;
    });
    peers::HomeFacilitiesRoad facilities;
    facilities.Change([](peers::HomeFacilitiesRoad::State& s) {
        s = peers::HomeFacilitiesRoad::SampleDay(peers::LoginData{}.role.serverTime);
    });
    facilities.Install(game);
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    StartupRig rig(game, second, capture);
    // The way in is the client's own, guest.flow, as --guest plays it; the tour follows at the home.
    ASSERT_TRUE(rig.StartToLogin());
    const std::optional<std::string> unread = support::tours::PlayTour("home-tour", engine::testkit::captureDir());
    ASSERT_FALSE(unread) << *unread;
    for (int leg = 0; leg < 4 && !support::tours::TourOver(); ++leg)
        rig.Engine().stepUntil(support::tours::TourOver, StartupRig::kMaxFrames, StartupRig::kWallTimeout);
    client::TourRunner::mCapturesDir.clear();
    client::TourRunner::mFlow.reset();
    client::TourRunner::mQuitAtEnd = true;
    const engine::testkit::CaptureLog& log = rig.Engine().log();
    ASSERT_TRUE(client::TourRunner::mPlayed) << log.dump();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << log.dump();
    EXPECT_EQ(login.CharactersCreated(), 0) << "a returning player names nobody";
    EXPECT_FALSE(GData::mIsNovice);

    // The banner in view was tapped where it stood and led where its row says.
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "(UI_Home) banner 0 link")) << log.dump();
    // The card offer asked for its days with nothing more, and its page opened on the answer.
    ASSERT_EQ(game.payloads(14, 26).size(), 1u);
    EXPECT_TRUE(game.payloads(14, 26)[0].empty());
    EXPECT_EQ(login.Home().Taken(14, 26), 1);
    // The hall asked for the new offers: one byte, 2; the home road took it and nothing was refused.
    const auto offers = game.payloads(14, 10);
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(offers[0], (std::vector<std::uint8_t>{2}));
    EXPECT_GE(login.Home().Taken(14, 10), 1);
    EXPECT_TRUE(login.Home().Faults().empty()) << Joined(login.Home().Faults());

    // The feast from the event entrance: its window asked, the dish eaten once, the window asked again after.
    EXPECT_EQ(game.payloads(9, 2).size(), 1u);
    EXPECT_EQ(game.payloads(9, 1).size(), 2u);
    EXPECT_EQ(facilities.Now().usedWindow, 1) << "the morning's window";
    EXPECT_EQ(GData::mDailyApCurrentIdx, 1);
    // A memory episode played to its end, and another assistant set from the player profile.
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "ended, kind 4")) << log.dump();
    ASSERT_EQ(game.payloads(14, 33).size(), 1u);
    const std::vector<std::uint8_t> assistant = game.payloads(14, 33)[0];
    ASSERT_EQ(assistant.size(), 2u);
    const auto set = static_cast<std::uint16_t>(assistant[0] | assistant[1] << 8);
    EXPECT_NE(set, 0);
    EXPECT_EQ(facilities.Now().current, set);
    EXPECT_EQ(GData::mCurrentAssistantID, set);
    EXPECT_TRUE(facilities.Now().faults.empty()) << Joined(facilities.Now().faults);
}

}  // namespace HomeTourRoadTest_cpp
