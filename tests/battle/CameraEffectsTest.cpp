/*
 * Steps an engine by a fixed delta and reads back what CameraEff draws on the overlay, how
 * CameraControl displaces the UI layers and how VibrateEff moves or turns its node. A test starts
 * an effect, runs a known number of frames and compares the result with values worked out from the
 * frame count, the first step after the start counting as frame 1. The delta is therefore set
 * before any stepping. Where a test scripts the randomness, the scripted generator stands in as
 * the engine's own, and the draws are pushed before the frame or call that consumes them.
 */
#include "battle/view/CameraControl.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/ScriptedRandom.h"
#include "engine/testkit/TestEngine.h"
#include "present/CameraEff.h"
#include "present/VibrateEff.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace CameraEffectsTest {

using engine::Color;
using engine::Rect;
using engine::Vec3;

// Binary fractions of a second, so that no clock of the effects lands a hair short of its limit.
constexpr std::int64_t kQuarter = 250'000;
// Deltas are whole microseconds, and 1,000,000 / 32 divides evenly.
constexpr std::int64_t kThirtySecond = 31'250;
// The finest halving that is still a whole number of microseconds, since 15,625 is odd.
constexpr std::int64_t kSixtyFourth = 15'625;

// A reference to the live list, not a copy. It holds the calls of the latest frame only: the fade
// test finds one entry after every step, not a growing number.
const std::vector<engine::render::Overlay::Call>& Drawn() { return engine::render::overlay().calls(); }

// The tolerance absorbs float rounding in products such as gap times a fraction, and stays far
// below a pixel.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// The engine is declared before the effect pointer, so it is already running when
// CameraEff::Inst() is called. Keep that order.
class CameraEffFrames : public ::testing::Test {
protected:
    engine::testkit::TestEngine t;
    CameraEff* eff = CameraEff::Inst();
    // The 720 x 1280 screen and one pixel more on every side.
    const Rect area{-1.0f, -1.0f, 722.0f, 1282.0f};
};

// With quarter-second frames a fade of 1 s gains 0.25 of cover per frame and is full on the
// fourth. The cover then keeps being drawn until another effect replaces it.
TEST_F(CameraEffFrames, AOneSecondFadeOutRisesCoversAndStaysUntilAFadeIn) {
    t.setDelta(kQuarter);
    int ended = 0;
    eff->StartEff(ENewCamEffect::FadeOut, 1.0f, [&] { ++ended; });
    // The area is known as soon as the effect starts, before any frame has run.
    ExpectRect(eff->CoverArea(), area);
    struct Frame {
        float fade;
        int ended;
        bool effing;
    };
    // The callback comes on frame 4, when 4 x 0.25 s reaches the full second. Frames 5 and 6 show
    // that it does not come again and that IsEffing stays true while the finished cover is still
    // drawn.
    const std::vector<Frame> frames = {{0.25f, 0, true}, {0.5f, 0, true}, {0.75f, 0, true},
                                       {1.0f, 1, true},  {1.0f, 1, true}, {1.0f, 1, true}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i + 1);
        t.step();
        EXPECT_FLOAT_EQ(eff->Cover(), frames[i].fade);
        EXPECT_EQ(ended, frames[i].ended);
        EXPECT_EQ(eff->IsEffing(), frames[i].effing);
        ASSERT_EQ(Drawn().size(), 1u);
        ExpectRect(Drawn()[0].screenRect, area);
        EXPECT_EQ(Drawn()[0].tint, Color(0.0f, 0.0f, 0.0f, frames[i].fade));
        EXPECT_EQ(Drawn()[0].texture, eff->WhiteTex());
        EXPECT_EQ(engine::render::overlay().color, Color::white) << "the drawing colour is put back";
    }
    EXPECT_TRUE(eff->IsNoScreen());

    // Half a second is two frames: alpha 1 - 0.25 / 0.5 = 0.5 after the first, nothing left to
    // draw after the second. The null callback replaces the counting one, so `ended` is still 1
    // below.
    eff->StartEff(ENewCamEffect::FadeIn, 0.5f, nullptr);
    t.step();
    EXPECT_FLOAT_EQ(Drawn().at(0).tint.a, 0.5f);
    t.step();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_FALSE(eff->IsEffing());
    EXPECT_FALSE(eff->IsNoScreen());
    EXPECT_EQ(ended, 1);

    // Another colour: its red, green and blue, with the fade as alpha.
    eff->StartEffWithColor(ENewCamEffect::FadeOut, 1.0f, Color(1.0f, 1.0f, 1.0f, 0.1f), nullptr, 0);
    t.step();
    EXPECT_EQ(Drawn().at(0).tint, Color(1.0f, 1.0f, 1.0f, 0.25f));
}

// Strips of 1 s started 7 frames (a fifth of a strip, rounded up to whole frames, the clock starting over each
// time) apart; each takes 32 frames from its first.
TEST_F(CameraEffFrames, BlindsOfThreePointTwoSecondsOpenStripByStrip) {
    // Strip i first shows on frame 7 x (i + 1), and its value on frame f is (f - 7 x (i + 1) + 1)
    // / 32, held between 0 and 1. On frame 51, strip 2 is at (51 - 21 + 1) / 32 = 31/32, while
    // strip 7 has to wait for frame 56.
    t.setDelta(kThirtySecond);
    int ended = 0;
    eff->StartEff(ENewCamEffect::VenetianBlindOut, 3.2f, [&] { ++ended; });
    constexpr float gap = 72.5f;  // a tenth of 720 pixels, plus a half
    struct Frame {
        int frame;
        std::array<float, 10> strips;
    };
    // clang-format off
    const std::vector<Frame> frames = {
        {6,   {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {7,   {1.0f / 32, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {14,  {8.0f / 32, 1.0f / 32, 0, 0, 0, 0, 0, 0, 0, 0}},
        {51,  {1, 1, 31.0f / 32, 24.0f / 32, 17.0f / 32, 10.0f / 32, 3.0f / 32, 0, 0, 0}},
        {100, {1, 1, 1, 1, 1, 1, 1, 1, 1, 31.0f / 32}},
        {101, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    // clang-format on
    int at = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.frame);
        // The table holds absolute frame numbers, so only the difference from the previous row is
        // stepped; rows must stay in ascending order.
        t.step(f.frame - at);
        at = f.frame;
        std::vector<Rect> want;
        for (int i = 0; i < 10; ++i) {
            EXPECT_FLOAT_EQ(eff->StripValue(i), f.strips[static_cast<std::size_t>(i)]) << "strip " << i;
            const float width = gap * f.strips[static_cast<std::size_t>(i)];
            // An opening strip grows rightwards from its fixed left edge, and one of zero width
            // makes no draw call, so the expected list is shorter than ten until the last strip
            // has started.
            if (width > 0.0f) want.push_back({-1.0f + static_cast<float>(i) * gap, -1.0f, width, 1282.0f});
        }
        ASSERT_EQ(Drawn().size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            ExpectRect(Drawn()[i].screenRect, want[i]);
            EXPECT_EQ(Drawn()[i].tint, Color::black);
        }
        // Holds even on frame 101, where every strip is closed: the end follows the 3.2 s clock,
        // not the strips.
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(eff->IsNoScreen());
    }
    // Frame 102 is at 3.1875 s, still short of 3.2 s, so the end falls on frame 103.
    t.step(2);  // frame 103: 3.21875 s
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(eff->IsNoScreen());
    EXPECT_EQ(Drawn().size(), 10u) << "the closed blinds stay drawn";

    // The other way, each strip shrinks towards its right edge.
    eff->StartEff(ENewCamEffect::VenetianBlindIn, 3.2f, nullptr);
    // By frame 14 strip 0 has lost 8/32 of its width. Its left edge has moved from -1 to 17.125
    // while its right edge stays at 71.5. Strip 2 starts only on frame 21 and is still whole.
    t.step(14);
    EXPECT_FLOAT_EQ(eff->StripValue(0), 24.0f / 32);
    ExpectRect(Drawn().at(0).screenRect, {-1.0f + gap * (8.0f / 32), -1.0f, gap * 24.0f / 32, 1282.0f});
    ExpectRect(Drawn().at(2).screenRect, {-1.0f + 2 * gap, -1.0f, gap, 1282.0f});
}

TEST_F(CameraEffFrames, CurtainsSlideInFromTheLeftAndOutToTheRight) {
    t.setDelta(kQuarter);
    struct Case {
        ENewCamEffect kind;
        Rect halfway;
    };
    // Two quarter-second frames are half of the 1 s run, so half of the 722 pixels is covered:
    // 361. The first kind covers from -1 to 360; the second has its left edge at 360 and keeps the
    // right one at 721.
    const std::vector<Case> cases = {
        {ENewCamEffect::SimpleBlackOut, {-1.0f, -1.0f, 361.0f, 1282.0f}},
        {ENewCamEffect::SimpleBlackIn, {360.0f, -1.0f, 361.0f, 1282.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The second case starts while the first is only halfway, so a new start must also begin
        // its clock from zero.
        eff->StartEff(c.kind, 1.0f, nullptr);
        t.step(2);
        ASSERT_EQ(Drawn().size(), 1u);
        ExpectRect(Drawn()[0].screenRect, c.halfway);
        EXPECT_EQ(Drawn()[0].tint, Color::black);
    }
}

// IsNoScreen turns true at the end of the run although no rectangle was ever drawn, so it cannot
// be read as proof that something covers the screen.
TEST_F(CameraEffFrames, SquareKindsKeepTheirTimeButDrawNothing) {
    t.setDelta(kQuarter);
    int ended = 0;
    eff->StartEff(ENewCamEffect::SquareOut, 0.5f, [&] { ++ended; });
    t.step();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(eff->IsEffing());
    t.step();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(eff->IsNoScreen());
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(CameraEffFrames, EachCallbackFormGetsItsArgumentsAndAPlainStartKeepsThem) {
    t.setDelta(kQuarter);
    std::vector<std::string> got;
    // A quarter second is one frame, so this effect and the next each end, and call back, on the
    // single step that follows them.
    eff->StartEff(
        ENewCamEffect::FadeOut, 0.25f, [&](std::int32_t a) { got.push_back("one " + std::to_string(a)); }, 5);
    t.step();
    eff->StartEff(
        ENewCamEffect::FadeIn, 0.25f,
        [&](std::int32_t a, std::int32_t b) { got.push_back("two " + std::to_string(a) + " " + std::to_string(b)); }, 6,
        7);
    t.step();
    // A plain start keeps the colour and the callback of the start it replaces, whose own end never comes.
    eff->StartEffWithColor(
        ENewCamEffect::FadeIn, 0.25f, Color::red, [&](std::int32_t a) { got.push_back("one " + std::to_string(a)); },
        8);
    // Replaces the red fade in before it has run a frame. The callback bound to 8 therefore fires
    // at the end of this fade out, four frames later, and only once.
    eff->StartEff(ENewCamEffect::FadeOut, 0.0f);
    EXPECT_EQ(eff->RectColor(), Color::red);
    t.step(3);
    EXPECT_FLOAT_EQ(eff->Cover(), 0.75f) << "time 0 is one second";
    t.step();
    EXPECT_EQ(got, (std::vector<std::string>{"one 5", "two 6 7", "one 8"}));
}

// Opens build/<preset>/captures/camera_blinds_halfway.png.
TEST(CameraEffCapture, BlindsHalfway) {
    // The backend is handed over in the configuration, before the engine is built, and kept here
    // as well so that the finished frame can be read from it.
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) { c.renderBackend = capture; });
    t.setDelta(kThirtySecond);
    engine::SceneObject* scene = engine::scene::createObject("SceneCamera");
    auto* camera = scene->addComponent<engine::Camera>();
    camera->depth = -10.0f;
    // The red part, 0.35, is about 89 of 255, well above the 50 that tells sky from black below.
    camera->backgroundColor = Color(0.35f, 0.6f, 0.9f, 1.0f);
    CameraEff::Inst()->StartEff(ENewCamEffect::VenetianBlindOut, 3.2f, nullptr);
    // The frame 51 of the strip table: strips 0 and 1 are closed, strip 2 is at 31/32 and strip 9
    // has not started.
    t.step(51);
    const std::string path = engine::testkit::saveCapture(*capture, "camera_blinds_halfway");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
    const engine::render::Image* frame = capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    // Row 640: black across the closed strips 0 and 1 and the left of strip 2, the sky in strip 9.
    auto red = [&](int x) { return frame->rgba[(static_cast<std::size_t>(640) * frame->width + x) * 4]; };
    // Strip 0 spans -1 to 71.5, strip 1 goes on to 144 and strip 9 begins at 651.5, so x = 10, 100
    // and 700 each fall well inside one of them.
    EXPECT_EQ(red(10), 0);
    EXPECT_EQ(red(100), 0);
    EXPECT_GT(red(700), 50);
}

class CameraShake : public ::testing::Test {
protected:
    // The configuration callback reads `rnd`, which is set by then only because it is declared
    // above `t`; members are initialised in declaration order. Swapping the two would hand over a
    // pointer not yet constructed.
    CameraShake() : t([this](engine::EngineConfig& c) { c.engineRandom = rnd; }) {
        t.setDelta(kSixtyFourth);
        screen = engine::scene::createObject("UI_Battle");
        engine::SceneObject* panel = engine::scene::createObject("Panel", screen);
        for (const char* name : {"Stand", "BackgroundPanel"}) {
            engine::SceneObject* layer = engine::scene::createObject(name, panel);
            layer->transform().setLocalPosition({name[0] == 'S' ? 100.0f : -50.0f, 20.0f, 3.0f});
            layers.push_back(&layer->transform());
        }
    }

    std::shared_ptr<engine::testkit::ScriptedRandom> rnd = std::make_shared<engine::testkit::ScriptedRandom>();
    engine::testkit::TestEngine t;
    engine::SceneObject* screen = nullptr;
    std::vector<engine::Transform*> layers;
};

// Each frame draws one x and one y offset, shared by both layers and added to their resting
// positions rather than to the last ones. On frame 3 Stand is at 100 - 8 = 92; adding up the
// offsets would give 100 - 10 + 9 - 8 = 91.
TEST_F(CameraShake, LayersJumpBothWaysWithADecayingAmplitudeThenSnapBack) {
    auto* cc = screen->addComponent<CameraControl>();
    EXPECT_EQ(cc->InfosTrans(), nullptr) << "a missing layer is skipped";
    ASSERT_EQ(cc->StandTrans(), layers[0]);
    ASSERT_EQ(cc->BackgroundTrans(), layers[1]);
    cc->Shake(10.0f, 5.0f, 0.9f, 0.5f);
    // The results drawn: the ends of the first ranges.
    rnd->push({-10.0, -5.0, 9.0, 4.5, -8.0, 0.0});
    t.step();  // the component's first frame: it starts, then shakes
    EXPECT_EQ(layers[0]->localPosition(), Vec3(90.0f, 15.0f, 3.0f));
    EXPECT_EQ(layers[1]->localPosition(), Vec3(-60.0f, 15.0f, 3.0f));
    t.step(2);
    EXPECT_EQ(layers[0]->localPosition(), Vec3(92.0f, 20.0f, 3.0f));
    using Call = engine::testkit::ScriptedRandom::Call;
    const std::vector<Call>& calls = rnd->calls();
    ASSERT_EQ(calls.size(), 6u);
    // The sign of the range flips every frame and its size shrinks by 0.9: 10, 9, 8.1 for x and 5,
    // 4.5, 4.05 for y. The comparison is approximate because 0.9 has no exact binary form.
    const std::vector<std::vector<double>> ranges = {{-10, 0}, {-5, 0}, {0, 9}, {0, 4.5}, {-8.1, 0}, {-4.05, 0}};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].op, "range");
        ASSERT_EQ(calls[i].args.size(), 2u);
        EXPECT_NEAR(calls[i].args[0], ranges[i][0], 1e-5);
        EXPECT_NEAR(calls[i].args[1], ranges[i][1], 1e-5);
    }

    // Half a second is 32 frames of shaking; the next frame puts the layers back.
    for (int i = 0; i < 29; ++i) rnd->push({0.0, 0.0});
    t.step(29);
    EXPECT_FALSE(cc->IsShaking());
    EXPECT_EQ(rnd->remaining(), 0u);
    t.step();
    EXPECT_EQ(layers[0]->localPosition(), Vec3(100.0f, 20.0f, 3.0f));
    EXPECT_EQ(layers[1]->localPosition(), Vec3(-50.0f, 20.0f, 3.0f));
    t.step(3);
    EXPECT_EQ(rnd->calls().size(), 6u + 58u) << "no more draws at rest";
}

class VibrateEffTest : public ::testing::Test {
protected:
    VibrateEffTest() {
        t.setDelta(kSixtyFourth);
        node = engine::scene::createObject("Actor");
        node->transform().setLocalPosition({1.0f, 2.0f, 3.0f});
        vib = node->addComponent<VibrateEff>();
    }

    engine::Vec3 Pos() const { return node->transform().localPosition(); }

    engine::testkit::TestEngine t;
    engine::SceneObject* node = nullptr;
    VibrateEff* vib = nullptr;
    std::vector<std::int32_t> called;
    // Keeps every argument it is called with, so one comparison checks both the number of calls
    // and the value passed back.
    VibrateEff::EndFunc record = [this](std::int32_t v) { called.push_back(v); };
};

// The direction is the raw draw modulo 8, moved on by one, with wrap-around, if it equals the
// last. After 3, the draw 11 gives 3 again and becomes 4; after 7, the draw 15 gives 7 and becomes
// 0. With a range of 2 the diagonals move 2 on both axes and the straight directions move 4 on
// one, measured from the resting place.
TEST(VibrateEffDirections, NeverRepeatAndMapToTheirOffsets) {
    auto rnd = std::make_shared<engine::testkit::ScriptedRandom>();
    engine::testkit::TestEngine scripted([&](engine::EngineConfig& c) { c.engineRandom = rnd; });
    engine::SceneObject* o = engine::scene::createObject("Shaken");
    o->transform().setLocalPosition({10.0f, 20.0f, 30.0f});
    auto* v = o->addComponent<VibrateEff>();
    v->SetParamsForGObj();
    v->SetShakeDuration(1.0f, 2.0f, nullptr, 0);
    struct Draw {
        double raw;
        std::int32_t dir;
        Vec3 at;
    };
    // clang-format off
    const std::vector<Draw> draws = {
        {3, 3, {12, 18, 30}},     {11, 4, {10, 24, 30}},     {4, 5, {10, 16, 30}},
        {65534, 6, {8, 22, 30}},  {7, 7, {8, 18, 30}},       {15, 0, {12, 22, 30}},
        {8, 1, {6, 20, 30}},      {2, 2, {14, 20, 30}},
    };
    // clang-format on
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.raw);
        rnd->push(d.raw);
        EXPECT_EQ(v->GetRandomVector3(), d.at);
        EXPECT_EQ(v->LastRand(), d.dir);
        EXPECT_EQ(rnd->calls().back().args, std::vector<double>{65535});
    }

    // On the seeded generator too, never twice the same in a row.
    std::set<std::int32_t> seen;
    // No direction is -1, so the first comparison cannot fail by chance.
    std::int32_t last = -1;
    engine::Random seeded(7);
    rnd->clearCalls();
    for (int i = 0; i < 400; ++i) {
        // Values from a generator with a fixed seed are fed through the scripted one, so the 400
        // draws, and the check that all eight directions turn up, are repeatable.
        rnd->push(seeded.next(65535));
        v->GetRandomVector3();
        EXPECT_NE(v->LastRand(), last);
        last = v->LastRand();
        seen.insert(last);
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(VibrateEffTest, AShakeWithDefaultsLastsAFifthOfASecondThenRestsAndCallsBackOnce) {
    vib->SetParamsForGObj();
    // Zero for the time and the range selects the defaults checked next.
    vib->SetShakeDuration(0.0f, 0.0f, record, 3);
    EXPECT_FLOAT_EQ(vib->TimeDuration(), 0.2f);
    EXPECT_FLOAT_EQ(vib->VibrateRange(), 0.5f);
    Vec3 before = Pos();
    for (int frame = 1; frame <= 12; ++frame) {  // 12/64 s is still below 0.2 s
        SCOPED_TRACE(frame);
        t.step();
        const Vec3 d = Pos() - Vec3(1.0f, 2.0f, 3.0f);
        // Diagonals move x by the range, 0.5, sideways directions by twice that, and the two
        // vertical ones not at all.
        EXPECT_TRUE((std::fabs(d.x) == 0.5f || std::fabs(d.x) == 1.0f || d.x == 0.0f) && d.z == 0.0f);
        EXPECT_FALSE(Pos() == before) << "a new direction every frame";
        before = Pos();
    }
    EXPECT_TRUE(called.empty());
    // Frame 13 is at 0.203 s, the first past the limit.
    t.step();
    EXPECT_EQ(called, std::vector<std::int32_t>{3});
    EXPECT_EQ(Pos(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(vib->IsPause());
    t.step(5);
    EXPECT_EQ(called, std::vector<std::int32_t>{3});
}

// The swing starts at full reach: x = 1 + 2 cos(2 pi x frame / 16). Frame 4 passes the resting
// place, frame 8 is at -1, frame 16 back at 3, and frame 40, two and a half periods in, at -1
// again.
TEST_F(VibrateEffTest, HarmonicSwingsAlongXOnly) {
    vib->SetParamsForGObj();
    vib->SetSHMDuration(1.0f, 2.0f, 0, record, 4);
    EXPECT_EQ(vib->CurveCount(), 4);
    struct Frame {
        int frame;
        float x;
    };
    // Four periods in a second: a quarter period is 4 frames.
    const std::vector<Frame> frames = {{4, 1.0f}, {8, -1.0f}, {12, 1.0f}, {16, 3.0f}, {40, -1.0f}};
    int at = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.frame);
        t.step(f.frame - at);
        at = f.frame;
        EXPECT_NEAR(Pos().x, f.x, 1e-4f);
        EXPECT_EQ(Pos().y, 2.0f);
        EXPECT_EQ(Pos().z, 3.0f);
    }
    // Frame 63 is the last before the full second; frame 64 lands on it exactly, calls back and
    // restores the position.
    t.step(63 - at);
    EXPECT_TRUE(called.empty());
    t.step();
    EXPECT_EQ(called, std::vector<std::int32_t>{4});
    EXPECT_EQ(Pos(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(VibrateEffTest, TheVibrateSwitchGlidesAwayAndBackInBothModes) {
    // Object mode: the second call glides the node back in a tenth of a second without calling back.
    vib->SetParamsForGObj();
    vib->SetVibrateSwitch(0.0f, record, 5);
    EXPECT_FLOAT_EQ(vib->TimeDuration(), 0.2f);
    EXPECT_FLOAT_EQ(vib->VibrateRange(), 0.2f);
    const Vec3 target = vib->TweenVibrateTarget();
    t.step();
    // The glide is linear: one frame of 1/64 s out of 0.2 s is 5/64 of the way to the target.
    const float share = 5.0f / 64.0f;
    EXPECT_NEAR(Pos().x, 1.0f + (target.x - 1.0f) * share, 1e-5f);
    EXPECT_NEAR(Pos().y, 2.0f + (target.y - 2.0f) * share, 1e-5f);
    t.step(20);
    // After 21 frames, about 0.33 s, the node is past its 0.2 s duration and still away from rest;
    // it takes the second call to bring it home.
    EXPECT_FALSE(Pos() == Vec3(1.0f, 2.0f, 3.0f));
    vib->SetVibrateSwitch(0.0f, record, 5);
    EXPECT_FLOAT_EQ(vib->TimeDuration(), 0.0f);
    // The way back takes 0.1 s, or 6.4 frames: three frames leave the node on its way, eight see
    // it home. IsPause is already true during the glide, so in this mode it does not mean that the
    // node is at rest.
    t.step(3);
    EXPECT_TRUE(vib->IsPause());
    EXPECT_FALSE(Pos() == Vec3(1.0f, 2.0f, 3.0f)) << "still on its way back";
    t.step(5);
    EXPECT_EQ(Pos(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(called.empty());

    // Camera mode: it turns back by itself and calls back once it is at rest.
    engine::SceneObject* cam = engine::scene::createObject("Camera");
    cam->transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    auto* turn = cam->addComponent<VibrateEff>();
    turn->SetParamsForCamera();
    turn->SetVibrateSwitch(1.0f, record, 6);
    t.step(10);
    EXPECT_GT(engine::Quat::angle(cam->transform().localRotation(), engine::Quat::euler(0.0f, 30.0f, 0.0f)), 0.1f);
    turn->SetVibrateSwitch(1.0f, record, 6);
    // Here IsPause does mark the rest: once it is true the rotation equals the starting one.
    // `called` was still empty after the object half, so the single 6 is this component's own.
    ASSERT_TRUE(t.stepUntil([&] { return turn->IsPause(); }, 2000));
    EXPECT_EQ(called, std::vector<std::int32_t>{6});
    EXPECT_EQ(cam->transform().localRotation(), engine::Quat::euler(0.0f, 30.0f, 0.0f));
}

}  // namespace CameraEffectsTest
