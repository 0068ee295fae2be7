// The collection on the real road, headless, against the login road's peers: a guest reaches the home page, and the
// client's own unattended player opens the collection from the bottom bar's menu, taps a character, looks at the
// virtual card's page and its story page, and comes back to the collection by the back key, all through the input
// at the widgets' screen positions.

#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/tours/CollectionPlayer.h"
#include "support/tours/PlayTour.h"
#include "ui/character/UI_CharacterInfomation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace UI_CharacterCollectRoadTest_cpp {

TEST(UI_CharacterCollectRoadTest, ACharacterTappedInTheCollectionOpensItsVirtualCardAndStory) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.Install(game, second);
    // The guest has met one character: its card's story page opens, the others' wait.
    login.SetPlayerEdit([](const std::u16string&, peers::LoginData& d) { d.collected.push_back({2, 100}); });
    support::app::SampleOptions options;
    options.gameServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, game.port());
    options.secondServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, second.port());
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    support::app::StartupRig rig(options, capture, true);
    rig.Engine().setSettle(peers::ClientSettledWith({&game, &second}));
    client::UnattendedPlay::Reset();
    client::CollectionPlayer::mPlayed = false;
    client::CollectionPlayer::mTappedNpc = client::CollectionPlayer::mShownCard = 0;
    client::CollectionPlayer::mCapturesDir = engine::testkit::captureDir();
    ASSERT_TRUE(engine::io::createDirectories(client::CollectionPlayer::mCapturesDir));

    ASSERT_TRUE(rig.StartToLogin());
    // The guest's way in is the client's own flow; the collection's player takes over at the home it ends on.
    const std::optional<std::string> unread = support::tours::PlayTour("guest");
    ASSERT_FALSE(unread) << *unread;
    rig.StepUntil(support::tours::TourOver);
    ASSERT_TRUE(client::TourRunner::mPlayed) << rig.Engine().log().dump();
    engine::scene::createObject("Players")->addComponent<client::CollectionPlayer>();
    const auto over = [] { return client::UnattendedPlay::mStoppedBefore || client::CollectionPlayer::mPlayed; };
    for (int leg = 0; leg < 4 && !over(); ++leg)
        rig.Engine().stepUntil(over, support::app::StartupRig::kMaxFrames, support::app::StartupRig::kWallTimeout);
    client::CollectionPlayer::mCapturesDir.clear();
    const engine::testkit::CaptureLog& log = rig.Engine().log();
    ASSERT_TRUE(client::CollectionPlayer::mPlayed) << log.dump();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << log.dump();

    // The page showed the tapped character's card, virtual, with the story on its third tab; the view asked nothing
    // of the server.
    EXPECT_EQ(client::CollectionPlayer::mTappedNpc, 2);
    EXPECT_NE(client::CollectionPlayer::mShownCard, 0);
    for (const wire::ClientFrame& f : game.requests()) EXPECT_FALSE(f.main == 2 && f.sub == 20) << "no lock request";
}

}  // namespace UI_CharacterCollectRoadTest_cpp
