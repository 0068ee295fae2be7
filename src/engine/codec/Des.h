#pragma once

#include "engine/codec/Bytes.h"

#include <optional>

namespace engine::codec {

// Single DES in CBC mode with PKCS#7 padding (1 to 8 bytes), as the old services expect.
// Key and IV must be exactly 8 bytes; otherwise nullopt before the data is looked at.
// Decryption fails on a length that is not a positive multiple of 8 or on bad padding.
// Also nullopt when the crypto library offers no DES (its legacy provider is missing).
std::optional<Bytes> desCbcEncrypt(ByteView key, ByteView iv, ByteView bytes);
std::optional<Bytes> desCbcDecrypt(ByteView key, ByteView iv, ByteView bytes);

}  // namespace engine::codec
