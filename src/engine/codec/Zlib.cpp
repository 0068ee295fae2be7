#include "engine/codec/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine::codec {

namespace {

// zlib counts in uInt; larger buffers are handed over in pieces.
constexpr std::size_t kMaxPiece = UINT_MAX;

// Runs one inflate stream. `grow()` is asked for more room whenever the output is full and may update
// `outBase` and `outSize`; when it gives none, a stream with more to produce fails.
// zlib refuses a null buffer pointer even for zero bytes, hence `spare`.
template <class Grow>
InflateResult inflateStream(ByteView in, std::uint8_t*& outBase, std::size_t& outSize, Grow grow) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    std::uint8_t spare = 0;
    const std::uint8_t* inPtr = in.data();
    std::size_t inLeft = in.size();
    std::size_t produced = 0;
    InflateResult result;
    for (;;) {
        if (produced == outSize) grow();
        std::size_t outLeft = outSize - produced;
        z.next_in = const_cast<Bytef*>(inLeft ? inPtr : &spare);
        z.avail_in = static_cast<uInt>(std::min(inLeft, kMaxPiece));
        z.next_out = outLeft ? outBase + produced : &spare;
        z.avail_out = static_cast<uInt>(std::min(outLeft, kMaxPiece));
        const uInt inGiven = z.avail_in;
        const uInt outGiven = z.avail_out;

        int rc = ::inflate(&z, Z_NO_FLUSH);
        const std::size_t used = inGiven - z.avail_in;
        const std::size_t made = outGiven - z.avail_out;
        inPtr += used;
        inLeft -= used;
        produced += made;

        if (rc == Z_STREAM_END) {
            result.ok = true;
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;  // data, dictionary, memory or stream error
        if (used == 0 && made == 0) {
            // Stuck: either the input ran out (a success so far) or the output is full.
            result.ok = (inLeft == 0);
            break;
        }
    }
    result.size = produced;
    inflateEnd(&z);
    return result;
}

}  // namespace

InflateResult inflateInto(ByteView in, std::span<std::uint8_t> out) {
    std::uint8_t* base = out.data();
    std::size_t size = out.size();
    return inflateStream(in, base, size, [] {});
}

std::optional<Bytes> inflateAll(ByteView in, std::size_t maxSize) {
    // Most streams shrink their data to a quarter or more, so that is the first guess.
    const std::size_t first =
        in.size() >= maxSize / 4 ? maxSize : std::min(maxSize, std::max<std::size_t>(in.size() * 4, 4096));
    Bytes out;
    try {
        out.resize(first);
    } catch (...) {
        return std::nullopt;
    }
    std::uint8_t* base = out.data();
    std::size_t size = out.size();
    InflateResult r = inflateStream(in, base, size, [&] {
        if (out.size() >= maxSize) return;
        try {
            out.resize(out.size() > maxSize / 2 ? maxSize : out.size() * 2);
        } catch (...) {
            return;  // no room given: the stream stops as if it had hit the limit
        }
        base = out.data();
        size = out.size();
    });
    if (!r.ok) return std::nullopt;
    out.resize(r.size);
    return out;
}

Bytes deflate(ByteView in, int level) {
    level = std::clamp(level, 0, 9);
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) return {};
    Bytes out;
    try {
        out.resize(deflateBound(&z, in.size()));
    } catch (...) {
        deflateEnd(&z);
        return {};
    }
    std::uint8_t spare = 0;
    const std::uint8_t* inPtr = in.data();
    std::size_t inLeft = in.size();
    std::size_t produced = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_in = const_cast<Bytef*>(inLeft ? inPtr : &spare);
        z.avail_in = static_cast<uInt>(std::min(inLeft, kMaxPiece));
        z.next_out = out.data() + produced;
        z.avail_out = static_cast<uInt>(std::min(out.size() - produced, kMaxPiece));
        const uInt inGiven = z.avail_in;
        const uInt outGiven = z.avail_out;
        const bool last = z.avail_in == inLeft;
        rc = ::deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        const std::size_t used = inGiven - z.avail_in;
        const std::size_t made = outGiven - z.avail_out;
        inPtr += used;
        inLeft -= used;
        produced += made;
        // The bound guarantees room, so a round without progress means something is wrong.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && used == 0 && made == 0)) break;
    }
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return {};
    out.resize(produced);
    return out;
}

std::uint32_t crc32(ByteView bytes, std::uint32_t previous) {
    if (bytes.empty()) return previous;
    return static_cast<std::uint32_t>(::crc32_z(previous, bytes.data(), bytes.size()));
}

std::uint32_t adler32(ByteView bytes, std::uint32_t previous) {
    if (bytes.empty()) return previous;
    return static_cast<std::uint32_t>(::adler32_z(previous, bytes.data(), bytes.size()));
}

}  // namespace engine::codec
