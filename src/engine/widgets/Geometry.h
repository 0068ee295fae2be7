#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace render {
class Texture2D;
class Shader;
class Material;
}  // namespace render

namespace widgets {

struct Vertex {
    Vec3 pos;
    Vec2 uv;
    Color32 color;
};

enum GlyphFlags : std::uint8_t {
    kGlyphBold = 1,
    kGlyphItalic = 2,
    kGlyphUnderline = 4,
    kGlyphStrike = 8,
    kGlyphSub = 16,
    kGlyphSup = 32,
};

// One glyph for a renderer: the box the metric rule gives it (its advance wide, the font size high, from its
// line's top), as four corners bottom-left, top-left, top-right, bottom-right.
struct GlyphQuad {
    char32_t codePoint = 0;
    Vec3 corners[4];
    float size = 0.0f;
    Color32 color;
    std::uint8_t flags = 0;
};

enum class EffectStyle : std::uint8_t { None, Shadow, Outline, Outline8 };

enum class DrawKind : std::uint8_t { Triangles, Glyphs };

// What draw calls batch by: consecutive widgets of a panel with equal keys share one call.
struct MaterialKey {
    DrawKind kind = DrawKind::Triangles;
    const render::Texture2D* texture = nullptr;  // null: white
    const render::Texture2D* alphaTexture = nullptr;
    const render::Shader* shader = nullptr;
    const void* source = nullptr;  // the atlas or font
    EffectStyle effect = EffectStyle::None;
    Color32 effectColor;
    Vec2 effectDistance;
    // A running label (Label::running), alone in its call: null for everything else.
    const void* run = nullptr;

    friend bool operator==(const MaterialKey& a, const MaterialKey& b) {
        return a.kind == b.kind && a.texture == b.texture && a.alphaTexture == b.alphaTexture && a.shader == b.shader &&
               a.source == b.source && a.effect == b.effect && a.effectColor == b.effectColor &&
               exactlyEqual(a.effectDistance, b.effectDistance) && a.run == b.run;
    }
};

// A widget's triangles (quads as two triangles, indices into its own vertices) and glyphs.
struct GeometryBuffer {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<GlyphQuad> glyphs;

    void clear() {
        vertices.clear();
        indices.clear();
        glyphs.clear();
    }
    bool empty() const { return vertices.empty() && glyphs.empty(); }
    // Two triangles over the four vertices about to be added (bl, tl, tr, br).
    void addQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br);
    // A convex polygon as a fan.
    void addFan(const Vertex* points, int count);
};

}  // namespace widgets
}  // namespace engine
