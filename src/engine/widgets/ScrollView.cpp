/*
 * Scrolls the content of the panel on the same object by moving the panel and shifting its clip
 * offset the opposite way. Drags, the wheel, momentum and drag amounts become a parent-space
 * displacement for moveRelative(), which drops the axes that movement forbids and refreshes the
 * scroll bars. press() opens and closes a gesture, drag() feeds it, and after the release update()
 * carries the momentum or a spring brings the content back. settingBars_ stops view and bars from
 * driving each other in a loop. Content bounds are cached and have to be invalidated when the
 * content changes.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/UIRoot.h"

#include <cmath>
#include <utility>

namespace engine {

namespace widgets {

void movePanel(Panel& panel, const Vec3& d) {
    Transform& t = panel.transform();
    t.setLocalPosition(t.localPosition() + d);
    panel.setClipOffset(panel.clipOffset() - Vec2{d.x, d.y});
}

}  // namespace widgets

namespace scrollview {

// How far along its spare room the view is. A view that a drag, the wheel or a spring brought to either end is
// there exactly, whatever the rounding of the moves on the way: the end of the content counts as reached.
float amount(float offset, float spare) {
    if (spare <= 0.0f) return 0.0f;
    constexpr float kAtEnd = 0.01f;  // panel units
    // The far end is tested first, so spare room below 0.01 reads as 1 even at offset 0.
    if (std::fabs(offset - spare) < kAtEnd) return 1.0f;
    if (std::fabs(offset) < kAtEnd) return 0.0f;
    return offset / spare;
}

}  // namespace scrollview

namespace {

constexpr float kInside = 1e-4f;

// A parent scale near zero would make the ratio blow up, so the length is then left unscaled.
float axisScale(float root, float parent) { return std::fabs(parent) > 1e-12f ? root / parent : 1.0f; }

}  // namespace

Panel* ScrollView::panel() const { return attached() ? object().getComponent<Panel>() : nullptr; }

Vec3 ScrollView::constrain(const Vec3& d) const {
    switch (movement) {
        case ScrollMovement::Horizontal: return {d.x, 0.0f, 0.0f};
        case ScrollMovement::Vertical: return {0.0f, d.y, 0.0f};
        case ScrollMovement::Unrestricted: return {d.x, d.y, 0.0f};
    }
    return {};
}

Bounds ScrollView::bounds() const {
    // Scrolling does not invalidate the cache: the content moves along with the panel, so its
    // bounds in panel space stay the same.
    if (!boundsValid_) {
        const Panel* p = panel();
        bounds_ = p ? p->bounds() : Bounds();
        boundsValid_ = true;
    }
    return bounds_;
}

// Panel-space vectors become parent-space ones through the panel's own rotation and scale.
Vec3 ScrollView::outOfBounds() const {
    const Panel* p = panel();
    if (!p) return {};
    const Bounds b = bounds();
    const Vec2 c = p->calculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
    const Transform& t = transform();
    const Vec3 s = t.localScale();
    // constrain() comes last, so content that overhangs only on an axis the view cannot scroll
    // does not count as out of bounds.
    return constrain(t.localRotation() * Vec3{c.x * s.x, c.y * s.y, 0.0f});
}

Vec3 ScrollView::toParentUnits(Vec2 px) const {
    const float adjust = widgets::pixelSizeAdjustment();
    Vec3 d{px.x * adjust, px.y * adjust, 0.0f};
    const SceneObject* parent = object().parent();
    const UIRoot* root = object().getComponentInParent<UIRoot>();
    if (parent && root) {
        // Converts from the root's units to the parent's: with an adjustment of 1 and a parent at
        // half the root's world scale, 10 pixels become 20 parent units.
        const Vec3 rs = root->transform().lossyScale();
        const Vec3 ps = parent->transform().lossyScale();
        d.x *= axisScale(rs.x, ps.x);
        d.y *= axisScale(rs.y, ps.y);
    }
    return d;
}

void ScrollView::moveRelative(const Vec3& delta) {
    const Vec3 d = constrain(delta);
    Panel* p = panel();
    // A displacement of zero returns before the scroll bars are refreshed; setDragAmount() allows
    // for this with a refresh of its own.
    if (!p || (d.x == 0.0f && d.y == 0.0f)) return;
    widgets::movePanel(*p, d);
    updateScrollbars(false);
}

void ScrollView::moveAbsolute(const Vec3& localPosition) { moveRelative(localPosition - transform().localPosition()); }

bool ScrollView::isMoving() const {
    const SpringPanel* sp = attached() ? object().getComponent<SpringPanel>() : nullptr;
    return drag_.momentum || (sp && sp->enabled());
}

void ScrollView::disableSpring() {
    if (attached()) SpringPanel::cancel(object());
}

void ScrollView::stopped() {
    if (onStoppedMoving) onStoppedMoving();
}

void ScrollView::springTo(const Vec3& target, float strength, std::function<void()> finished) {
    // The spring may outlast the view, and the finished callback may destroy it, so the callback
    // holds a reference and checks it afterwards. The stop is reported only if no new press or
    // momentum has taken over.
    Ref<ScrollView> self(this);
    SpringPanel::begin(object(), target, strength, [self, finished = std::move(finished)] {
        if (finished) finished();
        if (ScrollView* sv = self.get(); sv && !sv->drag_.momentum && !sv->drag_.pressed) sv->stopped();
    });
}

// True means that a correction was made or a spring was started; false means the content was
// already within tolerance or there is no panel.
bool ScrollView::restrictWithinBounds(bool instant) {
    if (!panel()) return false;
    const Vec3 c = outOfBounds();
    if (c.sqrMagnitude() < kInside * kInside) return false;
    drag_.stop();
    if (instant) {
        disableSpring();
        moveRelative(c);
    } else {
        springTo(transform().localPosition() + c, kRestrictStrength, {});
    }
    return true;
}

void ScrollView::press(bool down) {
    if (!isActiveAndEnabled()) return;
    if (down) {
        drag_.grab();
        disableSpring();
        invalidateBounds();
        // Restarts the time base, so that the first movement is not measured from an earlier
        // gesture.
        drag_.lastMicros = clock().realTimeMicros();
        return;
    }
    if (!drag_.pressed) return;
    // Both flags are cleared before finishedDrag(), so its callbacks see the gesture as over, and
    // a second release returns early.
    drag_.pressed = false;
    const bool dragged = drag_.dragging;
    drag_.dragging = false;
    if (dragged) finishedDrag();
    // The drag callbacks may have disabled the view, in which case no momentum or spring should
    // start.
    if (!isActiveAndEnabled()) return;
    drag_.release(dragEffect);
    if (isMoving() && !drag_.momentum) return;  // a centring spring took over
    if (restrictWithinPanel && restrictWithinBounds(dragEffect == DragEffect::None)) return;
    // A press without a drag moved nothing and reports no stop. With momentum or a spring running,
    // the report comes when that ends.
    if (dragged && !isMoving()) stopped();
}

void ScrollView::finishedDrag() {
    if (onDragFinished) onDragFinished();
    std::erase_if(centerers_, [](const Ref<CenterOnChild>& c) { return !c; });
    // The loop runs over a copy, because a recenter may lead to code that changes centerers_. Dead
    // references are dropped after the callback, which may have destroyed some.
    const std::vector<Ref<CenterOnChild>> centerers = centerers_;
    for (const Ref<CenterOnChild>& c : centerers) {
        if (CenterOnChild* centre = c.get(); centre && centre->isActiveAndEnabled()) {
            drag_.stop();
            centre->recenter();
        }
    }
}

void ScrollView::drag(Vec2 screenDelta) {
    if (!isActiveAndEnabled() || !panel()) return;
    // A drag without a press before it opens the gesture itself, so the spring is cancelled and
    // the bounds are refreshed in that case too.
    if (!drag_.pressed) press(true);
    if (!drag_.dragging) {
        drag_.dragging = true;
        invalidateBounds();
        if (onDragStarted) onDragStarted();
        if (!isActiveAndEnabled()) return;
    }
    Vec3 d = constrain(toParentUnits(screenDelta));
    // Receives the full movement, before the halving below, so the resistance past the edge does
    // not reduce what is tracked for momentum.
    drag_.follow(d, clock().realTimeMicros());
    // Overhang is measured before this move: the step that crosses the edge still counts in full,
    // and from then on 20 units of drag move the content by 10.
    if (restrictWithinPanel && outOfBounds().sqrMagnitude() > kInside * kInside) d = d * 0.5f;
    moveRelative(d);
}

void ScrollView::scroll(float amount) {
    if (!isActiveAndEnabled() || !std::isfinite(amount) || amount == 0.0f) return;
    disableSpring();
    drag_.stop();
    // Toward the start: the content moves down (the view up) and right (the view left).
    moveRelative({amount * wheelStep, -amount * wheelStep, 0.0f});
    if (restrictWithinPanel) restrictWithinBounds(true);
}

void ScrollView::update() {
    if (drag_.pressed || !drag_.momentum) {
        // Keeps the time base current while there is no momentum to apply, so that the first
        // momentum step does not cover the whole wait.
        drag_.lastMicros = clock().realTimeMicros();
        return;
    }
    const float dt = drag_.elapsed(clock().realTimeMicros());
    if (dt <= 0.0f) return;
    moveRelative(drag_.velocity * dt);
    drag_.decay(dt);
    if (onMomentumMove) onMomentumMove();
    // The handler may have ended the momentum, for instance by calling setDragAmount().
    if (!drag_.momentum) return;
    drag_.settle();
    if (restrictWithinPanel && outOfBounds().sqrMagnitude() > kInside * kInside) {
        drag_.stop();
        restrictWithinBounds(false);
        return;
    }
    if (!drag_.momentum && !isMoving()) stopped();
}

void ScrollView::onEnable() {
    if (!heldAmount_) return;
    // The widgets below are active by now, though their own enabling may come after this one.
    heldAmount_ = false;
    const bool bars = std::exchange(heldBars_, false);
    setDragAmount(held_.x, held_.y, bars);
}

// press() ignores a release while the view is disabled, so a gesture left open here would still be
// open after enabling.
void ScrollView::onDisable() { drag_.clear(); }

Vec2 ScrollView::dragAmount() const {
    const Panel* p = panel();
    if (!p) return {};
    const Bounds b = bounds();
    const Vec2 vMin = p->viewMin();
    const Vec2 vMax = p->viewMax();
    const float spareX = (b.max().x - b.min().x) - (vMax.x - vMin.x);
    const float spareY = (b.max().y - b.min().y) - (vMax.y - vMin.y);
    // Vertical amounts count from the top, since y points up. Content from -350 to 50 in a view
    // from -200 to 0 has 200 to spare and an offset of 50, which gives 0.25.
    return {scrollview::amount(vMin.x - b.min().x, spareX), scrollview::amount(b.max().y - vMax.y, spareY)};
}

void ScrollView::setDragAmount(float x, float y, bool updateBars) {
    Panel* p = panel();
    if (!p) return;
    invalidateBounds();
    disableSpring();
    drag_.stop();
    x = std::isfinite(x) ? std::fmin(std::fmax(x, 0.0f), 1.0f) : 0.0f;
    y = std::isfinite(y) ? std::fmin(std::fmax(y, 0.0f), 1.0f) : 0.0f;
    // Hidden widgets count for nothing in the bounds, so a move now would place the content against empty bounds.
    if (!isActiveAndEnabled()) {
        heldAmount_ = true;
        // The latest position wins, but a request to update the bars is kept even if a later call
        // does not ask for it.
        heldBars_ = heldBars_ || updateBars;
        held_ = {x, y};
        return;
    }
    const Bounds b = bounds();
    const Vec2 vMin = p->viewMin();
    const Vec2 vMax = p->viewMax();
    const float spareX = (b.max().x - b.min().x) - (vMax.x - vMin.x);
    const float spareY = (b.max().y - b.min().y) - (vMax.y - vMin.y);
    // Content that fits the view has no spare room and is aligned to the left edge, and likewise
    // to the top below.
    const float viewLeft = b.min().x + (spareX > 0.0f ? x * spareX : 0.0f);
    const float viewTop = b.max().y - (spareY > 0.0f ? y * spareY : 0.0f);
    // The view moves by (viewLeft − vMin.x, viewTop − vMax.y) in panel space; the content the other way.
    const Vec2 d{-(viewLeft - vMin.x), -(viewTop - vMax.y)};
    const Transform& t = transform();
    const Vec3 s = t.localScale();
    const bool wasSetting = settingBars_;
    // Without updateBars this silences the refresh inside moveRelative(), so a bar that is driving
    // the view is not rewritten by it. The old state is restored because calls can nest.
    settingBars_ = !updateBars || settingBars_;
    moveRelative(t.localRotation() * Vec3{d.x * s.x, d.y * s.y, 0.0f});
    settingBars_ = wasSetting;
    // Needed even though moveRelative() refreshes the bars, because it returns early when the
    // position does not change while the content size may have.
    if (updateBars) updateScrollbars(false);
}

void ScrollView::updateScrollbars(bool recalculateBounds) {
    if (settingBars_) return;
    if (recalculateBounds) invalidateBounds();
    ScrollBar* h = horizontalScrollBar.get();
    ScrollBar* v = verticalScrollBar.get();
    if (!h && !v) return;
    const Panel* p = panel();
    if (!p) return;
    const Bounds b = bounds();
    const Vec2 vMin = p->viewMin();
    const Vec2 vMax = p->viewMax();
    const Vec2 amount = dragAmount();
    // Setting a bar calls back into updatePosition(), which would move the view halfway through
    // the update; the flag makes that call return.
    settingBars_ = true;
    auto set = [](ScrollBar* bar, float content, float view, float value) {
        if (!bar) return;
        // The bar shows the visible share: a view of 200 over content of 800 gives 0.25. Content
        // that fits gives a full-length bar at value 0.
        bar->setBarSize(content > view && content > 0.0f ? view / content : 1.0f);
        bar->setValue(content > view ? value : 0.0f);
    };
    set(h, b.max().x - b.min().x, vMax.x - vMin.x, amount.x);
    set(v, b.max().y - b.min().y, vMax.y - vMin.y, amount.y);
    settingBars_ = false;
}

void ScrollView::updatePosition() {
    if (settingBars_) return;
    const ScrollBar* h = horizontalScrollBar.get();
    const ScrollBar* v = verticalScrollBar.get();
    const Vec2 now = dragAmount();
    // An axis without a bar keeps its present amount, so moving one bar does not reset the other
    // direction.
    setDragAmount(h ? h->value() : now.x, v ? v->value() : now.y, false);
}

ENGINE_FIELDS(ScrollView, movement, dragEffect, restrictWithinPanel, wheelStep, horizontalScrollBar, verticalScrollBar)

}  // namespace engine
