/*
 * Drives a clip player through whole engine frames and checks the pose, the play state and the
 * events it produces. The clips are built from JSON text, and a small component on the same object
 * records event arguments in a global list that the fixture clears before each test. The fixture
 * fixes the frame time at a quarter second, so expected positions follow from the number of frames
 * stepped. Calls such as play, advance and sample are also checked on their own, before any frame
 * runs.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using anim::AnimationClip;
using anim::ClipPlayer;

// Global because the listener is created by the scene and the tests read the hits without going
// through it.
std::vector<int> g_hits;

// Clip events name their method as text, so Hit has to be listed in ENGINE_METHODS to be found by
// the player.
class ClipPlayerListener : public Component {
    ENGINE_COMPONENT(ClipPlayerListener, Component)

public:
    void Hit(int n) { g_hits.push_back(n); }
};
ENGINE_METHODS(ClipPlayerListener, Hit)

// A one-second clip that moves x from 0 to 10, with events named by their time in hundredths.
AssetRef<AnimationClip> makeClip(const std::string& name, const char* wrap, const std::vector<int>& eventsAt = {}) {
    // The curve is linear from 0 to 10 over one second, so x is ten times the clip time: 0.25 s
    // gives 2.5.
    std::string json = R"({"format":"clip/1","length":1.0,"wrap":")" + std::string(wrap) +
                       R"(","curves":[{"path":"","property":"transform.localPosition.x","keys":[[0,0],[1,10]]}],)"
                       R"("events":[)";
    for (std::size_t i = 0; i < eventsAt.size(); ++i) {
        if (i) json += ",";
        // Dividing by 100.0 keeps the fraction: 25 becomes time 0.25 with argument 25, so a
        // recorded hit tells which event fired.
        json += R"({"time":)" + std::to_string(eventsAt[i] / 100.0) + R"(,"method":"Hit","arg":)" +
                std::to_string(eventsAt[i]) + "}";
    }
    json += "]}";
    std::string error;
    auto clip = AnimationClip::parse(name, json, error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a clip.
    EXPECT_NE(clip, nullptr) << error;
    return AssetRef<AnimationClip>::make(name, clip);
}

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_hits.clear();
        // A quarter second is exact in binary, so four frames add up to exactly 1.0 and land on
        // the clip's end.
        t.setDelta(250'000);
        obj = scene::createObject("Panel");
        obj->addComponent<ClipPlayerListener>();
        player = obj->addComponent<ClipPlayer>();
    }

    float x() const { return obj->transform().localPosition().x; }

    testkit::TestEngine t;
    SceneObject* obj = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, WrapModesDirectionAndNormalisedTime) {
    struct Case {
        const char* wrap;
        bool reverse;
        int frames;
        float x;
        bool playing;
        float normalized;
    };
    // Five frames reach 1.25 s. A loop wraps to 0.25 and x 2.5, while pingpong is on its way back
    // at 0.75 and x 7.5. Both keep counting in normalised time, whereas once and clampForever hold
    // at 1.0, and only once stops playing.
    const Case cases[] = {
        {"once", false, 2, 5.0f, true, 0.5f},          {"once", false, 5, 10.0f, false, 1.0f},
        {"once", true, 1, 7.5f, true, 0.75f},          {"once", true, 4, 0.0f, false, 0.0f},
        {"clampForever", false, 6, 10.0f, true, 1.0f}, {"loop", false, 5, 2.5f, true, 1.25f},
        {"pingpong", false, 5, 7.5f, true, 1.25f},     {"pingpong", false, 7, 2.5f, true, 1.75f},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.wrap) + (c.reverse ? "-rev" : "");
        player->addClip(makeClip(name, c.wrap));
        ASSERT_TRUE(player->play(name, c.reverse));
        // No frame has run since play, so the pose can only come from play itself.
        EXPECT_EQ(x(), c.reverse ? 10.0f : 0.0f) << name << ": posed at its start by play";
        t.step(c.frames);
        const anim::ClipState* s = player->state(name);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(x(), c.x) << name << " after " << c.frames;
        EXPECT_EQ(player->isPlaying(name), c.playing) << name << " after " << c.frames;
        EXPECT_FLOAT_EQ(s->normalizedTime(), c.normalized) << name << " after " << c.frames;
        EXPECT_FLOAT_EQ(s->length(), 1.0f);
    }
}

TEST_F(ClipPlayerTest, EventsFireOncePerPassInTheDirectionOfPlay) {
    player->addClip(makeClip("loop", "loop", {0, 50}));
    player->play("loop");
    EXPECT_EQ(g_hits, std::vector<int>{0}) << "an event at the start time fires when play starts there";
    // A step that ends exactly on the loop boundary does not yet fire the event at time 0 of the
    // next pass.
    t.step(4);  // to 1.0
    EXPECT_EQ(g_hits, (std::vector<int>{0, 50}));
    t.step();  // the second loop starts on its boundary
    EXPECT_EQ(g_hits, (std::vector<int>{0, 50, 0}));

    // One long step (longer than a frame may be): every loop passed fires its events, in order.
    g_hits.clear();
    // Playing the running clip again restarts it and fires 0 once more; the advance then crosses
    // 0.5, 1.0, 1.5 and 2.0.
    player->play("loop");
    player->advance(2.25f);
    EXPECT_EQ(g_hits, (std::vector<int>{0, 50, 0, 50, 0}));

    g_hits.clear();
    player->addClip(makeClip("once", "once", {25, 75, 100}));
    player->play("once", true);
    EXPECT_EQ(g_hits, std::vector<int>{100}) << "reversed, the start is the end";
    // The clip reaches 0 after four frames; the two further ones show that nothing fires
    // afterwards.
    t.step(6);
    EXPECT_EQ(g_hits, (std::vector<int>{100, 75, 25})) << "backward, and nothing again once stopped";
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, PlaySwitchesStopRewindsAndStateSpeedCounts) {
    player->addClip(makeClip("a", "loop"));
    player->addClip(makeClip("b", "clampForever"));
    EXPECT_FALSE(player->play("missing"));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "no clip missing"));
    EXPECT_EQ(player->clipLength("a"), 1.0f);
    EXPECT_EQ(player->clipLength("missing"), 0.0f);

    player->play("a");
    t.step();
    player->play("b");
    EXPECT_FALSE(player->isPlaying("a")) << "one clip at a time";
    EXPECT_TRUE(player->isPlaying("b"));
    // Speed belongs to the clip's state: one frame of 0.25 s at speed 2 moves b to 0.5, so x is 5.
    player->state("b")->speed = 2.0f;
    t.step();
    EXPECT_FLOAT_EQ(x(), 5.0f);

    player->stop();
    EXPECT_FALSE(player->isPlaying());
    // Stop rewinds the time but not the transform, so the two disagree until the clip is sampled
    // or played again.
    EXPECT_EQ(player->state("b")->time, 0.0f);
    EXPECT_FLOAT_EQ(x(), 5.0f) << "stop leaves the pose";
    // Moves x away from any clip value that matters here, so that 7.5 can only be the work of
    // sample.
    obj->transform().setLocalPosition({3.0f, 0.0f, 0.0f});
    player->state("b")->time = 0.75f;
    player->sample();
    EXPECT_FLOAT_EQ(x(), 7.5f) << "sample poses the last clip at its time";
    t.step();
    EXPECT_FLOAT_EQ(x(), 7.5f) << "a stopped clip does not advance";
}

TEST_F(ClipPlayerTest, ClipsByNameThroughTheResolverAdvancingByScaledTimeWhileActive) {
    const AssetRef<AnimationClip> open = makeClip("open", "once");
    // The resolver refers to the local clip, so it is replaced at the end of the test, before that
    // clip goes away.
    assets::setResolver([&](std::string_view name, assets::AssetKind) -> AssetRef<> {
        return name == "open" ? AssetRef<>(open) : AssetRef<>();
    });
    player->clips = {"open", "absent"};
    EXPECT_TRUE(player->play("open"));
    EXPECT_FALSE(player->play("absent")) << "a name whose clip is missing";
    EXPECT_TRUE(player->isPlaying("open")) << "a failed play changes nothing";
    clock().setTimeScale(0.5f);
    t.step();
    // One frame of 0.25 s at time scale 0.5 adds 0.125.
    EXPECT_FLOAT_EQ(player->state("open")->time, 0.125f);
    obj->setActive(false);
    // Four active frames would have brought the time to 0.625.
    t.step(4);
    obj->setActive(true);
    EXPECT_FLOAT_EQ(player->state("open")->time, 0.125f) << "an inactive player does not advance";
    assets::setResolver({});
}

}  // namespace
}  // namespace engine
