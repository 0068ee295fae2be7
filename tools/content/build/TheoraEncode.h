#pragma once

#include "engine/codec/Bytes.h"

#include <cstdint>
#include <functional>
#include <span>

namespace content {

// One picture of a clip: its Y, Cb and Cr planes (4:2:0, rows top down), filled by the caller.
struct YuvFrame {
    int width = 0;
    int height = 0;
    std::span<std::uint8_t> y;   // width x height
    std::span<std::uint8_t> cb;  // (width / 2) x (height / 2)
    std::span<std::uint8_t> cr;
};

struct ClipSpec {
    int width = 0;  // even
    int height = 0;
    int fps = 0;
    int frames = 0;
    // Fills frame i.
    std::function<void(int i, YuvFrame& frame)> picture;
    // Mono sound at `soundRate`, played with the picture; none when empty.
    std::span<const float> sound;
    int soundRate = 22050;
};

// An Ogg file of a Theora picture stream and, when there is sound, a Vorbis stream: the same bytes every run.
// Empty when an encoder refuses the settings.
engine::codec::Bytes EncodeTheoraClip(const ClipSpec& spec);

}  // namespace content
