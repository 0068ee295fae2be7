// The lounge's road to the character bag with a thousand cards, headless, against the login road's peers: from
// the hall a tap on the lounge, one on its first function, then the bag's grid dragged to its last card and part of
// the way back, closed and opened again from the lounge at its top, and a card opened, every touch through the input at
// the widgets' screen positions.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/SampleBag.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace UI_HomeLoungeRoadTest_cpp {

using support::app::StartupRig;

engine::SceneObject* Cell(const std::string& name) {
    for (const auto& ref : UI_Bag2::Inst()->BoxObject())
        if (ref && ref->name() == name) return ref.get();
    return nullptr;
}

bool PageUp(EPage page) {
    return UI_MainBottom::ExistAndVisible() && UI_MainBottom::NowLvAPage().Page == page &&
           UI_MainBottom::Inst()->isEventAnimeDone();
}

TEST(UI_HomeLoungeRoadTest, TheLoungesFirstFunctionOpensAThousandCardsThatScrollAndOpen) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.SetNewPlayersStartTutorial(false);
    login.Install(game, second);
    login.SetPlayerEdit([](const std::u16string&, peers::LoginData& d) { peers::AddSampleBag(d, 1000); });
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    std::unique_ptr<StartupRig> rig = support::app::LogInNewGuestByTheScreens(game, second, capture, u"Mira");
    engine::testkit::TestEngine& t = rig->Engine();
    ASSERT_TRUE(rig->StepUntil([] { return UI_Home::IsExist() && UI_Home::Inst()->Settled(); }, 2000));
    UI_Home& home = *UI_Home::Inst();
    ASSERT_TRUE(rig->StepUntil([&] { return home.MenuState() == UI_Home::MENU_SHOWN; }, 600));
    t.step(20);

    // The hall's lounge button, then the lounge's first function once its list has slid in.
    engine::testkit::UiDriver hall(t, &home.object());
    ASSERT_TRUE(hall.tap("UI_Home/MainMenu/Button0"));
    ASSERT_TRUE(rig->StepUntil([&] { return home.Menu0State() == UI_Home::MENU_SHOWN; }, 600));
    EXPECT_EQ(home.NowScene(), UI_Home::EHomeScene::Lounge);
    t.step(30);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "lounge_functions").empty());
    ASSERT_TRUE(hall.tap("UI_Home/ClipPanel1/SlidePanel/Button0_0"));
    ASSERT_TRUE(rig->StepUntil(
        [] { return PageUp(EPage::BAG_CHARACTER) && UI_Bag2::IsExist() && UI_Bag2::Inst()->IsLoaded(); }, 600));
    // The page's opening lock takes every touch for its first frames.
    t.step(40);
    UI_Bag2& bag = *UI_Bag2::Inst();
    ASSERT_GE(bag.CharacterBag().size(), 1000u);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "lounge_bag_top").empty());

    engine::testkit::UiDriver ui(t, &bag.object());
    engine::Vec2 at;
    ASSERT_TRUE(ui.screenPoint("UI_Bag2/DragPanel", at));
    const auto seatY = [&] { return bag.DragBox_ObjectBoxSeat()->transform().localPosition().y; };
    const auto dragBy = [&](float dy) {
        t.input().drag({at.x, at.y}, {at.x, at.y + dy}, 8);
        t.step(12);
    };
    // To the end: the content follows the finger up until the end marker holds it.
    float last = seatY();
    for (int i = 0; i < 200; ++i) {
        dragBy(600.0f);
        if (seatY() == last) break;
        last = seatY();
    }
    const std::string lastName = std::to_string(bag.CharacterBag().size() - 1);
    ASSERT_NE(Cell(lastName), nullptr) << "the last card's cell is in place at the end";
    EXPECT_GT(seatY(), 155.0f * 240.0f);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "lounge_bag_end").empty());
    // Part of the way back, then closed by the strip's back button and opened again from the lounge: the lounge's
    // function resets the character bag's remembered scroll before it opens, so the bag is at its top again (the
    // bag's own openers keep the place; the bag's tests cover that).
    for (int i = 0; i < 30; ++i) dragBy(-600.0f);
    const float left = seatY();
    EXPECT_LT(left, last);
    EXPECT_GT(left, 0.0f);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "lounge_bag_mid").empty());
    ASSERT_TRUE(engine::testkit::UiDriver(t, &UI_MainBottom::Inst()->object()).tap("UI_MainBottom/P_NameBack/B_back"));
    ASSERT_TRUE(rig->StepUntil([&] { return PageUp(EPage::HOME) && !UI_Bag2::IsExist(); }, 600));
    ASSERT_TRUE(rig->StepUntil([&] { return UI_Home::ExistAndVisible() && UI_Home::Inst()->Settled(); }, 600));
    UI_Home& again = *UI_Home::Inst();
    engine::testkit::UiDriver hallAgain(t, &again.object());
    t.step(30);
    if (again.NowScene() != UI_Home::EHomeScene::Lounge) {
        ASSERT_TRUE(rig->StepUntil([&] { return again.MenuState() == UI_Home::MENU_SHOWN; }, 600));
        ASSERT_TRUE(hallAgain.tap("UI_Home/MainMenu/Button0"));
    }
    ASSERT_TRUE(rig->StepUntil([&] { return again.Menu0State() == UI_Home::MENU_SHOWN; }, 600));
    t.step(30);
    ASSERT_TRUE(hallAgain.tap("UI_Home/ClipPanel1/SlidePanel/Button0_0"));
    ASSERT_TRUE(rig->StepUntil(
        [] { return PageUp(EPage::BAG_CHARACTER) && UI_Bag2::IsExist() && UI_Bag2::Inst()->IsLoaded(); }, 600));
    t.step(40);
    UI_Bag2& reopened = *UI_Bag2::Inst();
    EXPECT_NEAR(reopened.DragBox_ObjectBoxSeat()->transform().localPosition().y, -37.0f, 0.5f);
    EXPECT_EQ(UI_Bag2::Static_PanelMoveSeat_Character, 0.0f) << "the place kept at the close was reset";
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "lounge_bag_reopened").empty());
    const auto seatAgain = [&] { return reopened.DragBox_ObjectBoxSeat()->transform().localPosition().y; };
    for (int i = 0; i < 200 && seatAgain() > -37.0f; ++i) {
        t.input().drag({at.x, at.y}, {at.x, at.y - 600.0f}, 8);
        t.step(12);
    }
    t.step(100);
    EXPECT_NEAR(seatAgain(), -37.0f, 6.0f);

    // The first card opens its character page.
    engine::SceneObject* first = Cell("0");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(engine::testkit::UiDriver(t, first->parent()).tap("0"));
    ASSERT_TRUE(
        rig->StepUntil([] { return PageUp(EPage::CHARACTER_INFO) && UI_CharacterInfomation::ExistAndVisible(); }, 600));
    t.step(30);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "lounge_card_opened").empty());
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0) << t.log().dump();
}

}  // namespace UI_HomeLoungeRoadTest_cpp
