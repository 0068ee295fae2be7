#pragma once

#include "engine/render/Backend.h"
#include "engine/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace engine::render {

// Numbers mixed into one, a word at a time (the constants are the usual odd 64-bit multipliers): the tracker's
// content hashes, and the capture's keys for what it keeps.
namespace damage {

struct Hasher {
    std::uint64_t h = 0x243F6A8885A308D3ull;

    void word(std::uint64_t w) {
        h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        word(n);
        // Long runs (a batch's vertices) go through four lanes at once, each mixing a word of every 32 bytes, so
        // that no lane waits on another's multiply.
        if (n >= 32) {
            std::uint64_t lane[4] = {h, h ^ 0x9E3779B97F4A7C15ull, h + 0x632BE59BD9B4E019ull, ~h};
            for (; n >= 32; n -= 32, p += 32)
                for (int k = 0; k < 4; ++k) {
                    std::uint64_t w;
                    std::memcpy(&w, p + 8 * k, 8);
                    lane[k] = (lane[k] ^ w) * 0xBF58476D1CE4E5B9ull;
                    lane[k] ^= lane[k] >> 29;
                }
            for (const std::uint64_t l : lane) word(l);
        }
        for (; n >= 8; n -= 8, p += 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            word(w);
        }
        if (n > 0) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, n);
            word(w);
        }
    }
    void number(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        word(u);
    }
    // The texture but not its revision, which the tracker compares on its own (a texture handed over again with a
    // part changed damages only where that part shows).
    void texture(const Texture2D* t);
    void color(Color32 c) {
        word(std::uint64_t(c.r) | std::uint64_t(c.g) << 8 | std::uint64_t(c.b) << 16 | std::uint64_t(c.a) << 24);
    }
};

}  // namespace damage

// The changed areas at most this large that the capture keeps what lies under (CaptureBackend): a clipped item's
// changes inside a clip region this small damage the whole region, which so stays the same from frame to frame.
inline constexpr std::int64_t kKeptArea = 160 * 160;

// Whole pixels of a frame: columns [x0, x1) and rows [y0, y1), rows counted from the bottom as the views' pixel
// rects count them.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t area() const {
        return empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * static_cast<std::int64_t>(y1 - y0);
    }
    bool overlaps(const PixelRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool contains(const PixelRect& o) const {
        return o.empty() || (!empty() && x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    PixelRect intersect(const PixelRect& o) const;
    // The bounding box of both; an empty side is left out.
    PixelRect unite(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// Every pixel whose centre a rect of screen pixels could touch, within a frame of width × height.
PixelRect pixelsTouched(const Rect& r, int width, int height);

// The changed parts of a frame: rectangles as they are added, then merged into a few that do not overlap, so
// that drawing each of them once draws every changed pixel exactly once.
class DamageRegion {
public:
    static constexpr std::size_t kMaxRects = 8;

    // add merges the list once it is longer than 8 · kMaxRects, so it never needs more room than this.
    DamageRegion() { rects_.reserve(8 * kMaxRects + 1); }
    void clear() { rects_.clear(); }
    void add(const PixelRect& r);
    // At most kMaxRects rectangles, none overlapping another, covering everything added.
    void merge();
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    std::int64_t area() const;

private:
    std::vector<PixelRect> rects_;
};

// What one frame drew, kept, and compared with what the next frame draws. Each drawList of a frame is a pass (a
// camera's list, the overlay); the passes are compared with the previous frame's in order, and within a pass the
// items by their content: an item matched with an equal one of the previous pass, in the same relative order,
// draws what it drew, so only the unmatched ones (gone or new) and changed views damage the screen. Equal
// content means equal data and textures of the same revision: an item's texture whose bytes change must be
// applied again (Texture2D::revision), which every uploading backend needs anyway; one applied with the texels
// that changed damages only where those show.
//
// Matched items are not copied again: the passes keep the items they were last given, so the whole frame can be
// drawn again inside the damage after the lists that were handed over are gone.
// The room a pooled copy of an item keeps, per list.
struct SlotRoom {
    std::size_t vertices = 0;
    std::size_t indices = 0;
    std::size_t glyphs = 0;
};

class DamageTracker {
public:
    DamageTracker();

    // Starts a frame; a frame of another size than the previous one is damaged everywhere (a negative size
    // forgets the previous frame).
    void beginFrame(int width, int height);
    // The next pass: the view and its items, in drawing order. The items are read now and not kept by pointer.
    void addPass(const CameraView& view, std::span<const DrawItem* const> items);
    // Pixels that changed without showing in the passes.
    void damage(const PixelRect& r);
    // Ends the frame: the damage against the previous frame, merged. The whole frame when `everything`, on the
    // first frame, and after a change of size.
    const DamageRegion& endFrame(bool everything);

    int width() const { return width_; }
    int height() const { return height_; }
    // The passes of the frame that ended last, with their kept items.
    std::size_t passCount() const { return prev_.count; }
    const CameraView& passView(std::size_t pass) const { return prev_.passes[pass].view; }
    // The pixels the pass's clear fills; empty when it does not clear.
    const PixelRect& passCleared(std::size_t pass) const { return prev_.passes[pass].cleared; }
    void passItems(std::size_t pass, std::vector<const DrawItem*>& out) const;
    // The pixels the pass's item (in passItems' order) can change.
    const PixelRect& itemBounds(std::size_t pass, std::size_t item) const {
        return prev_.passes[pass].entries[item].bounds;
    }
    std::size_t passItemCount(std::size_t pass) const { return prev_.passes[pass].entries.size(); }
    std::uint64_t passViewHash(std::size_t pass) const { return prev_.passes[pass].viewHash; }
    // Whether the item is one of the frame before, unchanged (same content, same textures' revisions).
    bool itemUnchanged(std::size_t pass, std::size_t item) const { return prev_.passes[pass].entries[item].same; }
    // The item's content with its textures' revisions, as one number: what it draws anywhere it is drawn.
    std::uint64_t itemKey(std::size_t pass, std::size_t item) const;
    const DamageRegion& region() const { return region_; }
    // How many items were read to hash them, and how many took over the hashes of the same revision last frame.
    std::uint64_t itemsHashed() const { return hashed_; }
    std::uint64_t itemsReused() const { return reused_; }

private:
    struct Entry {
        std::uint64_t hash = 0;
        std::uint64_t frame = 0;     // all but the vertices and glyphs
        std::uint64_t revision = 0;  // the item's (DrawItem::revision)
        // The hashes leave the textures' revisions out: these tell a texture handed over again.
        std::uint64_t textureRevision = 0;
        std::uint64_t alphaRevision = 0;
        PixelRect bounds;
        // A running text's glyphs on the screen about its first glyph's corner, before its clips cut them, for the
        // laying of them its run revision names (DrawItem::runRevision; 0: none kept).
        struct Run {
            std::uint64_t revision = 0;
            float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        } run;
        std::uint32_t slot = 0;
        bool kept = false;  // taken over by the next frame
        bool same = false;  // an unchanged item of the frame before
    };
    struct Pass {
        CameraView view;
        std::uint64_t viewHash = 0;
        PixelRect cleared;  // the pixels its clear fills; empty when it does not clear
        std::vector<Entry> entries;
    };
    struct Frame {
        std::vector<Pass> passes;
        std::size_t count = 0;
    };

    // The changed parts of an item kept before they go to the region, which then merges them.
    static constexpr int kMaxParts = 24;

    void damagePass(const Pass& pass);
    // Damages the parts (triangles, glyphs) in which two items alike but for their vertices or glyphs differ;
    // false when that is not worth it or not possible, with nothing damaged outside `beforeBounds` (the kept
    // item's) and the item's new bounds, which the caller then damages whole.
    bool damageParts(const CameraView& view, const DrawItem& before, const DrawItem& after,
                     const PixelRect& beforeBounds);
    // Damages a glyph item of which every glyph changed (a running text moved, a label faded) by the old and new
    // bounds of the whole run, which are cut to its clips, instead of glyph by glyph: inside a small clip region
    // its whole region, the same rectangle each frame. False, with nothing damaged, when some glyph stayed.
    bool damageRun(const CameraView& view, const DrawItem& before, const DrawItem& after, const PixelRect& beforeBounds,
                   const PixelRect& afterBounds);
    // Damages where the texels that changed in the item's texture since the kept item's revision show, for an item
    // otherwise the same as the kept one; false when the texture cannot say what changed.
    bool damageTexels(const CameraView& view, const DrawItem& item, const Entry& before);
    // The pixels the item can change (screenBounds); for a running text handed over with the run revision `was`
    // kept, from the box kept there moved with its first glyph, rather than from every glyph. Keeps that box in `is`.
    PixelRect boundsOf(const CameraView& view, const DrawItem& item, const Entry* was, Entry& is) const;
    // A free slot for a copy of the item (a new one when none is free).
    std::uint32_t takeSlot(const DrawItem& item);
    // After a slot's glyph room grew to `room` (a frame that allocates anyway): a free slot with as much (made when
    // none is free), so that the next new label of that length (one laid again longer, whose slot is freed only
    // once the frame ends) finds room and allocates nothing.
    void keepGlyphRoom(std::size_t room);

    Frame prev_;
    Frame cur_;
    std::vector<DrawItem> pool_;
    std::vector<std::uint32_t> free_;
    SlotRoom largest_;  // the largest lists seen, as far as a slot is grown for them
    std::vector<const DrawItem*> live_;
    std::vector<PixelRect> parts_;
    DamageRegion moved_;  // an item's changed parts once they outgrow parts_, merged
    std::vector<char> changed_;
    DamageRegion region_;
    int width_ = 0;
    int height_ = 0;
    bool whole_ = true;
    std::uint64_t hashed_ = 0;
    std::uint64_t reused_ = 0;
};

// The content of an item as one number: equal items give equal numbers; so, but for a chance of 2^-64, do only
// equal items.
std::uint64_t contentHash(const DrawItem& item);
// The pixels an item can change in a view, within a frame of width × height (generous: glyph effects and the
// glyphs' own overhang included).
PixelRect screenBounds(const CameraView& view, const DrawItem& item, int width, int height);

}  // namespace engine::render
