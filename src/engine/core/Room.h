#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>

namespace engine {

// Makes room for n elements in a list that is refilled every frame and kept for its memory, with room to spare:
// a power of two, at least kRoomMin. A list that grows a little now and then (a label whose number counts up a
// digit, a copy given a slightly longer item) then allocates once for many growths, where a copy or a resize
// alone would allocate at each new length.
inline constexpr std::size_t kRoomMin = 8;

template <class List>
void reserveRoom(List& list, std::size_t n) {
    if (list.capacity() >= n) return;
    list.reserve(std::bit_ceil(std::max(n, kRoomMin)));
}

}  // namespace engine
