#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

class ScrollView;

// Passes the presses, drags and wheel steps of its object's collider on to a scroll view: the one set, or the
// nearest one above the object. Layout key: scrollView.
class DragScrollView : public Component, public PointerHandler {
    ENGINE_COMPONENT(DragScrollView, Component)

public:
    Ref<ScrollView> scrollView;

    void start() override;
    void onPointerPress(bool pressed) override;
    void onPointerDrag(Vec2 delta) override;
    void onPointerScroll(float amount) override;

private:
    ScrollView* view();
};

}  // namespace engine
