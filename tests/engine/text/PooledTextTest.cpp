#include "engine/text/PooledText.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

using engine::text::PooledText;
using engine::text::TextPool;

std::span<const std::uint8_t> textBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PooledText, TextsOfOnePoolShareABlockAndOutliveIt) {
    std::vector<PooledText> kept;
    {
        TextPool pool;
        const PooledText a = pool.make(u"first", 1000);
        const PooledText b = pool.make(u"second", 1000);
        EXPECT_EQ(b.data(), a.data() + a.size());  // one block, back to back
        kept.push_back(a);
        kept.push_back(b);
    }
    // The pool and the originals are gone; the copies hold the block.
    EXPECT_EQ(kept[0], u"first");
    EXPECT_EQ(kept[1], u"second");
    kept.erase(kept.begin());
    EXPECT_EQ(kept[0], u"second");
}

TEST(PooledText, AFullBlockIsLeftToItsTextsAndALargeTextGetsItsOwn) {
    TextPool pool;
    const PooledText small = pool.make(u"ab", 4);  // the smallest block
    const std::u16string big(TextPool::kMaxBlockUnits / 4, u'x');
    const PooledText large = pool.make(big, 0);
    const PooledText next = pool.make(u"cd", 4);
    EXPECT_EQ(large, big);
    // The large text did not take the shared block's room.
    EXPECT_EQ(next.data(), small.data() + small.size());

    std::vector<PooledText> many;
    for (int i = 0; i < 200; ++i) many.push_back(pool.make(u"0123456789", 0));
    pool.release();
    for (const PooledText& t : many) EXPECT_EQ(t, u"0123456789");
    EXPECT_EQ(small, u"ab");

    // Texts gone before their pool: the pool's release frees the block (the leak checker watches).
    TextPool shortLived;
    { const PooledText gone = shortLived.make(u"gone", 4); }
    shortLived.release();
}

TEST(PooledText, DecodesLikeTheEngineConverters) {
    struct Case {
        const char* name;
        std::string utf8;
    };
    const Case cases[] = {
        {"ascii", "Sword of Dawn"},
        {"cjk", "\xe5\x8b\x87\xe8\x80\x85"},
        {"four-byte", "a\xf0\x9f\x98\x80z"},
        {"cut sequence", "ab\xe5\x8b"},
        {"stray continuation", "\x80x"},
        {"overlong", "\xc0\xaf"},
        {"surrogate", "\xed\xa0\x80"},
        {"ascii runs around letters", "Lightning blade, \xe5\x8b\x87\xe8\x80\x85 of the north wind"},
        {"bad byte after a long ascii run", "abcdefghijklmnopq\xff"},
        {"four-byte after eight ascii", "abcdefgh\xf0\x9f\x98\x80"},
        {"large letters text",
         [] {
             std::string s;
             for (int i = 0; i < 3000; ++i) s += "\xe5\x8b\x87";
             return s;
         }()},
        {"large text cut at its end",
         [] {
             std::string s(5000, 'x');
             s += "\xe5\x8b";
             return s;
         }()},
    };
    // One pool for all, so that most texts are decoded into the room left by the one before, and an ill-formed
    // one, partly written there before it is mended, must spoil none of those handed out.
    TextPool pool;
    std::vector<std::pair<PooledText, std::u16string>> made;
    for (const Case& c : cases) {
        made.emplace_back(pool.fromUtf8(textBytes(c.utf8), 64), engine::text::toUtf16(c.utf8));
        EXPECT_EQ(made.back().first, made.back().second) << c.name;
    }
    const std::string utf16[] = {std::string("a\0b\0", 4),
                                 std::string("\x00\xd8z\0", 4),
                                 std::string("a\0b", 3),
                                 std::string("x\0\x3d\xd8\x00\xde", 6),
                                 std::string("\x00\xdc\x00\xd8", 4),
                                 std::string("0\0"
                                             "1\0"
                                             "2\0"
                                             "3\0"
                                             "4\0"
                                             "5\0",
                                             12)};
    for (const std::string& bytes : utf16) {
        made.emplace_back(pool.fromUtf16Le(textBytes(bytes), 64), engine::text::fromUtf16Le(textBytes(bytes)));
        EXPECT_EQ(made.back().first, made.back().second);
    }
    EXPECT_TRUE(pool.fromUtf8({}, 64).empty());
    EXPECT_TRUE(pool.fromUtf16Le({}, 64).empty());
    for (const auto& [text, expected] : made) EXPECT_EQ(text, expected);
}

TEST(PooledText, BehavesAsAValueText) {
    const PooledText empty;
    EXPECT_STREQ(reinterpret_cast<const char*>(empty.data()), "");  // never null
    EXPECT_EQ(empty, u"");

    PooledText a = u"abc";
    const PooledText b = std::u16string(u"abc");
    EXPECT_EQ(a, b);
    EXPECT_LT(a, u"abd");
    EXPECT_EQ(std::u16string_view(a).substr(1), u"bc");
    EXPECT_EQ(std::hash<PooledText>{}(a), std::hash<std::u16string_view>{}(u"abc"));
    std::unordered_set<PooledText> set{a};
    EXPECT_TRUE(set.contains(b));

    PooledText moved = std::move(a);
    EXPECT_EQ(moved, u"abc");
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): moved-from texts are empty
    PooledText& same = moved;
    moved = same;  // self-assignment keeps the text
    EXPECT_EQ(moved, u"abc");
}

}  // namespace
