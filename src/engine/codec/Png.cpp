#include "engine/codec/Png.h"

#include "engine/codec/Zlib.h"

#include <cstring>
#include <limits>

namespace engine::codec {

namespace {

namespace Png_cpp {
void putU32(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}
}  // namespace Png_cpp

// Length, type, data, then the CRC of type and data.
void putChunk(Bytes& out, const char (&type)[5], ByteView data) {
    Png_cpp::putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Png_cpp::putU32(out, crc32(ByteView(out).subspan(typeAt)));
}

}  // namespace

Bytes encodePng(std::uint32_t width, std::uint32_t height, int channels, ByteView pixels, int level) {
    // The format caps each side at 2^31 - 1; the chunk length field caps the compressed data the same way.
    constexpr std::uint32_t kMaxSide = 0x7FFFFFFF;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return {};
    if (channels != 3 && channels != 4) return {};
    const std::size_t rowBytes = std::size_t{width} * static_cast<std::size_t>(channels);
    if (rowBytes + 1 > std::numeric_limits<std::size_t>::max() / height) return {};
    if (pixels.size() != rowBytes * height) return {};

    Bytes raw;
    try {
        raw.resize((rowBytes + 1) * height);
    } catch (...) {
        return {};
    }
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + y * (rowBytes + 1);
        row[0] = 0;  // filter: none
        std::memcpy(row + 1, pixels.data() + y * rowBytes, rowBytes);
    }
    Bytes idat = deflate(raw, level);
    if (idat.empty() || idat.size() > kMaxSide) return {};

    Bytes out;
    out.reserve(idat.size() + 64);
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), std::begin(signature), std::end(signature));

    Bytes ihdr;
    Png_cpp::putU32(ihdr, width);
    Png_cpp::putU32(ihdr, height);
    ihdr.push_back(8);                      // bits per sample
    ihdr.push_back(channels == 4 ? 6 : 2);  // colour type: RGBA or RGB
    ihdr.push_back(0);                      // deflate
    ihdr.push_back(0);                      // adaptive filtering
    ihdr.push_back(0);                      // no interlace
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", idat);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace engine::codec
