#pragma once

#include "data/TRotaryItemInfo.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The roulette's wheel as the enter reply (14,22) left it: kept while the page is closed, so that the page opens
// on it and its requests name its event.
class GRotaryWheel {
public:
    GRotaryWheel() = delete;
    static constexpr int PRIZE_COUNT = 8;

    // A list of more than eight prizes keeps its first eight, since the wheel has no more slots; true when cut.
    static bool CutToWheel(std::vector<TRotaryItemInfo>& items) {
        if (items.size() <= static_cast<std::size_t>(PRIZE_COUNT)) return false;
        items.resize(PRIZE_COUNT);
        return true;
    }
    // The same, told in the log.
    static void KeepWheelSize(std::vector<TRotaryItemInfo>& items) {
        const std::size_t listed = items.size();
        if (CutToWheel(items))
            engine::logf(engine::LogLevel::Warning, "UI_RotaryTable", "{} prizes listed for 8 slots; the first 8 kept",
                         listed);
    }
    // The entry taken while the page is not shown.
    static void SetState(std::uint16_t eventId, std::uint32_t ticketNum, std::vector<TRotaryItemInfo> itemInfo,
                         std::uint16_t maxChance, std::uint16_t chance) {
        KeepWheelSize(itemInfo);
        mEventId = eventId;
        mTicketNum = ticketNum;
        mItemInfo = itemInfo;
        mKeptState = {eventId, ticketNum, std::move(itemInfo), maxChance, chance};
        engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "SetState {} {}", eventId, ticketNum);
    }

    inline static std::uint16_t mEventId = 0;
    inline static std::uint32_t mTicketNum = 0;
    inline static std::vector<TRotaryItemInfo> mItemInfo;
    // The last entry stored while the page was not shown.
    inline static TRotaryEnterState mKeptState;
};
