/*
 * Checks the screen cover transitions, the saved volumes and their observers, the touch effect
 * root, a few calls that only log or end at once, and the figure runtime's reset between engines.
 * Most tests reach their subject through a static function or an Inst() accessor, so each first
 * makes a TestEngine of its own, in the fixture or as a local, and steps it to let time pass.
 * Transitions are timed by counting quarter-second frames, which makes exact cover values
 * comparable after any step.
 */
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GPlayerPrefs.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "present/AudioSys.h"
#include "present/CameraEff.h"
#include "present/EffectManager.h"
#include "present/EffectPopUpLabel.h"
#include "stage/GStageMgr.h"
#include "ui/kit/WidgetUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Observer = Quillmoss::DesignPattern::Observer<float>;

// Frames of a quarter second: four of them make one second with no rounding on the way.
constexpr std::int64_t kQuarterSecond = 250'000;

// The frame length is set before each test body, as googletest builds a new fixture for every
// test; all step counts in these tests rest on it.
class CameraEffTest : public ::testing::Test {
protected:
    CameraEffTest() { t.setDelta(kQuarterSecond); }

    engine::testkit::TestEngine t;
};

// Two seconds are eight frames, so four bring the cover to 0.5 and eight to its end. The cases
// share one CameraEff: a covering kind that follows another finds the cover at 1 and still has to
// read 0.5 halfway, which shows that a start resets the cover.
TEST_F(CameraEffTest, EveryKindMovesTheCoverItsWayInItsTime) {
    struct Case {
        ENewCamEffect kind;
        float halfway;
        float end;
    };
    const std::vector<Case> cases = {
        {ENewCamEffect::FadeOut, 0.5f, 1.0f},        {ENewCamEffect::VenetianBlindOut, 0.5f, 1.0f},
        {ENewCamEffect::SimpleBlackOut, 0.5f, 1.0f}, {ENewCamEffect::SquareOut, 0.5f, 1.0f},
        {ENewCamEffect::FadeIn, 0.5f, 0.0f},         {ENewCamEffect::VenetianBlindIn, 0.5f, 0.0f},
        {ENewCamEffect::SimpleBlackIn, 0.5f, 0.0f},  {ENewCamEffect::SquareIn, 0.5f, 0.0f},
    };
    CameraEff* eff = CameraEff::Inst();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        int ended = 0;
        eff->StartEff(c.kind, 2.0f, [&] { ++ended; });
        EXPECT_EQ(eff->Effect(), c.kind);
        t.step(4);
        EXPECT_FLOAT_EQ(eff->Cover(), c.halfway);
        EXPECT_EQ(ended, 0);
        t.step(4);
        EXPECT_FLOAT_EQ(eff->Cover(), c.end);
        EXPECT_EQ(ended, 1);
        t.step(3);
        EXPECT_EQ(ended, 1) << "the end callback runs once";
        EXPECT_FLOAT_EQ(eff->Cover(), c.end);
    }
}

TEST_F(CameraEffTest, TheCallbackRunsInTheFrameTheScreenBecomesFullyCovered) {
    CameraEff* eff = CameraEff::Inst();
    std::vector<std::int64_t> endFrames;
    bool coveredInCallback = false;
    eff->StartEff(ENewCamEffect::FadeOut, 1.0f, [&] {
        endFrames.push_back(engine::clock().frameCount());
        // Read inside the callback, because the cover must already be complete when the callback
        // runs, not just by the end of that frame.
        coveredInCallback = eff->IsNoScreen();
    });
    // One second is four frames: these three reach 0.75, which does not yet count as covered.
    for (int frame = 0; frame < 3; ++frame) {
        t.step();
        EXPECT_FALSE(eff->IsNoScreen()) << "frame " << frame;
    }
    t.step();
    const std::int64_t coveredFrame = engine::clock().frameCount();
    EXPECT_TRUE(eff->IsNoScreen());
    ASSERT_EQ(endFrames.size(), 1u);
    EXPECT_EQ(endFrames[0], coveredFrame);
    EXPECT_TRUE(coveredInCallback);

    t.step(5);
    EXPECT_TRUE(eff->IsNoScreen()) << "stays covered until a transition lowers the cover";

    eff->StartEff(ENewCamEffect::FadeIn, 1.0f, nullptr);
    // No frame has passed since the call, so the starting cover is set by StartEff itself.
    EXPECT_TRUE(eff->IsNoScreen()) << "an uncovering transition starts fully covered";
    t.step();
    EXPECT_FALSE(eff->IsNoScreen());
    EXPECT_FLOAT_EQ(eff->Cover(), 0.75f);
}

// With the default of one second, three frames give 0.75 and the fourth ends the transition, for
// zero and for a negative time alike.
TEST_F(CameraEffTest, ATimeOfZeroOrLessMeansOneSecond) {
    CameraEff* eff = CameraEff::Inst();
    for (const float effTime : {0.0f, -3.0f}) {
        SCOPED_TRACE(effTime);
        int ended = 0;
        eff->StartEff(ENewCamEffect::SimpleBlackOut, effTime, [&] { ++ended; });
        t.step(3);
        EXPECT_FLOAT_EQ(eff->Cover(), 0.75f);
        t.step();
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(CameraEffTest, UnscaledTimeDrivesIt) {
    CameraEff* eff = CameraEff::Inst();
    // At scale 0 scaled time stands still, while two frames of unscaled time still add up to half
    // a second.
    engine::clock().setTimeScale(0.0f);
    eff->StartEff(ENewCamEffect::FadeOut, 1.0f, nullptr);
    t.step(2);
    EXPECT_FLOAT_EQ(eff->Cover(), 0.5f) << "a paused game still fades";
}

TEST_F(CameraEffTest, ANewTransitionReplacesTheRunningOneAndDropsItsCallback) {
    CameraEff* eff = CameraEff::Inst();
    std::vector<std::string> ended;
    eff->StartEff(ENewCamEffect::FadeOut, 1.0f, [&] { ended.push_back("first"); });
    t.step(2);
    eff->StartEff(ENewCamEffect::FadeOut, 1.0f, [&] { ended.push_back("second"); });
    // The first transition had reached 0.5; the new one starts over from 0 at once instead of
    // going on from there.
    EXPECT_FLOAT_EQ(eff->Cover(), 0.0f);
    // The first transition had two frames left, so an empty list after three shows that its
    // callback was dropped and not merely delayed.
    t.step(3);
    EXPECT_TRUE(ended.empty());
    t.step();
    EXPECT_EQ(ended, std::vector<std::string>{"second"});

    // A callback may chain the next transition; that one keeps its own callback.
    ended.clear();
    // Half a second is two frames. The inner StartEff runs while the outer callback is still being
    // called, so ending a transition must not clear the callback slot after the call, or "out"
    // would be lost.
    eff->StartEff(ENewCamEffect::FadeIn, 0.5f, [&] {
        ended.push_back("in");
        eff->StartEff(ENewCamEffect::FadeOut, 0.5f, [&] { ended.push_back("out"); });
    });
    t.step(2);
    EXPECT_EQ(ended, std::vector<std::string>{"in"});
    // The chained transition starts at 0 and gains nothing in the frame that started it.
    EXPECT_FLOAT_EQ(eff->Cover(), 0.0f);
    t.step(2);
    EXPECT_EQ(ended, (std::vector<std::string>{"in", "out"}));

    // None stops what runs, leaves the cover and never calls back.
    int noneEnded = 0;
    // One frame takes the cover from 1 to 0.75, where None has to leave it. The eight frames after
    // that are two seconds, longer than either requested time, so neither callback is merely late.
    eff->StartEff(ENewCamEffect::FadeIn, 1.0f, [&] { ++noneEnded; });
    t.step();
    eff->StartEff(ENewCamEffect::None, 1.0f, [&] { ++noneEnded; });
    t.step(8);
    EXPECT_FLOAT_EQ(eff->Cover(), 0.75f);
    EXPECT_EQ(noneEnded, 0);
}

TEST_F(CameraEffTest, AColouredTransitionKeepsItsColourAndHandsOverItsParameter) {
    CameraEff* eff = CameraEff::Inst();
    EXPECT_EQ(eff->RectColor(), engine::Color::black);
    std::vector<std::int32_t> got;
    // A quarter second is a single frame, so the next step ends the transition and hands 42 to the
    // callback.
    eff->StartEffWithColor(
        ENewCamEffect::SquareOut, 0.25f, engine::Color::white, [&](std::int32_t pra) { got.push_back(pra); }, 42);
    EXPECT_EQ(eff->RectColor(), engine::Color::white);
    t.step();
    EXPECT_EQ(got, std::vector<std::int32_t>{42});

    eff->StartEffWithColor(ENewCamEffect::SquareIn, 0.25f, engine::Color::red, nullptr, 7);
    t.step();
    EXPECT_FLOAT_EQ(eff->Cover(), 0.0f) << "no callback is fine";
    eff->StartEff(ENewCamEffect::FadeOut, 1.0f, nullptr);
    EXPECT_EQ(eff->RectColor(), engine::Color::black) << "the plain transition is black again";
}

// A transition can cover the screen while scenes change, so its object must not go with the scene
// being unloaded.
TEST_F(CameraEffTest, ItsObjectSurvivesSceneLoads) {
    EXPECT_TRUE(CameraEff::Inst()->object().scene()->isPersistent());
    EXPECT_TRUE(AudioSys::Inst()->object().scene()->isPersistent());
}

class AudioSysTest : public ::testing::Test {
protected:
    engine::testkit::TestEngine t;
};

// Both channels run through the same steps by way of member pointers, each with the other
// channel's observable watched as well.
TEST_F(AudioSysTest, AVolumeIsSavedAndNotifiedOnlyWhenItChanges) {
    using Observable = AudioSys::VolumeObservable;
    struct Channel {
        const char* name;
        // Setter and getter share one name, and the pointer types of these two fields select the
        // overload.
        void (AudioSys::*set)(float);
        float (AudioSys::*get)() const;
        Observable& (AudioSys::*own)();
        Observable& (AudioSys::*other)();
    };
    const std::vector<Channel> channels = {
        {"SE", &AudioSys::SEVol, &AudioSys::SEVol, &AudioSys::SoundOB, &AudioSys::BGMusicOB},
        {"BGM", &AudioSys::BGMVol, &AudioSys::BGMVol, &AudioSys::BGMusicOB, &AudioSys::SoundOB},
    };
    AudioSys* audio = AudioSys::Inst();
    for (const Channel& c : channels) {
        SCOPED_TRACE(c.name);
        std::vector<float> heard;
        std::vector<float> otherHeard;
        // Declared after the vectors, the observers are destroyed before them, so their callbacks
        // do not outlive what they write to.
        Observer player;
        Observer other;
        player.Subscribe(&(audio->*c.own)(), [&](float v) { heard.push_back(v); });
        other.Subscribe(&(audio->*c.other)(), [&](float v) { otherHeard.push_back(v); });

        // The expected list below also relies on this starting volume not being 0.8, since setting
        // an equal value notifies nobody.
        const float start = (audio->*c.get)();
        (audio->*c.set)(start);  // the saved value
        (audio->*c.set)(-0.1f);
        // A negative volume is ignored, not clamped: clamping would have stored 0 and notified.
        EXPECT_TRUE(heard.empty());
        EXPECT_FLOAT_EQ((audio->*c.get)(), start);

        (audio->*c.set)(0.8f);
        (audio->*c.set)(0.8f);
        (audio->*c.set)(0.0f);
        // Three calls give two notifications, as the repeated 0.8 changes nothing; 0 is a valid
        // volume and is passed on.
        EXPECT_EQ(heard, (std::vector<float>{0.8f, 0.0f}));
        EXPECT_FLOAT_EQ((audio->*c.get)(), 0.0f);
        EXPECT_TRUE(otherHeard.empty()) << "the other channel stays silent";
    }
}

TEST_F(AudioSysTest, PauseMusicIsKept) {
    AudioSys* audio = AudioSys::Inst();
    EXPECT_FALSE(audio->IsMusicPaused());
    audio->PauseMusic(true);
    EXPECT_TRUE(audio->IsMusicPaused());
    audio->PauseMusic(false);
    EXPECT_FALSE(audio->IsMusicPaused());
}

TEST(StartupSeams, TouchEffectsAreMadeOnceUnderTheUiCamera) {
    engine::testkit::TestEngine t;
    EffectManager::LoadTouchEffect();
    EffectManager::LoadTouchEffect();
    engine::SceneObject& camera = WidgetUtil::CameraFor2DUI()->object();
    int roots = 0;
    for (const engine::SceneObject* object : camera.children()) {
        // The camera may have other children, so only those with the root's name are counted; a
        // second root would mean that the repeated load was not recognised.
        if (object->name() != EffectManager::TOUCH_EFFECT_ROOT) continue;
        ++roots;
        EXPECT_TRUE(object->scene()->isPersistent());
    }
    EXPECT_EQ(roots, 1);
}

TEST(StartupSeams, TheStandInsLogWhatTheyWouldDoAndEndAtOnce) {
    engine::testkit::TestEngine t;
    BattleSys::BattleClear();
    GStageMgr::ChkSaveStage();
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(BattleSys) BattleClear")) << t.log().dump();
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(GStageMgr) ChkSaveStage"));
    // No stage under way: nothing to save, so no resume is offered.
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0);
    FrameTask preload = EffectPopUpLabel::PreLoadRewardLbl();
    // MoveNext returns false once a task has finished, so a caller waiting on this one is not held
    // up for a frame.
    EXPECT_FALSE(preload.MoveNext()) << "ends on its first step";
    EXPECT_FALSE(ConnectBattle::IsConnectBattleing());
}

TEST(StartupSeams, FigureRuntimeStartsCleanInEveryEngine) {
    {
        // The inner block destroys the first engine before the second is made, so the two are
        // never alive together.
        engine::testkit::TestEngine t;
        EXPECT_FALSE(engine::l2d::isInitialized());
        engine::l2d::initialize();
        engine::l2d::setUserTimeMSec(1234);
        EXPECT_TRUE(engine::l2d::isInitialized());
        EXPECT_EQ(engine::l2d::userTimeMSec(), 1234);
        engine::l2d::dispose();
        EXPECT_FALSE(engine::l2d::isInitialized());
        // No dispose follows, so the first engine goes down with the runtime initialised; the next
        // engine must still find it uninitialised and its time at 0.
        engine::l2d::initialize();
    }
    engine::testkit::TestEngine t;
    EXPECT_FALSE(engine::l2d::isInitialized());
    EXPECT_EQ(engine::l2d::userTimeMSec(), 0);
}

}  // namespace
