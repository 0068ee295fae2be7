// The game server's side of the first-run tutorial against frames built by hand: the new player with and without
// the tutorial start, the progress reports kept for the next login, the story stage moved by won battles, and the
// stage start in both of its lengths, refused once for lack of action points on request.

#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleWire.h"
#include "support/peers/MapEventRoad.h"
#include "support/peers/TutorialRoad.h"
#include "support/tables/GuideSample.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TutorialRoadTest_cpp {

using Bytes = std::vector<std::uint8_t>;
constexpr char16_t kAccount[] = u"guest";

// A stage start as the screens send it: the tutorial's four fields, or with the round serial after them.
Bytes StageStart(std::int32_t stage, std::uint8_t team, bool withSerial) {
    wire::Writer w;
    w.text(u"").i32(stage).u32(0).u8(team);
    if (withSerial) w.i32(0);
    return w.bytes();
}

std::uint8_t Result(const std::vector<peers::ServerPeer::Reply>& replies) {
    return replies.empty() || replies.back().payload.empty() ? 0xFF : replies.back().payload.front();
}

int CardsIn(const peers::LoginData& d) {
    int n = 0;
    for (const auto& order : d.charBag.orders) n += static_cast<int>(order.size());
    return n;
}

TEST(TutorialLoginTest, ANewPlayerStartsPastTheTutorialUnlessTheRoadStartsIt) {
    peers::LoginRoad road;
    EXPECT_EQ(road.NewPlayersStartTutorial(), peers::kNewPlayersStartTutorial);
    road.SetNewPlayersStartTutorial(false);
    const peers::LoginData past = road.PlayerData(kAccount, u"Ann");
    EXPECT_EQ(past.role.noviceStep, 8);
    EXPECT_EQ(CardsIn(past), 3);
    EXPECT_EQ(past.teams[0].members[1].cardId, 2);

    road.SetNewPlayersStartTutorial(true);
    const peers::LoginData novice = road.PlayerData(kAccount, u"Ann");
    EXPECT_EQ(novice.role.noviceStep, 0);
    EXPECT_EQ(novice.role.hintFlag, 0);
    EXPECT_EQ(novice.nowStoryStage, 1);
    EXPECT_EQ(novice.nowStoryStat, 0);
    EXPECT_EQ(CardsIn(novice), 2);
    // The first card, the tutorial's own (its attacks launch), leads team 0 from the generated player's first place;
    // a second of its kind stands beside it, in the generated second card's place, for the attack in the air.
    ASSERT_FALSE(novice.charBag.orders.empty());
    ASSERT_FALSE(novice.charBag.orders[0].empty());
    EXPECT_EQ(novice.charBag.orders[0][0].cardId, support::sample::guide::kTutorialCard);
    EXPECT_EQ(novice.charBag.orders[0][0].sn, past.charBag.orders[0][0].sn);
    EXPECT_EQ(novice.teams[0].members[0].cardId, support::sample::guide::kTutorialCard)
        << "the tutorial's card leads team 0";
    EXPECT_EQ(novice.teams[0].members[0].index, past.teams[0].members[0].index);
    EXPECT_EQ(novice.charBag.orders[0][1].cardId, support::sample::guide::kTutorialCard);
    EXPECT_EQ(novice.charBag.orders[0][1].sn, past.charBag.orders[0][1].sn);
    EXPECT_EQ(novice.teams[0].members[1].cardId, support::sample::guide::kTutorialCard);
    EXPECT_EQ(novice.teams[0].members[1].index, past.teams[0].members[1].index);
    for (std::size_t m = 2; m < novice.teams[0].members.size(); ++m) EXPECT_EQ(novice.teams[0].members[m].cardId, 0);
    EXPECT_EQ(novice.teams[0].friendSlot, 0);
    // Every other team and the role stay the generated player's.
    EXPECT_EQ(novice.teams[1].leaderSlot, past.teams[1].leaderSlot);
    EXPECT_EQ(novice.role.coin, past.role.coin);
}

class TutorialRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        peers::LoginData first = peers::LoginRoad::GeneratedPlayer(u"Ann");
        peers::LoginRoad::StartTutorial(first);
        road.Apply(kAccount, first);
    }
    peers::LoginData NextLogin() {
        peers::LoginData d = peers::LoginRoad::GeneratedPlayer(u"Ann");
        road.Apply(kAccount, d);
        return d;
    }
    std::vector<peers::ServerPeer::Reply> Progress(std::uint8_t step, std::uint8_t flag2) {
        return road.OnProgress(kAccount, wire::clientFrame(7, 1, {step, flag2}));
    }
    // A stage entered and its battle ended as the battle road answered them.
    void Played(std::int32_t stage, bool won) {
        road.OnStageStarted(kAccount, wire::clientFrame(7, 6, StageStart(stage, 1, false)), {{7, 6, {0}}});
        road.OnBattleEnded(kAccount, {{2, 15, {0}}, {7, 11, {0, static_cast<std::uint8_t>(won ? 1 : 0)}}});
    }

    peers::TutorialRoad road;
};

TEST_F(TutorialRoadTest, ProgressAndFeatureBitsAreKeptForTheNextLogin) {
    const std::uint16_t bitsBefore = NextLogin().role.hintFlag;
    for (const std::uint8_t step : {1, 2, 4}) {
        const auto replies = Progress(step, peers::TutorialRoad::kNoBit);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].main, 7);
        EXPECT_EQ(replies[0].sub, 1);
        EXPECT_TRUE(replies[0].payload.empty()) << "the client's handler reads nothing";
    }
    EXPECT_EQ(NextLogin().role.noviceStep, 4);
    EXPECT_EQ(NextLogin().role.hintFlag, bitsBefore);

    // A feature report: its bit is set, the step is the one it carries; a bit past the flags is kept out.
    Progress(8, 10);
    Progress(8, 40);
    const peers::LoginData d = NextLogin();
    EXPECT_EQ(d.role.noviceStep, 8);
    EXPECT_EQ(d.role.hintFlag, bitsBefore | (1u << 10));

    // A report cut short changes nothing and is not answered.
    EXPECT_TRUE(road.OnProgress(kAccount, wire::clientFrame(7, 1, {5})).empty());
    EXPECT_EQ(NextLogin().role.noviceStep, 8);
    EXPECT_EQ(road.Now().reports.size(), 5u);
}

// The no-action-point retry asks for property 1: it is answered with the refilled points; other properties and a
// question cut short are not answered.
TEST_F(TutorialRoadTest, TheActionPointsPropertyIsAnsweredRefilled) {
    const auto replies = road.OnProperty(wire::clientFrame(3, 0, wire::Writer().u16(1).bytes()));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].main, 3);
    EXPECT_EQ(replies[0].sub, 0);
    EXPECT_EQ(replies[0].payload, wire::Writer().u16(1).u16(peers::TutorialRoad::kRefilledActionPoints).bytes());
    for (const Bytes& other : {wire::Writer().u16(2).bytes(), Bytes{1}})
        EXPECT_TRUE(road.OnProperty(wire::clientFrame(3, 0, other)).empty());
}

TEST_F(TutorialRoadTest, TheKeptBagAndTeamComeBackWhereTheProgressAloneLeavesThem) {
    road.Change([](peers::TutorialRoad::State& s) {
        peers::TutorialRoad::Kept& k = s.accounts.at(kAccount);
        k.charBag.orders[0].push_back({2, 7, 9999, 1, 0, 0, 0, {}, {}});
        k.team.members[2] = {1, 2, 7};
    });
    const peers::LoginData all = NextLogin();
    EXPECT_EQ(CardsIn(all), 3);
    EXPECT_EQ(all.teams[0].members[2].cardId, 7);

    peers::LoginData progress = peers::LoginRoad::GeneratedPlayer(u"Ann");
    road.ApplyProgress(kAccount, progress);
    EXPECT_EQ(progress.role.noviceStep, 0);
    EXPECT_EQ(CardsIn(progress), 3) << "the bag and team roads keep these";
}

// The first battle's win takes the second card back, and its stage clear keeps story stage 1 open for the second
// play; the second win's clear is the plain one.
TEST_F(TutorialRoadTest, TheFirstWinLeavesTheNoviceOneCardAndStageOneOpen) {
    const auto clear = [&](std::int32_t stage) {
        const auto reply = road.OnStageClear(kAccount, wire::clientFrame(7, 9, wire::Writer().i32(stage).bytes()));
        return reply ? std::optional<std::uint8_t>((*reply)[0].payload[0]) : std::nullopt;
    };
    EXPECT_EQ(clear(1), std::nullopt) << "before any win";
    EXPECT_EQ(CardsIn(NextLogin()), 2);
    Played(1, true);
    const peers::LoginData after = NextLogin();
    EXPECT_EQ(CardsIn(after), 1);
    EXPECT_EQ(after.charBag.orders[0][0].cardId, support::sample::guide::kTutorialCard);
    EXPECT_EQ(after.teams[0].members[0].cardId, support::sample::guide::kTutorialCard);
    EXPECT_EQ(after.teams[0].members[1].cardId, 0);
    EXPECT_EQ(clear(1), std::optional<std::uint8_t>(1));
    EXPECT_EQ(clear(2), std::nullopt);
    Played(1, true);
    EXPECT_EQ(clear(1), std::nullopt) << "the second win's clear is the plain all-clear";
}

// Won battles of the stage entered move the story; a loss, a refused start, or another stage than the story's
// do not.
TEST_F(TutorialRoadTest, WonBattlesOfTheStoryStageMoveItOn) {
    struct Case {
        std::int32_t stage;
        bool won;
        std::uint16_t storyStage;
        std::uint8_t storyStat;
    };
    const Case cases[] = {
        {1, false, 1, 0}, {1, true, 1, 1}, {5, true, 1, 1}, {1, true, 2, 0}, {2, false, 2, 0}, {2, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.won ? " won" : " lost"));
        Played(c.stage, c.won);
        const peers::LoginData d = NextLogin();
        EXPECT_EQ(d.nowStoryStage, c.storyStage);
        EXPECT_EQ(d.nowStoryStat, c.storyStat);
    }
    // A start the server refused enters nothing: the battle end after it counts for the stage entered before.
    road.OnStageStarted(kAccount, wire::clientFrame(7, 6, StageStart(3, 1, false)), {{7, 6, {6}}});
    EXPECT_EQ(road.Now().entered.at(kAccount), 2);
}

TEST(TutorialStageStartTest, BothLengthsAreTakenAndTheNoApRefusalComesOnce) {
    peers::BattleRoad battles;
    struct Case {
        const char* what;
        Bytes payload;
        std::uint8_t result;
    };
    Bytes cut = StageStart(1, 1, false);
    cut.pop_back();
    const Case cases[] = {
        {"the tutorial's four fields", StageStart(1, 1, false), 0},
        {"with the round serial", StageStart(1, 1, true), 0},
        {"cut before the team", cut, 1},
        {"team 0", StageStart(1, 0, false), 1},
        {"team 6", StageStart(1, 6, true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Result(battles.OnStageStart(wire::clientFrame(7, 6, c.payload))), c.result);
    }
    battles.RefuseNextStageStartForAp();
    const auto refused = battles.OnStageStart(wire::clientFrame(7, 6, StageStart(1, 1, false)));
    EXPECT_EQ(Result(refused), peers::BattleRoad::kNoAp);
    EXPECT_EQ(refused.back().payload, (wire::Writer().u8(6).i32(1).bytes()));
    EXPECT_EQ(Result(battles.OnStageStart(wire::clientFrame(7, 6, StageStart(1, 1, false)))), 0) << "once";
}

// Installed around the battle road, the tutorial road follows the battle's own answers for the account of the
// login road.
TEST(TutorialStageStartTest, InstalledRoadFollowsTheBattleRoadsAnswers) {
    peers::BattleRoad battles;
    peers::ServerPeer game;
    peers::TutorialRoad road;
    road.Install(game, battles, [] { return std::u16string(kAccount); });
    peers::LoginData first = peers::LoginRoad::GeneratedPlayer(u"Ann");
    peers::LoginRoad::StartTutorial(first);
    road.Apply(kAccount, first);
    battles.RefuseNextStageStartForAp();
    EXPECT_EQ(Result(*battles.Answer(wire::clientFrame(7, 6, StageStart(1, 1, false)))), 6);
    EXPECT_TRUE(road.Now().entered.empty());
    EXPECT_EQ(Result(*battles.Answer(wire::clientFrame(7, 6, StageStart(1, 1, false)))), 0);
    EXPECT_EQ(road.Now().entered.at(kAccount), 1);
}

// The first battle of story stage 1 that a novice starts is the tutorial's: its one monster, then a second wave,
// under the serial the battle road issued; the stage played again, or a player past the first run, gets the
// battle road's own block.
// Stage 2 is a map stage with board events for every player but a novice in its first run, whose partner stage
// leads from the start to the goal's partner battle: a hidden monster met on the way would be taken for it.
TEST(TutorialStageStartTest, TheFirstRunsPartnerStageComesWithoutBoardEvents) {
    namespace guide = support::sample::guide;
    // The events' count stands after result, stage, serial and kind.
    constexpr std::size_t kEventCount = 10;
    for (const bool novice : {true, false}) {
        SCOPED_TRACE(novice ? "a novice" : "past the tutorial");
        peers::BattleRoad battles;
        peers::MapEventRoad events(battles);
        peers::ServerPeer game;
        peers::TutorialRoad road;
        road.Install(game, battles, [] { return std::u16string(kAccount); });
        peers::LoginData d = peers::LoginRoad::GeneratedPlayer(u"Ann");
        if (novice) peers::LoginRoad::StartTutorial(d);
        d.nowStoryStage = guide::kPartnerStage;
        road.Apply(kAccount, d);
        const auto replies = *battles.Answer(wire::clientFrame(7, 6, StageStart(guide::kPartnerStage, 1, false)));
        ASSERT_FALSE(replies.empty());
        const Bytes& start = replies.back().payload;
        EXPECT_EQ(replies.size(), novice ? 2u : 1u) << "the partner's team first";
        ASSERT_GT(start.size(), kEventCount);
        EXPECT_EQ(start[0], 0) << "the start taken";
        EXPECT_EQ(start[kEventCount], novice ? 0u : peers::mapevents::SampleEvents().size());
        if (novice) {
            EXPECT_EQ(start.size(), kEventCount + 1);
        }
        EXPECT_EQ(events.StageSerial().has_value(), true) << "the board's clear is still checked against its start";
    }
}

TEST(TutorialStageStartTest, ANovicesFirstBattleIsTheTutorials) {
    namespace guide = support::sample::guide;
    peers::BattleRoad battles;
    peers::ServerPeer game;
    peers::TutorialRoad road;
    road.Install(game, battles, [] { return std::u16string(kAccount); });
    const Bytes battleStart = wire::Writer().u16(1).u8(0).u32(1).u8(0).u8(0).bytes();
    const auto startBattle = [&] {
        EXPECT_EQ(Result(*battles.Answer(wire::clientFrame(7, 6, StageStart(1, 1, false)))), 0);
        return *battles.Answer(wire::clientFrame(7, 10, battleStart));
    };
    const auto sampleReply = [&] {
        const auto issued = battles.Issued();
        return wire::Writer()
            .u8(1)
            .raw(peers::battlewire::StageStart(battles.SampleBlock(1, issued->second), {}))
            .bytes();
    };

    peers::LoginData first = peers::LoginRoad::GeneratedPlayer(u"Ann");
    peers::LoginRoad::StartTutorial(first);
    road.Apply(kAccount, first);
    const auto replies = startBattle();
    ASSERT_EQ(replies.size(), 1u);
    peers::battlewire::PveBlock tutorial;
    tutorial.battleID = 1;
    tutorial.battleSN = battles.Issued()->second;
    tutorial.winKind = 1;
    tutorial.waves.resize(2);
    for (const auto& m : guide::kFirstWave)
        tutorial.waves[0].monsters.push_back({m.cellMask, m.cardID, guide::kTutorialMonsterLevel, m.aiChart});
    for (const auto& m : guide::kSecondWave)
        tutorial.waves[1].monsters.push_back({m.cellMask, m.cardID, guide::kTutorialMonsterLevel, m.aiChart});
    EXPECT_EQ(replies[0].payload, wire::Writer().u8(1).raw(peers::battlewire::StageStart(tutorial, {})).bytes());
    EXPECT_NE(replies[0].payload, sampleReply());

    // Won once, stage 1 is played again in the first run: the guided battle's two waves, each monster at its level.
    road.OnBattleEnded(kAccount, {{7, 11, {0, 1}}});
    EXPECT_EQ(road.Now().accounts.at(kAccount).storyStat, 1);
    const auto again = startBattle();
    peers::battlewire::PveBlock guided = tutorial;
    guided.battleSN = battles.Issued()->second;
    guided.waves = {{}, {}};
    std::size_t n = 0;
    for (const auto& m : guide::kGuidedFirstWave)
        guided.waves[0].monsters.push_back({m.cellMask, m.cardID, guide::kGuidedMonsterLevels[n++], m.aiChart});
    for (const auto& m : guide::kGuidedSecondWave)
        guided.waves[1].monsters.push_back({m.cellMask, m.cardID, guide::kGuidedMonsterLevels[n++], m.aiChart});
    EXPECT_EQ(again[0].payload, wire::Writer().u8(1).raw(peers::battlewire::StageStart(guided, {})).bytes());

    // Won again, the story stands at stage 2, whose start comes after team 1 as the server keeps it (the novice's
    // one card) with the friend's place set behind the leader, and whose battle is the partner battle.
    road.OnBattleEnded(kAccount, {{7, 11, {0, 1}}});
    ASSERT_EQ(road.Now().accounts.at(kAccount).storyStage, guide::kPartnerStage);
    const auto partnerStart = *battles.Answer(wire::clientFrame(7, 6, StageStart(guide::kPartnerStage, 1, false)));
    ASSERT_EQ(partnerStart.size(), 2u);
    EXPECT_EQ(partnerStart[1].main, 7);
    EXPECT_EQ(partnerStart[1].payload.front(), 0) << "the start taken";
    wire::Writer team;
    team.u8(1).u8(1).u8(peers::TutorialRoad::kPartnerSlot).u8(first.teams[0].leaderSlot);
    const auto& member = first.teams[0].members[0];
    team.u8(member.order).u8(member.index).u16(member.cardId);
    for (int m = 2; m < 10; ++m) team.u8(0).u8(0).u16(0);
    EXPECT_EQ(partnerStart[0].main, 5);
    EXPECT_EQ(partnerStart[0].sub, 1);
    EXPECT_EQ(partnerStart[0].payload, team.bytes());
    const auto partnerBattle = *battles.Answer(wire::clientFrame(7, 10, battleStart));
    peers::battlewire::PveBlock partner = tutorial;
    partner.battleSN = battles.Issued()->second;
    partner.waves = {{}};
    for (const auto& m : guide::kPartnerWave)
        partner.waves[0].monsters.push_back({m.cellMask, m.cardID, guide::kPartnerMonsterLevels[0], m.aiChart});
    EXPECT_EQ(partnerBattle[0].payload, wire::Writer().u8(1).raw(peers::battlewire::StageStart(partner, {})).bytes());
    // Its clear takes the friend's place away again, for the team set-up's drawn character.
    const auto partnerClear =
        *battles.Answer(wire::clientFrame(7, 9, wire::Writer().i32(guide::kPartnerStage).bytes()));
    ASSERT_EQ(partnerClear.size(), 2u);
    EXPECT_EQ(partnerClear[0].main, 5);
    ASSERT_GE(partnerClear[0].payload.size(), 3u);
    EXPECT_EQ(partnerClear[0].payload[2], 0) << "no friend's place";
    EXPECT_EQ(partnerClear[1].main, 7);

    // Past the first run, stage 1 is the battle road's too.
    peers::TutorialRoad past;
    peers::BattleRoad pastBattles;
    past.Install(game, pastBattles, [] { return std::u16string(kAccount); });
    peers::LoginData generated = peers::LoginRoad::GeneratedPlayer(u"Ann");
    past.Apply(kAccount, generated);
    EXPECT_EQ(Result(*pastBattles.Answer(wire::clientFrame(7, 6, StageStart(1, 1, false)))), 0);
    const auto pastReplies = *pastBattles.Answer(wire::clientFrame(7, 10, battleStart));
    EXPECT_EQ(pastReplies[0].payload,
              wire::Writer()
                  .u8(1)
                  .raw(peers::battlewire::StageStart(pastBattles.SampleBlock(1, pastBattles.Issued()->second), {}))
                  .bytes());
}

}  // namespace TutorialRoadTest_cpp
