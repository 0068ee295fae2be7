#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/widgets/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class DrawCall;
class Panel;

// The nine anchor points of a widget's rectangle.
enum class Pivot : std::uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as fractions of the size: x from the left edge, y from the bottom edge.
Vec2 pivotOffset(Pivot pivot);

// Base of the 2D widgets (sprite, label, texture widget). One local unit below the UI root is one design pixel;
// the rectangle is width x height with the object's origin at the pivot. The widget is drawn by the nearest
// panel on its object or an ancestor, in the layout phase; every setter marks it for that phase, so nothing is
// rebuilt in a frame where nothing changed.
//
// Layout fields: "color" ("RRGGBBAA" or [r, g, b, a]), "alpha", "width", "height", "size" ([w, h]), "pivot"
// ("center", "topLeft", ...), "depth".
class Widget : public Component {
    ENGINE_COMPONENT(Widget, Component)

public:
    Widget();
    Widget(const Widget& other);
    ~Widget() override;

    const Color& color() const { return color_; }
    void setColor(const Color& c);
    float alpha() const { return color_.a; }
    void setAlpha(float a);

    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below 0 become 0.
    void setWidth(int w);
    void setHeight(int h);
    void setSize(int w, int h);
    // Rounded half to even.
    void setSizeF(Vec2 size);
    // After a layout or a clip wrote fields straight into the members.
    virtual void fieldsChanged();

    Pivot pivot() const { return pivot_; }
    Vec2 pivotOffset() const { return engine::pivotOffset(pivot_); }
    // With keepPosition the local position moves by the pivot's displacement, so the rectangle stays where it is.
    void setPivot(Pivot p, bool keepPosition = true);

    int depth() const { return depth_; }
    void setDepth(int d);

    // Places the rectangle in the parent's space by its left and bottom edges: the size becomes (width,
    // height) and the local position puts the pivot where it belongs.
    void setRect(float left, float bottom, float width, float height);

    // bottom-left, top-left, top-right, bottom-right; local to the widget's object.
    std::array<Vec3, 4> localCorners() const;
    std::array<Vec3, 4> worldCorners() const;
    // The rectangle in local space: x, y of the bottom-left corner, width, height.
    Rect localRect() const;

    // Own alpha times the effective alpha of the nearest ancestor widget or panel.
    float effectiveAlpha() const;
    // What lies above an object's widget, as effectiveAlpha looks it up, kept for the widgets under the same
    // parents: each look walks up to the root, and a panel's widgets share a few parents.
    struct AlphaMemo {
        static constexpr std::size_t kSlots = 16;
        const SceneObject* parents[kSlots] = {};
        float alphas[kSlots] = {};
    };
    // effectiveAlpha, taking what lies above from `memo` where a widget under the same parent was asked before;
    // for one pass over widgets in which no alpha changes.
    float effectiveAlpha(AlphaMemo& memo) const;

    // The panel that draws the widget, or null (none above it, or not active).
    Panel* panel() const;
    // The draw call holding the widget; null until the first layout phase after it became visible.
    DrawCall* drawCall() const { return drawCall_; }

    // Geometry must be rebuilt in the next layout phase (a subclass's look changed).
    void markChanged();

    // The material key a draw call batches by; widgets with equal keys next to each other share a draw call.
    virtual widgets::MaterialKey materialKey() const { return {}; }
    // Fills the widget's geometry in local space, with colours already multiplied by `alpha`.
    virtual void fillGeometry(widgets::GeometryBuffer& out, float alpha) const;
    // Called in the layout phase before geometry is read: a widget that watches plain fields compares them here
    // and returns true when it must be rebuilt.
    virtual bool pollChanges() { return false; }
    // A widget that needs pollChanges each layout phase.
    virtual bool polls() const { return false; }

    // The panel's view of the widget's state (layout phase).
    struct LayoutState {
        widgets::GeometryBuffer local;
        widgets::GeometryBuffer world;
        // The transform `world` was laid out with, and which laying of its glyphs it holds apart from where they
        // are: the number stays while the glyphs only move (the same local glyphs, the same turn and scale).
        Mat4 laidWith;
        std::uint64_t glyphRun = 0;
        // The glyphs' corners under laidWith before its translation (Panel's toWorld).
        std::vector<std::array<Vec3, 4>> turnedGlyphs;
        std::int32_t tracked = -1;  // its object's entry in the panel's transform snapshots
        float builtAlpha = -1.0f;
        bool dirty = true;
        bool worldDirty = true;
        bool placed = false;  // laidWith is the transform's since the panel last collected its widgets
        bool warnedNoPanel = false;
        bool awaitingPanel = false;  // enabled with no panel above it; looked at again after this frame's layout
    };
    LayoutState& layoutState() { return layout_; }

protected:
    void onEnable() override;
    void onDisable() override;
    // After the size changed through any setter.
    virtual void sizeChanged() {}

private:
    friend class Panel;
    friend class UISystem;
    // After a layout phase: the warning a widget enabled with no panel above it waited for, if it still has none.
    void warnIfStillWithoutPanel();

    Color color_ = Color::white;
    int width_ = 100;
    int height_ = 100;
    Pivot pivot_ = Pivot::Center;
    int depth_ = 0;
    Vec2 authoredSize_{-1.0f, -1.0f};
    float authoredAlpha_ = -1.0f;
    Panel* panel_ = nullptr;
    DrawCall* drawCall_ = nullptr;
    LayoutState layout_;
};

}  // namespace engine
