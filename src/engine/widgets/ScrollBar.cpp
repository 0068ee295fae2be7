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
        const float centre = barSize_ * 0.5f + value() * (1.0f - barSize_);
        fg->transform().setPosition(from + (to - from) * centre);
    }
    onValueApplied();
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
