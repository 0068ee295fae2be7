// The interaction room on the real road: a new guest home against the local peers, a card of its bag chosen for
// the room as the bag's choice opens it, the start pressed through the input, touches on the figure, and the end,
// with what the server received checked byte for byte.

#include "data/GData.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "live2d/L2DCharacterizedModel.h"
#include "live2d/L2DModel.h"
#include "rules/GFunction.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/HomeRoad.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace UI_HomeInteractRoadTest_cpp {

using support::app::StartupRig;
using Bytes = std::vector<std::uint8_t>;

std::vector<wire::ClientFrame> Sent(const peers::ServerPeer& game, std::uint8_t main, std::uint8_t sub) {
    std::vector<wire::ClientFrame> out;
    for (const wire::ClientFrame& f : game.requests())
        if (f.main == main && f.sub == sub) out.push_back(f);
    return out;
}

engine::Vec2 OnScreen(const engine::Vec3& world) {
    const engine::Vec3 p = UI_Home::Inst()->Live2DCamera()->worldToScreenPoint(world);
    return {p.x, p.y};
}

TEST(HomeInteractRoadTest, TheStartPressedTouchesOnTheFigureAndTheEndGoToTheServerAsTheRoomDecided) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.Install(game, second);
    // The room's answers with a state this test reads (installed after the login road's, which it replaces).
    peers::HomeRoad room;
    room.Install(game);
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    std::unique_ptr<StartupRig> rig = support::app::LogInNewGuestByTheScreens(game, second, capture, u"Nia");
    engine::testkit::TestEngine& t = rig->Engine();
    ASSERT_FALSE(GData::PlayerCharacterBag.empty());
    const TCharacterData card = GData::PlayerCharacterBag.front();
    const std::uint16_t npc = GFunction::GetCharNpcID(card.CardID);
    room.State()->npcId = npc;
    room.State()->bond = GFunction::GetCardCollectData(npc).kizuna;
    room.State()->bondGain = 10;

    // The card chosen for the room, as the bag's choice opens it.
    UI_Home::SetMoraleChar(card);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
        GFunction::GetHometownNameByStageClear(), true, 1, true, true);
    ASSERT_TRUE(rig->StepUntil([] {
        return UI_Home::ExistAndVisible() && UI_Home::Inst()->Initialized() &&
               UI_Home::Inst()->NowScene() == UI_Home::EHomeScene::Interact &&
               UI_Home::Inst()->Menu1State() == UI_Home::MENU_SHOWN;
    })) << t.log().dump();
    UI_Home& home = *UI_Home::Inst();
    t.step(30);
    ASSERT_TRUE(home.InteractStartBtn());
    ASSERT_TRUE(home.InteractStartBtn()->enabled()) << "interactions left: " << UI_Home::InteractCountLeft();

    // The start, pressed through the input where the button is drawn.
    engine::testkit::UiDriver ui(t, &home.object());
    ASSERT_TRUE(ui.tap("UI_Home/MoraleRoot/Info_Talk/B_Right")) << ui.dump();
    // Without one of the day's interactions left the room offers the restore for crystals first: its box's yes
    // buys one at the store's price, and the start follows without a second press.
    const bool restore = UI_Home::InteractCountLeft() <= 0;
    if (restore) {
        const std::u16string offer = GFunction::GetFormatCommStr(60077, room.State()->restorePrice);
        ASSERT_TRUE(
            rig->StepUntil([&] { return StartupRig::BoxShowsText(offer) && UI_MsgBox::Inst()->IsLoaded(); }, 900))
            << "the restore box with the price" << t.log().dump();
        EXPECT_EQ(Sent(game, 14, 13).back().payload, (Bytes{13, 0})) << "product 13";
        t.step(20);
        ASSERT_TRUE(engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()).tap("UI_MsgBox/TweenParent/B_Right"));
        ASSERT_TRUE(rig->StepUntil([&] { return !Sent(game, 14, 14).empty(); }, 900)) << t.log().dump();
        const std::uint32_t price = room.State()->restorePrice;
        EXPECT_EQ(Sent(game, 14, 14).at(0).payload,
                  (Bytes{13, 0, static_cast<std::uint8_t>(price), static_cast<std::uint8_t>(price >> 8), 0, 0}))
            << "product 13 at the store's price";
        EXPECT_EQ(room.State()->bought, 1);
    }
    ASSERT_TRUE(rig->StepUntil([&] { return home.IsInSkinship(); }, 900))
        << "starts sent " << Sent(game, 2, 16).size() << ", used " << room.State()->used << ", menu 1 state "
        << home.Menu1State() << ", timer " << home.SkinshipTimer();
    const auto starts = Sent(game, 2, 16);
    ASSERT_EQ(starts.size(), 1u);
    const Bytes who{card.BagOrder, card.BagIndex, static_cast<std::uint8_t>(card.CardID),
                    static_cast<std::uint8_t>(card.CardID >> 8)};
    EXPECT_EQ(starts[0].payload, who) << "bag order, bag index, card id";
    EXPECT_EQ(room.State()->used, 1);
    engine::testkit::saveCapture(*capture, "home_interaction_road_running");

    // Touches on the figure's head and body, taps and brushes, until the room ends the interaction.
    L2DModel* figure = home.InteractFigure();
    ASSERT_TRUE(figure);
    const L2DCharacterizedModel* ai = home.SkinshipAi();
    ASSERT_TRUE(ai);
    const engine::Vec2 head = OnScreen(figure->HeadPos());
    float best = 0.0f;
    for (int i = 0; i < 400 && home.IsInSkinship(); ++i) {
        const engine::Vec2 at =
            head + engine::Vec2{static_cast<float>((i % 5) * 30 - 60), static_cast<float>((i % 7) * 40)};
        if (i % 3 == 2)
            t.input().drag(at, at + engine::Vec2{80.0f, 0.0f}, 6);
        else
            t.input().tap(at);
        t.step(4);
        best = std::max(best, ai->SatisfyValue());
    }
    ASSERT_FALSE(home.IsInSkinship()) << "the interaction ended, satisfaction " << best;
    const std::uint8_t outcome = best >= 100.0f ? 0 : 1;
    // These touches bring the sample figure to about 30 in the 30 s: the room ends on its time-out.
    EXPECT_EQ(outcome, 1) << "satisfaction " << best;
    EXPECT_GT(best, 0.0f) << "the touches reached the figure's areas";
    ASSERT_TRUE(rig->StepUntil([&] { return !Sent(game, 2, 18).empty(); })) << t.log().dump();
    const auto ends = Sent(game, 2, 18);
    ASSERT_EQ(ends.size(), 1u);
    Bytes end{outcome};
    end.insert(end.end(), who.begin(), who.end());
    EXPECT_EQ(ends[0].payload, end) << "the outcome (0 a success, 1 a time-out), then as the start";

    // The routine after it, tapped through; then the room gives its start button back.
    for (int i = 0; i < 60 && !home.ActionRoutine().empty(); ++i) {
        t.step(20);
        if (home.InteractScreenBtn() && home.InteractScreenBtn()->enabled()) ui.tap("UI_Home/MoraleRoot/B_ScreenClick");
    }
    EXPECT_TRUE(home.ActionRoutine().empty());
    if (outcome == 0) {
        EXPECT_EQ(GFunction::GetCardCollectData(npc).kizuna, room.State()->bond) << "the bond gain read";
    }
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0u) << t.log().dump();
}

}  // namespace UI_HomeInteractRoadTest_cpp
