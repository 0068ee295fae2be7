#pragma once

#include "data/TMoneyEvtItemData.h"
#include "packet/RecordFields.h"

#include <cstdint>
#include <vector>

// One of the four money events; times in Unix seconds.
struct TMoneyEvent {
    std::uint8_t VideoID = 0;
    std::uint16_t ShowCharID = 0;
    std::uint16_t evtSN = 0;
    std::uint8_t flagVal = 0;
    // Item steps cleared.
    std::uint8_t clearMark = 0;
    std::uint32_t startTimeUnix = 0;
    std::uint32_t endTimeUnix = 0;
    // What the last step needs.
    std::uint32_t needValMax = 0;
    std::vector<TMoneyEvtItemData> mItemList;
};
RECORD_FIELDS(TMoneyEvent, VideoID, ShowCharID, evtSN, flagVal, clearMark, startTimeUnix, endTimeUnix, needValMax,
              mItemList);

// A first-purchase offer: purchases left and time left.
struct TNovicePayBag {
    std::uint8_t paybagId = 0;
    std::uint8_t buyCount = 0;
    double overageTime = 0;
};
RECORD_FIELDS(TNovicePayBag, paybagId, buyCount, overageTime);

// The state of one level present.
struct TNowLvPresentData {
    std::uint8_t sn = 0;
    std::uint8_t nowLvPresent = 0;
    bool isBuyLvPresent = false;
};
RECORD_FIELDS(TNowLvPresentData, sn, nowLvPresent, isBuyLvPresent);

// ---- purchase counters the server keeps ----

struct TGachaSave {
    std::uint16_t GachaID = 0;
    std::uint16_t Ticket = 0;
    std::uint16_t NormalOrderTicket = 0;
    std::uint16_t RareOrderTicket = 0;
    std::uint8_t Step = 0;
    std::uint8_t Save = 0;
};
RECORD_FIELDS(TGachaSave, GachaID, Ticket, NormalOrderTicket, RareOrderTicket, Step, Save);

struct TStoreSave {
    std::uint16_t ProductID = 0;
    std::uint32_t Price = 0;
    std::uint32_t Pra = 0;
    std::uint8_t Bought = 0;
    std::uint8_t MaxNum = 0;
};
RECORD_FIELDS(TStoreSave, ProductID, Price, Pra, Bought, MaxNum);

// Made for one product: TProductSave{.ProductID = id}.
struct TProductSave {
    std::uint16_t ProductID = 0;
    std::uint8_t Bought = 0;
    std::uint32_t Secs = 0;
};
RECORD_FIELDS(TProductSave, ProductID, Bought, Secs);

struct TExchangeSave {
    std::uint16_t ExchangeID = 0;
    std::uint8_t ExchangeNum = 0;
    std::uint32_t Secs = 0;
};
RECORD_FIELDS(TExchangeSave, ExchangeID, ExchangeNum, Secs);
