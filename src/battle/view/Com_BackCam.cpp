/*
 * Removes the object in awake, using the same exact aspect test by which Com_CameraAdjust leaves
 * out its bars.
 */
#include "battle/view/Com_BackCam.h"

#include "battle/view/Com_CameraAdjust.h"
#include "engine/scene/World.h"

void Com_BackCam::awake() {
    if (Com_CameraAdjust::IsLayoutShape(Com_CameraAdjust::ScreenAspect())) engine::scene::destroy(&object());
}
