// The home's requests on the real road, headless, against the login road's peers: each checked byte for byte by
// the home road. The tour of the home through the input is tours/home-tour.flow (tests/tours/HomeTourRoadTest.cpp).

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "ui/event/UI_MoneyEvent.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_HomeTourRoadTest_cpp {

using support::app::StartupRig;

std::vector<std::vector<std::uint8_t>> Sent(const peers::ServerPeer& game, std::uint8_t main, std::uint8_t sub) {
    return game.payloads(main, sub);
}

std::string Joined(const std::vector<std::string>& lines) { return fmt::format("{}\n", fmt::join(lines, "\n")); }

// The home's other requests as the client sends them, each checked by the home road and answered as its handler
// reads: the guild record of a player in a guild, the card offer's days, the beginner offers and a money event.
TEST(UI_HomeTourRoadTest, TheHomesRequestsAreTheBytesTheHomeRoadExpects) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.SetNewPlayersStartTutorial(false);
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
