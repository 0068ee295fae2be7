/*
 * Compares the MD5, SHA-1, SHA-256 and HMAC-SHA1 functions with published test vectors. The letter
 * case of the hex text is checked as well: the MD5 and SHA-1 helpers give upper case, the SHA-256
 * helper lower case. Inputs on either side of the 64-byte block size are included, since padding
 * and long keys are handled differently there.
 */
#include "engine/codec/Hash.h"

#include "engine/codec/Hex.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::codec;

namespace {

// The parentheses matter: braces would make a list of two bytes instead of n copies of b.
Bytes repeat(std::uint8_t b, std::size_t n) { return Bytes(n, b); }

std::string hex(const Sha1Digest& d) { return hexEncodeLower(d); }

}  // namespace

TEST(CodecHash, Md5Rfc1321Suite) {
    // The 62-character text fits one block, but the padding needs at least 9 more bytes and so
    // spills into a second; the 80-character text fills more than a block by itself.
    const std::pair<const char*, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(md5Hex(text), digest) << '"' << text << '"';
    EXPECT_EQ(hexEncode(md5(asBytes("abc"))), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(CodecHash, Sha1Fips180) {
    EXPECT_EQ(sha1Hex("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    // At 56 characters, the message and its padding need 65 bytes, one more than a block holds.
    EXPECT_EQ(sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
    // A million bytes are exactly 15625 blocks, so the padding gets a block of its own.
    EXPECT_EQ(sha1Hex(repeat('a', 1000000)), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
    EXPECT_EQ(hexEncode(sha1(Bytes{})), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
}

TEST(CodecHash, Sha256IsLowerCase) {
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(CodecHash, HmacSha1Rfc2202) {
    Bytes key4;
    // The key is the 25 bytes 0x01 to 0x19.
    for (std::uint8_t i = 1; i <= 25; ++i) key4.push_back(i);
    struct Case {
        Bytes key;
        Bytes data;
        const char* mac;
    };
    // Building from the iterators copies just the characters, without a closing zero byte that
    // would change the MAC.
    auto text = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
    // Keys shorter than the 64-byte block are filled up with zeros, while the 80-byte keys are
    // hashed first. The truncation case is compared at its full 20 bytes.
    const Case cases[] = {
        {repeat(0x0b, 20), text("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {text("Jefe"), text("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {repeat(0xaa, 20), repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {key4, repeat(0xcd, 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {repeat(0x0c, 20), text("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {repeat(0xaa, 80), text("Test Using Larger Than Block-Size Key - Hash Key First"),
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {repeat(0xaa, 80), text("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    int n = 1;
    for (const Case& c : cases) EXPECT_EQ(hex(hmacSha1(c.key, c.data)), c.mac) << "case " << n++;
    // The text overload must agree with the byte one for the same key and data.
    EXPECT_EQ(hex(hmacSha1("Jefe", "what do ya want for nothing?")), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}
