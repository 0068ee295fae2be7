// Story stage 1 rewarding a new character, whole and headless, on the login road's rig and peers with the battle
// road's meet variant: a guest reaches the home; the client's own players play the stage on automatic, answer the
// affection level-up pop-up, the new character's presentation and its meeting story, the all-clear skill's
// presentation, and come home, all through the input at the widgets' screen positions.

#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "rules/GFunction.h"
#include "start/MeetTourPlayer.h"
#include "start/UnattendedPlayers.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/MapRoad.h"
#include "support/peers/StageStartRoad.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/character/UI_Meet.h"
#include "ui/character/UI_SkillGet.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MeetTourRoadTest_cpp {

using support::app::StartupRig;
using Variant = peers::BattleMeetVariant;

// The whole run, login to home again, in frames: a bound far above what it takes, so that a hang fails here.
constexpr int kRunFrames = 400000;

TEST(MeetTourRoadTest, Stage1RewardingANewCharacterIsAnsweredThroughItsPresentationsBackToTheHome) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::BattleRoad battles;
    peers::StageStartRoad starts;
    login.Install(game, second);
    battles.SetMeetVariant(true);
    std::vector<std::string> peerLog;
    battles.SetLog([&peerLog](const std::string& line) { peerLog.push_back(line); });
    battles.Install(game);
    // The way back lands on the stage's area map, which asks the map road for its city.
    peers::MapRoad mapRoad;
    mapRoad.Install(game);
    starts.Install(game);
    support::app::SampleOptions options;
    options.gameServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, game.port());
    options.secondServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, second.port());
    options.editTables = Variant::EditTables;
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    StartupRig rig(options, capture, true);
    rig.Engine().setSettle(peers::ClientSettledWith({&game, &second}));
    client::UnattendedPlay::Reset();
    client::MeetTourPlayer::Reset();
    client::MeetTourPlayer::mCapturesDir = engine::testkit::captureDir();
    ASSERT_TRUE(engine::io::createDirectories(client::MeetTourPlayer::mCapturesDir));
    engine::SceneObject* players = engine::scene::createObject("Players");
    players->addComponent<client::GuestPlayer>();

    ASSERT_TRUE(rig.StartToLogin());
    const auto over = [players] {
        return client::UnattendedPlay::mStoppedBefore || client::MeetTourPlayer::Played(*players);
    };
    rig.Engine().stepUntil(over, kRunFrames, StartupRig::kWallTimeout);
    client::MeetTourPlayer::mCapturesDir.clear();
    client::FirstStagePlayer::mCapturesDir.clear();
    const engine::testkit::CaptureLog& log = rig.Engine().log();
    ASSERT_TRUE(client::MeetTourPlayer::mPlayed) << log.dump();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << log.dump();

    const client::MeetTourPlayer::Seen& seen = client::MeetTourPlayer::mSeen;
    // Every member of the team rose one affection level: one entry each, each tapped on.
    EXPECT_GE(seen.affectionEntries, 1);
    EXPECT_EQ(static_cast<std::size_t>(seen.affectionEntries), UI_LoveValUp::mLastShowList.size());
    EXPECT_EQ(seen.metCharacter, Variant::kNewCharacter);
    EXPECT_TRUE(seen.shownNew) << "the new character's effect";
    EXPECT_TRUE(seen.meetStory);
    EXPECT_EQ(seen.skillCharacter, Variant::kNewCharacter);
    EXPECT_EQ(seen.skillId, GFunction::GetBattleCharData(Variant::kNewCharacter).charSkill[0].skillID);
    EXPECT_EQ(UI_SkillGet::mLastSkill.itemKind, Variant::kSkillKind);
    // Met once: the character is in the player's collection and in the presented list, no longer queued.
    EXPECT_TRUE(GData::mPlayerCollectData.contains(Variant::kNewCharacter));
    EXPECT_TRUE(UI_Meet::NewMeetList().empty());
    EXPECT_EQ(peerLog, (std::vector<std::string>{
                           fmt::format("battle road: (2,15) sent: character {} new", Variant::kNewCharacter),
                           fmt::format("battle road: (7,11) taken: stage 1's battle, affection {}, card {} rewarded",
                                       Variant::kAffection, Variant::kNewCharacter)}));
    client::FirstStagePlayer::mQuitAtHome = true;
}

}  // namespace MeetTourRoadTest_cpp
