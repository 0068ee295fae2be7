#include "engine/codec/Xor.h"

namespace engine::codec {

void xorInPlace(std::span<std::uint8_t> bytes, std::uint8_t b) {
    for (std::uint8_t& x : bytes) x ^= b;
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
