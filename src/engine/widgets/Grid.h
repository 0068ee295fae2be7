#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/widgets/UISystem.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class SceneObject;

enum class GridArrangement : std::uint8_t { Horizontal, Vertical };
enum class ChildSorting : std::uint8_t { None, Alphabetic, Custom };

// Places its children in cells: child k goes to (col * cellWidth, -row * cellHeight), filling lines of
// maxPerLine (0: one line). reposition() places them at once; repositionNow asks for it in the next layout phase.
// Layout fields: "cellWidth", "cellHeight", "maxPerLine", "arrangement" ("horizontal", "vertical"), "sorting"
// ("none", "alphabetic", "custom"), "hideInactive", "repositionNow".
class Grid : public Component, private UISystem::LayoutClient {
    ENGINE_COMPONENT(Grid, Component)

public:
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    GridArrangement arrangement = GridArrangement::Horizontal;
    ChildSorting sorting = ChildSorting::None;
    bool hideInactive = true;
    bool repositionNow = false;
    // For ChildSorting::Custom: true when a goes before b.
    std::function<bool(const SceneObject& a, const SceneObject& b)> onCustomSort;

    void reposition();

private:
    void onEnable() override;
    void onDisable() override;
    void layoutStep() override;
};

// The children of `parent` a grid or table lays out, in their order: active ones only when hideInactive.
std::vector<SceneObject*> layoutChildren(const SceneObject& parent, bool hideInactive, ChildSorting sorting,
                                         const std::function<bool(const SceneObject&, const SceneObject&)>& custom);

enum class TableDirection : std::uint8_t { Down, Up };

// Places its children in rows of `columns` cells (0: one column) by their subtree's widget bounds, each row as
// tall as its tallest child and each column as wide as its widest; `padding` goes around every cell.
// Layout fields: "columns", "direction" ("down", "up"), "padding" ([x, y]), "sorting", "hideInactive",
// "repositionNow".
class Table : public Component, private UISystem::LayoutClient {
    ENGINE_COMPONENT(Table, Component)

public:
    int columns = 0;
    TableDirection direction = TableDirection::Down;
    Vec2 padding;
    ChildSorting sorting = ChildSorting::None;
    bool hideInactive = true;
    bool repositionNow = false;
    std::function<bool(const SceneObject& a, const SceneObject& b)> onCustomSort;
    // After each reposition.
    std::function<void()> onReposition;

    void reposition();

private:
    void onEnable() override;
    void onDisable() override;
    void layoutStep() override;
};

namespace widgets {
// The bounds of the active widgets in the subtree of `object`, in the space of `relativeTo`; empty bounds at the
// origin when there are none.
Bounds subtreeBounds(const SceneObject& object, const Transform& relativeTo);
}  // namespace widgets

}  // namespace engine
