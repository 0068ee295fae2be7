#include "content/build/SoundContent.h"

#include "engine/audio/AudioClip.h"

#include <cmath>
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
constexpr int kCharSoundKinds = 9;

std::string BundlePath(int owner) { return "sound/sound" + std::to_string(owner) + ".pkg"; }

}  // namespace SoundContent_cpp

engine::codec::Bytes SoundTone(std::int32_t soundID, float seconds) {
    using namespace SoundContent_cpp;
    // Two octaves of semitones from 220 Hz, so that neighbouring ids sound apart.
    const float hz = 220.0f * std::pow(2.0f, static_cast<float>(soundID % 24) / 12.0f);
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    const auto ramp = static_cast<std::size_t>(kRampSeconds * kRate);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t edge = std::min(i, frames - 1 - i);
        const float envelope = edge < ramp ? static_cast<float>(edge) / static_cast<float>(ramp) : 1.0f;
        const float phase = 2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate;
        samples[i] = kLevel * envelope * std::sin(phase);
    }
    return engine::audio::encodeWav16(1, kRate, samples);
}

std::map<std::string, engine::assets::BundleWriter> SoundBundles(int characterCount) {
    using namespace SoundContent_cpp;
    std::map<std::string, engine::assets::BundleWriter> bundles;
    std::set<std::int32_t> made;
    auto add = [&](int owner, std::int32_t soundID, float seconds) {
        // One name lives in one bundle: a character sound that is also a battle sound stays where it is.
        if (!made.insert(soundID).second) return;
        std::string error;
        if (!bundles[BundlePath(owner)].add("SE" + std::to_string(soundID), engine::assets::AssetKind::AudioClip,
                                            SoundTone(soundID, seconds), &error))
            throw std::logic_error("sample sounds: SE" + std::to_string(soundID) + ": " + error);
    };
    for (std::int32_t id : kSampleBattleSounds) add(1, id, kBattleSoundSeconds);
    for (int npc = 1; npc <= characterCount; ++npc)
        for (int kind = 1; kind <= kCharSoundKinds; ++kind) add(npc, npc * 100 + kind, kCharSoundSeconds);
    return bundles;
}

}  // namespace content
