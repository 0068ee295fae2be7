#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine::render {

class Texture2D;

// The immediate overlay: components paint textures into screen rectangles from onOverlay, under a global drawing
// colour, on top of every camera. Rectangles are screen pixels with the origin at the bottom left, y up. The calls
// of a frame stay readable until the next overlay pass (headless, that record is all there is).
class Overlay {
public:
    struct Call {
        Rect screenRect;
        // Null paints plain colour. Must stay alive until the frame is drawn.
        const Texture2D* texture = nullptr;
        Color tint;
        // A run of glyphs instead of a rectangle: glyphs()[firstGlyph, firstGlyph + glyphCount).
        std::uint32_t firstGlyph = 0;
        std::uint32_t glyphCount = 0;
    };

    // The colour later calls paint with; white at the start of each overlay pass.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // Under the drawing colour.
    void drawTexture(const Rect& screenRect, const Texture2D* texture);
    // Under the drawing colour times `tint`.
    void drawTexture(const Rect& screenRect, const Texture2D* texture, const Color& tint);
    // Glyphs in screen pixels (corners y up) with their final colours, painted in call order with the rest.
    void drawGlyphs(std::span<const GlyphQuad> glyphs);
    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }

    // The engine's one 1x1 opaque white texture, shared by every caller.
    const std::shared_ptr<Texture2D>& white();

    // Called by the engine before the overlay pass.
    void beginPass();

private:
    std::vector<Call> calls_;
    std::vector<GlyphQuad> glyphs_;
    std::shared_ptr<Texture2D> white_;
};

struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
};

// The running engine's overlay; throws engine::Error when none runs.
Overlay& overlay();
// overlay().white(): the 1x1 white texture.
const std::shared_ptr<Texture2D>& whiteTexture();
// A line in world space drawn on top by every camera of the next render phase, then forgotten.
void debugLine(const Vec3& from, const Vec3& to, const Color& color);
// The render phase takes the lines due this frame (and clears them for the next).
void takeDebugLines(std::vector<DebugLine>& into);
void startOverlay();
void stopOverlay();

}  // namespace engine::render
