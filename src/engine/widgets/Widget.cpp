#include "engine/widgets/Widget.h"

#include "engine/scene/SceneObject.h"

namespace engine {

float Widget::effectiveAlpha() const {
    return alpha() * parentAlpha();
}

float Widget::parentAlpha() const {
    float a = 1.0f;
    for (const SceneObject* o = object().parent(); o; o = o->parent()) {
        if (const Widget* w = o->getComponent<Widget>()) return a * w->alpha() * w->parentAlpha();
    }
    return a;
}

}  // namespace engine
