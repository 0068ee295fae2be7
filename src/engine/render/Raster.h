#pragma once

#include "engine/codec/Bytes.h"
#include "engine/render/Backend.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

class GlyphCache;

// The rasteriser's own types, defined in its folder (engine/render/raster/Pixels.h and engine/render/raster/Kept.h).
namespace raster {
struct Sampler;
struct ScreenVertex;
struct HeldVertices;
struct GlyphPlace;
struct GlyphMask;
struct CopyShifts;
struct KeptCopies;
struct KeptGlyphs;
}  // namespace raster

// The software rasteriser: every backend makes its pixels here, so a capture and a window show the same frame.
//
// Triangles are filled by pixel centres with a top-left rule (two triangles sharing an edge never both cover a
// pixel), attributes are interpolated affinely (the views are orthographic), textures are sampled at the nearest
// texel, and every item is blended over the frame: alpha (straight, src·a + dst·(1 − a)), additive or opaque.
// The frame's alpha channel stays opaque, unless it is begun keeping alpha (a render texture's picture, which can
// show what lies behind it). A texture in a block format draws magenta.
class Rasterizer {
public:
    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // Starts a frame of the given size, cleared to opaque black. Keeping alpha, it starts clear instead, and its
    // clears and blends keep the alpha they leave, with the colours premultiplied by it: the blends' colour
    // arithmetic is then the premultiplied "over" as it stands, so that an opaque picture comes out the same.
    void begin(int width, int height, bool keepAlpha = false);
    // Starts a frame over the pixels of the last one, which stay as they are; a new size starts as begin does.
    void resume(int width, int height);
    // From here on, clears and draws write only these pixels (columns [x0, x1), rows [y0, y1) from the bottom),
    // and each of them gets exactly the value a draw of the whole frame gives it. begin and resume reset it to
    // the whole frame.
    void setWindow(int x0, int y0, int x1, int y1);
    void resetWindow();
    // While on, the items drawn are taken to stay as they are (no change, no new content at their address), so
    // that what a large item's draw works out once (its vertices on the screen) serves each window it is drawn
    // in. begin and resume turn it off.
    void holdItems(bool on);
    // Room for the screen positions of an item of this many vertices drawn while items are not held (and of every
    // smaller one), taken now, so that the first such draw in a frame that must not allocate finds it.
    void reserveVertices(std::size_t count);
    // Fills the view's pixel rect (its part on the frame) with a colour.
    void clear(const Rect& pixelRect, Color32 color);
    void draw(const CameraView& view, std::span<const DrawItem* const> items);
    // A triangle item from one of its triangles on (an index into its indices, a multiple of three).
    void draw(const CameraView& view, const DrawItem& item, std::size_t firstIndex = 0);
    // Where a draw of a triangle item inside the window can start when nothing drawn before it there will show:
    // the index of its last quad that covers the whole window with opaque pixels, or none.
    std::optional<std::size_t> opaqueCover(const CameraView& view, const DrawItem& item);

    const Image& image() const { return image_; }
    codec::Bytes encodePng() const;
    // The pixels of a rectangle inside the frame, rows from the bottom, copied out into `out` (resized to them) and
    // back in from `in`, which holds them in that order.
    void readPixels(const PixelRect& rect, std::vector<std::uint32_t>& out);
    void writePixels(const PixelRect& rect, const std::vector<std::uint32_t>& in);
    // The pixels of a rectangle (in readPixels' order) as a colour source blends over `below` with its texels' alpha
    // (each source pixel's alpha byte) faded by `alpha`: a fading quad whose texels, once looked up, stay. With
    // keepClear, the pixels of a clear source are left as they are, which the caller knows to be `below`'s.
    void fadePixels(const PixelRect& rect, const std::vector<std::uint32_t>& below,
                    const std::vector<std::uint32_t>& source, std::uint32_t alpha, bool keepClear = false);
    // True when no soft edge of the item's clips fades any of its pixels: its tint alone fades them.
    bool clearOfSoftBands(const DrawItem& item) const;

    // Glyphs come from here; null draws every glyph as an outlined box. Until one is set, glyphs come from the
    // font labels are measured with (installedFont), or without one from the shared default font.
    void setGlyphCache(std::shared_ptr<GlyphCache> cache) {
        glyphs_ = std::move(cache);
        glyphsSet_ = true;
    }
    GlyphCache* glyphCache() const;

    // Decoded textures looked up in the current frame, and all those kept, for tests.
    std::size_t decodedTextureCount() const;
    std::size_t keptTextureCount() const { return decoded_.size(); }
    // Glyph quads drawn straight row by row (setGlyphRowWalk) since the rasteriser was made, for tests.
    std::uint64_t walkedGlyphCount() const { return walkedGlyphs_; }
    // Glyph items drawn again from the blends their last draw made (their glyphs, view and pages unchanged), for
    // tests.
    std::uint64_t keptGlyphDraws() const { return keptGlyphDraws_; }

    // Running texts (DrawItem::runOwner) are drawn from kept images of their runs: at most kKeptRuns of them, each
    // at most kKeptRunPixels (a run larger than that is drawn glyph by glyph), so that they hold at most 16 MB.
    static constexpr std::size_t kKeptRuns = 16;
    static constexpr std::int64_t kKeptRunPixels = 256 * 1024;
    std::size_t keptRunCount() const { return runs_.size(); }
    std::int64_t keptRunPixels() const;
    // Runs drawn from a kept image, and images composited, since the rasteriser was made, for tests.
    std::uint64_t runsDrawn() const { return runsDrawn_; }
    std::uint64_t runsComposited() const { return runsComposited_; }
    // Runs whose glyphs were read to tell whether their kept image stands, for tests.
    std::uint64_t runsRead() const { return runsRead_; }

private:
    const raster::Sampler& sampler(const Texture2D* texture);
    // The item's vertices on the screen, with their clip positions; kept for the frame while items are held.
    const std::vector<raster::ScreenVertex>& screenVerticesOf(const Mat4& toScreen, const DrawItem& item,
                                                              const raster::Sampler& tex);
    std::uint32_t* frameRow(int row);
    bool windowIsFrame() const;
    // True when a glyph box (two opposite screen corners, its up and right sides) cannot reach the window.
    bool outsideWindow(const Vec3& a, const Vec3& c, const Vec3& up, const Vec3& right) const;
    // True when no copy of a label effect (copies `distance` label units off either way) of a placed glyph can reach
    // the window; its box is worldWidth × worldHeight in world space, for a label of the given size.
    bool copiesAway(const raster::GlyphPlace& at, float worldWidth, float worldHeight, float size, Vec2 distance) const;
    void drawTriangles(const CameraView& view, const DrawItem& item, std::size_t first);
    void drawLines(const CameraView& view, const DrawItem& item);
    void drawGlyphs(const CameraView& view, const DrawItem& item);
    // A running text's glyphs from the kept image of its run, composited first when there is none or what makes
    // the run changed; false, with nothing drawn, where a run cannot be drawn that way (not upright on the screen,
    // under a turned clip, too large), which the glyph path then draws.
    bool drawRun(const CameraView& view, const DrawItem& item);
    // A glyph's quad (world corners as drawQuad takes them, its page coordinates) under a soft clip, well inside the
    // item's clips (the caller has found it so), drawn straight row by row where it is upright and every pixel centre
    // lies well inside its texel: there every quad path reads the same texels and blends them whole. False, with
    // nothing drawn, elsewhere.
    bool walkGlyphQuad(const Mat4& toScreen, const std::array<Vec3, 4>& corners, const Rect& uv, Color32 color,
                       const raster::Sampler& tex, const DrawItem& item, const Rect& bounds);
    // A copy of a glyph's face mask moved by whole pixels, blended under the item's clips (which the caller has
    // found clear of it); false, with nothing drawn, where the processor cannot blend it eight pixels at a time.
    bool blitGlyphMask(const raster::GlyphMask& mask, int dx, int dy, Color32 color, const raster::Sampler& tex,
                       const Rect& bounds, raster::KeptGlyphs* keep = nullptr, const Texture2D* page = nullptr);
    // A placed glyph's effect copies, all of one colour and each moved from its face mask by whole pixels, blended at
    // once from their merged coverage (kept between draws); false, with nothing drawn, where blitGlyphMask would be.
    bool blitMergedCopies(const raster::GlyphPlace& at, const raster::CopyShifts& shifts, Color32 color,
                          const raster::Sampler& tex, const Rect& bounds, raster::KeptGlyphs* keep = nullptr);
    // The kept draw of a glyph item under a soft clip: the one at its address, else the room for one (null when
    // every kept one was drawn in this frame).
    raster::KeptGlyphs* keptGlyphsFor(const DrawItem& item);
    // Coverage rows `pitch` bytes apart (each readable for `room` bytes on, or to the masked end) over the pixels
    // [col0, col1] × [row0, row1], blended in a colour as far as the frame, the window and bounds go.
    bool blitCoverage(const std::uint8_t* cover, std::size_t pitch, int room, int col0, int col1, int row0, int row1,
                      Color32 color, const Rect& bounds);
    // A world-space quad (corners bottom-left, top-left, top-right, bottom-right) with 0..1 texture coordinates,
    // clipped by the item's panels.
    void drawQuad(const Mat4& toScreen, const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uv,
                  Color32 color, const raster::Sampler& tex, const DrawItem& item, const Rect& bounds);
    // False when the four corners are not an axis-aligned rectangle with one tint and axis-aligned UVs.
    bool fillRect(const raster::ScreenVertex& a, const raster::ScreenVertex& b, const raster::ScreenVertex& c,
                  const raster::ScreenVertex& d, const DrawItem& item, const raster::Sampler& tex, const Rect& bounds);
    void fillTriangle(const raster::ScreenVertex& a, const raster::ScreenVertex& b, const raster::ScreenVertex& c,
                      const DrawItem& item, const raster::Sampler& tex, const raster::Sampler* alphaTex,
                      const Rect& bounds);

    Image image_;
    std::unique_ptr<std::vector<raster::ScreenVertex>> screenVertices_;  // scratch, kept between items
    std::unique_ptr<std::vector<raster::HeldVertices>> held_;            // kept between frames for their memory
    std::unique_ptr<std::vector<raster::GlyphPlace>> glyphPlaces_;       // scratch of drawGlyphs, kept between items
    std::unique_ptr<raster::KeptCopies> keptCopies_;                     // made with the first outline merged
    std::unique_ptr<std::vector<raster::KeptGlyphs>> keptGlyphs_;        // made with the first soft-clipped label
    std::uint64_t keptGlyphDraws_ = 0;
    std::size_t heldCount_ = 0;
    std::uint64_t walkedGlyphs_ = 0;

    // A running text's run composited once: its glyphs and effect copies over clear pixels, colours premultiplied,
    // rows from the bottom, cut to the pixels it covers. Its place is in whole pixels from the run's anchor (its
    // first glyph's bottom-left corner on the screen, rounded when drawn). Kept while its owner (the label) lives, and
    // let go at a frame's start after that, or for a run drawn longer ago when a new one needs the room. A new text of
    // the same owner is composited into the same room.
    struct KeptRun {
        std::weak_ptr<const void> owner;
        const void* ownerAddress = nullptr;
        std::uint64_t key = 0;      // what makes the run: its glyphs' places about the anchor, styles, colours, effect
        std::uint64_t setting = 0;  // what makes it beside its glyphs: the effect, their source, the view's scale
        std::uint64_t runRevision = 0;  // the item's (DrawItem::runRevision) when last drawn
        int x = 0;                      // the image's bottom-left pixel from the anchor
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        std::uint64_t lastFrame = 0;
        bool byGlyphs = false;  // too large to keep: drawn glyph by glyph
    };
    KeptRun& keptRunFor(const DrawItem& item);
    bool compositeRun(const CameraView& view, const DrawItem& item, const Vec3& anchor, KeptRun& run);
    std::vector<KeptRun> runs_;
    DrawItem runItem_;             // the run's glyphs without clips, for compositing
    Image runScratch_;             // the composite before it is cut
    std::vector<float> runFades_;  // the clips' fades column by column
    std::uint64_t runsDrawn_ = 0;
    std::uint64_t runsComposited_ = 0;
    std::uint64_t runsRead_ = 0;
    bool holding_ = false;
    bool keepAlpha_ = false;
    int winX0_ = 0;
    int winY0_ = 0;
    int winX1_ = 0;
    int winY1_ = 0;
    // Decoded textures by texture, kept across frames so that a steady frame decodes and allocates nothing. An
    // entry holds the revision it was decoded from: a revision is never reused and changes with the bytes, so an
    // entry whose revision still matches is right. One that no longer matches when it is drawn (new bytes, or
    // another texture made where a dead one was) is decoded again into the same sampler and buffers, as a glyph
    // page is each time a glyph is added to it while labels are drawn. An entry stays while its texture lives with
    // that revision, drawn or not (a picture outside the changed area for a while is drawn again without decoding
    // it again), and is dropped at the first frame's start after its texture is gone or its bytes were handed over
    // again without a draw.
    struct DecodedTexture {
        std::unique_ptr<raster::Sampler> sampler;
        std::weak_ptr<const Texture2D> texture;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
    };
    void startFrameOfDecoded();
    std::unordered_map<const Texture2D*, DecodedTexture> decoded_;
    std::uint64_t frameCount_ = 0;
    std::shared_ptr<GlyphCache> glyphs_;
    bool glyphsSet_ = false;
};

// A backend that draws every frame into memory through the rasteriser: the off-screen capture. The last finished
// frame stays readable (lastFrame), always whole, and can be written as a PNG.
//
// The lists of a frame are kept and drawn when the frame ends, into the picture kept from the frame before: with
// damage tracking (the default) only inside the rectangles that changed (DamageTracker), so a frame in which
// nothing changed draws nothing; without it, the whole frame each time. Both give the same pixels.
class CaptureBackend : public Backend {
public:
    CaptureBackend();

    void beginFrame(const FrameTarget& target) override;
    void drawList(const CameraView& view, std::span<const DrawItem* const> items) override;
    void markChanged(const Rect& pixelRect) override;
    void endFrame() override;
    const Image* lastFrame() const override;
    bool pumpEvents(InputQueue& queue) override;

    Rasterizer& rasterizer() { return raster_; }
    // Rectangles drawn by a fade plan since the backend was made, for tests.
    std::uint64_t fadedByPlan() const { return fadedByPlan_; }
    std::int64_t framesDrawn() const { return frames_; }

    // Frames drawn when read rather than when they end (off by default), for a run that looks at few of the frames
    // it steps: each frame's end only notes what changed, and lastFrame draws what changed since the picture was
    // last drawn, from the last frame's items. The pixels are those drawn at the frame's end, read between frames:
    // once the next frame starts, the frame before can no longer be drawn (its textures are let go), and a read
    // inside a frame gets the picture drawn last. The damage tint is not drawn this way.
    void setDrawnWhenRead(bool on);
    bool drawnWhenRead() const { return whenRead_; }

    void setDamageTracking(bool on);
    bool damageTracking() const { return tracking_; }
    // Tints the rectangles drawn in what is shown (lastFrame, a window's picture): the picture of the last frame
    // that drew anything, with what it drew tinted, for looking at the damage. The kept picture stays untinted.
    void setShowDamage(bool on) { showDamage_ = on; }
    bool showDamage() const { return showDamage_; }
    // The rectangles the last frame drew: none when nothing changed, the whole frame when untracked.
    const std::vector<PixelRect>& lastDamage() const { return tracker_.region().rects(); }
    const DamageTracker& tracker() const { return tracker_; }

private:
    // A place in the frame's passes: an item of a pass (the pass's end when past its items).
    struct ListPlace {
        std::size_t pass = 0;
        std::size_t item = 0;
    };
    // What lay under the changed items of a small rectangle when it was last drawn: the pixels that the unchanged
    // items below them (and the clears) left there, and a number for those items. A rectangle drawn again over the
    // same items below (a mark fading in over a still box and its labels) starts from these pixels and draws only
    // what changed and what lies over it.
    //
    // A lone item drawn there over them that changes from frame to frame only in its tint's alpha (a mark fading in
    // and out) gets a fade plan once it has been seen so twice running: its colour per pixel, its texels' alpha as
    // the alpha, so that a frame fades it over these pixels without looking up a texel. The plan stands for the
    // item's number without its alpha (fadeKey) and is dropped with anything else.
    struct Backdrop {
        PixelRect rect;
        std::uint64_t key = 0;
        std::uint64_t used = 0;  // the frame that drew it last; 0 = empty
        std::vector<std::uint32_t> pixels;
        std::uint64_t fadeSeen = 0;  // the item's number without its alpha when last drawn over these pixels
        bool fadeReady = false;      // fadeSource is the plan for fadeSeen
        bool fadeFailed = false;     // a plan for fadeSeen gave other pixels than the draw: none is made for it
        std::vector<std::uint32_t> fadeSource;
        // The drawing (drawings_) whose pixels in the rectangle this plan gave last; 0 = none.
        std::uint64_t fadedIn = 0;
    };
    // Room for two frames' worth of rectangles: a screen turning between two arrangements (a row of marks paging)
    // finds the pixels and plans of each kept when it comes back, rather than given over to the other.
    static constexpr std::size_t kBackdrops = 2 * DamageRegion::kMaxRects;
    static constexpr std::int64_t kBackdropArea = kKeptArea;
    static constexpr std::size_t kFadeMaxVertices = 1024;

    void drawRect(const PixelRect& rect);
    // The rectangles that changed since the picture was last drawn, drawn from the last frame's items.
    void drawPending();
    // The items from `from` up to `to` that reach the rectangle, with each pass's clear on the way (the first
    // pass's only with clearAtFrom); the item at `from` from its index fromIndex on.
    void drawPasses(const PixelRect& rect, ListPlace from, std::size_t fromIndex, bool clearAtFrom, ListPlace to);
    Backdrop* findBackdrop(const PixelRect& rect, std::uint64_t key);
    // Draws the passes from `split` over the kept pixels by the rectangle's fade plan, making it when it is due;
    // false, with nothing drawn, where none serves.
    bool drawFade(Backdrop& kept, const PixelRect& rect, ListPlace split);
    // The number of the item at `split` without its tint's alpha, and that alpha, when it is the one item drawn in
    // the rectangle from there on and a fade plan can stand for it; 0 otherwise. Leaves the part of it that reaches
    // the rectangle in probe_.
    std::uint64_t fadeKeyOf(const PixelRect& rect, ListPlace split, std::uint32_t& alpha);
    void makeFadePlan(Backdrop& kept, const PixelRect& rect, ListPlace split, std::uint32_t alpha);
    Backdrop& freeBackdrop(const PixelRect& rect);

    Rasterizer raster_;
    DamageTracker tracker_;
    std::vector<const DrawItem*> list_;
    std::array<Backdrop, kBackdrops> backdrops_;
    // Scratch of the fade plans, their room kept: the part of an item drawn in a rectangle (drawn again to look at
    // its texels), and the pixels drawn and faded to compare a new plan with.
    DrawItem probe_;
    // The screen boxes of the quads (or lone triangles) of the batch fadeKeyOf looked at last, while the lists it
    // looked at them in stand (listsEnded_ counts each start and end of a frame's lists).
    struct FadeBox {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    };
    std::vector<FadeBox> fadeBoxes_;
    const DrawItem* fadeBoxesOf_ = nullptr;
    std::uint64_t fadeBoxesLists_ = 0;
    std::uint64_t fadeBoxesView_ = 0;
    bool fadeBoxesWhole_ = false;
    std::uint64_t listsEnded_ = 0;
    std::vector<std::uint32_t> drawn_, faded_;
    std::uint64_t fadedByPlan_ = 0;
    // Counts the times the changed rectangles are drawn (at a frame's end, or when read): a rectangle that its plan
    // faded in the drawing before holds, where the plan's source is clear, the pixels below already.
    std::uint64_t drawings_ = 0;
    Image shown_;
    std::int64_t frames_ = 0;
    bool tracking_ = true;
    bool showDamage_ = false;
    // Drawn when read: what changed since the picture was drawn last, and the textures of the last frame's items,
    // held until the next frame starts, so that a read between frames finds them.
    bool whenRead_ = false;
    bool drawable_ = false;
    DamageRegion pending_;
    std::vector<std::shared_ptr<const Texture2D>> heldTextures_;
};

// Whether spans may be blended eight pixels at a time where the processor can (AVX2; on by default). Both ways give
// the same pixels; the switch is there to compare them.
void setWideSpans(bool on);
// Whether the pixels of a soft-clipped item that no fade reaches are drawn span by span (on by default) rather than
// pixel by pixel with the rest. Both ways give the same pixels; the switch is there to compare them.
void setSoftClipBands(bool on);
// Whether an upright rectangle drawn that way (a glyph's quad) finds each row's spans from its sides (on by default)
// rather than through its two triangles' edges. Both ways give the same pixels; the switch is there to compare them.
void setUprightQuads(bool on);
// Whether a glyph's quads that lie upright on the screen well inside a soft panel are drawn straight row by row, and
// those wholly beyond a clip passed over (on by default), rather than all through the quad paths' set-up. Both ways
// give the same pixels; the switch is there to compare them.
void setGlyphRowWalk(bool on);

// Whether running texts are drawn from kept images of their runs (on by default) rather than glyph by glyph. The
// pixels differ by rounding and the runs' motion by whole pixels; the switch is there to compare them.
void setRunImages(bool on);

// Writes an image as a PNG file; false (with an error logged) when it cannot.
bool writePng(const Image& image, const std::string& path);

}  // namespace engine::render
