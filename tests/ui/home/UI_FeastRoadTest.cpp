// The feast and the assistant choice against the game server, pressed through the input as a person does, with
// the server checking every request it gets.

#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/core/Random.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/HomeFacilitiesRoad.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Feast.h"
#include "ui/home/UI_Home.h"
#include "ui/home/UI_SetHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace UI_FeastRoadTest_cpp {

using support::app::StartupRig;

std::size_t Count(const peers::ServerPeer& peer, std::uint8_t main, std::uint8_t sub) {
    std::size_t n = 0;
    for (const wire::ClientFrame& f : peer.requests()) n += f.main == main && f.sub == sub;
    return n;
}

// Where the capture's figure starts from.
constexpr double kCaptureClock = 600.0;
constexpr std::uint64_t kCaptureSeed = 1;

// Steps n frames of the rig (its peers answering meanwhile).
void Frames(StartupRig& rig, int n) {
    int left = n;
    rig.StepUntil([&] { return --left < 0; }, n + 1);
}

class FeastRoadTest : public ::testing::Test {
protected:
    FeastRoadTest() {
        login.SetNewPlayersStartTutorial(false);
        login.Install(game, second);
        facilities.Install(game);
        // 17 May 2024 12:30 on the server's calendar: the lunch window is open.
        const auto now = engine::DateTime::tryMake(2024, 5, 17, 4, 30);
        facilities.Change([&](peers::HomeFacilitiesRoad::State& s) {
            s.serverTime = static_cast<std::uint32_t>(now->toUnixSeconds());
            s.windows = {{.id = 1, .startHour = 12, .endHour = 14, .value = 30},
                         {.id = 2, .startHour = 18, .endHour = 20, .value = 40}};
            s.named = {};
            s.choosable = {1, 2, 3};
        });
    }

    std::unique_ptr<StartupRig> Home() {
        std::unique_ptr<StartupRig> rig = support::app::LogInNewGuestByTheScreens(game, second, capture, u"Mira");
        EXPECT_TRUE(rig->StepUntil([] { return UI_Home::IsExist() && UI_Home::Inst()->Settled(); }, 2000));
        return rig;
    }

    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::HomeFacilitiesRoad facilities;
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
};

TEST_F(FeastRoadTest, TheDishIsEatenOnceInItsWindowAndTheAnswerAsksAgain) {
    std::unique_ptr<StartupRig> rig = Home();
    engine::testkit::TestEngine& t = rig->Engine();
    // The event entrance that sends this comes later.
    UI_Feast::SendCheckTimeProtocol();
    ASSERT_TRUE(rig->StepUntil([] { return UI_Feast::IsExist() && UI_Feast::Inst()->Initialized(); }, 600));
    UI_Feast& feast = *UI_Feast::Inst();
    EXPECT_TRUE(GFeastState::IsAvailable());
    EXPECT_TRUE(feast.Figure()) << "the feast's character from talk group 256";
    EXPECT_EQ(feast.CurrentTalkMessage().sensorGreet & 1, 1) << "the open greeting";
    ASSERT_TRUE(feast.EatButton()->enabled());

    ASSERT_TRUE(engine::testkit::UiDriver(t, &feast.object()).tap("UI_Feast/MainClipPanel/Food"));
    ASSERT_TRUE(rig->StepUntil([] { return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded(); }, 600));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, GFunction::GetFormatCommStr(60081, 30));
    EXPECT_EQ(GData::mDailyApCurrentIdx, 1);
    EXPECT_FALSE(feast.EatButton()->enabled());
    Frames(*rig, 30);
    ASSERT_TRUE(engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()).tap("UI_MsgBox/TweenParent/B_Right"));
    ASSERT_TRUE(rig->StepUntil([&] { return Count(game, 9, 1) == 2 && game.settled(); }, 600));
    Frames(*rig, 10);
    EXPECT_FALSE(GFeastState::IsAvailable()) << "the window is used";
    EXPECT_FALSE(feast.EatButton()->enabled());
    EXPECT_EQ(Count(game, 9, 2), 1u);
    EXPECT_TRUE(facilities.Now().faults.empty()) << facilities.Now().faults.front();
}

TEST_F(FeastRoadTest, AnotherAssistantIsSetFromTheRow) {
    std::unique_ptr<StartupRig> rig = Home();
    engine::testkit::TestEngine& t = rig->Engine();
    // The player profile's button that calls this is the profile screen's.
    UI_SetHelper::AskHelperPreserved();
    ASSERT_TRUE(rig->StepUntil([] { return UI_SetHelper::IsExist() && UI_SetHelper::Inst()->IsLoaded(); }, 600));
    UI_SetHelper& screen = *UI_SetHelper::Inst();
    ASSERT_TRUE(rig->StepUntil([&] { return !screen.DisplayData().empty() && !screen.IsLoadingHelper(); }, 600));
    ASSERT_GE(screen.DisplayData().size(), 2u);
    engine::testkit::UiDriver ui(t, &screen.object());
    std::uint16_t chosen = 0;
    for (int i = 0; i < 3 && chosen == 0; ++i) {
        ASSERT_TRUE(ui.tap("UI_SetHelper/R"));
        rig->StepUntil([&] { return !screen.IsLoadingHelper(); }, 600);
        const std::uint16_t id = screen.DisplayData()[static_cast<std::size_t>(screen.CurrentIndex())].NpcID;
        if (id != GData::mCurrentAssistantID && id <= 3) chosen = id;
    }
    ASSERT_NE(chosen, 0);
    ASSERT_TRUE(ui.tap("UI_SetHelper/BuyButton"));
    ASSERT_TRUE(rig->StepUntil([] { return UI_MsgBox::ExistAndVisible(); }, 600));
    EXPECT_EQ(GData::mCurrentAssistantID, chosen);
    EXPECT_EQ(facilities.Now().current, chosen);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, GFunction::GetCommStr(60124));
    Frames(*rig, 20);
    EXPECT_FALSE(ui.activeSelf("UI_SetHelper/BuyButton")) << "the new current one cannot be set again";
    EXPECT_EQ(Count(game, 14, 33), 1u);
    EXPECT_TRUE(facilities.Now().faults.empty()) << facilities.Now().faults.front();
    // The road here takes a few frames more or less from run to run, and with them the game clock, the presentation
    // generator and the motion the figure is in: for the capture the chosen one stands again from a fixed clock and
    // seed, each load awaited to its end, so that it shows the same pose every run.
    GData::mGameSec = kCaptureClock;
    if (auto* presentation = dynamic_cast<engine::Random*>(&engine::random())) presentation->seed(kCaptureSeed);
    screen.B_HelperLeft(nullptr);
    ASSERT_TRUE(rig->StepUntil([&] { return !screen.IsLoadingHelper(); }, 600));
    screen.B_HelperRight(nullptr);
    ASSERT_TRUE(rig->StepUntil([&] { return !screen.IsLoadingHelper(); }, 600));
    ASSERT_EQ(screen.DisplayData()[static_cast<std::size_t>(screen.CurrentIndex())].NpcID, chosen);
    Frames(*rig, 20);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "set_helper_road").empty());
}

}  // namespace UI_FeastRoadTest_cpp
