/*
 * Works out how many bytes a texture needs from its format, sides and mip levels, then builds,
 * fills and exports textures on that basis. Creation goes ahead only with a valid size, and that
 * size later fixes how much a load copies. Each successful load takes a fresh revision from a
 * process-wide counter, which tells a backend that the bytes may differ.
 */
#include "engine/render/Texture2D.h"

#include "engine/codec/Png.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace engine::render {

namespace {

struct FormatInfo {
    int code;
    int pixelBytes;  // per pixel; 0 for block formats
    int blockBytes;  // per 4x4 block
};

constexpr FormatInfo kFormats[] = {
    {1, 1, 0},  {2, 2, 0},  {3, 3, 0},  {4, 4, 0},   {5, 4, 0},  {7, 2, 0},
    {13, 2, 0}, {14, 4, 0}, {10, 0, 8}, {12, 0, 16}, {34, 0, 8}, {47, 0, 16},
};

const FormatInfo* findFormat(int code) {
    for (const FormatInfo& f : kFormats)
        if (f.code == code) return &f;
    return nullptr;
}

// Block counts round up, so a 5x5 level at 8 bytes a block takes 2 * 2 * 8 = 32 bytes, and a 1x1
// level still takes a whole block.
std::size_t levelSize(const FormatInfo& f, std::size_t w, std::size_t h) {
    if (f.pixelBytes > 0) return w * h * static_cast<std::size_t>(f.pixelBytes);
    return ((w + 3) / 4) * ((h + 3) / 4) * static_cast<std::size_t>(f.blockBytes);
}

// Halves the longer side until it reaches 1: 8x2 goes 8, 4, 2, 1 and has 4 levels.
int levelCount(int width, int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, int mipmapCount, std::size_t size)
    : width_(width), height_(height), format_(format), mipmapCount_(mipmapCount), bytes_(size) {}

// Counting starts at 1 because changedFrom_ uses 0 for "not stated".
std::uint64_t Texture2D::nextRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool Texture2D::isKnownFormat(int formatCode) { return findFormat(formatCode) != nullptr; }

std::optional<std::size_t> Texture2D::dataSize(int width, int height, int formatCode, bool mipmaps) {
    const FormatInfo* f = findFormat(formatCode);
    if (!f || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    std::size_t total = 0;
    std::size_t w = static_cast<std::size_t>(width);
    std::size_t h = static_cast<std::size_t>(height);
    const int levels = mipmaps ? levelCount(width, height) : 1;
    for (int i = 0; i < levels; ++i) {
        total += levelSize(*f, w, h);
        // The shorter side stops at 1, since 0 would make its level empty. A 4x2 texture at 4
        // bytes a pixel sums 32 + 8 + 4 = 44.
        w = std::max<std::size_t>(1, w / 2);
        h = std::max<std::size_t>(1, h / 2);
    }
    return total;
}

std::shared_ptr<Texture2D> Texture2D::create(int width, int height, int formatCode, bool mipmaps) {
    const auto size = dataSize(width, height, formatCode, mipmaps);
    if (!size) return nullptr;
    // The constructor allocates the pixel buffer, so running out of memory there also ends in
    // null.
    try {
        return std::shared_ptr<Texture2D>(new Texture2D(width, height, static_cast<TextureFormat>(formatCode),
                                                        mipmaps ? levelCount(width, height) : 1, *size));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::shared_ptr<Texture2D> Texture2D::white() {
    auto texture = create(1, 1, static_cast<int>(TextureFormat::RGBA32), false);
    std::fill(texture->bytes_.begin(), texture->bytes_.end(), std::uint8_t{255});
    texture->setName("white");
    return texture;
}

bool Texture2D::loadRawData(const void* data, std::size_t len) {
    if (len < bytes_.size() || (data == nullptr && !bytes_.empty())) return false;
    if (len > bytes_.size())
        logf(LogLevel::Warning, "Texture2D", "loadRawData: {} bytes given for a texture of {}; the rest is ignored",
             len, bytes_.size());
    if (!bytes_.empty()) std::memcpy(bytes_.data(), data, bytes_.size());
    // Drops the rectangle of an earlier apply, so changedSince reports that any texel may differ.
    changedFrom_ = 0;
    revision_ = nextRevision();
    return true;
}

codec::Bytes Texture2D::encodePng() const {
    int channels = 0;
    if (format_ == TextureFormat::RGBA32) channels = 4;
    if (format_ == TextureFormat::RGB24) channels = 3;
    if (channels == 0) return {};
    const std::size_t row = static_cast<std::size_t>(width_) * static_cast<std::size_t>(channels);
    const std::size_t rows = static_cast<std::size_t>(height_);
    codec::Bytes flipped(row * rows);
    // Level 0 lies first in the bytes, so smaller mips are not reached. Of three rows, output row
    // 0 takes stored row 2.
    for (std::size_t y = 0; y < rows; ++y)
        std::memcpy(flipped.data() + y * row, bytes_.data() + (rows - 1 - y) * row, row);
    return codec::encodePng(static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_), channels, flipped);
}

}  // namespace engine::render
