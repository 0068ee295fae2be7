#include "ui/event/UI_EventEntrance.h"

#include "engine/scene/SceneObject.h"
#include "ui/home/UI_Feast.h"

void UI_EventEntrance::OnLoadComplete() {
    mList = FindInLayout("List");
    AddBtnEvent(FindInLayout("List/FeastEntry"), "OnClickFeastEntry", 0);
}

void UI_EventEntrance::update() {
    engine::SceneObject* list = mList.get();
    const bool shown = !UI_Feast::ExistAndVisible();
    if (list && list->activeSelf() != shown) list->setActive(shown);
}

void UI_EventEntrance::OnClickFeastEntry(engine::SceneObject*) { UI_Feast::SendCheckTimeProtocol(); }

ENGINE_METHODS(UI_EventEntrance, OnClickFeastEntry)
