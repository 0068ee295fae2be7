/*
 * Checks the regular expression class: positions and lengths count UTF-16 code units, a missing
 * match or group is reported as a value, and replacement templates refer to groups by number or
 * name. A pattern that does not compile still gives a usable object, which matches nothing and
 * leaves the text unchanged on replace. Where warnings are counted, the LogCapture is created
 * before the pattern, so that it also sees lines logged during construction.
 */
#include "engine/text/Regex.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

TEST(RegexTest, MatchSearchAndFindAllUseUtf16Indexes) {
    const Regex number(u"(\\d+)-(\\d+)?");
    ASSERT_TRUE(number.valid()) << number.error();
    EXPECT_EQ(number.groupCount(), 2);

    // "𝐀" is a surrogate pair: two units before the match.
    const std::u16string input = u"𝐀x12-34 y5-";
    const auto first = number.search(input);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->index, 3);
    EXPECT_EQ(first->length, 5);
    EXPECT_EQ(first->value, u"12-34");
    EXPECT_EQ(first->group(1).value, u"12");
    EXPECT_EQ(first->group(2).index, 6);
    // A group number past groupCount() gives an unmatched group rather than an error.
    EXPECT_FALSE(first->group(7).matched());

    const auto all = number.findAll(input);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].index, 10);
    EXPECT_EQ(all[1].value, u"5-");
    EXPECT_FALSE(all[1].group(2).matched());
    EXPECT_EQ(all[1].group(2).index, -1);

    // Unit 4 is the '2' of "12", so the match begins there. Below, 12 is the length of the input,
    // a start with nothing left to match, while -1 and 99 lie outside it.
    EXPECT_EQ(number.search(input, 4)->value, u"2-34");
    EXPECT_FALSE(number.search(input, 12));
    EXPECT_FALSE(number.search(input, -1));
    EXPECT_FALSE(number.search(input, 99));

    EXPECT_TRUE(number.match(u"12-34"));
    EXPECT_FALSE(number.match(u"12-34 "));
    EXPECT_TRUE(Regex(u"^ｶﾞ.$").match(u"ｶﾞ𝐀"));  // '.' takes a whole surrogate pair
}

TEST(RegexTest, OptionsAndNamedGroups) {
    EXPECT_TRUE(Regex(u"abc", RegexOptions::IgnoreCase).match(u"ABC"));
    EXPECT_FALSE(Regex(u"abc").match(u"ABC"));
    EXPECT_EQ(Regex(u"^b$", RegexOptions::Multiline).findAll(u"a\nb\nc").size(), 1u);
    EXPECT_TRUE(Regex(u"a.b", RegexOptions::Singleline).match(u"a\nb"));
    EXPECT_FALSE(Regex(u"a.b").match(u"a\nb"));
    EXPECT_TRUE(Regex(u"a b # comment", RegexOptions::IgnorePatternWhitespace).match(u"ab"));

    const Regex named(u"(?<key>\\w+)=(?<value>\\w*)");
    EXPECT_EQ(named.groupNumber(u"value"), 2);
    EXPECT_EQ(named.groupNumber(u"missing"), -1);
    EXPECT_EQ(named.replace(u"a=1, b=2", u"${value}:${key}"), u"1:a, 2:b");
}

TEST(RegexTest, Replace) {
    const Regex word(u"(\\w)(\\w*)");
    EXPECT_EQ(word.replace(u"hello big world", u"$2$1"), u"elloh igb orldw");
    EXPECT_EQ(word.replace(u"hello big world", u"[$&]", 2), u"[hello] [big] world");
    // "$$" gives one dollar sign, which leaves the 1 after it as plain text. References to groups
    // that do not exist, and a dollar sign that starts no reference, are copied as written.
    EXPECT_EQ(word.replace(u"ab", u"$$1 ${1} $9 ${9} $x $"), u"$1 a $9 ${9} $x $");
    EXPECT_EQ(word.replace(u"ab", u"$10"), u"a0");  // the longest group number that exists
    // x* matches the empty string at 0, 1 and 2. After an empty match the search has to step
    // forward, or it would find the same one again.
    EXPECT_EQ(Regex(u"x*").replace(u"ab", u"-"), u"-a-b-");
    EXPECT_EQ(word.replace(u"no match here!", [](const RegexMatch& m) { return std::u16string(1, m.value[0]); }),
              u"n m h!");
    EXPECT_EQ(Regex(u"[<>]").replace(u"<b>", u""), u"b");
}

TEST(RegexTest, BadPatternsAreErrorValues) {
    test::LogCapture log;
    const Regex bad(u"(unclosed");
    EXPECT_FALSE(bad.valid());
    // ICU's regular expression error names start with this prefix, so the text must carry the
    // library's error name.
    EXPECT_NE(bad.error().find("U_REGEX"), std::string::npos) << bad.error();
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_FALSE(bad.match(u"(unclosed"));
    EXPECT_FALSE(bad.search(u"x"));
    EXPECT_TRUE(bad.findAll(u"x").empty());
    EXPECT_EQ(bad.replace(u"keep", u"x"), u"keep");
    EXPECT_EQ(bad.groupCount(), 0);

    const Regex copy = bad;
    EXPECT_FALSE(copy.valid());
    Regex good(u"a");
    Regex moved = std::move(good);
    Regex assigned(u"z");
    assigned = moved;
    EXPECT_TRUE(moved.match(u"a"));
    EXPECT_TRUE(assigned.match(u"a"));
}

TEST(RegexTest, RunawayMatchIsAbandoned) {
    test::LogCapture log;
    // The 64 letters can be split between the two nested repeats in 2^63 ways, and the final '!'
    // makes '$' fail for all of them, so plain backtracking would not finish in useful time.
    const Regex evil(u"(a+)+$");
    std::u16string input(64, u'a');
    input.push_back(u'!');
    EXPECT_FALSE(evil.search(input));
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine::text
