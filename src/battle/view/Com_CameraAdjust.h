#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// Fits the camera on its object to the layouts' 9:16 portrait proportion with bars at the sides (a wider screen)
// or above and below (a taller one), at its first frame, and then goes; the camera keeps the viewport.
class Com_CameraAdjust : public engine::Component {
    ENGINE_COMPONENT(Com_CameraAdjust, engine::Component)

public:
    // Height over width of the layouts.
    static constexpr float kLayoutAspect = 16.0f / 9.0f;

    // Height over width of the screen.
    static float ScreenAspect();
    // The aspect is the layouts' own, to the float.
    static bool IsLayoutShape(float aspect);
    // The viewport (x, y, width, height as fractions) that shows the layouts' proportion on a screen of that
    // aspect.
    static engine::Rect ViewportFor(float aspect);

protected:
    void start() override;
};
