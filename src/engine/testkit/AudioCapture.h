#pragma once

#include "engine/audio/AudioSystem.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine::testkit {

// The engine's capture sink: in place of a sound device, each frame mixes the frame's unscaled time of sound (at
// `rate`, `channels`), as a device would have played it, and keeps what a test asks about it. The samples
// themselves are kept only while `keep` is set.
class AudioCapture final : public audio::Backend {
public:
    explicit AudioCapture(int rate = 22050, int channels = 2) : rate_(rate), channels_(channels) {}

    void update(audio::AudioSystem& system) override;

    std::size_t framesMixed() const { return frames_; }
    // Frames of which some channel was not 0.
    std::size_t soundingFrames() const { return sounding_; }
    float peak() const { return peak_; }
    void reset();

    bool keep = false;
    const std::vector<float>& samples() const { return kept_; }
    // Called after each frame's mix, with that frame's samples.
    std::function<void(const std::vector<float>& frame)> onFrame;

    // Installs a capture on the running engine's audio system (replacing its backend) and returns it.
    static std::shared_ptr<AudioCapture> install(int rate = 22050, int channels = 2);

private:
    int rate_;
    int channels_;
    double owed_ = 0.0;
    std::size_t frames_ = 0;
    std::size_t sounding_ = 0;
    float peak_ = 0.0f;
    std::vector<float> buffer_;
    std::vector<float> kept_;
};

}  // namespace engine::testkit
