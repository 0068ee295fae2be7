#pragma once

#include "engine/text/PooledText.h"
#include "engine/time/DateTime.h"

#include <cstdint>

// A limited-time offer of the new pay-bag screen. Rows of the first list are sold through a payment product
// (cashflowId, its partial id); rows of the second list have a kind and its parameter instead. Read field by
// field by its loader (it holds dates).
struct TNewPayBagData {
    std::uint8_t id = 0;
    std::uint8_t sortId = 0;
    engine::text::PooledText bannerStr{};
    // Times it can be bought.
    std::uint8_t count = 0;
    engine::text::PooledText cashflowId{};
    std::uint8_t kind = 0;
    std::int32_t parameter = 0;
    std::int32_t packageId = 0;
    std::int32_t packageId2 = 0;
    engine::DateTime startTime{engine::DateTime::UnixEpochTicks};
    engine::DateTime endTime{engine::DateTime::UnixEpochTicks};
    engine::text::PooledText instructions{};
};
