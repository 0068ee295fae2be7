#pragma once

#include "data/TCommItemData.h"
#include "data/TShopSaveData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The event and offer replies as the handlers read them, handed to their pages.

// A money event's data: result 1 carries the kind and, for a kind held (1 to 4), the event itself.
struct TMoneyEventReply {
    static bool KindHeld(std::int32_t kind) { return kind >= 1 && kind <= 4; }

    std::uint8_t result = 0;
    std::uint8_t kind = 0;
    TMoneyEvent event;
};

// A money event's claim: result 1 claimed the tiers up to the mark.
struct TMoneyEventClaim {
    std::uint8_t result = 0;
    std::uint8_t kind = 0;
    std::uint8_t mark = 0;
};

// The first purchase's reward tiers as the server lists them, the number of buyers and the latest buyers (id and
// name).
struct TFirstChargeList {
    std::vector<std::vector<TCommItemData>> tiers;
    std::int32_t buyers = 0;
    std::vector<std::pair<std::uint32_t, std::u16string>> names;
};

// One entry of a new pay-bag list as the server sends it: id, times bought, seconds left of its sale.
struct TNewPayBagEntry {
    std::uint8_t id = 0;
    std::uint8_t count = 0;
    std::uint32_t seconds = 0;
};

// Whether a pay bag may be bought: its id and the answer (1 yes).
struct TPayBagCanBuy {
    std::uint8_t id = 0;
    std::uint8_t answer = 0;
};
