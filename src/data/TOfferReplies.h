#pragma once

#include "data/TCommItemData.h"
#include "data/TResultReply.h"
#include "data/TRotaryItemInfo.h"
#include "data/TShopSaveData.h"

#include <cstdint>
#include <optional>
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

// The first purchase's claim answered: 0 claimed, anything else refused.
using TFirstChargeClaim = TResultReply<struct TFirstChargeClaimKind>;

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

// A level present's claim: result 1 claimed.
using TLvPresentClaim = TResultReply<struct TLvPresentClaimKind>;

// A new pay-bag list for the bundle page: the list, or none when the message carried nothing after its novice
// entries.
struct TNewPayBagRefresh {
    std::optional<std::vector<TNewPayBagEntry>> entries;
};

// A new pay bag bought with game currency: whether it was bought, and the text that says so.
struct TNonCashPurchase {
    bool bought = false;
    std::u16string text;
};

// A real-money purchase's credit: whether the server credited it.
struct TPurchaseCredit {
    bool credited = false;
};

// The days left of the monthly and weekly cards, in the order the card page takes them.
struct TCardDays {
    std::uint16_t firstMonthly = 0;
    std::uint16_t secondMonthly = 0;
    std::uint16_t weekly = 0;
};

// The answer to setting the home assistant: whether it is set.
struct TAssistantAnswer {
    bool set = false;
};

// An event stage the server let the player enter.
struct TActStageEntered {
    std::int32_t stageId = 0;
};

// The gacha's server time and the three draw prices (14,1).
struct TGachaTimes {
    std::uint32_t serverTime = 0;
    std::uint16_t firstPrice = 0;
    std::uint16_t secondPrice = 0;
    std::uint16_t thirdPrice = 0;
};

// A draw (14,2): its kind, the cards drawn and the rewards beside them, the lucky bags among them opened.
struct TGachaDrawn {
    std::uint8_t drawKind = 0;
    std::vector<std::uint16_t> drawn;
    std::vector<TCommItemData> rewards;
};

// The crystal list's card days (14,20), for the store's crystal page.
struct TCrystalList {
    TCardDays days;
};

// The event banners' stages or keys as stored anew (16,0), (16,2), for the event square that is shown.
struct TEventBannersStored {};

// A purchase credited (14,21), told in its steps: the pay bags' counts for the home's offers and icons, then the
// store's bonus asked again, then (after the credit itself) the first-purchase page.
struct TPayBagCountChanged {};
struct TStoreBonusChanged {};
struct TFirstPurchaseChanged {};
// A level present bought, once its box is pressed, for the level-present page that is shown.
struct TLvPresentBought {};
// A level present claimed (14,6), after the claim itself, for the event list that is shown.
struct TEventListChanged {};
// The pay bag list as stored anew (14,7), for the home's offers while the home is shown.
struct TPayBagListStored {};
// The novice pay bags as stored anew (14,10) and the can-buy answer read for them first (14,11).
struct TNovicePayBagsStored {};
struct TNovicePayBagCanBuy {
    TPayBagCanBuy answer;
};

// The roulette's replies for the page that is shown: an entry (14,22), a spin's answer (14,23) (a refusal when the
// result is not 0, else one prize or, with ten, ten and the slot of the chance) and a change of prizes (14,24).
struct TRotaryEntered {
    TRotaryEnterState state;
};
struct TRotarySpun {
    std::uint8_t result = 0;
    bool ten = false;
    std::vector<std::uint8_t> groups, ids;
    std::uint8_t chanceIdx = 0;
};
struct TRotaryChanged {
    std::uint8_t result = 0;
    std::vector<TRotaryItemInfo> items;
};
