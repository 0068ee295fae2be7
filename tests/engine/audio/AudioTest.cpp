/*
 * Checks how clips are decoded, how sources keep their playing time, and what the mixer puts out,
 * against values the tests work out themselves. Playback moves on in two ways: stepping the test
 * engine advances each source's time by 20 ms frames, while calling mix() pulls samples as an
 * audio device would. Tests of a stream's end therefore mix first and then step a frame before
 * they ask whether the source still plays. Streamed clips hold encoded bytes, which the mixer
 * decodes as it reads them. The small builders between the tests make those bytes and samples in
 * memory, so no sound files are needed.
 */
#include "content/build/VorbisEncode.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mpg123Decoder.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/scene/World.h"
#include "engine/testkit/AudioProbe.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace engine {
namespace {

using audio::AudioClip;

AssetRef<AudioClip> clipOf(std::string name, int channels, int frequency, std::vector<float> samples) {
    return AssetRef<AudioClip>::make(name, AudioClip::fromSamples(name, channels, frequency, std::move(samples)));
}

// The values climb from 0.02 to 1.0 times the scale and start again every 50 samples: index 49
// gives the full scale, index 50 gives 0.02 of it. None is zero, so a sample that was really read
// can't be mistaken for silence, and a shift by one sample shows up as a different value.
std::vector<float> ramp(std::size_t n, float scale) {
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = scale * static_cast<float>((i % 50) + 1) / 50.0f;
    return v;
}

// Tests that need scene objects, the mixer, HTTP replies or the log use this fixture; gtest builds
// a new one for each test, so sources and settings start afresh. The plain TEST cases run without
// an engine.
class Audio : public ::testing::Test {
protected:
    // The source belongs to the scene object it was added to, so callers use the pointer and don't
    // delete it.
    AudioSource* source(const std::string& name, AssetRef<AudioClip> clip) {
        SceneObject* o = scene::createObject(name);
        AudioSource* s = o->addComponent<AudioSource>();
        // Playback must begin where the test calls play(), or the frame counts below would start
        // too early.
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }

    testkit::TestEngine t;
};

TEST(AudioClipTest, WavDecodesToFloatsAndDamagedFilesAreRefused) {
    // Samples are interleaved, left then right, so six values make three frames.
    const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, -1.0f, 0.0f, 1.0f};
    std::string error;
    auto clip = AudioClip::fromWav("hit", audio::encodeWav16(2, 22050, stereo), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->frameCount(), 3u);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
    EXPECT_EQ(clip->loadState(), audio::LoadState::Loaded);
    // The arguments are frame, then channel: (1, 1) is value 1 * 2 + 1 = 3 of the list, the -1.0.
    // The tolerance is one step of a 16-bit sample.
    EXPECT_NEAR(clip->sample(1, 1), -1.0f, 1.0f / 32768);
    // Sixteen bits reach from -32768 to 32767, so +1.0 has no exact code and comes back as the
    // largest value below it.
    EXPECT_NEAR(clip->sample(2, 1), 32767.0f / 32768.0f, 1e-6f);
    EXPECT_NEAR(clip->sample(0, 0), 0.5f, 1.0f / 32768);
    EXPECT_EQ(clip->sample(3, 0), 0.0f) << "past the end";

    // Ten mono samples take 20 bytes after a 44-byte header, 64 bytes in all. The damage below
    // relies on this fixed layout.
    const codec::Bytes good = audio::encodeWav16(1, 8000, std::vector<float>(10, 0.1f));
    struct Case {
        const char* what;
        std::function<void(codec::Bytes&)> damage;
        const char* error;
    };
    // Each entry breaks one thing in the good file. Byte 20 holds the format tag, where 3 means
    // float; byte 22 the channel count; byte 34 the bits per sample; byte 36 the first letter of
    // the "data" chunk name. Cutting to 50 bytes leaves 6 of the 20 data bytes the header
    // promises.
    const std::vector<Case> cases = {
        {"empty", [](codec::Bytes& b) { b.clear(); }, "not a WAV file"},
        {"cut inside the data", [](codec::Bytes& b) { b.resize(50); }, "runs past the end"},
        {"float samples", [](codec::Bytes& b) { b[20] = 3; }, "not PCM"},
        {"24-bit", [](codec::Bytes& b) { b[34] = 24; }, "not supported"},
        {"no channels", [](codec::Bytes& b) { b[22] = 0; }, "not supported"},
        {"no data chunk", [](codec::Bytes& b) { b[36] = 'x'; }, "no data chunk"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one kind of damage from hiding the next.
        codec::Bytes b = good;
        c.damage(b);
        std::string why;
        EXPECT_FALSE(AudioClip::fromWav("bad", b, why)) << c.what;
        // Only a part of the message is compared, so its wording may grow as long as the reason
        // stays in it.
        EXPECT_NE(why.find(c.error), std::string::npos) << c.what << ": " << why;
    }
}

TEST_F(Audio, ClipsFromBundlesAndFromAddresses) {
    testkit::BundleBuilder b(t.dataDir() + "/sounds");
    b.addRaw("SE415", assets::AssetKind::AudioClip, testkit::wavOfLoudness(0.25f, 0.5f));
    b.write();
    auto op = assets::bundles().openAsync(t.dataDir() + "/sounds");
    t.step();
    // The first half asks whether the operation has a result at all, the second whether that
    // result holds anything.
    ASSERT_TRUE(op->result() && *op->result());
    AssetRef<AudioClip> clip = (*op->result())->load<AudioClip>("SE415");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    // Three bytes are no playable MP3, yet this load has to succeed: a streamed clip keeps its
    // bytes undecoded, so bad content shows up only when it is played.
    t.http().on("https://cdn.example/Music/BGM002.mp3").respond(200, std::vector<std::uint8_t>{1, 2, 3});
    t.http().on("https://cdn.example/SE1.wav").respond(200, testkit::wavOfLoudness(0.5f, 0.1f));
    t.http().on("https://cdn.example/missing.wav").respond(404, "");
    auto music = audio::loadClip("https://cdn.example/Music/BGM002.mp3", audio::AudioType::Mpeg, true);
    auto effect = audio::loadClip("https://cdn.example/SE1.wav", audio::AudioType::Wav, false);
    auto missing = audio::loadClip("https://cdn.example/missing.wav", audio::AudioType::Wav, false);
    // The three loads run side by side, and the replies are only looked at once all of them have
    // finished, whether well or badly.
    ASSERT_TRUE(t.stepUntil([&] { return music->done() && effect->done() && missing->done(); }, 10));
    ASSERT_TRUE(music->result() && *music->result());
    const AudioClip& m = **music->result();
    // The clip takes its name from the last part of the address, without the extension.
    EXPECT_EQ(m.name(), "BGM002");
    EXPECT_FALSE(m.hasSamples());
    EXPECT_EQ(m.length(), 0.0f) << "a stream's length is unknown";
    EXPECT_EQ(m.streamBytes().size(), 3u);
    ASSERT_TRUE(effect->result() && *effect->result());
    EXPECT_FLOAT_EQ((*effect->result())->length(), 0.1f);
    // A failed load may have no result or an empty one; both count as failure here, and the reason
    // is in error().
    EXPECT_FALSE(missing->result() && *missing->result());
    EXPECT_EQ(missing->error(), "HTTP 404");
}

// 20 ms frames against a clip of 0.1 s: the time is the unscaled delta times the pitch.
TEST_F(Audio, PlaybackIsSimulatedFrameByFrame) {
    // 100 samples at 1000 Hz last 0.1 s, which is five frames at normal pitch.
    AudioSource* s = source("sfx", clipOf("c", 1, 1000, std::vector<float>(100, 0.1f)));
    struct Step {
        const char* what;
        std::function<void()> act;
        int frames;
        bool playing;
        float time;
    };
    // The steps share one source and build on each other, so their order matters. Two frames of
    // play reach 0.04, the pause holds it, one more frame gives 0.06, and two more reach the end
    // at 0.10, where the source stops and rewinds to 0. A pitch of 2 covers 0.04 in a single
    // frame.
    const std::vector<Step> steps = {
        {"play", [&] { s->play(); }, 2, true, 0.04f},
        {"pause holds the time", [&] { s->pause(); }, 3, false, 0.04f},
        {"unpause goes on", [&] { s->unpause(); }, 1, true, 0.06f},
        {"the end stops it", [] {}, 2, false, 0.0f},
        {"seek then play",
         [&] {
             // Seeking while stopped sets the starting point, and play() keeps it: 0.05 plus one
             // frame is 0.07.
             s->setTime(0.05f);
             s->play();
         },
         1, true, 0.07f},
        {"stop rewinds", [&] { s->stop(); }, 1, false, 0.0f},
        {"pitch 2",
         [&] {
             s->pitch = 2.0f;
             s->play();
         },
         1, true, 0.04f},
        {"loop wraps",
         [&] {
             // The source still plays from the step before, so no play() is needed. From 0.09 one
             // frame leads to 0.11, which wraps past the 0.1 s end to 0.01.
             s->pitch = 1.0f;
             s->loop = true;
             s->setTime(0.09f);
         },
         1, true, 0.01f},
        {"stopped again", [&] { s->stop(); }, 1, false, 0.0f},
        {"a time scale does not touch sound",
         [&] {
             s->play();
             // With the scale at zero, game time stands still, but the source must still advance
             // by a whole 20 ms frame.
             t.engine().clock().setTimeScale(0.0f);
         },
         1, true, 0.02f},
        {"the object switched off stops it", [&] { s->object().setActive(false); }, 1, false, 0.0f},
    };
    for (const Step& st : steps) {
        st.act();
        t.step(st.frames);
        EXPECT_EQ(s->isPlaying(), st.playing) << st.what;
        EXPECT_NEAR(s->time(), st.time, 1e-4f) << st.what;
    }

    // A streamed clip of unknown length plays until it is stopped.
    AudioSource* music =
        source("bgm", AssetRef<AudioClip>::make("m", AudioClip::fromStream("m", audio::AudioType::Mpeg, {1, 2, 3})));
    music->play();
    t.stepFor(30.0);
    EXPECT_TRUE(music->isPlaying());
    // The probe names sources by their scene object, not by their clip, and the switched-off "sfx"
    // must not appear.
    EXPECT_EQ(testkit::AudioProbe::playing(), std::vector<std::string>{"bgm"});
}

// First a clip with samples is read back around its playhead, then a streamed clip without any,
// whose loudness the probe supplies.
TEST_F(Audio, OutputDataEndsAtThePlayheadAndScriptedLoudnessStandsInForMissingSamples) {
    const std::vector<float> samples = ramp(1000, 1.0f);
    AudioSource* s = source("voice", clipOf("v", 1, 8000, samples));
    s->volume = 0.5f;
    s->play();
    t.step();  // 20 ms: the playhead is at sample 160
    std::vector<float> out(256);
    s->getOutputData(out, 0);
    for (std::size_t k = 0; k < out.size(); ++k) {
        // The window holds the 256 samples before the playhead. At k = 0 the index is -96, before
        // the clip began, so silence is expected; k = 96 is the clip's first sample, and k = 255
        // is sample 159, whose value 0.2 is halved to 0.1 by the volume.
        const std::ptrdiff_t i = 160 - 256 + static_cast<std::ptrdiff_t>(k);
        const float expected = i < 0 ? 0.0f : samples[static_cast<std::size_t>(i)] * 0.5f;
        ASSERT_FLOAT_EQ(out[k], expected) << "sample " << k;
    }
    s->mute = true;
    s->getOutputData(out, 0);
    // The buffer still held the positive ramp from the call before, so a zero sum shows that
    // muting overwrites it rather than leaving it alone.
    EXPECT_EQ(std::accumulate(out.begin(), out.end(), 0.0f), 0.0f) << "muted";

    // Mean of the absolute values over the whole 256-sample window, reusing the same buffer; a
    // constant level therefore comes back as itself.
    auto meanAbs = [&](AudioSource& src) {
        src.getOutputData(out, 0);
        float sum = 0.0f;
        for (float v : out) sum += std::fabs(v);
        return sum / 256.0f;
    };
    AudioSource* lips =
        source("lips", AssetRef<AudioClip>::make("l", AudioClip::fromStream("l", audio::AudioType::Mpeg, {9})));
    lips->play();
    // One level is used per frame: 0.25 on the first step, 0.5 on the second, and 0.5 again once
    // the list is used up.
    testkit::AudioProbe::setLevel(*lips, std::vector<float>{0.25f, 0.5f});
    EXPECT_EQ(meanAbs(*lips), 0.0f) << "the script starts with the next frame";
    t.step();
    EXPECT_EQ(meanAbs(*lips), 0.25f);
    t.step();
    EXPECT_EQ(meanAbs(*lips), 0.5f);
    t.step();
    EXPECT_EQ(meanAbs(*lips), 0.5f) << "the last level holds";
    lips->pause();
    EXPECT_EQ(meanAbs(*lips), 0.0f) << "paused";
}

// Two sources at set volumes under the listener's volume: the mix is their sum, sample by sample.
TEST_F(Audio, TheMixIsTheSumOfThePlayingSourcesAtTheirVolumes) {
    const std::vector<float> mono = ramp(400, 0.6f);
    std::vector<float> stereo(800);
    // Even entries (left) are zero or positive and odd ones (right) zero or negative, so swapped
    // channels can't pass. Entry 3, for example, is -0.7 * 3 / 7 = -0.3.
    for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = (i % 2 == 0 ? 0.3f : -0.7f) * (i % 7) / 7.0f;
    AudioSource* a = source("a", clipOf("mono", 1, 8000, mono));
    AudioSource* b = source("b", clipOf("stereo", 2, 8000, stereo));
    AudioSource* quiet = source("quiet", clipOf("q", 1, 8000, std::vector<float>(400, 0.9f)));
    a->volume = 0.5f;
    b->volume = 0.25f;
    // This source plays too, at a high level, so any leak of a muted source into the sum would be
    // plain to see.
    quiet->mute = true;
    a->play();
    b->play();
    quiet->play();
    audio::AudioSystem& mixer = audio::system();
    mixer.setListenerVolume(0.8f);

    std::vector<float> out(2 * 128);
    mixer.mix(out, 2, 8000);
    for (std::size_t f = 0; f < 128; ++f) {
        for (std::size_t c = 0; c < 2; ++c) {
            // A mono clip goes to both output channels at full strength, while a stereo clip keeps
            // its sides apart. For frame 0 on the right: 0.012 * 0.4 + (-0.1) * 0.2 = -0.0152.
            const float expected = mono[f] * (0.8f * 0.5f) + stereo[f * 2 + c] * (0.8f * 0.25f);
            ASSERT_FLOAT_EQ(out[f * 2 + c], expected) << "frame " << f << " channel " << c;
        }
    }
    // The next block goes on where this one ended; at half the output rate every other clip frame is read.
    std::vector<float> half(2 * 4);
    // With the stereo source stopped, only the mono one is left, and its gain is 0.8 * 0.5 = 0.4.
    b->stop();
    mixer.mix(half, 2, 4000);
    // The first block used clip frames 0 to 127, so these four outputs read frames 128, 130, 132
    // and 134.
    for (std::size_t f = 0; f < 4; ++f) ASSERT_FLOAT_EQ(half[f * 2], mono[128 + 2 * f] * 0.4f) << f;

    // At most 264 of the clip's 400 frames are used by the end of this block, so the silence comes
    // from the mute and not from the clip running out.
    mixer.setMuted(true);
    mixer.mix(out, 2, 8000);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f) << "all sound off";
}

// MPEG-1 layer 3 frames of silence, mono, 44.1 kHz, 128 kbit/s: a header, then side information and main data all
// zero (no coded values), 417 bytes a frame.
codec::Bytes silentMp3(int frames) {
    codec::Bytes out;
    for (int i = 0; i < frames; ++i) {
        const std::size_t at = out.size();
        // The frame size is 144 * 128000 / 44100 = 417.96, cut to 417 because the header asks for
        // no padding byte. Resizing fills the new frame with zeros, so only the four header bytes
        // need setting.
        out.resize(at + 417, 0);
        out[at] = 0xFF;
        out[at + 1] = 0xFB;
        out[at + 2] = 0x90;
        out[at + 3] = 0xC0;
    }
    return out;
}

TEST(MpegStreamTest, DecodesToFloatFramesAndRefusesOtherBytes) {
    std::unique_ptr<audio::StreamDecoder> d = audio::openMpegDecoder(silentMp3(20));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->channels(), 1);
    EXPECT_EQ(d->frequency(), 44100);
    // Starting from ones means that the zeros found after the first read were written by the
    // decoder.
    std::vector<float> buf(1000, 1.0f);
    std::size_t total = 0;
    // read() returns the number of frames, and 0 at the end. With one channel, frames and floats
    // are the same number, so the buffer's size can be passed as it is.
    for (std::size_t n; (n = d->read(buf.data(), buf.size())) > 0;) {
        total += n;
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(buf[i], 0.0f);
    }
    // 1152 samples a frame; the decoder may hold back the first frames it needs to settle.
    EXPECT_GE(total, 1152u * 18);
    // Twenty frames give at most 23040 samples, and the lower bound of 18 frames is 20736.
    EXPECT_LE(total, 1152u * 20);
    EXPECT_EQ(d->read(buf.data(), buf.size()), 0u) << "the end stays the end";

    EXPECT_FALSE(audio::openMpegDecoder({}));
    EXPECT_FALSE(audio::openMpegDecoder(testkit::wavOfLoudness(0.5f, 0.1f)));
    // Bytes of 0x11 never form the run of set bits that starts an MPEG frame, so no amount of
    // searching finds one.
    EXPECT_FALSE(audio::openMpegDecoder(codec::Bytes(3000, 0x11)));
}

// With a device reading ahead, a stream that runs out ends its non-looping source; a looping one starts over.
TEST_F(Audio, AMixedStreamThatRunsOutStopsItsSourceUnlessItLoops) {
    // Both sources share one clip, so each needs its own place in the stream: the end of one must
    // not end the other.
    auto clip =
        AssetRef<AudioClip>::make("BGM001", AudioClip::fromStream("BGM001", audio::AudioType::Mpeg, silentMp3(8)));
    AudioSource* once = source("once", clip);
    AudioSource* looped = source("looped", clip);
    looped->loop = true;
    once->play();
    looped->play();
    // This is 22050 frames against the stream's 8 * 1152 = 9216, so the looping source passes the
    // end twice within a single mix() call.
    std::vector<float> out(2 * 44100 / 2);  // half a second of stereo: longer than eight frames (0.21 s)
    audio::system().mix(out, 2, 44100);
    t.step();
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    audio::system().mix(out, 2, 44100);
    t.step();
    EXPECT_TRUE(looped->isPlaying());
}

// A stream no decoder reads is tried once per play, said once, and the source goes on as one of unknown length.
TEST_F(Audio, AStreamNoDecoderReadsIsTriedOncePerPlay) {
    int opened = 0;
    // The factory counts the calls and then opens the stream in the usual way, so the refusal
    // under test is the real one.
    audio::system().setDecoderFactory([&](const AudioClip& clip) {
        ++opened;
        return audio::openStreamDecoder(clip);
    });
    AudioSource* s =
        source("bgm", AssetRef<AudioClip>::make(
                          "BGM009", AudioClip::fromStream("BGM009", audio::AudioType::Mpeg, codec::Bytes(3000, 0x11))));
    s->play();
    std::vector<float> out(2 * 512);
    // Five blocks with a frame after each give the mixer five chances to try again or to warn
    // again; both counts must stay at one.
    for (int i = 0; i < 5; ++i) {
        audio::system().mix(out, 2, 44100);
        t.step();
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(t.log().count(LogLevel::Warning), 1) << t.log().dump();
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "BGM009: no decoder reads this stream"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    // The source is still playing here, so it is the call to play() itself that allows a new try.
    // Two more blocks then add one opening, not two.
    s->play();
    audio::system().mix(out, 2, 44100);
    audio::system().mix(out, 2, 44100);
    EXPECT_EQ(opened, 2) << "played again, it is tried again";
}

// The failure is recorded without leaving the function, because gtest's ASSERT macros can't be
// used where a value is returned. The caller then gets empty bytes.
codec::Bytes oggOf(int channels, int rate, const std::vector<float>& samples) {
    codec::Bytes out = content::EncodeVorbis(channels, rate, samples);
    if (out.empty()) ADD_FAILURE() << "the encoder refuses " << channels << " channels at " << rate;
    return out;
}

// A quarter second of two tones, one a channel.
std::vector<float> twoTones(int rate, std::size_t frames) {
    // The sides differ in pitch and strength, 440 Hz at 0.5 on the left and 660 Hz at 0.25 on the
    // right, so mixed-up channels would not match.
    std::vector<float> v(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / rate;
        v[f * 2] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * t));
        v[f * 2 + 1] = static_cast<float>(0.25 * std::sin(2.0 * 3.14159265358979 * 660.0 * t));
    }
    return v;
}

// read() counts in frames, so the buffer holds 1000 frames times the channels, and n frames append
// n * channels floats. The last piece is usually shorter, which is why n and not the buffer's size
// sets the range.
std::vector<float> decodeAll(audio::StreamDecoder& d) {
    std::vector<float> all;
    std::vector<float> piece(1000 * static_cast<std::size_t>(d.channels()));
    for (std::size_t n; (n = d.read(piece.data(), 1000)) > 0;)
        all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n * d.channels()));
    return all;
}

TEST(VorbisStreamTest, DecodesWhatWasEncodedAndRefusesOtherBytes) {
    constexpr int kRate = 22050;
    constexpr std::size_t kFrames = 5500;
    const std::vector<float> tones = twoTones(kRate, kFrames);
    const codec::Bytes ogg = oggOf(2, kRate, tones);
    ASSERT_FALSE(ogg.empty());
    // An Ogg stream carries a serial number that encoders often draw at random; equal bytes show
    // that nothing of that kind varies here.
    EXPECT_EQ(ogg, oggOf(2, kRate, tones)) << "the fixture is the same every run";

    std::unique_ptr<audio::StreamDecoder> d = audio::openVorbisDecoder(ogg);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->channels(), 2);
    EXPECT_EQ(d->frequency(), kRate);
    const std::vector<float> decoded = decodeAll(*d);
    // Vorbis codes in blocks whose sizes are powers of two, and 5500 frames don't fill them
    // evenly. The exact count needs the padding of the last block to be trimmed.
    ASSERT_EQ(decoded.size(), tones.size()) << "every frame, and no more";
    double error = 0.0;
    for (std::size_t i = 0; i < tones.size(); ++i) error += (decoded[i] - tones[i]) * (decoded[i] - tones[i]);
    // This is the root mean square error over both channels; the tones themselves have a root mean
    // square of about 0.28.
    EXPECT_LT(std::sqrt(error / static_cast<double>(tones.size())), 0.02) << "a lossy copy of the tones";
    float piece[8];
    EXPECT_EQ(d->read(piece, 4), 0u) << "the end stays the end";

    // Only the tail is lost, so opening works and the loss shows as fewer frames.
    codec::Bytes cut(ogg.begin(), ogg.end() - 300);
    std::unique_ptr<audio::StreamDecoder> part = audio::openVorbisDecoder(cut);
    ASSERT_TRUE(part) << "the headers are whole";
    EXPECT_LT(decodeAll(*part).size() / 2, kFrames) << "a cut stream plays up to the cut";
    EXPECT_EQ(part->read(piece, 4), 0u);

    EXPECT_FALSE(audio::openVorbisDecoder({}));
    EXPECT_FALSE(audio::openVorbisDecoder(silentMp3(4)));
    // Forty bytes end inside the first header packet, so there is nothing yet to open.
    EXPECT_FALSE(audio::openVorbisDecoder(codec::Bytes(ogg.begin(), ogg.begin() + 40)));
}

// An Ogg Vorbis clip read from an address plays headless through the mix: the mixed frames are the decoded ones at
// the source's volume, and the source stops when the stream runs out. A clip of unknown or MPEG type is told by its
// bytes.
TEST_F(Audio, AnOggVorbisClipIsDecodedAndPlayed) {
    constexpr int kRate = 22050;
    constexpr std::size_t kFrames = 5500;
    const codec::Bytes ogg = oggOf(2, kRate, twoTones(kRate, kFrames));
    // The decoder is a temporary that lives until the end of this statement, long enough for
    // decodeAll to copy every sample out.
    const std::vector<float> decoded = decodeAll(*audio::openVorbisDecoder(ogg));
    t.http().on("https://cdn.example/Music/BGM031.ogg").respond(200, ogg);
    auto op = audio::loadClip("https://cdn.example/Music/BGM031.ogg", audio::AudioType::OggVorbis, true);
    ASSERT_TRUE(t.stepUntil([&] { return op->done(); }, 10));
    ASSERT_TRUE(op->result() && *op->result());

    const AssetRef<AudioClip> unknown =
        AssetRef<AudioClip>::make("sniffed", AudioClip::fromStream("sniffed", audio::AudioType::Unknown, ogg));
    // The game asks for all music as MPEG: Ogg bytes under that type are still read as what they are.
    const AssetRef<AudioClip> named =
        AssetRef<AudioClip>::make("BGM006", AudioClip::fromStream("BGM006", audio::AudioType::Mpeg, ogg));
    // The same bytes arrive under three labels: Ogg Vorbis, unknown and MPEG. Each source must
    // have stopped before the next round, or its sound would be added to the next mix.
    for (const AssetRef<AudioClip>& clip : {*op->result(), unknown, named}) {
        SCOPED_TRACE(clip->name());
        AudioSource* s = source("bgm", clip);
        s->volume = 0.5f;
        s->play();
        std::vector<float> out(2 * 6000);
        // Mixing at the clip's own rate means no resampling, so output and decoded samples can be
        // compared one to one. The buffer has 6000 frames for 5500 of sound, which leaves 500 that
        // must be silent.
        audio::system().mix(out, 2, kRate);
        for (std::size_t i = 0; i < decoded.size(); ++i) ASSERT_FLOAT_EQ(out[i], decoded[i] * 0.5f) << i;
        for (std::size_t i = decoded.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << "past the end " << i;
        // Guards against a match of silence with silence: the left tone peaks near 0.5 * 0.5 =
        // 0.25.
        EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.2f);
        t.step();
        EXPECT_FALSE(s->isPlaying()) << "the stream ran out";
    }
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0) << t.log().dump();
}

}  // namespace
}  // namespace engine
