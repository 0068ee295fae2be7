#pragma once

#include "packet/RecordFields.h"

#include <cstdint>
#include <string>

// The store platform a payment product belongs to.
enum class ECashFlowType : std::uint8_t {
    None = 0,
    Google = 1,
    MyCard = 2,
    iOS = 3,
    Huawei = 5,
};

// One payment product. Point (the crystal points it gives) is how purchase flows and offers name it; the part of
// ProductID after its last "." is its partial id.
struct TCashFlowData {
    std::uint8_t Idx = 0;
    std::uint16_t Point = 0;
    std::uint16_t ExtraPoint = 0;
    std::uint16_t Price = 0;
    // 0 for an ordinary currency pack; the card pay-bag screen lists kinds 2 to 4.
    std::uint8_t Kind = 0;
    // The platform, as an ECashFlowType value.
    std::uint8_t Version = 0;
    std::uint8_t BitSavePos = 0;
    std::uint8_t TextureID = 0;
    std::u16string ProductID{};
};
RECORD_FIELDS(TCashFlowData, Idx, Point, ExtraPoint, Price, Kind, Version, BitSavePos, TextureID, ProductID);

// A product as the store platform reports it to the purchase flow.
struct TCashFlowInfo {
    std::u16string ProductID{};
    std::int32_t Price = 0;
    // The price as the store writes it.
    std::u16string PriceStr{};
    std::u16string Title{};
    std::u16string CurrencyCode{};
};
RECORD_FIELDS(TCashFlowInfo, ProductID, Price, PriceStr, Title, CurrencyCode);
