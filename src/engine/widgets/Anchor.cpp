/*
 * Works out the widget's rectangle in its parent's space, moves the sides that have a usable
 * anchor, and writes the result back as a size and a local position. Values from layouts land in
 * flat private fields, and fieldsChanged copies them into the four Side structs that updateAnchors
 * reads. While enabled, the component is a layout client of the UI system; its layoutStep applies
 * the anchors at every step or just when pending_ is set, depending on updateMode.
 */
#include "engine/widgets/Anchor.h"

#include "engine/core/Fields.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"

#include <array>
#include <optional>

namespace engine {

template <>
struct FieldEnum<AnchorUpdate> {
    static std::span<const EnumName> names() {
        // The numbers follow the order of the AnchorUpdate enumerators, so reordering the enum
        // means changing them too.
        static constexpr EnumName kNames[] = {{"onEnable", 0}, {"onUpdate", 1}, {"onStart", 2}};
        return kNames;
    }
};

void engineDeclareFields_(const Anchor*, detail::FieldSink& sink) {
    sink.add<&Anchor::updateMode>("updateMode");
// For left, this registers leftTarget, leftCamera, leftRelative and leftAbsolute, each bound to
// the member of that name with a trailing underscore.
#define ENGINE_ANCHOR_SIDE_FIELDS(side)                   \
    sink.add<&Anchor::side##Target_>(#side "Target");     \
    sink.add<&Anchor::side##Camera_>(#side "Camera");     \
    sink.add<&Anchor::side##Relative_>(#side "Relative"); \
    sink.add<&Anchor::side##Absolute_>(#side "Absolute");
    ENGINE_ANCHOR_SIDE_FIELDS(left)
    ENGINE_ANCHOR_SIDE_FIELDS(right)
    ENGINE_ANCHOR_SIDE_FIELDS(bottom)
    ENGINE_ANCHOR_SIDE_FIELDS(top)
#undef ENGINE_ANCHOR_SIDE_FIELDS
}
[[maybe_unused]] static const bool kAnchorFields = detail::registerFields<Anchor>();
ENGINE_METHODS(Anchor, fieldsChanged)

void Anchor::fieldsChanged() {
    // All four sides are overwritten, including values that code has set on them directly. Raising
    // pending_ afterwards makes onEnable and onStart anchors pick up the new values too.
    auto take = [](Side& s, const Ref<SceneObject>& target, bool camera, float relative, int absolute) {
        s.target = target;
        s.camera = camera;
        s.relative = relative;
        s.absolute = absolute;
    };
    take(left, leftTarget_, leftCamera_, leftRelative_, leftAbsolute_);
    take(right, rightTarget_, rightCamera_, rightRelative_, rightAbsolute_);
    take(bottom, bottomTarget_, bottomCamera_, bottomRelative_, bottomAbsolute_);
    take(top, topTarget_, topCamera_, topRelative_, topAbsolute_);
    pending_ = true;
}

void Anchor::setAnchorCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }

void Anchor::onEnable() {
    widgets::system().addClient(*this);
    if (updateMode == AnchorUpdate::OnEnable) pending_ = true;
}

void Anchor::onDisable() { widgets::system().removeClient(*this); }

void Anchor::start() {
    started_ = true;
    if (updateMode == AnchorUpdate::OnStart) pending_ = true;
}

void Anchor::layoutStep() {
    if (!isActiveAndEnabled()) return;
    if (updateMode == AnchorUpdate::OnUpdate || pending_) {
        // Returns with pending_ still set, so the request of an onStart anchor waits for the first
        // layout step after start.
        if (updateMode == AnchorUpdate::OnStart && !started_) return;
        pending_ = false;
        updateAnchors();
    }
}

namespace {

// The target's rectangle as world corners (bottom-left, top-left, top-right, bottom-right).
std::optional<std::array<Vec3, 4>> targetCorners(const Anchor::Side& side, Camera* cam) {
    // A target object takes precedence over the camera flag. If it has neither a widget nor a
    // panel the side gets no corners and stays put, even with the flag set.
    if (SceneObject* t = side.target.get()) {
        if (const Widget* w = t->getComponent<Widget>()) return w->worldCorners();
        if (const Panel* p = t->getComponent<Panel>()) {
            const Vec4 r = p->finalClipRegion();
            const Transform& tr = p->transform();
            // The region holds its centre in x and y and its full size in z and w: x = 10 with z =
            // 40 gives edges at -10 and 30.
            const float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f, y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
            return std::array<Vec3, 4>{tr.transformPoint({x0, y0, 0}), tr.transformPoint({x0, y1, 0}),
                                       tr.transformPoint({x1, y1, 0}), tr.transformPoint({x1, y0, 0})};
        }
        return std::nullopt;
    }
    if (!side.camera || !cam) return std::nullopt;
    return std::array<Vec3, 4>{cam->viewportToWorldPoint({0, 0, 0}), cam->viewportToWorldPoint({0, 1, 0}),
                               cam->viewportToWorldPoint({1, 1, 0}), cam->viewportToWorldPoint({1, 0, 0})};
}

}  // namespace

void Anchor::updateAnchors() {
    Widget* w = object().getComponent<Widget>();
    if (!w) return;
    Camera* cam = camera_.get();
    // The fallback is looked up on each pass and not stored, so a change of the root's camera is
    // followed.
    if (!cam) {
        if (UIRoot* root = UIRoot::find()) cam = root->camera();
    }
    // Work in the widget's parent space, where its position lives.
    const Transform* parent = transform().parent();
    auto toParent = [&](const Vec3& world) { return parent ? parent->inverseTransformPoint(world) : world; };
    const Vec3 pos = transform().localPosition();
    const Vec3 scale = transform().localScale();
    // A zero scale counts as 1 because the new size is divided by it further down.
    const float sx = scale.x != 0.0f ? scale.x : 1.0f;
    const float sy = scale.y != 0.0f ? scale.y : 1.0f;
    const Rect r = w->localRect();
    float x0 = pos.x + r.x * sx, x1 = pos.x + (r.x + r.width) * sx;
    float y0 = pos.y + r.y * sy, y1 = pos.y + (r.y + r.height) * sy;
    auto edge = [&](const Side& s, bool horizontal, float& out) {
        if (!s.active()) return false;
        const std::optional<std::array<Vec3, 4>> c = targetCorners(s, cam);
        if (!c) return false;
        // Bottom-left and top-right are enough to span both axes. With lo.x = 100, hi.x = 300,
        // relative 0.5 and absolute 10, the edge lands at 210.
        const Vec3 lo = toParent((*c)[0]);
        const Vec3 hi = toParent((*c)[2]);
        out =
            (horizontal ? mathf::lerpUnclamped(lo.x, hi.x, s.relative) : mathf::lerpUnclamped(lo.y, hi.y, s.relative)) +
            static_cast<float>(s.absolute);
        return true;
    };
    float v = 0.0f;
    // Taken before an edge moves, so that a side anchored alone carries the opposite one along:
    // with x0 = 0 and x1 = 50, moving the left side to 20 puts x1 at 70.
    const float width = x1 - x0, height = y1 - y0;
    const bool hasL = edge(left, true, v);
    if (hasL) x0 = v;
    const bool hasR = edge(right, true, v);
    if (hasR) x1 = v;
    if (hasL && !hasR) x1 = x0 + width;
    if (hasR && !hasL) x0 = x1 - width;
    const bool hasB = edge(bottom, false, v);
    if (hasB) y0 = v;
    const bool hasT = edge(top, false, v);
    if (hasT) y1 = v;
    if (hasB && !hasT) y1 = y0 + height;
    if (hasT && !hasB) y0 = y1 - height;
    // Without this return, a widget with no usable side would still have its size rewritten from
    // the rounded values.
    if (!hasL && !hasR && !hasB && !hasT) return;
    w->setSize(mathf::roundToInt((x1 - x0) / sx), mathf::roundToInt((y1 - y0) / sy));
    // Pivot offset and size are read back after setSize, so the position is computed from the
    // whole-number size the widget now has and not from the fractional rectangle.
    const Vec2 o = w->pivotOffset();
    const Vec3 target{x0 + o.x * static_cast<float>(w->width()) * sx, y0 + o.y * static_cast<float>(w->height()) * sy,
                      pos.z};
    // An unchanged position is not written again, so an anchor at rest leaves its transform alone.
    if (!exactlyEqual(target, pos)) transform().setLocalPosition(target);
}

}  // namespace engine
