#pragma once

#include "ui/frame/UISingleton.h"

// The first-week bonus screen. For now only what its callers need.
class UI_FirstWeekBonus : public UISingleton<UI_FirstWeekBonus> {
    ENGINE_COMPONENT(UI_FirstWeekBonus, engine::Component)

public:
    // Asks whether the next bonus may be taken; until the screen lands it only says so.
    static void SendCheckTimeProtocol() {
        engine::log(engine::LogLevel::Info, "UI_FirstWeekBonus", "SendCheckTimeProtocol");
    }
    static void OnSendCheckTimeProtocolResult(std::uint8_t result, std::uint8_t step) {
        (void)result;
        (void)step;
        engine::log(engine::LogLevel::Info, "UI_FirstWeekBonus", "OnSendCheckTimeProtocolResult");
    }
    void OnClickCloseBtn(engine::SceneObject*) { CloseAndDestroy(); }
};
