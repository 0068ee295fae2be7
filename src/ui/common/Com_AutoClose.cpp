/*
 * Subtracts frame time on each counting update; the update after CloseTime reaches zero hides the
 * object.
 */
#include "ui/common/Com_AutoClose.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"

void Com_AutoClose::update() {
    if (CloseSwith) return;
    if (CloseTime <= 0.0f) {
        CloseSwith = true;
        object().setActive(false);
        return;
    }
    CloseTime -= engine::clock().delta();
}
