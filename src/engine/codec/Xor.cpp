#include "engine/codec/Xor.h"

#include <cstring>

namespace engine::codec {

namespace {

// Sixteen bytes at a time: a plain byte loop is not vectorised at the release build's optimisation level, and the
// receive path runs every byte of the stream through here.
using XorLane = std::uint8_t __attribute__((vector_size(16)));

}  // namespace

void xorInPlace(std::span<std::uint8_t> bytes, std::uint8_t b) {
    std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    XorLane mask;
    std::memset(&mask, b, sizeof mask);
    // Unaligned loads and stores through memcpy: the compiler turns them into single vector moves.
    for (; n >= 4 * sizeof(XorLane); n -= 4 * sizeof(XorLane), p += 4 * sizeof(XorLane)) {
        XorLane v[4];
        std::memcpy(v, p, sizeof v);
        v[0] ^= mask;
        v[1] ^= mask;
        v[2] ^= mask;
        v[3] ^= mask;
        std::memcpy(p, v, sizeof v);
    }
    for (; n >= sizeof(XorLane); n -= sizeof(XorLane), p += sizeof(XorLane)) {
        XorLane v;
        std::memcpy(&v, p, sizeof v);
        v ^= mask;
        std::memcpy(p, &v, sizeof v);
    }
    for (; n > 0; --n, ++p) *p ^= b;
}

void xorInPlace(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> key) {
    if (key.empty()) return;
    std::size_t k = 0;
    for (std::uint8_t& x : bytes) {
        x ^= key[k];
        if (++k == key.size()) k = 0;
    }
}

}  // namespace engine::codec
