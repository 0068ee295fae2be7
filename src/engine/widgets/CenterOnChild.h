#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>

namespace engine {

class ScrollView;
class SceneObject;

// On the content of a scroll view: springs the view so that a child lands on the view's centre along the
// scroll axes (no bounds constraint), and recentres on the nearest child whenever a drag of its view ends.
// Layout key: springStrength.
class CenterOnChild : public Component {
    ENGINE_COMPONENT(CenterOnChild, Component)

public:
    float springStrength = 8.0f;
    // Single slots: onCenter when centring begins, onFinished when its spring ends.
    std::function<void(SceneObject*)> onCenter;
    std::function<void()> onFinished;

    void centerOn(SceneObject& child);
    // On the active child nearest the view centre; false when there is none.
    bool recenter();
    SceneObject* centeredObject() const { return centered_.get(); }

    void start() override;

private:
    ScrollView* view();

    Ref<ScrollView> view_;
    Ref<SceneObject> centered_;
};

}  // namespace engine
