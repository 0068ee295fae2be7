/*
 * Lays out a draggable bar whose length is barSize_ and whose place is the value, and converts
 * touches back into a value. A press records where the bar was gripped, and drags reuse that
 * offset through follow(). Applied values reach the scroll view through onValueApplied(), which
 * stays quiet while the view itself is setting the bar.
 */
#include "engine/widgets/ScrollBar.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>

namespace engine {

void ScrollBar::setBarSize(float size) {
    if (!std::isfinite(size)) return;
    size = mathf::clamp01(size);
    if (size == barSize_) return;
    barSize_ = size;
    forceUpdate();
}

void ScrollBar::forceUpdate() {
    Widget* fg = foreground.get();
    Widget* bg = background.get();
    Vec3 from;
    Vec3 to;
    if (fg && bg && extent(from, to)) {
        const int full = horizontal() ? bg->width() : bg->height();
        const int length = mathf::roundToInt(static_cast<float>(full) * barSize_);
        if (horizontal()) {
            fg->setWidth(length);
        } else {
            fg->setHeight(length);
        }
        // The centre travels only between half a bar from each end: with barSize_ 0.25 it runs
        // from 0.125 at value 0 to 0.875 at value 1.
        const float centre = barSize_ * 0.5f + value() * (1.0f - barSize_);
        fg->transform().setPosition(from + (to - from) * centre);
    }
    onValueApplied();
}

void ScrollBar::onPointerPress(bool pressed) {
    if (!pressed) {
        if (onDragFinished) onDragFinished();
        return;
    }
    Vec3 world;
    float at = 0.0f;
    if (!touchOnBackground(world) || !along(world, at)) return;
    const float centre = barSize_ * 0.5f + value() * (1.0f - barSize_);
    // A touch on the bar keeps its distance to the centre, so the bar does not jump; a touch
    // beside it uses 0, which brings the centre to the touch.
    grabOffset_ = std::fabs(at - centre) <= barSize_ * 0.5f ? centre - at : 0.0f;
    follow(at);
}

void ScrollBar::onPointerDrag(Vec2) {
    Vec3 world;
    if (float at = 0.0f; touchOnBackground(world) && along(world, at)) follow(at);
}

void ScrollBar::follow(float at) {
    // A bar as long as its background has nowhere to go.
    const float room = 1.0f - barSize_;
    if (room <= 0.0f) return;
    // Inverts the centre formula of forceUpdate(): a barSize_ of 0.25 held at its centre at 0.5
    // gives 0.375 / 0.75 = 0.5.
    setValue((at + grabOffset_ - barSize_ * 0.5f) / room);
}

void ScrollBar::onValueApplied() {
    ScrollView* view = scrollView.get();
    // The authored value shown at start leaves the view where its own layout put it.
    if (view && !view->settingBars_ && !starting()) view->updatePosition();
}

void engineDeclareFields_(const ScrollBar*, detail::FieldSink& sink) {
    sink.add<&ScrollBar::scrollView>("scrollView");
    sink.add<&ScrollBar::barSize_>("barSize");
}
[[maybe_unused]] static const bool g_scrollBarFields = detail::registerFields<ScrollBar>();

}  // namespace engine
