#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The mode menu, from which every mode is entered. Its layout holds the entries B0 to B8; the adventure (B0), the
// class ladder (B2), the infinity tower (B4), the challenge tower (B6), the co-op fight (B7) and the crusade (B8) are
// built, the other entries only say so until their modes land.
class UI_QuestEntrance : public UISingleton<UI_QuestEntrance> {
    ENGINE_COMPONENT(UI_QuestEntrance, engine::Component)

public:
    static constexpr int kEntryCount = 9;
    static constexpr int kFightEntry = 7;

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

    // The adventure: the area map again when the player came back from it, else the world map.
    void B0(engine::SceneObject* = nullptr);
    // The class ladder: asks for its board, whose reply opens the ladder's page.
    void B2(engine::SceneObject* = nullptr);
    // The infinity tower while its event runs, its last ranking when it has closed, else a message.
    void B4(engine::SceneObject* = nullptr);
    // The challenge tower.
    void B6(engine::SceneObject* = nullptr);
    // The co-op fight: its lobby, or a message while no co-op battle is on offer.
    void B7(engine::SceneObject* = nullptr);
    // The crusade: its boss list asked when it is old, then its page once no reply is awaited.
    void B8(engine::SceneObject* = nullptr);
    FrameTask GetCrusadeInfo();
    // The other modes, each its own issue.
    void OtherEntry(engine::SceneObject* entry);

protected:
    void OnLoadComplete() override;
};
