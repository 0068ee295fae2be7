#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

// Labels drawn with the client's font over a dark button, captured from a camera where one unit is one pixel and
// the origin is the frame's centre.
class LabelCaptureTest : public ::testing::Test {
protected:
    static constexpr int kW = 320;
    static constexpr int kH = 96;

    LabelCaptureTest() {
        auto* cam = scene::createObject("cam")->addComponent<Camera>();
        cam->orthographicSize = kH / 2;
        cam->backgroundColor = Color(0, 0, 0, 1);
        root = scene::createObject("panel");
        root->addComponent<Panel>();
    }
    void SetUp() override {
        if (!render::installedFont()) GTEST_SKIP() << "the client's font is not installed (scripts/setup)";
    }

    static AssetRef<render::Texture2D> navy() {
        auto t = render::Texture2D::create(1, 1, static_cast<int>(render::TextureFormat::RGBA32), false);
        const std::uint8_t bytes[] = {0, 0, 96, 255};
        t->loadRawData(bytes, 4);
        return AssetRef<render::Texture2D>::make("navy", t);
    }

    // The rows (from the top, y down) of the first and last pixel of ink: any pixel with red in it.
    std::pair<int, int> inkRows() const {
        const render::Image* frame = capture->lastFrame();
        int first = -1, last = -1;
        for (int y = 0; frame && y < frame->height; ++y)
            for (int x = 0; x < frame->width; ++x)
                if (frame->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame->width) +
                                 static_cast<std::size_t>(x)) *
                                4] > 40) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }

    std::shared_ptr<render::CaptureBackend> capture = std::make_shared<render::CaptureBackend>();
    testkit::TestEngine t{[this](EngineConfig& c) {
        c.renderBackend = capture;
        c.screenWidth = kW;
        c.screenHeight = kH;
        c.loadFont = true;
    }};
    SceneObject* root = nullptr;
};

TEST_F(LabelCaptureTest, AOneLineLabelReadsCentredInATallerButton) {
    struct Case {
        const char* capture;
        std::u16string text;
        int buttonHeight;
    };
    // Words of the screens' buttons without ascenders above the capitals or descenders, which the font's ascent and
    // descent centre exactly.
    const Case cases[] = {
        {"label_centred_ok", u"OK", 48},
        {"label_centred_reset", u"Reset", 48},
        {"label_centred_on", u"ON", 56},
        {"label_centred_get", u"Get", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capture);
        SceneObject* button = scene::createObject(c.capture, root);
        auto* back = button->addComponent<TextureWidget>();
        back->mainTexture = navy();
        back->setSize(200, c.buttonHeight);
        auto* label = scene::createObject("Label", button)->addComponent<Label>();
        label->setSize(200, c.buttonHeight);
        label->setDepth(1);
        label->setFontSize(24);
        label->setAlignment(TextAlignment::Center);
        label->setText(c.text);
        t.step();
        ASSERT_FALSE(testkit::saveCapture(*capture, c.capture).empty());
        const auto [first, last] = inkRows();
        ASSERT_GE(first, 0) << "no ink";
        // The button spans rows kH/2 - h/2 to kH/2 + h/2 - 1.
        const int top = first - (kH - c.buttonHeight) / 2;
        const int bottom = (kH + c.buttonHeight) / 2 - 1 - last;
        EXPECT_GT(top, 0);
        EXPECT_GT(bottom, 0);
        EXPECT_LE(std::abs(top - bottom), 1) << "top margin " << top << ", bottom margin " << bottom;
        scene::world().destroyImmediate(*button);
    }
}

}  // namespace
}  // namespace engine
