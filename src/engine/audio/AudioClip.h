#pragma once

#include "engine/codec/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

enum class LoadState : std::uint8_t { Unloaded, Loading, Loaded, Failed };

// How a clip's payload is encoded, as a loader is told.
enum class AudioType : std::uint8_t { Unknown, Wav, Mpeg, OggVorbis };

// Sound data. A clip decoded from WAV holds its samples as floats in -1..1, the channels of one frame side by side.
// A streamed clip (music read from a file address) keeps its encoded bytes and has no samples and, until a decoder
// has looked at it, an unknown length (0): it plays until stopped. Main thread only.
class AudioClip {
public:
    // PCM WAV, 8 or 16 bits, any channel count from 1 to 8; null, with the reason in `error`, for anything else or a
    // damaged file.
    static std::shared_ptr<AudioClip> fromWav(std::string name, codec::ByteView bytes, std::string& error);
    // A clip of given samples (frames of `channels` floats each).
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> samples);
    // A streamed clip of encoded bytes.
    static std::shared_ptr<AudioClip> fromStream(std::string name, AudioType type, codec::Bytes bytes);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Seconds; 0 when unknown.
    float length() const;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    LoadState loadState() const { return state_; }
    AudioType type() const { return type_; }

    bool hasSamples() const { return !samples_.empty(); }
    std::span<const float> samples() const { return samples_; }
    std::size_t frameCount() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
    // One channel's sample of a frame; 0 outside the clip. A channel past the clip's last reads its last.
    float sample(std::size_t frame, int channel) const;

    const codec::Bytes& streamBytes() const { return stream_; }
    // A decoder that has read the stream tells what it found.
    void setStreamInfo(float lengthSeconds, int channels, int frequency);

private:
    AudioClip() = default;

    std::string name_;
    int channels_ = 0;
    int frequency_ = 0;
    float streamLength_ = 0.0f;
    LoadState state_ = LoadState::Unloaded;
    AudioType type_ = AudioType::Unknown;
    std::vector<float> samples_;
    codec::Bytes stream_;
};

// A PCM WAV file of 16-bit samples (what the test fixtures and the sample content write).
codec::Bytes encodeWav16(int channels, int frequency, std::span<const float> samples);

}  // namespace engine::audio
