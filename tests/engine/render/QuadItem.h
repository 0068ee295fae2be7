#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Raster.h"

#include <memory>
#include <vector>

namespace engine::render::test_items {

// An axis-aligned quad of two triangles in world units, one colour, texture coordinates over uv.
inline DrawItem quad(float x0, float y0, float x1, float y1, Color32 color, const Texture2D* texture = nullptr,
                     Rect uv = {0, 0, 1, 1}) {
    DrawItem item;
    item.texture = texture;
    item.vertices = {{{x0, y0, 0}, {uv.xMin(), uv.yMin()}, color},
                     {{x0, y1, 0}, {uv.xMin(), uv.yMax()}, color},
                     {{x1, y1, 0}, {uv.xMax(), uv.yMax()}, color},
                     {{x1, y0, 0}, {uv.xMax(), uv.yMin()}, color}};
    item.indices = {0, 1, 2, 2, 3, 0};
    return item;
}

// The items drawn in order over a frame of w × h cleared to black, through a view whose world units are pixels.
inline Image renderItems(const std::vector<DrawItem>& items, int w, int h,
                         const std::shared_ptr<GlyphCache>& glyphs = nullptr) {
    Rasterizer r;
    r.setGlyphCache(glyphs);
    r.begin(w, h);
    std::vector<const DrawItem*> list;
    for (const DrawItem& i : items) list.push_back(&i);
    r.draw(CameraView::screenPixels(w, h), list);
    return r.image();
}

}  // namespace engine::render::test_items
