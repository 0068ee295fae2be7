#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}

// The dotted line of a target lock being dragged: each frame its sprite stretches from the object's own point to
// the pointer, seen through the battle camera, and the object turns towards the pointer.
class Com_Dottedline : public engine::Component {
    ENGINE_COMPONENT(Com_Dottedline, engine::Component)

public:
    static constexpr float kMaxLength = 10000.0f;

    // Restart the line at a world or a local point, with length 0.
    void SetStartPos(const engine::Vec3& StartPos);
    void SetStartLocalPos(const engine::Vec3& StartLocalPos);

    float Length() const { return Lengh; }

protected:
    void start() override;
    void update() override;

private:
    void FindSprite();
    void ApplyLength();

    engine::Ref<engine::Sprite> ThisSprite;
    engine::Vec3 MousePos;
    engine::Vec3 MPos;
    float Lengh = 0.0f;
    bool SetReady = false;
};
