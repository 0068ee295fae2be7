/*
 * Holds a widget's colour, size, pivot and depth and turns changes to them into marks for the
 * layout phase. The setters for these skip equal values, then go through markChanged, which flags
 * the widget's geometry, its panel's content and the UI system; depth also flags the panel's
 * membership. Effective alpha is found by widgets and panels asking each other up the hierarchy.
 * Enabling flags the panel above or queues a late warning, and disabling or destroying takes the
 * widget off its panel.
 */
#include "engine/widgets/Widget.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <>
struct FieldEnum<Pivot> {
    static std::span<const EnumName> names() {
        // The numbers are the enumerators' own, row by row from the top left. pivotOffset
        // calculates with the same numbers, so the order cannot change in one place alone.
        static constexpr EnumName kNames[] = {{"topLeft", 0},    {"top", 1},    {"topRight", 2},
                                              {"left", 3},       {"center", 4}, {"right", 5},
                                              {"bottomLeft", 6}, {"bottom", 7}, {"bottomRight", 8}};
        return kNames;
    }
};

void engineDeclareFields_(const Widget*, detail::FieldSink& sink) {
    sink.add<&Widget::color_>("color");
    // "alpha" and "size" land in holding members, where a negative value means not written;
    // fieldsChanged folds them into color_, width_ and height_.
    sink.add<&Widget::authoredAlpha_>("alpha");
    sink.add<&Widget::width_>("width");
    sink.add<&Widget::height_>("height");
    sink.add<&Widget::authoredSize_>("size");
    sink.add<&Widget::pivot_>("pivot");
    sink.add<&Widget::depth_>("depth");
}
[[maybe_unused]] static const bool kWidgetFields = detail::registerFields<Widget>();
ENGINE_METHODS(Widget, fieldsChanged)

void Widget::fieldsChanged() {
    // A written size wins over width and height written in the same pass, but only when both parts
    // are 0 or more.
    if (authoredSize_.x >= 0.0f && authoredSize_.y >= 0.0f) {
        width_ = mathf::roundToInt(authoredSize_.x);
        height_ = mathf::roundToInt(authoredSize_.y);
    }
    // Emptied after use, or the next call, made for some other field, would bring back this size
    // over a newer setSize.
    authoredSize_ = {-1.0f, -1.0f};
    if (authoredAlpha_ >= 0.0f) color_.a = authoredAlpha_;
    authoredAlpha_ = -1.0f;
    width_ = std::max(width_, 0);
    height_ = std::max(height_, 0);
    // Which fields were written is not known here, so everything that depends on one is marked:
    // geometry, the panel's order by depth, the alpha of widgets below, and the size hook.
    markChanged();
    if (panel_) panel_->membershipDirty_ = true;
    if (widgets::hasSystem()) widgets::system().alphaChanged();
    sizeChanged();
}

Vec2 pivotOffset(Pivot pivot) {
    // Right is 5, so column 2 and row 1 give (1, 0.5); TopLeft is 0 and gives (0, 1). Rows count
    // downwards while y runs up, hence the subtraction.
    const int i = static_cast<int>(pivot);
    const int col = i % 3;
    const int row = i / 3;
    return {col * 0.5f, 1.0f - row * 0.5f};
}

Widget::Widget() = default;

// Only the look is copied. The panel, the draw call and the layout state start at their defaults,
// so a copy begins dirty and belongs to no panel yet.
Widget::Widget(const Widget& other)
    : Component(other),
      color_(other.color_),
      width_(other.width_),
      height_(other.height_),
      pivot_(other.pivot_),
      depth_(other.depth_) {}

Widget::~Widget() {
    if (panel_) panel_->forget(*this);
}

void Widget::markChanged() {
    layout_.dirty = true;
    if (panel_) panel_->contentDirty_ = true;
    if (widgets::hasSystem()) widgets::system().contentChanged();
}

void Widget::setColor(const Color& c) {
    if (exactlyEqual(c, color_)) return;
    const bool alphaMoved = c.a != color_.a;
    color_ = c;
    markChanged();
    // Only the widgets below one take its alpha: one with nothing below it (a mark fading in) changes no other's
    // alpha, and its own rebuild follows from markChanged, so the panels need not look at all of theirs again.
    const bool below = !attached() || object().childCount() > 0;
    if (alphaMoved && below && widgets::hasSystem()) widgets::system().alphaChanged();
}

void Widget::setAlpha(float a) { setColor(color_.withAlpha(a)); }

void Widget::setWidth(int w) { setSize(w, height_); }
void Widget::setHeight(int h) { setSize(width_, h); }

void Widget::setSize(int w, int h) {
    // Clamped before the comparison, so asking for -5 on a widget of width 0 counts as no change.
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    markChanged();
    sizeChanged();
}

void Widget::setSizeF(Vec2 size) { setSize(mathf::roundToInt(size.x), mathf::roundToInt(size.y)); }

void Widget::setPivot(Pivot p, bool keepPosition) {
    if (p == pivot_) return;
    if (keepPosition && attached()) {
        const Vec2 before = pivotOffset();
        // Going from Center (0.5, 0.5) to TopLeft (0, 1) on a 100 x 40 widget gives a shift of
        // (-50, 20).
        const Vec2 after = engine::pivotOffset(p);
        // The rectangle's corner sits at -offset * size; moving the origin by the difference keeps it there.
        const Vec3 shift{(after.x - before.x) * static_cast<float>(width_),
                         (after.y - before.y) * static_cast<float>(height_), 0.0f};
        Transform& t = transform();
        const Vec3 scale = t.localScale();
        const Quat rot = t.localRotation();
        // The shift is in the widget's own units; scale and then rotation take it into the
        // parent's space, where the local position is measured.
        t.setLocalPosition(t.localPosition() + rot * Vec3::scale(shift, scale));
    }
    pivot_ = p;
    markChanged();
}

void Widget::setDepth(int d) {
    if (d == depth_) return;
    depth_ = d;
    markChanged();
    if (panel_) panel_->membershipDirty_ = true;
}

void Widget::setRect(float left, float bottom, float width, float height) {
    // The size goes first because the position below uses the rounded width_ and height_. With a
    // centre pivot, left 10, bottom 20 and size 100 x 50 put the origin at (60, 45).
    setSize(mathf::roundToInt(width), mathf::roundToInt(height));
    const Vec2 o = pivotOffset();
    Transform& t = transform();
    const Vec3 p = t.localPosition();
    t.setLocalPosition({left + o.x * static_cast<float>(width_), bottom + o.y * static_cast<float>(height_), p.z});
}

Rect Widget::localRect() const {
    const Vec2 o = pivotOffset();
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    return {-o.x * w, -o.y * h, w, h};
}

std::array<Vec3, 4> Widget::localCorners() const {
    const Rect r = localRect();
    return {Vec3{r.x, r.y, 0.0f}, Vec3{r.x, r.y + r.height, 0.0f}, Vec3{r.x + r.width, r.y + r.height, 0.0f},
            Vec3{r.x + r.width, r.y, 0.0f}};
}

std::array<Vec3, 4> Widget::worldCorners() const {
    std::array<Vec3, 4> c = localCorners();
    const Mat4 m = transform().localToWorld();
    for (Vec3& v : c) v = m.multiplyPoint3x4(v);
    return c;
}

namespace {
// The effective alpha of the nearest widget or panel on `o` or above it; 1 when there is none. A panel's own
// widgets take the panel's alpha, and a panel takes what is above its object.
float containerAlpha(const SceneObject* o) {
    for (; o; o = o->parent()) {
        // The widget is asked before the panel: its effective alpha already includes a panel on
        // the same object and all above, so the walk can stop at the first hit.
        for (Component* c : o->components()) {
            if (Widget* w = detail::componentAs<Widget>(c)) return w->effectiveAlpha();
        }
        if (const Panel* p = o->getComponent<Panel>()) return p->effectiveAlpha();
    }
    return 1.0f;
}
}  // namespace

float Widget::effectiveAlpha() const {
    if (!attached()) return alpha();
    const SceneObject& o = object();
    // This cannot loop back: the panel goes on from its object's parent and does not ask the
    // widgets beside it.
    if (const Panel* p = o.getComponent<Panel>()) return alpha() * p->effectiveAlpha();
    return alpha() * containerAlpha(o.parent());
}

float Widget::effectiveAlpha(AlphaMemo& memo) const {
    if (!attached()) return alpha();
    const SceneObject& o = object();
    if (const Panel* p = o.getComponent<Panel>()) return alpha() * p->effectiveAlpha();
    const SceneObject* parent = o.parent();
    // A null parent must not reach the memo: null also marks an empty slot, so it would match one
    // and return its alpha of 0 instead of 1.
    if (!parent) return alpha() * containerAlpha(parent);
    // The low address bits vary little between objects and are dropped. Two parents that share a
    // slot overwrite each other, which costs another walk but never gives a wrong alpha.
    const std::size_t slot = (reinterpret_cast<std::uintptr_t>(parent) >> 4) % AlphaMemo::kSlots;
    if (memo.parents[slot] != parent) {
        memo.parents[slot] = parent;
        memo.alphas[slot] = containerAlpha(parent);
    }
    return alpha() * memo.alphas[slot];
}

float Panel::effectiveAlpha() const {
    if (!attached()) return alpha_;
    return alpha_ * containerAlpha(object().parent());
}

Panel* Widget::panel() const {
    // Until a panel has taken the widget in, the answer comes from the hierarchy, and only for an
    // active widget.
    if (panel_) return panel_;
    if (!attached() || !isActiveAndEnabled()) return nullptr;
    return Panel::find(object());
}

void Widget::fillGeometry(widgets::GeometryBuffer&, float) const {}

void Widget::onEnable() {
    layout_.dirty = true;
    Panel* p = Panel::find(object());
    if (p) {
        p->membershipDirty_ = true;
        // awaitingPanel keeps a widget from being queued twice before the layout phase has looked
        // at it.
        p->contentDirty_ = true;
    } else if (!layout_.warnedNoPanel && !layout_.awaitingPanel && widgets::hasSystem()) {
        // A copy is often made at the root and put under its panel a moment later: the warning waits for the
        // layout phase, which sees where the widget ended up.
        layout_.awaitingPanel = true;
        widgets::system().awaitPanel(*this);
    }
    if (widgets::hasSystem()) widgets::system().contentChanged();
}

void Widget::warnIfStillWithoutPanel() {
    layout_.awaitingPanel = false;
    // Everything is tested again, since the widget may have been disabled or moved under a panel
    // while it waited.
    if (layout_.warnedNoPanel || !attached() || !isActiveAndEnabled() || Panel::find(object())) return;
    layout_.warnedNoPanel = true;
    logf(LogLevel::Warning, "Widget", "{} ({}): no panel above it; it is not drawn", object().name(), typeName());
}

void Widget::onDisable() {
    // Taken off the waiting list before the flag is cleared, because the flag is what tells that
    // it is on it.
    if (layout_.awaitingPanel && widgets::hasSystem()) widgets::system().forgetAwaiting(*this);
    layout_.awaitingPanel = false;
    if (panel_) panel_->forget(*this);
    if (widgets::hasSystem()) widgets::system().contentChanged();
}

}  // namespace engine
