#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/AudioProbe.h"
#include "engine/testkit/TestEngine.h"
#include "present/AudioSys.h"
#include "present/MusicBox.h"
#include "present/SoundBox.h"
#include "present/SoundBoxPool.h"
#include "res/RMSGlobal.h"
#include "res/RMSPreLoadMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::AssetRef;
using engine::audio::AudioClip;
using engine::testkit::AudioProbe;

constexpr int kRate = 8000;
constexpr int kVoice = 1000500;
constexpr int kOtherVoice = 1000600;
constexpr int kEffect = 415;
// Frames of 20 ms that see the music's half-second volume tween through.
constexpr int kTweenFrames = 26;

// Ten seconds of a steady level: long enough that nothing runs out during a test.
AssetRef<AudioClip> Steady(const std::string& name, float level) {
    return AssetRef<AudioClip>::make(name,
                                     AudioClip::fromSamples(name, 1, kRate, std::vector<float>(10 * kRate, level)));
}

// What the mixer makes of the next 32 frames of the steady clips.
float Heard() {
    std::vector<float> out(32);
    engine::audio::system().mix(out, 1, kRate);
    return out.back();
}

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = AudioSys::Inst();
        audio->ChangeBGMVol(0.8f);
        audio->ChangeSEVol(0.6f);
        // Sounds found in the preload cache play in the call that asks for them.
        for (int id : {kVoice, kOtherVoice, kEffect, 1203, 1000001})
            RMSPreLoadMgr::AddResObj("SE" + std::to_string(id), Steady("SE" + std::to_string(id), 0.25f));
    }
    void TearDown() override { RMSPreLoadMgr::ClearResObjs(); }

    // Music already playing at its volume, as a finished load leaves it.
    engine::AudioSource& StartMusic(const std::string& file = "BGM002.mp3") {
        engine::AudioSource& source = *MusicBox::Inst()->Source();
        source.clip = Steady(file, 0.5f);
        source.loop = true;
        source.volume = audio->BGMVol();
        source.play();
        return source;
    }

    float MusicVolume() const { return MusicBox::Inst()->Source()->volume; }

    engine::testkit::TestEngine t;
    AudioSys* audio = nullptr;
};

TEST_F(SoundSystemTest, AVoiceDucksAudibleMusicAndPlaysLouder) {
    struct Case {
        const char* what;
        float music;  // stored music volume
        bool musicPlays;
        int id;
        float soundVolume;  // the box's start volume
        float musicAfter;   // the music's volume half a second later; negative: no music to look at
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a voice over music",        0.8f, true,  kVoice,  1.0f, 0.4f},
        {"an ordinary sound",         0.8f, true,  kEffect, 0.6f, 0.8f},
        {"a voice over muted music",  0.0f, true,  kVoice,  0.6f, 0.0f},
        {"a voice without music",     0.8f, false, kVoice,  0.6f, -1.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio->ChangeBGMVol(c.music);
        engine::AudioSource& music = StartMusic();
        if (!c.musicPlays) MusicBox::Inst()->StopMusic();
        SoundBox* box = audio->PlaySound(c.id);
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->Source()->volume, c.soundVolume);
        EXPECT_EQ(box->object().parent(), c.id > 1000000 ? audio->VoiceNode() : audio->SoundNode());
        t.step(kTweenFrames);
        if (c.musicAfter >= 0.0f) {
            EXPECT_FLOAT_EQ(music.volume, c.musicAfter);
        }
        audio->StopAllSound();
        t.step(kTweenFrames);
    }
}

TEST_F(SoundSystemTest, OnlyTheLastOfOverlappingVoicesBringsTheMusicBack) {
    StartMusic();
    audio->PlaySound(kVoice);
    audio->PlaySound(kOtherVoice);
    t.step(kTweenFrames);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
    audio->StopSound(kVoice);
    t.step(kTweenFrames);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f) << "another voice still plays";
    audio->StopSound(kOtherVoice);
    t.step(kTweenFrames);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
}

// The mixer's output: music at 0.5, a voice at 0.25.
TEST_F(SoundSystemTest, TheMixLowersTheMusicUnderAVoiceAndRestoresIt) {
    StartMusic();
    EXPECT_FLOAT_EQ(Heard(), 0.5f * 0.8f);
    SoundBox* voice = audio->PlaySound(kVoice);
    EXPECT_FLOAT_EQ(Heard(), 0.5f * 0.8f + 0.25f * 1.0f) << "the duck is a tween, the voice is there at once";
    t.step(kTweenFrames);
    EXPECT_FLOAT_EQ(Heard(), 0.5f * 0.4f + 0.25f * 1.0f);
    EXPECT_EQ(AudioProbe::playing(), (std::vector<std::string>{"MusicBox", "SB0"}));
    EXPECT_NEAR(voice->GetCurrentVolume(), 0.25f, 1e-4f) << "the loudness a figure's lips follow";
    audio->StopSound(voice);
    t.step(kTweenFrames);
    EXPECT_FLOAT_EQ(Heard(), 0.5f * 0.8f);
    EXPECT_EQ(AudioProbe::playing(), (std::vector<std::string>{"MusicBox"}));
}

TEST_F(SoundSystemTest, RefusedSoundsMakeNoBoxAndCharacterSoundsAreNumberedByKind) {
    int stops = 0;
    auto stopped = [&] { ++stops; };
    EXPECT_EQ(audio->PlaySound(0), nullptr);
    EXPECT_EQ(audio->PlaySound(0, stopped), -1);
    EXPECT_EQ(audio->PlayCharSound(0, ECharSound::Attack, stopped), -1);
    EXPECT_EQ(audio->PlayCharSound(40001, ECharSound::Attack, stopped), -1);
    EXPECT_FALSE(SoundBoxPool::IsExist());

    EXPECT_EQ(audio->PlayCharSound(12, ECharSound::Die, stopped), 1203);
    EXPECT_TRUE(audio->HasSound(1203));
    ASSERT_EQ(audio->PlayCharSound(10000, ECharSound::Attack, stopped), 1000001);
    EXPECT_EQ(audio->BoxesInUse().front()->object().parent(), audio->VoiceNode()) << "a character past 9999 speaks";
    EXPECT_EQ(stops, 0);

    // Neither cached nor in the resource index: the load cannot succeed and the box stops, calling back.
    EXPECT_EQ(audio->PlaySound(777, stopped), 777);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(audio->HasSound(777));

    audio->ChangeSEVol(0.0f);
    EXPECT_EQ(audio->PlaySound(kEffect, stopped), kEffect);
    EXPECT_EQ(stops, 1) << "at effect volume 0 nothing is made, and nothing calls back";
    EXPECT_EQ(SoundBoxPool::Inst()->TotalSoundBoxCount(), 3u);
}

TEST_F(SoundSystemTest, TheEffectVolumeReachesPlayingBoxesWhichStopAtZero) {
    SoundBox* box = audio->PlaySound(kEffect);
    audio->ChangeSEVol(0.3f);
    EXPECT_FLOAT_EQ(box->Source()->volume, 0.3f);
    audio->ChangeSEVol(0.0f);
    EXPECT_FLOAT_EQ(box->Source()->volume, 0.0f);
    EXPECT_TRUE(box->IsPlaying());
    t.step();
    EXPECT_FALSE(box->IsPlaying());
    EXPECT_FALSE(audio->HasSound(kEffect));
}

TEST_F(SoundSystemTest, StopByIdTakesTheFirstBoxAndStopAllByIdTakesEvery) {
    audio->PlaySound(kEffect);
    audio->PlaySound(kEffect);
    audio->PlaySound(kVoice);
    audio->StopSound(kEffect);
    EXPECT_EQ(audio->BoxesInUse().size(), 2u);
    audio->PlaySound(kEffect);
    audio->StopAllSoundByID(kEffect);
    ASSERT_EQ(audio->BoxesInUse().size(), 1u);
    EXPECT_EQ(audio->BoxesInUse().front()->SoundID(), kVoice);
}

// Each row is one way a box handed out again went wrong before it was mended: a box stopped while paused never
// played again, a box stopped twice was handed out twice, a box that had faded out was silenced by the next volume
// change, and a reused box no longer followed the volume.
TEST_F(SoundSystemTest, ABoxHandedOutAgainPlaysFollowsTheVolumeAndIsHandedOutOnce) {
    struct Case {
        const char* what;
        std::function<void(SoundBox&)> use;
    };
    const std::vector<Case> cases = {
        {"stopped while paused",
         [&](SoundBox& first) {
             first.Pause();
             audio->StopAllSound();
         }},
        {"stopped twice",
         [](SoundBox& first) {
             first.StopSound();
             first.StopSound();
         }},
        {"faded out",
         [&](SoundBox& first) {
             first.FadeFactor(0.0f);
             t.step();
         }},
        {"stopped once", [](SoundBox& first) { first.StopSound(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundBox* first = audio->PlaySound(kEffect);
        ASSERT_NE(first, nullptr);
        const std::string name = first->object().name();
        c.use(*first);
        SoundBoxPool* pool = SoundBoxPool::Inst();
        EXPECT_EQ(first->object().parent(), &pool->object());

        // Every free box and one more: the first comes back exactly once, under its name, and plays.
        const std::size_t free = pool->FreeList().size();
        std::vector<SoundBox*> handed;
        for (std::size_t i = 0; i <= free; ++i) handed.push_back(audio->PlaySound(kEffect));
        EXPECT_EQ(std::count(handed.begin(), handed.end(), first), 1);
        EXPECT_EQ(first->object().name(), name);
        EXPECT_TRUE(first->IsPlaying());
        EXPECT_TRUE(first->Source()->isPlaying());
        audio->ChangeSEVol(0.2f);
        EXPECT_FLOAT_EQ(first->Source()->volume, 0.2f);
        audio->ChangeSEVol(0.6f);
        audio->StopAllSound();
    }
    std::vector<std::string> names;
    for (const auto& box : SoundBoxPool::Inst()->FreeList()) names.push_back(box->object().name());
    std::sort(names.begin(), names.end());
    // One more box per row than were free: named by the count before each.
    EXPECT_EQ(names, (std::vector<std::string>{"SB0", "SB1", "SB2", "SB3", "SB4"}));
}

TEST_F(SoundSystemTest, TheSameMusicGoesOnAndZeroFadesOutKeepingTheId) {
    engine::AudioSource& music = StartMusic("BGM002.mp3");
    audio->PlayMusic(2);
    EXPECT_EQ(audio->CurrentBGMID(), 2);
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 0) << "no load for the music that plays";

    audio->PlayMusic(0);
    EXPECT_EQ(audio->CurrentBGMID(), 2);
    t.step(5);
    EXPECT_LT(music.volume, 0.8f);
    audio->PlayMusic(2);
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), 0) << "asking for the music that fades out changes nothing";
    EXPECT_TRUE(t.stepUntil([&] { return !music.clip; }, 400)) << "the fade ends in a stop";
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundSystemTest, MusicStreamsFromItsFileLoopsAndComesBackWhenItEnds) {
    const std::string file = RMSGlobal::GetDLFileSavePath("Music/BGM024.mp3");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(engine::io::writeAtomic(file, engine::testkit::wavOfLoudness(0.5f, 1.0f)));
    audio->PlayMusic(24);
    engine::AudioSource& music = *MusicBox::Inst()->Source();
    ASSERT_TRUE(t.stepUntil([&] { return music.isPlaying(); }, 200));
    EXPECT_EQ(music.clip->name(), "BGM024.mp3");
    EXPECT_TRUE(music.loop);
    t.step(kTweenFrames);
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
    music.stop();  // as if it ran out
    t.step();
    EXPECT_TRUE(music.isPlaying());

    audio->PlayMusic(25);  // not on the device
    EXPECT_TRUE(t.stepUntil([&] { return !music.clip; }, 200));
    t.step(5);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(audio->CurrentBGMID(), 25);
}

}  // namespace
