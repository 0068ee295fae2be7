/*
 * Holds a label's text and style, lays the text out when a result is first needed, and turns the
 * layout into glyph quads or answers which style lies under a point. Setters that affect the
 * layout call invalidate(), which marks it stale; ensure() rebuilds layout_ and, in the resizing
 * modes, the widget's size. Setters that affect only drawing call markChanged() alone. Code that
 * reads layout_ must have gone through ensure() first, and resizing_ keeps the label's own
 * resizing from making the layout stale again.
 */
#include "engine/widgets/Label.h"

#include "engine/core/Fields.h"
#include "engine/core/Room.h"
#include "engine/render/Font.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <>
struct FieldEnum<widgets::Overflow> {
    static std::span<const EnumName> names() {
        // Static, so that the span returned still points at living storage after the call.
        static constexpr EnumName kNames[] = {
            {"shrinkContent", 0}, {"clampContent", 1}, {"resizeFreely", 2}, {"resizeHeight", 3}};
        return kNames;
    }
};
template <>
struct FieldEnum<TextAlignment> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {{"left", 0}, {"center", 1}, {"right", 2}};
        return kNames;
    }
};
template <>
struct FieldEnum<widgets::EffectStyle> {
    static std::span<const EnumName> names() {
        static constexpr EnumName kNames[] = {{"none", 0}, {"shadow", 1}, {"outline", 2}, {"outline8", 3}};
        return kNames;
    }
};

void engineDeclareFields_(const Label*, detail::FieldSink& sink) {
    sink.add<&Label::text_>("text");
    sink.add<&Label::fontSize_>("fontSize");
    sink.add<&Label::spacingX_>("spacingX");
    sink.add<&Label::spacingY_>("spacingY");
    sink.add<&Label::overflow_>("overflow");
    sink.add<&Label::maxLineCount_>("maxLineCount");
    sink.add<&Label::alignment_>("alignment");
    sink.add<&Label::markup_>("markup");
    sink.add<&Label::escapedNewlines_>("escapedNewlines");
    sink.add<&Label::effectStyle_>("effectStyle");
    sink.add<&Label::effectColor_>("effectColor");
    sink.add<&Label::effectDistance_>("effectDistance");
    sink.add<&Label::font_>("font");
}
[[maybe_unused]] static const bool kLabelFields = detail::registerFields<Label>();

void Label::fieldsChanged() {
    // Declared fields are written straight to the members, so the lower bounds kept by
    // setFontSize() and setMaxLineCount() are applied again here.
    fontSize_ = std::max(fontSize_, 1);
    maxLineCount_ = std::max(maxLineCount_, 0);
    // The flag holds back sizeChanged() while the base class takes over its fields, so the label
    // is invalidated once, after all the values are in place.
    resizing_ = true;
    Widget::fieldsChanged();
    resizing_ = false;
    invalidate();
}

// layout_ is not copied from the original; the copy works out its own from the copied text and
// settings.
Label::Label(const Label& other)
    : Widget(other),
      text_(other.text_),
      fontSize_(other.fontSize_),
      spacingX_(other.spacingX_),
      spacingY_(other.spacingY_),
      overflow_(other.overflow_),
      maxLineCount_(other.maxLineCount_),
      markup_(other.markup_),
      escapedNewlines_(other.escapedNewlines_),
      alignment_(other.alignment_),
      effectStyle_(other.effectStyle_),
      effectColor_(other.effectColor_),
      effectDistance_(other.effectDistance_),
      font_(other.font_),
      running_(other.running_),
      // A copy runs as its original does, with a kept image of its own.
      runOwner_(other.running_ ? std::make_shared<const char>(0) : nullptr) {}

void Label::setRunning(bool on) {
    if (on == running_) return;
    running_ = on;
    // Made the first time the label runs and kept with it: a pooled row whose greeting runs, then not, then runs
    // again allocates nothing, and its kept image's room serves its next run.
    if (on && !runOwner_) runOwner_ = std::make_shared<const char>(0);
    markChanged();
}

void Label::invalidate() {
    metricsDirty_ = true;
    markChanged();
    // The size follows the text at once in the resizing modes, so that width() and height() hold.
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight) ensure();
}

widgets::TextSettings Label::settings() const {
    widgets::TextSettings st;
    st.fontSize = fontSize_;
    st.spacingX = spacingX_;
    st.spacingY = spacingY_;
    st.overflow = overflow_;
    st.width = width();
    st.height = height();
    st.maxLineCount = maxLineCount_;
    st.markup = markup_;
    st.escapedNewlines = escapedNewlines_;
    st.font = render::installedFont();
    return st;
}

void Label::sizeChanged() {
    // ensure() sets the size from the layout it has just made. Without this check that resize
    // would mark the new layout stale and start another one.
    if (!resizing_) invalidate();
}

void Label::ensure() const {
    if (!metricsDirty_) return;
    // Cleared before the resize below, so that a getter called during it uses the new layout
    // instead of coming back in here.
    metricsDirty_ = false;
    const widgets::TextSettings st = settings();
    widgets::layoutText(text_, st, layout_);
    // The size is a result of the text in these modes, so a const getter may have to update it.
    // Sizes are whole units and are rounded up to hold the text: a printed width of 41.2 gives 42.
    auto* self = const_cast<Label*>(this);
    self->resizing_ = true;
    if (st.overflow == Overflow::ResizeFreely) {
        self->setSize(static_cast<int>(std::ceil(layout_.printedWidth)),
                      static_cast<int>(std::ceil(layout_.printedHeight)));
    } else if (st.overflow == Overflow::ResizeHeight) {
        self->setHeight(static_cast<int>(std::ceil(layout_.printedHeight)));
    }
    self->resizing_ = false;
}

void Label::setText(std::u16string text) {
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

void Label::assignText(std::u16string_view text) {
    if (text == text_) return;
    // Assigning into the existing string can reuse its storage, which helps a label whose text
    // changes often; setText() takes over the caller's string instead.
    text_.assign(text);
    invalidate();
}

// For members that settings() passes to the layout. The equality test saves real work, since
// invalidate() lays the text out at once in the resizing modes.
#define ENGINE_LABEL_SETTER(Name, member, Type) \
    void Label::Name(Type v) {                  \
        if (member == v) return;                \
        member = v;                             \
        invalidate();                           \
    }
ENGINE_LABEL_SETTER(setSpacingX, spacingX_, int)
ENGINE_LABEL_SETTER(setSpacingY, spacingY_, int)
ENGINE_LABEL_SETTER(setOverflow, overflow_, Overflow)
ENGINE_LABEL_SETTER(setMarkup, markup_, bool)
ENGINE_LABEL_SETTER(setEscapedNewlines, escapedNewlines_, bool)
#undef ENGINE_LABEL_SETTER

void Label::setFontSize(int size) {
    // Clamped before the comparison, so that asking for 0 on a label of size 1 changes nothing and
    // costs no layout.
    size = std::max(size, 1);
    if (fontSize_ == size) return;
    fontSize_ = size;
    invalidate();
}

void Label::setMaxLineCount(int n) {
    n = std::max(n, 0);
    if (maxLineCount_ == n) return;
    maxLineCount_ = n;
    invalidate();
}

void Label::setAlignment(TextAlignment a) {
    if (a == alignment_) return;
    // Alignment is applied by lineLeft() when the lines are placed, so the stored layout stays
    // valid.
    alignment_ = a;
    markChanged();
}

void Label::setEffectStyle(EffectStyle s) {
    if (s == effectStyle_) return;
    effectStyle_ = s;
    markChanged();
}

void Label::setEffectColor(const Color& c) {
    if (exactlyEqual(c, effectColor_)) return;
    effectColor_ = c;
    markChanged();
}

void Label::setEffectDistance(const Vec2& d) {
    if (exactlyEqual(d, effectDistance_)) return;
    effectDistance_ = d;
    markChanged();
}

void Label::setFont(AssetRef<FontAsset> font) {
    if (font == font_) return;
    // The layout is measured with the installed font, and font_ goes only into materialKey(), so
    // no new layout is needed.
    font_ = std::move(font);
    markChanged();
}

const widgets::TextLayout& Label::textLayout() const {
    ensure();
    return layout_;
}

Vec2 Label::printedSize() const {
    ensure();
    return {layout_.printedWidth, layout_.printedHeight};
}

int Label::lineCount() const {
    ensure();
    return static_cast<int>(layout_.lines.size());
}

int Label::effectiveFontSize() const {
    ensure();
    // The size the layout settled on, which fillGeometry() draws with; it need not equal the
    // fontSize_ asked for.
    return layout_.size;
}

std::u16string Label::processedText() const {
    ensure();
    return text_.substr(0, std::min(layout_.shownLength, text_.size()));
}

std::size_t Label::processedLength() const {
    ensure();
    return std::min(layout_.shownLength, text_.size());
}

std::u16string Label::strippedText() const { return markup_ ? markup::strip(text_) : text_; }

std::vector<markup::Run> Label::runs() const {
    if (markup_) return markup::parse(text_);
    // Plain text is one run with the default style, and an empty one gives no run at all.
    if (text_.empty()) return {};
    markup::Run r;
    r.text = text_;
    return {r};
}

std::size_t Label::symbolLengthAt(std::size_t index) const { return markup_ ? markup::symbolLength(text_, index) : 0; }

float Label::textTop() const {
    const Rect r = localRect();
    // Top pivots hang the block from the top edge, middle ones centre it, bottom ones stand it on the bottom edge;
    // the room left over is split on whole units so that lines stay on the pixel grid.
    const float room = r.height - layout_.printedHeight;
    // Reads layout_ without calling ensure(), so callers do that first. With a height of 50, 31
    // printed and a middle pivot, the room is 19, 9 units go above and the top is at r.y + 41.
    const float above = std::floor(room * (1.0f - pivotOffset().y));
    return r.y + r.height - above;
}

float Label::lineLeft(const widgets::TextLine& line) const {
    const Rect r = localRect();
    switch (alignment_) {
        case TextAlignment::Left: return r.x;
        // Glyph positions count from the start of their line, so each line is placed by its own
        // width: a line of 40 in a rectangle of 100 starts 30 in when centred and 60 in when
        // right-aligned.
        case TextAlignment::Center: return r.x + (r.width - line.width) * 0.5f;
        case TextAlignment::Right: return r.x + r.width - line.width;
    }
    return r.x;
}

// The result points into layout_, so it must not be kept past the next layout; urlAt() and keyAt()
// copy what they need from it.
const markup::Style* Label::styleAt(const Vec3& worldPos) const {
    ensure();
    if (!attached() || layout_.lines.empty()) return nullptr;
    const Vec3 p = transform().inverseTransformPoint(worldPos);
    const float lineH = static_cast<float>(layout_.size + spacingY_);
    if (lineH <= 0.0f) return nullptr;
    const float fromTop = textTop() - p.y;
    if (fromTop < 0.0f) return nullptr;
    const auto index = static_cast<std::size_t>(std::floor(fromTop / lineH));
    if (index >= layout_.lines.size()) return nullptr;
    const widgets::TextLine& line = layout_.lines[index];
    const float left = lineLeft(line);
    for (std::uint32_t k = 0; k < line.glyphCount; ++k) {
        const widgets::PlacedGlyph& g = layout_.glyphs[line.firstGlyph + k];
        const float x0 = left + g.x;
        // The right edge is excluded, so a point on the border of two glyphs belongs to the right
        // one only.
        if (p.x >= x0 && p.x < x0 + g.advance) return &layout_.styles[g.style];
    }
    return nullptr;
}

std::u16string Label::urlAt(const Vec3& worldPos) const {
    const markup::Style* s = styleAt(worldPos);
    return s ? std::u16string(s->url) : std::u16string();
}

std::u16string Label::keyAt(const Vec3& worldPos) const {
    const markup::Style* s = styleAt(worldPos);
    return s ? std::u16string(s->key) : std::u16string();
}

widgets::MaterialKey Label::materialKey() const {
    widgets::MaterialKey key;
    key.kind = widgets::DrawKind::Glyphs;
    key.source = font_.get();
    key.effect = effectStyle_;
    // The effect's colour and distance go into the key only when an effect is on, so leftover
    // settings do not make the keys of two plain labels differ.
    if (effectStyle_ != EffectStyle::None) {
        key.effectColor = Color32(effectColor_);
        key.effectDistance = effectDistance_;
    }
    // The label's own address makes the key of a running label unlike that of any other label.
    if (running_) key.run = this;
    return key;
}

void Label::fillGeometry(widgets::GeometryBuffer& out, float alpha) const {
    ensure();
    const float s = static_cast<float>(layout_.size);
    const float lineH = static_cast<float>(layout_.size + spacingY_);
    const float top = textTop();
    const Color tint = color();
    // The quads are added to what the buffer already holds, so the room asked for counts both.
    reserveRoom(out.glyphs, out.glyphs.size() + layout_.glyphs.size());
    for (std::size_t li = 0; li < layout_.lines.size(); ++li) {
        const widgets::TextLine& line = layout_.lines[li];
        const float left = lineLeft(line);
        const float y1 = top - static_cast<float>(li) * lineH;
        const float y0 = y1 - s;
        for (std::uint32_t k = 0; k < line.glyphCount; ++k) {
            const widgets::PlacedGlyph& g = layout_.glyphs[line.firstGlyph + k];
            if (g.advance <= 0.0f) continue;
            const markup::Style& st = layout_.styles[g.style];
            // A literal style keeps its own colour; others are multiplied by the label's, so a red
            // of 0.5 under a tint of 0.5 gives 0.25. Opacity comes from the style and the alpha
            // passed in, not from the label's colour.
            Color c = st.literal ? st.color : Color{st.color.r * tint.r, st.color.g * tint.g, st.color.b * tint.b};
            c.a = st.color.a * alpha;
            widgets::GlyphQuad q;
            q.codePoint = g.codePoint;
            const float x0 = left + g.x;
            const float x1 = x0 + g.advance;
            q.corners[0] = {x0, y0, 0.0f};
            q.corners[1] = {x0, y1, 0.0f};
            q.corners[2] = {x1, y1, 0.0f};
            q.corners[3] = {x1, y0, 0.0f};
            q.size = s;
            q.color = Color32(c);
            q.flags = st.flags;
            out.glyphs.push_back(q);
        }
    }
}

}  // namespace engine
