/*
 * Positions the children of a grid or table. Both get their ordered list from layoutChildren and
 * then set local positions: Grid by fixed cell size, Table by the measured bounds of each child's
 * widgets. While enabled they are registered with the UI system as layout clients, and layoutStep
 * repositions only when repositionNow is set.
 */
#include "engine/widgets/Grid.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"

#include <algorithm>

namespace engine {

// Maps layout names to enum values; the numbers must follow the order of the enumerators.
template <>
struct FieldEnum<GridArrangement> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {{"horizontal", 0}, {"vertical", 1}};
        return kNames;
    }
};
template <>
struct FieldEnum<ChildSorting> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {{"none", 0}, {"alphabetic", 1}, {"custom", 2}};
        return kNames;
    }
};
template <>
struct FieldEnum<TableDirection> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {{"down", 0}, {"up", 1}};
        return kNames;
    }
};

ENGINE_FIELDS(Grid, cellWidth, cellHeight, maxPerLine, arrangement, sorting, hideInactive, repositionNow)
ENGINE_FIELDS(Table, columns, direction, padding, sorting, hideInactive, repositionNow)

std::vector<SceneObject*> layoutChildren(const SceneObject& parent, bool hideInactive, ChildSorting sorting,
                                         const std::function<bool(const SceneObject&, const SceneObject&)>& custom) {
    std::vector<SceneObject*> out;
    for (SceneObject* c : parent.children()) {
        if (c->isMarkedForDestroy()) continue;
        if (hideInactive && !c->activeSelf()) continue;
        out.push_back(c);
    }
    // Stable sorting keeps children with equal names in child order. Custom sorting without a
    // comparator leaves the child order as it is.
    if (sorting == ChildSorting::Alphabetic) {
        std::stable_sort(out.begin(), out.end(),
                         [](const SceneObject* a, const SceneObject* b) { return a->name() < b->name(); });
    } else if (sorting == ChildSorting::Custom && custom) {
        std::stable_sort(out.begin(), out.end(),
                         [&](const SceneObject* a, const SceneObject* b) { return custom(*a, *b); });
    }
    return out;
}

// Child 5 with maxPerLine 3 gets column 2, row 1. Horizontal with 200-unit cells puts it at (400,
// -200); vertical swaps the two and gives (200, -400). The child's z is kept.
void Grid::reposition() {
    if (!attached()) return;
    repositionNow = false;
    const std::vector<SceneObject*> kids = layoutChildren(object(), hideInactive, sorting, onCustomSort);
    for (std::size_t k = 0; k < kids.size(); ++k) {
        const int i = static_cast<int>(k);
        int col = i;
        int row = 0;
        if (maxPerLine > 0) {
            col = i % maxPerLine;
            row = i / maxPerLine;
        }
        if (arrangement == GridArrangement::Vertical) std::swap(col, row);
        Transform& t = kids[k]->transform();
        const Vec3 p = t.localPosition();
        const Vec3 target{static_cast<float>(col) * cellWidth, -static_cast<float>(row) * cellHeight, p.z};
        // An unchanged position is not written again.
        if (!exactlyEqual(p, target)) t.setLocalPosition(target);
    }
}

void Grid::onEnable() { widgets::system().addClient(*this); }
void Grid::onDisable() { widgets::system().removeClient(*this); }
// A request made while inactive stays set until the grid is active again.
void Grid::layoutStep() {
    if (repositionNow && isActiveAndEnabled()) reposition();
}

namespace widgets {
// The first corner seeds both limits; starting from zero would wrongly stretch the bounds to the
// origin.
Bounds subtreeBounds(const SceneObject& object, const Transform& relativeTo) {
    bool any = false;
    Vec3 lo;
    Vec3 hi;
    const Mat4 toLocal = relativeTo.worldToLocal();
    for (const Widget* w : object.getComponentsInChildren<Widget>()) {
        if (!w->enabled()) continue;
        for (const Vec3& c : w->worldCorners()) {
            const Vec3 p = toLocal.multiplyPoint3x4(c);
            lo = any ? Vec3::min(lo, p) : p;
            hi = any ? Vec3::max(hi, p) : p;
            any = true;
        }
    }
    return any ? Bounds::fromMinMax(lo, hi) : Bounds();
}
}  // namespace widgets

// Needs two passes: a column's width is known only once every row has been measured, so all sizes
// are gathered before anything is placed.
void Table::reposition() {
    if (!attached()) return;
    repositionNow = false;
    const std::vector<SceneObject*> kids = layoutChildren(object(), hideInactive, sorting, onCustomSort);
    const int cols = std::max(columns, 1);
    std::vector<Bounds> bounds;
    bounds.reserve(kids.size());
    // Measured in the child's own space, so where it stands now does not affect the result.
    for (SceneObject* k : kids) bounds.push_back(widgets::subtreeBounds(*k, k->transform()));
    // Rounds up: 7 children in 3 columns take 3 rows.
    const std::size_t rows = (kids.size() + cols - 1) / cols;
    std::vector<float> colWidth(cols, 0.0f);
    std::vector<float> rowHeight(rows, 0.0f);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const Vec3 size = bounds[i].size();
        colWidth[i % cols] = std::max(colWidth[i % cols], size.x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], size.y);
    }
    float y = 0.0f;
    for (std::size_t r = 0; r < rows; ++r) {
        float x = 0.0f;
        for (int c = 0; c < cols; ++c) {
            const std::size_t i = r * cols + c;
            if (i >= kids.size()) break;
            const Bounds& b = bounds[i];
            Transform& t = kids[i]->transform();
            const Vec3 p = t.localPosition();
            // Subtracting the minimum puts the child's left edge at the padding, wherever its
            // pivot is. A centred child 100 wide with padding 5 goes to x = 55 and covers 5 to
            // 105; the next column starts at 110 if this is the widest.
            const float px = x + padding.x - b.min().x;
            // Going down, the child's top edge is aligned to the row; going up, its bottom edge.
            const float py = direction == TableDirection::Down ? y - padding.y - b.max().y : y + padding.y - b.min().y;
            const Vec3 target{px, py, p.z};
            if (!exactlyEqual(p, target)) t.setLocalPosition(target);
            x += colWidth[c] + padding.x * 2.0f;
        }
        const float step = rowHeight[r] + padding.y * 2.0f;
        y += direction == TableDirection::Down ? -step : step;
    }
    // Called even with no children. repositionNow was cleared at the start, so a callback that
    // sets it gets another pass.
    if (onReposition) onReposition();
}

void Table::onEnable() { widgets::system().addClient(*this); }
void Table::onDisable() { widgets::system().removeClient(*this); }
void Table::layoutStep() {
    if (repositionNow && isActiveAndEnabled()) reposition();
}

}  // namespace engine
