#pragma once

#include "engine/widgets/Markup.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The deterministic text metrics that every label, headless or drawn, lays its text out by. A glyph is a code
// point. With a font, its advance at size s is the font's own (GlyphCache::advance64), so text is proportional;
// a code point the font lacks, and every code point where no font is given, takes the fallback rule: s/2 below
// U+0100 and for the half-width forms U+FF61..U+FFDC, s otherwise. Control and zero-width characters are 0 in both
// rules; tags have no width. The wrap rule's "narrow" glyphs are those the fallback rule gives s/2.
namespace engine::render {
class GlyphCache;
}

namespace engine::widgets {

enum class Overflow : std::uint8_t { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

struct TextSettings {
    int fontSize = 16;
    int spacingX = 0;
    int spacingY = 0;
    Overflow overflow = Overflow::ShrinkContent;
    int width = 0;
    int height = 0;
    int maxLineCount = 0;
    bool markup = true;
    bool escapedNewlines = true;
    // The font the advances come from; null: the fallback rule.
    const render::GlyphCache* font = nullptr;
};

enum class GlyphClass : std::uint8_t { Zero, Narrow, Wide };
GlyphClass glyphClass(char32_t cp);
float advance(GlyphClass c, float size);
// The advance of a code point at size s by the font when it has the code point, else by the fallback rule.
float advance(const render::GlyphCache* font, char32_t cp, GlyphClass c, int size);

struct PlacedGlyph {
    char32_t codePoint = 0;
    std::uint32_t source = 0;  // index of its first UTF-16 unit in the text
    std::uint8_t units = 1;
    GlyphClass cls = GlyphClass::Narrow;
    std::uint16_t style = 0;  // index into TextLayout::styles
    float x = 0.0f;           // from the line's start
    float advance = 0.0f;
};

struct TextLine {
    std::uint32_t start = 0;  // source range shown on the line (tags included)
    std::uint32_t end = 0;
    std::uint32_t firstGlyph = 0;
    std::uint32_t glyphCount = 0;
    float width = 0.0f;
};

struct TextLayout {
    int size = 0;  // the effective font size
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;
    std::vector<markup::Style> styles;
    float printedWidth = 0.0f;
    float printedHeight = 0.0f;
    // The shown prefix of the text: its length, and whether lines were cut.
    std::size_t shownLength = 0;
    bool cut = false;
};

// Lays `text` out by the rule; the layout keeps views into `text` (styles' url and key), so the text must
// outlive it. Storage of `out` is reused.
void layoutText(std::u16string_view text, const TextSettings& settings, TextLayout& out);

}  // namespace engine::widgets
