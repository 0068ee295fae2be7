#pragma once

#include "data/GData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The top bar with the player's level, currencies and action points. For now only what its callers need.
class UI_MainTop : public UISingleton<UI_MainTop> {
    ENGINE_COMPONENT(UI_MainTop, engine::Component)

public:
    void updatePlayerInfo() { LogAction("updatePlayerInfo"); }
    // The action-point animations store the value they show; until they exist the value is stored at once.
    void plusAP() {
        LogAction("plusAP");
        GData::mRoleData.nowAct = GData::mRoleData.maxAct;
    }
    void plusAP(std::int32_t addVal) {
        LogAction("plusAP");
        GData::mRoleData.nowAct = static_cast<std::uint16_t>(GData::mRoleData.nowAct + addVal);
    }
    void minusAP(std::int32_t minusVal) {
        LogAction("minusAP");
        GData::mRoleData.nowAct = static_cast<std::uint16_t>(GData::mRoleData.nowAct - minusVal);
    }
};
