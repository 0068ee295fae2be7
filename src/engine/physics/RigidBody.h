#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Marks its object's colliders, and those of its descendants, as a moving body for trigger contacts. No dynamics
// are simulated: the body goes where its transform is put. Layout fields: "isKinematic", "useGravity".
class RigidBody : public Component {
    ENGINE_COMPONENT(RigidBody, Component)

public:
    bool isKinematic = false;
    bool useGravity = true;
};

}  // namespace engine
