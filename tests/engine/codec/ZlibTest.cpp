/*
 * Checks the checksums, the zlib compressor and its two decompressors, and the PNG writer built on
 * the same formats. Repeatable sample data is deflated, then inflated whole, cut short, damaged or
 * with a limit on the output. inflateInto fills a buffer of the caller and accepts a stream that
 * simply stops early, while both decompressors refuse one that is wrong. The PNG tests walk the
 * chunks by hand and use crc32 and inflateAll to check them, so a fault in those can show up there
 * as well.
 */
#include "engine/codec/Png.h"
#include "engine/codec/Zlib.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::codec;

namespace {

namespace ZlibTest_cpp {
// Text with enough repetition to compress and enough variety to need several codes.
Bytes sample(std::size_t n) {
    Bytes b(n);
    // The fixed start value gives the same bytes on every run, and a shorter sample is a prefix of
    // a longer one.
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps, so the higher ones choose.
        // The literal has ten characters, so % 10 never reaches its terminator.
        b[i] = static_cast<std::uint8_t>("abcdefgh \n"[(x >> 16) % 10]);
    }
    return b;
}
}  // namespace ZlibTest_cpp

// Reads four bytes, highest first; the caller makes sure that at + 4 is within b. Each byte is
// widened before its shift, because a plain byte would become a signed int and << 24 could reach
// its sign bit.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

}  // namespace

TEST(CodecZlib, ChecksumVectors) {
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(adler32("Wikipedia"), 0x11E60398u);
    EXPECT_EQ(crc32(""), 0u);
    EXPECT_EQ(adler32(""), 1u);
    // Continuing over pieces gives the checksum of the whole.
    EXPECT_EQ(crc32(asBytes("56789"), crc32("1234")), 0xCBF43926u);
    EXPECT_EQ(adler32(asBytes("pedia"), adler32("Wiki")), 0x11E60398u);
}

TEST(CodecZlib, RoundTripsAtEveryLevel) {
    // 70000 is more than the 32 KiB window and more than the 65535 bytes a stored block can hold,
    // so level 0 needs several blocks.
    for (std::size_t n : {0u, 1u, 100u, 70000u}) {
        const Bytes data = ZlibTest_cpp::sample(n);
        for (int level : {0, 1, 6, 9}) {
            const Bytes z = deflate(data, level);
            // Two header bytes and four of Adler-32 are the least a stream can have around its
            // data; the reads below rely on it.
            ASSERT_GE(z.size(), 6u);
            EXPECT_EQ(z[0], 0x78) << "zlib header with a 32 KiB window";
            EXPECT_EQ(be32(z, z.size() - 4), adler32(data));
            EXPECT_EQ(inflateAll(z), data) << n << " bytes at level " << level;

            // Room for exactly n bytes must be enough, also when n is 0.
            Bytes out(n);
            InflateResult r = inflateInto(z, out);
            EXPECT_TRUE(r.ok);
            EXPECT_EQ(r.size, n);
            EXPECT_EQ(out, data);
        }
    }
}

TEST(CodecZlib, InflateIntoLimitsAndTruncation) {
    const Bytes data = ZlibTest_cpp::sample(5000);
    const Bytes z = deflate(data);

    Bytes small(data.size() - 1);
    EXPECT_FALSE(inflateInto(z, small).ok) << "one byte short of room";

    Bytes room(data.size() + 100);
    // A stream cut anywhere before its end is a success with what it gave so far, which is a prefix.
    for (std::size_t keep :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, z.size() / 2, z.size() - 4, z.size() - 1}) {
        InflateResult r = inflateInto(ByteView(z).first(keep), room);
        EXPECT_TRUE(r.ok) << keep;
        EXPECT_LE(r.size, data.size());
        // room still holds bytes of earlier passes, so only the first r.size are compared.
        EXPECT_TRUE(std::equal(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(r.size), data.begin()));
    }
    EXPECT_EQ(inflateInto(ByteView(z).first(z.size() - 4), room).size, data.size()) << "all data before Adler";

    // Bytes after the Adler-32 are ignored and do not count as output.
    Bytes trailing = z;
    trailing.insert(trailing.end(), {1, 2, 3});
    InflateResult r = inflateInto(trailing, room);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.size, data.size());
}

TEST(CodecZlib, RejectsBadStreams) {
    const Bytes data = ZlibTest_cpp::sample(5000);
    const Bytes z = deflate(data);
    ASSERT_GT(z.size(), 10u);
    // The buffer has the full size of the data, so a refusal below can't come from lack of room.
    Bytes room(data.size());

    Bytes badAdler(z.begin(), z.end() - 1);
    badAdler.push_back(z.back() ^ 1);
    Bytes badCheckBits = z;
    badCheckBits[1] ^= 1;  // header no longer a multiple of 31
    Bytes badMethod = z;
    badMethod[0] = 0x79;                          // method 9
    // 0x78BB is 30907 = 31 * 997, so the header check passes, and the bit 0x20 in the second byte
    // announces a dictionary whose id fills the last four bytes.
    Bytes dictionary = {0x78, 0xBB, 0, 0, 0, 1};  // FDICT set, check bits valid
    Bytes reservedBlock = z;
    // The first block starts after the two header bytes: bit 0 marks the last block and bits 1 and
    // 2 are its type, so OR with 0x06 makes the type 3 whatever it was.
    reservedBlock[2] |= 0x06;  // block type 3
    Bytes rawDeflate(z.begin() + 2, z.end());

    const std::pair<const char*, const Bytes*> cases[] = {
        {"wrong Adler-32", &badAdler},      {"header check", &badCheckBits},         {"method", &badMethod},
        {"preset dictionary", &dictionary}, {"reserved block type", &reservedBlock}, {"no header", &rawDeflate},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(inflateInto(*bytes, room).ok) << what;
        EXPECT_FALSE(inflateAll(*bytes)) << what;
    }
}

TEST(CodecZlib, InflateAllStopsAtItsLimit) {
    const Bytes zeros(1 << 20, 0);
    const Bytes bomb = deflate(zeros);
    ASSERT_LT(bomb.size(), 2000u);
    EXPECT_FALSE(inflateAll(bomb, 1000));
    // The limit is inclusive: one byte less than the output fails, and exactly its size passes. In
    // the same way a limit of 0 still allows an empty result.
    EXPECT_FALSE(inflateAll(bomb, zeros.size() - 1));
    EXPECT_EQ(inflateAll(bomb, zeros.size()), zeros);
    EXPECT_EQ(inflateAll(deflate(Bytes{}), 0), Bytes{});
}

TEST(CodecPng, ChunksParseBack) {
    for (int channels : {3, 4}) {
        const std::uint32_t w = 3, h = 2;
        Bytes pixels(w * h * channels);
        // The largest value is 23 * 11 = 253, so nothing wraps and each pixel byte is different.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 11);
        const Bytes png = encodePng(w, h, channels, pixels);

        const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        ASSERT_GT(png.size(), signature.size());
        ASSERT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));

        std::vector<std::string> types;
        Bytes ihdr, idat;
        // A chunk is a length, a type, the data and a CRC, so 12 bytes besides the data. The loop
        // condition covers the length and type reads, and the assert on len covers the rest.
        for (std::size_t at = signature.size(); at + 12 <= png.size();) {
            const std::uint32_t len = be32(png, at);
            ASSERT_LE(at + 12 + len, png.size());
            const std::string type(png.begin() + at + 4, png.begin() + at + 8);
            // The CRC covers the type and the data but not the length.
            const ByteView typeAndData = ByteView(png).subspan(at + 4, 4 + len);
            EXPECT_EQ(be32(png, at + 8 + len), crc32(typeAndData)) << type;
            const Bytes data(typeAndData.begin() + 4, typeAndData.end());
            if (type == "IHDR") ihdr = data;
            if (type == "IDAT") idat = data;
            types.push_back(type);
            at += 12 + len;
        }
        // With exactly one IDAT in the list, idat holds the whole zlib stream and can be inflated
        // on its own below.
        EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

        ASSERT_EQ(ihdr.size(), 13u);
        EXPECT_EQ(be32(ihdr, 0), w);
        EXPECT_EQ(be32(ihdr, 4), h);
        EXPECT_EQ(ihdr[8], 8) << "bit depth";
        EXPECT_EQ(ihdr[9], channels == 4 ? 6 : 2) << "colour type";
        EXPECT_EQ((Bytes(ihdr.begin() + 10, ihdr.end())), (Bytes{0, 0, 0}));

        Bytes expected;
        for (std::uint32_t y = 0; y < h; ++y) {
            // Each row starts with its filter type, 0 for none. With three channels a row is 1 + 9
            // bytes, so two rows inflate to 20.
            expected.push_back(0);
            auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y * w * channels);
            expected.insert(expected.end(), row, row + w * channels);
        }
        EXPECT_EQ(inflateAll(idat), expected);
    }
}

TEST(CodecPng, RejectsBadArguments) {
    const Bytes pixels(12, 0);
    EXPECT_TRUE(encodePng(2, 2, 3, pixels).size() > 0);
    EXPECT_TRUE(encodePng(2, 2, 4, pixels).empty()) << "too few bytes";
    EXPECT_TRUE(encodePng(2, 2, 3, Bytes(13, 0)).empty()) << "too many bytes";
    // 3 * 2 * 2 is 12, so the byte count fits and only the channel count can be the reason for the
    // refusal.
    EXPECT_TRUE(encodePng(3, 2, 2, pixels).empty()) << "grey and alpha is not offered";
    // Zero pixels need zero bytes, so the count fits here too, and the zero width itself must be
    // refused.
    EXPECT_TRUE(encodePng(0, 2, 3, Bytes{}).empty());
    EXPECT_TRUE(encodePng(0x80000000u, 1, 3, Bytes{}).empty());
}
