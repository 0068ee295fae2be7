/*
 * Converts between the "VTEX" payload and a live texture. Decoding parses the header, checks the
 * payload's length against it, then creates the texture, loads the pixels and applies the sampling
 * modes; a failure gives null and a reason in `error`. The encoder writes by hand the same byte
 * layout that the header parser reads by offset, so the two must change together.
 */
#include "engine/assets/TextureAsset.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

namespace engine::assets {

std::shared_ptr<void> decodeTexture(std::string_view name, codec::ByteView bytes, std::string& error) {
    const std::optional<TextureHeader> h = parseTextureHeader(bytes, error);
    if (!h) return nullptr;
    // The header's sizes are checked against the payload before the texture is made: a damaged header must not
    // allocate (and zero) memory for pixels that are not there.
    const auto needed = render::Texture2D::dataSize(h->width, h->height, h->formatCode, h->mipmaps);
    // Empty when no size can be given for this combination of sides and format.
    if (!needed) {
        error = fmt::format("unsupported texture {}x{} of format {}", h->width, h->height, h->formatCode);
        return nullptr;
    }
    const codec::ByteView data = bytes.subspan(TextureHeader::kSize);
    // Only too little data is an error; extra bytes at the end are accepted and passed on to the
    // load.
    if (data.size() < *needed) {
        error = fmt::format("texture data of {} bytes is shorter than its {}x{} format {} needs", data.size(), h->width,
                            h->height, h->formatCode);
        return nullptr;
    }
    auto texture = render::Texture2D::create(h->width, h->height, h->formatCode, h->mipmaps);
    if (!texture || !texture->loadRawData(data.data(), data.size())) {
        error = fmt::format("no memory for a texture {}x{} of format {}", h->width, h->height, h->formatCode);
        return nullptr;
    }
    // An unknown mode does not fail the texture: wrap 2 is logged and becomes repeat, filter 5
    // becomes bilinear.
    if (h->wrap > 1) logf(LogLevel::Warning, "Texture2D", "{}: unknown wrap mode {}, repeat used", name, h->wrap);
    if (h->filter > 2)
        logf(LogLevel::Warning, "Texture2D", "{}: unknown filter mode {}, bilinear used", name, h->filter);
    texture->setWrapMode(h->wrap == 1 ? render::TextureWrapMode::Clamp : render::TextureWrapMode::Repeat);
    texture->setFilterMode(h->filter == 0   ? render::FilterMode::Point
                           : h->filter == 2 ? render::FilterMode::Trilinear
                                            : render::FilterMode::Bilinear);
    texture->setName(std::string(name));
    return texture;
}

codec::Bytes encodeTexture(const TextureHeader& header, codec::ByteView data) {
    // Checked before the casts below, which would cut the values silently: a width of 70000 would
    // be stored as 4464.
    if (header.width < 0 || header.width > 0xffff || header.height < 0 || header.height > 0xffff ||
        header.formatCode < 0 || header.formatCode > 0xff) {
        return {};
    }
    codec::Bytes out;
    out.reserve(TextureHeader::kSize + data.size());
    out.insert(out.end(), {'V', 'T', 'E', 'X'});
    // The order fixes the offsets the parser uses: width at 4, height at 6, then format, flags,
    // wrap and filter at 8 to 11, with the data from 12.
    codec::appendLittleEndian(out, static_cast<std::uint16_t>(header.width), 2);
    codec::appendLittleEndian(out, static_cast<std::uint16_t>(header.height), 2);
    out.push_back(static_cast<std::uint8_t>(header.formatCode));
    out.push_back(header.mipmaps ? TextureHeader::kMipmaps : 0);
    out.push_back(header.wrap);
    out.push_back(header.filter);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::optional<TextureHeader> parseTextureHeader(codec::ByteView payload, std::string& error) {
    // This must come first, as the reads below use fixed offsets up to 11 without further checks.
    if (payload.size() < TextureHeader::kSize) {
        error = fmt::format("texture payload of {} bytes is shorter than its header", payload.size());
        return std::nullopt;
    }
    if (codec::asText(payload.first(4)) != "VTEX") {
        error = "texture payload does not start with VTEX";
        return std::nullopt;
    }
    TextureHeader h;
    h.width = static_cast<std::uint16_t>(codec::readLittleEndian(payload.data() + 4, 2));
    h.height = static_cast<std::uint16_t>(codec::readLittleEndian(payload.data() + 6, 2));
    h.formatCode = payload[8];
    // Other flag bits are ignored; wrap and filter are passed on unchecked for decodeTexture to
    // judge.
    h.mipmaps = (payload[9] & TextureHeader::kMipmaps) != 0;
    h.wrap = payload[10];
    h.filter = payload[11];
    return h;
}

// decodeTexture returns a pointer to void, so this must name the type it really creates.
const std::type_info& textureType() { return typeid(render::Texture2D); }

}  // namespace engine::assets
