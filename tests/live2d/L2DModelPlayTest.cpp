#include "FigureFixture.h"
#include "data/THomeData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "live2d/L2DEyeTrack.h"
#include "present/AudioSys.h"
#include "present/SoundBox.h"
#include "res/RMSPreLoadMgr.h"

#include <cmath>
#include <vector>

namespace l2d_model_play_test {

class L2DModelPlayTest : public FigureFixture {};

// Action 5 lasts 1500 ms, idle 1 lasts 3000 ms.
TEST_F(L2DModelPlayTest, AQueuedActionHandsOverToItsIdleAndTheIdleKeepsRestarting) {
    L2DModel* model = LoadFigure(1, false);
    ASSERT_TRUE(model);
    Step();
    const std::int64_t t0 = nowMs;
    model->PlayMotionQueue(5, 2, 1, 3, 1);
    EXPECT_EQ(model->LastEmoName(), "F02.exp");
    EXPECT_EQ(model->PlayNextMtnTime(), t0 + 1500 - 1000);
    EXPECT_EQ(model->PlayMtn().mainMtnName, "I01.mtn");
    EXPECT_EQ(model->PlayMtn().expMtnName, "F03.exp");
    EXPECT_EQ(model->PlayMtn().playType, 1);
    // The first update after the check time starts idle 1 and expression 3.
    while (nowMs <= t0 + 500) Step();
    const std::int64_t t1 = nowMs;
    EXPECT_EQ(model->PlayNextMtnTime(), t1 + 3000 - 2000);
    EXPECT_EQ(model->LastEmoName(), "F03.exp");
    EXPECT_EQ(model->NowPlayExtName(), "F03.exp");
    // 2000 ms before each end the idle starts again; expression 3 is not started again.
    while (nowMs <= t1 + 1000) Step();
    EXPECT_EQ(model->PlayNextMtnTime(), nowMs + 1000);
    EXPECT_EQ(model->LastEmoName(), "");
    const std::int64_t t2 = nowMs;
    while (nowMs <= t2 + 1000) Step();
    EXPECT_EQ(model->PlayNextMtnTime(), nowMs + 1000);
    EXPECT_EQ(model->LastEmoName(), "");
}

TEST_F(L2DModelPlayTest, QueueFormsAndTheFaceValueRules) {
    L2DModel* model = LoadFigure(1, false);
    ASSERT_TRUE(model);
    Step();
    // No action: idle 1 with the idle's expression at once; emotion 2 is not used.
    model->PlayMotionQueue(0, 2, 1, 3, 1);
    EXPECT_EQ(model->LastEmoName(), "F03.exp");
    EXPECT_EQ(model->PlayNextMtnTime(), nowMs + 3000 - 2000);
    // An action set whose follow-up has no emotion queues its idle as a random one.
    TL2DActionSet set{.id = 9,
                      .act = 2,
                      .emotion = 4,
                      .actAfter = 4,
                      .emotionAfter = 0,
                      .blush = 0.5f,
                      .eyeReflect = 1.0f,
                      .yandere = 2.0f};
    model->PlayMotionQueue(set);
    EXPECT_EQ(model->PlayMtn().playType, 0);
    EXPECT_EQ(model->LastEmoName(), "F04.exp");
    EXPECT_FLOAT_EQ(model->BlushVal(), 0.5f);
    EXPECT_FLOAT_EQ(model->EyeLightVal(), 0.0f);
    EXPECT_FLOAT_EQ(model->YandereVal(), 0.0f);
    // The same expression twice starts once; unknown names do nothing.
    model->PlayExpression("F04.exp");
    EXPECT_EQ(model->PlayMotion("A77.mtn", 1000), -1);
    model->PlayExpression("F77.exp");
    EXPECT_EQ(model->LastEmoName(), "F04.exp");

    struct Case {
        const char* setter;
        float value, expected;
    };
    for (const Case c :
         {Case{"eye", 1.0f, 0.0f}, Case{"eye", -0.5f, -0.5f}, Case{"eye", -1.5f, -0.5f}, Case{"blush", 1.0f, 1.0f},
          Case{"blush", -0.1f, 1.0f}, Case{"yandere", 0.7f, 0.7f}, Case{"yandere", 1.01f, 0.7f},
          Case{"skirt", 12.0f, 10.0f}, Case{"skirt", -3.0f, 0.0f}, Case{"skirt", 4.5f, 4.5f}}) {
        const std::string s = c.setter;
        if (s == "eye") model->EyeLightVal(c.value);
        if (s == "blush") model->BlushVal(c.value);
        if (s == "yandere") model->YandereVal(c.value);
        if (s == "skirt") model->SkirtUpVal(c.value);
        const float got = s == "eye"       ? model->EyeLightVal()
                          : s == "blush"   ? model->BlushVal()
                          : s == "yandere" ? model->YandereVal()
                                           : model->SkirtUpVal();
        EXPECT_FLOAT_EQ(got, c.expected) << c.setter << " " << c.value;
    }
}

TEST_F(L2DModelPlayTest, AFadeInterruptedCarriesOnFromItsElapsedTime) {
    L2DModel* model = LoadFigure(1, false);
    ASSERT_TRUE(model);
    Step();
    engine::l2d::Model& rt = *model->RuntimeModel();
    int ended = 0;
    model->StartFadeIn([&] { ++ended; }, 1.0f);
    EXPECT_FLOAT_EQ(rt.baseColor().a, 0.0f);
    Step(20, 20);  // 0.4 s
    EXPECT_NEAR(rt.baseColor().a, 0.4f, 1e-4f);
    model->StartFadeOut([&] { ended += 10; }, 1.0f);
    EXPECT_FLOAT_EQ(rt.baseColor().a, 1.0f);
    Step(20, 29);
    EXPECT_NEAR(rt.baseColor().a, 1.0f - 0.98f, 1e-3f);
    // 0.6 s more: at 0 (float steps of 0.02 s reach 1 s one step later, where the fade ends exactly at 0).
    Step();
    EXPECT_NEAR(rt.baseColor().a, 0.0f, 1e-5f);
    Step();
    EXPECT_FLOAT_EQ(rt.baseColor().a, 0.0f);
    EXPECT_EQ(ended, 10);
    // A tint shows at once when no fade runs, with alpha 1.
    model->SetTextureColor({0.5f, 0.25f, 1.0f, 0.3f});
    EXPECT_FLOAT_EQ(rt.baseColor().a, 1.0f);
    EXPECT_FLOAT_EQ(rt.baseColor().g, 0.25f);
}

TEST_F(L2DModelPlayTest, TheMouthFollowsTheVoiceQuicklyUpAndSlowlyDown) {
    struct Case {
        float last, loudness, expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {0.0f, 0.5f, 0.4f},    // a rise: 0.8 of the voice (4.0 at the mouth's scale of 10)
        {0.5f, 0.0f, 0.35f},   // a fall: 0.7 of the last value
        {0.3f, 0.4f, 0.32f},   // a small change is damped
        {0.2f, 0.0f, 0.04f},   // a fall of exactly 0.2 counts as a rise
        {0.6f, 0.45f, 0.57f},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(L2DModel::LipSyncStep(c.last, c.loudness), c.expected, 1e-6f) << c.last << " -> " << c.loudness;

    // Through a real voice: ten seconds at 0.5, then silence.
    constexpr int kRate = 8000;
    constexpr int kVoice = 1000700;
    std::vector<float> samples(20 * kRate, 0.0f);
    std::fill(samples.begin(), samples.begin() + 10 * kRate, 0.5f);
    const std::string name = "SE" + std::to_string(kVoice);
    RMSPreLoadMgr::AddResObj(name, engine::AssetRef<engine::audio::AudioClip>::make(
                                       name, engine::audio::AudioClip::fromSamples(name, 1, kRate, samples)));
    AudioSys::Inst()->ChangeSEVol(1.0f);
    L2DModel* model = LoadFigure(1, false);
    ASSERT_TRUE(model);
    Step();
    model->PlayVoice(kVoice);
    ASSERT_TRUE(model->PlayingVoice());
    model->PlayingVoice()->Source()->setTime(1.0f);
    Step();
    EXPECT_NEAR(model->LastLipSyncVal(), 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(model->RuntimeModel()->param("PARAM_MOUTH_OPEN_Y"), 1.0f) << "4.0, held at the mouth's end";
    model->PlayingVoice()->Source()->setTime(15.0f);
    Step();
    EXPECT_NEAR(model->LastLipSyncVal(), 0.7f * 0.4f, 1e-4f);
    // The voice's stop ends the real-time mouth; the last value waits for the next voice.
    model->StopVoice();
    Step();
    EXPECT_FALSE(model->IsTalking());
    EXPECT_NEAR(model->LastLipSyncVal(), 0.28f, 1e-4f);
    RMSPreLoadMgr::ClearResObjs();
}

// The tracker on a still figure: every update starts from the motions' values (all at rest here).
class EyeTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::l2d::initialize();
        model = engine::l2d::Model::load(content::figureCharacter(1).files.at("L2D1.moc"));
        model->saveParams();
    }
    void At(std::int64_t ms) {
        engine::l2d::setUserTimeMSec(ms);
        model->loadParams();
        track.updateParam(*model);
    }
    float P(const char* id) const { return model->param(id); }

    engine::testkit::TestEngine t;
    std::unique_ptr<engine::l2d::Model> model;
    L2DEyeTrack track;
};

TEST_F(EyeTrackTest, ASingleLookMovesHoldsAndReturns) {
    engine::l2d::setUserTimeMSec(0);
    track.setEyeTrackTarget(1.0f, 0.0f, *model);
    struct Row {
        std::int64_t ms;
        int state;
        float headX, headZ, bodyX, bodyZ;
    };
    for (const Row r : {Row{0, 1, 0, 0, 0, 0}, Row{175, 1, 10, 3.5f, 3.5f, -1.5f}, Row{350, 3, 20, 7, 7, -3},
                        Row{1100, 2, 20, 7, 7, -3}, Row{1275, 2, 10, 3.5f, 3.5f, -1.5f}, Row{1450, 0, 0, 0, 0, 0}}) {
        At(r.ms);
        EXPECT_EQ(track.state, r.state) << r.ms;
        EXPECT_NEAR(P("PARAM_ANGLE_X"), r.headX, 1e-4f) << r.ms;
        EXPECT_NEAR(P("PARAM_ANGLE_Y"), 0.0f, 1e-4f) << r.ms;
        EXPECT_NEAR(P("PARAM_ANGLE_Z"), r.headZ, 1e-4f) << r.ms;
        EXPECT_NEAR(P("PARAM_BODY_ANGLE_X"), r.bodyX, 1e-4f) << r.ms;
        EXPECT_NEAR(P("PARAM_BODY_ANGLE_Z"), r.bodyZ, 1e-4f) << r.ms;
    }
    // The eyes at the end of the move, turned against the head's tilt of 7.
    track.setEyeTrackTarget(1.0f, 0.0f, *model);
    At(1450 + 350);
    EXPECT_NEAR(P("PARAM_EYE_BALL_X"), std::sin((7.0f * 0.5f + 90.0f) * 0.017453292f), 1e-5f);
    EXPECT_NEAR(P("PARAM_EYE_BALL_Y"), 0.0f, 1e-6f);
}

TEST_F(EyeTrackTest, TargetsClampTrackingKeepsItsStartAndSkippedPartsFollowTheMotions) {
    engine::l2d::setUserTimeMSec(0);
    track.setEyeTrackTarget(3.0f, -2.0f, *model);
    At(350);
    EXPECT_NEAR(P("PARAM_ANGLE_X"), 20.0f, 1e-4f);
    EXPECT_NEAR(P("PARAM_ANGLE_Y"), -20.0f, 1e-4f);
    EXPECT_NEAR(P("PARAM_ANGLE_Z"), 0.0f, 1e-4f);
    EXPECT_NEAR(P("PARAM_BODY_ANGLE_X"), 7.0f, 1e-4f);
    EXPECT_NEAR(P("PARAM_BODY_ANGLE_Z"), -3.0f, 1e-4f);

    // Continuous tracking: a target every frame never holds; the move keeps its start time.
    L2DEyeTrack follow;
    follow.setEyeTrack(true);
    for (std::int64_t ms = 0; ms <= 1000; ms += 20) {
        engine::l2d::setUserTimeMSec(ms);
        follow.setEyeTrackTarget(0.5f, 0.5f, *model);
        model->loadParams();
        follow.updateParam(*model);
        EXPECT_EQ(follow.state, 1) << ms;
    }
    EXPECT_EQ(follow.stateStartTime, 0);
    EXPECT_NEAR(P("PARAM_ANGLE_X"), 10.0f, 1e-4f);
    follow.setEyeTrack(false);
    engine::l2d::setUserTimeMSec(1020);
    model->loadParams();
    follow.updateParam(*model);
    EXPECT_EQ(follow.state, 3);

    // Head skipped: the head is the motions', the eyes and body track; at rest the eyes sit at (1, 0).
    L2DEyeTrack skip;
    skip.setSkipHead(true);
    engine::l2d::setUserTimeMSec(2000);
    skip.setEyeTrackTarget(1.0f, 0.0f, *model);
    engine::l2d::setUserTimeMSec(2350);
    model->loadParams();
    skip.updateParam(*model);
    EXPECT_FLOAT_EQ(P("PARAM_ANGLE_X"), 0.0f);
    EXPECT_NEAR(P("PARAM_EYE_BALL_X"), 1.0f, 1e-6f);
    EXPECT_NEAR(P("PARAM_EYE_BALL_Y"), 0.0f, 1e-6f);
    EXPECT_NEAR(P("PARAM_BODY_ANGLE_X"), 7.0f, 1e-4f);
    // A target at the centre gives eye targets of 0.
    L2DEyeTrack centre;
    centre.setEyeTrackTarget(0.0f, 0.0f, *model);
    EXPECT_FLOAT_EQ(centre.eyeParamValueXTarget, 0.0f);
}

}  // namespace l2d_model_play_test
