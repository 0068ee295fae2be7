#include "engine/devgui/Gui.h"
#include "engine/render/Overlay.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeGui.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::devgui {
namespace {

// Declares a window with a button, a field, a slider and a scroll view of ten buttons in every overlay pass and
// keeps what the controls returned, as a tool does.
class DevPanel : public Component {
    ENGINE_COMPONENT(DevPanel, Component)

public:
    Rect rect{100, 100, 300, 400};
    int clicks = 0;
    int rowClicks = 0;
    std::u16string field = u"ab";
    float slider = 0.0f;
    Vec2 scroll;

private:
    void onOverlay() override {
        Gui& g = gui();
        rect = g.window(0, rect, u"Panel", [&] {
            if (g.button(u"Go", 0, 60)) ++clicks;
            field = g.textField(field, 40);
            slider = g.horizontalSlider(slider, 0, 10);
            scroll = g.scrollView(scroll, [&] {
                for (int i = 0; i < 10; ++i) {
                    if (g.button(u"Row", 0, 60)) ++rowClicks;
                }
            });
        });
    }
};

class DevGui : public ::testing::Test {
protected:
    DevGui() {
        panel = scene::createObject("panel")->addComponent<DevPanel>();
        t.step();
    }
    // GUI pixels (y down) to the input's screen pixels (y up).
    static Vec2 at(float x, float y) { return {x, 1280.0f - y}; }

    testkit::TestEngine t;
    DevPanel* panel = nullptr;
};

TEST_F(DevGui, APassRecordsItsControlTree) {
    // The window grows to its content: 22 title, 60 + 40 + 20 above a scroll view of the rest, 6 padding.
    EXPECT_EQ(gui().dump(),
              "Window \"Panel\" 100,100 300x400\n"
              "  Button \"Go\" 106,122 288x60\n"
              "  TextField \"ab\" 106,186 288x40\n"
              "  Slider 106,230 288x20 =0\n"
              "  ScrollView 106,254 288x240 =0\n"
              "    Button \"Row\" 106,254 272x60\n"
              "    Button \"Row\" 106,318 272x60\n"
              "    Button \"Row\" 106,382 272x60\n"
              "    Button \"Row\" 106,446 272x60\n"
              "    Button \"Row\" 106,510 272x60\n"
              "    Button \"Row\" 106,574 272x60\n"
              "    Button \"Row\" 106,638 272x60\n"
              "    Button \"Row\" 106,702 272x60\n"
              "    Button \"Row\" 106,766 272x60\n"
              "    Button \"Row\" 106,830 272x60\n");
    // Headless the pass still paints: boxes and glyph runs reach the overlay's record.
    EXPECT_FALSE(render::overlay().calls().empty());
}

TEST_F(DevGui, ATapClicksOnceAndADragMovesTheWholeWindow) {
    t.input().tap(at(200, 150));
    t.step(3);
    EXPECT_EQ(panel->clicks, 1);

    // A press on the title (no control there) drags the window; the window keeps its size.
    t.input().press(at(120, 105));
    t.step();
    t.input().moveTo(at(170, 305), 4);
    t.step(4);
    t.input().release();
    t.step(2);
    EXPECT_EQ(panel->rect.x, 150);
    EXPECT_EQ(panel->rect.y, 300);
    EXPECT_EQ(panel->rect.width, 300);
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_NE(gui().dump().find("Button \"Go\" 156,322"), std::string::npos) << gui().dump();

    // A press that begins on a button and drags away does not drag the window.
    t.input().press(at(200, 340));
    t.step();
    t.input().moveTo(at(400, 600), 3);
    t.step(3);
    t.input().release();
    t.step(2);
    EXPECT_EQ(panel->rect.x, 150);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(DevGui, ScrollViewsFollowADragTheWheelAndStopAtTheirEnd) {
    // Content 10 x 64 - 4 = 636 high in a 240 high view: at most 396.
    t.input().press(at(200, 450));
    t.step();
    t.input().moveTo(at(200, 350), 5);
    t.step(5);
    t.input().release();
    t.step(2);
    EXPECT_EQ(panel->scroll.y, 100);
    EXPECT_EQ(panel->rowClicks, 0) << "a drag is no click";

    t.input().wheel(at(200, 400), -20);
    t.step(2);
    EXPECT_EQ(panel->scroll.y, 396);
    EXPECT_NE(gui().dump().find("ScrollView 106,254 288x240 =396"), std::string::npos) << gui().dump();

    // Scrolled to the end, the last row sits at the view's bottom and a tap on it clicks it.
    t.input().tap(at(200, 470));
    t.step(3);
    EXPECT_EQ(panel->rowClicks, 1);
    // Rows scrolled out of the view take no taps: above the view is the slider, not a row.
    t.input().tap(at(200, 240));
    t.step(3);
    EXPECT_EQ(panel->rowClicks, 1);
}

TEST_F(DevGui, FieldsTakeTypedTextWhileSelectedAndSlidersFollowThePointer) {
    t.input().tap(at(200, 200));
    t.step(2);
    t.input().type(u"12");
    t.step();
    t.input().key(Key::Backspace);
    t.step();
    t.input().type(u"3");
    t.step();
    EXPECT_EQ(panel->field, u"ab13");
    t.input().key(Key::Return);
    t.step();
    t.input().type(u"x");
    t.step();
    EXPECT_EQ(panel->field, u"ab13") << "Return leaves the field";

    testkit::FakeGui::setField(0, u"set");
    t.step();
    EXPECT_EQ(panel->field, u"set");

    // A quarter of the slider's 288 pixels.
    t.input().press(at(106 + 72, 240));
    t.step();
    EXPECT_FLOAT_EQ(panel->slider, 2.5f);
    t.input().moveTo(at(1000, 240), 2);
    t.step(2);
    t.input().release();
    t.step();
    EXPECT_FLOAT_EQ(panel->slider, 10.0f);
    EXPECT_NE(gui().dump().find("Slider 106,230 288x20 =10"), std::string::npos) << gui().dump();
}

// The glyphs of the last overlay pass, a line a run: each glyph's character and top-left corner.
std::string GlyphRuns() {
    std::string out;
    const render::Overlay& o = render::overlay();
    for (const render::Overlay::Call& call : o.calls()) {
        for (std::uint32_t i = call.firstGlyph; i < call.firstGlyph + call.glyphCount; ++i) {
            const render::GlyphQuad& q = o.glyphs()[i];
            out += static_cast<char>(q.codePoint);
            out += '@' + std::to_string(q.corners[1].x) + ',' + std::to_string(q.corners[1].y) + ' ';
        }
        if (call.glyphCount > 0) out += '\n';
    }
    return out;
}

// Texts shown again as they were are painted from the last pass's glyphs; each change must still come through as
// a fresh layout of the pass would paint it.
TEST_F(DevGui, TextPaintedAgainIsWhatAFreshLayoutPaints) {
    const std::string first = GlyphRuns();
    ASSERT_NE(first.find("G@"), std::string::npos) << first;
    t.step();
    EXPECT_EQ(GlyphRuns(), first);

    const std::function<void()> changes[] = {
        [&] { panel->field = u"abc"; },
        [&] { panel->rect.x += 50; },
        [&] { panel->scroll.y = 30; },
        [&] { panel->field.clear(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        t.step();
        const std::string painted = GlyphRuns();
        EXPECT_NE(painted, first);
        // A developer GUI that has drawn nothing yet lays every text out.
        startGui();
        t.step();
        EXPECT_EQ(GlyphRuns(), painted);
    }
}

TEST_F(DevGui, FakePressClicksTheButtonOfThatTextOnce) {
    testkit::FakeGui::press(u"Go");
    t.step();
    EXPECT_EQ(panel->clicks, 1);
    t.step();
    EXPECT_EQ(panel->clicks, 1);
    ASSERT_NE(testkit::FakeGui::find(u"Go"), nullptr);
    EXPECT_EQ(testkit::FakeGui::find(u"Go")->kind, Kind::Button);
}

}  // namespace
}  // namespace engine::devgui
