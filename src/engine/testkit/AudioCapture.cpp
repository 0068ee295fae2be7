/*
 * Plays the part of the sound device for tests. Each update turns the elapsed time into a number
 * of sample frames, lets the audio system mix them, then adds them to the totals, the peak and, if
 * asked, the kept samples.
 */
#include "engine/testkit/AudioCapture.h"

#include "engine/time/FrameClock.h"

#include <cmath>

namespace engine::testkit {

void AudioCapture::update(audio::AudioSystem& system) {
    // Whole frames only; the part left over is owed to the next frame, so that no time is lost to rounding.
    owed_ += static_cast<double>(clock().unscaledDelta()) * rate_;
    // At 22050 Hz a frame of 1/64 s owes 344.53125: 344 are mixed and 0.53125 is carried, so the
    // next one owes 345.0625 and mixes 345.
    const auto frames = static_cast<std::size_t>(owed_);
    owed_ -= static_cast<double>(frames);
    buffer_.assign(frames * static_cast<std::size_t>(channels_), 0.0f);
    if (frames > 0) system.mix(buffer_, channels_, rate_);
    for (std::size_t f = 0; f < frames; ++f) {
        bool sounding = false;
        for (int c = 0; c < channels_; ++c) {
            const float v = std::fabs(buffer_[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)]);
            sounding = sounding || v > 0.0f;
            if (v > peak_) peak_ = v;
        }
        if (sounding) ++sounding_;
    }
    frames_ += frames;
    if (keep) kept_.insert(kept_.end(), buffer_.begin(), buffer_.end());
    if (onFrame) onFrame(buffer_);
}

// The owed fraction stays, so sample timing runs on across a reset; keep and onFrame stay as well.
void AudioCapture::reset() {
    frames_ = 0;
    sounding_ = 0;
    peak_ = 0.0f;
    kept_.clear();
}

std::shared_ptr<AudioCapture> AudioCapture::install(int rate, int channels) {
    auto capture = std::make_shared<AudioCapture>(rate, channels);
    audio::system().setBackend(capture);
    return capture;
}

}  // namespace engine::testkit
