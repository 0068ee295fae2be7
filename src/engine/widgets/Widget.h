#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of the 2D widgets (sprite, label, texture widget): colour and alpha, integer size and depth. Panels, pivots,
// corners and draw calls join it with the rest of the toolkit.
class Widget : public Component {
    ENGINE_COMPONENT(Widget, Component)

public:
    Color color = Color::white;
    int width = 100;
    int height = 100;
    int depth = 0;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // Own alpha times that of the nearest ancestor widget.
    float effectiveAlpha() const;

private:
    float parentAlpha() const;
};

}  // namespace engine
