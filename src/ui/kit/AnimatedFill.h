#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/Sprite.h"

// Lets an animation clip of a layout drive a sprite's fill amount: clips animate the float field "fillAmount", and
// the sprite on the same object takes it over at every GUI pass, whatever its own fill was.
class AnimatedFill : public engine::Component {
    ENGINE_COMPONENT(AnimatedFill, engine::Component)

public:
    float fillAmount = 1.0f;
    engine::Ref<engine::Sprite> mWidget;

protected:
    void awake() override;
    void onOverlay() override;
};
