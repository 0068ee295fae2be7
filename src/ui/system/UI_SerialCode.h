#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The gift-code screen. For now it keeps the server's last answer; the screen shows it later.
class UI_SerialCode : public UISingleton<UI_SerialCode> {
    ENGINE_COMPONENT(UI_SerialCode, engine::Component)

public:
    static void OpenSerialCode() { Inst()->Show(true); }
    static void CloseSerialCode() { CloseAndDestroy(); }
    void UpdateMessageState(std::uint8_t result) { mLastResult = result; }
    std::int32_t mLastResult = -1;
};
