#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The draw rates pop-up. For now only what its callers need.
class UI_GashaponProb : public UISingleton<UI_GashaponProb> {
    ENGINE_COMPONENT(UI_GashaponProb, engine::Component)

public:
    void CloseUI(engine::SceneObject*) { CloseAndDestroy(); }
    // Shows the draw rates of the machine.
    void OpenUI(std::uint16_t gachaID) {
        mGachaID = gachaID;
        Show(true);
    }

    std::uint16_t mGachaID = 0;
};
