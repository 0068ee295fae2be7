#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/DrawCall.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class DrawCall;
class SceneObject;
class Widget;

enum class Clipping : std::uint8_t { None, SoftClip };
enum class RenderQueueMode : std::uint8_t { Automatic, StartAt, Explicit };

// Draws the widgets below it (down to the next panel) as draw calls, in the layout phase. Panels are drawn in
// ascending (depth, creation); within one, widgets by (depth, pre-order), batched by material key.
//
// Coordinates of the clip region are in the panel's own space: centre x, centre y, width, height. Moving a clipped
// view's content by d moves the panel's object by d and its clip offset by -d (scroll views do this).
//
// Layout fields: "alpha", "depth", "sortingOrder", "clipping" ("none", "softClip"), "clipRegion" ([cx, cy, w, h]),
// "clipSoftness" ([x, y]), "clipOffset" ([x, y]), "renderQueue" ("automatic", "startAt", "explicit"),
// "startingRenderQueue".
class Panel : public Component {
    ENGINE_COMPONENT(Panel, Component)

public:
    Panel() = default;
    Panel(const Panel& other);
    ~Panel() override;

    float alpha() const { return alpha_; }
    void setAlpha(float a);
    // Own alpha times the effective alpha of the nearest ancestor widget or panel.
    float effectiveAlpha() const;

    int depth() const { return depth_; }
    void setDepth(int d);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    Clipping clipping() const { return clipping_; }
    void setClipping(Clipping c);
    bool clips() const { return clipping_ != Clipping::None; }
    // Centre x, centre y, width, height.
    const Vec4& clipRegion() const { return clipRegion_; }
    void setClipRegion(const Vec4& region);
    const Vec2& clipSoftness() const { return clipSoftness_; }
    void setClipSoftness(const Vec2& softness);
    const Vec2& clipOffset() const { return clipOffset_; }
    void setClipOffset(const Vec2& offset);
    // The clip region moved by the clip offset.
    Vec4 finalClipRegion() const;
    // The view for constraints: the final clip region reduced by the softness on each side, as min and max.
    Vec2 viewMin() const;
    Vec2 viewMax() const;

    RenderQueueMode renderQueueMode() const { return queueMode_; }
    int startingRenderQueue() const { return startingQueue_; }
    void setRenderQueue(RenderQueueMode mode, int queue = 3000);
    void setRenderQueueMode(RenderQueueMode mode);
    void setStartingRenderQueue(int queue);

    // The widgets it draws, in draw order (depth, pre-order) as of the last layout phase or refresh.
    const std::vector<Widget*>& widgets() const { return sorted_; }
    // The draw calls of the last layout phase, in order.
    const std::vector<std::unique_ptr<DrawCall>>& drawCalls() const { return drawCalls_; }
    // Rebuilds membership, order and geometry now instead of in the next layout phase.
    void refresh();

    // The displacement that brings content bounds [cMin, cMax] (panel space) inside the view, per axis. Content at
    // least as large as the view moves only when an edge lies inside the view; smaller content is aligned to
    // the view's left and top edges.
    Vec2 calculateConstrainOffset(Vec2 contentMin, Vec2 contentMax) const;

    // Bounds of the active widgets below the panel, in panel space (empty bounds at the origin when none).
    Bounds bounds() const;
    // The same, in the space of `relativeTo`.
    Bounds relativeBounds(const Transform& relativeTo) const;

    // The nearest enabled panel on the object or an ancestor; null when there is none.
    static Panel* find(const SceneObject& object);
    // The final clip region in world space, as this panel's draw calls carry it (disabled without clipping).
    DrawCall::Clip worldClip() const;
    // Changes (to a number never used before) whenever the world clip of its last layout differs from the one
    // before; what is drawn under it refills its clips only then.
    std::uint64_t clipRevision() const { return clipRevision_; }
    // Whether a world point lies inside the final clip region of this panel (always, without clipping).
    bool isVisible(const Vec3& worldPos) const;
    // Whether a world point lies inside the clip regions of every clipping panel from `object` upwards.
    static bool isInsideClipping(const SceneObject& object, const Vec3& worldPos);

    std::uint64_t creationIndex() const { return creationIndex_; }

private:
    friend class UISystem;
    friend class Widget;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void changed();
    void clipChanged();
    void fieldsChanged();
    // Drops a widget that is going away (disabled or destroyed) from the lists at once.
    void forget(Widget& widget);
    // Finds its widgets by walking its subtree (stopping at child panels); true when the set or order changed.
    bool collect();
    void release();
    void detachMembers();
    // Rebuilds the geometry of changed widgets and the draw calls; true when the draw calls' number changed.
    bool build(bool alphaChanged, bool orderChanged);
    // Before a regroup fills its calls: gives each call (in use or spare) the lists with room for what it is about
    // to hold, the largest to the neediest, so that a regroup moving content between calls reuses the room the
    // calls already have.
    void shareRoom();
    // Compares the snapshots of the transforms it draws with the transforms; true when any moved.
    bool scanTransforms();
    void assignQueues(int& previousLast);

    float alpha_ = 1.0f;
    int depth_ = 0;
    int sortingOrder_ = 0;
    Clipping clipping_ = Clipping::None;
    Vec4 clipRegion_{0.0f, 0.0f, 300.0f, 200.0f};
    Vec2 clipSoftness_{4.0f, 4.0f};
    Vec2 clipOffset_;
    RenderQueueMode queueMode_ = RenderQueueMode::Automatic;
    int startingQueue_ = 3000;
    std::uint64_t creationIndex_ = 0;

    struct Member {
        Widget* widget;
        std::uint32_t preorder;
        std::uint32_t seq;  // place in the walk, for a total order
    };
    std::vector<Widget*> sorted_;
    std::vector<Member> scratch_;
    std::vector<Widget*> pollers_;
    // The local transforms of the panel's ancestors (root first) and of the objects it walks, in pre-order,
    // with each entry's parent entry. A change anywhere above a widget moves its world geometry.
public:
    struct Snapshot {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

private:
    struct Tracked {
        Ref<SceneObject> object;
        std::int32_t parent;
        Snapshot last;
        // One past the last entry of its subtree (entries are in pre-order).
        std::int32_t end = 0;
    };
    std::vector<Tracked> tracked_;
    std::vector<std::uint8_t> moved_;
    // The entries the last scan marked, so that the next one clears only those.
    std::vector<std::int32_t> movedList_;
    // The transforms' change epoch this panel began at its last scan (0: none yet).
    std::uint64_t seenEpoch_ = 0;
    std::int32_t selfTracked_ = -1;
    std::vector<std::unique_ptr<DrawCall>> drawCalls_;
    std::vector<std::unique_ptr<DrawCall>> spareCalls_;
    // A regroup's runs of equal keys (one per call), with what each holds; kept with the room of the most calls
    // the panel has had.
    struct Run {
        std::size_t widgets = 0;
        std::size_t vertices = 0;
        std::size_t indices = 0;
        std::size_t glyphs = 0;
    };
    std::vector<Run> runs_;
    std::vector<std::uint32_t> byNeed_;
    std::vector<std::uint32_t> byRoom_;
    std::vector<DrawCall*> callsHeld_;
    std::vector<std::vector<Widget*>> heldWidgets_;
    std::vector<std::vector<widgets::Vertex>> heldVertices_;
    std::vector<std::vector<std::uint32_t>> heldIndices_;
    std::vector<std::vector<widgets::GlyphQuad>> heldGlyphs_;
    DrawCall::Clip laidClip_;
    std::uint64_t clipRevision_ = 0;
    bool registered_ = false;
    bool membershipDirty_ = true;
    bool rebuildAll_ = true;
    bool contentDirty_ = true;
    bool clipDirty_ = true;
};

namespace widgets {

// The order that both drawing and touches go by: what is drawn on top has the greater key.
struct UIKey {
    int sortingOrder = 0;
    int panelDepth = 0;
    // Panels of one depth are drawn in the order they were made: a widget's depth ranks it only within its panel.
    std::uint64_t panelOrder = 0;
    int widgetDepth = 0;
    const SceneObject* object = nullptr;  // pre-order breaks the last tie
    // False for a collider with no widget at or below it: it draws nothing, so no draw order ranks it by its panel's
    // making, and it stays at the lowest widget depth of its panel among the panels of its depth.
    bool drawn = true;
};
// Strict order of keys: sortingOrder, panel depth, panel creation (of two drawn keys), widget depth, then pre-order
// of the objects.
bool operator<(const UIKey& a, const UIKey& b);
bool operator==(const UIKey& a, const UIKey& b);

// The UI key of an object for hit ranking: the key of the widget on the object itself; else the highest key of
// the active widgets in its subtree; else its panel's key with the lowest widget depth of that panel. Nullopt
// when no panel is above the object.
std::optional<UIKey> uiKey(const SceneObject& object);

// True when `a` comes before `b` in a pre-order walk over all roots (scenes in load order, roots in order).
bool precedesInPreOrder(const SceneObject& a, const SceneObject& b);

}  // namespace widgets
}  // namespace engine
