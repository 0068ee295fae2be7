#include "engine/codec/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine::codec {

namespace {

// zlib counts in uInt; larger buffers are handed over in pieces.
constexpr std::size_t kMaxPiece = UINT_MAX;

// Runs one inflate stream into out[0, cap). `grow()` is asked for more room whenever the output is full and may
// update `out` and `cap`; when it gives none, a stream with more to produce fails. zlib refuses a null buffer
// pointer even for zero bytes, hence `spare`.
template <class Grow>
InflateOutcome inflateStream(ByteView in, std::uint8_t*& out, std::size_t& cap, Grow grow) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {InflateOutcome::Failed, 0, "zlib could not start"};
    std::uint8_t spare = 0;
    const std::uint8_t* inPtr = in.data();
    std::size_t inLeft = in.size();
    std::size_t produced = 0;
    InflateOutcome result;
    for (;;) {
        if (produced == cap) grow();
        const bool full = produced == cap;
        if (z.avail_in == 0) {
            z.next_in = const_cast<Bytef*>(inLeft ? inPtr : &spare);
            z.avail_in = static_cast<uInt>(std::min(inLeft, kMaxPiece));
            inPtr += z.avail_in;
            inLeft -= z.avail_in;
        }
        // A full buffer still takes the trailer; one byte of room shows whether more data follows.
        z.next_out = full ? &spare : out + produced;
        z.avail_out = full ? 1u : static_cast<uInt>(std::min(cap - produced, kMaxPiece));
        const uInt inGiven = z.avail_in;
        const uInt outGiven = z.avail_out;
        const int rc = ::inflate(&z, Z_NO_FLUSH);
        const std::size_t made = outGiven - z.avail_out;
        if (full && made > 0) {
            result = {InflateOutcome::Failed, produced, "inflated data larger than the buffer"};
            break;
        }
        produced += made;
        if (rc == Z_STREAM_END) {
            result = {InflateOutcome::Whole, produced, ""};
            break;
        }
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            result = {InflateOutcome::Failed, produced,
                      rc == Z_MEM_ERROR ? "out of memory" : "not a valid zlib stream"};
            break;
        }
        if (made == 0 && inGiven == z.avail_in) {
            // With room for output, zlib stalls only when it has no input left.
            result = inGiven == 0
                         ? InflateOutcome{InflateOutcome::Truncated, produced, "stream ends before its end marker"}
                         : InflateOutcome{InflateOutcome::Failed, produced, "zlib made no progress"};
            break;
        }
    }
    inflateEnd(&z);
    return result;
}

}  // namespace

InflateOutcome inflateOutcome(ByteView in, std::span<std::uint8_t> out) {
    std::uint8_t* base = out.data();
    std::size_t size = out.size();
    return inflateStream(in, base, size, [] {});
}

InflateOutcome inflateOutcome(ByteView in, Bytes& out, std::size_t maxSize) {
    // Most streams shrink their data to a quarter or more, so that is the first guess.
    const std::size_t first =
        in.size() >= maxSize / 4 ? maxSize : std::min(maxSize, std::max<std::size_t>(in.size() * 4, 4096));
    try {
        out.resize(first);
    } catch (...) {
        out.clear();
        return {InflateOutcome::Failed, 0, "out of memory"};
    }
    std::uint8_t* base = out.data();
    std::size_t size = out.size();
    const InflateOutcome r = inflateStream(in, base, size, [&] {
        if (out.size() >= maxSize) return;
        try {
            out.resize(out.size() > maxSize / 2 ? maxSize : out.size() * 2);
        } catch (...) {
            return;  // no room given: the stream stops as if it had hit the limit
        }
        base = out.data();
        size = out.size();
    });
    out.resize(r.size);
    return r;
}

InflateResult inflateInto(ByteView in, std::span<std::uint8_t> out) {
    const InflateOutcome r = inflateOutcome(in, out);
    return {r.status != InflateOutcome::Failed, r.size};
}

std::optional<Bytes> inflateAll(ByteView in, std::size_t maxSize) {
    Bytes out;
    if (inflateOutcome(in, out, maxSize).status == InflateOutcome::Failed) return std::nullopt;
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
