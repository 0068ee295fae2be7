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
// (x from the left edge, y from the bottom edge). Empty for a glyph with no ink (a space).
struct GlyphImage {
    const Texture2D* page = nullptr;
    Rect uv;   // page texture coordinates, y up
    Rect box;  // fractions of the glyph box
    bool empty() const { return page == nullptr; }
};

// Glyph bitmaps from one font file through FreeType, rendered at the pixel size of the box the metric rule gives
// and fitted into it: the font's ascent-to-descent height spans the box, and a glyph wider than its box is narrowed
// to it. Each (code point, box size, style) is rendered once and kept on 512 x 512 Alpha8 pages. Main thread.
class GlyphCache {
public:
    enum Style : std::uint8_t { Bold = 1, Italic = 2 };

    // The process-wide cache of the system's CJK-capable sans-serif font (found through fontconfig). When no such
    // font is installed it has no face, warns once, and every glyph is drawn as a box.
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

    // Null without a face. Box sides in whole pixels (at least 1).
    const GlyphImage* find(char32_t codePoint, int boxWidth, int boxHeight, std::uint8_t style);

    // Glyphs rendered so far (each cached glyph is rendered once).
    std::size_t renderedCount() const { return rendered_; }
    std::size_t pageCount() const { return pages_.size(); }

private:
    struct Page;
    GlyphImage render(char32_t codePoint, int boxWidth, int boxHeight, std::uint8_t style);
    bool place(int w, int h, Page*& page, int& x, int& y);

    std::string file_;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    float descentShare_ = 0.2f;
    std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::size_t rendered_ = 0;
};

// True for code points that take no ink: controls, spaces and the zero-width characters.
bool isBlankGlyph(char32_t codePoint);

}  // namespace engine::render
