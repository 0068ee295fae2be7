// The bag on the real road: a guest reaches the home page against the local peers, whose new player has the sample
// bag, and opens the bag from the bottom bar's menu by touch.

#include "engine/scene/World.h"
#include "engine/testkit/UiDriver.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/peers/SampleBag.h"
#include "support/tours/PlayTour.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace bag_test {
namespace {

// Drives the bag from login to an open screen against in-process peers. The login peer is
// configured and installed before the rig starts, then a recorded tour plays the guest's way to
// the home page. From there the test taps the menu button and its B04 entry through UiDriver,
// waits for the bag to build its cells, and compares what the bag lists with the weapons in GData.
TEST(UI_Bag2RoadTest, TheBottomBarsBagShowsThePeersWeapons) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.SetNewPlayersStartTutorial(false);
    login.Install(game, second);
    login.SetPlayerEdit([](const std::u16string&, peers::LoginData& d) { peers::AddSampleBag(d); });
    support::app::StartupRig rig(game, second);
    // Later steps rest on earlier ones, so a failed start, tour or tap ends the test here, while
    // the EXPECT checks at the end all get to report.
    ASSERT_TRUE(rig.StartToLogin());
    const std::optional<std::string> unread = support::tours::PlayTour("guest");
    ASSERT_FALSE(unread) << *unread;
    ASSERT_TRUE(rig.StepUntil(support::tours::TourOver)) << rig.Engine().log().dump();
    ASSERT_TRUE(client::TourRunner::mPlayed) << rig.Engine().log().dump();
    ASSERT_EQ(GData::PlayerWeaponBag.size(), 6u);
    rig.Engine().step(5);

    engine::testkit::UiDriver ui(rig.Engine(), &UI_MainBottom::Inst()->object());
    ASSERT_TRUE(ui.tap("UI_MainBottom/DownBtnGrp/B_Menu")) << ui.dump();
    ASSERT_TRUE(rig.StepUntil([&] { return ui.visible("UI_MainBottom/P_Menu/G1/B04"); }, 300)) << ui.dump();
    // The entry can be visible before the menu has come to rest; the extra frames let it settle so
    // that the tap lands on it.
    rig.Engine().step(30);
    ASSERT_TRUE(ui.tap("UI_MainBottom/P_Menu/G1/B04")) << ui.dump();
    ASSERT_TRUE(rig.StepUntil(
        [] { return UI_Bag2::IsExist() && UI_Bag2::Inst()->IsLoaded() && !UI_Bag2::Inst()->BoxObject().empty(); }));
    UI_Bag2& bag = *UI_Bag2::Inst();
    EXPECT_EQ(bag.mBagKind, E_BagKind::EquipmentBag_Atk);
    EXPECT_EQ(bag.mBagState, UI_Bag2::E_BagState::Normal);
    std::vector<std::int32_t> shown, owned;
    for (const TWeaponData& w : bag.EquipWeaponBag()) shown.push_back(w.Index);
    for (const TWeaponData& w : GData::PlayerWeaponBag) owned.push_back(w.Index);
    // Read from the bag's own list, because the sorted copies below lose the order of display.
    EXPECT_NE(bag.EquipWeaponBag().front().User_Index, -1) << "the worn weapon comes first";
    // The bag orders its weapons differently from the player's list, so both copies are sorted and
    // just the contents are compared.
    std::sort(shown.begin(), shown.end());
    std::sort(owned.begin(), owned.end());
    EXPECT_EQ(shown, owned);
    // A cell counts when it has a CardObject child that is active, so empty cells do not add to
    // the six.
    int cards = 0;
    for (const auto& cell : bag.BoxObject())
        if (engine::Transform* card = cell->transform().find("CardObject"); card && card->object().activeSelf())
            ++cards;
    EXPECT_EQ(cards, 6);
    EXPECT_EQ(rig.Engine().log().count(engine::LogLevel::Error), 0) << rig.Engine().log().dump();
}

}  // namespace
}  // namespace bag_test
