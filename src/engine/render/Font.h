#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

class Texture2D;

// Where a cached glyph's coverage lies: on an Alpha8 page, and inside its glyph box as fractions of the box
// (x from the left edge, y from the bottom edge; ink may reach past the box, as descenders do). Empty for a glyph
// with no ink (a space).
struct GlyphImage {
    const Texture2D* page = nullptr;
    Rect uv;   // page texture coordinates, y up
    Rect box;  // fractions of the glyph box
    bool empty() const { return page == nullptr; }
};

// One font file through FreeType: the advances labels are laid out by, and the glyph bitmaps drawn into the boxes
// that layout gives. A glyph box is its advance wide and the font size s high (one line box); the glyph is rendered
// with its em at the box's height, stands on the box's baseline (baselineShare) and is centred on its advance. A
// glyph whose own advance is wider than its box (a code point the font lacks, measured by the fallback rule) is
// narrowed to it. Each (code point, box size, style) is rendered once and kept on 512 x 512 Alpha8 pages. Main
// thread.
class GlyphCache {
public:
    enum Style : std::uint8_t { Bold = 1, Italic = 2 };

    // The font scripts/setup installs (Debian's fonts-wqy-microhei), used where the data names no other.
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The process-wide cache of one font file, opened on first use and kept; null, with a warning, when the file
    // cannot be used as a font.
    static std::shared_ptr<GlyphCache> open(const std::string& fontFile);
    // The default font, or where that file is missing the system's CJK-capable sans-serif font (found through
    // fontconfig). When neither is there it has no face, warns once, and every glyph is drawn as a box.
    static std::shared_ptr<GlyphCache> shared();
    // The file fontconfig gives for a sans-serif font covering Chinese text; empty when there is none.
    static std::string findSystemFont();

    // An empty path or an unreadable file gives a cache without a face.
    explicit GlyphCache(const std::string& fontFile, int faceIndex = 0);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    bool hasFace() const { return face_ != nullptr; }
    const std::string& fontFile() const { return file_; }

    // The font's own horizontal advance of a code point at pixel size `size`, unhinted and scaled as FreeType
    // scales it, in 1/64 pixel, no kerning; -1 when the font has no glyph for it (or there is no face). Each code
    // point is looked up in the font once; a size costs one multiplication.
    int advance64(char32_t codePoint, int size) const;
    // Where the baseline lies in a line box of height s, as a share of s above the box's bottom edge: there the
    // font's ascent and descent, scaled to s, centre the span they enclose in the box.
    float baselineShare() const { return baselineShare_; }

    // Null without a face. Box sides in whole pixels (at least 1). The image is valid until the next find.
    const GlyphImage* find(char32_t codePoint, int boxWidth, int boxHeight, std::uint8_t style);

    // Glyphs rendered so far (each cached glyph is rendered once).
    std::size_t renderedCount() const { return rendered_; }
    std::size_t pageCount() const { return pages_.size(); }
    // A number no other cache of this process has had: what a glyph found in it stands for while it lives.
    std::uint64_t serial() const { return serial_; }

private:
    struct Page;
    GlyphImage render(char32_t codePoint, int boxWidth, int boxHeight, std::uint8_t style);
    bool place(int w, int h, Page*& page, int& x, int& y);
    std::int32_t advanceUnits(char32_t codePoint) const;

    std::string file_;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    float baselineShare_ = 0.2f;
    // Advances in font units by code point (-1: no glyph), filled as code points are first measured.
    mutable std::vector<std::int32_t> bmpAdvances_;
    mutable std::unordered_map<char32_t, std::int32_t> otherAdvances_;
    // Rendered glyphs by key in an open-addressed table (linear probing, at most half full): caching a glyph
    // allocates nothing until the table doubles, and labels under a scaling tween keep asking new box sizes long
    // after their screen has settled. Key 0 marks a free slot; a glyph's key never is 0 (its box is 1 wide or more).
    struct GlyphSlot {
        std::uint64_t key = 0;
        GlyphImage image;
    };
    GlyphSlot& slotOf(std::uint64_t key);
    std::vector<GlyphSlot> glyphs_;
    std::size_t glyphCount_ = 0;
    std::vector<std::unique_ptr<Page>> pages_;
    std::size_t rendered_ = 0;
    std::uint64_t serial_ = 0;
};

// The font labels are measured and drawn with, installed by the engine from the project settings; null while none
// is (labels then follow the fallback rule). The font stays alive until the next install.
void installFont(std::shared_ptr<GlyphCache> font);
GlyphCache* installedFont();

// True for code points that take no ink: controls, spaces and the zero-width characters.
bool isBlankGlyph(char32_t codePoint);

}  // namespace engine::render
