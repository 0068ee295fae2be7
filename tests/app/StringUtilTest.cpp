/*
 * Checks the string helpers against fixed results: digests and ciphers, hex and number parsing,
 * text cutting, folder creation, culture-like search and replace, and colour markup. Most tests
 * walk a table of inputs and expected outputs. Texts are UTF-16 and are turned into UTF-8 bytes
 * before they are hashed or enciphered, so many checks run a text overload and a byte overload
 * against the same value. How a helper fails differs from one to the next (an exception, zero, an
 * empty text or a null optional), and the tables fix which. Search and replace also depend on the
 * comparison settings shared through GData.
 */
#include "app/StringUtil.h"

#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Hex.h"
#include "engine/io/Files.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = StringUtil::Bytes;

// Failure messages and the std::string overloads need UTF-8, while the tables hold UTF-16.
std::string u8(std::u16string_view text) { return engine::text::toUtf8(text); }

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// value() throws on malformed hex, so a mistyped vector stops the test instead of giving a wrong
// key.
Bytes unhex(std::string_view hex) { return engine::codec::hexDecode(hex).value(); }

TEST(StringUtilTest, XorBytesCoversTheAskedPrefix) {
    struct Case {
        std::int32_t size;
        int changed;  // bytes from the start that flip
    };
    // Size 0 means the whole array, a size past the end is cut to the array's 10 bytes, and a
    // negative size changes nothing.
    const Case cases[] = {{4, 4}, {0, 10}, {10, 10}, {11, 10}, {1, 1}, {-1, 0}};
    for (const Case& c : cases) {
        Bytes bytes(10, 0x5A);
        StringUtil::XorBytes(bytes, 0xFF, c.size);
        // 0x5A xor 0xFF is 0xA5; bytes past the prefix must keep their value.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], i < c.changed ? 0xA5 : 0x5A) << "size " << c.size << " @" << i;
        StringUtil::XorBytes(bytes, 0xFF, c.size);
        EXPECT_EQ(bytes, Bytes(10, 0x5A)) << "twice restores, size " << c.size;
    }
    // Size 0 asks for the whole array, which here has no bytes at all.
    Bytes empty;
    StringUtil::XorBytes(empty, 0x11, 0);
    StringUtil::XorBytes(static_cast<Bytes*>(nullptr), 0x11, 0);  // a missing array is ignored
    EXPECT_TRUE(empty.empty());
}

TEST(StringUtilTest, Md5Rfc1321AndItsArgumentRules) {
    // The digests come out as 32 upper-case hex digits, so a comparison with lower-case text would
    // fail.
    const std::pair<const char16_t*, const char16_t*> rfc1321[] = {
        {u"", u"D41D8CD98F00B204E9800998ECF8427E"},
        {u"a", u"0CC175B9C0F1B6A831C399E269772661"},
        {u"abc", u"900150983CD24FB0D6963F7D28E17F72"},
        {u"message digest", u"F96B697D7CB7938D525A2F31AAF161D0"},
        {u"abcdefghijklmnopqrstuvwxyz", u"C3FCD3D76192E4007DFB496CCA67E13B"},
        {u"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         u"57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : rfc1321) {
        EXPECT_EQ(StringUtil::ToMD5(text), digest) << u8(text);
        EXPECT_EQ(StringUtil::GetToMD5(text), digest) << u8(text);
        // A count of 0 stands for the whole array, so the bytes give the same digest as the text.
        EXPECT_EQ(StringUtil::ToMD5(StringUtil::ToUTF8ByteArray(text), 0), digest) << u8(text);
    }
    // The UTF-8 bytes are hashed, without a byte-order mark.
    EXPECT_EQ(StringUtil::ToMD5(u"日本語"), u"00110AF8B4393EF3F72C50BE5B332BEC");
    EXPECT_EQ(StringUtil::GetToMD5(bytesOf("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E")),
              u"00110AF8B4393EF3F72C50BE5B332BEC");

    const Bytes abcdef = bytesOf("abcdef");
    // The first three bytes are "abc", hence the digest of "abc" from the table.
    EXPECT_EQ(StringUtil::ToMD5(abcdef, 3), u"900150983CD24FB0D6963F7D28E17F72");  // the first 3 bytes
    EXPECT_EQ(StringUtil::ToMD5(Bytes{}, 0), u"D41D8CD98F00B204E9800998ECF8427E");
    // A missing array gives 32 zeros, which differs from the digest of an empty one in the line
    // above.
    EXPECT_EQ(StringUtil::ToMD5(static_cast<const Bytes*>(nullptr), 0), std::u16string(32, u'0'));
    EXPECT_EQ(StringUtil::ToMD5(&abcdef, 3), u"900150983CD24FB0D6963F7D28E17F72");
    // Unlike XorBytes, the count is not cut to fit: -1 and 7 for six bytes both throw.
    EXPECT_THROW(StringUtil::ToMD5(abcdef, -1), std::out_of_range);
    EXPECT_THROW(StringUtil::ToMD5(abcdef, 7), std::out_of_range);
}

TEST(StringUtilTest, Sha1Fips180) {
    EXPECT_EQ(StringUtil::ToSHA1Hex(u"abc"), u"A9993E364706816ABA3E25717850C26C9CD0D89D");
    // These 56 bytes leave no room for the padding byte and the 8-byte length in one 64-byte
    // block, so a second block is needed.
    EXPECT_EQ(StringUtil::ToSHA1Hex(u"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              u"84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
    EXPECT_EQ(StringUtil::ToSHA1Hex(Bytes{}), u"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    // A million bytes fill exactly 15625 blocks of 64, so the padding goes into a block of its
    // own.
    EXPECT_EQ(StringUtil::ToSHA1Hex(Bytes(1000000, 'a')), u"34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
    EXPECT_EQ(StringUtil::ToSHA1Hex(u"日本語"), u"C12140A0FFB4E56481B4FE0A7A25040C2EAFA9CA");
}

TEST(StringUtilTest, HmacSha1Rfc2202InBase64) {
    struct Case {
        // The key is text and is encoded as UTF-8, so only units below 0x80 stand for one equal
        // byte; the keys in this table keep to that range.
        std::u16string key;
        Bytes message;
        const char16_t* base64;  // the RFC's digest in standard Base64
    };
    const Case cases[] = {
        // 1: b617318655057264e28bc0b6fb378c8ef146be00
        {std::u16string(20, u'\x0b'), bytesOf("Hi There"), u"thcxhlUFcmTii8C2+zeMjvFGvgA="},
        // 2: effcdf6ae5eb2fa2d27416d5f184df9c259a7c79
        {u"Jefe", bytesOf("what do ya want for nothing?"), u"7/zfauXrL6LSdBbV8YTfnCWafHk="},
        // 4: 4c9007f4026250c6bc8414f9bf50c86c2d7235da
        {u"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
         Bytes(50, 0xcd), u"TJAH9AJiUMa8hBT5v1DIbC1yNdo="},
        // 5: 4c1a03424b55e07fe7f27be1d58bb9324a9a5a04
        {std::u16string(20, u'\x0c'), bytesOf("Test With Truncation"), u"TBoDQktV4H/n8nvh1Yu5MkqaWgQ="},
        // A key longer than the 64-byte block is hashed first.
        {std::u16string(80, u'K'), bytesOf("Test Using Larger Than Block-Size Key - Hash Key First"),
         u"JV2My2tSIhq5LtwqUCXJzkFSfKI="},
    };
    for (const Case& c : cases) {
        const std::u16string signature = StringUtil::ToHMACSHA1Base64(c.message, c.key);
        EXPECT_EQ(signature, c.base64) << u8(c.key);
        // A SHA-1 digest has 20 bytes, and Base64 turns each started group of 3 into 4 characters:
        // 7 groups give 28.
        EXPECT_EQ(signature.size(), 28u);
    }
    // Text and key both as UTF-8.
    EXPECT_EQ(StringUtil::ToHMACSHA1Base64(u"日本語", u"鍵"), u"u8aM9t+27dEguSqG9fJDkcPZiv0=");
    // The text overload must match the first case of the table, which passes the same message as
    // bytes.
    EXPECT_EQ(StringUtil::ToHMACSHA1Base64(u"Hi There", std::u16string(20, u'\x0b')), u"thcxhlUFcmTii8C2+zeMjvFGvgA=");
    // A missing message gives the text "0" and no exception, whatever the key.
    EXPECT_EQ(StringUtil::ToHMACSHA1Base64(static_cast<const Bytes*>(nullptr), u"any key"), u"0");
}

TEST(StringUtilTest, DesCbcVectorsAndLengths) {
    // FIPS 81's CBC example; PKCS#7 adds a whole block after the 24 bytes.
    const Bytes key = unhex("0123456789abcdef");
    const Bytes iv = unhex("1234567890abcdef");
    // The 24 bytes fill three blocks exactly, and the padding still adds a fourth, so 32 bytes
    // come out.
    const std::u16string fips = StringUtil::ToCryptDes(bytesOf("Now is the time for all "), key, iv);
    EXPECT_EQ(fips, u"5cfN3ocr8nxD6TQAjDicD2g3iEmafAX2YsFqJ+T88nc=");
    const Bytes cipher = engine::codec::base64Decode(u8(fips)).value();
    ASSERT_EQ(cipher.size(), 32u);
    // Only the first three blocks belong to the published example; the fourth holds nothing but
    // padding.
    EXPECT_EQ(engine::codec::hexEncodeLower(std::span(cipher).first(24)),
              "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    // Deciphering removes the padding block again, but keeps the text's own final space.
    EXPECT_EQ(StringUtil::FromCryptDes(cipher, key, iv), u"Now is the time for all ");

    // The stored password's cipher, with the shipped key and IV.
    const Secrets defaults;
    struct Case {
        const char16_t* plain;
        const char16_t* base64;
    };
    const Case cases[] = {
        {u"", u"9gKuddEp0jg="},                        // one block: 8 bytes, 12 characters
        {u"pass1234", u"bPWaYKlqtfxtOFscBWUoVw=="},    // 8 bytes give 16: 24 characters
        {u"パスワード", u"BnrDbE+Uxtza7Y5UJw+JcQ=="},  // 15 UTF-8 bytes
    };
    for (const Case& c : cases) {
        // Each password is enciphered and read back through the Base64 text, so the two directions
        // must agree on encoding and padding. The 15-byte one needs a single padding byte and
        // fills 16.
        const std::u16string stored =
            StringUtil::ToCryptDes(c.plain, defaults.PW_DESCRYPT_KEY, defaults.PW_DESCRYPT_IV);
        EXPECT_EQ(stored, c.base64) << u8(c.plain);
        EXPECT_EQ(StringUtil::FromCryptDes(stored, defaults.PW_DESCRYPT_KEY, defaults.PW_DESCRYPT_IV), c.plain);
    }
}

TEST(StringUtilTest, DesRefusesBadKeysAndCiphertexts) {
    // Both have the eight bytes DES asks for, so each call below fails for the one thing it
    // changes.
    const std::u16string key = u"30719645";
    const std::u16string iv = u"41076203";
    // Key and IV are neither cut nor filled up: one character too few or too many is refused.
    EXPECT_THROW(StringUtil::ToCryptDes(u"x", u"3071964", iv), std::invalid_argument);
    EXPECT_THROW(StringUtil::ToCryptDes(u"x", key, u"410762031"), std::invalid_argument);
    // The length is counted in bytes, not characters: seven digits and an é, which takes two
    // bytes, make nine.
    EXPECT_THROW(StringUtil::ToCryptDes(u"x", u"3071964é", iv), std::invalid_argument);  // 9 UTF-8 bytes
    // The ciphertext is one whole block, so the empty key alone causes the refusal.
    EXPECT_THROW(StringUtil::FromCryptDes(u"9gKuddEp0jg=", u"", iv), std::invalid_argument);
    EXPECT_THROW(StringUtil::FromCryptDes(u"not base64!", key, iv), std::invalid_argument);
    // Valid Base64 is not enough: the decoded length must be a multiple of the 8-byte block.
    EXPECT_THROW(StringUtil::FromCryptDes(u"AAAAAAA=", key, iv), std::invalid_argument);  // 5 bytes
    // Even an empty text enciphers to one block of padding, so an empty ciphertext can never be a
    // valid one.
    EXPECT_THROW(StringUtil::FromCryptDes(u"", key, iv), std::invalid_argument);
    // "ABCDEFG\0" enciphered without padding: its last byte 0 is no PKCS#7 padding.
    EXPECT_THROW(StringUtil::FromCryptDes(u"7Eh+PmQQNxo=", key, iv), std::invalid_argument);
}

TEST(StringUtilTest, HexAndByteConversions) {
    EXPECT_EQ(StringUtil::ToHex(Bytes{0x00, 0xAB, 0x0F, 0xFF}), u"00AB0FFF");
    EXPECT_EQ(StringUtil::ToHex(Bytes{}), u"");
    EXPECT_EQ(StringUtil::ToHex(u"é"), u"C3A9");

    // Both letter cases are read, although ToHex writes upper case only.
    EXPECT_EQ(StringUtil::HexToBytes(u"00abCDef"), (Bytes{0x00, 0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(StringUtil::HexToBytes(u""), Bytes{});
    // The two failures differ: an odd number of digits gives nullopt, a character that is no hex
    // digit throws. Callers have to handle both.
    EXPECT_EQ(StringUtil::HexToBytes(u"abc"), std::nullopt);
    EXPECT_THROW(StringUtil::HexToBytes(u"0G"), std::invalid_argument);
    EXPECT_THROW(StringUtil::HexToBytes(u"０１"), std::invalid_argument);  // full-width digits are no hex

    const Bytes utf8 = {0xC3, 0xA9, 0xE6, 0x97, 0xA5};
    EXPECT_EQ(StringUtil::ToByteArray(u"é日"), utf8);
    EXPECT_EQ(StringUtil::ToUTF8ByteArray(u"é日"), utf8);
    EXPECT_EQ(StringUtil::ToString(utf8, true), u"é日");
    // 0xFF cannot occur in UTF-8; it becomes the replacement character U+FFFD and the text around
    // it survives.
    EXPECT_EQ(StringUtil::ToString(Bytes{'a', 0xFF, 'b'}, false), u"a\uFFFDb");

    const std::array<int, 3> array = {3, 1, 2};
    // The list keeps the array's order; nothing is sorted.
    EXPECT_EQ(StringUtil::ToList(array), (std::vector<int>{3, 1, 2}));
}

// A failed parse and a real zero look the same to the caller. Blanks around the number and a
// leading sign are accepted; grouping, inner blanks and full-width digits are not.
TEST(StringUtilTest, NumbersParseOrGiveZero) {
    struct Case {
        const char16_t* text;
        std::int32_t asInt;
        std::uint16_t asUshort;
    };
    // The ranges apply separately: 65536 is a valid int but gives 0 as a ushort, and so does any
    // negative number here. A value out of range becomes 0, not the nearest limit.
    const Case cases[] = {
        {u"", 0, 0},
        {u"12a", 0, 0},
        {u"2147483647", 2147483647, 0},
        {u"2147483648", 0, 0},
        {u"-2147483648", -2147483647 - 1, 0},
        {u" -42 ", -42, 0},
        {u"+7", 7, 7},
        {u"\t80\n", 80, 80},
        {u"65535", 65535, 65535},
        {u"65536", 65536, 0},
        {u"1 2", 0, 0},
        {u"--1", 0, 0},
        {u"１２", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::ToInt(c.text), c.asInt) << u8(c.text);
        // The UTF-8 overloads must give the same results as the UTF-16 ones.
        EXPECT_EQ(StringUtil::ToInt(u8(c.text)), c.asInt) << u8(c.text);
        EXPECT_EQ(StringUtil::ToUshort(c.text), c.asUshort) << u8(c.text);
        EXPECT_EQ(StringUtil::ToUshort(u8(c.text)), c.asUshort) << u8(c.text);
    }
    // The second argument is removed wherever it occurs before parsing, so "1,234,567" is read as
    // "1234567".
    EXPECT_EQ(StringUtil::ToInt(u"1,234,567", u","), 1234567);
    EXPECT_EQ(StringUtil::ToInt(u"Lv.12Lv.", u"Lv."), 12);
    // Nothing is removed here, "12x" remains and parses to 0 as usual.
    EXPECT_EQ(StringUtil::ToInt(u"12x", u"y"), 0);
    // An empty text to remove is an error of the caller and throws; it does not fall back to 0.
    EXPECT_THROW(StringUtil::ToInt(u"12", u""), std::invalid_argument);
}

TEST(StringUtilTest, TextCutting) {
    EXPECT_EQ(StringUtil::PadLeftZero(7, 3), u"007");
    // The width is a minimum: a longer number is never cut.
    EXPECT_EQ(StringUtil::PadLeftZero(1234, 3), u"1234");
    EXPECT_EQ(StringUtil::PadLeftZero(42, 5), u"00042");
    EXPECT_EQ(StringUtil::PadLeftZero(0, 0), u"0");
    // The width counts digits only, so -5 at width 3 takes four characters.
    EXPECT_EQ(StringUtil::PadLeftZero(-5, 3), u"-005") << "the sign before the zeros, as the table formats pad";
    EXPECT_EQ(StringUtil::PadLeftZero(-1234, 3), u"-1234");

    EXPECT_EQ(StringUtil::Get8Char(u"ABCDEFGHIJ"), u"ABCDEFGH");
    EXPECT_EQ(StringUtil::Get8Char(u"ABCDEFGH"), u"ABCDEFGH");
    // Fewer than eight characters throw, whereas GetLengthCharFromEnd below returns the whole text
    // when asked for too many.
    EXPECT_THROW(StringUtil::Get8Char(u"ABCDEFG"), std::out_of_range);

    EXPECT_EQ(StringUtil::GetLengthCharFromEnd(u"abcdef", 2), u"ef");
    EXPECT_EQ(StringUtil::GetLengthCharFromEnd(u"abc", 10), u"abc");
    EXPECT_EQ(StringUtil::GetLengthCharFromEnd(u"abc", 0), u"");

    struct Sub {
        const char16_t* path;
        const char16_t* marker;
        // -1 asks for the text before the last marker. From 0 up it is an offset added to that
        // marker's position: in "a::b::c" the last marker is at 4, and 4 + 2 = 6 leaves "c".
        std::int32_t subKind;
        const char16_t* result;
    };
    const Sub subs[] = {
        {u"a/b/c.txt", u"/", -1, u"a/b"},    // before the last marker
        {u"a/b/c.txt", u"/", 1, u"c.txt"},   // after it, by the marker's length
        {u"a/b/c.txt", u"/", 0, u"/c.txt"},  // from it
        {u"a::b::c", u"::", 2, u"c"},
        {u"/abc", u"/", -1, u""},  // found only at position 0
        {u"/abc", u"/", 1, u""},
        {u"abc", u"/", -1, u""},
        {u"ab/", u"/", 1, u""},  // nothing after it
    };
    // A marker that is missing and one found only at the very start both give an empty text, so a
    // caller cannot tell them apart.
    for (const Sub& s : subs)
        EXPECT_EQ(StringUtil::GetSubString(s.path, s.marker, s.subKind), s.result)
            << u8(s.path) << " " << u8(s.marker) << " " << s.subKind;

    // 5 is the number of UTF-16 code units: one each for a, é and 日, two for the surrogate pair of
    // the last character.
    EXPECT_EQ(StringUtil::GetASCIILength(u"aé日\U0001F600"), 5);
    // Full-width letters and the circled digit become plain ones, and the result is in lower case.
    EXPECT_EQ(StringUtil::StrNormalize(u"ＡＢＣ①"), u"abc1");
    // A half-width kana and its separate voicing mark join into one character: five units become
    // three.
    EXPECT_EQ(StringUtil::StrNormalize(u"ｶﾞｲﾄﾞ"), u"ガイド");
}

TEST(StringUtilTest, PathsCreateFoldersAndTellFilesFromFolders) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("stringutil_paths_" + std::to_string(::getpid()));
    // A folder left behind by an earlier run would make the first check fail.
    std::filesystem::remove_all(root);
    const std::string base = root.string();

    const std::string file = base + "/x/y/save.sav";
    EXPECT_FALSE(StringUtil::ChkPathIsExist(base + "/x/y"));
    // Only the folders x and y are created; the file itself must still be absent, as the checks
    // below confirm.
    EXPECT_TRUE(StringUtil::CheckDirectory(file));  // the folder of a file path
    EXPECT_TRUE(StringUtil::ChkPathIsExist(base + "/x/y"));
    EXPECT_FALSE(StringUtil::ChkPathIsExist(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(engine::io::writeAll(file, std::string_view("data")));
    EXPECT_TRUE(StringUtil::ChkPathIsExist(file));

    // Only the last part of the path decides: the dot in "p.q" does not count, and "r" has none.
    EXPECT_TRUE(StringUtil::CheckDirectory(base + "/p.q/r"));  // no extension: the path is the folder
    EXPECT_TRUE(std::filesystem::is_directory(base + "/p.q/r"));
    EXPECT_TRUE(StringUtil::CheckDirectory(base + "/dot."));  // a final dot is no extension
    EXPECT_TRUE(std::filesystem::is_directory(base + "/dot."));
    EXPECT_TRUE(StringUtil::CheckDirectory(base + "/x/y"));  // already there

    // The name ends in an extension, so the path is tested as a file, and an existing folder of
    // that name does not count.
    std::filesystem::create_directories(base + "/folder.d");
    EXPECT_FALSE(StringUtil::ChkPathIsExist(base + "/folder.d"));  // a folder is no file
    std::filesystem::remove_all(root);
}

constexpr auto kGame = engine::text::CompareOptions::IgnoreCase | engine::text::CompareOptions::IgnoreKanaType |
                       engine::text::CompareOptions::IgnoreWidth;

TEST(StringUtilTest, IncludeUnderTheGameFlags) {
    // ASSERT, because the table below is true only under these flags.
    ASSERT_EQ(GData::mCompareOpt, kGame);
    // Pins the numeric value as well, so renumbering the flags would fail here even though the
    // names still match.
    EXPECT_EQ(static_cast<int>(GData::mCompareOpt), 25);
    struct Case {
        const char16_t* source;
        const char16_t* value;
        bool found;
    };
    // An empty source contains nothing, not even the empty value, while any other source in the
    // table contains it. Hiragana matches katakana, and half or full width makes no difference, as
    // the flags ask.
    const Case cases[] = {
        {u"Hello World", u"WORLD", true},
        {u"Hello World", u"word", false},
        {u"", u"x", false},
        {u"", u"", false},
        {u"abc", u"", true},
        {u"ab", u"abc", false},
        {u"ひらがな", u"ヒラ", true},
        {u"ＡＢＣ", u"b", true},
        {u"ﾃｽﾄ", u"テスト", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::Include(c.source, c.value, GData::mCompareOpt), c.found)
            << u8(c.source) << " / " << u8(c.value);
}

TEST(StringUtilTest, ReplaceUnderTheGameFlags) {
    struct Case {
        const char16_t* source;
        const char16_t* oldVal;
        const char16_t* newVal;
        const char16_t* result;
    };
    // Text outside a match stays exactly as written: in "カタカナ" the first two kana match "かた" and
    // become x, and the last two keep their form.
    const Case cases[] = {
        {u"Bad bad BAD words", u"bad", u"***", u"*** *** *** words"},
        {u"aaa", u"aa", u"b", u"ba"},            // leftmost, no overlap
        {u"ab", u"a", u"aa", u"aab"},            // the replacement is not searched again
        {u"カタカナ", u"かた", u"x", u"xカナ"},  // kana type ignored
        {u"ＡＢＣabc", u"abc", u"", u""},        // width and case ignored; an empty newVal removes
        {u"keep", u"", u"x", u"keep"},           // an empty oldVal finds nothing
        {u"ab", u"abc", u"x", u"ab"},
        {u"", u"a", u"x", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::Replace(c.source, c.oldVal, c.newVal, GData::mCompareOpt), c.result) << u8(c.source);
}

TEST(StringUtilTest, SearchGoesThroughTheStoreComparer) {
    // This comparer ignores the flags and demands equality, so a result that changes proves that
    // Include and Replace call it.
    GData::mCompareInfo = [](std::u16string_view a, std::u16string_view b, engine::text::CompareOptions) {
        return a == b;
    };
    EXPECT_FALSE(StringUtil::Include(u"ABC", u"abc", GData::mCompareOpt));
    // Under the game flags both letters would match; the exact comparer replaces only the first.
    EXPECT_EQ(StringUtil::Replace(u"aA", u"a", u"x", GData::mCompareOpt), u"xA");
    // The comparer is global and would stay in force for later tests. Null brings the built-in
    // comparison back, which the next line confirms.
    GData::mCompareInfo = nullptr;
    EXPECT_TRUE(StringUtil::Include(u"ABC", u"abc", GData::mCompareOpt));
}

TEST(StringUtilTest, ColourMarkup) {
    // The last two arguments are start and length: one character is skipped, the next two are
    // wrapped.
    const std::u16string marked = StringUtil::InsertColor(u"abcde", u"e60012", 1, 2);
    EXPECT_EQ(marked, u"a[c][e60012]bc[-][/c]de");
    EXPECT_EQ(StringUtil::RemoveColorFormat(marked), u"abcde");
    // A start equal to the text's length is allowed with length 0 and puts an empty pair at the
    // end; a start of 6 throws.
    EXPECT_EQ(StringUtil::InsertColor(u"abcde", u"ffff97", 5, 0), u"abcde[c][ffff97][-][/c]");
    EXPECT_EQ(StringUtil::InsertColor(u"abcde", u"ffff97", 0, 5), u"[c][ffff97]abcde[-][/c]");
    EXPECT_THROW(StringUtil::InsertColor(u"abcde", u"ffff97", 6, 0), std::out_of_range);
    // Start 2 is valid, but 2 + 4 = 6 reaches past the five characters; the length is not
    // shortened to fit.
    EXPECT_THROW(StringUtil::InsertColor(u"abcde", u"ffff97", 2, 4), std::out_of_range);
    EXPECT_THROW(StringUtil::InsertColor(u"abcde", u"ffff97", -1, 1), std::out_of_range);

    struct Colour {
        // This overload writes four channels, alpha last, as upper-case hex; a colour given as
        // text is inserted unchanged.
        engine::Color color;
        const char16_t* tag;
    };
    // Each channel is limited to 0..1 and multiplied by 255: 0.2 gives 51, which is 33 in hex.
    const Colour colours[] = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, u"[c][FF0000FF]"},
        {{0.5f, 0.5f, 0.5f, 0.0f}, u"[c][80808000]"},   // 127.5 rounds to 128
        {{2.0f, -1.0f, 0.2f, 1.0f}, u"[c][FF0033FF]"},  // clamped
    };
    for (const Colour& c : colours)
        EXPECT_EQ(StringUtil::InsertColor(u"x", c.color, 0, 1), std::u16string(c.tag) + u"x[-][/c]");

    // Several coloured parts are stripped in one call, with the hex digits in either case.
    EXPECT_EQ(StringUtil::RemoveColorFormat(u"[c][FFFFFF]a[-][/c]b[c][00ff00]c[-][/c]"), u"abc");
    // Without the opening [c], neither a lone [-] nor a bare colour tag is taken for colour
    // markup.
    EXPECT_EQ(StringUtil::RemoveColorFormat(u"x[-]y[FF0000]z"), u"x[-]y[FF0000]z");  // other markup stays
    // A tag that is never closed is left as it is, and no text is lost.
    EXPECT_EQ(StringUtil::RemoveColorFormat(u"a[c][open"), u"a[c][open");
}

}  // namespace
