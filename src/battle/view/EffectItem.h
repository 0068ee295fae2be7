#pragma once

#include "battle/WorldObject2D.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

class ModelAnimController;

// The world object on every effect object (the least the character models need of it).
class EffectItem : public WorldObject2D {
    ENGINE_COMPONENT(EffectItem, WorldObject2D)

public:
    // Never times out, and survives being disabled.
    bool mIsLoop = false;
    // Seconds of life; 0 or less: no time-out.
    float mTimeOutTime = 0;
    // The model that keeps the effect among its managed effects, or none.
    engine::Ref<ModelAnimController> mManager;

    void Init(bool isAddPanel);

protected:
    void onDestroy() override;
};
