/*
 * Turns bytes into hex text through one helper that differs only in its digit string, and reads
 * such text back pair by pair.
 */
#include "engine/codec/Hex.h"

#include "engine/text/Utf.h"

namespace engine::codec {

namespace {

std::string encodeWith(ByteView bytes, const char* digits) {
    std::string out(bytes.size() * 2, '\0');
    std::size_t i = 0;
    for (std::uint8_t b : bytes) {
        // High nibble first: 0x3F becomes '3', then 'F'.
        out[i++] = digits[b >> 4];
        out[i++] = digits[b & 0x0F];
    }
    return out;
}

}  // namespace

std::string hexEncode(ByteView bytes) { return encodeWith(bytes, "0123456789ABCDEF"); }

std::string hexEncodeLower(ByteView bytes) { return encodeWith(bytes, "0123456789abcdef"); }

std::optional<Bytes> hexDecode(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes out(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        int hi = text::asciiHexValue(text[2 * i]);
        int lo = text::asciiHexValue(text[2 * i + 1]);
        // Checked before the digits are joined, since a negative value would corrupt the byte.
        // Bytes decoded so far are discarded.
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<std::uint8_t>((hi << 4) | lo);
    }
    return out;
}

}  // namespace engine::codec
