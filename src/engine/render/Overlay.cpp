/*
 * Records textured rects, glyph runs and debug lines for a reader to draw later. One process-wide
 * state holds them between startOverlay and stopOverlay; outside that span the free functions that
 * use it throw.
 */
#include "engine/render/Overlay.h"

#include "engine/core/Error.h"
#include "engine/render/Texture2D.h"

namespace engine::render {

void Overlay::drawTexture(const Rect& screenRect, const Texture2D* texture) {
    // The current colour is copied into the call, so changing it later leaves recorded calls
    // alone.
    calls_.push_back({screenRect, texture, color});
}

void Overlay::drawTexture(const Rect& screenRect, const Texture2D* texture, const Color& tint) {
    calls_.push_back(
        {screenRect, texture, Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a)});
}

void Overlay::drawGlyphs(std::span<const GlyphQuad> glyphs) {
    if (glyphs.empty()) return;
    Call call;
    // Taken before the insert: with 10 quads stored, a run of 4 starts at 10. An index stays right
    // when the vector reallocates.
    call.firstGlyph = static_cast<std::uint32_t>(glyphs_.size());
    call.glyphCount = static_cast<std::uint32_t>(glyphs.size());
    glyphs_.insert(glyphs_.end(), glyphs.begin(), glyphs.end());
    calls_.push_back(call);
}

const std::shared_ptr<Texture2D>& Overlay::white() {
    if (!white_) white_ = Texture2D::white();
    return white_;
}

// Both lists are cleared together because calls index into the glyphs.
void Overlay::beginPass() {
    calls_.clear();
    glyphs_.clear();
    color = Color(1.0f, 1.0f, 1.0f, 1.0f);
}

namespace {
struct OverlayState {
    Overlay overlay;
    std::vector<DebugLine> lines;
};
std::unique_ptr<OverlayState> g_overlay;

OverlayState& state() {
    if (!g_overlay) throw Error("no engine is running");
    return *g_overlay;
}
}  // namespace

Overlay& overlay() { return state().overlay; }
const std::shared_ptr<Texture2D>& whiteTexture() { return state().overlay.white(); }
void debugLine(const Vec3& from, const Vec3& to, const Color& color) { state().lines.push_back({from, to, color}); }

void takeDebugLines(std::vector<DebugLine>& into) {
    std::vector<DebugLine>& lines = state().lines;
    // Copying instead of swapping lets both vectors keep their capacity.
    into.assign(lines.begin(), lines.end());
    lines.clear();
}

void startOverlay() { g_overlay = std::make_unique<OverlayState>(); }
void stopOverlay() { g_overlay.reset(); }

}  // namespace engine::render
