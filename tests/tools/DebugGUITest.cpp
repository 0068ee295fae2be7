/*
 * Drives the debug overlay in a test engine and checks its console, page sizes, input handling and
 * object inspector. The fixture raises the debug flag, adds one overlay, steps a frame and empties
 * the console, so that a test counts its lines from zero. Tests then write log lines, press
 * controls by their text, or tap and drag at screen points, and step frames before they look at
 * the outcome. They read it from the overlay's own fields and from the tree of drawn controls.
 */
#include "app/DLog.h"
#include "engine/core/Log.h"
#include "engine/devgui/Gui.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/testkit/CaptureLog.h"
#include "engine/testkit/FakeGui.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "live2d/L2DTouch.h"
#include "present/UICamera.h"
#include "tools/DebugGUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A figure's touch as the home reads it, a frame at a time: how many touches began on it.
class FigureTouchProbe : public engine::Component {
    ENGINE_COMPONENT(FigureTouchProbe, engine::Component)

public:
    L2DTouch* touch = nullptr;
    int began = 0;
    int dragged = 0;  // frames the figure was dragged on

protected:
    void update() override {
        // Called first, so that the two flags read below are those of this frame.
        touch->ProcessTouches();
        if (touch->mCurrentTouch.touchBegan) ++began;
        if (touch->mCurrentTouch.draging) ++dragged;
    }
};

class DebugOverlay : public ::testing::Test {
protected:
    // The members are built before this body runs: the engine first, the saved flag last. The
    // objects below therefore have an engine to live in, and the flag is kept before it is raised.
    DebugOverlay() : saved_(DLog::mIsDebug) {
        DLog::mIsDebug = true;
        overlay = engine::scene::createObject("Main")->addComponent<DebugGUI>();
        t.step();
        // What the engine logged while starting is not the tests' own lines.
        overlay->mLog.clear();
        // The count and the cut index describe the log's text, so they go back to zero together
        // with it.
        overlay->mLogCount = 0;
        overlay->mLogCutIdx = 0;
    }
    // The flag is static and would carry over into the next test.
    ~DebugOverlay() override { DLog::mIsDebug = saved_; }

    // The console's lines, oldest first.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const std::string text = engine::text::toUtf8(overlay->mLog);
        std::size_t at = 0;
        while ((at = text.find('\n', at)) != std::string::npos) {
            const std::size_t next = text.find('\n', at + 1);
            lines.push_back(text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
            at = next;
        }
        return lines;
    }
    static std::string Line(int n) { return "line " + std::to_string(n); }
    void Write(int from, int to) {
        for (int i = from; i <= to; ++i) DLog::Log(nullptr, "line {0}", i);
    }
    // Checks the count and both ends, not the lines between. The ASSERT leaves this helper before
    // front() and back() could be called on an empty vector, but the calling test goes on.
    void ExpectLines(int first, int last) {
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(last - first + 1));
        EXPECT_EQ(lines.front(), Line(first));
        EXPECT_EQ(lines.back(), Line(last));
    }

    engine::testkit::TestEngine t;
    DebugGUI* overlay = nullptr;

private:
    bool saved_;
};

TEST_F(DebugOverlay, TheLogKeepsAHundredLinesThenDropsTheOldestFiftyAtATime) {
    struct Case {
        int upTo;  // lines written so far, counted from 1
        int first;
        int last;
    };
    const Case cases[] = {{100, 1, 100}, {101, 51, 101}, {151, 51, 151}, {152, 102, 152}};
    // The cases build on one console in rising order; each writes just the lines added since the
    // case before, such as 102 to 151 for the third.
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upTo);
        Write(written + 1, c.upTo);
        written = c.upTo;
        ExpectLines(c.first, c.last);
    }
    EXPECT_EQ(overlay->mLog.substr(0, 9), u"\nline 102") << "each line comes after a line break";
}

TEST_F(DebugOverlay, TheGameSLogLinesReachTheConsoleBesideTheSink) {
    engine::testkit::CaptureLog sink;
    engine::setLogSink(&sink);
    engine::log(engine::LogLevel::Warning, "AudioSys", "no sound 7");
    engine::logf(engine::LogLevel::Info, "Main", "stopped after {} frames", 12);
    EXPECT_EQ(Lines().size(), 2u) << engine::text::toUtf8(overlay->mLog);
    // An engine line shows a level letter and its tag in brackets before the text. Lines written
    // through DLog::Log with a null first argument, as in Write, come without that prefix.
    EXPECT_EQ(overlay->mLog, u"\n[W] (AudioSys) no sound 7\n[I] (Main) stopped after 12 frames");
    EXPECT_TRUE(sink.contains(engine::LogLevel::Warning, "no sound 7")) << "the sink still gets every line";

    // The overlay gone, its console takes nothing more.
    engine::scene::destroy(&overlay->object());
    t.step();
    engine::log(engine::LogLevel::Warning, "AudioSys", "after");
    EXPECT_TRUE(sink.contains(engine::LogLevel::Warning, "after"));
    // The sink is a local of this test, so the engine must let go of its address before the test
    // returns.
    engine::setLogSink(nullptr);
}

TEST_F(DebugOverlay, ClearEmptiesTheLogAndTheCutIsTakenAgainAtTheFiftiethNewLine) {
    overlay->SetUIMode(DebugGUIMode::ShowLog);
    Write(1, 70);
    engine::testkit::FakeGui::press(u"Clear");
    t.step();
    EXPECT_TRUE(overlay->mLog.empty());
    EXPECT_EQ(overlay->mLogCount, 0);

    Write(1, 50);
    ExpectLines(1, 50);
    Write(51, 100);
    ExpectLines(1, 100);
    Write(101, 101);
    ExpectLines(51, 101);
}

TEST_F(DebugOverlay, PagesTakeTheirSizesAndTheWindowKeepsItsPlace) {
    EXPECT_EQ(overlay->mWindowRect.x, 140);
    EXPECT_EQ(overlay->mWindowRect.y, 1);
    struct Case {
        DebugGUIMode mode;
        float width;
        float height;
    };
    // The last two values, 7 and -1, name no page. They are still stored as the mode, but the
    // window takes the same 230 by 120 as the frame-rate page.
    const Case cases[] = {{DebugGUIMode::DebugGUI, 320, 850},
                          {DebugGUIMode::GoldenFinger, 350, 740},
                          {DebugGUIMode::ShowLog, 320, 640},
                          {DebugGUIMode::ModelAnimMonitor, 320, 400},
                          {DebugGUIMode::UIList, 320, 700},
                          {DebugGUIMode::UIState, 450, 640},
                          {DebugGUIMode::FPS, 230, 120},
                          {static_cast<DebugGUIMode>(7), 230, 120},
                          {static_cast<DebugGUIMode>(-1), 230, 120}};
    // Moved away from its starting place at 140,1, so that a page change that put the window back
    // there would show.
    overlay->mWindowRect.x = 20;
    overlay->mWindowRect.y = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        overlay->SetUIMode(c.mode);
        EXPECT_EQ(overlay->mUIMode, c.mode);
        EXPECT_EQ(overlay->mWindowRect.width, c.width);
        EXPECT_EQ(overlay->mWindowRect.height, c.height);
        EXPECT_EQ(overlay->mWindowRect.x, 20);
        EXPECT_EQ(overlay->mWindowRect.y, 300);
    }
}

TEST_F(DebugOverlay, TheFrameRateButtonOpensTheListAndClosesItFromAnyPage) {
    // Real time at a steady 50 frames a second; the reading is "FPS : " with one decimal.
    t.step(20);
    const std::string tree = engine::testkit::FakeGui::dump();
    // The text searched for stops after the width, so the window's height is left open here.
    EXPECT_NE(tree.find("Window \"DebugGUI\" 140,1 230x"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Button \"FPS : 50.0\""), std::string::npos) << tree;

    // A tap on the button, where a person sees it.
    const engine::devgui::Node* fps = engine::testkit::FakeGui::find(u"FPS : 50.0");
    ASSERT_NE(fps, nullptr);
    // GUI y runs down from the top and input y runs up from the bottom of a screen 1280 high. With
    // the button's top at GUI y 23, the tap 20 inside it lands at 1280 - 43 = 1237.
    t.input().tap(fps->rect.x + 20, 1280.0f - (fps->rect.y + 20));
    t.step(3);
    EXPECT_EQ(overlay->mUIMode, DebugGUIMode::DebugGUI) << engine::testkit::FakeGui::dump();
    EXPECT_EQ(overlay->mWindowRect.width, 320);
    EXPECT_NE(engine::testkit::FakeGui::find(u"Golden Finger"), nullptr);
    EXPECT_NE(engine::testkit::FakeGui::find(u"danger"), nullptr) << "the picture may be missing, the button is not";

    engine::testkit::FakeGui::press(u"Show Log");
    t.step(2);
    EXPECT_EQ(overlay->mUIMode, DebugGUIMode::ShowLog);
    engine::testkit::FakeGui::press(u"Debug UI");
    t.step(2);
    // The button is looked up by its whole text, so this press relies on the reading still being
    // exactly 50.0.
    engine::testkit::FakeGui::press(u"FPS : 50.0");
    t.step(2);
    EXPECT_EQ(overlay->mUIMode, DebugGUIMode::FPS);
    EXPECT_EQ(overlay->mWindowRect.width, 230);
}

TEST_F(DebugOverlay, ATouchOnAnOverlayControlReachesNoFigureBelow) {
    engine::SceneObject* figure = engine::scene::createObject("Figure");
    auto* probe = figure->addComponent<FigureTouchProbe>();
    probe->touch = figure->addComponent<L2DTouch>();
    // The folded window spans GUI x 140-370, y 1-121; its button GUI y 23-83. Screen y is 1280 less GUI y.
    struct Case {
        const char* where;
        float x, y;
        int began;
    };
    // All three points share x 250, inside the window's 140 to 370. GUI y 400 is below the
    // window's lower edge at 121, 110 is inside the window but below the button, and 50 is on the
    // button.
    const Case cases[] = {{"below the window", 250, 1280 - 400, 1},
                          {"on the window's empty part", 250, 1280 - 110, 1},
                          {"on the frame-rate button", 250, 1280 - 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Folds the window again for each case, so that the given points keep their meaning. The
        // count is zeroed after the frames that follow, just before the tap.
        overlay->SetUIMode(DebugGUIMode::FPS);
        t.step(2);
        probe->began = 0;
        t.input().tap(c.x, c.y);
        t.step(3);
        EXPECT_EQ(probe->began, c.began);
    }
    EXPECT_EQ(overlay->mUIMode, DebugGUIMode::DebugGUI) << "the button still took its tap";
}

// A drag belongs to the game unless it starts on one of the overlay's own controls: one starting below the window
// or on its empty part drags the figure and the screen's widget below; one starting on the frame-rate button
// reaches neither.
TEST_F(DebugOverlay, ADragOnTheOverlaysEmptyPartReachesTheGameAndOneOnItsControlsDoesNot) {
    engine::SceneObject* figure = engine::scene::createObject("Figure");
    auto* probe = figure->addComponent<FigureTouchProbe>();
    probe->touch = figure->addComponent<L2DTouch>();
    engine::SceneObject& uiRoot = UICamera::CameraFor2DUI()->object();
    engine::SceneObject* screen = engine::scene::createObject("Screen", &uiRoot);
    // The widget takes the UI root's layer and a collider of the whole 720 by 1280 screen, so that
    // a widget lies beneath each of the starting points.
    screen->setLayer(uiRoot.layer());
    screen->addComponent<engine::Panel>();
    screen->addComponent<engine::BoxCollider>()->size = {720, 1280, 0};
    int widgetDrags = 0;
    engine::EventListener::get(*screen).onDrag = [&](engine::SceneObject*, engine::Vec2) { ++widgetDrags; };
    struct Case {
        const char* where;
        float x, y;
        bool reaches;
    };
    const Case cases[] = {{"below the window", 250, 1280 - 400, true},
                          {"on the window's empty part", 250, 1280 - 110, true},
                          {"on the frame-rate button", 250, 1280 - 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        overlay->SetUIMode(DebugGUIMode::FPS);
        // The cases are fixed screen points measured against a window at 140,1, so the window is
        // set there before each drag.
        overlay->mWindowRect.x = 140;
        overlay->mWindowRect.y = 1;
        t.step(2);
        probe->dragged = 0;
        widgetDrags = 0;
        // The path goes 300 down the screen. From the button it runs from GUI y 50 to 350, past
        // the window's edge at 121, so the release is off the button and opens no list.
        t.input().drag({c.x, c.y}, {c.x, c.y - 300}, 10);
        t.step(14);
        EXPECT_EQ(probe->dragged > 0, c.reaches) << probe->dragged;
        EXPECT_EQ(widgetDrags > 0, c.reaches) << widgetDrags;
    }
    EXPECT_EQ(overlay->mUIMode, DebugGUIMode::FPS) << "a drag off the button is no click";
}

// The inspector over a small UI: a screen under the UI camera with a panel and a sprite in it.
TEST_F(DebugOverlay, TheInspectorFindsAChildByItsTrimmedPathAndListsItsComponents) {
    using engine::testkit::FakeGui;
    engine::SceneObject& uiRoot = UICamera::CameraFor2DUI()->object();
    engine::SceneObject* screen = engine::scene::createObject("ScreenA", &uiRoot);
    engine::SceneObject* panel = engine::scene::createObject("Panel", screen);
    engine::SceneObject* icon = engine::scene::createObject("Icon", panel);
    icon->addComponent<engine::Sprite>()->setSpriteName("gem");
    icon->addComponent<engine::Label>()->setText(u"12");
    overlay->SetUIMode(DebugGUIMode::UIList);
    t.step();
    FakeGui::press(u"ScreenA");
    t.step(2);
    ASSERT_EQ(overlay->mUIMode, DebugGUIMode::UIState) << FakeGui::dump();
    EXPECT_NE(FakeGui::find(u"UI Name : ScreenA"), nullptr) << FakeGui::dump();

    // The text goes into the page's first field and a frame passes before the press, so that the
    // search uses the new path. The frames after it redraw the page with the result.
    const auto findChild = [&](std::u16string_view path) {
        FakeGui::setField(0, path);
        t.step();
        FakeGui::press(u"FindChild");
        t.step(2);
    };
    findChild(u"  Panel/Icon ");
    EXPECT_EQ(overlay->mFindStr, u"Panel/Icon");
    EXPECT_EQ(overlay->mFindChild.get(), icon);
    // The Transform comes first without having been added; the others follow in the order they
    // were added above.
    EXPECT_NE(FakeGui::find(u"Component0 : Transform"), nullptr) << FakeGui::dump();
    EXPECT_NE(FakeGui::find(u"Component1 : Sprite"), nullptr);
    EXPECT_NE(FakeGui::find(u"Component2 : Label"), nullptr);
    EXPECT_EQ(FakeGui::find(u"SpriteName : gem"), nullptr) << "only the expanded component shows its rows";

    // The sprite's "..." (the second of the page), tapped where it shows.
    const std::vector<engine::devgui::Node>& tree = engine::devgui::gui().tree();
    std::vector<const engine::devgui::Node*> more;
    for (std::size_t n = 0; n < engine::devgui::gui().nodeCount(); ++n)
        if (tree[n].text == u"...") more.push_back(&tree[n]);
    // There is one "..." for each of the three components, so index 1 belongs to Component1, the
    // sprite.
    ASSERT_EQ(more.size(), 3u);
    t.input().tap(more[1]->shown.x + 10, 1280.0f - (more[1]->shown.y + 10));
    t.step(3);
    EXPECT_NE(FakeGui::find(u"SpriteName : gem"), nullptr) << FakeGui::dump();
    EXPECT_NE(FakeGui::find(u"IsEnable : True"), nullptr);
    EXPECT_EQ(FakeGui::find(u"LabelText : 12"), nullptr);

    // FindChild again collapses it; a blank or unknown path clears the result.
    findChild(u"Panel/Icon");
    EXPECT_EQ(FakeGui::find(u"SpriteName : gem"), nullptr);
    for (std::u16string_view path : {u"   ", u"Panel/Nope"}) {
        // A good search comes first in each round, so that the null checked below is the doing of
        // the blank or unknown path and not left from the round before.
        findChild(u"Panel/Icon");
        findChild(path);
        EXPECT_EQ(overlay->mFindChild.get(), nullptr);
        EXPECT_EQ(FakeGui::find(u"Component0 : Transform"), nullptr);
    }

    // The shown screen destroyed: the page holds its "UI List" button alone.
    engine::scene::destroy(screen);
    t.step(2);
    EXPECT_EQ(FakeGui::find(u"UI Name : ScreenA"), nullptr) << FakeGui::dump();
    FakeGui::press(u"UI List");
    t.step(2);
    EXPECT_EQ(overlay->mUIMode, DebugGUIMode::UIList);
    // The sizes test gets a height of 700 for this page from SetUIMode, while the button leads to
    // 850: the height depends on how the page is reached.
    EXPECT_EQ(overlay->mWindowRect.height, 850);
}

}  // namespace
