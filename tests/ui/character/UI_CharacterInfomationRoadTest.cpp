// The character page on the real road, headless, against the login road's peers and the game server's bag road:
// a guest reaches the home page, the team setting of story stage 1 opens, its first member is held until the page
// opens, and the client's own tour (tours/character-info.flow) walks the pages, steps, lock and equipment changes
// through the input at the widgets' screen positions. The bag road checks every request byte for byte; its model and
// the client's store agree at the end.

#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "rules/GFunction.h"
#include "support/app/StartupRig.h"
#include "support/net/BagRoad.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/peers/MapRoad.h"
#include "support/peers/SampleBag.h"
#include "support/peers/SearchTeamRoad.h"
#include "support/tours/PlayTour.h"
#include "ui/character/UI_CharacterInfomation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_CharacterInfomationRoadTest_cpp {

std::vector<std::vector<std::uint8_t>> Sent(const peers::ServerPeer& game, std::uint8_t main, std::uint8_t sub) {
    std::vector<std::vector<std::uint8_t>> out;
    for (const wire::ClientFrame& f : game.requests())
        if (f.main == main && f.sub == sub) out.push_back(f.payload);
    return out;
}

std::int32_t IndexOf(peers::LoginData::BagPos at) {
    return at.first == 0 ? -1 : GFunction::GetCardIndex(at.first, at.second);
}

TEST(UI_CharacterInfomationRoadTest, AHeldMemberIsLookedAtLockedAndDressedThroughTheInput) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::BagRoad bags;
    login.SetNewPlayersStartTutorial(false);
    login.Install(game, second);
    bags.Install(game, login);
    // The way to the team setting goes through the adventure's area map and its city's stage list.
    peers::MapRoad map;
    map.Change([](peers::MapRoad::State& s) { s = peers::MapRoad::SampleMap(false); });
    map.Install(game);
    // The mode menu on the way asks for the modes' states.
    peers::SearchTeamRoad::AnswerModeStates(game);
    login.SetPlayerEdit([&bags](const std::u16string& account, peers::LoginData& d) {
        peers::AddSampleBag(d);
        peers::BagRoad::DressStartingCard(d);
        bags.Apply(account, d);
    });
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    support::app::StartupRig rig(game, second, capture);
    const std::string captures = engine::testkit::captureDir();
    ASSERT_TRUE(engine::io::createDirectories(captures));
    ASSERT_TRUE(rig.StartToLogin());
    const std::optional<std::string> unread = support::tours::PlayTour("character-info", captures);
    ASSERT_FALSE(unread) << *unread;
    // The way in, then the page's road, each a wait bounded on its own.
    for (int leg = 0; leg < 4 && !support::tours::TourOver(); ++leg)
        rig.Engine().stepUntil(support::tours::TourOver, support::app::StartupRig::kMaxFrames,
                               support::app::StartupRig::kWallTimeout);
    client::TourRunner::mCapturesDir.clear();
    const engine::testkit::CaptureLog& log = rig.Engine().log();
    ASSERT_TRUE(client::TourRunner::mPlayed) << log.dump();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << log.dump();

    // Two toggles told nothing; the third went out once, as the next card showed: the leader at 1/0 locked.
    const auto locks = Sent(game, 2, 20);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0], (std::vector<std::uint8_t>{1, 0, 1, 1, 0, 1, 0, 1}));
    // Everything off, the weapon chosen in the bag, the rest by one key: each taken, nothing refused.
    const auto changes = Sent(game, 5, 2);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], (std::vector<std::uint8_t>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(changes[1].size(), 9u) << "the weapon slot was empty: no wear byte";
    EXPECT_EQ(changes[2].size(), 28u);
    EXPECT_EQ(bags.Count(2, 20, true), 1);
    EXPECT_EQ(bags.Count(5, 2, true), 3);
    for (const peers::BagRoad::Check& c : bags.Checks()) EXPECT_TRUE(c.accepted) << c.what;

    // The server's model and the client's store agree on the leader and on every piece's wearer.
    const std::u16string account = login.CurrentAccount();
    peers::BagRoad::Bags model = *bags.Of(account);
    const peers::LoginData::CharCard& leader = *model.Character({1, 0});
    EXPECT_EQ(leader.flags & 1, 1);
    EXPECT_NE(leader.equips[0], (peers::LoginData::BagPos{})) << "a weapon worn";
    const TCharacterData stored = GFunction::FindCharacterByIndex(GFunction::GetCardIndex(1, 0));
    EXPECT_TRUE(stored.Lock);
    for (std::size_t slot = 0; slot < 6; ++slot)
        EXPECT_EQ(stored.EquipmentIndex[slot], IndexOf(leader.equips[slot])) << "slot " << slot;
    for (const TWeaponData& w : GData::PlayerWeaponBag) {
        const peers::LoginData::EquipCard* piece = model.Weapon({w.BagOrder, w.BagIndex});
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(w.User_Index, IndexOf(piece->wearer)) << "weapon at " << int(w.BagIndex);
    }
    for (const TArmorData& a : GData::PlayerEquipmentBag) {
        const peers::LoginData::EquipCard* piece = model.Armor({a.BagOrder, a.BagIndex});
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(a.User_Index, IndexOf(piece->wearer)) << "armour at " << int(a.BagIndex);
    }
}

}  // namespace UI_CharacterInfomationRoadTest_cpp
