#pragma once

#include <cstdint>

// A reply that carries nothing but the server's result byte. Kind only tells the replies apart: each page follows
// its own, and the follows are told apart by type.
template <class Kind>
struct TResultReply {
    std::uint8_t result = 0;
};
