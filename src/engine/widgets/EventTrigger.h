#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

// Handler lists run on the pointer events of its object's collider. A handler whose method takes an object gets
// the trigger's own object. Layout keys: onClick, onLongPress, onPress, onRelease, onDoubleClick.
class EventTrigger : public Component, public PointerHandler {
    ENGINE_COMPONENT(EventTrigger, Component)

public:
    assets::DelegateList onClick;
    assets::DelegateList onLongPress;
    assets::DelegateList onPress;
    assets::DelegateList onRelease;
    assets::DelegateList onDoubleClick;

    void onPointerPress(bool pressed) override;
    void onPointerClick() override;
    void onPointerDoubleClick() override;
    void onPointerLongPress() override;
};

}  // namespace engine
