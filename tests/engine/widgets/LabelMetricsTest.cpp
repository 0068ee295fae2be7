/*
 * Checks how label text is measured, wrapped, shrunk, clamped, placed and parsed for markup. Most
 * tests run without a font, where a fallback rule gives narrow glyphs half the font size and wide
 * glyphs the whole of it, so that expected sizes can be worked out by hand. The font fixture loads
 * real advances instead and is skipped when the font is not installed. Labels are read straight
 * after their setters, with no frame stepped, so these tests also require that measurements are
 * current on return. The later tests go from text to styled runs, and from a point to the link or
 * key drawn under it.
 */
#include "engine/render/Font.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Geometry.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LabelMetrics.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using engine::Label;
using engine::Overflow;

// One row of the table below, filled by position: a new field belongs at the end with a default,
// or the existing rows shift their meaning. Width and height are the size set on the label before
// its text, not the expected result.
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
    // When on, a backslash followed by the letter n breaks the line as a real line feed does. When
    // off, both characters are measured as glyphs.
    bool escapedNewlines = true;
    int effectiveSize = 0;  // fontSize when 0
};

// The engine is started without loadFont, which is what makes the fallback widths apply. With a
// proportional font nearly every width in the table would differ.
TEST(LabelMetricsTest, TextsToPrintedSizes) {
    engine::testkit::TestEngine t;
    // At size 24 a narrow glyph is 12 wide and a wide one 24, and n lines are 24n + 4(n - 1) high:
    // 52 for two, 80 for three. A space at a wrap is dropped from the printed width, so "AB CD" in
    // 40 prints 24 wide. Shrinking goes by whole sizes: eight narrow glyphs fit 48 at size 12, 6
    // each. At the floor of 1 they are half a unit each, two to a line, so four lines are 4 + 3 *
    // 4 = 16 high, which overflows the box.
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
        // spacingY is fixed at 4 for the whole table; the expected heights include it between
        // lines but not after the last one.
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
        // Processed text still holds its markup tags, so a row without its own value expects the
        // input back unchanged. The rows that give one are those where clamping or the line limit
        // cuts the text.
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
        // ResizeFreely replaces both dimensions with the printed size, rounded up to whole units,
        // while ResizeHeight keeps the given width because that is what it wraps at. Shrinking and
        // clamping take the box as given, so no size is compared for them.
        if (c.overflow == Overflow::ResizeFreely) {
            EXPECT_EQ(l->width(), static_cast<int>(std::ceil(c.printedW)));
            EXPECT_EQ(l->height(), static_cast<int>(std::ceil(c.printedH)));
        } else if (c.overflow == Overflow::ResizeHeight) {
            EXPECT_EQ(l->width(), c.width);
            EXPECT_EQ(l->height(), static_cast<int>(std::ceil(c.printedH)));
        }
    }
}

// The client's font: advances as the font file draws them. The golden numbers are those of the font scripts/setup
// installs; the other cases hold for any proportional font.
class LabelFontMetricsTest : public ::testing::Test {
protected:
    LabelFontMetricsTest() : t([](engine::EngineConfig& c) { c.loadFont = true; }) {}
    // Skipping here also keeps the test body from running, so no test meets the null root that an
    // early return leaves behind.
    void SetUp() override {
        if (!engine::render::installedFont()) GTEST_SKIP() << "the client's font is not installed (scripts/setup)";
        root = engine::scene::createObject("root");
        root->addComponent<engine::Panel>();
    }
    // Every label gets the same name and parent, so callers keep the returned pointer instead of
    // finding the label by name. The font size of 24 and line spacing of 4 match the fallback
    // table, so the two sets of results can be compared.
    Label* label(std::u16string text, Overflow overflow, int width, int height) {
        Label* l = engine::scene::createObject("l", root)->addComponent<Label>();
        l->setOverflow(overflow);
        l->setFontSize(24);
        l->setSpacingY(4);
        l->setSize(width, height);
        l->setText(std::move(text));
        return l;
    }
    // The engine is built in the constructor's initialiser, before SetUp creates the first scene
    // object.
    engine::testkit::TestEngine t;
    engine::SceneObject* root = nullptr;
};

// These numbers belong to one particular font file: installing another font means measuring them
// again, while the comparisons in the next test can stay as they are.
TEST_F(LabelFontMetricsTest, GoldenSizesOfTheShippedFont) {
    struct Case {
        const char* name;
        std::u16string text;
        Overflow overflow;
        int width, height;
        float printedW;
        int lines;
        int effectiveSize;
    };
    // ABCD prints 3865 / 64 = 60.39 wide, so the label becomes 61, where the fallback rule would
    // give 48. One i at size 24 advances 398 / 64, so eight need 49.75 and miss the 48 wide box.
    // At size 23 they need 3048 / 64 = 47.63 and fit, which is why 23 is the expected size.
    const Case cases[] = {
        // Advances in 1/64 pixel at size 24.
        {"Latin capitals", u"ABCD", Overflow::ResizeFreely, 0, 0, 3865.0f / 64, 1, 24},
        {"an ideograph is its em", u"中", Overflow::ResizeFreely, 0, 0, 24, 1, 24},
        {"a code point the font lacks takes the fallback rule", u"\U0001F600", Overflow::ResizeFreely, 0, 0, 24, 1, 24},
        {"zero-width characters stay zero", u"i\u200Bi\uFEFF", Overflow::ResizeFreely, 0, 0, 796.0f / 64, 1, 24},
        {"shrinkContent: the largest size at which eight i fit 48", u"iiiiiiii", Overflow::ShrinkContent, 48, 24,
         3048.0f / 64, 1, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* l = label(c.text, c.overflow, c.width, c.height);
        EXPECT_FLOAT_EQ(l->printedSize().x, c.printedW);
        EXPECT_EQ(l->lineCount(), c.lines);
        EXPECT_EQ(l->effectiveFontSize(), c.effectiveSize);
        if (c.overflow == Overflow::ResizeFreely) {
            EXPECT_EQ(l->width(), static_cast<int>(std::ceil(c.printedW)));
        }
    }
}

// Each pair is laid out with the same settings and must differ strictly, so the test fails if the
// loaded font is ignored and both texts fall back to equal widths.
TEST_F(LabelFontMetricsTest, NarrowLettersTakeLessRoomThanWideOnes) {
    // Each pair is the same length in code points, so the fallback rule gives both the same numbers.
    struct Case {
        const char* name;
        std::u16string narrow, wide;
        Overflow overflow;
        int width, height;
    };
    const Case cases[] = {
        {"il is narrower than mw", u"il", u"mw", Overflow::ResizeFreely, 0, 0},
        {"a sentence reads proportional", u"Hit effects in battle", u"MWMWMWMWMWMWMWMWMWMWM", Overflow::ResizeFreely, 0,
         0},
        {"the wrap moves: narrow words share a line", u"iiii iiii", u"mmmm mmmm", Overflow::ResizeHeight, 100, 0},
        {"shrinkContent keeps a larger size for narrow text", u"iiiiiiii", u"mmmmmmmm", Overflow::ShrinkContent, 48,
         24},
        {"clampContent keeps more of narrow text", u"iiii iiii iiii iiii", u"mmmm mmmm mmmm mmmm",
         Overflow::ClampContent, 100, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Label* n = label(c.narrow, c.overflow, c.width, c.height);
        const Label* w = label(c.wide, c.overflow, c.width, c.height);
        // Each overflow mode shows the difference in another quantity: the free width, the number
        // of lines, the size shrunk to, or the amount of text kept.
        switch (c.overflow) {
            case Overflow::ResizeFreely:
                EXPECT_LT(n->printedSize().x, w->printedSize().x);
                EXPECT_LT(n->width(), w->width());
                break;
            case Overflow::ResizeHeight:
                // By the fallback rule both texts would need 9 * 12 = 108 and wrap at 100. Real
                // advances put the narrow one on a single line and still wrap the wide one.
                EXPECT_EQ(n->lineCount(), 1);
                EXPECT_EQ(w->lineCount(), 2);
                EXPECT_LT(n->height(), w->height());
                break;
            case Overflow::ShrinkContent:
                EXPECT_GT(n->effectiveFontSize(), w->effectiveFontSize());
                EXPECT_LE(n->printedSize().x, 48.0f);
                EXPECT_LE(w->printedSize().x, 48.0f);
                break;
            case Overflow::ClampContent:
                // The box is one line high, so whatever wraps to a second line is cut. The wide
                // text has to lose some of its end; the narrow one only has to keep more.
                EXPECT_GT(n->processedText().size(), w->processedText().size());
                EXPECT_LT(w->processedText().size(), c.wide.size());
                break;
        }
    }
}

// The first glyph of each text lies inside a link, so one quad serves to check both where the text
// is drawn and where it can be hit.
TEST(LabelMetricsTest, ThePrintedBlockSitsByThePivot) {
    engine::testkit::TestEngine t;
    engine::SceneObject* root = engine::scene::createObject("root");
    root->addComponent<engine::Panel>();
    struct Case {
        const char* name;
        engine::Pivot pivot;
        std::u16string text;
        Overflow overflow;
        int fontSize;
        float top;  // of the first line's glyph boxes, in the label's own units
    };
    // Every label is 200 x 100 at the origin, so its rectangle's top edge is 0 (top pivots), 50 (middle) or 100
    // (bottom); spacingY is 4.
    const Case cases[] = {
        {"top pivots hang the block from the top edge", engine::Pivot::TopLeft, u"[url=u]AB[/url]",
         Overflow::ClampContent, 24, 0},
        {"middle pivots centre one line", engine::Pivot::Left, u"[url=u]AB[/url]", Overflow::ClampContent, 24, 12},
        {"middle pivots centre several lines", engine::Pivot::Center, u"[url=u]A[/url]\nB\nC", Overflow::ClampContent,
         24, 40},
        {"the room left is split on whole units", engine::Pivot::Center, u"[url=u]AB[/url]", Overflow::ClampContent, 25,
         13},
        {"bottom pivots stand the block on the bottom edge", engine::Pivot::Bottom, u"[url=u]A[/url]\nB",
         Overflow::ClampContent, 24, 52},
        // 78 narrow glyphs need 5 lines at 24 and 21, and 4 lines (92 high) at 20.
        {"a shrunk text is placed at its own size", engine::Pivot::BottomRight,
         u"[url=u]AB[/url]" + std::u16string(76, u'C'), Overflow::ShrinkContent, 24, 92},
    };
    // The labels and their root stay at the origin without rotation or scale, so local glyph
    // corners can be passed to urlAt, which takes world points, without converting them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* l = engine::scene::createObject(c.name, root)->addComponent<Label>();
        l->setPivot(c.pivot, false);
        l->setOverflow(c.overflow);
        l->setFontSize(c.fontSize);
        l->setSpacingY(4);
        l->setSize(200, 100);
        l->setText(c.text);
        engine::widgets::GeometryBuffer drawn;
        l->fillGeometry(drawn, 1.0f);
        // The check has to stop the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(drawn.glyphs.empty());
        const engine::widgets::GlyphQuad& first = drawn.glyphs.front();
        EXPECT_FLOAT_EQ(first.corners[1].y, c.top);
        // Corner 0 is the bottom left of a glyph and corner 1 the top left, so their distance is
        // the glyph's box height. In the shrunk row that is 20, not the 24 that was set.
        EXPECT_FLOAT_EQ(first.corners[1].y - first.corners[0].y, static_cast<float>(l->effectiveFontSize()));
        // The link's hit box is where its glyph is drawn: just inside the top of the first line, not above it.
        const float x = first.corners[0].x + 1.0f;
        EXPECT_TRUE(l->urlAt({x, c.top - 1.0f, 0}) == u"u");
        EXPECT_TRUE(l->urlAt({x, c.top + 1.0f, 0}).empty());
    }
}

// Three wide glyphs need 72: one line in 200, but two in 50, where only 48 fits. The height must
// follow setWidth itself, with no new text and no frame in between.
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

// Colours nest as a stack: each [-] drops the latest, so d is red again and e is back to the plain
// colour. A new run starts wherever the style changes, and tags leave no text behind, which gives
// nine runs for the ten visible characters.
TEST(LabelMarkupTest, RunsStrippingAndSymbols) {
    engine::testkit::TestEngine t;
    Label* l = engine::scene::createObject("l")->addComponent<Label>();
    l->setText(u"a[ff0000]b[00FF0080]c[-]d[-]e [b]B[/b][url=http://x]L[/url][key=42]K[/key][c][0000FF]C[-][/c]");
    EXPECT_TRUE(l->strippedText() == u"abcde BLKC");
    const std::vector<engine::markup::Run> runs = l->runs();
    // The count must hold before the indexing below, so this check stops the test.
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
    // The index counts characters of the raw text, tags included. Position 1 is the bracket that
    // opens [ff0000], 8 characters long. Position 0 is plain text and position 2 is inside the
    // tag, and neither starts a symbol.
    EXPECT_EQ(l->symbolLengthAt(1), 8u);
    EXPECT_EQ(l->symbolLengthAt(0), 0u);
    EXPECT_EQ(l->symbolLengthAt(2), 0u);
    // With markup off the same string holds no symbols and is one single run, brackets and all.
    l->setMarkup(false);
    EXPECT_EQ(l->symbolLengthAt(1), 0u);
    EXPECT_EQ(l->runs().size(), 1u);
}

// Texts laid out one after another start from the plain style, whatever the one before left open (colours, bold,
// a link) or closed more often than it opened.
TEST(LabelMarkupTest, EachTextStartsFromThePlainStyle) {
    using engine::widgets::TextLayout;
    const engine::widgets::TextSettings settings;
    // Lays out a text into a fresh TextLayout and returns the style of one glyph, counted without
    // tags. As the output is new on each call, any style that leaks between texts must come from
    // state kept inside the layout code.
    const auto styleOf = [&](std::u16string_view text, std::size_t glyph) {
        TextLayout out;
        engine::widgets::layoutText(text, settings, out);
        // A fatal check cannot be used in a lambda that returns a value, so the failure is
        // recorded here and the next line guards the lookup.
        EXPECT_LT(glyph, out.glyphs.size()) << "glyph " << glyph;
        return glyph < out.glyphs.size() ? out.styles.at(out.glyphs[glyph].style) : engine::markup::Style{};
    };
    // The order within each round matters: the earlier text is laid out for its after-effects
    // alone, and the plain text must follow it directly.
    for (const std::u16string_view before :
         {u"[ff0000][00ff00]a", u"[b][i][u][s]a", u"[url=x][key=y][c]a", u"[-][-][/b]a", u"a"}) {
        SCOPED_TRACE(testing::Message() << std::string(before.begin(), before.end()));
        (void)styleOf(before, 0);
        const engine::markup::Style plain = styleOf(u"b", 0);
        EXPECT_TRUE(plain.sameAs(engine::markup::Style{}));
        // One colour pushed after the earlier text's two: its pop falls back to white, not to the earlier green.
        EXPECT_EQ(styleOf(u"[0000ff]c[-]d", 1).color, engine::Color::white);
    }
}

}  // namespace

namespace {

// At size 20 narrow glyphs are 10 wide and the wide one 20: AB covers x 0 to 20, CD 20 to 40 and
// the keyed glyph 40 to 60. The first line covers y 0 to -20 and, after the spacing of 4, the
// second -24 to -44.
TEST(LabelMarkupTest, LinksUnderAPoint) {
    engine::testkit::TestEngine t;
    engine::SceneObject* o = engine::scene::createObject("l");
    // Moved off the origin so that the probes show that points are taken in world space and not in
    // the label's own.
    o->transform().setLocalPosition({100, 0, 0});
    Label* l = o->addComponent<Label>();
    l->setFontSize(20);
    l->setSpacingY(4);
    l->setOverflow(Overflow::ResizeFreely);
    // With a top left pivot the text runs right and down from the label's position, so glyph edges
    // fall on the plain sums of widths and line heights.
    l->setPivot(engine::Pivot::TopLeft, false);
    // "AB" links to a url, "CD" is plain, the wide glyph carries a key; the second line is a url again.
    l->setText(u"[url=http://a]AB[/url]CD[key=k7]中[/key]\n[url=b]X[/url]");
    struct Probe {
        float x, y;
        const char16_t* url;
        const char16_t* key;
    };
    // Most points lie one unit inside or outside an edge: 19 is still in the link and 21 is not,
    // 59 still has the key and 61 does not. The last two lie above the first line and below the
    // second, where neither a link nor a key may be found.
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
