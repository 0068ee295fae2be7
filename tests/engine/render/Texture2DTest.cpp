/*
 * Checks a texture's pixel storage from creation to PNG export: the byte size for each format
 * code, the mipmap chain, loading raw bytes and encoding them. Creation fixes the buffer's size,
 * and later loads are measured against it. The load test runs inside a test engine because it
 * counts the warnings written to the engine's log.
 */
#include "engine/render/Texture2D.h"

#include "engine/codec/Zlib.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::render {
namespace {

// The code passed in comes back as the enum's numeric value, so the codes must match the enum.
// Plain formats take width x height x bytes per pixel: code 3 at 5x3 is 15 x 3 = 45. Block formats
// round each side up to whole 4x4 blocks: code 10 at 5x3 is 2x1 blocks of 8 bytes = 16, and code
// 47 at 9x1 is 3x1 blocks of 16 = 48.
TEST(Texture2DTest, FormatCodesAndSizes) {
    struct Case {
        int code;
        int w;
        int h;
        std::size_t bytes;
    };
    const Case cases[] = {
        {1, 5, 3, 15}, {2, 5, 3, 30},  {3, 5, 3, 45},        {4, 5, 3, 60},  {5, 5, 3, 60},
        {7, 5, 3, 30}, {13, 5, 3, 30}, {14, 5, 3, 60},       {10, 5, 3, 16}, {12, 5, 3, 32},
        {34, 4, 4, 8}, {47, 9, 1, 48}, {4, 16384, 1, 65536},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texture2D::dataSize(c.w, c.h, c.code, false), c.bytes) << c.code;
        const auto texture = Texture2D::create(c.w, c.h, c.code, false);
        ASSERT_NE(texture, nullptr) << c.code;
        EXPECT_EQ(static_cast<int>(texture->format()), c.code);
        EXPECT_EQ(texture->rawData().size(), c.bytes) << c.code;
        EXPECT_EQ(texture->width(), c.w);
        EXPECT_EQ(texture->height(), c.h);
    }
    // Unsupported codes give null, and so do bad sizes below. A side must lie between 1 and 16384:
    // the table above accepts 16384 and this list refuses 16385.
    for (int code : {0, 6, 8, 9, 11, 15, 33, 46, 48, -4, 255})
        EXPECT_EQ(Texture2D::create(4, 4, code, false), nullptr) << code;
    const std::pair<int, int> badSizes[] = {{0, 4}, {4, 0}, {-1, 4}, {16385, 1}, {1, 65535}};
    for (const auto& [w, h] : badSizes) EXPECT_EQ(Texture2D::create(w, h, 4, false), nullptr) << w << "x" << h;
}

TEST(Texture2DTest, MipmapChain) {
    // 8x4 RGBA32: 8x4, 4x2, 2x1, 1x1.
    const auto texture = Texture2D::create(8, 4, 4, true);
    ASSERT_NE(texture, nullptr);
    // Each level halves both sides, never below 1, until 1x1 is reached. The 43 pixels of the four
    // levels at 4 bytes each make 172 bytes.
    EXPECT_EQ(texture->mipmapCount(), 4);
    EXPECT_EQ(texture->rawData().size(), 4u * (32 + 8 + 2 + 1));
    // Block formats keep at least one block per level: 8x8 DXT1 is 4 blocks, then 1, 1, 1.
    EXPECT_EQ(Texture2D::dataSize(8, 8, 10, true), 8u * (4 + 1 + 1 + 1));
    EXPECT_EQ(Texture2D::create(1, 1, 4, true)->mipmapCount(), 1);
    EXPECT_EQ(Texture2D::create(5, 5, 4, false)->mipmapCount(), 1);
}

// A load needs at least the buffer's 12 bytes (2x2 pixels of 3). Less, or a null pointer, is
// refused with false and no warning. More is accepted, but the surplus is dropped with a warning.
TEST(Texture2DTest, LoadRawData) {
    testkit::TestEngine t;
    const auto texture = Texture2D::create(2, 2, 3, false);
    std::vector<std::uint8_t> pixels(12);
    // The bytes start at 1, so a zero in the texture shows that nothing was written.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i + 1);

    EXPECT_FALSE(texture->loadRawData(pixels.data(), 11));
    EXPECT_EQ(texture->rawData()[0], 0) << "a short load changes nothing";
    EXPECT_FALSE(texture->loadRawData(nullptr, 12));
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0);

    EXPECT_TRUE(texture->loadRawData(pixels.data(), 12));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), texture->rawData().begin()));
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0);

    pixels.push_back(99);
    EXPECT_TRUE(texture->loadRawData(pixels.data(), pixels.size()));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "13 bytes given for a texture of 12"));
    EXPECT_EQ(texture->rawData().size(), 12u);

    // Loading does not count as applying; the count moves with apply() alone.
    EXPECT_EQ(texture->applyCount(), 0);
    texture->apply();
    EXPECT_EQ(texture->applyCount(), 1);
}

TEST(Texture2DTest, DefaultsAndWhite) {
    const auto texture = Texture2D::create(4, 4, 4, false);
    EXPECT_EQ(texture->wrapMode(), TextureWrapMode::Repeat);
    EXPECT_EQ(texture->filterMode(), FilterMode::Bilinear);
    texture->setWrapMode(TextureWrapMode::Clamp);
    texture->setFilterMode(FilterMode::Point);
    EXPECT_EQ(texture->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(texture->filterMode(), FilterMode::Point);

    const auto white = Texture2D::white();
    EXPECT_EQ(white->width(), 1);
    EXPECT_EQ(white->format(), TextureFormat::RGBA32);
    EXPECT_EQ(std::vector<std::uint8_t>(white->rawData().begin(), white->rawData().end()),
              (std::vector<std::uint8_t>{255, 255, 255, 255}));
    // This compares pointers, not pixels, so a caller that changes its white texture leaves the
    // others as they were.
    EXPECT_NE(Texture2D::white(), white) << "each caller gets its own";
}

// The rows run bottom-up in the texture and top-down in the PNG.
TEST(Texture2DTest, EncodePngFlipsRowsAndSupportsTwoFormats) {
    const auto texture = Texture2D::create(1, 2, 3, false);
    const std::uint8_t bottomThenTop[] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(texture->loadRawData(bottomThenTop, 6));
    const auto png = texture->encodePng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // The one IDAT's zlib stream follows its 8-byte chunk head: find it and inflate.
    const std::uint8_t idat[] = {'I', 'D', 'A', 'T'};
    const auto at = std::search(png.begin(), png.end(), std::begin(idat), std::end(idat));
    ASSERT_NE(at, png.end());
    // A PNG chunk is a 4-byte big-endian length, a 4-byte type, then the data. The search stops at
    // the type, so the length is in the four bytes before it and the data starts four bytes after.
    const std::uint32_t length = (std::uint32_t(at[-4]) << 24) | (at[-3] << 16) | (at[-2] << 8) | at[-1];
    const auto rows = codec::inflateAll(codec::ByteView(&*(at + 4), length));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, (codec::Bytes{0, 4, 5, 6, 0, 1, 2, 3})) << "filter byte, then the top row first";

    // The 3-byte and 4-byte pixel formats can be encoded. Others, here a one-byte format and a
    // block format, give an empty result.
    EXPECT_FALSE(Texture2D::create(2, 2, 4, false)->encodePng().empty());
    EXPECT_TRUE(Texture2D::create(2, 2, 1, false)->encodePng().empty());
    EXPECT_TRUE(Texture2D::create(4, 4, 10, false)->encodePng().empty());
}

}  // namespace
}  // namespace engine::render
