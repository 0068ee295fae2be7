#pragma once

#include "engine/scene/Component.h"

// A talk bubble: after mCloseTime seconds it shrinks away in half a second and destroys its object.
class Com_TalkObj : public engine::Component {
    ENGINE_COMPONENT(Com_TalkObj, engine::Component)

public:
    float mCloseTime = 1.5f;
    float mDTime = 0.0f;

protected:
    void update() override;
};
