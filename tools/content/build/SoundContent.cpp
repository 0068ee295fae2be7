/*
 * Synthesises the sample sounds and music from sine waves, so no recorded audio is needed.
 * SoundTone makes one WAV tone and SoundBundles sorts such tones into bundles by owner; MusicTrack
 * makes one Ogg phrase and MusicFiles keys the tracks by data path. The music is kept for the life
 * of the process, while the bundles are built anew on each call. A refusal by the encoder or by a
 * bundle throws std::logic_error.
 */
#include "content/build/SoundContent.h"

#include "content/build/VorbisEncode.h"
#include "engine/audio/AudioClip.h"
#include "rules/GFunction.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <set>
#include <stdexcept>

namespace content {

namespace SoundContent_cpp {

constexpr int kRate = 16000;
constexpr float kLevel = 0.3f;
constexpr float kRampSeconds = 0.01f;
constexpr float kBattleSoundSeconds = 0.25f;
constexpr float kCharSoundSeconds = 0.4f;
constexpr float kScreenSoundSeconds = 0.15f;
// The highest kind, not the number of kinds: the loops below include it, so each character gets
// ten sounds, 0 to 9.
constexpr int kCharSoundKinds = 9;

constexpr int kMusicRate = 22050;
constexpr float kMusicLevel = 0.2f;
constexpr float kNoteSeconds = 0.25f;
// A rising and falling figure of scale steps; its length sets the loop (16 notes, four seconds).
constexpr int kPhrase[] = {0, 2, 4, 7, 9, 7, 4, 2, 0, 4, 7, 12, 7, 4, 2, 4};

std::string BundlePath(int owner) { return "sound/sound" + std::to_string(owner) + ".pkg"; }

}  // namespace SoundContent_cpp

// The pitch depends only on the id modulo 24: id 101 has remainder 5 and sounds at about 294 Hz,
// and ids 24 apart sound the same.
engine::codec::Bytes SoundTone(std::int32_t soundID, float seconds) {
    // Two octaves of semitones from 220 Hz, so that neighbouring ids sound apart.
    const float hz = 220.0f * std::pow(2.0f, static_cast<float>(soundID % 24) / 12.0f);
    const auto frames = static_cast<std::size_t>(seconds * SoundContent_cpp::kRate);
    const auto ramp = static_cast<std::size_t>(SoundContent_cpp::kRampSeconds * SoundContent_cpp::kRate);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The distance to the nearer end gives one formula for both ramps. The subtraction cannot
        // wrap, because the loop body doesn't run when there are no frames.
        const std::size_t edge = std::min(i, frames - 1 - i);
        // The first and last samples are exactly silent, which avoids a click where the tone
        // starts or stops.
        const float envelope = edge < ramp ? static_cast<float>(edge) / static_cast<float>(ramp) : 1.0f;
        const float phase = 2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / SoundContent_cpp::kRate;
        samples[i] = SoundContent_cpp::kLevel * envelope * std::sin(phase);
    }
    return engine::audio::encodeWav16(1, SoundContent_cpp::kRate, samples);
}

engine::codec::Bytes MusicTrack(std::int32_t bgmID) {
    // Each id its own key, a semitone apart, so that a change of music is heard.
    const float root = 196.0f * std::pow(2.0f, static_cast<float>(bgmID % 12) / 12.0f);
    // A quarter second at 22050 Hz is 5512.5 frames, cut to 5512, so the sixteen notes make 88192
    // samples.
    const auto noteFrames = static_cast<std::size_t>(SoundContent_cpp::kNoteSeconds * SoundContent_cpp::kMusicRate);
    const auto ramp = static_cast<std::size_t>(SoundContent_cpp::kRampSeconds * SoundContent_cpp::kMusicRate);
    std::vector<float> samples;
    samples.reserve(noteFrames * std::size(SoundContent_cpp::kPhrase));
    for (int step : SoundContent_cpp::kPhrase) {
        const float hz = root * std::pow(2.0f, static_cast<float>(step) / 12.0f);
        for (std::size_t i = 0; i < noteFrames; ++i) {
            const std::size_t edge = std::min(i, noteFrames - 1 - i);
            const float envelope = edge < ramp ? static_cast<float>(edge) / static_cast<float>(ramp) : 1.0f;
            // The phase starts again from zero with each note; the envelope is zero there too, so
            // the joins between notes stay smooth. The two sines together reach at most 0.2 × 1.3
            // = 0.26, well within full scale.
            const float phase =
                2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / SoundContent_cpp::kMusicRate;
            // A fifth above, softer, so that the phrase is not a bare sine.
            samples.push_back(SoundContent_cpp::kMusicLevel * envelope *
                              (std::sin(phase) + 0.3f * std::sin(1.5f * phase)));
        }
    }
    engine::codec::Bytes ogg = EncodeVorbis(1, SoundContent_cpp::kMusicRate, samples, 0.0f);
    // Empty output is how a failed encoding shows here; it stops the build instead of leaving an
    // empty track in the map.
    if (ogg.empty()) throw std::logic_error("sample music: the encoder refused BGM" + std::to_string(bgmID));
    return ogg;
}

const std::map<std::string, engine::codec::Bytes>& MusicFiles() {
    // Encoded once a process: every test that builds the sample content shares them.
    static const std::map<std::string, engine::codec::Bytes> files = [] {
        std::map<std::string, engine::codec::Bytes> out;
        const auto add = [&](std::int32_t id) {
            out.emplace("Music/" + GFunction::GetBGMFileName(id) + ".mp3", MusicTrack(id));
        };
        for (std::int32_t id = 1; id <= kSampleMusicCount; ++id) add(id);
        for (const std::int32_t id : kSampleScreenMusic) add(id);
        return out;
    }();
    return files;
}

std::map<std::string, engine::assets::BundleWriter> SoundBundles(int characterCount) {
    std::map<std::string, engine::assets::BundleWriter> bundles;
    // Ids already placed, across all bundles.
    std::set<std::int32_t> made;
    auto add = [&](int owner, std::int32_t soundID, float seconds) {
        // One name lives in one bundle: a character sound that is also a battle sound stays where it is.
        if (!made.insert(soundID).second) return;
        std::string error;
        // Indexing the map creates an owner's bundle with its first sound.
        if (!bundles[SoundContent_cpp::BundlePath(owner)].add("SE" + std::to_string(soundID),
                                                              engine::assets::AssetKind::AudioClip,
                                                              SoundTone(soundID, seconds), &error))
            throw std::logic_error("sample sounds: SE" + std::to_string(soundID) + ": " + error);
    };
    // The order decides length and place when ids overlap. Battle id 101 is also character 1's
    // sound 1, so it keeps the battle's 0.25 seconds, and the screen range from 100 to 125 later
    // finds it taken.
    for (std::int32_t id : kSampleBattleSounds) add(1, id, SoundContent_cpp::kBattleSoundSeconds);
    // With a count of zero no character bundles arise, and only "sound/sound1.pkg" is made.
    for (int npc = 1; npc <= characterCount; ++npc)
        for (int kind = 0; kind <= SoundContent_cpp::kCharSoundKinds; ++kind)
            add(npc, npc * 100 + kind, SoundContent_cpp::kCharSoundSeconds);
    for (const std::int32_t npc : kSampleOtherVoices)
        for (int kind = 0; kind <= SoundContent_cpp::kCharSoundKinds; ++kind)
            add(1, npc * 100 + kind, SoundContent_cpp::kCharSoundSeconds);
    // Both ends of a range are included, so a range whose ends are equal gives one sound.
    for (const SoundRange& range : kSampleScreenSounds)
        for (std::int32_t id = range.first; id <= range.last; ++id) add(1, id, SoundContent_cpp::kScreenSoundSeconds);
    return bundles;
}

}  // namespace content
