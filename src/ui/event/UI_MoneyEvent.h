#pragma once

#include "ui/frame/UISingleton.h"

class PacketData;

// The money event screen. For now only what its callers need; the screen reads the event's data and rewards
// when it is filled in later.
class UI_MoneyEvent : public UISingleton<UI_MoneyEvent> {
    ENGINE_COMPONENT(UI_MoneyEvent, engine::Component)

public:
    // Asks the server for the money event of that kind; its reply opens the screen.
    static void OpenUI(std::uint16_t kind);
    static void ReceiveData(PacketData& aMsg) {
        (void)aMsg;
        engine::log(engine::LogLevel::Info, "UI_MoneyEvent", "ReceiveData");
    }
    void ReceiveGetReward(PacketData& aMsg) {
        (void)aMsg;
        LogAction("ReceiveGetReward");
    }
};
