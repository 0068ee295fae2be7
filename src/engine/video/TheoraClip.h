#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/codec/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::video {

// An Ogg file of a Theora picture stream and, optionally, a Vorbis sound stream, decoded frame by frame. The file
// is read whole at open: its pages are sorted by stream, so the streams may come interleaved or one after the
// other. The sound is decoded at open into a clip of samples.
class TheoraClip {
public:
    // Null, with the reason in `error`, for bytes that hold no readable Theora stream.
    static std::unique_ptr<TheoraClip> open(codec::ByteView bytes, std::string& error);
    ~TheoraClip();
    TheoraClip(const TheoraClip&) = delete;
    TheoraClip& operator=(const TheoraClip&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    double fps() const { return fps_; }
    // Picture packets in the file: one a frame.
    std::size_t frameCount() const { return packets_.size(); }
    double duration() const { return fps_ > 0.0 ? static_cast<double>(frameCount()) / fps_ : 0.0; }
    // The frame decoded last (-1 before the first).
    std::int64_t frame() const { return frame_; }

    // Decodes the next frame; false at the end or on a damaged packet (then `error` says which).
    bool next(std::string& error);
    // The frame decoded last as RGBA rows from the bottom up (a texture's order): width × height × 4 bytes.
    void toRgba(std::span<std::uint8_t> out) const;
    // Back to before the first frame.
    void rewind();

    // Null when the file has no sound.
    const AssetRef<audio::AudioClip>& sound() const { return sound_; }

private:
    TheoraClip() = default;
    struct Decoder;

    std::unique_ptr<Decoder> dec_;
    std::vector<codec::Bytes> packets_;
    std::vector<std::int64_t> granules_;
    int width_ = 0;
    int height_ = 0;
    double fps_ = 0.0;
    std::int64_t frame_ = -1;
    std::size_t nextPacket_ = 0;
    AssetRef<audio::AudioClip> sound_;
};

}  // namespace engine::video
