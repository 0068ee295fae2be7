#pragma once

#include "engine/scene/Component.h"

// Outlines the 2D collision shape of its object in cyan at every physics step, so that a development scene shows
// where its hit areas lie. An object without a 2D collider draws nothing.
class Collider2DDebugLine : public engine::Component {
    ENGINE_COMPONENT(Collider2DDebugLine, engine::Component)

protected:
    void awake() override;
    void fixedUpdate() override;
};
