#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

class Texture2D;

// The items of one camera's draw list: plain data in world space, already sorted by the draw-order rule. The
// producers (widget draw calls, renderers, particles, lines, figure meshes, the overlay) fill them; a backend turns
// them into pixels through the camera's view. Nothing here points back into the scene, so a list can be kept,
// compared or drawn again after the frame.

struct Vertex {
    Vec3 pos;
    Vec2 uv;  // texture coordinates, y up (0 = the texture's bottom row)
    Color32 color{255, 255, 255, 255};
};

// A clipping panel's region. Points are taken into the panel's plane by worldToPanel; inside `region` less
// `softness` they are fully shown, and alpha falls linearly to 0 across the soft band to the region's edge. A
// softness of 0 is a hard edge.
struct ClipRect {
    Mat4 worldToPanel;
    Rect region;  // final clip region in panel space (offset applied): x, y are its minimum corner
    Vec2 softness;
};

enum class DrawKind : std::uint8_t {
    Triangles,  // vertices + indices, three per triangle (a quad is two)
    Glyphs,     // glyph quads of one label's text
    Lines,      // vertices + indices, two per segment, `lineWidth` pixels wide
    Particles,  // quads like Triangles, from a particle renderer
};

enum class BlendMode : std::uint8_t { Alpha, Additive, Opaque };

enum class LabelEffect : std::uint8_t { None, Shadow, Outline, Outline8 };

// One glyph in the box the deterministic metric rule gives it: its advance wide and its line's font size tall.
// Corners are in world space in the widgets' order: bottom-left, top-left, top-right, bottom-right.
struct GlyphQuad {
    enum Flags : std::uint8_t {
        Bold = 1,
        Italic = 2,
        Underline = 4,
        Strike = 8,
    };

    char32_t codePoint = 0;
    std::array<Vec3, 4> corners{};
    // The effective font size in the label's local units (the box height before the world transform).
    float size = 0.0f;
    // Final colour: markup colour, tint and effective alpha already applied.
    Color32 color{255, 255, 255, 255};
    std::uint8_t flags = 0;
    // Always zero: with no padding left, a label's glyphs hash as one run of bytes.
    std::array<std::uint8_t, 3> unused{};

    bool has(Flags f) const { return (flags & f) != 0; }
};
static_assert(sizeof(GlyphQuad) == sizeof(char32_t) + 4 * sizeof(Vec3) + sizeof(float) + sizeof(Color32) + 4,
              "a glyph has no padding, so its bytes are its value");

struct DrawItem {
    static constexpr int kMaxClips = 4;

    DrawKind kind = DrawKind::Triangles;
    BlendMode blend = BlendMode::Alpha;
    // Null draws untextured (white); a format without decodable pixels draws magenta.
    const Texture2D* texture = nullptr;
    // The combine mode: colour from `texture`, alpha from this one's red (or alpha) channel.
    const Texture2D* alphaTexture = nullptr;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    float lineWidth = 1.0f;

    std::vector<GlyphQuad> glyphs;
    LabelEffect effect = LabelEffect::None;
    Color32 effectColor{0, 0, 0, 255};
    // In the label's local units (design pixels), x right and y up.
    Vec2 effectDistance{1.0f, 1.0f};

    // Set on the glyphs of a running text (one moved inside its clips each frame with its glyphs unchanged): the
    // rasteriser draws them from a kept image of the whole run, composited once, at the whole pixel nearest their
    // place, and keeps that image while this lives. Null draws glyph by glyph.
    std::shared_ptr<const void> runOwner;
    // Which laying of the running text's glyphs the item holds apart from where they are: a producer hands its run
    // over with the number it had before while the glyphs only moved, all by one translation of the world, with
    // nothing else about them changed, so that the kept image is known to stand without reading them. 0 says
    // nothing: the glyphs are read to tell.
    std::uint64_t runRevision = 0;

    // Every clipping panel above the item, innermost first; only the first clipCount are used.
    std::array<ClipRect, kMaxClips> clips{};
    std::uint8_t clipCount = 0;

    // The keys the list was sorted by, kept for tests and diagnostics.
    int sortingOrder = 0;
    int renderQueue = 3000;
    int order = 0;               // draw-call index in its panel, or a renderer's order in its group
    std::uint64_t creation = 0;  // creation order, the last tie-break

    // Which filling of its producer the item is: a producer that hands over an item it did not fill again since the
    // last frame hands it over with the revision it had then, so that whoever read it then (the damage tracker, a
    // texture's painter) may take that reading again instead of reading it all. Every filling takes a new number
    // (nextDrawRevision); 0 says nothing, and such an item is read afresh every time. The sort keys above are not
    // part of what a revision stands for.
    std::uint64_t revision = 0;
};

// A revision no item has had before in this process.
std::uint64_t nextDrawRevision();

}  // namespace engine::render
