#pragma once

#include "ui/frame/UISingleton.h"

// The character information screen. For now only what its callers need.
class UI_CharacterInfomation : public UISingleton<UI_CharacterInfomation> {
    ENGINE_COMPONENT(UI_CharacterInfomation, engine::Component)

public:
    // The equipment change was accepted: the screen shows the card's equipment again.
    void UpdateDataEquipmentIndex() { LogAction("UpdateDataEquipmentIndex"); }
};
