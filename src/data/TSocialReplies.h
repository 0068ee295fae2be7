#pragma once

#include <cstdint>

// The friend and guild replies as the handlers read them, handed to their pages.

// The answer to the player's friend request: the result (0 to 7 have a box) and the player asked.
struct TFriendRequestAnswer {
    std::uint8_t result = 0;
    std::uint32_t playerId = 0;
};
