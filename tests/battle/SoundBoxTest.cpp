#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"
#include "engine/testkit/AudioProbe.h"
#include "engine/testkit/TestEngine.h"
#include "present/AudioSys.h"
#include "present/SoundBox.h"
#include "present/TweenUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::AssetRef;
using engine::audio::AudioClip;

// A second of a steady 0.8 at 8 kHz.
AssetRef<AudioClip> steadyClip() {
    return AssetRef<AudioClip>::make("SE415", AudioClip::fromSamples("SE415", 1, 8000, std::vector<float>(8000, 0.8f)));
}

// What the mixer makes of the next 32 frames: all equal for a steady clip.
float heard() {
    std::vector<float> out(32);
    engine::audio::system().mix(out, 1, 8000);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), *std::max_element(out.begin(), out.end()));
    return out.front();
}

TEST(SoundBoxTest, TheSavedEffectVolumeDecidesWhatIsHeard) {
    engine::testkit::TestEngine t;
    AudioSys::Inst()->SEVol(0.5f);
    SoundBox* box = engine::scene::createObject("SB0")->addComponent<SoundBox>();
    int stops = 0;
    box->PlayLoaded(steadyClip(), 415, 0.0f, 1.0f, 1.0f, [&] { ++stops; });
    EXPECT_TRUE(box->IsPlaying());
    EXPECT_FLOAT_EQ(heard(), 0.8f * 0.5f);

    AudioSys::Inst()->SEVol(0.25f);  // the settings screen's slider
    EXPECT_FLOAT_EQ(box->Source()->volume, 0.25f);
    EXPECT_FLOAT_EQ(heard(), 0.8f * 0.25f);

    // A fade moves the factor on top of the saved volume; at 0 the box ends itself in its next frame.
    TweenUtil::FadeVolume(*box, 0.0f, 0.1f, 0.0f, engine::tween::Ease::Linear, {});
    t.step(2);
    EXPECT_GT(box->FadeFactor(), 0.0f);
    EXPECT_LT(box->FadeFactor(), 1.0f);
    EXPECT_FLOAT_EQ(box->Source()->volume, 0.25f * box->FadeFactor());
    EXPECT_EQ(stops, 0);
    t.step(10);
    EXPECT_EQ(box->FadeFactor(), 0.0f);
    EXPECT_FALSE(box->IsPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(heard(), 0.0f);

    // Played again, the box follows the volume again; the effect volume at 0 silences it and it stops.
    box->FadeFactor(1.0f);
    box->PlayLoaded(steadyClip(), 415, 0.0f, 1.0f, 1.0f, {});
    EXPECT_FLOAT_EQ(heard(), 0.8f * 0.25f);
    t.step(13);  // the last 256 samples are all inside the clip now
    EXPECT_NEAR(box->GetCurrentVolume(), 0.8f * 0.25f, 1e-5f);
    AudioSys::Inst()->SEVol(0.0f);
    EXPECT_EQ(heard(), 0.0f);
    t.step();
    EXPECT_FALSE(box->IsPlaying());
    EXPECT_TRUE(engine::testkit::AudioProbe::playing().empty());
}

// A fade with a delay and a callback, from the factor the box has at the call.
TEST(SoundBoxTest, FadeVolumeTweensTheFactorFromWhereItIsAtTheCall) {
    engine::testkit::TestEngine t;
    AudioSys::Inst()->SEVol(1.0f);
    SoundBox* box = engine::scene::createObject("SB0")->addComponent<SoundBox>();
    box->PlayLoaded(steadyClip(), 7, 0.0f, 1.0f, 1.0f, {});
    box->FadeFactor(0.5f);
    bool done = false;
    TweenUtil::FadeVolume(*box, 1.0f, 0.2f, 0.1f, engine::tween::Ease::Linear, [&] { done = true; });
    t.step(4);  // 80 ms: still in the delay
    EXPECT_FLOAT_EQ(box->FadeFactor(), 0.5f);
    t.step(20);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(box->FadeFactor(), 1.0f);
    EXPECT_FLOAT_EQ(box->Source()->volume, 1.0f);
}

}  // namespace
