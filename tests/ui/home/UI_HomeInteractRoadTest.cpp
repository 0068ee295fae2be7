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
#include <string>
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

// A new guest home against the login peers, the room's answers on a state the test reads (installed after the
// login road's, which they replace), and the first card of its bag chosen for the room as the bag's choice opens it.
struct RoomRoad {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::HomeRoad room;
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
    std::unique_ptr<StartupRig> rig;
    TCharacterData card{};
    std::uint16_t npc = 0;

    // The room open with its sub-menu in; false (the failure recorded) when it did not open.
    bool Open() {
        login.SetNewPlayersStartTutorial(false);
        login.Install(game, second);
        room.Install(game);
        rig = support::app::LogInNewGuestByTheScreens(game, second, capture, u"Nia");
        if (GData::PlayerCharacterBag.empty()) {
            ADD_FAILURE() << "the new guest has no card";
            return false;
        }
        card = GData::PlayerCharacterBag.front();
        npc = GFunction::GetCharNpcID(card.CardID);
        room.State()->npcId = npc;
        room.State()->bond = GFunction::GetCardCollectData(npc).kizuna;
        room.State()->bondGain = 10;
        UI_Home::SetMoraleChar(card);
        UI_MainBottom::Inst()->openLvAPage(
            EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
            GFunction::GetHometownNameByStageClear(), true, 1, true, true);
        const bool open = rig->StepUntil([] {
            return UI_Home::ExistAndVisible() && UI_Home::Inst()->Initialized() &&
                   UI_Home::Inst()->NowScene() == UI_Home::EHomeScene::Interact &&
                   UI_Home::Inst()->Menu1State() == UI_Home::MENU_SHOWN;
        });
        EXPECT_TRUE(open) << rig->Engine().log().dump();
        if (open) rig->Engine().step(30);
        return open;
    }
};

TEST(HomeInteractRoadTest, TheStartPressedTouchesOnTheFigureAndTheEndGoToTheServerAsTheRoomDecided) {
    RoomRoad road;
    ASSERT_TRUE(road.Open());
    peers::ServerPeer& game = road.game;
    peers::HomeRoad& room = road.room;
    StartupRig* rig = road.rig.get();
    engine::testkit::TestEngine& t = rig->Engine();
    const std::shared_ptr<engine::render::CaptureBackend>& capture = road.capture;
    const TCharacterData card = road.card;
    const std::uint16_t npc = road.npc;
    UI_Home& home = *UI_Home::Inst();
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

// The pleasant areas of the room's figure for its character: the head, the face and the hands, where they exist,
// react and gain.
std::vector<std::int32_t> PleasantAreas(L2DModel& figure, const L2DCharacterizedModel& ai) {
    std::vector<std::int32_t> out;
    for (const std::int32_t id : {0, 2, 11, 12, 13, 14, 15, 16})
        if (figure.IsSensorPartExist(id) && ai.IsReact(id) &&
            ai.GetAddValue(id, L2DCharacterizedModel::TouchType::Touch) > 0.0f)
            out.push_back(id);
    return out;
}

struct RoomRun {
    Bytes end;                  // the (2,18) payload
    std::vector<float> trace;   // satisfaction after each touch
    std::vector<int> feedback;  // the feedback count after each touch
    int sweetPoints = 0;        // sweet points touched
    bool routineTapped = false;
};

// One interaction to its end on the real road: a new guest's first bag card in the room, the engine generator
// seeded as the room's intro ends, touches going round the pleasant areas (and the sweet point while it shows)
// until the room ends it, then the routine tapped through. `shots` names the captures, empty for none.
RoomRun PlayTheRoomToItsEnd(std::uint64_t seed, const std::string& shots) {
    RoomRun run;
    RoomRoad road;
    if (!road.Open()) return run;
    peers::ServerPeer& game = road.game;
    peers::HomeRoad& room = road.room;
    StartupRig* rig = road.rig.get();
    engine::testkit::TestEngine& t = rig->Engine();
    const std::uint16_t npc = road.npc;
    const auto shot = [&](const char* name) {
        if (!shots.empty()) engine::testkit::saveCapture(*road.capture, shots + name);
    };
    UI_Home& home = *UI_Home::Inst();
    shot("room");
    engine::testkit::UiDriver ui(t, &home.object());
    EXPECT_TRUE(ui.tap("UI_Home/MoraleRoot/Info_Talk/B_Right")) << ui.dump();
    if (UI_Home::InteractCountLeft() <= 0) {
        const std::u16string offer = GFunction::GetFormatCommStr(60077, room.State()->restorePrice);
        EXPECT_TRUE(
            rig->StepUntil([&] { return StartupRig::BoxShowsText(offer) && UI_MsgBox::Inst()->IsLoaded(); }, 900));
        t.step(20);
        EXPECT_TRUE(engine::testkit::UiDriver(t, &UI_MsgBox::Inst()->object()).tap("UI_MsgBox/TweenParent/B_Right"));
    }
    // The same generator state from the intro's end on: the sweet points' places and times, the poses.
    EXPECT_TRUE(rig->StepUntil([&] { return home.IsInSkinship(); }, 900)) << t.log().dump();
    if (!home.IsInSkinship()) return run;
    t.engineRandom().seed(seed);

    L2DModel* figure = home.InteractFigure();
    const L2DCharacterizedModel* ai = home.SkinshipAi();
    EXPECT_TRUE(figure && ai);
    if (!figure || !ai) return run;
    const std::vector<std::int32_t> areas = PleasantAreas(*figure, *ai);
    EXPECT_FALSE(areas.empty()) << "the figure offers areas that please";
    if (areas.empty()) return run;
    bool feedbackShot = false;
    bool sweetShot = false;
    for (int i = 0; i < 2000 && home.IsInSkinship(); ++i) {
        if (home.SweetPointEfShown()) {
            if (!sweetShot) {
                t.step(10);
                shot("sweet_point");
                sweetShot = true;
            }
            t.input().tap(OnScreen(home.SweetPointEfPosition()));
            ++run.sweetPoints;
        } else {
            t.input().tap(OnScreen(figure->GetSensorCenterPosition(areas[static_cast<std::size_t>(i) % areas.size()])));
        }
        t.step(4);
        run.trace.push_back(ai->SatisfyValue());
        run.feedback.push_back(home.LastFeedbackCount());
        if (!feedbackShot && run.trace.size() == 3) {
            shot("feedback");
            feedbackShot = true;
        }
    }
    EXPECT_FALSE(home.IsInSkinship()) << "the room ended the interaction";
    EXPECT_TRUE(rig->StepUntil([&] { return !Sent(game, 2, 18).empty(); })) << t.log().dump();
    if (Sent(game, 2, 18).empty()) return run;
    run.end = Sent(game, 2, 18).at(0).payload;
    EXPECT_EQ(Sent(game, 2, 18).size(), 1u);

    // The server's answer starts the routine.
    EXPECT_TRUE(rig->StepUntil([&] { return !home.ActionRoutine().empty(); }, 600))
        << "the routine after the end" << t.log().dump();
    bool lineShot = false;
    for (int i = 0; i < 60 && !home.ActionRoutine().empty(); ++i) {
        t.step(20);
        if (home.InteractScreenBtn() && home.InteractScreenBtn()->enabled()) {
            if (!lineShot) {
                shot("routine_line");
                lineShot = true;
            }
            ui.tap("UI_Home/MoraleRoot/B_ScreenClick");
            run.routineTapped = true;
        }
    }
    EXPECT_TRUE(home.ActionRoutine().empty());
    EXPECT_EQ(GFunction::GetCardCollectData(npc).kizuna, room.State()->bond) << "the bond the server gave, read";
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0u) << t.log().dump();
    return run;
}

// Touches that go round the pleasant areas, with the sweet points as they come, fill the satisfaction within the
// time; the success goes to the server, and a second run from the same seed is the same touch for touch.
TEST(HomeInteractRoadTest, TouchesRoundThePleasantAreasFillTheBarToASuccessAndTheSameSeedPlaysItAgainAlike) {
    constexpr std::uint64_t kSeed = 20261230;
    const RoomRun first = PlayTheRoomToItsEnd(kSeed, "home_interaction_road_");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.trace.back(), 100.0f);
    ASSERT_FALSE(first.end.empty());
    EXPECT_EQ(first.end[0], 0) << "a success";
    EXPECT_TRUE(first.routineTapped);
    EXPECT_TRUE(std::ranges::any_of(first.feedback, [](int c) { return c >= 1; })) << "pleased feedback shown";

    const RoomRun again = PlayTheRoomToItsEnd(kSeed, "");
    EXPECT_EQ(again.end, first.end) << "the (2,18) bytes";
    EXPECT_EQ(again.trace, first.trace) << "satisfaction, touch for touch";
    EXPECT_EQ(again.feedback, first.feedback);
    EXPECT_EQ(again.sweetPoints, first.sweetPoints);
}

}  // namespace UI_HomeInteractRoadTest_cpp
