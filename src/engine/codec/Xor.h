#pragma once

#include <cstdint>
#include <span>

namespace engine::codec {

void xorInPlace(std::span<std::uint8_t> bytes, std::uint8_t b);

// The key repeats over the data; an empty key leaves the data as it is.
void xorInPlace(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> key);

}  // namespace engine::codec
