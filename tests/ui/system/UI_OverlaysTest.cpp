/*
 * Steps a test engine frame by frame and checks when the connection overlay and the marquee strip
 * appear, change and go away. The fixture creates two sockets and publishes them through GData,
 * and a clock component moves GData::mGameSec. The connection tests start and stop waits on those
 * sockets and measure in game seconds from the moment the layout is in. The marquee tests queue
 * texts, then read the label's text, position and alpha as the frames pass.
 */
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/time/FrameClock.h"
#include "net/QEVSocket.h"
#include "support/net/GameClockDriver.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/system/UI_Connect.h"
#include "ui/system/UI_Marquees.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The two overlays from their layouts, with the game clock stepped as the app frame steps it.
class OverlaysTest : public ui_test::ScreenCaptureTest {
protected:
    explicit OverlaysTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : ScreenCaptureTest(std::move(backend)) {}

    void SetUp() override {
        GData::mGameSec = 10.3;
        ui_test::InstallLayouts(t);
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
        game = engine::scene::createObject("QEVSocket")->addComponent<QEVSocket>();
        chat = engine::scene::createObject("LURSocket")->addComponent<QEVSocket>();
        GData::mQEVSocket = game;
        GData::mLURSocket = chat;
    }
    // GData outlives the test while the sockets belong to its scene, so the pointers are cleared
    // before another test can read them.
    void TearDown() override {
        GData::mQEVSocket = nullptr;
        GData::mLURSocket = nullptr;
        GData::mGameSec = 0.0;
    }

    bool Up() const { return UI_Connect::ExistAndVisible(); }
    // False as well while the layout has no label yet or a parent object is inactive.
    bool LabelShown() const {
        engine::SceneObject* label = UI_Connect::Inst()->mLblObj.get();
        return label && label->activeInHierarchy();
    }
    // Opens the overlay through a wait of `socket` and steps until its layout is in.
    void WaitOn(QEVSocket* socket) {
        socket->StartWaitServer(2, 1, QEVSocket::Action{});
        // ASSERT leaves only this helper: after a timeout the calling test still runs on.
        ASSERT_TRUE(t.stepUntil([] { return UI_Connect::Inst()->IsLoaded(); }, 30));
    }
    QEVSocket* game = nullptr;
    QEVSocket* chat = nullptr;
};

TEST_F(OverlaysTest, TheConnectLabelShowsOnlyForWaitsLongerThanASecond) {
    struct Case {
        double waitSecs;
        bool labelSeen;
    };
    for (const Case c : {Case{0.6, false}, Case{4.0, true}}) {
        SCOPED_TRACE(c.waitSecs);
        WaitOn(game);
        const double opened = GData::mGameSec;
        EXPECT_TRUE(Up());
        EXPECT_FALSE(UI_Connect::Inst()->IsRealShow());
        // -1 stands for a label not seen so far; the first sighting is kept and later frames do
        // not overwrite it.
        double shownAfter = -1.0;
        while (GData::mGameSec - opened < c.waitSecs) {
            t.step();
            if (shownAfter < 0.0 && LabelShown()) shownAfter = GData::mGameSec - opened;
        }
        EXPECT_EQ(shownAfter >= 0.0, c.labelSeen);
        if (c.labelSeen) {
            // A first sighting at 1.7 s passes, one at 0.9 s or 2.1 s fails; the 0.6 s wait ends
            // before the window opens.
            EXPECT_GE(shownAfter, 1.0);
            EXPECT_LE(shownAfter, 2.05);
            EXPECT_TRUE(UI_Connect::Inst()->IsRealShow());
        }
        game->StopWaitServer(true);
        // No step lies between: stopping with true closes the overlay within the call.
        EXPECT_FALSE(Up());
        EXPECT_FALSE(UI_Connect::Inst()->IsRealShow());
        t.step();
    }
}

TEST_F(OverlaysTest, TheConnectOverlayStaysWhileEitherConnectionWaits) {
    WaitOn(game);
    chat->StartWaitServer(20, 3, QEVSocket::Action{});
    game->StopWaitServer(true);
    EXPECT_TRUE(Up()) << "the second connection still waits";
    chat->StopWaitServer(true);
    EXPECT_FALSE(Up());

    // Waits that end without asking it to close: the overlay tests every 5 s once it has been up 20 s.
    WaitOn(game);
    const double opened = GData::mGameSec;
    chat->StartWaitServer(20, 3, QEVSocket::Action{});
    t.stepFor(2.0);
    game->ForceStopWaitServer();
    chat->ForceStopWaitServer();
    double closedAfter = -1.0;
    // The 40 s cap ends the loop if the overlay never closes; closedAfter is then still -1 and the
    // lower bound below fails.
    while (closedAfter < 0.0 && GData::mGameSec - opened < 40.0) {
        t.step();
        if (!Up()) closedAfter = GData::mGameSec - opened;
    }
    EXPECT_GT(closedAfter, 20.0);
    EXPECT_LE(closedAfter, 27.0);
}

TEST_F(OverlaysTest, MarqueeScrollTimesFollowTheTextWidth) {
    struct Case {
        std::size_t units;
        int fontSize;
        float secs;
    };
    // The expected times fit max(units, 30) * fontSize / 100: 60 units at 24 give 14.4 s, while 10
    // and 29 units count as 30 and take 7.2 s.
    for (const Case c :
         {Case{30, 24, 7.2f}, Case{30, 30, 9.0f}, Case{10, 24, 7.2f}, Case{29, 24, 7.2f}, Case{60, 24, 14.4f}}) {
        EXPECT_FLOAT_EQ(UI_Marquees::ScrollSecs(c.units, c.fontSize), c.secs) << c.units << " at " << c.fontSize;
    }
}

TEST_F(OverlaysTest, MarqueeTextsScrollInTurnEachAfterASecondsPause) {
    UI_Marquees::AddShowText(u"");
    EXPECT_TRUE(UI_Marquees::TextList().empty());
    EXPECT_FALSE(UI_Marquees::IsExist()) << "an empty text shows nothing";

    const std::vector<std::u16string> texts = {u"Maintenance at noon.", u"A new event is open!",
                                               u"Thanks for playing."};
    for (const std::u16string& text : texts) UI_Marquees::AddShowText(text);
    ASSERT_TRUE(t.stepUntil([] { return UI_Marquees::Inst()->IsLoaded(); }, 30));
    engine::testkit::UiDriver ui(t, &UI_Marquees::Inst()->object());
    const std::string label = "UI_Marquees/G_Msg/L_Message";
    EXPECT_TRUE(UI_Marquees::IsShow());

    // When each text first moves: a second after it was put up, so 7.2 s of scrolling and that second after the
    // one before began to move.
    std::vector<std::u16string> order;
    std::vector<double> firstMove;
    engine::Vec3 last = ui.find(label)->transform().localPosition();
    std::u16string current;
    for (int frame = 0; frame < 40 * 50 && UI_Marquees::IsShow(); ++frame) {
        t.step();
        const std::u16string text = ui.text(label);
        const engine::Vec3 at = ui.find(label)->transform().localPosition();
        // A new text opens a new -1 entry. Its position is compared only from the next frame, so a
        // jump of the label in the frame of the change does not count as scrolling.
        if (text != current) {
            current = text;
            order.push_back(text);
            firstMove.push_back(-1.0);
        } else if (firstMove.back() < 0.0 && at.x != last.x) {
            firstMove.back() = engine::clock().time();
        }
        last = at;
    }
    EXPECT_EQ(order, texts);
    ASSERT_EQ(firstMove.size(), 3u);
    // Each text is shorter than 30 units, so it takes the 7.2 s minimum; with the one-second pause
    // the starts lie 8.2 s apart.
    for (std::size_t i = 1; i < firstMove.size(); ++i)
        EXPECT_NEAR(firstMove[i] - firstMove[i - 1], 7.2 + 1.0, 0.05) << i;
    // IsShow tells of the running strip, ExistAndVisible of the screen: only the first turns false
    // when the list runs out.
    EXPECT_FALSE(UI_Marquees::IsShow());
    EXPECT_TRUE(UI_Marquees::TextList().empty());
    t.stepFor(0.5);
    EXPECT_FLOAT_EQ(ui.alpha(label), 0.0f) << "the strip has faded out";
    EXPECT_TRUE(UI_Marquees::ExistAndVisible()) << "the screen itself stays";

    // A text that comes later fades the strip in again.
    UI_Marquees::AddShowText(u"Once more.");
    t.stepFor(0.5);
    EXPECT_TRUE(UI_Marquees::IsShow());
    EXPECT_EQ(ui.text(label), u"Once more.");
    EXPECT_GT(ui.alpha(label), 0.0f);
}

class OverlaysCaptureTest : public OverlaysTest {
protected:
    // Hands the base a capture backend in place of the null default, which the test needs for
    // saveCapture.
    OverlaysCaptureTest() : OverlaysTest(std::make_shared<engine::render::CaptureBackend>()) {}
};

TEST_F(OverlaysCaptureTest, TheConnectOverlayAndAMarquee) {
    UI_Marquees::AddShowText(u"Maintenance tonight from 02:00 to 04:00.");
    WaitOn(game);
    // Past the 2.05 s by which the label must have come up, so the picture is taken with overlay
    // and label together.
    t.stepFor(3.0);
    ASSERT_TRUE(UI_Connect::Inst()->IsRealShow());
    const std::string path = engine::testkit::saveCapture(*capture, "ui_connect_marquee");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
    game->StopWaitServer(true);
}

}  // namespace
