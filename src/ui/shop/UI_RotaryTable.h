#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The roulette screen. For now only what its callers need.
class UI_RotaryTable : public UISingleton<UI_RotaryTable> {
    ENGINE_COMPONENT(UI_RotaryTable, engine::Component)

public:
    // A spin is under way: the values it will show are cached until it ends.
    bool IsInRotaryProcess = false;
    void SaveCoinCache(std::uint32_t coin) {
        (void)coin;
        LogAction("SaveCoinCache");
    }
    void SaveCrystalCache(std::uint32_t freeVal, std::uint32_t payVal) {
        (void)freeVal;
        (void)payVal;
        LogAction("SaveCrystalCache");
    }
    void SaveApCache(std::uint16_t ap) {
        (void)ap;
        LogAction("SaveApCache");
    }
    void SendEnterRotaryProtocol() { LogAction("SendEnterRotaryProtocol"); }
};
