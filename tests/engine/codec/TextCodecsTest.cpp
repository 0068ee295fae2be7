/*
 * Checks the byte codecs against fixed vectors, round trips and malformed input. The two helpers
 * turn literals into Bytes, so keys and expected results can be written as text or hex; the fixed
 * DES vector therefore also depends on hexDecode. Results that may be refused are compared
 * straight with a Bytes value, which fails both on no result and on wrong bytes. The tests share
 * no state and can run in any order.
 */
#include "engine/codec/Base64.h"
#include "engine/codec/Des.h"
#include "engine/codec/Hex.h"
#include "engine/codec/Xor.h"

#include <gtest/gtest.h>

using namespace engine::codec;

namespace {

// The length comes from the view, so a literal gives its characters without the terminating zero.
Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A bad literal is recorded as a failure but does not stop the test: the caller goes on with empty
// bytes.
Bytes fromHex(std::string_view s) {
    auto b = hexDecode(s);
    EXPECT_TRUE(b.has_value()) << s;
    return b.value_or(Bytes{});
}

}  // namespace

TEST(CodecBase64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(std::string_view(plain)), encoded);
        auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(*decoded, bytes(plain));
    }
    // Covers all 256 byte values, 00 bytes included. 256 is 85 * 3 + 1, so the text also ends in a
    // one-byte group with two padding characters.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(CodecBase64, RejectsMalformedText) {
    // In "Zh==" the h is 33, binary 100001, but one byte uses only its top two bits. A lax decoder
    // would return "f" for it as it does for "Zg==", giving one value two spellings.
    const char* bad[] = {
        "Zg",        // padding missing
        "Zg=",       // length not a multiple of 4
        "Z===",      // too much padding
        "====",      //
        "Zg==Zg==",  // padding inside
        "=Zm9",      //
        "Zm9v\n",    // line break
        "Zm 9v",     // white space
        "Zm-v",      // URL-safe alphabet
        "Zm9v\xC3\xA9==",
        "Zh==",  // non-zero bits under the padding
        "Zm9=",  //
    };
    for (const char* text : bad) EXPECT_FALSE(base64Decode(text).has_value()) << '"' << text << '"';
}

TEST(CodecHex, UpperOutEitherCaseIn) {
    EXPECT_EQ(hexEncode(Bytes{0x00, 0x9f, 0xAB, 0xff}), "009FABFF");
    EXPECT_EQ(hexEncode(Bytes{}), "");
    EXPECT_EQ(hexDecode("009fAbFF"), (Bytes{0x00, 0x9f, 0xAB, 0xff}));
    EXPECT_EQ(hexDecode(""), Bytes{});
    for (const char* text : {"0", "ABC", "0G", "g0", " 00", "0x00"}) EXPECT_FALSE(hexDecode(text)) << text;
}

TEST(CodecXor, SingleByteAndRepeatingKey) {
    Bytes data = bytes("abc");
    // 0x20 is the bit that separates ASCII cases: 'a' is 0x61 and becomes 0x41, 'A'.
    xorInPlace(data, std::uint8_t{0x20});
    EXPECT_EQ(data, bytes("ABC"));
    const Bytes key{0x01, 0x02};
    xorInPlace(data, key);
    // The key starts again after two bytes, so the third byte meets 0x01.
    EXPECT_EQ(data, (Bytes{'A' ^ 1, 'B' ^ 2, 'C' ^ 1}));
    xorInPlace(data, key);
    // The line before undid the key; an empty key must then leave the data as it is.
    xorInPlace(data, Bytes{});
    EXPECT_EQ(data, bytes("ABC"));
}

// The single-byte form works a block at a time: every length and start offset must still touch exactly its own
// bytes, the block tails included.
TEST(CodecXor, SingleByteCoversEveryLengthAndOffsetExactly) {
    Bytes base(200);
    // 37 is odd, so i * 37 + 11 gives a different byte for each of the 200 positions, and a byte
    // taken from the wrong place shows.
    for (std::size_t i = 0; i < base.size(); ++i) base[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (std::size_t offset = 0; offset < 17; ++offset) {
        // The window ends at 170 at the latest, which leaves at least 30 bytes behind it to catch
        // a write past the end.
        for (std::size_t length = 0; offset + length <= 170; ++length) {
            Bytes data = base;
            xorInPlace(std::span<std::uint8_t>(data).subspan(offset, length), std::uint8_t{0xA5});
            for (std::size_t i = 0; i < data.size(); ++i) {
                const bool inside = i >= offset && i < offset + length;
                ASSERT_EQ(data[i], inside ? base[i] ^ 0xA5 : base[i]) << offset << "+" << length << " at " << i;
            }
        }
    }
}

TEST(CodecDes, KnownCbcVector) {
    const Bytes key = fromHex("0123456789ABCDEF");
    const Bytes iv = fromHex("1234567890ABCDEF");
    const Bytes plain = bytes("Now is the time for all ");
    auto cipher = desCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher.has_value());
    ASSERT_EQ(cipher->size(), 32u);  // a whole block of padding follows 24 bytes
    EXPECT_EQ(hexEncode(ByteView(*cipher).first(24)), "E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6");
    EXPECT_EQ(desCbcDecrypt(key, iv, *cipher), plain);
}

TEST(CodecDes, Pkcs7RoundTripsAtEveryLength) {
    const Bytes key = bytes("8bytekey");
    const Bytes iv = bytes("initvect");
    for (std::size_t n = 0; n <= 17; ++n) {
        Bytes plain(n);
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 1);
        auto cipher = desCbcEncrypt(key, iv, plain);
        ASSERT_TRUE(cipher.has_value()) << n;
        // Padding is never left out: 7 bytes give 8, but 0 bytes also give 8, and 8 bytes give 16.
        EXPECT_EQ(cipher->size(), (n / 8 + 1) * 8) << n;
        EXPECT_EQ(desCbcDecrypt(key, iv, *cipher), plain) << n;
    }
}

TEST(CodecDes, RejectsBadKeysLengthsAndPadding) {
    const Bytes key = bytes("8bytekey");
    const Bytes iv = bytes("initvect");
    const Bytes plain = bytes("secret");
    for (std::size_t n : {0u, 7u, 9u, 16u, 24u}) {
        EXPECT_FALSE(desCbcEncrypt(Bytes(n, 1), iv, plain)) << "key of " << n;
        EXPECT_FALSE(desCbcEncrypt(key, Bytes(n, 1), plain)) << "iv of " << n;
        EXPECT_FALSE(desCbcDecrypt(Bytes(n, 1), iv, Bytes(8, 0))) << "key of " << n;
    }
    EXPECT_FALSE(desCbcDecrypt(key, iv, Bytes{}));
    EXPECT_FALSE(desCbcDecrypt(key, iv, Bytes(7, 0)));
    EXPECT_FALSE(desCbcDecrypt(key, iv, Bytes(12, 0)));

    // One block, "secret" + 02 02. Changing the IV changes the decrypted block byte for byte, so the
    // padding can be broken exactly: 02 03, 02 00 and 02 09 are all invalid.
    auto cipher = desCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 8u);
    // The last byte is the padding count, 02. 02 ^ 01 = 03 asks for three bytes of 03, 02 ^ 02 =
    // 00 is no count, and 02 ^ 0B = 09 is longer than a block.
    for (std::uint8_t flip : {0x01, 0x02, 0x0B}) {
        Bytes badIv = iv;
        badIv[7] ^= flip;
        EXPECT_FALSE(desCbcDecrypt(key, badIv, *cipher)) << int(flip);
    }
    Bytes otherIv = iv;
    // 's' ^ 0x20 is 'S'. The padding bytes stay intact, so decryption succeeds with only the first
    // letter changed.
    otherIv[0] ^= 0x20;
    EXPECT_EQ(desCbcDecrypt(key, otherIv, *cipher), bytes("Secret"));
}
