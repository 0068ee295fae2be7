#pragma once

#include "engine/core/Log.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The gacha screen. For now only what its callers need.
class UI_GashaponNew : public UISingleton<UI_GashaponNew> {
    ENGINE_COMPONENT(UI_GashaponNew, engine::Component)

public:
    void UpdateTopInfo() { LogAction("UpdateTopInfo"); }
    void RefreshGacha() { LogAction("RefreshGacha"); }
    // The server's time and the three draw prices, for the screen's clock and price labels.
    void ReceiveServerTime(std::uint32_t servTime, std::uint16_t firstPrice, std::uint16_t secondPrice,
                           std::uint16_t thirdPrice) {
        engine::logf(engine::LogLevel::Info, "UI_GashaponNew", "ReceiveServerTime {} {} {} {}", servTime, firstPrice,
                     secondPrice, thirdPrice);
    }
};
