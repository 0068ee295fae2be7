// The team formation against the game peer, the whole way: a new guest logs in, opens story stage 1's team setting,
// goes through its Team button to the team formation, drags a card onto another slot, chooses a new leader and the
// main team, and closes the page with the frame's back button, all through the input at the widgets' screen points.
// The peer stores the teams the close sent and answers; its reply commits them. Back on the team setting, the start
// fights with the new team, and a new login brings the stored team back. The peer's own refusals are a table.

#include "app/GDefine.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "present/CameraEff.h"
#include "rules/GFunction.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/StageStartRoad.h"
#include "support/peers/TeamRoad.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_FriendList.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/system/UI_Login.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TeamFormationRoadTest_cpp {

using support::app::StartupRig;
using Members = std::array<std::uint16_t, 10>;

constexpr const char* kPage = "UI_BattleSetting/TeamList/TeamClone/";

bool PageFrameIdle() { return UI_MainBottom::ExistAndVisible() && UI_MainBottom::Inst()->isEventAnimeDone(); }

// The card ids of a team's ten slots (0 for an empty slot and the friend's).
Members CardsOf(const TBattleTeam& team) {
    Members out{};
    for (std::size_t s = 0; s < out.size(); ++s)
        if (s != team.friendIdx && team.charIdx[s] >= 0)
            out[s] = GFunction::FindCharacterByIndex(team.charIdx[s]).CardID;
    return out;
}

Members CardsOf(const peers::LoginData::Team& team) {
    Members out{};
    for (std::size_t s = 0; s < out.size(); ++s) out[s] = team.members[s].cardId;
    return out;
}

class TeamFormationRoadTest : public ::testing::Test {
protected:
    TeamFormationRoadTest() {
        login.SetNewPlayersStartTutorial(false);
        login.Install(game, second);
        stages.Install(game);
        battles.Install(game);
        teams.Install(game, second, login);
    }

    // A client from start-up to the home page frame, logged in as a new guest named `name`, the way a person
    // goes (the developer's account page in debug builds, the user rules in release builds).
    std::unique_ptr<StartupRig> LogInNewGuest(const std::u16string& name) {
        return support::app::LogInNewGuestByTheScreens(game, second, capture, name);
    }

    void Shot(const char* name) { EXPECT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }

    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::StageStartRoad stages;
    peers::BattleRoad battles;
    peers::TeamRoad teams;
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
};

TEST_F(TeamFormationRoadTest, TheTeamArrangedOnTheFormationScreenIsStoredByThePeerAndFightsTheNextBattle) {
    std::unique_ptr<StartupRig> rig = LogInNewGuest(u"Tessa");
    ASSERT_TRUE(support::app::HomeFrameUp());
    const std::u16string account = login.CurrentAccount();
    engine::testkit::TestEngine& t = rig->Engine();
    // The generated player: cards 1, 2, 3 in the front column of team 1, the first leading, the friend behind it.
    ASSERT_EQ(CardsOf(GData::BattleTeam[0]), (Members{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(GData::BattleTeam[0].leaderIdx, 0);

    // No widget of the home page leads to a stage's team setting yet: it is opened as the friend list opens it.
    UI_FriendList::OpenExploreSetting(1, 0, 0, false);
    ASSERT_TRUE(rig->StepUntil([] {
        return UI_ExploreSetting::ExistAndVisible() && UI_ExploreSetting::Inst()->IsLoaded() &&
               UI_ExploreSetting::Inst()->mIsSettedUI && PageFrameIdle();
    }));
    t.step(30);
    engine::testkit::UiDriver setting(t, &UI_ExploreSetting::Inst()->object());
    ASSERT_TRUE(setting.tap("UI_ExploreSetting/BattleSetting"));
    ASSERT_TRUE(rig->StepUntil([] {
        return UI_BattleSetting::ExistAndVisible() && UI_BattleSetting::Inst()->IsLoaded() &&
               UI_MainBottom::NowLvAPage().Page == EPage::BATTLE_SETTING && PageFrameIdle();
    }));
    t.step(30);
    Shot("team_formation_road_open");

    // Card 3 dragged from slot 3 onto slot 2: the two swap. (A new guest is in the tutorial, where only drops on
    // slot 2 count.)
    engine::testkit::UiDriver formation(t, &UI_BattleSetting::Inst()->object());
    engine::Vec2 from, to;
    ASSERT_TRUE(formation.screenPoint(std::string(kPage) + "Card_3", from));
    ASSERT_TRUE(formation.screenPoint(std::string(kPage) + "Card_2", to));
    t.input().press(from);
    t.input().moveTo(to, 8);
    t.input().release();
    t.step(60);
    // Card 3, now in slot 2, is the new leader, and team 1 the main team.
    ASSERT_TRUE(formation.tap("UI_BattleSetting/OtherBtn/SetLeader"));
    ASSERT_TRUE(formation.tap("UI_BattleSetting/TeamList/ChangeLeader/2"));
    ASSERT_TRUE(formation.tap("UI_BattleSetting/B_Ok"));
    ASSERT_TRUE(formation.tap("UI_BattleSetting/OtherBtn/SetMain"));
    t.step(10);
    Shot("team_formation_road_arranged");
    EXPECT_EQ(teams.TeamRequests(), 0) << "nothing is sent before the page closes";

    // The frame's back button closes the page: the teams go to the peer, whose reply commits them.
    engine::testkit::UiDriver bar(t, &UI_MainBottom::Inst()->object());
    ASSERT_TRUE(bar.tap("UI_MainBottom/P_NameBack/B_back"));
    ASSERT_TRUE(rig->StepUntil([] {
        return !UI_BattleSetting::IsExist() && UI_ExploreSetting::ExistAndVisible() && PageFrameIdle() &&
               !GData::mQEVSocket->IsWaitServer();
    }));
    EXPECT_EQ(teams.TeamRequests(), 1);
    const peers::TeamRoad::Stored stored = teams.Of(account);
    ASSERT_TRUE(stored.teams[0].has_value());
    EXPECT_EQ(CardsOf(*stored.teams[0]), (Members{1, 3, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stored.teams[0]->friendSlot, 4);
    EXPECT_EQ(stored.teams[0]->leaderSlot, 2);
    EXPECT_EQ(stored.mainTeam, std::optional<std::uint8_t>(1));
    for (std::size_t n = 1; n < stored.teams.size(); ++n) EXPECT_FALSE(stored.teams[n].has_value()) << n;
    EXPECT_EQ(CardsOf(GData::BattleTeam[0]), (Members{1, 3, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GData::BattleTeam[0].leaderIdx, 1);
    EXPECT_EQ(GData::BattleTeam[0].friendIdx, 3);
    EXPECT_EQ(GData::mRoleData.BattleMainTeam, 0);

    // The team setting shows the new team: card 3 in the second cell, with the leader mark.
    t.step(30);
    Shot("team_formation_road_back");
    engine::testkit::UiDriver back(t, &UI_ExploreSetting::Inst()->object());
    const std::string cell = "UI_ExploreSetting/TeamClip/TeamList/TeamClone/";
    EXPECT_EQ(back.find(cell + "Card_2/MainPicture")->getComponent<engine::TextureWidget>()->wantedName,
              engine::text::toUtf8(GFunction::GetCharHeadPicName(3)));
    const float leaderX = back.find(cell + "Leader")->transform().localPosition().x;
    EXPECT_FLOAT_EQ(leaderX, back.find(cell + "Card_2")->transform().localPosition().x);

    // A new login brings the stored team back: the peer drops the connection, and the client logs in again by
    // itself. Had the login sent the generated team, team 1 would be as it was.
    const int logins = login.LoginsAccepted();
    game.closeConnection();
    ASSERT_TRUE(rig->StepUntil([&] {
        return login.LoginsAccepted() > logins && GData::mQEVSocket->NowIsLogin() &&
               !GData::mQEVSocket->IsWaitServer() && PageFrameIdle();
    }));
    EXPECT_EQ(CardsOf(GData::BattleTeam[0]), (Members{1, 3, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GData::BattleTeam[0].leaderIdx, 1);
    EXPECT_EQ(GData::mRoleData.BattleMainTeam, 0);

    // The start fights with it: the battle's first three stands hold cards 1, 3 and 2. The login's refills run
    // with the frame locked; the button is pressed once it takes a touch again.
    engine::Vec2 start;
    ASSERT_TRUE(back.screenPoint("UI_ExploreSetting/B_StartStage", start));
    ASSERT_TRUE(rig->StepUntil([&] {
        const engine::SceneObject* r = back.receiverAt(start.x, start.y);
        return r && r->name() == "B_StartStage";
    }));
    ASSERT_TRUE(back.tap("UI_ExploreSetting/B_StartStage"));
    ASSERT_TRUE(rig->StepUntil([&] {
        // A reach question, should one come, is answered yes as a person would.
        if (StartupRig::BoxShows(50102) && UI_MsgBox::Inst()->IsLoaded())
            engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()).tap("UI_MsgBox/TweenParent/B_Right");
        // So is the stage's story skipped.
        if (UI_AvgMode::IsExist() && UI_AvgMode::Inst()->IsPlaying && UI_AvgMode::Inst()->IsLoaded() &&
            !UI_AvgMode::Inst()->IsStoping() && !CameraEff::Inst()->IsEffing())
            engine::testkit::UiDriver(t, &UI_AvgMode::Inst()->object()).tap("UI_AvgMode/btnSkip");
        return UI_Battle::ExistAndVisible() && UI_Battle::isLoadComplete;
    }));
    EXPECT_EQ(BattleSys::BattleTeam[0].CardId, 1);
    EXPECT_EQ(BattleSys::BattleTeam[1].CardId, 3);
    EXPECT_EQ(BattleSys::BattleTeam[2].CardId, 2);
}

// Teams 2 and 4 as the formation screen sends them: team 2 with its friend in slot 9 (so slots 1 to 8 and 10
// travel), team 4 with its friend in slot 10.
std::vector<std::uint8_t> TwoTeams() {
    wire::Writer w;
    w.u8(2);
    w.u8(2).u8(9).u8(1);
    for (std::uint8_t s = 0; s < 9; ++s) w.u8(1).u8(s).u16(static_cast<std::uint16_t>(s < 3 ? 10 + s : 0));
    w.u8(4).u8(10).u8(2);
    for (std::uint8_t s = 0; s < 9; ++s) w.u8(s == 1 ? 1 : 0).u8(s == 1 ? 7 : 0).u16(s == 1 ? 17 : 0);
    return w.bytes();
}

// Team 5 without a friend slot: all ten slots travel.
std::vector<std::uint8_t> NoFriendTeam() {
    wire::Writer w;
    w.u8(1).u8(5).u8(0).u8(10);
    for (std::uint8_t s = 0; s < 10; ++s) w.u8(s == 9 ? 2 : 0).u8(s == 9 ? 3 : 0).u16(s == 9 ? 23 : 0);
    return w.bytes();
}

TEST(TeamRoadTest, TeamsAreStoredAndAnsweredAsTheyCameAndBadRequestsAreRefusedWithoutStoringAnything) {
    struct Case {
        const char* name;
        std::uint8_t main, sub;
        std::vector<std::uint8_t> payload;
        std::vector<std::uint8_t> reply;  // empty: the payload itself
    };
    std::vector<std::uint8_t> cut = TwoTeams();
    cut.pop_back();
    std::vector<std::uint8_t> longer = TwoTeams();
    longer.push_back(0);
    std::vector<std::uint8_t> noLeader = TwoTeams();
    noLeader[3] = 0;
    std::vector<std::uint8_t> badFriend = TwoTeams();
    badFriend[2] = 11;
    std::vector<std::uint8_t> badTeam = TwoTeams();
    badTeam[1] = 6;
    const std::vector<std::uint8_t> none{0};
    // clang-format off
    const Case cases[] = {
        {"cut short",              5, 1,   cut,                            none},
        {"a byte too many",        5, 1,   longer,                         none},
        {"no leader",              5, 1,   noLeader,                       none},
        {"friend past slot 10",    5, 1,   badFriend,                      none},
        {"team 6",                 5, 1,   badTeam,                        none},
        {"no teams",               5, 1,   {0},                            none},
        {"main team 0",            5, 15,  {0},                            {1}},
        {"refuge team 6",          16, 27, {6},                            {1}},
        {"refuge team, no byte",   16, 27, {},                             {1}},
        {"class teams, rush 2",    8, 7,   {1, 2, 1, 1, 1, 1, 1, 1, 2},    {1}},
        {"class teams, cut short", 8, 7,   {1, 2, 1, 1, 1, 1, 1, 1},       {1}},
        {"team in use 7",          120, 28, {7},                           {1}},
        {"teams 2 and 4",          5, 1,   TwoTeams(),                     {}},
        {"team 5, no friend",      5, 1,   NoFriendTeam(),                 {}},
        {"main team 3",            5, 15,  {3},                            {0}},
        {"refuge team 5",          16, 27, {5},                            {0}},
        {"class teams 1 and 2",    8, 7,   {1, 2, 3, 1, 2, 1, 3, 1, 1},    {0}},
        {"team in use 4",          120, 28, {4},                           {0}},
    };
    // clang-format on
    peers::TeamRoad road;
    const std::u16string account = u"ann";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wire::ClientFrame frame;
        frame.main = c.main;
        frame.sub = c.sub;
        frame.payload = c.payload;
        std::vector<peers::ServerPeer::Reply> replies;
        switch (c.main * 256 + c.sub) {
            case 5 * 256 + 1: replies = road.OnTeams(account, frame); break;
            case 5 * 256 + 15: replies = road.OnMainTeam(account, frame); break;
            case 8 * 256 + 7: replies = road.OnClassTeams(account, frame); break;
            case 16 * 256 + 27: replies = road.OnRefugeTeam(account, frame); break;
            default: replies = road.OnTeamUse(account, frame); break;
        }
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].main, c.main);
        EXPECT_EQ(replies[0].sub, c.sub);
        EXPECT_EQ(replies[0].payload, c.reply.empty() ? c.payload : c.reply);
        if (std::string_view(c.name) == "team in use 7") {
            const peers::TeamRoad::Stored stored = road.Of(account);
            for (const auto& team : stored.teams) EXPECT_FALSE(team.has_value()) << "nothing stored by a refusal";
            EXPECT_FALSE(road.Of(account).mainTeam || road.Of(account).classTeams || road.Of(account).refugeTeam ||
                         road.Of(account).teamUse);
        }
    }
    EXPECT_EQ(TwoTeams().size(), 79u);

    // While told to refuse, a whole request is answered with no teams and stores nothing.
    peers::TeamRoad refusing;
    refusing.RefuseTeams(true);
    wire::ClientFrame change;
    change.main = 5;
    change.sub = 1;
    change.payload = TwoTeams();
    EXPECT_EQ(refusing.OnTeams(account, change).at(0).payload, std::vector<std::uint8_t>{0});
    EXPECT_FALSE(refusing.Of(account).teams[1].has_value());
    refusing.RefuseTeams(false);
    EXPECT_EQ(refusing.OnTeams(account, change).at(0).payload, TwoTeams());

    // The next login of the account carries what it stored; another account's does not.
    peers::LoginData data = peers::LoginRoad::GeneratedPlayer(u"Ann");
    road.Apply(account, data);
    EXPECT_EQ(data.teams[1].friendSlot, 9);
    EXPECT_EQ(data.teams[1].leaderSlot, 1);
    EXPECT_EQ(CardsOf(data.teams[1]), (Members{10, 11, 12, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.teams[3].friendSlot, 10);
    EXPECT_EQ(CardsOf(data.teams[3]), (Members{0, 17, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.teams[3].members[1].index, 7);
    EXPECT_EQ(data.teams[4].friendSlot, 0);
    EXPECT_EQ(CardsOf(data.teams[4]), (Members{0, 0, 0, 0, 0, 0, 0, 0, 0, 23}));
    EXPECT_EQ(CardsOf(data.teams[0]), (Members{1, 2, 3, 0, 0, 0, 0, 0, 0, 0})) << "a team not sent stays";
    EXPECT_EQ(data.role.mainTeam, 3);
    EXPECT_EQ(data.role.refugeTeams, 5);
    EXPECT_EQ(data.role.teamUse, 4);
    EXPECT_EQ(data.role.atkTeam, 1);
    EXPECT_EQ(data.role.defTeam, 2);
    EXPECT_EQ(data.role.defAi, (std::array<std::uint8_t, 6>{3, 1, 2, 1, 3, 1}));
    EXPECT_EQ(data.role.defRush, 1);
    peers::LoginData other = peers::LoginRoad::GeneratedPlayer(u"Bo");
    road.Apply(u"bo", other);
    EXPECT_EQ(other.role.mainTeam, peers::LoginRoad::GeneratedPlayer(u"Bo").role.mainTeam);
    EXPECT_EQ(CardsOf(other.teams[1]), Members{});
}

}  // namespace TeamFormationRoadTest_cpp
