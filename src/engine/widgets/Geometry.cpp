/*
 * Appends polygons to a widget's buffers as indexed triangles, offsetting the indices by the
 * vertices already there so that shapes can share one buffer.
 */
#include "engine/widgets/Geometry.h"

namespace engine::widgets {

void GeometryBuffer::addQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(br);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void GeometryBuffer::addFan(const Vertex* points, int count) {
    if (count < 3) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back(points[i]);
    // Every triangle shares point 0: five points give (0,1,2), (0,2,3) and (0,3,4). Fewer than
    // three add nothing.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<std::uint32_t>(i));
        indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
}

}  // namespace engine::widgets
