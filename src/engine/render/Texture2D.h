#pragma once

#include "engine/codec/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace engine::render {

// Our own fixed numbering; packers write these codes. The gaps are kinds we do not support.
enum class TextureFormat : std::int32_t {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    ETC_RGB4 = 34,
    ETC2_RGBA8 = 47,
};

enum class TextureWrapMode { Repeat, Clamp };

// Texels of level 0: columns [x0, x1) and rows [y0, y1), rows from the bottom as the bytes lie.
struct TexelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const TexelRect&) const = default;
};
enum class FilterMode { Point, Bilinear, Trilinear };

// A texture's pixels as raw bytes in its format: every mip level in turn, largest first, each level's rows from
// the bottom up (texture coordinates have y up). Block formats are opaque bytes. Headless, nothing is uploaded;
// apply() marks the bytes as handed to the backend. Main thread only. Always held by a shared_ptr (create), so that
// a backend can keep what it made of a texture for as long as the texture lives.
class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    // Larger sides are refused, so that a bad header cannot ask for gigabytes.
    static constexpr int kMaxSide = 16384;

    // Null for an unknown format code or a side outside 1..kMaxSide. The bytes start zeroed.
    static std::shared_ptr<Texture2D> create(int width, int height, int formatCode, bool mipmaps);
    // A new 1x1 RGBA32 texture of opaque white.
    static std::shared_ptr<Texture2D> white();

    static bool isKnownFormat(int formatCode);
    // Bytes of the whole texture (every level when mipmaps); nullopt when create() would refuse it.
    static std::optional<std::size_t> dataSize(int width, int height, int formatCode, bool mipmaps);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // 1 without mipmaps, else down to 1x1.
    int mipmapCount() const { return mipmapCount_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    FilterMode filterMode() const { return filterMode_; }
    void setFilterMode(FilterMode mode) { filterMode_ = mode; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    std::span<const std::uint8_t> rawData() const { return bytes_; }
    std::span<std::uint8_t> rawData() { return bytes_; }

    // Copies the texture's size in bytes from `data`. False, and nothing changed, when `len` is smaller; longer
    // data is taken with a warning and the rest ignored.
    bool loadRawData(const void* data, std::size_t len);
    // Hands the bytes to the backend; headless it only counts.
    void apply() {
        ++applyCount_;
        changedFrom_ = 0;
        revision_ = nextRevision();
    }
    // The same, saying that only the texels of `changed` differ from the revision before (level 0 only, so not for
    // a texture with mipmaps): a backend that kept a picture of it need redraw only where those texels show.
    void apply(const TexelRect& changed) {
        const std::uint64_t before = revision_;
        apply();
        if (mipmapCount_ == 1) {
            changedFrom_ = before;
            changed_ = changed;
        }
    }
    int applyCount() const { return applyCount_; }
    // Unique among every texture of the process and renewed whenever the bytes are handed over again (apply,
    // loadRawData): a backend that keeps pictures knows by it that what it drew from this texture still holds.
    std::uint64_t revision() const { return revision_; }
    // The texels that changed from revision `since` to this one, when the last hand-over said so and came right
    // after `since`; nullptr when any texel may have changed.
    const TexelRect* changedSince(std::uint64_t since) const {
        return changedFrom_ != 0 && changedFrom_ == since ? &changed_ : nullptr;
    }

    // Level 0 as a PNG (top row first) for RGBA32 and RGB24; empty for other formats.
    codec::Bytes encodePng() const;

private:
    Texture2D(int width, int height, TextureFormat format, int mipmapCount, std::size_t size);

    int width_;
    int height_;
    TextureFormat format_;
    int mipmapCount_;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::string name_;
    codec::Bytes bytes_;
    int applyCount_ = 0;
    std::uint64_t revision_ = nextRevision();
    // The revision the last apply's changed texels are counted from; 0 when it did not say.
    std::uint64_t changedFrom_ = 0;
    TexelRect changed_;

    static std::uint64_t nextRevision();
};

}  // namespace engine::render
