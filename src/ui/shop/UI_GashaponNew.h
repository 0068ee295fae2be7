#pragma once

#include "ui/frame/UISingleton.h"

// The gacha screen. For now only what its callers need.
class UI_GashaponNew : public UISingleton<UI_GashaponNew> {
    ENGINE_COMPONENT(UI_GashaponNew, engine::Component)

public:
    void UpdateTopInfo() { LogAction("UpdateTopInfo"); }
    void RefreshGacha() { LogAction("RefreshGacha"); }
};
