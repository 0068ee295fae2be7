#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/widgets/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Panel;
class Widget;

// One batch of a panel: consecutive widgets (in draw order) that share a material key, their world-space
// triangles and glyphs, the panel's clipping, and the render queue the layout phase gave it.
class DrawCall {
public:
    Panel* panel() const { return panel_; }
    // Its place among its panel's draw calls.
    int index() const { return index_; }
    int renderQueue() const { return renderQueue_; }
    // The panel's sorting order, for the draw-order rule.
    int sortingOrder() const;
    const widgets::MaterialKey& material() const { return key_; }
    const std::vector<Widget*>& widgets() const { return widgets_; }

    const std::vector<widgets::Vertex>& vertices() const { return geometry_.vertices; }
    const std::vector<std::uint32_t>& indices() const { return geometry_.indices; }
    const std::vector<widgets::GlyphQuad>& glyphs() const { return geometry_.glyphs; }

    struct Clip {
        bool enabled = false;
        // In world space: the corners of the final clip region, and the softness in panel units.
        Vec3 corners[4];
        Vec2 softness;
        Rect panelRect;  // the final clip region in panel space (x, y of the bottom-left corner)
    };
    const Clip& clip() const { return clip_; }

    // How many times its geometry was put together; for tests of laziness.
    std::uint64_t buildCount() const { return builds_; }
    // Changes (to a number never used before) whenever what it draws may have changed: its geometry, material,
    // place among its panel's calls or its own clip. The render queue and the sorting order are not counted.
    std::uint64_t revision() const { return revision_; }
    // For a call holding one running label alone, which laying of its glyphs it draws apart from where they are:
    // the same number while the label only moves with its glyphs unchanged (Widget::LayoutState::glyphRun); 0 for
    // every other call.
    std::uint64_t runRevision() const { return runRevision_; }

    // The render item the render phase last made of the call, kept with it so that a frame in which neither the
    // call nor the clipping panels above it changed hands over the same item without filling or reading it again.
    struct Drawn {
        render::DrawItem item;
        std::uint64_t callRevision = 0;  // the call's revision it was filled from (0: never filled)
        std::uint64_t clipsKey = 0;      // what the clipping panels above were then
    };
    Drawn& drawn() { return drawn_; }

private:
    friend class Panel;

    Panel* panel_ = nullptr;
    int index_ = 0;
    int renderQueue_ = 3000;
    widgets::MaterialKey key_;
    std::vector<Widget*> widgets_;
    widgets::GeometryBuffer geometry_;
    Clip clip_;
    bool dirty_ = true;
    std::uint64_t builds_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t runRevision_ = 0;
    Drawn drawn_;
};

}  // namespace engine
