// The home tour on the real road, headless, against the login road's peers: a returning player (past the
// tutorial) comes to the hall, and the client's own unattended player enters each facility and comes back, taps
// the banner in view and comes home, eats at the feast from the event entrance, plays a memory episode and sets
// another assistant from the player profile, all through the input at the widgets' screen positions. The home
// roads check the home's requests byte for byte.

#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "start/HomeTourPlayer.h"
#include "start/UnattendedPlayers.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/peers/HomeFacilitiesRoad.h"
#include "ui/event/UI_MoneyEvent.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_HomeTourRoadTest_cpp {

using support::app::StartupRig;

std::vector<std::vector<std::uint8_t>> Sent(const peers::ServerPeer& game, std::uint8_t main, std::uint8_t sub) {
    std::vector<std::vector<std::uint8_t>> out;
    for (const wire::ClientFrame& f : game.requests())
        if (f.main == main && f.sub == sub) out.push_back(f.payload);
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(UI_HomeTourRoadTest, AReturningPlayerToursTheFacilitiesAndABannerThroughTheInput) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.Install(game, second);
    login.SetReturningPlayers(u"Guest");
    // Past story stage 8, where the memories open; the feast's day and the assistants as the sample server has them.
    login.SetPlayerEdit([](const std::u16string&, peers::LoginData& d) {
        d.nowStoryStage = 10;
        d.nowStoryStat = 0;
    });
    peers::HomeFacilitiesRoad facilities;
    facilities.Change([](peers::HomeFacilitiesRoad::State& s) {
        s = peers::HomeFacilitiesRoad::SampleDay(peers::LoginData{}.role.serverTime);
    });
    facilities.Install(game);
    support::app::SampleOptions options;
    options.gameServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, game.port());
    options.secondServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, second.port());
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    StartupRig rig(options, capture, true);
    rig.Engine().setSettle(peers::ClientSettledWith({&game, &second}));
    client::UnattendedPlay::Reset();
    client::HomeTour::Reset();
    client::HomeTourPlayer::mCapturesDir = engine::testkit::captureDir();
    ASSERT_TRUE(engine::io::createDirectories(client::HomeTourPlayer::mCapturesDir));
    engine::SceneObject* players = engine::scene::createObject("Players");
    players->addComponent<client::GuestPlayer>();
    players->addComponent<client::HomeTourPlayer>();

    ASSERT_TRUE(rig.StartToLogin());
    const auto over = [] { return client::UnattendedPlay::mStoppedBefore || client::HomeTour::mPlayedHomeTour; };
    for (int leg = 0; leg < 4 && !over(); ++leg)
        rig.Engine().stepUntil(over, StartupRig::kMaxFrames, StartupRig::kWallTimeout);
    client::HomeTourPlayer::mCapturesDir.clear();
    const engine::testkit::CaptureLog& log = rig.Engine().log();
    ASSERT_TRUE(client::HomeTour::mPlayedHomeTour) << log.dump();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << log.dump();
    EXPECT_EQ(login.CharactersCreated(), 0) << "a returning player names nobody";
    EXPECT_FALSE(GData::mIsNovice);

    // Every facility was tried: the open ones entered and left by the back button, the closed ones answered.
    EXPECT_EQ(client::HomeTour::mRoomsEntered + client::HomeTour::mRoomsClosed, 5);
    EXPECT_GE(client::HomeTour::mRoomsEntered, 1) << "the lounge at least";
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "home tour: room 2 entered: back")) << log.dump();
    // The banner in view was tapped where it stood and led where its row says.
    EXPECT_TRUE(client::HomeTour::mBannerTapped) << GData::mBannerData.size() << " banner rows";
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "(UI_Home) banner 0 link")) << log.dump();

    // The card offer asked for its days with nothing more, and its page opened on the answer.
    EXPECT_TRUE(client::HomeTour::mCardOfferTapped);
    ASSERT_EQ(Sent(game, 14, 26).size(), 1u);
    EXPECT_TRUE(Sent(game, 14, 26)[0].empty());
    EXPECT_EQ(login.Home().Taken(14, 26), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "home_card_offer: page 92: home")) << log.dump();
    // The hall asked for the new offers: one byte, 2; the home road took it and nothing was refused.
    const auto offers = Sent(game, 14, 10);
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(offers[0], (std::vector<std::uint8_t>{2}));
    EXPECT_GE(login.Home().Taken(14, 10), 1);
    EXPECT_TRUE(login.Home().Faults().empty()) << Joined(login.Home().Faults());

    // The feast from the event entrance: its window asked, the dish eaten once, the window asked again after.
    EXPECT_TRUE(client::HomeTour::mFeastEaten) << log.dump();
    EXPECT_EQ(Sent(game, 9, 2).size(), 1u);
    EXPECT_EQ(Sent(game, 9, 1).size(), 2u);
    EXPECT_EQ(facilities.Now().usedWindow, 1) << "the morning's window";
    EXPECT_EQ(GData::mDailyApCurrentIdx, 1);
    // A memory episode played to its end, and another assistant set from the player profile.
    EXPECT_GE(client::HomeTour::mMemoryStoriesPlayed, 1) << log.dump();
    ASSERT_NE(client::HomeTour::mAssistantSet, 0) << log.dump();
    EXPECT_EQ(facilities.Now().current, client::HomeTour::mAssistantSet);
    ASSERT_EQ(Sent(game, 14, 33).size(), 1u);
    EXPECT_EQ(Sent(game, 14, 33)[0],
              (std::vector<std::uint8_t>{static_cast<std::uint8_t>(client::HomeTour::mAssistantSet),
                                         static_cast<std::uint8_t>(client::HomeTour::mAssistantSet >> 8)}));
    EXPECT_TRUE(facilities.Now().faults.empty()) << Joined(facilities.Now().faults);
}

// The home's other requests as the client sends them, each checked by the home road and answered as its handler
// reads: the guild record of a player in a guild, the card offer's days, the beginner offers and a money event.
TEST(UI_HomeTourRoadTest, TheHomesRequestsAreTheBytesTheHomeRoadExpects) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.Install(game, second);
    std::unique_ptr<StartupRig> rig = support::app::LogInNewGuestByTheScreens(
        game, second, std::make_shared<engine::render::CaptureBackend>(), u"Mira");
    ASSERT_TRUE(rig->StepUntil([] { return UI_Home::IsExist() && UI_Home::Inst()->Settled(); }, 2000));
    const auto answered = [&](std::uint8_t main, std::uint8_t sub, int n) {
        return rig->StepUntil([&] { return login.Home().Taken(main, sub) == n && game.settled(); }, 600);
    };

    GData::mRoleData.guildId = 0x01020304;
    GData::mSelfGuildData = std::make_shared<TGuildData>();
    UI_Home::SendServerGuildData();
    ASSERT_TRUE(answered(18, 31, 1));
    EXPECT_EQ(Sent(game, 18, 31).back(), (std::vector<std::uint8_t>{4, 3, 2, 1}));

    UI_Home::Inst()->ClickCardPayBag(nullptr);
    ASSERT_TRUE(answered(14, 26, 1));
    EXPECT_TRUE(Sent(game, 14, 26).back().empty());
    ASSERT_TRUE(rig->StepUntil([] { return UI_MainBottom::NowLvAPage().Page == EPage::CARD_PAYBAG; }, 600))
        << "the days' answer opens the card offer's page";

    const int before = login.Home().Taken(14, 10);
    GFunction::AskServerNovicePayBag();
    ASSERT_TRUE(answered(14, 10, before + 1));
    EXPECT_EQ(Sent(game, 14, 10).back(), (std::vector<std::uint8_t>{1}));

    UI_MoneyEvent::OpenUI(3);
    ASSERT_TRUE(answered(6, 11, 1));
    EXPECT_EQ(Sent(game, 6, 11).back(), (std::vector<std::uint8_t>{3}));
    EXPECT_TRUE(rig->StepUntil(
        [&] { return rig->Engine().log().contains(engine::LogLevel::Info, "(UI_MoneyEvent) ReceiveData"); }, 600));

    EXPECT_TRUE(login.Home().Faults().empty()) << Joined(login.Home().Faults());
    EXPECT_EQ(rig->Engine().log().count(engine::LogLevel::Error), 0) << rig->Engine().log().dump();

    // A request that is not what the protocol says is kept as a fault and gets no answer.
    auto wrong = std::make_shared<PacketData>();
    wrong->Push(std::uint16_t{3});
    wrong->SendMsg(6, 11, false);
    ASSERT_TRUE(rig->StepUntil([&] { return !login.Home().Faults().empty() && game.settled(); }, 600));
    EXPECT_EQ(login.Home().Faults(), (std::vector<std::string>{"home road: (6,11) refused: 2 bytes, expected 1"}));
    EXPECT_EQ(login.Home().Taken(6, 11), 1);
}

}  // namespace UI_HomeTourRoadTest_cpp
