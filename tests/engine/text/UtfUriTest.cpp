/*
 * Checks the text converters and the URI escaping built for the same string types. Decoding is
 * lenient: ill-formed input does not fail but yields U+FFFD, and the tables fix how many
 * replacements a bad sequence gives. The ASCII helpers must leave other letters alone. URI
 * escaping works on UTF-8 bytes and comes in two strengths, one that keeps the structure of a
 * whole URI and one that escapes a single piece of data.
 */
#include "engine/text/Uri.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine::text {
namespace {

TEST(UtfTest, Utf8RoundTripAndLenientDecoding) {
    const std::string text = "a\xC3\xA9\xE3\x83\x90\xF0\x9F\x98\x80";  // a é バ 😀
    const std::u16string wide = toUtf16(text);
    EXPECT_EQ(wide, u"aéバ😀");
    ASSERT_EQ(wide.size(), 5u);  // the 4-byte sequence is a surrogate pair
    // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give 0xD83D and its low ten bits,
    // 0x200, give 0xDE00.
    EXPECT_EQ(wide[3], 0xD83D);
    EXPECT_EQ(wide[4], 0xDE00);
    EXPECT_EQ(toUtf8(wide), text);

    struct Case {
        const char* bytes;
        const char16_t* expected;
    };
    // A cut-off sequence that was valid so far gives one replacement, as E3 83 does. Where the
    // second byte is already impossible, as A0 is after ED, each byte gives its own, hence three
    // for ED A0 80.
    const Case cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\x80z", u"a\uFFFDz"},
        {"\xC3", u"\uFFFD"},                                // truncated at the end
        {"\xE3\x83z", u"\uFFFDz"},                          // truncated three-byte sequence: one replacement
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x98", u"\uFFFD"},
        {"\xF0\x9F\x98\x80\x80", u"😀\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(toUtf16(c.bytes), c.expected) << c.bytes;

    // Lone surrogates never reach UTF-8.
    const std::u16string lone = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    // EF BF BD is U+FFFD in UTF-8. The literal is split before 'b' because 'b' is a hex digit and
    // would otherwise be read as part of the \xBD escape.
    EXPECT_EQ(toUtf8(lone),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xDBFF))), "\xEF\xBF\xBD");
}

TEST(UtfTest, Utf16LittleEndian) {
    const std::vector<std::uint8_t> bytes = toUtf16Le(u"Aバ😀");
    const std::vector<std::uint8_t> expected = {0x41, 0x00, 0xD0, 0x30, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(bytes, expected);  // no BOM
    EXPECT_EQ(fromUtf16Le(bytes), u"Aバ😀");
    // A leading byte order mark is not stripped; it stays in the text as U+FEFF. The explicit
    // length is needed because the literal contains a zero byte.
    EXPECT_EQ(fromUtf16Le(std::string_view("\xFF\xFE"
                                           "A\0",
                                           4)),
              u"\uFEFFA");
    // An odd byte at the end is half a unit and becomes one replacement.
    EXPECT_EQ(fromUtf16Le(std::string_view("A\0B", 3)), u"A\uFFFD");
    EXPECT_EQ(fromUtf16Le(std::string_view("\x00\xD8"
                                           "A\0",
                                           4)),
              u"\uFFFDA");
    EXPECT_EQ(fromUtf16Le(std::string_view("\x00\xDC", 2)), u"\uFFFD");
    EXPECT_EQ(fromUtf16Le(std::span<const std::uint8_t>()), u"");
}

TEST(UtfTest, AsciiHelpers) {
    EXPECT_EQ(trimAsciiSpace(u" \t x y \r\n"), u"x y");
    EXPECT_EQ(trimAsciiSpace(std::string_view("  ")), "");
    EXPECT_EQ(asciiLower(u"AbC-Ä"), u"abc-Ä");
    EXPECT_EQ(asciiUpper(u"abc-ä"), u"ABC-ä");
    EXPECT_TRUE(equalsIgnoreAsciiCase(u"Content-Type", u"content-TYPE"));
    EXPECT_FALSE(equalsIgnoreAsciiCase(u"abc", u"abcd"));
    // A byte outside ASCII is replaced, not taken as Latin-1 or as the start of a UTF-8 sequence.
    EXPECT_EQ(fromAscii("ok\xC3"), u"ok\uFFFD");
    std::u16string s;
    appendCodePoint(s, 0x1F600);
    appendCodePoint(s, 0x110000);
    EXPECT_EQ(s, u"😀\uFFFD");
}

TEST(UriTest, EscapeUri) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Scheme and host are lower-cased, but user info, path, query and fragment keep their case. A
    // '%' followed by two hex digits is kept as an escape; otherwise it becomes %25, so "%4" turns
    // into "%254" and "%zz" into "%25zz".
    const Case cases[] = {
        {"HTTP://Example.COM", "http://example.com/"},
        {"https://Example.com?q=1", "https://example.com/?q=1"},
        {"https://User:Pw@Host.Example:8080/A B/c?x=1 2&y=%41#Frag",
         "https://User:Pw@host.example:8080/A%20B/c?x=1%202&y=%41#Frag"},
        {"http://h/100%", "http://h/100%25"},
        {"http://h/%4", "http://h/%254"},
        {"http://h/%zz%2f", "http://h/%25zz%2f"},
        {"http://h/\xE3\x83\x90?n=\xC3\xA9", "http://h/%E3%83%90?n=%C3%A9"},
        {"http://h/a\"b<c>{d}|e\\f^g`", "http://h/a%22b%3Cc%3E%7Bd%7D%7Ce%5Cf%5Eg%60"},
        {"http://h/:@!$&'()*+,;=-._~[]", "http://h/:@!$&'()*+,;=-._~[]"},
        {"http://[::1]:80/x", "http://[::1]:80/x"},
        {"http://[FE80::1]/", "http://[fe80::1]/"},
        {"MAILTO:Someone@Example.com", "mailto:Someone@Example.com"},
        {"path/to file", "path/to%20file"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeUri(std::string_view(c.in)), c.out) << c.in;
    // Already escaped text is left alone.
    const std::string once = escapeUri(std::string_view("http://h/a b%"));
    EXPECT_EQ(escapeUri(once), once);
    EXPECT_EQ(escapeUri(u"http://H/バ"), "http://h/%E3%83%90");
}

TEST(UriTest, EscapeDataString) {
    // Unlike escapeUri, this also escapes '&', '=' and '/', so the data cannot be mistaken for URI
    // structure.
    EXPECT_EQ(escapeDataString(std::string_view("a b&c=d/é~")), "a%20b%26c%3Dd%2F%C3%A9~");
    EXPECT_EQ(escapeDataString(u"名"), "%E5%90%8D");
}

}  // namespace
}  // namespace engine::text
