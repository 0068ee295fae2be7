#pragma once

#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "engine/core/Containers.h"
#include "engine/core/TableMemory.h"
#include "engine/text/PooledText.h"
#include "packet/RecordFields.h"

#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The gacha machines, the store, the exchange shop, packages, lucky bags, pay bags, VIP levels and the fortune
// wheel: what the player can buy or win.

// What a gacha machine gives; its cards go to the bag of EBagType kind + 1.
enum class EHireKind : std::uint8_t { Character = 0, Weapon = 1, Equip = 2, Item = 3 };

// One gacha machine. StepNum non-zero: a step-up machine whose steps are keyed gacha id x 100 + step (from 1).
struct TGachaMachine {
    std::uint16_t GachaID = 0;
    std::uint8_t GachaOrder = 0;
    std::uint16_t GachaNameID = 0;
    engine::text::PooledText GachaBtnIconName{};
    engine::text::PooledText BannerName{};
    std::uint8_t TargetNum = 0;
    // The bag the result goes to; readers check it for room.
    std::uint8_t HireKind = 0;
    std::uint16_t ConsumeType = 0;
    std::uint16_t OneGachaPrice = 0;
    std::uint16_t TenGachaPrice = 0;
    std::array<std::uint16_t, 3> TenTimesPrice{};
    engine::text::PooledText TicketIcon{};
    std::uint16_t TicketNameID = 0;
    std::uint16_t TickePrice = 0;
    // 1: order tickets are accepted.
    std::uint8_t OrderTicketUsable = 0;
    std::uint8_t SaleType = 0;
    std::uint16_t RewardID = 0;
    std::uint8_t Chance = 0;
    std::uint8_t StepNum = 0;
    // 0, or the stage that must be fully cleared first.
    std::uint32_t StageFin = 0;
    TDate OpenDate{};
    TDate CloseDate{};
    // The cards shown on the machine: the non-zero card slots of the row.
    engine::TableVec<std::uint16_t> CardAry{};
};
RECORD_FIELDS(TGachaMachine, GachaID, GachaOrder, GachaNameID, GachaBtnIconName, BannerName, TargetNum, HireKind,
              ConsumeType, OneGachaPrice, TenGachaPrice, TenTimesPrice, TicketIcon, TicketNameID, TickePrice,
              OrderTicketUsable, SaleType, RewardID, Chance, StepNum, StageFin, OpenDate, CloseDate, CardAry);

struct TGachaStep {
    std::uint32_t StepID = 0;
    std::uint8_t GachaNum = 0;
    std::uint16_t Price = 0;
};
RECORD_FIELDS(TGachaStep, StepID, GachaNum, Price);

// The published rates of one machine; keys above 6 are picked-up card ids. Read field by field (it holds a
// dictionary). The rates of a machine are few and filled once, so they sit in one flat block rather than in the
// list of blocks an ordered map keeps by default.
struct TGachaProb {
    using RateDic =
        tsl::ordered_map<std::uint16_t, std::int32_t, std::hash<std::uint16_t>, std::equal_to<std::uint16_t>,
                         engine::tablemem::Allocator<std::pair<std::uint16_t, std::int32_t>>,
                         engine::TableVec<std::pair<std::uint16_t, std::int32_t>>>;

    std::uint16_t GachaID = 0;
    std::int32_t StrID = 0;
    RateDic ProbDic{};
};

struct TStoreData {
    std::uint16_t ProductID = 0;
    std::uint8_t TypeID = 0;
    std::uint8_t PosID = 0;
    TCommItemData RewardItem{};
    std::uint16_t Price = 0;
    std::uint16_t Discount = 0;
    std::uint8_t LimitNum = 0;
    std::uint16_t Condition = 0;
    std::uint16_t ConditionPra = 0;
    // 0, or a key of the prestige limits.
    std::uint16_t PrestigeID = 0;
    TDate OpenDate{};
    TDate CloseDate{};
};
RECORD_FIELDS(TStoreData, ProductID, TypeID, PosID, RewardItem, Price, Discount, LimitNum, Condition, ConditionPra,
              PrestigeID, OpenDate, CloseDate);

// A purchase limit by VIP rank.
struct TPrestigeData {
    std::uint16_t PrestigeID = 0;
    engine::text::PooledText PrestigeName{};
    std::array<std::uint16_t, 20> QuantityAy{};

    // The limit at a VIP rank: entry rank - 1, entry 14 from rank 16 on, entry 0 below rank 1.
    std::uint16_t QuantityForRank(std::int32_t vipRank) const {
        if (vipRank >= 16) return QuantityAy[14];
        return QuantityAy[static_cast<std::size_t>(vipRank >= 1 ? vipRank - 1 : 0)];
    }
};
RECORD_FIELDS(TPrestigeData, PrestigeID, PrestigeName, QuantityAy);

struct TInstructPriceData {
    std::uint8_t BuyTimes = 0;
    std::uint16_t CrystalPrice = 0;
};
RECORD_FIELDS(TInstructPriceData, BuyTimes, CrystalPrice);

// An instruction-ticket product.
struct TInstructData {
    std::uint16_t ProductID = 0;
    // Tickets per purchase.
    std::uint16_t TicketNum = 0;
    std::array<TInstructPriceData, 6> InstructPriceAy{};

    // The price of the next purchase: the first step whose BuyTimes exceeds the count bought, else the last.
    std::uint16_t PriceAfter(std::int32_t bought) const {
        for (const TInstructPriceData& step : InstructPriceAy)
            if (step.BuyTimes > bought) return step.CrystalPrice;
        return InstructPriceAy.back().CrystalPrice;
    }
};
RECORD_FIELDS(TInstructData, ProductID, TicketNum, InstructPriceAy);

struct TExchangeData {
    std::uint16_t ExchangeID = 0;
    std::uint8_t GroupID = 0;
    std::uint8_t GuildLv = 0;
    std::uint8_t SortPosition = 0;
    // What is received.
    TCommItemData ExchangeItem{};
    std::uint8_t LimitNum = 0;
    std::uint16_t LastExchange = 0;
    std::uint16_t NextExchange = 0;
    // What is paid.
    std::array<TCommItemData, 6> RequireItemAy{};
    std::uint8_t OpenYear = 0;
};
RECORD_FIELDS(TExchangeData, ExchangeID, GroupID, GuildLv, SortPosition, ExchangeItem, LimitNum, LastExchange,
              NextExchange, RequireItemAy, OpenYear);

struct TPackage {
    std::uint16_t packageID = 0;
    std::uint16_t packageStrID = 0;
    TCommItemData item{};
};
RECORD_FIELDS(TPackage, packageID, packageStrID, item);

struct TLuckyBagData {
    std::uint16_t luckyBagId = 0;
    std::uint16_t luckyBagType = 0;
    std::uint16_t luckyBagPicId = 0;
    std::array<TCommItemData, 10> luckyBagContentAy{};
};
RECORD_FIELDS(TLuckyBagData, luckyBagId, luckyBagType, luckyBagPicId, luckyBagContentAy);

struct TPayBag {
    std::uint8_t paybagId = 0;
    std::uint8_t paybagKind = 0;
    std::int32_t buyCount = 0;
    std::uint16_t crystalProduct = 0;
    std::uint16_t packId = 0;
    engine::text::PooledText bannerStr{};
    // The payment product id.
    engine::text::PooledText productId{};
};
RECORD_FIELDS(TPayBag, paybagId, paybagKind, buyCount, crystalProduct, packId, bannerStr, productId);

// One VIP level, with its roulette and search-team allowances.
struct TVip {
    std::uint8_t vipID = 0;
    // Points that reach the level.
    std::uint32_t upVal = 0;
    std::uint16_t loopTime = 0;
    std::uint8_t rotaryCount = 0;
    std::uint16_t rotaryTime = 0;
    std::uint8_t searchTime = 0;
    std::array<TCommItemData, 4> itemData{};
};
RECORD_FIELDS(TVip, vipID, upVal, loopTime, rotaryCount, rotaryTime, searchTime, itemData);

struct TVipLogin {
    std::uint8_t vipID = 0;
    std::array<TCommItemData, 3> itemData{};
};
RECORD_FIELDS(TVipLogin, vipID, itemData);

// One fortune-wheel event; eventName and eventStr are text ids.
struct TRotaryData {
    std::uint16_t eventId = 0;
    std::uint16_t changeContentPrice = 0;
    std::uint8_t rolletPrice = 0;
    std::uint32_t eventName = 0;
    std::uint32_t eventStr = 0;
};
RECORD_FIELDS(TRotaryData, eventId, changeContentPrice, rolletPrice, eventName, eventStr);

// One wheel slot; a group shows the slots of the running event.
struct TRotaryItemData {
    std::uint8_t itemId = 0;
    std::uint16_t eventId = 0;
    TCommItemData itemData{};
};
RECORD_FIELDS(TRotaryItemData, itemId, eventId, itemData);
