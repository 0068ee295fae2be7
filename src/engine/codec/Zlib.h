#pragma once

#include "engine/codec/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine::codec {

struct InflateResult {
    bool ok = false;
    std::size_t size = 0;  // bytes written to the output, also when !ok
};

// Inflates one zlib stream (RFC 1950, window up to 15 bits) into `out`.
// - a stream that needs more room than `out` has fails;
// - input that ends before the stream does is a success with the bytes produced so far
//   (downloads are inflated as far as they have arrived);
// - a bad header, a preset dictionary, corrupt data or a wrong Adler-32 fails.
// Bytes after the end of the stream are ignored.
InflateResult inflateInto(ByteView in, std::span<std::uint8_t> out);

// The same rules, into a buffer that grows up to `maxSize`; a stream that would produce more fails,
// so a hostile stream cannot exhaust memory.
inline constexpr std::size_t kDefaultInflateLimit = std::size_t{256} << 20;
std::optional<Bytes> inflateAll(ByteView in, std::size_t maxSize = kDefaultInflateLimit);

// How one stream inflated, for callers that must tell a stream cut short from a whole one: `Truncated` is input
// that ends before the stream's end marker (what inflateInto and inflateAll take as success), `Failed` everything
// they refuse, with `why` for the log. `size` is the bytes written, whatever the status.
struct InflateOutcome {
    enum Status : std::uint8_t { Whole, Truncated, Failed } status = Failed;
    std::size_t size = 0;
    const char* why = "";
};
InflateOutcome inflateOutcome(ByteView in, std::span<std::uint8_t> out);
// Into `out`, grown up to `maxSize` as inflateAll grows; `out` is cut to the bytes produced.
InflateOutcome inflateOutcome(ByteView in, Bytes& out, std::size_t maxSize = kDefaultInflateLimit);

// A zlib stream with a 15-bit window. Levels outside 0..9 are clamped. Empty only if memory runs out.
Bytes deflate(ByteView in, int level = 9);

// CRC-32 (ISO-HDLC, as in zip and PNG) and Adler-32. Pass the previous value to continue over pieces.
std::uint32_t crc32(ByteView bytes, std::uint32_t previous = 0);
std::uint32_t adler32(ByteView bytes, std::uint32_t previous = 1);
inline std::uint32_t crc32(std::string_view text) { return crc32(asBytes(text)); }
inline std::uint32_t adler32(std::string_view text) { return adler32(asBytes(text)); }

}  // namespace engine::codec
