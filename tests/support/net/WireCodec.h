#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The servers' side of the wire, written from the protocol on its own, so that a mistake in the client's
// PacketData or framing shows up against it instead of cancelling out:
//   client frame: DD 90 | u16 total length | main | sub | u16 n | n UTF-16LE units of signature | payload
//   server frame: DD 90 | u16 total length | main | sub | payload
// little-endian, every byte XORed with the shared mask; the signature is Base64(HMAC-SHA1(key, payload)).
namespace wire {

// Appends little-endian values.
class Writer {
public:
    Writer& u8(std::uint8_t v);
    Writer& u16(std::uint16_t v);
    Writer& i32(std::int32_t v);
    Writer& u32(std::uint32_t v);
    Writer& u64(std::uint64_t v);
    // u16 length in units, then UTF-16LE.
    Writer& text(std::u16string_view s);
    Writer& raw(std::span<const std::uint8_t> bytes);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads little-endian values; a read past the end sets failed() and gives 0 or "".
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t u8();
    std::uint16_t u16();
    std::int32_t i32();
    std::u16string text();
    bool failed() const { return failed_; }
    std::size_t remaining() const { return bytes_.size() - at_; }

private:
    bool take(std::size_t n);
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

void scramble(std::span<std::uint8_t> bytes, std::uint8_t mask);
// Base64 of HMAC-SHA1 over bytes, keyed with the key's UTF-8 bytes.
std::u16string sign(std::span<const std::uint8_t> bytes, std::string_view keyUtf8);

// A server frame, before the scramble. A lengthField given overrides the true length (for malformed frames).
std::vector<std::uint8_t> serverFrame(std::uint8_t main, std::uint8_t sub, std::span<const std::uint8_t> payload,
                                      std::optional<std::uint16_t> lengthField = std::nullopt);

struct ClientFrame {
    std::uint8_t main = 0;
    std::uint8_t sub = 0;
    std::uint16_t lengthField = 0;
    std::u16string signature;
    std::vector<std::uint8_t> payload;
    // The signature is the HMAC of the payload that arrived (a client buffer longer than its payload is signed
    // over bytes that were not sent, so it cannot match).
    bool signatureMatchesPayload = false;
    int connection = 0;  // which accepted connection, from 1
};

// A frame as a peer cuts it from the client's stream, signed as it should be: for the tests that hand a road its
// requests directly, without a client.
ClientFrame clientFrame(std::uint8_t main, std::uint8_t sub, std::vector<std::uint8_t> payload = {});
ClientFrame clientFrame(std::uint8_t main, std::uint8_t sub, const Writer& payload);

// Cuts scrambled client bytes into frames; bytes of an unfinished frame wait for more. A frame that does not
// start with DD 90, or whose lengths do not add up, breaks the stream for good.
class ClientFrameCutter {
public:
    ClientFrameCutter(std::uint8_t mask, std::string keyUtf8) : mask_(mask), key_(std::move(keyUtf8)) {}
    std::vector<ClientFrame> feed(std::span<const std::uint8_t> scrambled);
    bool broken() const { return broken_; }
    std::size_t pending() const { return buffer_.size(); }

private:
    std::uint8_t mask_;
    std::string key_;
    std::vector<std::uint8_t> buffer_;
    bool broken_ = false;
};

}  // namespace wire
