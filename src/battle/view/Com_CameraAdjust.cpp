/*
 * Compares the screen's height over width with kLayoutAspect and gives the camera a centred
 * viewport of that proportion. start destroys the component alone, so the object and its camera
 * stay.
 */
#include "battle/view/Com_CameraAdjust.h"

#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>
#include <limits>

float Com_CameraAdjust::ScreenAspect() {
    const engine::device::Device& screen = engine::device::device();
    return static_cast<float>(screen.height()) / static_cast<float>(screen.width());
}

bool Com_CameraAdjust::IsLayoutShape(float aspect) {
    // Two different floats near 1.78 lie much further apart than denorm_min, so this is an
    // equality test: 1080x1920 passes, 1080x1921 does not.
    return std::fabs(aspect - kLayoutAspect) <= std::numeric_limits<float>::denorm_min();
}

engine::Rect Com_CameraAdjust::ViewportFor(float aspect) {
    engine::Rect r;
    r.width = 1.0f;
    r.height = 1.0f;
    if (IsLayoutShape(aspect)) return r;
    // An aspect of 4:3 gives width 0.75 and x 0.125; an aspect of 2.0 gives height 0.889 and y
    // 0.056.
    if (aspect < kLayoutAspect) {
        r.width = aspect / kLayoutAspect;
        r.x = (1.0f - r.width) / 2.0f;
    } else {
        r.height = kLayoutAspect / aspect;
        r.y = (1.0f - r.height) / 2.0f;
    }
    return r;
}

void Com_CameraAdjust::start() {
    // The layouts that carry the adjuster put it on their camera.
    if (engine::Camera* camera = object().getComponent<engine::Camera>()) camera->setRect(ViewportFor(ScreenAspect()));
    engine::scene::destroy(this);
}
