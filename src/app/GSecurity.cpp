/*
 * Encryption takes UTF-16 text to UTF-8 bytes, through the cipher and out as hexadecimal digits;
 * decryption runs the same steps backwards. The byte forms do the cipher work and report failure
 * as nullopt, and the text forms wrap them and turn that failure into a plain string. The
 * one-argument forms add only the key and IV from Secrets. Nothing is kept between calls, so a
 * text comes back only under the key and IV texts it was encrypted with.
 */
#include "app/GSecurity.h"

#include "app/Secrets.h"
#include "engine/codec/Des.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Hex.h"
#include "engine/text/Utf.h"

#include <algorithm>

namespace {

constexpr char16_t kNotAvailable[] = u"N/A";

}  // namespace

std::array<std::uint8_t, 8> GSecurity::CipherBytes(std::u16string_view text) {
    const std::string utf8 = engine::text::toUtf8(text);
    std::array<std::uint8_t, 8> bytes{};
    // The length counts UTF-8 bytes, not characters: eight ASCII letters are copied unchanged,
    // while ten digits go through MD5, which keeps 8 of its 16 bytes.
    if (utf8.size() == bytes.size()) {
        std::copy(utf8.begin(), utf8.end(), bytes.begin());
    } else {
        const auto digest = engine::codec::md5(engine::codec::asBytes(utf8));
        std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    }
    return bytes;
}

std::optional<std::u16string> GSecurity::EncryptBytes(engine::codec::ByteView plain, std::u16string_view sKey,
                                                      std::u16string_view sIV) {
    const auto key = CipherBytes(sKey);
    const auto iv = CipherBytes(sIV);
    const auto cipher = engine::codec::desCbcEncrypt(key, iv, plain);
    if (!cipher) return std::nullopt;
    return engine::text::fromAscii(engine::codec::hexEncode(*cipher));
}

std::optional<engine::codec::Bytes> GSecurity::DecryptBytes(std::u16string_view hex, std::u16string_view sKey,
                                                            std::u16string_view sIV) {
    engine::codec::Bytes cipher(hex.size() / 2);
    for (std::size_t i = 0; i < cipher.size(); ++i) {
        const int hi = engine::text::asciiHexValue(hex[2 * i]);
        const int lo = engine::text::asciiHexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The high digit comes first: "1F" gives 1 * 16 + 15 = 31.
        cipher[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    const auto key = CipherBytes(sKey);
    const auto iv = CipherBytes(sIV);
    return engine::codec::desCbcDecrypt(key, iv, cipher);
}

std::u16string GSecurity::Encrypt(std::u16string_view pToEncrypt, std::u16string_view sKey, std::u16string_view sIV) {
    const std::string plain = engine::text::toUtf8(pToEncrypt);
    return EncryptBytes(engine::codec::asBytes(plain), sKey, sIV).value_or(std::u16string());
}

std::u16string GSecurity::Decrypt(std::u16string_view pToDecrypt, std::u16string_view sKey, std::u16string_view sIV) {
    const auto plain = DecryptBytes(pToDecrypt, sKey, sIV);
    // A caller that must tell a failure from a stored text uses DecryptBytes, which keeps nullopt.
    if (!plain) return kNotAvailable;
    return engine::text::toUtf16(engine::codec::asText(*plain));
}

std::u16string GSecurity::Encrypt(std::u16string_view value) {
    const Secrets& secrets = Secrets::Get();
    return Encrypt(value, secrets.XML_SAVE_KEY, secrets.XML_SAVE_IV);
}

std::u16string GSecurity::Decrypt(std::u16string_view value) {
    const Secrets& secrets = Secrets::Get();
    return Decrypt(value, secrets.XML_SAVE_KEY, secrets.XML_SAVE_IV);
}
