/*
 * Sets up a frame, sends items to the draw path for their kind and encodes the finished pixels as
 * PNG. A frame opens with begin, which clears the picture, or resume, which keeps the last one's
 * pixels when the size still matches. Both advance the frame count that decoded textures and kept
 * runs are stamped with, stop holding items and open the window to the whole picture. The setters
 * at the end flip switches shared by every rasteriser.
 */
#include "engine/render/Raster.h"

#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/raster/Kept.h"
#include "engine/render/raster/Pixels.h"

#include <memory>
#include <string>
#include <vector>

// The rasteriser's frame: its size and window, the draw of each item by its kind, and its picture as a PNG.
namespace engine::render {

Rasterizer::Rasterizer()
    : screenVertices_(std::make_unique<std::vector<raster::ScreenVertex>>()),
      held_(std::make_unique<std::vector<raster::HeldVertices>>()),
      glyphPlaces_(std::make_unique<std::vector<raster::GlyphPlace>>()) {
    // Room for the items a frame's damaged rectangles hold at once: the first frame that holds more than any before
    // would otherwise grow the list mid-frame.
    held_->reserve(raster::kHeldRoom);
}
// Defined here because destroying the vectors needs their element types complete.
Rasterizer::~Rasterizer() = default;

void Rasterizer::begin(int width, int height, bool keepAlpha) {
    keepAlpha_ = keepAlpha;
    image_.width = std::max(width, 0);
    image_.height = std::max(height, 0);
    image_.rgba.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4);
    auto* px = reinterpret_cast<std::uint32_t*>(image_.rgba.data());
    // Resizing keeps old bytes, so a reused buffer must be filled: opaque black, or fully clear
    // when alpha is kept.
    raster::fillPixels(px, static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height),
                       raster::pack(0, 0, 0, keepAlpha ? 0 : 255));
    startFrameOfDecoded();
    holdItems(false);
    resetWindow();
}

void Rasterizer::resume(int width, int height) {
    // An empty buffer has nothing to carry over, so it takes the full begin even when the sizes
    // agree.
    if (width != image_.width || height != image_.height || image_.rgba.empty()) {
        begin(width, height);
        return;
    }
    startFrameOfDecoded();
    holdItems(false);
    resetWindow();
}

void Rasterizer::holdItems(bool on) {
    holding_ = on;
    // Only the count restarts; the list keeps its entries and their storage.
    heldCount_ = 0;
}

void Rasterizer::reserveVertices(std::size_t count) { screenVertices_->reserve(count); }

void Rasterizer::setWindow(int x0, int y0, int x1, int y1) {
    winX0_ = std::clamp(x0, 0, image_.width);
    winY0_ = std::clamp(y0, 0, image_.height);
    // The far edge is clamped from the near one just stored, so a reversed window turns empty, not
    // negative: on a width of 100, x0 = 80 and x1 = 30 give 80 to 80.
    winX1_ = std::clamp(x1, winX0_, image_.width);
    winY1_ = std::clamp(y1, winY0_, image_.height);
}

// Follows whichever picture is in image_, so compositeRun can call it after swapping in its
// scratch.
void Rasterizer::resetWindow() { setWindow(0, 0, image_.width, image_.height); }

void Rasterizer::draw(const CameraView& view, std::span<const DrawItem* const> items) {
    for (const DrawItem* item : items)
        if (item) draw(view, *item);
}

void Rasterizer::draw(const CameraView& view, const DrawItem& item, std::size_t firstIndex) {
    switch (item.kind) {
        case DrawKind::Triangles:
        case DrawKind::Particles: drawTriangles(view, item, firstIndex); break;
        case DrawKind::Lines: drawLines(view, item); break;
        case DrawKind::Glyphs: drawGlyphs(view, item); break;
    }
}

codec::Bytes Rasterizer::encodePng() const {
    if (image_.empty()) return {};
    return codec::encodePng(static_cast<std::uint32_t>(image_.width), static_cast<std::uint32_t>(image_.height), 4,
                            image_.rgba);
}

bool writePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        logf(LogLevel::Error, raster::kSender, "no frame to write to {}", path);
        return false;
    }
    const codec::Bytes png = codec::encodePng(static_cast<std::uint32_t>(image.width),
                                              static_cast<std::uint32_t>(image.height), 4, image.rgba);
    // Empty bytes count as a failed encoding, and the path is then not written.
    if (png.empty() || !io::writeAll(path, png)) {
        logf(LogLevel::Error, raster::kSender, "cannot write {}", path);
        return false;
    }
    return true;
}

void setWideSpans(bool on) {
#if defined(RASTER_AVX2)
    raster::wideSpans = on;
#else
    (void)on;
#endif
}

void setSoftClipBands(bool on) { raster::softClipBands = on; }

void setUprightQuads(bool on) { raster::uprightQuads = on; }

void setGlyphRowWalk(bool on) { raster::glyphRowWalk = on; }

// While off, drawRun returns false before it looks up or composites a run.
void setRunImages(bool on) { raster::runImages = on; }

}  // namespace engine::render
