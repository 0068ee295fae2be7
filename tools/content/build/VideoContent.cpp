/*
 * Makes the sample clips from formulas alone: a callback fills the YUV planes for each frame, a
 * sine tone is computed to last as long, and the Theora encoder takes both. The logo and event
 * clips are built on first request and then kept for the life of the process.
 */
#include "content/build/VideoContent.h"

#include "content/build/TheoraEncode.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace content {

namespace VideoContent_cpp {

constexpr int kSoundRate = 22050;
constexpr float kLevel = 0.25f;
constexpr int kEventVideos = 3;

// Clamped before the cast, which would otherwise wrap values outside 0 to 255; a NaN becomes 0.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 255.0f))); }

}  // namespace VideoContent_cpp

engine::codec::Bytes SampleClip(const SampleClipSize& size, float toneHz) {
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    ClipSpec spec;
    spec.width = size.width;
    spec.height = size.height;
    spec.fps = size.fps;
    spec.frames = size.frames;
    // Bands of light that run across, under colours that turn once through the clip.
    spec.picture = [&size](int i, YuvFrame& f) {
        const float t = static_cast<float>(i) / static_cast<float>(size.frames);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                // Two waves fit the width and three pass by in a clip, so t = 1 would match t = 0;
                // luma stays within 60 to 180.
                const float u = static_cast<float>(x) / static_cast<float>(f.width);
                f.y[static_cast<std::size_t>(y * f.width + x)] =
                    VideoContent_cpp::Byte(60.0f + 120.0f * (0.5f + 0.5f * std::sin(kTwoPi * (2.0f * u - 3.0f * t))));
            }
        for (int y = 0; y < f.height / 2; ++y)
            for (int x = 0; x < f.width / 2; ++x) {
                // y covers half the rows but is divided by the full height, so top to bottom spans
                // half a turn of colour.
                const float angle = kTwoPi * (t + static_cast<float>(y) / static_cast<float>(f.height));
                const auto at = static_cast<std::size_t>(y * (f.width / 2) + x);
                f.cb[at] = VideoContent_cpp::Byte(128.0f + 90.0f * std::cos(angle));
                f.cr[at] = VideoContent_cpp::Byte(128.0f + 90.0f * std::sin(angle));
            }
    };
    // 45 frames at 15 fps last 3 s, which gives 66150 samples.
    const auto frames =
        static_cast<std::size_t>(static_cast<double>(size.frames) / size.fps * VideoContent_cpp::kSoundRate);
    std::vector<float> tone(frames);
    const auto ramp = static_cast<std::size_t>(0.02 * VideoContent_cpp::kSoundRate);
    for (std::size_t i = 0; i < frames; ++i) {
        // Distance to the nearer end: within 441 samples (20 ms) the level ramps from 0, which
        // avoids a click.
        const std::size_t edge = std::min(i, frames - 1 - i);
        const float envelope = edge < ramp ? static_cast<float>(edge) / static_cast<float>(ramp) : 1.0f;
        tone[i] = VideoContent_cpp::kLevel * envelope *
                  std::sin(kTwoPi * toneHz * static_cast<float>(i) / VideoContent_cpp::kSoundRate);
    }
    spec.sound = tone;
    spec.soundRate = VideoContent_cpp::kSoundRate;
    engine::codec::Bytes clip = EncodeTheoraClip(spec);
    if (clip.empty()) throw std::logic_error("sample video: the encoder refused the clip");
    return clip;
}

const engine::codec::Bytes& LogoClip() {
    static const engine::codec::Bytes clip = SampleClip(kLogoClip, 523.25f);
    return clip;
}

const std::map<std::string, engine::codec::Bytes>& EventClips() {
    static const std::map<std::string, engine::codec::Bytes> clips = [] {
        std::map<std::string, engine::codec::Bytes> out;
        // Ids 1 to 3 sound at 440, 550 and 660 Hz.
        for (int id = 1; id <= VideoContent_cpp::kEventVideos; ++id)
            out.emplace("Video/evtvideo_" + std::to_string(id) + ".mp4",
                        SampleClip(kEventClip, 330.0f + 110.0f * static_cast<float>(id)));
        return out;
    }();
    return clips;
}

}  // namespace content
