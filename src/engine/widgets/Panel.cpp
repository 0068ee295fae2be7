#include "engine/widgets/Panel.h"

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Room.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

template <>
struct FieldEnum<Clipping> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {{"none", 0}, {"softClip", 1}};
        return kNames;
    }
};
template <>
struct FieldEnum<RenderQueueMode> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {{"automatic", 0}, {"startAt", 1}, {"explicit", 2}};
        return kNames;
    }
};

void engineDeclareFields_(const Panel*, detail::FieldSink& sink) {
    sink.add<&Panel::alpha_>("alpha");
    sink.add<&Panel::depth_>("depth");
    sink.add<&Panel::sortingOrder_>("sortingOrder");
    sink.add<&Panel::clipping_>("clipping");
    sink.add<&Panel::clipRegion_>("clipRegion");
    sink.add<&Panel::clipSoftness_>("clipSoftness");
    sink.add<&Panel::clipOffset_>("clipOffset");
    sink.add<&Panel::queueMode_>("renderQueue");
    sink.add<&Panel::startingQueue_>("startingRenderQueue");
}
[[maybe_unused]] static const bool kPanelFields = detail::registerFields<Panel>();
ENGINE_METHODS(Panel, fieldsChanged)

void Panel::fieldsChanged() {
    clipDirty_ = true;
    rebuildAll_ = true;
    changed();
    if (widgets::hasSystem()) {
        widgets::system().alphaChanged();
        widgets::system().panelOrderChanged();
        widgets::system().queuesChanged();
    }
}

int DrawCall::sortingOrder() const { return panel_ ? panel_->sortingOrder() : 0; }

Panel::Panel(const Panel& other)
    : Component(other),
      alpha_(other.alpha_),
      depth_(other.depth_),
      sortingOrder_(other.sortingOrder_),
      clipping_(other.clipping_),
      clipRegion_(other.clipRegion_),
      clipSoftness_(other.clipSoftness_),
      clipOffset_(other.clipOffset_),
      queueMode_(other.queueMode_),
      startingQueue_(other.startingQueue_) {}

Panel::~Panel() {
    release();
    if (registered_ && widgets::hasSystem()) widgets::system().removePanel(*this);
}

void Panel::changed() {
    contentDirty_ = true;
    if (widgets::hasSystem()) widgets::system().contentChanged();
}

void Panel::setAlpha(float a) {
    if (a == alpha_) return;
    alpha_ = a;
    changed();
    if (widgets::hasSystem()) widgets::system().alphaChanged();
}

void Panel::setDepth(int d) {
    if (d == depth_) return;
    depth_ = d;
    changed();
    if (widgets::hasSystem()) widgets::system().panelOrderChanged();
}

void Panel::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    changed();
}

namespace {
// Stores a clip setting; true when it changed.
template <class T>
bool store(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
    field = value;
    return true;
}
}  // namespace

void Panel::setClipping(Clipping c) {
    if (store(clipping_, c)) clipChanged();
}
void Panel::setClipRegion(const Vec4& region) {
    if (store(clipRegion_, region)) clipChanged();
}
void Panel::setClipSoftness(const Vec2& softness) {
    if (store(clipSoftness_, softness)) clipChanged();
}
void Panel::setClipOffset(const Vec2& offset) {
    if (store(clipOffset_, offset)) clipChanged();
}

void Panel::clipChanged() {
    clipDirty_ = true;
    changed();
}

Vec4 Panel::finalClipRegion() const {
    return {clipRegion_.x + clipOffset_.x, clipRegion_.y + clipOffset_.y, clipRegion_.z, clipRegion_.w};
}

Vec2 Panel::viewMin() const {
    const Vec4 r = finalClipRegion();
    return {r.x - r.z * 0.5f + clipSoftness_.x, r.y - r.w * 0.5f + clipSoftness_.y};
}

Vec2 Panel::viewMax() const {
    const Vec4 r = finalClipRegion();
    return {r.x + r.z * 0.5f - clipSoftness_.x, r.y + r.w * 0.5f - clipSoftness_.y};
}

void Panel::setRenderQueue(RenderQueueMode mode, int queue) {
    if (mode == queueMode_ && queue == startingQueue_) return;
    queueMode_ = mode;
    startingQueue_ = queue;
    if (widgets::hasSystem()) widgets::system().queuesChanged();
    changed();
}

void Panel::setRenderQueueMode(RenderQueueMode mode) { setRenderQueue(mode, startingQueue_); }
void Panel::setStartingRenderQueue(int queue) { setRenderQueue(queueMode_, queue); }

Vec2 Panel::calculateConstrainOffset(Vec2 cMin, Vec2 cMax) const {
    const Vec2 vMin = viewMin();
    const Vec2 vMax = viewMax();
    auto axis = [](float cmin, float cmax, float vmin, float vmax, bool alignToMax) {
        if (cmax - cmin >= vmax - vmin) {
            if (cmin > vmin) return vmin - cmin;
            if (cmax < vmax) return vmax - cmax;
            return 0.0f;
        }
        return alignToMax ? vmax - cmax : vmin - cmin;
    };
    return {axis(cMin.x, cMax.x, vMin.x, vMax.x, false), axis(cMin.y, cMax.y, vMin.y, vMax.y, true)};
}

Bounds Panel::relativeBounds(const Transform& relativeTo) const {
    bool any = false;
    Vec3 lo;
    Vec3 hi;
    const Mat4 toLocal = relativeTo.worldToLocal();
    auto take = [&](const Widget& w) {
        const std::array<Vec3, 4> corners = w.worldCorners();
        for (const Vec3& c : corners) {
            const Vec3 p = toLocal.multiplyPoint3x4(c);
            if (!any) {
                lo = hi = p;
                any = true;
            } else {
                lo = Vec3::min(lo, p);
                hi = Vec3::max(hi, p);
            }
        }
    };
    if (!attached()) return {};
    if (membershipDirty_) {
        // Widgets that joined since the last layout count too.
        for (Widget* w : object().getComponentsInChildren<Widget>()) {
            if (w->isActiveAndEnabled() && Panel::find(w->object()) == this) take(*w);
        }
    } else {
        for (const Widget* w : sorted_) take(*w);
    }
    return any ? Bounds::fromMinMax(lo, hi) : Bounds();
}

Bounds Panel::bounds() const { return relativeBounds(transform()); }

Panel* Panel::find(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (Component* c : o->components()) {
            if (Panel* p = detail::componentAs<Panel>(c); p && p->enabled() && !p->isMarkedForDestroy()) return p;
        }
    }
    return nullptr;
}

DrawCall::Clip Panel::worldClip() const {
    DrawCall::Clip clip;
    clip.enabled = clips();
    const Vec4 r = finalClipRegion();
    clip.panelRect = {r.x - r.z * 0.5f, r.y - r.w * 0.5f, r.z, r.w};
    clip.softness = clipSoftness_;
    const Mat4 m = transform().localToWorld();
    const Rect& pr = clip.panelRect;
    clip.corners[0] = m.multiplyPoint3x4({pr.x, pr.y, 0.0f});
    clip.corners[1] = m.multiplyPoint3x4({pr.x, pr.y + pr.height, 0.0f});
    clip.corners[2] = m.multiplyPoint3x4({pr.x + pr.width, pr.y + pr.height, 0.0f});
    clip.corners[3] = m.multiplyPoint3x4({pr.x + pr.width, pr.y, 0.0f});
    return clip;
}

bool Panel::isVisible(const Vec3& worldPos) const {
    if (!clips()) return true;
    const Vec3 p = transform().inverseTransformPoint(worldPos);
    const Vec4 r = finalClipRegion();
    return std::fabs(p.x - r.x) <= r.z * 0.5f && std::fabs(p.y - r.y) <= r.w * 0.5f;
}

bool Panel::isInsideClipping(const SceneObject& object, const Vec3& worldPos) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (Component* c : o->components()) {
            const Panel* p = detail::componentAs<Panel>(c);
            if (p && p->isActiveAndEnabled() && !p->isVisible(worldPos)) return false;
        }
    }
    return true;
}

void Panel::awake() {
    // One count with the renderers, so that creation breaks ties between panels and renderers alike.
    creationIndex_ = render::renderers().nextCreationIndex();
    widgets::system().addPanel(*this);
    registered_ = true;
}

void Panel::onEnable() {
    membershipDirty_ = true;
    rebuildAll_ = true;
    changed();
    widgets::system().panelOrderChanged();
    // The widgets below move here at once, and leave the panel above.
    collect();
    if (object().parent()) {
        if (Panel* above = Panel::find(*object().parent())) above->collect();
    }
}

void Panel::onDisable() {
    release();
    widgets::system().panelOrderChanged();
    widgets::system().contentChanged();
    if (object().parent()) {
        if (Panel* above = Panel::find(*object().parent())) above->collect();
    }
}

void Panel::onDestroy() {
    release();
    if (registered_) widgets::system().removePanel(*this);
    registered_ = false;
}

void Panel::detachMembers() {
    // A widget another panel took already keeps its new panel.
    for (Widget* w : sorted_) {
        if (w->panel_ == this) {
            w->panel_ = nullptr;
            w->drawCall_ = nullptr;
        }
    }
    sorted_.clear();
    pollers_.clear();
}

void Panel::release() {
    detachMembers();
    drawCalls_.clear();
    spareCalls_.clear();
    tracked_.clear();
    moved_.clear();
    movedList_.clear();
    selfTracked_ = -1;
    membershipDirty_ = true;
    if (widgets::hasSystem()) widgets::system().queuesChanged();
}

void Panel::forget(Widget& widget) {
    if (widget.panel_ != this) return;
    widget.panel_ = nullptr;
    if (DrawCall* dc = widget.drawCall_) {
        std::erase(dc->widgets_, &widget);
        dc->dirty_ = true;
    }
    widget.drawCall_ = nullptr;
    std::erase(sorted_, &widget);
    std::erase(pollers_, &widget);
    membershipDirty_ = true;
    contentDirty_ = true;
}

namespace {
Panel::Snapshot snapshotOf(const Transform& t);
}  // namespace

namespace detail {
// Collects the panel's widgets in pre-order and the transforms above them.
struct PanelWalk {
    template <class Members, class TrackedList>
    static void walk(SceneObject& o, bool isRoot, std::int32_t parent, std::uint32_t& counter, Members& out,
                     TrackedList& tracked) {
        if (!o.activeInHierarchy() || o.isMarkedForDestroy()) return;
        if (!isRoot) {
            for (Component* c : o.components()) {
                if (Panel* p = componentAs<Panel>(c); p && p->enabled() && !p->isMarkedForDestroy()) return;
            }
        }
        const std::uint32_t order = counter++;
        const auto self = static_cast<std::int32_t>(tracked.size());
        tracked.push_back({Ref<SceneObject>(&o), parent, snapshotOf(o.transform()), 0});
        for (Component* c : o.components()) {
            Widget* w = componentAs<Widget>(c);
            if (w && w->enabled() && !w->isMarkedForDestroy()) {
                out.push_back({w, order, 0});
                w->layoutState().tracked = self;
            }
        }
        for (SceneObject* child : o.children()) walk(*child, false, self, counter, out, tracked);
        tracked[static_cast<std::size_t>(self)].end = static_cast<std::int32_t>(tracked.size());
    }
};
}  // namespace detail

bool Panel::collect() {
    membershipDirty_ = false;
    if (!attached() || !isActiveAndEnabled() || isMarkedForDestroy()) {
        const bool had = !sorted_.empty();
        release();
        membershipDirty_ = false;
        return had;
    }
    if (Panel::find(object()) != this) {
        // A second panel on one object draws nothing; the first one takes the widgets.
        const bool had = !sorted_.empty();
        release();
        membershipDirty_ = false;
        return had;
    }
    // Moves since the last layout still count for the widgets that stay.
    if (scanTransforms()) {
        for (Widget* w : sorted_) {
            const std::int32_t i = w->layout_.tracked;
            if (i >= 0 && static_cast<std::size_t>(i) < moved_.size() && moved_[static_cast<std::size_t>(i)]) {
                w->layout_.worldDirty = true;
            }
        }
        clipDirty_ = true;
    }
    scratch_.clear();
    tracked_.clear();
    std::uint32_t counter = 0;
    // Ancestors first, so that a move above the panel reaches every widget.
    std::int32_t parent = -1;
    // Nearest first, then turned round in place: the kept list's room serves, no chain is built.
    for (SceneObject* o = object().parent(); o; o = o->parent())
        tracked_.push_back({Ref<SceneObject>(o), -1, snapshotOf(o->transform()), 0});
    std::reverse(tracked_.begin(), tracked_.end());
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        tracked_[i].parent = parent;
        parent = static_cast<std::int32_t>(i);
    }
    selfTracked_ = static_cast<std::int32_t>(tracked_.size());
    detail::PanelWalk::walk(object(), true, parent, counter, scratch_, tracked_);
    for (std::int32_t i = 0; i < selfTracked_; ++i) tracked_[static_cast<std::size_t>(i)].end = i + 1;
    moved_.assign(tracked_.size(), 0);
    movedList_.clear();
    // A scan lists each tracked transform at most once: with this room it never grows in a frame.
    movedList_.reserve(tracked_.size());
    // A widget's parents may have changed with the walk: its kept transform is worked out again.
    for (Member& m : scratch_) m.widget->layout_.placed = false;
    for (std::size_t i = 0; i < scratch_.size(); ++i) scratch_[i].seq = static_cast<std::uint32_t>(i);
    std::sort(scratch_.begin(), scratch_.end(), [](const Member& a, const Member& b) {
        if (a.widget->depth() != b.widget->depth()) return a.widget->depth() < b.widget->depth();
        return a.seq < b.seq;
    });
    bool same = scratch_.size() == sorted_.size();
    for (std::size_t i = 0; same && i < scratch_.size(); ++i) same = scratch_[i].widget == sorted_[i];
    if (same) return false;
    detachMembers();
    for (const Member& m : scratch_) {
        Widget* w = m.widget;
        if (w->panel_ != this) {
            if (w->panel_) w->panel_->forget(*w);
            w->panel_ = this;
            w->drawCall_ = nullptr;
            w->layout_.dirty = true;
        }
        sorted_.push_back(w);
        if (w->polls()) pollers_.push_back(w);
    }
    rebuildAll_ = true;
    contentDirty_ = true;
    return true;
}

namespace {
Panel::Snapshot snapshotOf(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

// Field by field: the flag leaves padding that a byte compare would read.
bool sameClip(const DrawCall::Clip& a, const DrawCall::Clip& b) {
    return a.enabled == b.enabled && std::memcmp(a.corners, b.corners, sizeof a.corners) == 0 &&
           std::memcmp(&a.softness, &b.softness, sizeof a.softness) == 0 &&
           std::memcmp(&a.panelRect, &b.panelRect, sizeof a.panelRect) == 0;
}

// Everything of two transforms but their translation, bit for bit.
bool sameTurnAndScale(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m.data(), b.m.data(), 12 * sizeof(float)) == 0 && a.m[15] == b.m[15];
}

bool sameSnapshot(const Panel::Snapshot& a, const Panel::Snapshot& b) {
    return std::memcmp(&a, &b, sizeof(Panel::Snapshot)) == 0;
}

// The local geometry in the world. The glyphs' corners are kept turned and scaled but not yet moved (`turned`: the
// transform's sums before its translation is added, as multiplyPoint3x4 adds it last), so that glyphs that only
// moved (`onlyMoved`: the same local glyphs, the transform the same but for its translation) take the new translation
// alone, and land on the very bits a whole transform gives them.
void toWorld(const widgets::GeometryBuffer& local, const Mat4& m, bool onlyMoved,
             std::vector<std::array<Vec3, 4>>& turned, widgets::GeometryBuffer& out) {
    reserveRoom(out.vertices, local.vertices.size());
    reserveRoom(out.indices, local.indices.size());
    reserveRoom(out.glyphs, local.glyphs.size());
    out.vertices.resize(local.vertices.size());
    for (std::size_t i = 0; i < local.vertices.size(); ++i) {
        out.vertices[i] = local.vertices[i];
        out.vertices[i].pos = m.multiplyPoint3x4(local.vertices[i].pos);
    }
    out.indices.assign(local.indices.begin(), local.indices.end());
    const Vec3 move{m.m[12], m.m[13], m.m[14]};
    const std::size_t n = local.glyphs.size();
    if (onlyMoved && out.glyphs.size() == n && turned.size() == n) {
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t k = 0; k < 4; ++k) out.glyphs[i].corners[k] = turned[i][k] + move;
        return;
    }
    reserveRoom(turned, n);
    turned.resize(n);
    out.glyphs.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.glyphs[i] = local.glyphs[i];
        for (std::size_t k = 0; k < 4; ++k) {
            const Vec3& c = local.glyphs[i].corners[k];
            turned[i][k] = {m.m[0] * c.x + m.m[4] * c.y + m.m[8] * c.z, m.m[1] * c.x + m.m[5] * c.y + m.m[9] * c.z,
                            m.m[2] * c.x + m.m[6] * c.y + m.m[10] * c.z};
            out.glyphs[i].corners[k] = turned[i][k] + move;
        }
    }
}
}  // namespace

bool Panel::scanTransforms() {
    for (const std::int32_t i : movedList_) moved_[static_cast<std::size_t>(i)] = 0;
    movedList_.clear();
    // Writes from here on belong to the next scan.
    const std::uint64_t since = seenEpoch_;
    seenEpoch_ = Transform::beginChangeEpoch();
    bool any = false;
    const auto count = static_cast<std::int32_t>(tracked_.size());
    for (std::int32_t i = 0; i < count;) {
        Tracked& t = tracked_[static_cast<std::size_t>(i)];
        const SceneObject* o = t.object.get();
        bool moved = t.parent >= 0 && moved_[static_cast<std::size_t>(t.parent)];
        // A subtree with nothing written since the last scan, under a transform that stayed, stays as it was.
        // (An ancestor's stamp covers its siblings' subtrees too: the ancestors are compared one by one.)
        if (o && !moved && i >= selfTracked_ && o->transform().subtreeStamp() < since) {
            i = std::max(t.end, i + 1);
            continue;
        }
        if (!o) {
            moved = true;
        } else if (const Snapshot now = snapshotOf(o->transform()); !sameSnapshot(now, t.last)) {
            t.last = now;
            moved = true;
        }
        if (moved) {
            moved_[static_cast<std::size_t>(i)] = 1;
            movedList_.push_back(i);
        }
        any |= moved;
        ++i;
    }
    return any;
}

bool Panel::build(bool alphaChanged, bool orderChanged) {
    const bool transformsChanged = scanTransforms();
    UISystem::Stats& stats = widgets::system().mutableStats();
    const std::size_t callsBefore = drawCalls_.size();
    bool rebatch = orderChanged || rebuildAll_;
    const bool all = rebuildAll_;
    const bool visitAll = all || alphaChanged || transformsChanged || contentDirty_ || clipDirty_;
    if (!visitAll) {
        // Only the widgets that watch plain fields need a look.
        bool any = false;
        for (Widget* w : pollers_) {
            if (w->pollChanges()) {
                w->layout_.dirty = true;
                any = true;
            }
        }
        if (!any) return false;
    }
    Widget::AlphaMemo alphas;
    for (Widget* w : sorted_) {
        Widget::LayoutState& st = w->layout_;
        if (w->polls() && w->pollChanges()) st.dirty = true;
        if (alphaChanged || all) {
            if (w->effectiveAlpha(alphas) != st.builtAlpha) st.dirty = true;
        }
        // The transform the world was laid with still holds when nothing above the widget moved since: a widget
        // laid out again for its own sake (a fading icon) keeps it rather than walking up its parents for it.
        const bool placed = st.placed && !all && !st.worldDirty && st.tracked >= 0 &&
                            !(transformsChanged && moved_[static_cast<std::size_t>(st.tracked)]);
        bool relaid = false;
        if (st.dirty || all) {
            relaid = true;
            const bool wasEmpty = st.world.empty();
            const widgets::MaterialKey before = w->materialKey();
            st.local.clear();
            const float a = w->effectiveAlpha(alphas);
            w->fillGeometry(st.local, a);
            st.builtAlpha = a;
            st.dirty = false;
            st.worldDirty = true;
            ++stats.widgetBuilds;
            // A widget that stays empty (a sprite whose picture the atlas lacks, one faded out) is in no call and
            // needs none: re-batching for it every frame would rebuild every call of the panel.
            const bool empty = st.local.empty();
            if (wasEmpty != empty || (!empty && (!w->drawCall_ || !(before == w->drawCall_->key_)))) rebatch = true;
        } else if (transformsChanged && st.tracked >= 0 && moved_[static_cast<std::size_t>(st.tracked)]) {
            st.worldDirty = true;
        }
        if (st.worldDirty) {
            const Mat4 toW = placed ? st.laidWith : w->transform().localToWorld();
            const bool onlyMoved = !relaid && st.glyphRun != 0 && sameTurnAndScale(toW, st.laidWith);
            if (!st.local.glyphs.empty() && !onlyMoved) st.glyphRun = render::nextDrawRevision();
            st.laidWith = toW;
            st.placed = true;
            toWorld(st.local, toW, onlyMoved, st.turnedGlyphs, st.world);
            st.worldDirty = false;
            if (w->drawCall_) w->drawCall_->dirty_ = true;
        }
    }
    bool tookCall = false;
    if (rebatch) {
        // Consecutive widgets with equal keys form one call; the call objects are reused, and calls no longer
        // needed wait among the spares for the next time the count grows.
        runs_.clear();
        widgets::MaterialKey runKey;
        for (Widget* w : sorted_) {
            const widgets::GeometryBuffer& world = w->layout_.world;
            if (world.empty()) {
                w->drawCall_ = nullptr;
                continue;
            }
            const widgets::MaterialKey key = w->materialKey();
            if (runs_.empty() || !(runKey == key)) runs_.emplace_back();
            runKey = key;
            Run& run = runs_.back();
            ++run.widgets;
            run.vertices += world.vertices.size();
            run.indices += world.indices.size();
            run.glyphs += world.glyphs.size();
        }
        const std::size_t n = runs_.size();
        while (drawCalls_.size() < n) {
            if (spareCalls_.empty()) {
                drawCalls_.push_back(std::make_unique<DrawCall>());
            } else {
                drawCalls_.push_back(std::move(spareCalls_.back()));
                spareCalls_.pop_back();
            }
            tookCall = true;
        }
        while (drawCalls_.size() > n) {
            drawCalls_.back()->widgets_.clear();
            spareCalls_.push_back(std::move(drawCalls_.back()));
            drawCalls_.pop_back();
        }
        shareRoom();
        std::size_t next = 0;
        DrawCall* current = nullptr;
        for (Widget* w : sorted_) {
            if (w->layout_.world.empty()) continue;
            const widgets::MaterialKey key = w->materialKey();
            if (!current || !(current->key_ == key)) {
                current = drawCalls_[next].get();
                current->panel_ = this;
                current->index_ = static_cast<int>(next);
                current->key_ = key;
                current->widgets_.clear();
                current->dirty_ = true;
                ++next;
            }
            current->widgets_.push_back(w);
            w->drawCall_ = current;
        }
    }
    // The clip in world space follows the panel's transform; a call new to the list takes the panel's clip too.
    const bool clipMoved = clipDirty_ || all || tookCall ||
                           (transformsChanged && selfTracked_ >= 0 && moved_[static_cast<std::size_t>(selfTracked_)]);
    if (clipMoved) {
        const DrawCall::Clip clip = worldClip();
        if (clipRevision_ == 0 || !sameClip(clip, laidClip_)) {
            laidClip_ = clip;
            clipRevision_ = render::nextDrawRevision();
        }
        for (auto& dc : drawCalls_) {
            if (dc->revision_ != 0 && sameClip(dc->clip_, clip)) continue;
            dc->clip_ = clip;
            dc->revision_ = render::nextDrawRevision();
        }
    }
    for (auto& dc : drawCalls_) {
        if (!dc->dirty_) continue;
        widgets::GeometryBuffer& g = dc->geometry_;
        g.clear();
        // The room for the whole call at once (with some to spare), not grown piece by piece as widgets are added.
        std::size_t vertices = 0, indices = 0, glyphs = 0;
        for (const Widget* w : dc->widgets_) {
            vertices += w->layout_.world.vertices.size();
            indices += w->layout_.world.indices.size();
            glyphs += w->layout_.world.glyphs.size();
        }
        const auto room = [](auto& list, std::size_t n) {
            if (list.capacity() < n) list.reserve(n + n / 4);
        };
        room(g.vertices, vertices);
        room(g.indices, indices);
        room(g.glyphs, glyphs);
        for (const Widget* w : dc->widgets_) {
            const widgets::GeometryBuffer& src = w->layout_.world;
            const auto base = static_cast<std::uint32_t>(g.vertices.size());
            g.vertices.insert(g.vertices.end(), src.vertices.begin(), src.vertices.end());
            for (std::uint32_t i : src.indices) g.indices.push_back(base + i);
            g.glyphs.insert(g.glyphs.end(), src.glyphs.begin(), src.glyphs.end());
        }
        // A running label is alone in its call (Label::materialKey).
        dc->runRevision_ = dc->key_.run && dc->widgets_.size() == 1 ? dc->widgets_.front()->layout_.glyphRun : 0;
        dc->dirty_ = false;
        ++dc->builds_;
        dc->revision_ = render::nextDrawRevision();
        ++stats.drawCallBuilds;
    }
    rebuildAll_ = false;
    contentDirty_ = false;
    clipDirty_ = false;
    return rebatch || drawCalls_.size() != callsBefore;
}

namespace {
// Moves the lists named by `list` among `calls` so that the i-th neediest run (by `need`, in `byNeed`) gets the
// i-th roomiest list; runs index the first calls, the spares after them take the lists left over. `held` is kept
// storage with room for every call's list.
template <class List, class Room, class Need>
void handOutRoom(const std::vector<DrawCall*>& calls, std::size_t runs, std::vector<std::uint32_t>& byNeed,
                 std::vector<std::uint32_t>& byRoom, std::vector<List>& held, Room list, Need need) {
    const auto count = static_cast<std::uint32_t>(calls.size());
    byNeed.clear();
    byRoom.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        byNeed.push_back(i);
        byRoom.push_back(i);
    }
    // Spares need nothing and come after every run; ties keep the calls' order, so the hand-out is the same in
    // every run of the program.
    std::sort(byNeed.begin(), byNeed.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::size_t na = a < runs ? need(a) : 0, nb = b < runs ? need(b) : 0;
        if (na != nb) return na > nb;
        return a < b;
    });
    std::sort(byRoom.begin(), byRoom.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::size_t ra = list(*calls[a]).capacity(), rb = list(*calls[b]).capacity();
        if (ra != rb) return ra > rb;
        return a < b;
    });
    held.clear();
    for (const std::uint32_t i : byRoom) held.push_back(std::move(list(*calls[i])));
    for (std::uint32_t k = 0; k < count; ++k) list(*calls[byNeed[k]]) = std::move(held[k]);
    held.clear();
}
}  // namespace

void Panel::shareRoom() {
    callsHeld_.clear();
    for (const auto& dc : drawCalls_) callsHeld_.push_back(dc.get());
    for (const auto& dc : spareCalls_) callsHeld_.push_back(dc.get());
    // The kept lists grow only when the panel has more calls than ever, a frame that makes a call anyway.
    const std::size_t calls = callsHeld_.size();
    if (heldWidgets_.capacity() < calls) {
        for (auto* held : {&byNeed_, &byRoom_}) held->reserve(calls);
        heldWidgets_.reserve(calls);
        heldVertices_.reserve(calls);
        heldIndices_.reserve(calls);
        heldGlyphs_.reserve(calls);
    }
    const std::size_t n = runs_.size();
    handOutRoom(
        callsHeld_, n, byNeed_, byRoom_, heldWidgets_, [](DrawCall & dc) -> auto& { return dc.widgets_; },
        [this](std::uint32_t r) { return runs_[r].widgets; });
    handOutRoom(
        callsHeld_, n, byNeed_, byRoom_, heldVertices_, [](DrawCall & dc) -> auto& { return dc.geometry_.vertices; },
        [this](std::uint32_t r) { return runs_[r].vertices; });
    handOutRoom(
        callsHeld_, n, byNeed_, byRoom_, heldIndices_, [](DrawCall & dc) -> auto& { return dc.geometry_.indices; },
        [this](std::uint32_t r) { return runs_[r].indices; });
    handOutRoom(
        callsHeld_, n, byNeed_, byRoom_, heldGlyphs_, [](DrawCall & dc) -> auto& { return dc.geometry_.glyphs; },
        [this](std::uint32_t r) { return runs_[r].glyphs; });
    for (const auto& dc : spareCalls_) dc->widgets_.clear();
    // A call's list that is still short of its run grows here, with some to spare, rather than piece by piece.
    for (std::size_t r = 0; r < n; ++r) {
        std::vector<Widget*>& list = drawCalls_[r]->widgets_;
        if (list.capacity() < runs_[r].widgets) list.reserve(runs_[r].widgets + runs_[r].widgets / 4);
    }
}

void Panel::assignQueues(int& previousLast) {
    int q = 0;
    switch (queueMode_) {
        case RenderQueueMode::Automatic: q = std::max(3000, previousLast + 1); break;
        case RenderQueueMode::StartAt: q = startingQueue_; break;
        case RenderQueueMode::Explicit: q = startingQueue_; break;
    }
    for (auto& dc : drawCalls_) {
        dc->renderQueue_ = q;
        previousLast = q;
        if (queueMode_ != RenderQueueMode::Explicit) ++q;
    }
}

void Panel::refresh() {
    if (!isActiveAndEnabled()) return;
    collect();
    rebuildAll_ = true;
    build(true, true);
    widgets::system().queuesChanged();
}

namespace widgets {

bool operator==(const UIKey& a, const UIKey& b) {
    return a.sortingOrder == b.sortingOrder && a.panelDepth == b.panelDepth && a.panelOrder == b.panelOrder &&
           a.widgetDepth == b.widgetDepth && a.object == b.object && a.drawn == b.drawn;
}

bool operator<(const UIKey& a, const UIKey& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.drawn && b.drawn && a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
    if (a.widgetDepth != b.widgetDepth) return a.widgetDepth < b.widgetDepth;
    if (a.object == b.object || !a.object || !b.object) return false;
    return precedesInPreOrder(*a.object, *b.object);
}

namespace {
int depthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

int rootIndex(const SceneObject* root) {
    int i = 0;
    for (Scene* s : scene::world().scenes().loaded()) {
        for (const SceneObject* r : s->roots()) {
            if (r == root) return i;
            ++i;
        }
    }
    return INT_MAX;
}

int siblingIndexOf(const SceneObject* o) {
    const SceneObject* parent = o->parent();
    if (!parent) return rootIndex(o);
    const auto& kids = parent->children();
    return static_cast<int>(std::find(kids.begin(), kids.end(), o) - kids.begin());
}
}  // namespace

// The walk climbs the two parent chains to where they meet instead of listing them: the hit test ranks its hits
// through here while a finger is held.
bool precedesInPreOrder(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) return false;
    const SceneObject* pa = &a;
    const SceneObject* pb = &b;
    int da = depthOf(a);
    int db = depthOf(b);
    for (; da > db; --da) pa = pa->parent();
    for (; db > da; --db) pb = pb->parent();
    if (pa == pb) return pa == &a;  // one is an ancestor of the other: the ancestor comes first
    while (pa->parent() != pb->parent()) {
        pa = pa->parent();
        pb = pb->parent();
    }
    return siblingIndexOf(pa) < siblingIndexOf(pb);
}

namespace {
std::optional<UIKey> keyOf(const Widget& w) {
    if (!w.isActiveAndEnabled()) return std::nullopt;
    const Panel* p = w.panel();
    if (!p) return std::nullopt;
    return UIKey{p->sortingOrder(), p->depth(), p->creationIndex(), w.depth(), &w.object()};
}

// The highest key of the widgets on active objects at and below `o`, visited in pre-order as the list of them in
// children would be (equal keys: the first stays), without that list.
void bestKeyBelow(const SceneObject& o, std::optional<UIKey>& best) {
    if (!o.activeInHierarchy()) return;
    for (Component* c : o.components()) {
        if (const Widget* w = detail::componentAs<Widget>(c)) {
            if (auto k = keyOf(*w); k && (!best || *best < *k)) best = k;
        }
    }
    for (const SceneObject* child : o.children()) bestKeyBelow(*child, best);
}
}  // namespace

std::optional<UIKey> uiKey(const SceneObject& object) {
    for (Component* c : object.components()) {
        if (const Widget* w = detail::componentAs<Widget>(c)) {
            if (auto k = keyOf(*w)) return k;
        }
    }
    std::optional<UIKey> best;
    bestKeyBelow(object, best);
    if (best) return best;
    const Panel* p = Panel::find(object);
    if (!p) return std::nullopt;
    int lowest = 0;
    bool first = true;
    for (const Widget* w : p->widgets()) {
        if (first || w->depth() < lowest) lowest = w->depth();
        first = false;
    }
    return UIKey{p->sortingOrder(), p->depth(), p->creationIndex(), lowest, &object, false};
}

}  // namespace widgets
}  // namespace engine
