#pragma once

// What the rasteriser keeps between items and frames for their memory (the held vertices of large items, the places
// of a label's glyphs), which Raster.h names and only the rasteriser's sources see.
#include "engine/render/Font.h"
#include "engine/render/raster/Pixels.h"

#include <array>
#include <cmath>
#include <vector>

namespace engine::render::raster {

// An item's screen vertices kept while items are held, for the view and texture they were worked out with.
struct HeldVertices {
    const DrawItem* item = nullptr;
    Mat4 toScreen;
    const Sampler* tex = nullptr;
    std::vector<ScreenVertex> vertices;
};

// Below this many vertices working them out again costs less than looking for them.
constexpr std::size_t kHeldMinVertices = 64;
// The items held at once that the list has room for from the start.
constexpr std::size_t kHeldRoom = 256;

// The box of a quad's corners in a clip's panel plane, per axis (x, y).
struct PanelBox {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};

    PanelBox() = default;
    PanelBox(const std::array<Vec3, 4>& corners, const ClipRect& clip) {
        for (const Vec3& c : corners) {
            const Vec3 q = clip.worldToPanel.multiplyPoint3x4(c);
            lo[0] = std::min(lo[0], q.x), hi[0] = std::max(hi[0], q.x);
            lo[1] = std::min(lo[1], q.y), hi[1] = std::max(hi[1], q.y);
        }
    }
    // The box moved by a shift in the plane.
    PanelBox moved(const Vec3& by) const {
        PanelBox b = *this;
        b.lo[0] += by.x, b.hi[0] += by.x, b.lo[1] += by.y, b.hi[1] += by.y;
        return b;
    }
};

// A glyph image placed texel for pixel on the screen: the pixels [col0, col1] × [row0, row1] read the texels from
// (texCol, texRow) on, one a pixel. `valid` only where every quad path reads those texels there with a margin that a
// copy moved by whole pixels keeps: each pixel centre well inside its texel, each side of the quad well away from a
// pixel centre.
// A glyph narrowed into its box reads its columns from a list (`listed`): pixel i's texel column is texCol plus the
// steps of the pixels before it, two bits each in `steps`.
struct GlyphMask {
    bool valid = false;
    bool listed = false;
    int col0 = 0, col1 = -1, row0 = 0, row1 = -1;
    int texCol = 0, texRow = 0;
    std::array<std::uint64_t, 2> steps{};
};

// What a glyph's box is on the screen and along its own axes, the same for each copy of an effect that is drawn
// from it: worked out once per draw, not once per copy.
struct GlyphPlace {
    Vec3 rightDir, upDir;
    float unit = 0.0f;  // one label unit in world space
    Vec3 sbl, stl, sbr;
    float hpx = 0.0f, wpx = 0.0f;
    // No copy of it can reach the window: every copy is passed over without a look.
    bool away = false;
    // Its image's quad without an effect's offset in each clip's plane, worked out for the first copy that looks:
    // a copy's box there is this one moved by its offset (the planes are affine), which differs from working out
    // its own corners by a rounding far below the margins the clip tests keep.
    bool boxed = false;
    std::array<PanelBox, DrawItem::kMaxClips> boxes;
    // Its image, looked up for the first copy drawn and kept for the others (a copy: the cache's own is valid only
    // until its next look-up); `found` false when the cache has none (no face: an outlined box).
    bool looked = false;
    bool found = false;
    GlyphImage image;
    // Its face's coverage on the screen, texel for pixel, worked out with its boxes where it can be walked (`masked`
    // where it is valid): each copy whose offset is whole pixels blends the same texels moved by it.
    bool masked = false;
    GlyphMask mask;
    // Its effect's copies (all of one colour) blended at once from their merged coverage, by the first copy's pass:
    // the others' pass over its image.
    bool merged = false;
    // Each clip's panel position of the face's corner and its steps a screen pixel along x and y, from its face's
    // corners (worked out with its mask): the fade of its soft edges pixel by pixel.
    struct PanelPlane {
        float sx, sy;  // the face's bottom-left corner on the screen
        float x0, y0, xdx, ydx, xdy, ydy;
    };
    std::array<PanelPlane, DrawItem::kMaxClips> planes;
};

// The copies of a label effect moved from the face by whole pixels: how many, and each one's move on the screen.
struct CopyShifts {
    int count = 0;
    std::array<std::int8_t, 16> xy{};  // x then y of each copy
    bool operator==(const CopyShifts&) const = default;
};

// The merged coverage of a glyph's effect copies: where the face's texels (on a page at a revision, from a corner,
// a size) are shifted by each copy and faded by the copies' tint alpha, 1 − Π(1 − a) over them, rounded as the
// blends round. Rows `pitch` bytes apart
// from `at` in the store's bytes, from the face's first pixel moved by (x0, y0).
struct MergedCopies {
    const void* page = nullptr;
    std::uint64_t revision = 0;
    int texCol = 0, texRow = 0, width = 0, height = 0;
    bool listed = false;
    std::array<std::uint64_t, 2> steps{};
    CopyShifts shifts;
    std::uint8_t alpha = 255;  // the copies' tint's
    int x0 = 0, y0 = 0, w = 0, h = 0, pitch = 0;
    std::size_t at = 0;
};

// The merged coverages worked out so far, kept between draws: a label redrawn blends each glyph's copies from them
// without working them out again. Let go all at once when the table or the bytes are full (glyphs of a page that
// gained others since are looked up by its new revision, and the old ones would stay otherwise).
struct KeptCopies {
    static constexpr std::size_t kSlots = 4096;                 // at most half of them used
    static constexpr std::size_t kMaxBytes = 4u * 1024 * 1024;  // a few thousand glyphs' outlines
    std::vector<MergedCopies> slots;
    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
    // Counts the times they were all let go: a place in the bytes stands for the coverage put there while it stays.
    std::uint64_t generation = 0;
    // All their room taken at once: a glyph first seen in a steady frame (a counter's new digit) allocates nothing.
    KeptCopies() : slots(kSlots) { bytes.reserve(kMaxBytes); }
};

// One blend a glyph item's draw made, in the order it made them: a coverage blended in a colour (from a glyph page's
// texels, the kept merged copies' bytes or the list's own), or a glyph's quad drawn through the quad paths.
struct KeptBlend {
    enum class Source : std::uint8_t { Page, Copies, Own, Quad };
    Source source = Source::Page;
    bool walk = false;  // Quad: drawn straight row by row where it can be (walkGlyphQuad) first
    Color32 color;
    const Texture2D* page = nullptr;  // Page, Quad (null: untextured, the whole texture's coordinates)
    std::size_t at = 0;               // the coverage's first byte: from the page's first texel, or in the bytes
    int pitch = 0, room = 0;
    int col0 = 0, col1 = 0, row0 = 0, row1 = 0;
    std::uint32_t walked = 0;  // the glyph quads it stands for beyond the one its blend counts
    std::uint32_t quad = 0;    // Quad: its corners and page coordinates, in the list's quads
};

struct KeptQuad {
    std::array<Vec3, 4> corners{};
    Rect uv;
};

// What a glyph item's draw is made of beside its glyphs and clips; its floats are compared by their bytes, so that a
// kept draw stands only for exactly the setting it was made in.
struct KeptGlyphsSetting {
    Mat4 toScreen;
    Rect bounds;
    std::array<int, 4> window{};
    int width = 0, height = 0;
    const void* cache = nullptr;
    std::uint64_t cacheSerial = 0;
    std::uint64_t copiesGeneration = 0;
    Color32 effectColor;
    Vec2 effectDistance;
    LabelEffect effect = LabelEffect::None;
    BlendMode blend = BlendMode::Alpha;
    std::uint8_t clipCount = 0;
    bool keepAlpha = false;
    bool uprightQuads = false;
};

// The glyph items kept at most (a screen's soft-edged lists and panels, each item a draw call of labels), and what
// one holds at most: its glyphs, its blends, its quads drawn through the quad paths and the bytes of its faded
// coverage. All of it is taken when the first is kept (about 2.6 MB), so that a list dragged through new labels
// allocates nothing; an item larger than that is drawn glyph by glyph each time.
constexpr std::size_t kKeptGlyphItems = 48;
constexpr std::size_t kKeptGlyphsMost = 96;
constexpr std::size_t kKeptBlendsMost = 320;
constexpr std::size_t kKeptQuadsMost = 96;
constexpr std::size_t kKeptBytesMost = 24 * 1024;

// A glyph item's draw kept as the blends it made, while the item at that address keeps its glyphs, effect and clips,
// and the view, the window, the glyph cache, its pages' revisions and the kept copies stand: its next draw makes
// the same blends again without placing and looking up each glyph. A label of outlined glyphs takes 60 bytes a
// glyph for its copy, 56 for its merged copies' blend and 56 for its face's, 64 more for a quad drawn through the
// quad paths, and about its size in bytes for a glyph across a soft edge.
struct KeptGlyphs {
    const DrawItem* item = nullptr;
    std::uint64_t lastFrame = 0;
    bool valid = false;
    KeptGlyphsSetting setting;
    std::vector<GlyphQuad> glyphs;
    std::array<ClipRect, DrawItem::kMaxClips> clips{};
    // The pages its blends read and their revisions then.
    static constexpr int kMaxPages = 4;
    std::array<const Texture2D*, kMaxPages> pages{};
    std::array<std::uint64_t, kMaxPages> revisions{};
    int pageCount = 0;
    std::vector<KeptBlend> blends;
    std::vector<KeptQuad> quads;
    std::vector<std::uint8_t> bytes;
    // A draw that made more than there is room for is not kept.
    bool overflow = false;

    KeptGlyphs() {
        glyphs.reserve(kKeptGlyphsMost);
        blends.reserve(kKeptBlendsMost);
        quads.reserve(kKeptQuadsMost);
        bytes.reserve(kKeptBytesMost);
    }
    void add(const KeptBlend& b) {
        if (blends.size() == kKeptBlendsMost) overflow = true;
        if (!overflow) blends.push_back(b);
    }
    void add(const KeptBlend& b, const KeptQuad& q) {
        if (quads.size() == kKeptQuadsMost) overflow = true;
        if (overflow) return;
        quads.push_back(q);
        add(b);
    }
    // Room for n bytes more (zeroed), at the end of bytes; null where there is none.
    std::uint8_t* addBytes(std::size_t n) {
        if (bytes.size() + n > kKeptBytesMost) overflow = true;
        if (overflow) return nullptr;
        bytes.resize(bytes.size() + n);
        return bytes.data() + bytes.size() - n;
    }
};

}  // namespace engine::render::raster
