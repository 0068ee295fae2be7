#include "engine/render/Raster.h"

#include "engine/core/Log.h"
#include "engine/render/raster/Pixels.h"

#include <cstring>
#include <memory>
#include <vector>

// Textures as the rasteriser samples them, decoded once and kept across frames while their bytes stand.
namespace engine::render {

void Rasterizer::startFrameOfDecoded() {
    ++frameCount_;
    // A running text's image goes with its label.
    std::erase_if(runs_, [](const KeptRun& run) { return run.owner.expired(); });
    std::erase_if(decoded_, [](const auto& entry) {
        const std::shared_ptr<const Texture2D> texture = entry.second.texture.lock();
        return !texture || texture->revision() != entry.second.revision;
    });
}

std::size_t Rasterizer::decodedTextureCount() const {
    return static_cast<std::size_t>(std::count_if(
        decoded_.begin(), decoded_.end(), [&](const auto& entry) { return entry.second.lastFrame == frameCount_; }));
}

const raster::Sampler& Rasterizer::sampler(const Texture2D* texture) {
    using namespace raster;
    static const Sampler kWhite{};
    if (!texture) return kWhite;
    DecodedTexture& slot = decoded_[texture];
    slot.lastFrame = frameCount_;
    const bool repeat = texture->wrapMode() == TextureWrapMode::Repeat;
    // A dead texture's entry can meet a new one made at its address before the next frame's start drops it: the
    // revision, unique to every texture made, tells them apart, and the weak pointer is taken again below.
    if (slot.sampler && slot.revision == texture->revision()) {
        // The wrap mode is no part of the revision.
        slot.sampler->repeat = repeat;
        return *slot.sampler;
    }
    if (!slot.sampler) slot.sampler = std::make_unique<Sampler>();
    slot.texture = texture->weak_from_this();
    slot.revision = texture->revision();
    // Decoded again in place: the converted buffer keeps its memory, and pointers to the sampler taken earlier in
    // the frame see the new bytes.
    Sampler& s = *slot.sampler;
    s.kind = Sampler::Kind::White;
    s.solid = 0xFFFFFFFFu;
    s.data = nullptr;
    s.width = texture->width();
    s.height = texture->height();
    s.repeat = repeat;
    const std::uint8_t* src = texture->rawData().data();
    const std::size_t n = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    auto convert = [&](auto&& texel) {
        s.kind = Sampler::Kind::Rgba;
        s.converted.resize(n * 4);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t t = texel(i);
            std::memcpy(s.converted.data() + i * 4, &t, 4);
        }
        s.data = s.converted.data();
    };
    auto le16 = [&](std::size_t i) { return std::uint32_t(src[i * 2]) | (std::uint32_t(src[i * 2 + 1]) << 8); };
    switch (texture->format()) {
        case TextureFormat::RGBA32:
            s.kind = Sampler::Kind::Rgba;
            s.data = src;
            break;
        case TextureFormat::Alpha8:
            s.kind = Sampler::Kind::Alpha;
            s.data = src;
            break;
        case TextureFormat::RGB24:
            convert([&](std::size_t i) { return pack(src[i * 3], src[i * 3 + 1], src[i * 3 + 2], 255); });
            break;
        case TextureFormat::ARGB32:
            convert([&](std::size_t i) { return pack(src[i * 4 + 1], src[i * 4 + 2], src[i * 4 + 3], src[i * 4]); });
            break;
        case TextureFormat::BGRA32:
            convert([&](std::size_t i) { return pack(src[i * 4 + 2], src[i * 4 + 1], src[i * 4], src[i * 4 + 3]); });
            break;
        case TextureFormat::RGB565:
            convert([&](std::size_t i) {
                const std::uint32_t v = le16(i);
                return pack(expand5(v >> 11), expand6((v >> 5) & 63), expand5(v & 31), 255);
            });
            break;
        case TextureFormat::ARGB4444:
            convert([&](std::size_t i) {
                const std::uint32_t v = le16(i);
                return pack(expand4((v >> 8) & 15), expand4((v >> 4) & 15), expand4(v & 15), expand4(v >> 12));
            });
            break;
        case TextureFormat::RGBA4444:
            convert([&](std::size_t i) {
                const std::uint32_t v = le16(i);
                return pack(expand4(v >> 12), expand4((v >> 8) & 15), expand4((v >> 4) & 15), expand4(v & 15));
            });
            break;
        default:
            // Block-compressed bytes are kept opaque: drawn as a loud colour so a missing conversion shows.
            s.kind = Sampler::Kind::Solid;
            s.solid = kMagenta;
            break;
    }
    return s;
}

}  // namespace engine::render
