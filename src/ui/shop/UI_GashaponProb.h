#pragma once

#include "ui/frame/UISingleton.h"

// The draw rates pop-up. For now only what its callers need.
class UI_GashaponProb : public UISingleton<UI_GashaponProb> {
    ENGINE_COMPONENT(UI_GashaponProb, engine::Component)

public:
    void CloseUI(engine::SceneObject*) { CloseAndDestroy(); }
};
