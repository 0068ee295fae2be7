#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/LabelMetrics.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlignment : std::uint8_t { Left, Center, Right };
using widgets::EffectStyle;
using widgets::Overflow;

// A widget that shows a text with inline markup, laid out by the deterministic metric rule (LabelMetrics.h), with
// the advances of the installed font (render::installedFont) or, without one, the fallback rule. Metrics are
// computed when first asked for after a change; with resizeFreely or resizeHeight the widget's size follows the
// text at once, so width() and height() are right straight after setText.
//
// The printed block sits in the rectangle by the pivot's vertical part (top, middle or bottom, moved by whole
// units), each line placed by the alignment. A glyph's box is its advance wide and its line (font size + spacingY)
// high; the font puts its baseline in the box. urlAt and keyAt read the link of the box under a point.
//
// Layout fields: "text", "fontSize", "spacingX", "spacingY", "overflow" ("shrinkContent", "clampContent",
// "resizeFreely", "resizeHeight"), "maxLineCount", "alignment" ("left", "center", "right"), "markup",
// "escapedNewlines", "effectStyle" ("none", "shadow", "outline", "outline8"), "effectColor", "effectDistance",
// "font" (asset), plus the widget's.
class Label : public Widget {
    ENGINE_COMPONENT(Label, Widget)

public:
    Label() = default;
    Label(const Label& other);

    const std::u16string& text() const { return text_; }
    void setText(std::u16string text);
    // As setText, reusing the text's own storage: for a text that changes every frame (typing) without a heap
    // allocation once the storage has grown to the longest text.
    void assignText(std::u16string_view text);

    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    int spacingX() const { return spacingX_; }
    void setSpacingX(int s);
    int spacingY() const { return spacingY_; }
    void setSpacingY(int s);
    Overflow overflow() const { return overflow_; }
    void setOverflow(Overflow o);
    int maxLineCount() const { return maxLineCount_; }
    void setMaxLineCount(int n);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a);
    bool markup() const { return markup_; }
    void setMarkup(bool on);
    bool escapedNewlines() const { return escapedNewlines_; }
    void setEscapedNewlines(bool on);

    EffectStyle effectStyle() const { return effectStyle_; }
    void setEffectStyle(EffectStyle s);
    const Color& effectColor() const { return effectColor_; }
    void setEffectColor(const Color& c);
    const Vec2& effectDistance() const { return effectDistance_; }
    void setEffectDistance(const Vec2& d);
    const AssetRef<FontAsset>& font() const { return font_; }
    void setFont(AssetRef<FontAsset> font);

    // A running text: one its owner moves inside its clip each frame with its glyphs unchanged (a greeting or a
    // ticker running across its strip). Its draw item then carries runOwner(), and the rasteriser draws it from a
    // kept image of the whole run at a whole-pixel offset rather than glyph by glyph; a still text keeps the glyph
    // path. It takes a draw call of its own, so that the item holds nothing but the run.
    bool running() const { return running_; }
    void setRunning(bool on);
    // What the rasteriser's kept image of the run lives as long as: the label, from its first run on.
    const std::shared_ptr<const void>& runOwner() const { return runOwner_; }

    // The size the text takes at the effective font size.
    Vec2 printedSize() const;
    int lineCount() const;
    // fontSize, or the size shrinkContent chose.
    int effectiveFontSize() const;
    // The prefix of text (markup included) that is shown; shorter than text exactly when lines were cut.
    std::u16string processedText() const;
    // processedText().size(), without making the copy.
    std::size_t processedLength() const;
    // The text without tags (the text itself when markup is off).
    std::u16string strippedText() const;
    std::vector<markup::Run> runs() const;
    // The length of the valid tag starting at `index` (0 when none, or markup is off).
    std::size_t symbolLengthAt(std::size_t index) const;
    // The link of the glyph box under a world point; empty when none.
    std::u16string urlAt(const Vec3& worldPos) const;
    std::u16string keyAt(const Vec3& worldPos) const;
    // The laid-out text, for renderers and tests.
    const widgets::TextLayout& textLayout() const;

    void fieldsChanged() override;
    widgets::MaterialKey materialKey() const override;
    void fillGeometry(widgets::GeometryBuffer& out, float alpha) const override;

protected:
    void sizeChanged() override;

private:
    void invalidate();
    widgets::TextSettings settings() const;
    void ensure() const;
    const markup::Style* styleAt(const Vec3& worldPos) const;
    // The left x of line i in local space, and the top of the first line.
    float lineLeft(const widgets::TextLine& line) const;
    float textTop() const;

    std::u16string text_;
    int fontSize_ = 16;
    int spacingX_ = 0;
    int spacingY_ = 0;
    Overflow overflow_ = Overflow::ShrinkContent;
    int maxLineCount_ = 0;
    bool markup_ = true;
    bool escapedNewlines_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
    EffectStyle effectStyle_ = EffectStyle::None;
    Color effectColor_ = Color::black;
    Vec2 effectDistance_{1.0f, 1.0f};
    AssetRef<FontAsset> font_;

    bool running_ = false;
    std::shared_ptr<const void> runOwner_;

    mutable widgets::TextLayout layout_;
    mutable bool metricsDirty_ = true;
    bool resizing_ = false;
};

}  // namespace engine
