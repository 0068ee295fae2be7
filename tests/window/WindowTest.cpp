// The real window, run under a virtual X display (see run_window_test.sh): what the window shows is read back
// and compared with the capture of the same frame, SDL's events reach the engine's input, and closing the
// window ends the run cleanly.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlAudio.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

std::unique_ptr<SdlWindow> openWindow() {
    std::string error;
    auto window = SdlWindow::open("window test", kWidth, kHeight, &error, WindowRequest{1.0f, {}});
    EXPECT_TRUE(window) << error;
    return window;
}

DrawItem quad(float x0, float y0, float x1, float y1, Color32 c, const Texture2D* texture = nullptr) {
    DrawItem item;
    item.texture = texture;
    item.vertices = {
        {{x0, y0, 0}, {0, 0}, c}, {{x0, y1, 0}, {0, 1}, c}, {{x1, y1, 0}, {1, 1}, c}, {{x1, y0, 0}, {1, 0}, c}};
    item.indices = {0, 1, 2, 2, 3, 0};
    return item;
}

// A frame with a bit of everything: a gradient texture, blending, a soft clip, a triangle and text.
std::vector<DrawItem> sampleFrame(const Texture2D* gradient) {
    std::vector<DrawItem> items;
    items.push_back(quad(0, 0, kWidth, kHeight, {255, 255, 255, 255}, gradient));
    items.push_back(quad(10, 10, 60, 40, {255, 0, 0, 140}));
    DrawItem clipped = quad(30, 20, 90, 60, {0, 0, 255, 255});
    clipped.clips[0].region = {35, 25, 50, 30};
    clipped.clips[0].softness = {6, 6};
    clipped.clipCount = 1;
    items.push_back(clipped);
    DrawItem tri;
    tri.vertices = {{{5, 50, 0}, {}, {0, 255, 0, 255}},
                    {{25, 62, 0}, {}, {255, 255, 0, 255}},
                    {{30, 45, 0}, {}, {0, 255, 255, 200}}};
    items.push_back(tri);
    DrawItem text;
    text.kind = DrawKind::Glyphs;
    text.effect = LabelEffect::Outline;
    const char32_t chars[] = {U'中', U'A', U'b'};
    float x = 40;
    for (char32_t c : chars) {
        const float adv = c < 0x100 ? 8.0f : 16.0f;
        GlyphQuad g;
        g.codePoint = c;
        g.corners = {Vec3{x, 4, 0}, Vec3{x, 20, 0}, Vec3{x + adv, 20, 0}, Vec3{x + adv, 4, 0}};
        g.size = 16;
        g.color = {255, 255, 255, 255};
        g.flags = GlyphQuad::Underline;
        text.glyphs.push_back(g);
        x += adv;
    }
    items.push_back(text);
    return items;
}

TEST(WindowTest, TheWindowShowsExactlyTheCapturedFrame) {
    auto window = openWindow();
    ASSERT_TRUE(window);
    auto gradient = Texture2D::create(16, 16, static_cast<int>(TextureFormat::RGBA32), false);
    for (int i = 0; i < 256; ++i) {
        std::uint8_t* p = gradient->rawData().data() + i * 4;
        p[0] = static_cast<std::uint8_t>((i % 16) * 16), p[1] = static_cast<std::uint8_t>((i / 16) * 16), p[2] = 80,
        p[3] = 255;
    }
    const std::vector<DrawItem> items = sampleFrame(gradient.get());
    std::vector<const DrawItem*> list;
    for (const DrawItem& i : items) list.push_back(&i);
    const CameraView view = CameraView::screenPixels(kWidth, kHeight);

    CaptureBackend capture;
    for (Backend* b : {static_cast<Backend*>(window.get()), static_cast<Backend*>(&capture)}) {
        b->beginFrame({kWidth, kHeight, 1});
        b->drawList(view, list);
        b->endFrame();
    }
    const Image shown = window->readBack();
    ASSERT_EQ(shown.width, kWidth);
    ASSERT_EQ(shown.height, kHeight);
    ASSERT_NE(capture.lastFrame(), nullptr);
    EXPECT_TRUE(shown.rgba == capture.lastFrame()->rgba);
    EXPECT_TRUE(window->lastFrame()->rgba == capture.lastFrame()->rgba);
}

// A frame that changed one item sends only what it drew again to the window, and the window still shows the whole
// frame; a frame that changed nothing draws nothing.
TEST(WindowTest, AChangedPartReachesTheWindowInPlace) {
    auto window = openWindow();
    ASSERT_TRUE(window);
    std::vector<DrawItem> items = sampleFrame(nullptr);
    const CameraView view = CameraView::screenPixels(kWidth, kHeight);
    CaptureBackend capture;
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 1) items[1] = quad(50, 30, 70, 55, {0, 255, 0, 200});
        std::vector<const DrawItem*> list;
        for (const DrawItem& i : items) list.push_back(&i);
        for (Backend* b : {static_cast<Backend*>(window.get()), static_cast<Backend*>(&capture)}) {
            b->beginFrame({kWidth, kHeight, frame + 1});
            b->drawList(view, list);
            b->endFrame();
        }
    }
    EXPECT_TRUE(window->lastDamage().empty());
    const Image shown = window->readBack();
    ASSERT_EQ(shown.width, kWidth);
    EXPECT_TRUE(shown.rgba == capture.lastFrame()->rgba);
}

// A window of another size takes the changed part scaled in place: after a frame that changed one item, it shows
// what a window given the last frame whole shows, and the part sent was less than the whole canvas.
TEST(WindowTest, AChangedPartScaledMeetsTheRestWithoutASeam) {
    std::string error;
    auto partly = SdlWindow::open("window test", kWidth, kHeight, &error, WindowRequest{0.7f, {}});
    ASSERT_TRUE(partly) << error;
    auto whole = SdlWindow::open("window test", kWidth, kHeight, &error, WindowRequest{0.7f, {}});
    ASSERT_TRUE(whole) << error;
    std::vector<DrawItem> items = sampleFrame(nullptr);
    const CameraView view = CameraView::screenPixels(kWidth, kHeight);
    auto drawInto = [&](Backend& b, int frame) {
        std::vector<const DrawItem*> list;
        for (const DrawItem& i : items) list.push_back(&i);
        b.beginFrame({kWidth, kHeight, frame});
        b.drawList(view, list);
        b.endFrame();
    };
    drawInto(*partly, 1);
    items[1] = quad(50, 30, 70, 55, {0, 255, 0, 200});
    drawInto(*partly, 2);
    std::int64_t sent = 0;
    for (const PixelRect& r : partly->lastDamage()) sent += r.area();
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, kWidth * kHeight);
    drawInto(*whole, 1);
    const Image a = partly->readBack();
    const Image b = whole->readBack();
    ASSERT_EQ(a.width, 67);
    ASSERT_EQ(a.height, 45);
    EXPECT_TRUE(a.rgba == b.rgba);
}

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

TEST(WindowTest, EventsBecomeTheEnginesInput) {
    auto window = openWindow();
    ASSERT_TRUE(window);
    window->beginFrame({kWidth, kHeight, 1});
    window->endFrame();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 14;
    push(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 20;
    e.motion.y = 24;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 20;
    e.button.y = 24;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "中a");
    push(e);

    InputQueue queue;
    EXPECT_TRUE(window->pumpEvents(queue));
    using K = InputQueue::EventKind;
    std::vector<std::string> seen;
    for (const InputQueue::Event& ev : queue.events()) {
        switch (ev.kind) {
            case K::TouchUp: seen.push_back("up " + std::to_string(ev.id)); break;
            case K::TouchDown:
            case K::TouchMove:
                seen.push_back((ev.kind == K::TouchDown ? "down " : "move ") + std::to_string(ev.id) + " " +
                               std::to_string(static_cast<int>(ev.position.x)) + "," +
                               std::to_string(static_cast<int>(ev.position.y)));
                break;
            case K::KeyDown: seen.push_back("key " + std::string(keyName(ev.key))); break;
            case K::Text: seen.push_back(ev.text == u"中a" ? "text ok" : "text wrong"); break;
            default: seen.push_back("other");
        }
    }
    // Screen positions have y up: 14 pixels from the top of a 64-pixel window is y = 50.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 10,50", "move 0 20,40", "move 0 20,40", "up 0", "key Escape",
                                              "text ok"}));
}

// A window of another size and aspect than the canvas: the canvas shows scaled and letterboxed, the capture keeps
// the canvas size, and the pointer comes back in canvas pixels; a press on the bars touches nothing.
TEST(WindowTest, AWindowOfAnotherSizeLetterboxesTheCanvasAndMapsThePointerBack) {
    std::string error;
    auto window = SdlWindow::open("window test", kWidth, kHeight, &error, WindowRequest{0.0f, {192, 256}});
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->windowSize(), (WindowSize{192, 256}));
    CaptureBackend capture;
    std::vector<DrawItem> items{quad(0, 0, kWidth, kHeight, {255, 0, 0, 255})};
    std::vector<const DrawItem*> list{&items[0]};
    for (Backend* b : {static_cast<Backend*>(window.get()), static_cast<Backend*>(&capture)}) {
        b->beginFrame({kWidth, kHeight, 1});
        b->drawList(CameraView::screenPixels(kWidth, kHeight), list);
        b->endFrame();
    }
    ASSERT_NE(window->lastFrame(), nullptr);
    EXPECT_EQ(window->lastFrame()->width, kWidth) << "the capture stays at the canvas size";
    const Image shown = window->readBack();
    ASSERT_EQ(shown.width, 192);
    ASSERT_EQ(shown.height, 256);
    // Twice the canvas: 192 x 128, centred with 64-pixel bars above and below.
    auto pixel = [&](int x, int y) { return shown.rgba[(static_cast<std::size_t>(y) * 192 + x) * 4]; };
    EXPECT_EQ(pixel(96, 30), 0) << "bar";
    EXPECT_EQ(pixel(96, 128), 255) << "canvas";
    EXPECT_EQ(pixel(96, 225), 0) << "bar";

    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const int y : {30, 64 + 28}) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 20;
        e.button.y = y;
        push(e);
    }
    InputQueue queue;
    EXPECT_TRUE(window->pumpEvents(queue));
    ASSERT_EQ(queue.events().size(), 1u) << "the press on the bar is dropped";
    EXPECT_EQ(queue.events()[0].position.x, 10.0f);
    EXPECT_EQ(queue.events()[0].position.y, 50.0f) << "14 canvas pixels from the top of 64, y up";
}

class QuitProbe : public Component {
    ENGINE_COMPONENT(QuitProbe, Component)
public:
    static inline int quits = 0;
    void onApplicationQuit() override { ++quits; }
};

TEST(WindowTest, ClosingTheWindowQuitsCleanly) {
    std::shared_ptr<SdlWindow> window = openWindow();
    ASSERT_TRUE(window);
    testkit::TestEngine t([&](EngineConfig& c) {
        c.renderBackend = window;
        c.screenWidth = kWidth;
        c.screenHeight = kHeight;
    });
    scene::createObject("probe")->addComponent<QuitProbe>();
    QuitProbe::quits = 0;
    t.step(3);
    ASSERT_NE(window->lastFrame(), nullptr);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = 0;
    push(e);
    EXPECT_EQ(t.engine().runFrames(100, 20'000), 1);
    EXPECT_TRUE(t.engine().stopped());
    EXPECT_EQ(QuitProbe::quits, 1);
}

// Sound through SDL's dummy device, which needs no sound card: the playing sources are mixed and queued about a
// tenth of a second ahead of the device, from the main thread, frame by frame.
TEST(SdlAudioTest, ThePlayingSourcesAreQueuedAheadOfTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        testkit::TestEngine t;
        std::string error;
        std::shared_ptr<SdlAudio> sound = SdlAudio::open(&error);
        ASSERT_TRUE(sound) << error;
        audio::system().setBackend(sound);
        auto* source = scene::createObject("bgm")->addComponent<AudioSource>();
        source->clip = AssetRef<audio::AudioClip>::make(
            "tone", audio::AudioClip::fromSamples("tone", 1, 44100, std::vector<float>(44100, 0.25f)));
        source->loop = true;
        source->play();
        t.step();
        const std::size_t ahead = static_cast<std::size_t>(sound->frequency()) / 10;
        EXPECT_GT(sound->queuedFrames(), 0u);
        EXPECT_LE(sound->queuedFrames(), ahead);
        t.step(3);
        EXPECT_LE(sound->queuedFrames(), ahead) << "never more than a tenth of a second ahead";
        EXPECT_TRUE(source->isPlaying());
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::render
