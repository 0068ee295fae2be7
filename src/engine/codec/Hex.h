#pragma once

#include "engine/codec/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

// Upper-case digits, two per byte.
std::string hexEncode(ByteView bytes);
std::string hexEncodeLower(ByteView bytes);

// Either case; an odd length or a character that is not a hex digit gives nullopt.
std::optional<Bytes> hexDecode(std::string_view text);

}  // namespace engine::codec
