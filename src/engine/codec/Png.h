#pragma once

#include "engine/codec/Bytes.h"

#include <cstdint>

namespace engine::codec {

// An 8-bit RGB (channels 3) or RGBA (channels 4) PNG of rows top to bottom, in one IDAT chunk with
// filter 0 on every row. Empty when the size is zero or too large, the channel count is neither 3
// nor 4, or `pixels` is not exactly width * height * channels bytes.
Bytes encodePng(std::uint32_t width, std::uint32_t height, int channels, ByteView pixels, int level = 6);

}  // namespace engine::codec
