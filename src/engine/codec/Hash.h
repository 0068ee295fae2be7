#pragma once

#include "engine/codec/Bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::codec {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha1Digest = std::array<std::uint8_t, 20>;
using Sha256Digest = std::array<std::uint8_t, 32>;

// Raw digests. Should the crypto library refuse an algorithm (a FIPS-only build), the digest is all zero.
Md5Digest md5(ByteView bytes);
Sha1Digest sha1(ByteView bytes);
Sha256Digest sha256(ByteView bytes);

// MD5 and SHA-1 in upper-case hex, SHA-256 in lower-case hex, as the services compare them.
std::string md5Hex(ByteView bytes);
std::string sha1Hex(ByteView bytes);
std::string sha256Hex(ByteView bytes);
inline std::string md5Hex(std::string_view text) { return md5Hex(asBytes(text)); }
inline std::string sha1Hex(std::string_view text) { return sha1Hex(asBytes(text)); }
inline std::string sha256Hex(std::string_view text) { return sha256Hex(asBytes(text)); }

// RFC 2104 with SHA-1; keys longer than the 64-byte block are hashed first.
Sha1Digest hmacSha1(ByteView key, ByteView bytes);
inline Sha1Digest hmacSha1(std::string_view key, std::string_view text) {
    return hmacSha1(asBytes(key), asBytes(text));
}

}  // namespace engine::codec
