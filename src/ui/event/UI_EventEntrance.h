#pragma once

#include "engine/core/Ref.h"
#include "ui/frame/UISingleton.h"

namespace engine {
class SceneObject;
}

// The event entrance screen. Until the event screens come it stands in with the one entry the home's events lead
// to today, the feast: its button asks the server for the feast's window as the feast's own entry will, and the
// feast's answer opens it. RefreshList is what the feast calls on each answer while the entrance is shown. The
// feast's figure draws beneath every screen, so the list steps aside while the feast is up.
class UI_EventEntrance : public UISingleton<UI_EventEntrance> {
    ENGINE_COMPONENT(UI_EventEntrance, engine::Component)

public:
    void RefreshList() { LogAction("RefreshList"); }
    void OnClickFeastEntry(engine::SceneObject* obj);
    void update() override;

protected:
    void OnLoadComplete() override;

private:
    engine::Ref<engine::SceneObject> mList;
};
