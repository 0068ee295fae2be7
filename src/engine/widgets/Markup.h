#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The label markup: colours "[RRGGBB]" / "[RRGGBBAA]" pushed on a stack and "[-]" popping one, "[c]" for colours
// used as written, bold, italic, underline, strike, sub- and superscript, and link spans "[url=X]" / "[key=X]".
// Anything else between brackets is literal text.
namespace engine::markup {

enum class TagKind : std::uint8_t {
    Color,
    PopColor,
    Literal,
    LiteralEnd,
    Bold,
    BoldEnd,
    Italic,
    ItalicEnd,
    Underline,
    UnderlineEnd,
    Strike,
    StrikeEnd,
    Sub,
    SubEnd,
    Sup,
    SupEnd,
    Url,
    UrlEnd,
    Key,
    KeyEnd,
};

struct Tag {
    TagKind kind = TagKind::Color;
    std::size_t length = 0;  // UTF-16 units, brackets included
    Color color;
    std::u16string_view argument;  // the X of url=X and key=X
};

// The tag starting at `i`, or nullopt.
std::optional<Tag> tagAt(std::u16string_view text, std::size_t i);
// The length of the tag starting at `i`, else 0.
std::size_t symbolLength(std::u16string_view text, std::size_t i);
// The text without its tags.
std::u16string strip(std::u16string_view text);

// The style a glyph is drawn with.
struct Style {
    Color color = Color::white;  // the markup colour
    bool literal = false;        // inside [c]: not multiplied by the label's tint
    std::uint8_t flags = 0;      // widgets::GlyphFlags
    std::u16string_view url;
    std::u16string_view key;

    bool sameAs(const Style& o) const {
        return exactlyEqual(color, o.color) && literal == o.literal && flags == o.flags && url == o.url && key == o.key;
    }
};

// The running state of the tags read so far.
class StyleState {
public:
    void apply(const Tag& tag);
    const Style& style() const { return style_; }
    void reset();

private:
    void refreshFlags();

    Style style_;
    std::vector<Color> colors_;
    int literal_ = 0;
    int counts_[6] = {};
};

// A stretch of text drawn with one style.
struct Run {
    std::u16string text;
    Color color = Color::white;
    bool literalColor = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool sub = false;
    bool sup = false;
    std::u16string url;
    std::u16string key;
};

// The styled runs of a text (tags removed); line breaks stay in the runs' text.
std::vector<Run> parse(std::u16string_view text);

}  // namespace engine::markup
