#include "engine/render/Raster.h"

#include "engine/render/raster/Pixels.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// The capture backend: each frame's lists drawn inside the rectangles that changed, over the pixels kept under
// them, with a fade plan for a lone item that only fades.
namespace engine::render {

// The kept pixels of changed areas take their room once, here, so that no frame allocates for them.
CaptureBackend::CaptureBackend() {
    const auto area = static_cast<std::size_t>(kBackdropArea);
    for (Backdrop& b : backdrops_) {
        b.pixels.reserve(area);
        b.fadeSource.reserve(area);
    }
    drawn_.reserve(area);
    faded_.reserve(area);
    // The fade probe takes at most this many vertices of a batch (up to six indices a vertex where a mesh's
    // triangles share them), so a list whose rows come and go never grows it frame by frame.
    probe_.vertices.reserve(kFadeMaxVertices);
    probe_.indices.reserve(6 * kFadeMaxVertices);
    fadeBoxes_.reserve(2 * kFadeMaxVertices);
    // The probe is drawn with items not held, from the rasteriser's scratch: a first plan made only once the
    // screen has run for a while (a backdrop found again late) must not be the first to grow it.
    raster_.reserveVertices(kFadeMaxVertices);
}

void CaptureBackend::beginFrame(const FrameTarget& target) {
    ++listsEnded_;
    tracker_.beginFrame(std::max(target.width, 0), std::max(target.height, 0));
}

void CaptureBackend::drawList(const CameraView& view, std::span<const DrawItem* const> items) {
    tracker_.addPass(view, items);
}

void CaptureBackend::markChanged(const Rect& pixelRect) {
    tracker_.damage(pixelsTouched(pixelRect, tracker_.width(), tracker_.height()));
}

void CaptureBackend::setDamageTracking(bool on) {
    tracking_ = on;
    // The next frame is drawn whole either way: what was kept was not compared.
    tracker_.beginFrame(-1, -1);
}

const Image* CaptureBackend::lastFrame() const {
    if (frames_ == 0) return nullptr;
    // Drawing what is due changes no frame's pixels, only when they are worked out.
    if (whenRead_ && drawable_ && !pending_.empty()) const_cast<CaptureBackend*>(this)->drawPending();
    return showDamage_ ? &shown_ : &raster_.image();
}

// Every pass of the frame, in order, inside one rectangle: the frame's black, each view's clear and its items.
// What lies under the last clear or opaque quad that fills the whole rectangle is never seen, so drawing starts
// there. Where the rectangle is small and its first changed item lies over unchanged ones, what those left is kept
// for the next frame, and taken from the last one when it left the same.
void CaptureBackend::drawRect(const PixelRect& rect) {
    raster_.setWindow(rect.x0, rect.y0, rect.x1, rect.y1);
    const std::size_t passes = tracker_.passCount();
    ListPlace first;
    std::size_t firstIndex = 0;
    bool covered = false, clearFirst = true;
    for (std::size_t p = passes; p-- > 0 && !covered;) {
        tracker_.passItems(p, list_);
        for (std::size_t k = list_.size(); k-- > 0 && !covered;) {
            // An item covers the rectangle only from within its bounds, which take in every pixel it draws.
            if (!tracker_.itemBounds(p, k).contains(rect)) continue;
            if (const std::optional<std::size_t> at = raster_.opaqueCover(tracker_.passView(p), *list_[k])) {
                covered = true, clearFirst = false;
                first = {p, k}, firstIndex = *at;
            }
        }
        if (!covered && tracker_.passCleared(p).contains(rect)) covered = true, first = {p, 0};
    }
    const ListPlace end{passes, 0};
    // The first changed item that reaches the rectangle, and a number for everything drawn there before it: how it
    // starts, the views and whether they clear, the unchanged items.
    ListPlace split = end;
    std::size_t below = 0;
    damage::Hasher key;
    key.word(static_cast<std::uint64_t>(tracker_.width()) << 32 | static_cast<std::uint32_t>(tracker_.height()));
    key.word(reinterpret_cast<std::uintptr_t>(raster_.glyphCache()));
    key.word(covered ? 1 + firstIndex : 0);
    key.word(clearFirst);
    for (std::size_t p = first.pass; p < passes && split.pass == passes; ++p) {
        key.word(tracker_.passViewHash(p));
        for (std::size_t k = p == first.pass ? first.item : 0; k < tracker_.passItemCount(p); ++k) {
            if (!tracker_.itemBounds(p, k).overlaps(rect)) continue;
            if (!tracker_.itemUnchanged(p, k)) {
                split = {p, k};
                break;
            }
            key.word(tracker_.itemKey(p, k));
            ++below;
        }
    }
    const bool keeps = below > 0 && split.pass < passes && rect.area() <= kBackdropArea &&
                       PixelRect{0, 0, tracker_.width(), tracker_.height()}.contains(rect);
    if (keeps) {
        key.word(split.pass);
        key.word(split.item);
        if (Backdrop* kept = findBackdrop(rect, key.h)) {
            kept->used = static_cast<std::uint64_t>(frames_) + 1;
            if (drawFade(*kept, rect, split)) return;
            raster_.writePixels(rect, kept->pixels);
            drawPasses(rect, split, 0, false, end);
            return;
        }
    }
    if (!covered)
        raster_.clear(Rect(0.0f, 0.0f, static_cast<float>(tracker_.width()), static_cast<float>(tracker_.height())),
                      Color32(0, 0, 0, 255));
    if (!keeps) {
        drawPasses(rect, first, firstIndex, clearFirst, end);
        return;
    }
    drawPasses(rect, first, firstIndex, clearFirst, split);
    Backdrop& slot = freeBackdrop(rect);
    raster_.readPixels(rect, slot.pixels);
    slot.rect = rect;
    slot.key = key.h;
    slot.used = static_cast<std::uint64_t>(frames_) + 1;
    slot.fadeSeen = 0;
    slot.fadeReady = slot.fadeFailed = false;
    slot.fadedIn = 0;
    drawPasses(rect, split, 0, false, end);
}

std::uint64_t CaptureBackend::fadeKeyOf(const PixelRect& rect, ListPlace split, std::uint32_t& alpha) {
    tracker_.passItems(split.pass, list_);
    if (split.item >= list_.size()) return 0;
    const DrawItem& item = *list_[split.item];
    // A large batch is passed over: looking through its vertices each frame would cost what the plan saves.
    if (item.kind != DrawKind::Triangles || item.blend != BlendMode::Alpha || item.alphaTexture ||
        item.vertices.size() > kFadeMaxVertices)
        return 0;
    // Nothing drawn over it there: no later item reaching the rectangle, no later view clearing.
    for (std::size_t p = split.pass; p < tracker_.passCount(); ++p) {
        if (p > split.pass && tracker_.passView(p).clear == ClearMode::SolidColor) return 0;
        for (std::size_t k = p == split.pass ? split.item + 1 : 0; k < tracker_.passItemCount(p); ++k)
            if (tracker_.itemBounds(p, k).overlaps(rect)) return 0;
    }
    // Of a batch, the quads (or lone triangles) whose box on the screen comes within a pixel of the rectangle: the
    // others draw nothing in it, whatever their alpha. They are taken, in their order, into the probe item.
    const CameraView& view = tracker_.passView(split.pass);
    const std::size_t n = item.vertices.size();
    const bool indexed = !item.indices.empty();
    const std::size_t count = indexed ? item.indices.size() - item.indices.size() % 3 : n - n % 3;
    const std::size_t group = indexed && count % 6 == 0 ? 6 : 3;
    // The boxes are worked out once for every rectangle the batch fades in (a row of marks in each of a panel's
    // boxes) while the lists stand, not once for each.
    if (fadeBoxesOf_ != &item || fadeBoxesLists_ != listsEnded_ ||
        fadeBoxesView_ != tracker_.passViewHash(split.pass)) {
        fadeBoxesOf_ = &item;
        fadeBoxesLists_ = listsEnded_;
        fadeBoxesView_ = tracker_.passViewHash(split.pass);
        fadeBoxes_.clear();
        const Mat4 toScreen = view.worldToScreenMatrix();
        bool whole = true;
        for (std::size_t g = 0; g < count && whole; g += group) {
            FadeBox box;
            for (std::size_t k = 0; k < group; ++k) {
                const std::size_t i = indexed ? item.indices[g + k] : g + k;
                whole = i < n;
                if (!whole) break;
                const Vec3 p = toScreen.multiplyPoint3x4(item.vertices[i].pos);
                box.x0 = k == 0 ? p.x : std::min(box.x0, p.x), box.x1 = k == 0 ? p.x : std::max(box.x1, p.x);
                box.y0 = k == 0 ? p.y : std::min(box.y0, p.y), box.y1 = k == 0 ? p.y : std::max(box.y1, p.y);
            }
            fadeBoxes_.push_back(box);
        }
        fadeBoxesWhole_ = whole;
    }
    // A batch with an index past its vertices is passed over.
    if (!fadeBoxesWhole_) return 0;
    probe_.vertices.clear();
    probe_.indices.clear();
    // A mesh's triangles may share vertices beyond the room made for it: grown then, and kept.
    if (probe_.indices.capacity() < count) probe_.indices.reserve(count);
    for (std::size_t g = 0; g < count; g += group) {
        const auto [x0, y0, x1, y1] = fadeBoxes_[g / group];
        // Written so that a box with a NaN is taken.
        if (x1 + 1.0f < static_cast<float>(rect.x0) || x0 - 1.0f > static_cast<float>(rect.x1) ||
            y1 + 1.0f < static_cast<float>(rect.y0) || y0 - 1.0f > static_cast<float>(rect.y1))
            continue;
        // The group's vertices, each once, so that its indices keep the pattern that makes two triangles a quad.
        std::array<std::uint32_t, 6> from{}, to{};
        std::size_t known = 0;
        for (std::size_t k = 0; k < group; ++k) {
            const std::uint32_t i = indexed ? item.indices[g + k] : static_cast<std::uint32_t>(g + k);
            std::size_t j = 0;
            while (j < known && from[j] != i) ++j;
            if (j == known) {
                from[known] = i;
                to[known++] = static_cast<std::uint32_t>(probe_.vertices.size());
                probe_.vertices.push_back(item.vertices[i]);
            }
            probe_.indices.push_back(to[j]);
        }
    }
    if (probe_.vertices.empty()) return 0;
    const Color32 tint = probe_.vertices.front().color;
    for (const Vertex& v : probe_.vertices)
        if (v.color != tint) return 0;
    probe_.kind = item.kind;
    probe_.blend = item.blend;
    probe_.texture = item.texture;
    probe_.alphaTexture = nullptr;
    probe_.clips = item.clips;
    probe_.clipCount = item.clipCount;
    probe_.revision = 0;
    if (!raster_.clearOfSoftBands(probe_)) return 0;
    damage::Hasher key;
    key.word(tracker_.passViewHash(split.pass));
    key.word(reinterpret_cast<std::uintptr_t>(item.texture));
    key.word(item.texture ? item.texture->revision() : 0);
    // The key stands for the part without its alpha: the probe's vertices (copies, of which a plan reads only the
    // colour) are hashed as one run of bytes with their alpha cleared, through the hash's four lanes, rather than
    // field by field.
    for (Vertex& v : probe_.vertices) v.color.a = 0;
    key.bytes(probe_.vertices.data(), probe_.vertices.size() * sizeof(Vertex));
    key.bytes(probe_.indices.data(), probe_.indices.size() * sizeof(std::uint32_t));
    for (int c = 0; c < std::min<int>(item.clipCount, DrawItem::kMaxClips); ++c) {
        const ClipRect& clip = item.clips[static_cast<std::size_t>(c)];
        key.bytes(clip.worldToPanel.m.data(), sizeof(clip.worldToPanel.m));
        key.bytes(&clip.region, sizeof clip.region);
        key.bytes(&clip.softness, sizeof clip.softness);
    }
    alpha = tint.a;
    return key.h | 1;
}

bool CaptureBackend::drawFade(Backdrop& kept, const PixelRect& rect, ListPlace split) {
    std::uint32_t alpha = 0;
    const std::uint64_t fadeKey = fadeKeyOf(rect, split, alpha);
    if (fadeKey != kept.fadeSeen) {
        kept.fadeSeen = fadeKey;
        kept.fadeReady = kept.fadeFailed = false;
        kept.fadedIn = 0;
        return false;
    }
    if (fadeKey == 0 || kept.fadeFailed) return false;
    if (!kept.fadeReady) {
        makeFadePlan(kept, rect, split, alpha);
        // The draw that made it left the plan's pixels (or none is kept).
        kept.fadedIn = kept.fadeReady ? drawings_ : 0;
        return true;
    }
    // Rectangles of one drawing never overlap: what the plan faded here in the drawing before is still there.
    raster_.fadePixels(rect, kept.pixels, kept.fadeSource, alpha, kept.fadedIn != 0 && kept.fadedIn + 1 == drawings_);
    kept.fadedIn = drawings_;
    ++fadedByPlan_;
    return true;
}

// The item's texels are looked at through two draws of it in the rectangle: black at full alpha over white, whose
// red is 255 less each pixel's alpha, and opaque in its tint's colour. The plan then fades them as the item's own
// draw, made last, blends them; one that does not give that draw's pixels is not kept.
void CaptureBackend::makeFadePlan(Backdrop& kept, const PixelRect& rect, ListPlace split, std::uint32_t alpha) {
    const CameraView& view = tracker_.passView(split.pass);
    const Rect frame(0.0f, 0.0f, static_cast<float>(tracker_.width()), static_cast<float>(tracker_.height()));
    // The probes share one address from rectangle to rectangle: none of their vertices may be taken for another's.
    raster_.holdItems(false);
    const Color32 tint = probe_.vertices.front().color;
    for (Vertex& v : probe_.vertices) v.color = Color32(0, 0, 0, 255);
    raster_.clear(frame, Color32(255, 255, 255, 255));
    raster_.draw(view, probe_);
    raster_.readPixels(rect, drawn_);
    for (Vertex& v : probe_.vertices) v.color = Color32(tint.r, tint.g, tint.b, 255);
    probe_.blend = BlendMode::Opaque;
    raster_.draw(view, probe_);
    raster_.readPixels(rect, kept.fadeSource);
    for (std::size_t i = 0; i < kept.fadeSource.size(); ++i)
        kept.fadeSource[i] = (kept.fadeSource[i] & 0x00FFFFFFu) | (255u - (drawn_[i] & 0xFFu)) << 24;
    raster_.holdItems(true);
    raster_.writePixels(rect, kept.pixels);
    drawPasses(rect, split, 0, false, ListPlace{tracker_.passCount(), 0});
    raster_.readPixels(rect, drawn_);
    faded_.resize(drawn_.size());
    const int w = rect.x1 - rect.x0;
    for (std::size_t at = 0; at < faded_.size(); at += static_cast<std::size_t>(w))
        raster::fadeRow(faded_.data() + at, kept.pixels.data() + at, kept.fadeSource.data() + at, w, alpha);
    kept.fadeReady = faded_ == drawn_;
    kept.fadeFailed = !kept.fadeReady;
}

void CaptureBackend::drawPasses(const PixelRect& rect, ListPlace from, std::size_t fromIndex, bool clearAtFrom,
                                ListPlace to) {
    for (std::size_t p = from.pass; p <= to.pass && p < tracker_.passCount(); ++p) {
        const CameraView& view = tracker_.passView(p);
        const bool start = p == from.pass;
        if ((!start || clearAtFrom) && view.clear == ClearMode::SolidColor)
            raster_.clear(view.pixelRect, Color32(view.background));
        tracker_.passItems(p, list_);
        const std::size_t last = p == to.pass ? std::min(to.item, list_.size()) : list_.size();
        // An item that cannot reach the rectangle draws nothing in it.
        for (std::size_t k = start ? from.item : 0; k < last; ++k)
            if (tracker_.itemBounds(p, k).overlaps(rect))
                raster_.draw(view, *list_[k], start && k == from.item ? fromIndex : 0);
    }
}

CaptureBackend::Backdrop* CaptureBackend::findBackdrop(const PixelRect& rect, std::uint64_t key) {
    for (Backdrop& b : backdrops_)
        if (b.used != 0 && b.rect == rect && b.key == key) return &b;
    return nullptr;
}

// The one kept for the same rectangle, else the one drawn longest ago.
CaptureBackend::Backdrop& CaptureBackend::freeBackdrop(const PixelRect& rect) {
    Backdrop* chosen = &backdrops_.front();
    for (Backdrop& b : backdrops_) {
        if (b.used != 0 && b.rect == rect) {
            chosen = &b;
            break;
        }
        if (b.used < chosen->used) chosen = &b;
    }
    return *chosen;
}

void CaptureBackend::setDrawnWhenRead(bool on) {
    if (!on && !pending_.empty()) {
        // What changed while frames were not drawn is drawn with the next frame, the whole of it.
        pending_.clear();
        tracker_.beginFrame(-1, -1);
    }
    whenRead_ = on;
    drawable_ = false;
    heldTextures_.clear();
}

bool CaptureBackend::pumpEvents(InputQueue&) {
    // The frame starting now may unload what the last one drew: from here on that frame cannot be drawn any more.
    drawable_ = false;
    heldTextures_.clear();
    return true;
}

void CaptureBackend::drawPending() {
    ++drawings_;
    raster_.resume(tracker_.width(), tracker_.height());
    raster_.holdItems(true);
    for (const PixelRect& rect : pending_.rects()) drawRect(rect);
    raster_.holdItems(false);
    raster_.resetWindow();
    pending_.clear();
}

void CaptureBackend::endFrame() {
    const DamageRegion& region = tracker_.endFrame(!tracking_);
    ++listsEnded_;
    if (whenRead_) {
        for (const PixelRect& rect : region.rects()) pending_.add(rect);
        pending_.merge();
        ++frames_;
        // The kept items name their textures only by address: each is held until the next frame starts. A frame
        // with one that cannot be held (not shared) is drawn now.
        heldTextures_.clear();
        drawable_ = true;
        for (std::size_t p = 0; p < tracker_.passCount() && drawable_; ++p) {
            tracker_.passItems(p, list_);
            for (const DrawItem* item : list_)
                for (const Texture2D* texture : {item->texture, item->alphaTexture})
                    if (texture && drawable_) {
                        heldTextures_.push_back(texture->weak_from_this().lock());
                        drawable_ = heldTextures_.back() != nullptr;
                    }
        }
        if (!drawable_) {
            drawPending();
            heldTextures_.clear();
        }
        return;
    }
    ++drawings_;
    raster_.resume(tracker_.width(), tracker_.height());
    // The items stay as they are until the frame is drawn: a large item's vertices are worked out once for all
    // the rectangles.
    raster_.holdItems(true);
    for (const PixelRect& rect : region.rects()) drawRect(rect);
    raster_.holdItems(false);
    raster_.resetWindow();
    ++frames_;
    // What is shown keeps the tint of the last frame that drew anything.
    if (!showDamage_ || (region.empty() && !shown_.empty())) return;
    // Each drawn rectangle a quarter magenta, its edge full magenta.
    shown_ = raster_.image();
    const int w = shown_.width;
    for (const PixelRect& r : region.rects()) {
        for (int y = r.y0; y < r.y1; ++y) {
            std::uint8_t* row = shown_.rgba.data() + static_cast<std::size_t>(shown_.height - 1 - y) * w * 4;
            for (int x = r.x0; x < r.x1; ++x) {
                std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
                const bool edge = x == r.x0 || x == r.x1 - 1 || y == r.y0 || y == r.y1 - 1;
                px[0] = edge ? 255 : static_cast<std::uint8_t>((px[0] * 3 + 255) / 4);
                px[1] = edge ? 0 : static_cast<std::uint8_t>(px[1] * 3 / 4);
                px[2] = edge ? 255 : static_cast<std::uint8_t>((px[2] * 3 + 255) / 4);
            }
        }
    }
}

}  // namespace engine::render
