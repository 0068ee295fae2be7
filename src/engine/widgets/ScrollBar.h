#pragma once

#include "engine/widgets/ProgressBar.h"

namespace engine {

class ScrollView;

// A progress bar whose foreground is the draggable bar: barSize is its share of the background, value where it
// sits. A scroll view sets both from its position; a change made on the bar (a drag, or code) moves the view.
// On its collider, a press on the bar takes hold of it where it was touched and a drag moves it along; a press
// beside the bar brings the bar's centre there first. onDragFinished runs on release.
// Layout keys: those of ProgressBar, barSize, scrollView.
class ScrollBar : public ProgressBar {
    ENGINE_COMPONENT(ScrollBar, ProgressBar)

public:
    // The view it drives, when the bar belongs to one.
    Ref<ScrollView> scrollView;

    float barSize() const { return barSize_; }
    void setBarSize(float size);

    void forceUpdate() override;

    void onPointerPress(bool pressed) override;
    void onPointerDrag(Vec2 delta) override;

protected:
    void onValueApplied() override;

private:
    // Moves the bar so that the touch at `at` (0 to 1 along the background) holds it where it was taken.
    void follow(float at);

    float barSize_ = 1.0f;
    float grabOffset_ = 0.0f;  // the bar's centre minus the touch, along the background

    friend void engineDeclareFields_(const ScrollBar*, detail::FieldSink&);
};

}  // namespace engine
