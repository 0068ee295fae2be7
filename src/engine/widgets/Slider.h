#pragma once

#include "engine/widgets/ProgressBar.h"

namespace engine {

// A progress bar the player sets: a press or drag on its collider puts the value where the touch lies along the
// background (left to right, bottom to top, or reversed by fillDirection). onDragFinished runs on release.
class Slider : public ProgressBar {
    ENGINE_COMPONENT(Slider, ProgressBar)

public:
    void onPointerPress(bool pressed) override;
    void onPointerDrag(Vec2 delta) override;

private:
    void followTouch();
};

}  // namespace engine
