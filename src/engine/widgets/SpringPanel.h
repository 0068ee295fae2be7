#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>

namespace engine {

class SceneObject;

// Springs a panel's object to a local position, moving it like a drag (widgets::movePanel), on real time:
// p += (target − p)·(1 − e^(−strength·dt)) each frame, then onUpdate(). Within 0.1 units it snaps to the target,
// stops and calls onFinished once.
class SpringPanel : public Component {
    ENGINE_COMPONENT(SpringPanel, Component)

public:
    // Starts (or retargets, replacing the strength and both callbacks) the spring on the object.
    static SpringPanel* begin(SceneObject& panelObject, const Vec3& target, float strength,
                              std::function<void()> onFinished = {}, std::function<void()> onUpdate = {});
    // Stops the object's spring without onFinished.
    static void cancel(SceneObject& panelObject);

    Vec3 target;
    float strength = 8.0f;
    std::function<void()> onFinished;
    std::function<void()> onUpdate;

    void update() override;

private:
    void moveTo(const Vec3& p);

    std::int64_t lastMicros_ = 0;
};

}  // namespace engine
