// Story stage 1 rewarding a new character, whole and headless, on the login road's rig and peers with the battle
// road's meet variant: a guest reaches the home; the client's own flow (tours/meet.flow, played by its runner) goes
// to the stage by its city's stage list and the helper page, plays it on automatic, answers the affection level-up
// pop-up, the new character's presentation and its meeting story, the all-clear skill's presentation, and comes home,
// all through the input at the widgets' screen positions.

#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "rules/GFunction.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/MapRoad.h"
#include "support/peers/SearchTeamRoad.h"
#include "support/peers/StageStartRoad.h"
#include "support/tours/PlayTour.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/character/UI_Meet.h"
#include "ui/character/UI_SkillGet.h"
#include "ui/home/UI_AvgMode.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MeetTourRoadTest_cpp {

using support::app::StartupRig;
using Variant = peers::BattleMeetVariant;

// The whole run, login to home again, in frames: a bound far above what it takes, so that a hang fails here.
constexpr int kRunFrames = 400000;

// What the presentations showed while the flow played them.
struct Seen {
    int affectionEntries = 0;
    std::uint16_t metCharacter = 0;
    bool shownNew = false;
    bool meetStory = false;
    std::uint16_t skillCharacter = 0;
    std::uint16_t skillId = 0;
};

TEST(MeetTourRoadTest, Stage1RewardingANewCharacterIsAnsweredThroughItsPresentationsBackToTheHome) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::BattleRoad battles;
    peers::StageStartRoad starts;
    login.SetNewPlayersStartTutorial(false);
    login.Install(game, second);
    battles.SetMeetVariant(true);
    std::vector<std::string> peerLog;
    battles.SetLog([&peerLog](const std::string& line) { peerLog.push_back(line); });
    battles.Install(game);
    // The way to the stage walks the area map to its city's stage list, the way back lands there again.
    peers::MapRoad mapRoad;
    mapRoad.Change([](peers::MapRoad::State& s) { s = peers::MapRoad::SampleMap(true, 1); });
    mapRoad.Install(game);
    // The quest entrance on the way to the stage list asks the modes' states.
    peers::SearchTeamRoad::AnswerModeStates(game);
    starts.Install(game);
    support::app::SampleOptions options;
    options.editTables = Variant::EditTables;
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    StartupRig rig(game, second, capture, options);
    ASSERT_TRUE(rig.StartToLogin());
    // The client's own meet flow after the guest's way in, as `--play-meet` plays it; what the presentations show
    // is read off the screens frame by frame, as a person watching would see it.
    const std::optional<std::string> unread = support::tours::PlayTour("meet", engine::testkit::captureDir());
    ASSERT_FALSE(unread) << *unread;
    Seen seen;
    const auto over = [&seen] {
        if (UI_Meet::ExistAndVisible() && UI_Meet::Inst()->IsLoaded() && !UI_Meet::Inst()->IsTweening()) {
            const UI_Meet& m = *UI_Meet::Inst();
            seen.metCharacter = m.NowCharID();
            const engine::SceneObject* shownNew = m.EffectObject(UI_Meet::NEW_EFT_ID);
            seen.shownNew = seen.shownNew || (shownNew && shownNew->activeInHierarchy());
        }
        // The meeting story plays over the presentation.
        seen.meetStory =
            seen.meetStory || (UI_Meet::IsExist() && UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying);
        if (UI_SkillGet::ExistAndVisible() && UI_SkillGet::Inst()->IsLoaded() && UI_SkillGet::Inst()->IsTouchOk()) {
            seen.skillCharacter = UI_SkillGet::Inst()->CharId();
            seen.skillId = UI_SkillGet::Inst()->SkillId();
        }
        return support::tours::TourOver();
    };
    rig.Engine().stepUntil(over, kRunFrames, StartupRig::kWallTimeout);
    const engine::testkit::CaptureLog& log = rig.Engine().log();
    ASSERT_TRUE(client::TourRunner::mPlayed) << log.dump();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << log.dump();
    seen.affectionEntries = static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [](const auto& l) {
        return l.text.starts_with("tap UI_LoveValUp/Mask at");
    }));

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
}

}  // namespace MeetTourRoadTest_cpp
