#include "ui/frame/UI_TouchMask.h"

void UI_TouchMask::OnLoadComplete() {
    if (engine::SceneObject* mask = FindInLayout("Mask")) mMask = mask->getComponent<engine::BoxCollider>();
}
