/*
 * Builds and reads the little-endian messages of both ends, signs payloads, and cuts a scrambled
 * byte stream back into client frames. Writer's integer writes all go down to u8 and return the
 * writer, so calls chain in field order. ClientFrameCutter::feed joins the rest: it unscrambles
 * new bytes, parses them with Reader and checks each payload with sign. serverFrame leaves its
 * bytes unscrambled, so a sender has to apply scramble itself.
 */
#include "support/net/WireCodec.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <utility>

namespace wire {

Writer& Writer::u8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

Writer& Writer::u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8)); }

Writer& Writer::u32(std::uint32_t v) {
    return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
}

Writer& Writer::i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }

Writer& Writer::u64(std::uint64_t v) {
    return u32(static_cast<std::uint32_t>(v)).u32(static_cast<std::uint32_t>(v >> 32));
}

Writer& Writer::text(std::u16string_view s) {
    u16(static_cast<std::uint16_t>(s.size()));
    for (char16_t c : s) u16(static_cast<std::uint16_t>(c));
    return *this;
}

Writer& Writer::raw(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

// A failure latches: at_ stays put and each later read fails too, so a caller can read several
// fields and check failed() once.
bool Reader::take(std::size_t n) {
    if (failed_ || remaining() < n) {
        failed_ = true;
        return false;
    }
    return true;
}

std::uint8_t Reader::u8() {
    if (!take(1)) return 0;
    return bytes_[at_++];
}

std::uint16_t Reader::u16() {
    if (!take(2)) return 0;
    const auto v = static_cast<std::uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return v;
}

std::int32_t Reader::i32() {
    if (!take(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | bytes_[at_ + static_cast<std::size_t>(i)];
    at_ += 4;
    return static_cast<std::int32_t>(v);
}

std::u16string Reader::text() {
    const std::uint16_t n = u16();
    // Checks all the units at once, so a count of 5 with 9 bytes left gives an empty string rather
    // than four units. If reading the count failed, take fails here as well.
    if (!take(2u * n)) return {};
    std::u16string s;
    for (std::uint16_t i = 0; i < n; ++i) s += static_cast<char16_t>(u16());
    return s;
}

void scramble(std::span<std::uint8_t> bytes, std::uint8_t mask) {
    for (std::uint8_t& b : bytes) b ^= mask;
}

std::u16string sign(std::span<const std::uint8_t> bytes, std::string_view keyUtf8) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    // An empty span may have a null data(); this byte gives HMAC a real address, and the length of
    // 0 keeps it out of the digest.
    static const unsigned char empty = 0;
    HMAC(EVP_sha1(), keyUtf8.data(), static_cast<int>(keyUtf8.size()), bytes.empty() ? &empty : bytes.data(),
         bytes.size(), digest, &digestLength);
    unsigned char base64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int n = EVP_EncodeBlock(base64, digest, static_cast<int>(digestLength));
    return std::u16string(base64, base64 + n);
}

std::vector<std::uint8_t> serverFrame(std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload,
                                      std::optional<std::uint16_t> lengthField) {
    Writer w;
    w.u8(0xDD).u8(0x90).u16(lengthField.value_or(static_cast<std::uint16_t>(6 + payload.size()))).u8(main).u8(sub);
    w.raw(payload);
    return w.bytes();
}

std::vector<ClientFrame> ClientFrameCutter::feed(std::span<const std::uint8_t> scrambled) {
    std::vector<ClientFrame> frames;
    if (broken_) return frames;
    const std::size_t start = buffer_.size();
    buffer_.insert(buffer_.end(), scrambled.begin(), scrambled.end());
    // Earlier buffered bytes are already plain, and a second XOR would scramble them again.
    scramble(std::span<std::uint8_t>(buffer_).subspan(start), mask_);
    std::size_t at = 0;
    while (buffer_.size() - at >= 8) {
        Reader header(std::span<const std::uint8_t>(buffer_).subspan(at));
        const std::uint8_t b1 = header.u8();
        const std::uint8_t b2 = header.u8();
        const std::uint16_t length = header.u16();
        if (b1 != 0xDD || b2 != 0x90 || length < 8) {
            broken_ = true;
            break;
        }
        if (buffer_.size() - at < length) break;
        ClientFrame frame;
        frame.lengthField = length;
        // Bounding the reader to this frame makes a signature count that runs past it fail instead
        // of reading into the next frame.
        Reader body(std::span<const std::uint8_t>(buffer_).subspan(at + 4, length - 4u));
        frame.main = body.u8();
        frame.sub = body.u8();
        frame.signature = body.text();
        if (body.failed()) {
            broken_ = true;
            break;
        }
        // What the body reader has left is the payload. With a 28-unit signature and 10 payload
        // bytes, length is 74 and the payload starts 64 bytes into the frame.
        const std::size_t payloadAt = at + length - body.remaining();
        frame.payload.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(payloadAt),
                             buffer_.begin() + static_cast<std::ptrdiff_t>(at + length));
        frame.signatureMatchesPayload = frame.signature == sign(frame.payload, key_);
        frames.push_back(std::move(frame));
        at += length;
    }
    // Drops whole frames only. On a break the bad frame's bytes stay in pending(), and the frames
    // cut before it are still returned.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
    return frames;
}

ClientFrame clientFrame(std::uint8_t main, std::uint8_t sub, std::vector<std::uint8_t> payload) {
    ClientFrame f;
    f.main = main;
    f.sub = sub;
    f.payload = std::move(payload);
    // Set without computing anything; signature and lengthField keep their defaults.
    f.signatureMatchesPayload = true;
    return f;
}

ClientFrame clientFrame(std::uint8_t main, std::uint8_t sub, const Writer& payload) {
    return clientFrame(main, sub, payload.bytes());
}

}  // namespace wire
