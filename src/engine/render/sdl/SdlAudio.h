#pragma once

#include "engine/audio/AudioSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

// Sound through SDL's default audio device: once per frame, on the main thread, the playing sources are mixed as
// far ahead as the device's queue needs (about a tenth of a second) and queued. No callback thread touches the
// engine.
class SdlAudio final : public audio::Backend {
public:
    // Null, with the reason in `error`, when no device opens.
    static std::shared_ptr<SdlAudio> open(std::string* error = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void update(audio::AudioSystem& system) override;

    // Frames queued for the device and not yet played.
    std::size_t queuedFrames() const;
    int frequency() const { return rate_; }
    int channels() const { return channels_; }

private:
    SdlAudio() = default;

    std::uint32_t device_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    std::vector<float> buffer_;
};

}  // namespace engine::render
