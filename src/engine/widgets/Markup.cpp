/*
 * Reads the inline tags of a text and keeps the style they add up to. Whether a bracket is a tag
 * is decided in tagAt alone, and stripping, measuring and parsing all go through it, so they agree
 * on what is literal. A caller walks the text, hands each tag to a StyleState and reads the style
 * back for the characters that follow. Tags and styles hold views into the text, which must stay
 * alive and unchanged meanwhile.
 */
#include "engine/widgets/Markup.h"

#include "engine/text/Utf.h"
#include "engine/widgets/Geometry.h"

#include <algorithm>
#include <iterator>

namespace engine::markup {

namespace {

// Six digits leave alpha at 1: FF8000 gives 1, 128/255 and 0. One character that is not a hex
// digit makes the whole bracket literal text.
std::optional<Color> hexColor(std::u16string_view s) {
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = text::asciiHexValue(s[i]);
        const int lo = text::asciiHexValue(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

struct Word {
    std::u16string_view name;
    TagKind kind;
};
// Names are matched whole and by exact case. The longest has four characters, so none can be taken
// for a colour.
constexpr Word kWords[] = {
    {u"-", TagKind::PopColor},      {u"c", TagKind::Literal}, {u"/c", TagKind::LiteralEnd}, {u"b", TagKind::Bold},
    {u"/b", TagKind::BoldEnd},      {u"i", TagKind::Italic},  {u"/i", TagKind::ItalicEnd},  {u"u", TagKind::Underline},
    {u"/u", TagKind::UnderlineEnd}, {u"s", TagKind::Strike},  {u"/s", TagKind::StrikeEnd},  {u"sub", TagKind::Sub},
    {u"/sub", TagKind::SubEnd},     {u"sup", TagKind::Sup},   {u"/sup", TagKind::SupEnd},   {u"/url", TagKind::UrlEnd},
    {u"/key", TagKind::KeyEnd},
};

}  // namespace

std::optional<Tag> tagAt(std::u16string_view text, std::size_t i) {
    if (i >= text.size() || text[i] != u'[') return std::nullopt;
    // Tags are short and never span a line.
    std::size_t close = std::u16string_view::npos;
    for (std::size_t j = i + 1; j < text.size(); ++j) {
        const char16_t c = text[j];
        if (c == u']') {
            close = j;
            break;
        }
        // A second [ ends the attempt, so in "[[b]" the first bracket is literal and the tag is
        // read from the second.
        if (c == u'[' || c == u'\n') return std::nullopt;
    }
    if (close == std::u16string_view::npos) return std::nullopt;
    const std::u16string_view inner = text.substr(i + 1, close - i - 1);
    Tag tag;
    tag.length = close - i + 1;
    for (const Word& w : kWords) {
        if (inner == w.name) {
            tag.kind = w.kind;
            return tag;
        }
    }
    if (inner.starts_with(u"url=")) {
        tag.kind = TagKind::Url;
        // The argument may be empty: [url=] is still a tag and is removed from the text, but the
        // style it sets equals that of no link.
        tag.argument = inner.substr(4);
        return tag;
    }
    if (inner.starts_with(u"key=")) {
        tag.kind = TagKind::Key;
        tag.argument = inner.substr(4);
        return tag;
    }
    if (std::optional<Color> c = hexColor(inner)) {
        tag.kind = TagKind::Color;
        tag.color = *c;
        return tag;
    }
    return std::nullopt;
}

std::size_t symbolLength(std::u16string_view text, std::size_t i) {
    const std::optional<Tag> t = tagAt(text, i);
    return t ? t->length : 0;
}

// The output is not scanned again, so it can itself look like markup: "[[b]b]" comes out as "[b]".
std::u16string strip(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = symbolLength(text, i)) {
            i += n;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

// Keeps the colour stack's room, so that a state kept for many texts allocates only for the deepest one.
void StyleState::reset() {
    style_ = Style();
    colors_.clear();
    literal_ = 0;
    std::fill(std::begin(counts_), std::end(counts_), 0);
}

void StyleState::refreshFlags() {
    using namespace widgets;
    // The order must match the indices apply passes to count, from 0 for bold to 5 for
    // superscript.
    const std::uint8_t bits[6] = {kGlyphBold, kGlyphItalic, kGlyphUnderline, kGlyphStrike, kGlyphSub, kGlyphSup};
    std::uint8_t f = 0;
    for (int i = 0; i < 6; ++i) {
        if (counts_[i] > 0) f |= bits[i];
    }
    style_.flags = f;
}

void StyleState::apply(const Tag& tag) {
    // Spans of one kind nest by count: after [b][b] one [/b] leaves the text bold. The floor at 0
    // keeps a stray [/b] from cancelling a later [b].
    auto count = [&](int i, int d) {
        counts_[i] = std::max(0, counts_[i] + d);
        refreshFlags();
    };
    switch (tag.kind) {
        case TagKind::Color:
            colors_.push_back(tag.color);
            style_.color = tag.color;
            break;
        case TagKind::PopColor:
            // A [-] too many pops nothing and leaves white, the colour a text starts with.
            if (!colors_.empty()) colors_.pop_back();
            style_.color = colors_.empty() ? Color::white : colors_.back();
            break;
        case TagKind::Literal:
            ++literal_;
            style_.literal = true;
            break;
        case TagKind::LiteralEnd:
            literal_ = std::max(0, literal_ - 1);
            style_.literal = literal_ > 0;
            break;
        case TagKind::Bold: count(0, 1); break;
        case TagKind::BoldEnd: count(0, -1); break;
        case TagKind::Italic: count(1, 1); break;
        case TagKind::ItalicEnd: count(1, -1); break;
        case TagKind::Underline: count(2, 1); break;
        case TagKind::UnderlineEnd: count(2, -1); break;
        case TagKind::Strike: count(3, 1); break;
        case TagKind::StrikeEnd: count(3, -1); break;
        case TagKind::Sub: count(4, 1); break;
        case TagKind::SubEnd: count(4, -1); break;
        case TagKind::Sup: count(5, 1); break;
        case TagKind::SupEnd: count(5, -1); break;
        // Links do not nest: a second [url=X] replaces the first, and one [/url] ends the link.
        case TagKind::Url: style_.url = tag.argument; break;
        case TagKind::UrlEnd: style_.url = {}; break;
        case TagKind::Key: style_.key = tag.argument; break;
        case TagKind::KeyEnd: style_.key = {}; break;
    }
}

std::vector<Run> parse(std::u16string_view text) {
    std::vector<Run> runs;
    StyleState state;
    bool open = false;
    Style runStyle;
    for (std::size_t i = 0; i < text.size();) {
        if (std::optional<Tag> tag = tagAt(text, i)) {
            state.apply(*tag);
            i += tag->length;
            continue;
        }
        const Style& s = state.style();
        // A run opens at a character, not at a tag, so "a[b][/b]c" stays one run. The first
        // character always opens one, which runs.back() below relies on.
        if (!open || !runStyle.sameAs(s)) {
            using namespace widgets;
            Run r;
            r.color = s.color;
            r.literalColor = s.literal;
            r.bold = s.flags & kGlyphBold;
            r.italic = s.flags & kGlyphItalic;
            r.underline = s.flags & kGlyphUnderline;
            r.strike = s.flags & kGlyphStrike;
            r.sub = s.flags & kGlyphSub;
            r.sup = s.flags & kGlyphSup;
            // Copied, so that the runs can outlive the text; runStyle keeps the views for
            // comparing.
            r.url = std::u16string(s.url);
            r.key = std::u16string(s.key);
            runs.push_back(std::move(r));
            runStyle = s;
            open = true;
        }
        runs.back().text.push_back(text[i++]);
    }
    return runs;
}

}  // namespace engine::markup
