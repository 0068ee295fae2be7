#pragma once

#include "engine/codec/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

// Kind 2, the "VTEX" payload of a Texture2D (render::Texture2D), little-endian:
//   "VTEX", u16 width, u16 height, u8 format code, u8 flags (bit 0: mipmaps), u8 wrap, u8 filter, raw data.
namespace engine::assets {

struct TextureHeader {
    static constexpr std::size_t kSize = 12;
    static constexpr std::uint8_t kMipmaps = 1;

    int width = 0;
    int height = 0;
    int formatCode = 4;
    bool mipmaps = false;
    std::uint8_t wrap = 0;    // 0 repeat, 1 clamp
    std::uint8_t filter = 1;  // 0 point, 1 bilinear, 2 trilinear
};

// Header and data as one payload. Sides above 65535 do not fit and give an empty result.
codec::Bytes encodeTexture(const TextureHeader& header, codec::ByteView data);
// The header of a payload; nullopt with the reason in `error` when it is too short or not "VTEX". The data
// follows at TextureHeader::kSize.
std::optional<TextureHeader> parseTextureHeader(codec::ByteView payload, std::string& error);

// The built-in decoder of kind 2 into a render::Texture2D (whose type textureType() gives).
std::shared_ptr<void> decodeTexture(std::string_view name, codec::ByteView payload, std::string& error);
const std::type_info& textureType();

}  // namespace engine::assets
