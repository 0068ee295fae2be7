#pragma once

#include "engine/scene/Component.h"

// Holds an effect's hit box off for `delay` seconds each time the effect becomes active, so that its trigger
// contacts count only from then on. Layout key: delay.
class Com_EffectHitControl : public engine::Component {
    ENGINE_COMPONENT(Com_EffectHitControl, engine::Component)

public:
    float delay = 0.0f;

    void ColliderOn();

protected:
    void onEnable() override;
};
