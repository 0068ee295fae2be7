#pragma once

#include "ui/frame/UISingleton.h"

// The quest entrance screen. For now only what its callers need.
class UI_QuestEntrance : public UISingleton<UI_QuestEntrance> {
    ENGINE_COMPONENT(UI_QuestEntrance, engine::Component)

public:
    void UpdateClassEnergy() { LogAction("UpdateClassEnergy"); }
    void UpdateDefenceEnergy() { LogAction("UpdateDefenceEnergy"); }
    void UpdateCrusadeEnergy() { LogAction("UpdateCrusadeEnergy"); }
    // Refresh the crusade entry, the frontier entry and its period text.
    void UpdateCrusadeInfo() { LogAction("UpdateCrusadeInfo"); }
    void SetFrontierInfo() { LogAction("SetFrontierInfo"); }
    void SetFrontierPeriod() { LogAction("SetFrontierPeriod"); }
    // The co-op battles on offer changed.
    void UpdateFightInfo() { LogAction("UpdateFightInfo"); }
    // Shows the class entrance open or closed by GData::mIsPvPClassOpen.
    void UpdateClassStatus() { LogAction("UpdateClassStatus"); }
};
