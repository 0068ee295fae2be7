/*
 * Keeps a reference to the mask's collider once the layout loads.
 */
#include "ui/frame/UI_TouchMask.h"

void UI_TouchMask::OnLoadComplete() { mMask = FindInLayout<engine::BoxCollider>("Mask"); }
