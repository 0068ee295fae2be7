/*
 * Turns a text with inline tags into lines of placed glyphs and a printed size, for a given font
 * size, box and overflow mode. layoutText drives it: a pass over the text appends glyphs and
 * closes lines, the result is measured, and when shrinking is asked for both repeat one size
 * smaller until the box holds the text. Surplus lines are cut last, from the finished layout. The
 * steps share the caller's TextLayout, whose size must be set before measuring.
 */
#include "engine/widgets/LabelMetrics.h"

#include "engine/core/Room.h"
#include "engine/render/Font.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <cmath>

namespace engine::widgets {

GlyphClass glyphClass(char32_t cp) {
    // The controls U+007F to U+009F lie below U+0100, so this test has to come before the narrow
    // one: U+0085 is zero wide, U+00A0 narrow.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return GlyphClass::Zero;
    if ((cp >= 0x200B && cp <= 0x200D) || cp == 0xFEFF) return GlyphClass::Zero;
    if (cp < 0x100) return GlyphClass::Narrow;
    if (cp >= 0xFF61 && cp <= 0xFFDC) return GlyphClass::Narrow;
    return GlyphClass::Wide;
}

float advance(GlyphClass c, float size) {
    switch (c) {
        case GlyphClass::Zero: return 0.0f;
        case GlyphClass::Narrow: return size * 0.5f;
        case GlyphClass::Wide: return size;
    }
    return 0.0f;
}

float advance(const render::GlyphCache* font, char32_t cp, GlyphClass c, int size) {
    if (c == GlyphClass::Zero) return 0.0f;
    if (font) {
        // The font answers in 64ths, so 416 gives 6.5; a negative answer leads to the fallback
        // rule.
        if (const int a = font->advance64(cp, size); a >= 0) return static_cast<float>(a) / 64.0f;
    }
    return advance(c, static_cast<float>(size));
}

namespace {

// Counts as the line's glyphs all those appended since firstGlyph, so it must run before newLine
// and before the next glyph is pushed.
void finish(TextLayout& out, TextLine& line, std::uint32_t end) {
    line.end = end;
    line.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
}

// One pass at one size. Returns whether anything (glyph or break) was seen.
bool pass(std::u16string_view text, const TextSettings& st, int size, bool wrap, TextLayout& out) {
    out.lines.clear();
    out.glyphs.clear();
    out.styles.clear();
    // At most a glyph per code unit.
    reserveRoom(out.glyphs, text.size());
    const float sx = static_cast<float>(st.spacingX);
    const float limit = static_cast<float>(st.width);
    // Kept per thread: a fresh state's colour stack is a heap block for every coloured text laid out.
    thread_local markup::StyleState state;
    // The state still holds the last text's style, whose url and key views may point into a string
    // that is gone.
    state.reset();
    out.styles.push_back(state.style());
    bool styleDirty = false;
    bool any = false;

    TextLine line;
    int lastSpace = -1;  // glyph index of the line's last space that follows a non-space
    bool seenNonSpace = false;

    auto newLine = [&](std::uint32_t start) {
        line = TextLine{};
        line.start = start;
        line.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        lastSpace = -1;
        seenNonSpace = false;
    };
    newLine(0);

    for (std::size_t i = 0; i < text.size();) {
        if (st.markup) {
            if (std::optional<markup::Tag> tag = markup::tagAt(text, i)) {
                state.apply(*tag);
                styleDirty = true;
                i += tag->length;
                continue;
            }
        }
        const char16_t c = text[i];
        std::size_t breakLen = 0;
        if (c == u'\n') {
            breakLen = 1;
        } else if (st.escapedNewlines && c == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            breakLen = 2;
        }
        if (breakLen) {
            any = true;
            finish(out, line, static_cast<std::uint32_t>(i));
            newLine(static_cast<std::uint32_t>(i + breakLen));
            i += breakLen;
            continue;
        }
        std::size_t units = 1;
        const char32_t cp = text::codePointAt(text, i, &units);
        any = true;
        if (styleDirty) {
            // A style is stored when a glyph needs it, not per tag, so [b][/b] with nothing
            // between adds no entry.
            if (!out.styles.back().sameAs(state.style())) out.styles.push_back(state.style());
            styleDirty = false;
        }
        PlacedGlyph g;
        g.codePoint = cp;
        g.source = static_cast<std::uint32_t>(i);
        g.units = static_cast<std::uint8_t>(units);
        g.cls = glyphClass(cp);
        g.style = static_cast<std::uint16_t>(std::min<std::size_t>(out.styles.size() - 1, 0xFFFF));
        g.advance = advance(st.font, cp, g.cls, size);
        i += units;

        for (;;) {
            const std::uint32_t count = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
            const float x = count > 0 ? line.width + sx : 0.0f;
            // An empty line takes its first glyph however wide; otherwise a glyph wider than the
            // limit would be moved down forever.
            if (!wrap || count == 0 || x + g.advance <= limit) {
                g.x = x;
                line.width = x + g.advance;
                break;
            }
            const PlacedGlyph& prev = out.glyphs.back();
            // A word is kept whole only where two narrow glyphs meet; next to a wide one the line
            // breaks right at the glyph. With advances of 8, no spacing and a limit of 40, the e
            // of "ab cde" would end at 48: "ab" closes with width 16, c and d move to 0 and 8, and
            // the retry puts e at 16.
            if (g.cls == GlyphClass::Narrow && prev.cls == GlyphClass::Narrow && lastSpace >= 0) {
                // Break after the last space; the space goes, the word after it moves down.
                const PlacedGlyph space = out.glyphs[lastSpace];
                const auto spaceAt = static_cast<std::uint32_t>(lastSpace);  // newLine forgets it
                const std::size_t moveFrom = static_cast<std::size_t>(lastSpace) + 1;
                std::vector<PlacedGlyph>& gl = out.glyphs;
                TextLine done = line;
                done.end = space.source;
                done.glyphCount = static_cast<std::uint32_t>(lastSpace) - line.firstGlyph;
                done.width = done.glyphCount ? gl[lastSpace - 1].x + gl[lastSpace - 1].advance : 0.0f;
                out.lines.push_back(done);
                gl.erase(gl.begin() + lastSpace);
                newLine(space.source + space.units);
                // newLine set firstGlyph past the moved word; with the space erased, the word
                // starts at the space's old index.
                line.firstGlyph = spaceAt;
                float lx = 0.0f;
                for (std::size_t k = moveFrom - 1; k < gl.size(); ++k) {
                    gl[k].x = k == moveFrom - 1 ? 0.0f : lx + sx;
                    lx = gl[k].x + gl[k].advance;
                    if (gl[k].codePoint != U' ') seenNonSpace = true;
                }
                line.width = gl.size() > line.firstGlyph ? lx : 0.0f;
                // The glyph is tried again; if the moved word still leaves no room, lastSpace is
                // now -1 and the break falls before the glyph.
                continue;
            }
            finish(out, line, g.source);
            newLine(g.source);
        }
        if (cp == U' ') {
            // The index the space is about to take. Leading spaces are no break points, as
            // breaking there would leave a line of spaces alone.
            if (seenNonSpace) lastSpace = static_cast<int>(out.glyphs.size());
        } else {
            seenNonSpace = true;
        }
        out.glyphs.push_back(g);
    }
    finish(out, line, static_cast<std::uint32_t>(text.size()));
    return any;
}

void measure(TextLayout& out, const TextSettings& st, bool any) {
    // Empty text and text made of tags alone get no lines and no height, though pass closed one
    // empty line for them.
    if (!any) {
        out.lines.clear();
        out.printedWidth = 0.0f;
        out.printedHeight = 0.0f;
        return;
    }
    float w = 0.0f;
    for (const TextLine& l : out.lines) w = std::max(w, l.width);
    const auto n = static_cast<float>(out.lines.size());
    out.printedWidth = w;
    // Spacing counts between lines only: three lines at size 16 with spacingY 4 are 48 + 8 = 56
    // high.
    out.printedHeight = n > 0 ? n * static_cast<float>(out.size) + (n - 1) * static_cast<float>(st.spacingY) : 0.0f;
}

bool fits(const TextLayout& out, const TextSettings& st) {
    if (out.printedWidth > static_cast<float>(st.width) || out.printedHeight > static_cast<float>(st.height)) {
        return false;
    }
    return st.maxLineCount <= 0 || static_cast<int>(out.lines.size()) <= st.maxLineCount;
}

}  // namespace

void layoutText(std::u16string_view text, const TextSettings& st, TextLayout& out) {
    const bool wrap = st.overflow != Overflow::ResizeFreely;
    int size = std::max(st.fontSize, 1);
    bool any = false;
    if (st.overflow == Overflow::ShrinkContent) {
        // Each size needs a full pass, as the wraps move with the advances. Size 1 is taken
        // whether it fits or not.
        for (;; --size) {
            out.size = size;
            any = pass(text, st, size, wrap, out);
            measure(out, st, any);
            if (size <= 1 || fits(out, st)) break;
        }
    } else {
        out.size = size;
        any = pass(text, st, size, wrap, out);
        measure(out, st, any);
    }
    std::size_t keep = out.lines.size();
    if (st.maxLineCount > 0) keep = std::min<std::size_t>(keep, static_cast<std::size_t>(st.maxLineCount));
    if (st.overflow == Overflow::ClampContent) {
        const float per = static_cast<float>(size + st.spacingY);
        // n lines take n * size + (n - 1) * spacingY. Height 50, size 16 and spacing 4 give 54 /
        // 20, so two lines are kept.
        const float room = std::floor((static_cast<float>(st.height) + static_cast<float>(st.spacingY)) / per);
        keep = std::min<std::size_t>(keep, static_cast<std::size_t>(std::max(room, 0.0f)));
    }
    out.cut = keep < out.lines.size();
    if (out.cut) {
        out.shownLength = keep > 0 ? out.lines[keep - 1].end : 0;
        const std::uint32_t glyphs = keep > 0 ? out.lines[keep - 1].firstGlyph + out.lines[keep - 1].glyphCount : 0;
        out.lines.resize(keep);
        out.glyphs.resize(glyphs);
        // Measured again, because the widest line may be among those cut.
        measure(out, st, keep > 0);
    } else {
        out.shownLength = text.size();
    }
}

}  // namespace engine::widgets
