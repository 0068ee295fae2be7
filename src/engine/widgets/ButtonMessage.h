#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

#include <string>

namespace engine {

// On click, sends `method` by name (sendMessage) to the target object (its own when empty), with the clicked
// object as the argument. Layout keys: target, method.
class ButtonMessage : public Component, public PointerHandler {
    ENGINE_COMPONENT(ButtonMessage, Component)

public:
    Ref<SceneObject> target;
    std::string method;

    void onPointerClick() override;
};

}  // namespace engine
