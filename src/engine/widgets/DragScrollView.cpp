#include "engine/widgets/DragScrollView.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

ScrollView* DragScrollView::view() {
    if (!scrollView && attached()) scrollView = object().getComponentInParent<ScrollView>();
    ScrollView* sv = scrollView.get();
    // A view on this very object gets the events itself; forwarding them would count them twice.
    return sv && &sv->object() != &object() ? sv : nullptr;
}

void DragScrollView::start() { view(); }

void DragScrollView::onPointerPress(bool pressed) {
    if (ScrollView* sv = view()) sv->press(pressed);
}

void DragScrollView::onPointerDrag(Vec2 delta) {
    if (ScrollView* sv = view()) sv->drag(delta);
}

void DragScrollView::onPointerScroll(float amount) {
    if (ScrollView* sv = view()) sv->scroll(amount);
}

ENGINE_FIELDS(DragScrollView, scrollView)

}  // namespace engine
