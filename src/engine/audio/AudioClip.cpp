/*
 * Builds clips from three sources and writes floats back out as a WAV file. WAV bytes are checked
 * chunk by chunk and converted to floats, given floats are trimmed to whole frames, and encoded
 * bytes are kept unread for a decoder to open later. A bundle loader registered at start-up goes
 * through the same WAV path. Whether samples_ is filled decides how length() and sample() answer.
 * A streamed clip reports what setStreamInfo() was last told, and zeros before that.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetKind.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

// Does no bounds check: the caller must already know that four bytes exist at `at`.
std::uint32_t readU32(codec::ByteView b, std::size_t at) {
    return static_cast<std::uint32_t>(codec::readLittleEndian(b.data() + at, 4));
}

std::uint16_t readU16(codec::ByteView b, std::size_t at) {
    return static_cast<std::uint16_t>(codec::readLittleEndian(b.data() + at, 2));
}

// Bundles hold clips as WAV.
const bool kAudioClipKindRegistered = assets::registerKind<AudioClip>(
    assets::AssetKind::AudioClip,
    [](std::string_view name, codec::ByteView bytes, std::string& error) -> std::shared_ptr<AudioClip> {
        return AudioClip::fromWav(std::string(name), bytes, error);
    });

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromWav(std::string name, codec::ByteView bytes, std::string& error) {
    // Twelve bytes cover the tag, the file size and the form type. The file size at offset 4 is
    // not read; the chunk walk below is bounded by the buffer instead.
    if (bytes.size() < 12 || std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(bytes.data() + 8), 4) != "WAVE") {
        error = "not a WAV file";
        return nullptr;
    }
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    codec::ByteView data;
    bool haveFormat = false;
    bool haveData = false;
    // Each chunk has an 8-byte header. Fewer than 8 bytes left over at the end stop the walk
    // without an error.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const std::uint32_t size = readU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Written as a subtraction so that nothing can overflow: the loop condition guarantees
        // body <= bytes.size().
        if (size > bytes.size() - body) {
            error = "WAV chunk runs past the end of the file";
            return nullptr;
        }
        // Chunks with other ids are skipped. When an id repeats, the last one wins, and the format
        // may come after the data because conversion waits until the walk is done.
        if (id == "fmt ") {
            if (size < 16) {
                error = "WAV format chunk too short";
                return nullptr;
            }
            const std::uint16_t format = readU16(bytes, body);
            channels = readU16(bytes, body + 2);
            frequency = static_cast<int>(readU32(bytes, body + 4));
            bits = readU16(bytes, body + 14);
            // 0xFFFE (extensible) carries plain PCM in the files our tools write only when the bits say so.
            if (format != 1 && format != 0xFFFE) {
                error = "WAV is not PCM";
                return nullptr;
            }
            haveFormat = true;
        } else if (id == "data") {
            // A view into the caller's bytes, not a copy; it is used up before this function
            // returns.
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length and the pad byte is not part of the size. A 5-byte
        // chunk whose body starts at 20 puts the next header at 26.
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "WAV has no data chunk" : "WAV has no format chunk";
        return nullptr;
    }
    // Must come before the division below: it keeps bytesPerFrame between 1 and 16. A frequency
    // too large for int turns negative in the cast and is refused here too.
    if (channels < 1 || channels > 8 || frequency < 1 || frequency > 384000 || (bits != 8 && bits != 16)) {
        error = "WAV format not supported (PCM 8 or 16 bits, 1 to 8 channels)";
        return nullptr;
    }
    const std::size_t bytesPerFrame = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
    // Rounds down, so a cut-off last frame is dropped: 10 bytes of 16-bit stereo give 2 frames and
    // leave 2 bytes unused.
    const std::size_t frames = data.size() / bytesPerFrame;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->type_ = AudioType::Wav;
    clip->state_ = LoadState::Loaded;
    clip->samples_.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < clip->samples_.size(); ++i) {
        if (bits == 16) {
            // The cast restores the sign. -32768 becomes exactly -1, and 32767 becomes just under
            // 1.
            const auto v = static_cast<std::int16_t>(readU16(data, i * 2));
            clip->samples_[i] = static_cast<float>(v) / 32768.0f;
        } else {
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            clip->samples_[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = std::max(channels, 1);
    clip->frequency_ = std::max(frequency, 1);
    clip->samples_ = std::move(samples);
    // Cuts an incomplete last frame, so 7 floats in 2 channels become 6. The division relies on
    // channels_ having been raised to at least 1 above.
    clip->samples_.resize(clip->samples_.size() / static_cast<std::size_t>(clip->channels_) *
                          static_cast<std::size_t>(clip->channels_));
    clip->state_ = LoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromStream(std::string name, AudioType type, codec::Bytes bytes) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->type_ = type;
    clip->stream_ = std::move(bytes);
    clip->state_ = LoadState::Loaded;
    return clip;
}

float AudioClip::length() const {
    // Both factories that fill samples_ set a frequency of at least 1, so this division has a
    // nonzero divisor.
    if (!samples_.empty()) return static_cast<float>(frameCount()) / static_cast<float>(frequency_);
    return streamLength_;
}

float AudioClip::sample(std::size_t frame, int channel) const {
    if (channels_ <= 0 || frame >= frameCount()) return 0.0f;
    const int c = std::clamp(channel, 0, channels_ - 1);
    return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
}

void AudioClip::setStreamInfo(float lengthSeconds, int channels, int frequency) {
    // NaN, infinity and negative lengths become 0, which the playback code reads as "unknown
    // length".
    streamLength_ = std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
    channels_ = channels;
    frequency_ = frequency;
}

codec::Bytes encodeWav16(int channels, int frequency, std::span<const float> samples) {
    codec::Bytes out;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    out.reserve(44 + dataSize);
    for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the data. Two samples give
    // 40.
    codec::appendLittleEndian(out, 36 + dataSize, 4);
    for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    codec::appendLittleEndian(out, 16, 4);
    codec::appendLittleEndian(out, 1, 2);
    codec::appendLittleEndian(out, static_cast<std::uint16_t>(channels), 2);
    codec::appendLittleEndian(out, static_cast<std::uint32_t>(frequency), 4);
    codec::appendLittleEndian(out, static_cast<std::uint32_t>(frequency * channels * 2), 4);
    codec::appendLittleEndian(out, static_cast<std::uint16_t>(channels * 2), 2);
    codec::appendLittleEndian(out, 16, 2);
    for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
    codec::appendLittleEndian(out, dataSize, 4);
    for (float s : samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 rather than 32768 keeps +1 inside the 16-bit range. 0.5 becomes
        // 16383.5, rounds to 16384 and reads back as 0.5, while 1 reads back slightly below 1.
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        codec::appendLittleEndian(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

}  // namespace engine::audio
