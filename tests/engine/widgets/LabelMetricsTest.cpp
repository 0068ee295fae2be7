#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Geometry.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::Label;
using engine::Overflow;

struct MetricCase {
    const char* name;
    std::u16string text;
    Overflow overflow;
    int width;
    int height;
    float printedW;
    float printedH;
    int lines;
    std::optional<std::u16string> processed = std::nullopt;  // the text itself when not given
    int fontSize = 24;
    int spacingX = 0;
    int maxLines = 0;
    bool markup = true;
    bool escapedNewlines = true;
    int effectiveSize = 0;  // fontSize when 0
};

TEST(LabelMetricsTest, TextsToPrintedSizes) {
    engine::testkit::TestEngine t;
    const std::vector<MetricCase> cases = {
        {"narrow glyphs", u"ABCD", Overflow::ResizeFreely, 0, 0, 48, 24, 1},
        {"wide glyphs", u"中文字", Overflow::ResizeFreely, 0, 0, 72, 24, 1},
        {"markup has no width", u"[FF0000]AB[-]中", Overflow::ResizeFreely, 0, 0, 48, 24, 1},
        {"every tag kind is stripped",
         u"[c][b][i][u][s][sub][sup][url=x][key=y]A[/key][/url][/sup][/sub][/s][/u][/i][/b][/c]",
         Overflow::ResizeFreely, 0, 0, 12, 24, 1},
        {"a bracket that is no tag is text", u"[zz]A", Overflow::ResizeFreely, 0, 0, 60, 24, 1},
        {"markup switched off", u"[b]A[/b]", Overflow::ResizeFreely, 0, 0, 96, 24, 1, std::nullopt, 24, 0, 0, false},
        {"wide glyphs wrap at the width", u"中文字", Overflow::ResizeHeight, 50, 0, 48, 52, 2},
        {"narrow words break after the last space", u"AB CD", Overflow::ResizeHeight, 40, 0, 24, 52, 2},
        {"the space rule sees through markup", u"[FF0000]AB[-] CD", Overflow::ResizeHeight, 40, 0, 24, 52, 2},
        {"a word longer than the line breaks inside", u"ABCDEFG", Overflow::ResizeHeight, 40, 0, 36, 80, 3},
        {"a wide glyph after a space breaks before itself", u"AB 中文", Overflow::ResizeHeight, 50, 0, 48, 52, 2},
        {"line feed breaks", u"A\nBC", Overflow::ResizeFreely, 0, 0, 24, 52, 2},
        {"escaped newline breaks", u"A\\nBC", Overflow::ResizeFreely, 0, 0, 24, 52, 2},
        {"escaped newline as text when switched off", u"A\\nB", Overflow::ResizeFreely, 0, 0, 48, 24, 1, std::nullopt,
         24, 0, 0, true, false},
        {"spacingX between glyphs", u"ABC", Overflow::ResizeFreely, 0, 0, 40, 24, 1, std::nullopt, 24, 2},
        {"zero-width characters", u"A\u200BB\uFEFF", Overflow::ResizeFreely, 0, 0, 24, 24, 1},
        {"a surrogate pair is one wide glyph", u"\U0001F600", Overflow::ResizeFreely, 0, 0, 24, 24, 1},
        {"half-width forms are narrow", u"\uFF71\uFF72", Overflow::ResizeFreely, 0, 0, 24, 24, 1},
        {"empty text", u"", Overflow::ResizeFreely, 0, 0, 0, 0, 0},
        {"only tags", u"[b][/b]", Overflow::ResizeFreely, 0, 0, 0, 0, 0},
        {"shrink to the largest size that fits", u"ABCDEFGH", Overflow::ShrinkContent, 48, 24, 48, 12, 1, std::nullopt,
         24, 0, 0, true, true, 12},
        {"shrink keeps the size when it fits", u"AB", Overflow::ShrinkContent, 100, 100, 24, 24, 1},
        {"shrink stops at 1", u"ABCDEFGH", Overflow::ShrinkContent, 1, 1, 1, 16, 4, std::nullopt, 24, 0, 0, true, true,
         1},
        {"clamp cuts the lines that do not fit", u"ABCDEFG", Overflow::ClampContent, 40, 60, 36, 52, 2, u"ABCDEF"},
        {"clamp with no room shows nothing", u"AB", Overflow::ClampContent, 40, 10, 0, 0, 0, u""},
        {"clamp cut at a dropped space", u"AB CD EF", Overflow::ClampContent, 40, 24, 24, 24, 1, u"AB"},
        {"max line count", u"中文字", Overflow::ResizeHeight, 50, 0, 48, 24, 1, u"中文", 24, 0, 1},
    };
    engine::SceneObject* root = engine::scene::createObject("root");
    root->addComponent<engine::Panel>();
    for (const MetricCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* o = engine::scene::createObject(c.name, root);
        Label* l = o->addComponent<Label>();
        l->setOverflow(c.overflow);
        l->setFontSize(c.fontSize);
        l->setSpacingY(4);
        l->setSpacingX(c.spacingX);
        l->setMaxLineCount(c.maxLines);
        l->setMarkup(c.markup);
        l->setEscapedNewlines(c.escapedNewlines);
        l->setSize(c.width, c.height);
        l->setText(c.text);
        EXPECT_FLOAT_EQ(l->printedSize().x, c.printedW);
        EXPECT_FLOAT_EQ(l->printedSize().y, c.printedH);
        EXPECT_EQ(l->lineCount(), c.lines);
        EXPECT_EQ(l->effectiveFontSize(), c.effectiveSize ? c.effectiveSize : c.fontSize);
        const std::u16string shown = c.processed ? *c.processed : c.text;
        EXPECT_TRUE(l->processedText() == shown);
        EXPECT_EQ(l->processedText().size() < c.text.size(), shown.size() < c.text.size());
        // Every printed glyph but the spaces becomes a quad, on whichever line a break moved it to.
        engine::widgets::GeometryBuffer drawn;
        l->fillGeometry(drawn, 1.0f);
        std::size_t ink = 0;
        for (std::size_t k = 0; k < l->processedText().size(); ++k) {
            const char16_t ch = l->processedText()[k];
            ink += ch != u' ' && ch != u'\n' && !(c.markup && ch == u'[');
        }
        if (!c.markup && !c.escapedNewlines) {
            EXPECT_EQ(drawn.glyphs.size(), ink);
        }
        if (c.overflow == Overflow::ResizeFreely) {
            EXPECT_EQ(l->width(), static_cast<int>(std::ceil(c.printedW)));
            EXPECT_EQ(l->height(), static_cast<int>(std::ceil(c.printedH)));
        } else if (c.overflow == Overflow::ResizeHeight) {
            EXPECT_EQ(l->width(), c.width);
            EXPECT_EQ(l->height(), static_cast<int>(std::ceil(c.printedH)));
        }
    }
}

TEST(LabelMetricsTest, SizeChangesReflowAtOnce) {
    engine::testkit::TestEngine t;
    Label* l = engine::scene::createObject("l")->addComponent<Label>();
    l->setFontSize(24);
    l->setSpacingY(4);
    l->setOverflow(Overflow::ResizeHeight);
    l->setSize(200, 10);
    l->setText(u"中文字");
    EXPECT_EQ(l->height(), 24);
    l->setWidth(50);
    EXPECT_EQ(l->height(), 52);
    EXPECT_EQ(l->lineCount(), 2);
}

TEST(LabelMarkupTest, RunsStrippingAndSymbols) {
    engine::testkit::TestEngine t;
    Label* l = engine::scene::createObject("l")->addComponent<Label>();
    l->setText(u"a[ff0000]b[00FF0080]c[-]d[-]e [b]B[/b][url=http://x]L[/url][key=42]K[/key][c][0000FF]C[-][/c]");
    EXPECT_TRUE(l->strippedText() == u"abcde BLKC");
    const std::vector<engine::markup::Run> runs = l->runs();
    ASSERT_EQ(runs.size(), 9u);
    EXPECT_TRUE(runs[0].text == u"a");
    EXPECT_EQ(runs[1].color, engine::Color(1, 0, 0, 1));
    EXPECT_NEAR(runs[2].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(runs[3].color, engine::Color(1, 0, 0, 1));  // popped back to the red
    EXPECT_TRUE(runs[4].text == u"e ");
    EXPECT_TRUE(runs[5].bold);
    EXPECT_TRUE(runs[6].url == u"http://x");
    EXPECT_TRUE(runs[7].key == u"42");
    EXPECT_TRUE(runs[8].literalColor);
    EXPECT_EQ(l->symbolLengthAt(1), 8u);
    EXPECT_EQ(l->symbolLengthAt(0), 0u);
    EXPECT_EQ(l->symbolLengthAt(2), 0u);
    l->setMarkup(false);
    EXPECT_EQ(l->symbolLengthAt(1), 0u);
    EXPECT_EQ(l->runs().size(), 1u);
}

}  // namespace

namespace {

TEST(LabelMarkupTest, LinksUnderAPoint) {
    engine::testkit::TestEngine t;
    engine::SceneObject* o = engine::scene::createObject("l");
    o->transform().setLocalPosition({100, 0, 0});
    Label* l = o->addComponent<Label>();
    l->setFontSize(20);
    l->setSpacingY(4);
    l->setOverflow(Overflow::ResizeFreely);
    l->setPivot(engine::Pivot::TopLeft, false);
    // "AB" links to a url, "CD" is plain, the wide glyph carries a key; the second line is a url again.
    l->setText(u"[url=http://a]AB[/url]CD[key=k7]中[/key]\n[url=b]X[/url]");
    struct Probe {
        float x, y;
        const char16_t* url;
        const char16_t* key;
    };
    const Probe probes[] = {
        {100 + 1, -1, u"http://a", u""}, {100 + 19, -19, u"http://a", u""},
        {100 + 21, -5, u"", u""},        {100 + 41, -5, u"", u"k7"},
        {100 + 59, -5, u"", u"k7"},      {100 + 61, -5, u"", u""},
        {100 + 5, -25, u"b", u""},       {100 + 5, 1, u"", u""},
        {100 + 5, -49, u"", u""},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_TRUE(l->urlAt({p.x, p.y, 0}) == p.url);
        EXPECT_TRUE(l->keyAt({p.x, p.y, 0}) == p.key);
    }
}

}  // namespace
