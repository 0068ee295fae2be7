#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/EventSystem.h"
#include "live2d/L2DEyeTrack.h"
#include "live2d/L2DModel.h"
#include "rules/GFunction.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/system/UI_Login.h"
#include "ui/system/UI_SystemAnnouncement.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace UI_HomeRoadTest_cpp {

using support::app::StartupRig;

// A new guest from the start-up to the home, the way a person goes, then the hall's figure through the input.
class HomeRoadTest : public ::testing::Test {
protected:
    HomeRoadTest() {
        login.SetNewPlayersStartTutorial(false);
        login.Install(game, second);
    }

    std::unique_ptr<StartupRig> LogInNewGuest() {
        return support::app::LogInNewGuestByTheScreens(game, second, capture, u"Mira");
    }

    // The screen point of a world point seen by the figures' camera.
    static engine::Vec2 OnScreen(const engine::Vec3& world) {
        const engine::Vec3 p = UI_Home::Inst()->Live2DCamera()->worldToScreenPoint(world);
        return {p.x, p.y};
    }

    void Shot(const char* name) { EXPECT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }

    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
};

TEST_F(HomeRoadTest, ANewGuestIsGreetedByTheHallsFigureWhoAnswersATapOnTheFaceAndLooksAtATapBeside) {
    std::unique_ptr<StartupRig> rig = LogInNewGuest();
    engine::testkit::TestEngine& t = rig->Engine();
    // The server has the new guest past the tutorial's last step: the tutorial ends as the home opens, the day's
    // bulletin comes over the home and is closed by a tap on its close button (the login helper's), and the hall's
    // character greets.
    EXPECT_FALSE(GData::mIsNovice);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "the tutorial has ended"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_SystemAnnouncement) shown"));
    EXPECT_FALSE(GData::NeedShowBulletin);
    EXPECT_FALSE(UI_SystemAnnouncement::IsExist());
    UI_Home& home = *UI_Home::Inst();
    EXPECT_EQ(home.HomeData().homeId, GFunction::GetHometownIdByStageClear());
    EXPECT_NE(home.HomeData().mainMenuBg, 0) << "a real room, not black";
    std::string seen;
    ASSERT_TRUE(rig->StepUntil(
        [&] {
            seen += fmt::format("[{} {} {} {:.2f} {}]", home.CurrentTalkMessage().sensorGreet,
                                home.TalkPanel()->activeSelf(), home.StringNowShowIndex(), home.TalkDisplayTimer(),
                                home.CurrentFigure() != nullptr);
            return home.CurrentTalkMessage().sensorGreet != 0 && home.TalkPanel()->activeSelf();
        },
        2000))
        << "the greeting's box " << seen.substr(seen.size() > 300 ? seen.size() - 300 : 0) << t.log().dump();
    EXPECT_TRUE(home.Background()->mainTexture);
    EXPECT_EQ(home.TalkName(), GFunction::GetCharName(home.TalkData().charId, false));
    ASSERT_TRUE(rig->StepUntil([] { return UI_Home::Inst()->Settled(); }, 2000));
    L2DModel* figure = home.CurrentFigure();
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->Visible());
    EXPECT_EQ(home.TalkWord()->text(), home.StringToShow()) << "typed out";
    Shot("home_hall_greeting");

    // The greeting runs out, the touch lock with it.
    ASSERT_TRUE(rig->StepUntil([&] { return !home.TalkPanel()->activeSelf() && home.ForcePlayTime() <= 0.0f; }, 2000));

    // A tap on the face: a face line, its box, its motion and its voice.
    const std::int64_t motionBefore = figure->PlayNextMtnTime();
    t.input().tap(OnScreen(figure->HeadPos()));
    t.step(3);
    const TTalkMessage& line = home.CurrentTalkMessage();
    // The face's areas (the head, 0, and the eyes, 2, which lie over it and rank higher) have slots 0 and 2.
    EXPECT_NE(line.sensorArea & 0b101u, 0u) << "a line of a face area, not the greeting: " << line.messageId;
    EXPECT_TRUE(home.TalkPanel()->activeSelf());
    EXPECT_NE(figure->PlayNextMtnTime(), motionBefore) << "the line's motion started";
    EXPECT_NE(line.voiceId, 0u) << "a voiced line";
    const std::int32_t faceLine = line.messageId;

    // A tap beside the figure: the gaze turns there, the box shows its whole text, a second tap closes it.
    const engine::Vec2 head = OnScreen(figure->HeadPos());
    const engine::Vec2 beside{head.x + 260.0f, head.y + 150.0f};
    t.step(40);
    t.input().tap(beside);
    t.step(3);
    EXPECT_EQ(home.CurrentTalkMessage().messageId, faceLine) << "no new line";
    EXPECT_TRUE(home.SkipStepping() || !home.TalkPanel()->activeSelf());
    ASSERT_TRUE(figure->EyeTrack());
    EXPECT_NE(figure->EyeTrack()->state, 0) << "the gaze turns towards the finger";
    EXPECT_NE(figure->EyeTrack()->eyeParamValueXTarget, 0.0f);
    t.step(5);
    t.input().tap(beside);
    t.step(3);
    EXPECT_FALSE(home.TalkPanel()->activeSelf());

    // The bottom bar lies over the room: its home button (in the hall, nothing to do) takes the tap, the figure
    // does not.
    engine::testkit::UiDriver bar(t, &UI_MainBottom::Inst()->object());
    engine::Vec2 barPoint;
    ASSERT_TRUE(bar.screenPoint("UI_MainBottom/DownBtnGrp/B_Main", barPoint));
    t.step(200);
    const std::int32_t before = home.CurrentTalkMessage().messageId;
    const bool boxBefore = home.TalkPanel()->activeSelf();
    const int trackBefore = figure->EyeTrack()->state;
    t.input().tap(barPoint);
    t.step(3);
    EXPECT_EQ(home.CurrentTalkMessage().messageId, before);
    EXPECT_EQ(home.TalkPanel()->activeSelf(), boxBefore);
    EXPECT_EQ(figure->EyeTrack()->state, trackBefore) << "no look at the bar either";
    EXPECT_EQ(home.NowScene(), UI_Home::EHomeScene::Main);
}

}  // namespace UI_HomeRoadTest_cpp
