#pragma once

#include "engine/widgets/ProgressBar.h"

namespace engine {

class ScrollView;

// A progress bar whose foreground is the draggable bar: barSize is its share of the background, value where it
// sits. A scroll view sets both from its position; a change made on the bar (a drag, or code) moves the view.
// Layout keys: those of ProgressBar, barSize.
class ScrollBar : public ProgressBar {
    ENGINE_COMPONENT(ScrollBar, ProgressBar)

public:
    // The view it drives, when the bar belongs to one.
    Ref<ScrollView> scrollView;

    float barSize() const { return barSize_; }
    void setBarSize(float size);

    void forceUpdate() override;

protected:
    void onValueApplied() override;

private:
    float barSize_ = 1.0f;

    friend void engineDeclareFields_(const ScrollBar*, detail::FieldSink&);
};

}  // namespace engine
