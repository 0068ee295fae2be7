#pragma once

#include "engine/codec/Bytes.h"

#include <optional>

namespace engine::codec {

// AES-256-GCM: authenticated encryption for small secrets kept on the device.
// seal() draws a fresh 12-byte nonce from the crypto library's random source and returns nonce, ciphertext and
// the 16-byte tag in one buffer; open() takes that buffer back. The key must be 32 bytes. open() fails (nullopt)
// on a wrong key, a changed byte or a buffer too short to hold nonce and tag.
inline constexpr std::size_t kAeadKeyBytes = 32;
std::optional<Bytes> aes256GcmSeal(ByteView key, ByteView plain);
std::optional<Bytes> aes256GcmOpen(ByteView key, ByteView sealed);

}  // namespace engine::codec
