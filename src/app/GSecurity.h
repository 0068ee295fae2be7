#pragma once

#include "engine/codec/Bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text cipher of XML saves in the settings store: DES-CBC with PKCS#7 padding, the ciphertext as upper-case
// hexadecimal, plain text as UTF-8. The short forms use Secrets' XML_SAVE_KEY and XML_SAVE_IV.
//
// DES takes exactly 8 key and 8 IV bytes. A key or IV text of 8 UTF-8 bytes is used as it is; any other text is
// reduced to the first 8 bytes of its MD5, so that the configured 10-digit secrets work.
class GSecurity {
public:
    GSecurity() = delete;

    // 16 digits per 8 plain bytes, rounded up past the padding (the empty text gives 16). Empty only when the
    // crypto library offers no DES.
    static std::u16string Encrypt(std::u16string_view value);
    static std::u16string Encrypt(std::u16string_view pToEncrypt, std::u16string_view sKey, std::u16string_view sIV);
    // Digits of either case, two per byte; a last odd digit is ignored. "N/A" for anything that does not decipher
    // (not hexadecimal, a length that is not a multiple of 8, bad padding).
    static std::u16string Decrypt(std::u16string_view value);
    static std::u16string Decrypt(std::u16string_view pToDecrypt, std::u16string_view sKey, std::u16string_view sIV);

    // The same on bytes, for saves whose plain bytes need not be text. nullopt on failure.
    static std::optional<std::u16string> EncryptBytes(engine::codec::ByteView plain, std::u16string_view sKey,
                                                      std::u16string_view sIV);
    static std::optional<engine::codec::Bytes> DecryptBytes(std::u16string_view hex, std::u16string_view sKey,
                                                            std::u16string_view sIV);

    // The 8 cipher bytes made from a key or IV text.
    static std::array<std::uint8_t, 8> CipherBytes(std::u16string_view text);
};
