#pragma once

#include "engine/codec/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

// RFC 4648 standard alphabet, padded with '=', no line breaks.
std::string base64Encode(ByteView bytes);
inline std::string base64Encode(std::string_view text) { return base64Encode(asBytes(text)); }

// Strict: the length must be a multiple of 4, padding only at the end, no white space, no character
// outside the alphabet, and the unused bits before the padding must be zero (the canonical form).
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace engine::codec
