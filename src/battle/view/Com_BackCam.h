#pragma once

#include "engine/scene/Component.h"

// A backdrop camera for screens that are not in the layouts' 9:16 proportion: on an exact 16:9 portrait screen it
// is not needed, and its object goes at creation.
class Com_BackCam : public engine::Component {
    ENGINE_COMPONENT(Com_BackCam, engine::Component)

protected:
    void awake() override;
};
