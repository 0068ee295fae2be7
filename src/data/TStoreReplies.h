#pragma once

#include <cstdint>

// A gacha machine's saved state was stored anew: the gacha page redraws while shown, or redraws when next shown,
// unless the meeting page stands in front of it.
struct TGachaStateStored {};

// The gacha flag the server sent: the bottom bar shown marks its gacha button by it.
struct TGachaHint {
    std::uint8_t flag = 0;
};

// Friend slots were bought: the friend list, while it exists, counts them again.
struct TFriendSlotsBought {};

// The exchange's box was answered: the store shown tells of the lucky bag it has selected.
struct TExchangeSeen {};

// The player's new name was bought: the player page shown takes it.
struct TNameChanged {};

// The store item's answer, its box shown already: the store shown takes it.
struct TStoreItemAnswered {};
