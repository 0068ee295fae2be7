/*
 * Checks how UTF-16 text is folded, compared, searched and normalised, with literal inputs and
 * expected results. The comparison rows pin which differences an option hides and which it must
 * leave visible. The search tests then rely on the same folding while demanding positions and
 * lengths in units of the unfolded source, which is where folding that changes length could go
 * wrong.
 */
#include "engine/text/Culture.h"

#include "engine/text/Utf.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

// The number is written out on purpose: the first expectation below ties it to three named flags,
// so renumbering those enumerators fails here.
constexpr CompareOptions Game = static_cast<CompareOptions>(25);

TEST(CultureTest, FoldingOptions) {
    EXPECT_EQ(Game, CompareOptions::IgnoreCase | CompareOptions::IgnoreKanaType | CompareOptions::IgnoreWidth);

    struct Case {
        const char16_t* a;
        const char16_t* b;
        CompareOptions options;
        bool equal;
    };
    // Many rows come in pairs, one where the option hides a difference and one where it must not.
    // Width folding alone makes ＡＢＣ equal ABC but not abc, and a voiced kana never equals its
    // unvoiced form unless IgnoreNonSpace is given.
    const Case cases[] = {
        {u"ﾊﾞ", u"バ", CompareOptions::IgnoreWidth, true},
        {u"ﾊﾟﾝ", u"パン", CompareOptions::IgnoreWidth, true},
        {u"ﾊﾞ", u"バ", CompareOptions::None, false},
        {u"ﾊﾞ", u"ハ", CompareOptions::IgnoreWidth, false},
        {u"ＡＢＣ１２３", u"ABC123", CompareOptions::IgnoreWidth, true},
        {u"ＡＢＣ", u"abc", CompareOptions::IgnoreWidth, false},
        {u"ＡＢＣ", u"abc", Game, true},
        {u"ひらがな", u"ヒラガナ", CompareOptions::IgnoreKanaType, true},
        {u"ひらがな", u"ヒラガナ", CompareOptions::IgnoreCase, false},
        {u"ひらがな", u"ﾋﾗｶﾞﾅ", Game, true},
        {u"ゔ", u"ヴ", CompareOptions::IgnoreKanaType, true},
        {u"Hello", u"hELLO", CompareOptions::IgnoreCase, true},
        {u"Hello", u"hELLO", CompareOptions::None, false},
        {u"ΣΑΣ", u"σας", CompareOptions::IgnoreCase, true},
        {u"Straße", u"STRASSE", CompareOptions::IgnoreCase, false},  // simple folding keeps ß
        {u"café", u"cafe", CompareOptions::IgnoreNonSpace, true},
        {u"ガ", u"カ", CompareOptions::IgnoreNonSpace, true},
        {u"a-b c!", u"abc", CompareOptions::IgnoreSymbols, true},
        {u"", u"", Game, true},
        {u"\U0001D400", u"\U0001D400", Game, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equals(c.a, c.b, c.options), c.equal) << toUtf8(c.a) << " vs " << toUtf8(c.b);
    }
    EXPECT_EQ(fold(u"ｶﾞｷﾞ", CompareOptions::IgnoreWidth), u"ガギ");
    // The base is already full-width hiragana and only the voicing mark is half-width, yet the two
    // still join into one character.
    EXPECT_EQ(fold(u"かﾞ", CompareOptions::IgnoreWidth), u"が");
}

TEST(CultureTest, IndexOfReturnsSourceIndexesWhenFoldingChangesLengths) {
    // Each half-width voiced kana is two source units that fold to one.
    const std::u16string source = u"ﾊﾞﾊﾞｶﾞｷﾞABC";
    int length = 0;
    // Units 0-1 and 2-3 hold the two ﾊﾞ and 4-5 hold ｶﾞ, so the match is at 4 with length 2,
    // although the folded text has it at index 2.
    EXPECT_EQ(indexOf(source, u"ガ", 0, Game, &length), 4);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(indexOf(source, u"がぎ", 0, Game, &length), 4);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(indexOf(source, u"abc", 0, Game, &length), 8);
    EXPECT_EQ(length, 3);
    // Index 1 is the voicing mark of the first ﾊﾞ. A search from there must not match half a
    // character, so it finds the second pair at 2; from 3 no whole pair is left.
    EXPECT_EQ(indexOf(source, u"ば", 1, Game), 2);
    EXPECT_EQ(indexOf(source, u"ば", 3, Game), -1);
    EXPECT_EQ(lastIndexOf(source, u"ば", Game, &length), 2);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(lastIndexOf(source, u"ﾊﾞ", Game), 2);
    EXPECT_EQ(lastIndexOf(source, u"x", Game), -1);

    // A match must start and end on source characters: ハ is not found inside ﾊﾞ, nor ﾊ inside バ.
    EXPECT_EQ(indexOf(u"ﾊﾞ", u"ハ", 0, Game), -1);
    EXPECT_EQ(indexOf(u"バ", u"ﾊ", 0, Game), -1);
    EXPECT_EQ(indexOf(u"ﾊﾞﾊ", u"ハ", 0, Game), 2);
    // A full-width form that folds to two units is matched whole or not at all.
    EXPECT_EQ(indexOf(u"x\uFFE3y", u" ", 0, CompareOptions::IgnoreWidth), -1);

    // An empty pattern matches at the start index itself, even at the end of the text (3). A start
    // outside 0 to 3 gives -1 instead of being clamped.
    EXPECT_EQ(indexOf(u"abc", u"", 2, Game), 2);
    EXPECT_EQ(indexOf(u"abc", u"b", -1, Game), -1);
    EXPECT_EQ(indexOf(u"abc", u"b", 4, Game), -1);
    EXPECT_EQ(indexOf(u"abc", u"", 3, Game), 3);
    EXPECT_EQ(indexOf(u"aXbx", u"x", 2, CompareOptions::None), 3);
    // Ignored symbols inside a match count towards its length: the two-unit pattern covers all
    // four units of "a, b".
    EXPECT_EQ(indexOf(u"a, b", u"ab", 0, CompareOptions::IgnoreSymbols, &length), 0);
    EXPECT_EQ(length, 4);
}

TEST(CultureTest, StartsAndEndsWith) {
    EXPECT_TRUE(startsWith(u"ﾊﾞｶﾞ", u"ば", Game));
    EXPECT_FALSE(startsWith(u"ﾊﾞｶﾞ", u"は", Game));
    // The prefix is held to the same whole-character rule as indexOf: ﾊ folds to ハ, which is not
    // the first character of バカ.
    EXPECT_FALSE(startsWith(u"バカ", u"ﾊ", Game));
    EXPECT_TRUE(startsWith(u"Quest", u"QU", CompareOptions::IgnoreCase));
    EXPECT_TRUE(startsWith(u"x", u"", Game));
    EXPECT_FALSE(startsWith(u"", u"x", Game));
    EXPECT_TRUE(endsWith(u"ﾊﾞｶﾞ", u"が", Game));
    EXPECT_FALSE(endsWith(u"ab", u"xab", Game));
}

TEST(CultureTest, NormalisationAndLowerCase) {
    EXPECT_EQ(nfkc(u"①"), u"1");
    EXPECT_EQ(nfkc(u"ＡＢＣ"), u"ABC");
    EXPECT_EQ(nfkc(u"ｶﾞ"), u"ガ");
    EXPECT_EQ(nfkc(u"㍿"), u"株式会社");
    EXPECT_EQ(nfkc(u""), u"");
    // Lowercasing may lengthen the text and depends on position: İ becomes i plus a combining dot,
    // and a Σ that ends a word becomes ς, not σ.
    EXPECT_EQ(toLowerRoot(u"ÀBC İ ΣΑΣ"), u"àbc i̇ σας");
    // Case changes but width does not, unlike nfkc above.
    EXPECT_EQ(toLowerRoot(u"ＡＢＣ"), u"ａｂｃ");
}

}  // namespace
}  // namespace engine::text
