/*
 * Lets tests script the loudness of a source, list what is playing and make WAV clips of a known
 * loudness.
 */
#include "engine/testkit/AudioProbe.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine::testkit {

void AudioProbe::setLevel(AudioSource& source, float level) { source.scriptLevels({level}); }

void AudioProbe::setLevel(AudioSource& source, std::vector<float> perFrame) {
    source.scriptLevels(std::move(perFrame));
}

std::vector<std::string> AudioProbe::playing() {
    std::vector<std::string> out;
    for (AudioSource* s : audio::system().sources()) {
        if (s->isPlaying()) out.push_back(s->object().name());
    }
    return out;
}

codec::Bytes wavOfLoudness(float loudness, float seconds, int frequency, int channels) {
    // Rounded, so that a product just under a whole number does not lose a frame; 0.5 s at 8000 Hz
    // gives 4000.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(frequency)));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Dividing by the channel count gives the frame index, so all channels of a frame share a
        // sign: in stereo, samples 0 and 1 are positive, 2 and 3 negative.
        samples[i] = (i / static_cast<std::size_t>(channels)) % 2 == 0 ? loudness : -loudness;
    }
    return audio::encodeWav16(channels, frequency, samples);
}

}  // namespace engine::testkit
