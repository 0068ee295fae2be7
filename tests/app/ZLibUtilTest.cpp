/*
 * Checks unpacking of zlib data in three uses: packages of named files, single scrambled textures,
 * and whole arrays compressed in place. A package is inflated into a fixed-size buffer, compared
 * with an optional MD5 text, split into entries and written to a folder, with a result code and
 * error text for each way it can fail. A texture file has its XOR removed, is inflated, and its
 * three-byte header decides the size and format. The helpers build such inputs byte by byte, so
 * they have to match the layouts that the reader expects. The XOR byte comes from the shared
 * secrets, which the fixture resets after each test.
 */
#include "app/ZLibUtil.h"

#include "app/Secrets.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = engine::codec::Bytes;

// Gives the same bytes for the same arguments, so a test can build the expected data again instead
// of keeping it. The values repeat every 251 bytes, which lets them compress well, yet the period
// does not line up with power-of-two block sizes, so a block copied to the wrong place would show.
Bytes pattern(std::size_t size, std::uint8_t seed = 0) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) % 251);
    return bytes;
}

Bytes zlibBytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Appends one entry: a 4-byte length in the byte order of the machine, one byte for the name
// length, the name, then the data. The name "icon" with 7 data bytes takes 4 + 1 + 4 + 7 = 16
// bytes. The declared length is separate from the data so that a test can state a false one. The
// name must stay below 256 bytes, because its length is cut to one byte.
void appendEntry(Bytes& package, std::string_view name, const Bytes& data, std::int32_t declared) {
    std::uint8_t length[4];
    std::memcpy(length, &declared, 4);
    package.insert(package.end(), length, length + 4);
    package.push_back(static_cast<std::uint8_t>(name.size()));
    package.insert(package.end(), name.begin(), name.end());
    package.insert(package.end(), data.begin(), data.end());
}

void appendEntry(Bytes& package, std::string_view name, const Bytes& data) {
    appendEntry(package, name, data, static_cast<std::int32_t>(data.size()));
}

class ZLibUtilTest : public ::testing::Test {
protected:
    ZLibUtilTest() {
        folder = t.persistentDir() + "/ui_pack";
        // The unpacker does not create its target folder: a missing one gives kFailed, so it has
        // to exist before a package is saved.
        engine::io::createDirectories(folder);
    }
    ~ZLibUtilTest() override { Secrets::Set(Secrets{}); }

    engine::testkit::TestEngine t;
    // The package functions write into this buffer, passed in by the caller. DeCompressPNG takes
    // none and works on the one behind PNGRawPtr.
    std::shared_ptr<ZLibUtil::PackageBuffer> buffer = ZLibUtil::NewBuffer();
    std::string folder;
    std::string error;
};

TEST_F(ZLibUtilTest, PackageOfExactlyTheBufferSizeInstallsAndOneByteMoreFails) {
    const Bytes full = pattern(ZLibUtil::BUFFER_SIZE);
    const std::string digest = engine::codec::md5Hex(full);
    EXPECT_EQ(ZLibUtil::DeCompressCheck(engine::codec::deflate(full), *buffer, digest, &error), ZLibUtil::kSaved)
        << error;
    EXPECT_TRUE(std::ranges::equal(buffer->Data(), full));

    // The first BUFFER_SIZE bytes of the larger data equal the full package, so a reader that
    // stopped at the end of the buffer would even match the digest. The size error has to win over
    // both check texts, and dataLen drops to 0 so that the previous package is no longer visible.
    for (const std::string& check : {std::string(), digest}) {
        const Bytes larger = pattern(ZLibUtil::BUFFER_SIZE + 1);
        EXPECT_EQ(ZLibUtil::DeCompressCheck(engine::codec::deflate(larger), *buffer, check, &error),
                  ZLibUtil::kBadData);
        EXPECT_NE(error.find("larger than the buffer"), std::string::npos) << error;
        EXPECT_EQ(buffer->dataLen, 0);
    }
}

TEST_F(ZLibUtilTest, DigestCheck) {
    const Bytes data = zlibBytesOf("a package of some bytes");
    const std::string digest = engine::codec::md5Hex(data);
    std::string lower = digest;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Case {
        std::string chkMD5;
        int result;
    };
    // An empty check text turns the comparison off. Otherwise the whole text has to match, so the
    // first 31 digits of the right digest are refused.
    const Case cases[] = {
        {"", ZLibUtil::kSaved},
        {digest, ZLibUtil::kSaved},
        {lower, ZLibUtil::kMismatch},  // compared exactly
        {std::string(32, '0'), ZLibUtil::kMismatch},
        {digest.substr(0, 31), ZLibUtil::kMismatch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZLibUtil::DeCompressCheck(engine::codec::deflate(data), *buffer, c.chkMD5, &error), c.result)
            << c.chkMD5;
    }
    // An empty payload is checked as empty data.
    EXPECT_EQ(ZLibUtil::DeCompressCheck(engine::codec::deflate({}), *buffer, engine::codec::md5Hex(Bytes{}), &error),
              ZLibUtil::kSaved);
    EXPECT_TRUE(buffer->Data().empty());
}

TEST_F(ZLibUtilTest, StreamsThatAreNotWholeAreRefused) {
    const Bytes data = pattern(200000);
    const Bytes stream = engine::codec::deflate(data);
    ASSERT_FALSE(stream.empty());
    Bytes badAdler = stream;
    // The last byte of a zlib stream belongs to its Adler-32 checksum, so the compressed data
    // stays intact and just the final check can fail.
    badAdler.back() ^= 0x01;
    Bytes withTail = stream;
    withTail.push_back(0xAA);
    struct Case {
        const char* what;
        Bytes input;
        std::string chkMD5;
        int result;
        const char* error;
    };
    // A stream that merely stops early counts as kMismatch even without a digest, while one that
    // is wrong in itself is kBadData. Bytes after a complete stream are ignored, so that case is
    // saved.
    const Case cases[] = {
        {"cut short, no digest", Bytes(stream.begin(), stream.begin() + stream.size() / 2), "", ZLibUtil::kMismatch,
         "ends before"},
        {"cut short, digest", Bytes(stream.begin(), stream.end() - 1), engine::codec::md5Hex(data), ZLibUtil::kMismatch,
         "ends before"},
        {"header only", Bytes(stream.begin(), stream.begin() + 2), "", ZLibUtil::kMismatch, "ends before"},
        {"empty", Bytes{}, "", ZLibUtil::kMismatch, "ends before"},
        {"wrong header", zlibBytesOf("PK\x03\x04 not zlib"), "", ZLibUtil::kBadData, "not a valid zlib stream"},
        {"wrong Adler-32", badAdler, "", ZLibUtil::kBadData, "not a valid zlib stream"},
        {"bytes after the end", withTail, engine::codec::md5Hex(data), ZLibUtil::kSaved, ""},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_EQ(ZLibUtil::DeCompressCheck(c.input, *buffer, c.chkMD5, &error), c.result) << c.what;
        // The case that succeeds has an empty expected text, which find locates at position 0, so
        // this check passes for it whatever error holds.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        if (c.result == ZLibUtil::kBadData) {
            EXPECT_EQ(buffer->dataLen, 0) << c.what;
        }
    }
}

TEST_F(ZLibUtilTest, AnExistingPictureIsReplacedWhole) {
    // The old file is longer than the new one. Overwriting without truncating would leave 2993 old
    // bytes after the 7 new ones.
    engine::io::writeAll(folder + "/icon.pkg", pattern(3000));
    Bytes package;
    appendEntry(package, "icon", pattern(7));
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(engine::codec::deflate(package), *buffer, folder, "", &error),
              ZLibUtil::kSaved);
    EXPECT_EQ(engine::io::readAll(folder + "/icon.pkg"), pattern(7));
    EXPECT_EQ(engine::io::listFiles(folder).size(), 1u) << "no temporary file is left";
}

TEST_F(ZLibUtilTest, SaveFailures) {
    Bytes package;
    appendEntry(package, "icon", pattern(7));
    const Bytes stream = engine::codec::deflate(package);
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(stream, *buffer, t.persistentDir() + "/missing/dir", "", &error),
              ZLibUtil::kFailed);
    EXPECT_NE(error.find("cannot write"), std::string::npos);

    // A buffer made directly, not through NewBuffer, has no storage yet, and that must be reported
    // before anything is written to it.
    ZLibUtil::PackageBuffer none;
    EXPECT_EQ(ZLibUtil::DeCompressCheck(stream, none, "", &error), ZLibUtil::kFailed);
    EXPECT_NE(error.find("not allocated"), std::string::npos);
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(stream, none, folder, ""), ZLibUtil::kFailed) << "the error text is optional";
}

TEST_F(ZLibUtilTest, PngPackageWritesEachEntry) {
    Bytes package;
    appendEntry(package, "btn_ok", pattern(1000, 1));
    appendEntry(package, "empty", {});
    // The name length counts UTF-8 bytes, not characters: these two characters take 6 bytes.
    appendEntry(package, "画像", pattern(10, 2));
    // The digest covers the package before compression, so it can be checked only after the stream
    // has been inflated.
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(engine::codec::deflate(package), *buffer, folder,
                                          engine::codec::md5Hex(package), &error),
              ZLibUtil::kSaved)
        << error;
    EXPECT_EQ(engine::io::readAll(folder + "/btn_ok.pkg"), pattern(1000, 1));
    EXPECT_EQ(engine::io::readAll(folder + "/empty.pkg"), Bytes{});
    EXPECT_EQ(engine::io::readAll(folder + "/画像.pkg"), pattern(10, 2));
    EXPECT_EQ(engine::io::listFiles(folder).size(), 3u);

    const std::string emptyFolder = t.persistentDir() + "/empty_pack";
    engine::io::createDirectories(emptyFolder);
    // No bytes means no entries, which counts as success and writes nothing.
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(engine::codec::deflate({}), *buffer, emptyFolder, "", &error),
              ZLibUtil::kSaved);
    EXPECT_TRUE(engine::io::listFiles(emptyFolder).empty());

    // A cut package and a wrong digest write nothing.
    const std::string cut = t.persistentDir() + "/cut_pack";
    engine::io::createDirectories(cut);
    const Bytes stream = engine::codec::deflate(package);
    // The last 4 bytes are the checksum, so removing 6 also cuts into the compressed data.
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(Bytes(stream.begin(), stream.end() - 6), *buffer, cut, "", &error),
              ZLibUtil::kMismatch);
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(stream, *buffer, cut, std::string(32, 'F'), &error), ZLibUtil::kMismatch);
    EXPECT_TRUE(engine::io::listFiles(cut).empty());
}

// A downloaded package names its own files: nothing it says may leave the folder or read past its data. The good
// entry before the bad one is not written either.
TEST_F(ZLibUtilTest, HostilePngPackagesWriteNothing) {
    struct Case {
        std::string name;
        std::int32_t declared;  // data length as declared; -1 for the true length
        std::size_t cutTail;    // bytes cut off the end of the package
        const char* error;
    };
    // The name with a zero byte is built with an explicit length, because a plain literal would
    // end at the zero. For the lengths, -2 stands for a negative value since -1 is taken as the
    // marker, 1000 exceeds the 64 bytes present, and cutting 3 bytes leaves 61 of the 64 declared.
    const Case cases[] = {
        {"..", -1, 0, "relative folder name"},
        {".", -1, 0, "relative folder name"},
        {"", -1, 0, "empty name"},
        {"../../evil", -1, 0, "path separator"},
        {"/etc/passwd", -1, 0, "path separator"},
        {"sub/file", -1, 0, "path separator"},
        {"sub\\file", -1, 0, "path separator"},
        {"C:evil", -1, 0, "drive or stream separator"},
        {std::string("nul\0byte", 8), -1, 0, "control character"},
        {"line\nbreak", -1, 0, "control character"},
        {"\xFF\xFE", -1, 0, "not UTF-8"},
        {"fine", -2, 0, "run past the data"},
        {"fine", 1000, 0, "run past the data"},
        {"fine", -1, 3, "run past the data"},
    };
    for (const Case& c : cases) {
        const std::string target = t.persistentDir() + "/hostile";
        // Each case starts with an empty folder, so a file left by one case cannot be blamed on
        // the next.
        engine::io::removeAll(target);
        engine::io::createDirectories(target);
        Bytes package;
        appendEntry(package, "good", pattern(16));
        const Bytes data = pattern(64);
        appendEntry(package, c.name, data, c.declared == -1 ? static_cast<std::int32_t>(data.size()) : c.declared);
        package.resize(package.size() - c.cutTail);
        error.clear();
        EXPECT_EQ(ZLibUtil::DeCompressPNGSave(engine::codec::deflate(package), *buffer, target, "", &error),
                  ZLibUtil::kBadData)
            << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // Finding nothing here also means the good entry was held back: all entries have to be
        // checked before the first one is written. The next line looks beside the folder for a
        // file that got out of it.
        EXPECT_TRUE(engine::io::listFiles(target, "", true).empty()) << c.name;
        EXPECT_TRUE(engine::io::listFiles(t.persistentDir()).empty()) << c.name;
    }
    // A header cut short after a whole entry.
    Bytes package;
    appendEntry(package, "good", pattern(16));
    package.insert(package.end(), {1, 0, 0});
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(engine::codec::deflate(package), *buffer, folder, "", &error),
              ZLibUtil::kBadData);
    EXPECT_NE(error.find("header cut short"), std::string::npos) << error;
    // The name is shown escaped, so a log line cannot be forged through it.
    package.clear();
    appendEntry(package, "a\nb", pattern(4));
    ZLibUtil::DeCompressPNGSave(engine::codec::deflate(package), *buffer, folder, "", &error);
    EXPECT_NE(error.find("a\\x0Ab"), std::string::npos) << error;
}

// Builds a texture file: the side as two bytes with the low one first, the format code, then the
// pixels. Side 8 becomes 08 00. There is one side, so textures are square. The XOR is applied
// after compression, so the reader has to remove it before it can inflate.
Bytes pngResource(std::uint16_t side, std::uint8_t code, const Bytes& pixels, std::uint8_t xorByte) {
    Bytes content = {static_cast<std::uint8_t>(side & 0xFF), static_cast<std::uint8_t>(side >> 8), code};
    content.insert(content.end(), pixels.begin(), pixels.end());
    Bytes stream = engine::codec::deflate(content);
    for (std::uint8_t& b : stream) b ^= xorByte;
    return stream;
}

TEST_F(ZLibUtilTest, PngResourceBecomesATexture) {
    const std::uint8_t key = Secrets::Get().PNG_XOR_BYTE;
    // 8 x 8 pixels at 4 bytes each are 256 bytes. The length reported below is 259 because it
    // includes the 3-byte header.
    const Bytes pixels = pattern(8 * 8 * 4, 3);
    Bytes file = pngResource(8, 4, pixels, key);
    const auto texture = ZLibUtil::DeCompressPNG(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 8);
    EXPECT_EQ(texture->format(), engine::render::TextureFormat::RGBA32);
    EXPECT_EQ(texture->mipmapCount(), 1);
    EXPECT_EQ(texture->wrapMode(), engine::render::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->applyCount(), 1);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), texture->rawData().begin(), texture->rawData().end()));
    EXPECT_EQ(ZLibUtil::PNGDataLen(), static_cast<std::int32_t>(pixels.size() + 3));

    // The caller's array is un-scrambled in place, whatever the outcome.
    EXPECT_TRUE(engine::codec::inflateAll(file).has_value());
    // Format code 6 is unknown, so no texture is made, but the XOR has already been removed by
    // then.
    Bytes bad = pngResource(8, 6, pixels, key);
    Bytes expected = bad;
    for (std::uint8_t& b : expected) b ^= key;
    EXPECT_EQ(ZLibUtil::DeCompressPNG(bad), nullptr);
    EXPECT_EQ(bad, expected);

    // More pixel data than the texture takes is used with a warning.
    Bytes longer = pngResource(2, 3, pattern(2 * 2 * 3 + 5), key);
    EXPECT_NE(ZLibUtil::DeCompressPNG(longer), nullptr);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "the rest is ignored"));
}

TEST_F(ZLibUtilTest, PngResourceFailures) {
    const std::uint8_t key = Secrets::Get().PNG_XOR_BYTE;
    Bytes cutStream = pngResource(4, 4, pattern(64), key);
    cutStream.resize(cutStream.size() - 5);
    // The content is two bytes, one short of the header, although the stream itself is whole.
    Bytes tiny = engine::codec::deflate(Bytes{4, 0});
    for (std::uint8_t& b : tiny) b ^= key;
    Bytes notZlib = zlibBytesOf("plain bytes");
    for (std::uint8_t& b : notZlib) b ^= key;
    struct Case {
        const char* what;
        Bytes file;
    };
    // The side of 65535 needs 17,179,344,900 bytes at 4 per pixel. Wrapped to a signed 32-bit
    // number that is -524284, which a simple comparison with the data length would accept, so the
    // size has to be worked out in a wider type.
    Case cases[] = {
        {"unknown format code", pngResource(4, 6, pattern(64), key)},
        {"pixels short by one byte", pngResource(4, 4, pattern(63), key)},
        {"side 0", pngResource(0, 4, {}, key)},
        {"shorter than its header", tiny},
        {"cut stream", cutStream},
        {"not zlib", notZlib},
        {"a side too large for its data", pngResource(65535, 4, pattern(64), key)},
        {"scrambled with another byte", pngResource(4, 4, pattern(64), static_cast<std::uint8_t>(key ^ 0x55))},
    };
    // The loop variable is not const because the call changes the file bytes it is given.
    for (Case& c : cases) EXPECT_EQ(ZLibUtil::DeCompressPNG(c.file), nullptr) << c.what;
}

TEST_F(ZLibUtilTest, InitKeepsTheFirstBufferAndTheScrambleByteIsASecret) {
    ZLibUtil::Init();
    const std::uint8_t* raw = ZLibUtil::PNGRawPtr();
    ASSERT_NE(raw, nullptr);
    // A second Init must not allocate again, since code may still hold the pointer from the first.
    ZLibUtil::Init();
    EXPECT_EQ(ZLibUtil::PNGRawPtr(), raw);
    Bytes file = pngResource(1, 1, {9}, Secrets::Get().PNG_XOR_BYTE);
    ASSERT_NE(ZLibUtil::DeCompressPNG(file), nullptr);
    // The raw pointer refers to the first pixel, 3 bytes past the start of the data, so it skips
    // the header.
    EXPECT_EQ(ZLibUtil::PNGData().data() + 3, raw);

    EXPECT_TRUE(Secrets::LoadOverrides(R"({"PNG_XOR_BYTE": 7})"));
    EXPECT_EQ(Secrets::Get().PNG_XOR_BYTE, 7);
    // 256 does not fit in a byte and a quoted number is not a number. Both are refused, and the 7
    // loaded before stays in force.
    EXPECT_FALSE(Secrets::LoadOverrides(R"({"PNG_XOR_BYTE": 256})"));
    EXPECT_FALSE(Secrets::LoadOverrides(R"({"PNG_XOR_BYTE": "7"})"));
    EXPECT_EQ(Secrets::Get().PNG_XOR_BYTE, 7);
    // No Init comes between the override and this call, so the XOR byte is read from the secrets
    // at the time of use.
    Bytes seven = pngResource(1, 1, {9}, 7);
    EXPECT_NE(ZLibUtil::DeCompressPNG(seven), nullptr);
}

TEST_F(ZLibUtilTest, WholeArrayCompressAndDeCompress) {
    const Bytes data = pattern(300000);
    std::optional<Bytes> bytes = data;
    ZLibUtil::Compress(bytes);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_LT(bytes->size(), data.size());
    EXPECT_EQ(engine::codec::inflateAll(*bytes), data) << "a zlib stream";
    ZLibUtil::DeCompress(bytes);
    EXPECT_EQ(bytes, data);

    std::optional<Bytes> garbage = zlibBytesOf("not a stream");
    // Failure is signalled by emptying the optional, so the input bytes are gone afterwards. A
    // caller that still needs them has to keep a copy.
    ZLibUtil::DeCompress(garbage);
    EXPECT_FALSE(garbage.has_value());
    std::optional<Bytes> cut = engine::codec::deflate(data);
    cut->resize(cut->size() / 2);
    ZLibUtil::DeCompress(cut);
    EXPECT_FALSE(cut.has_value()) << "a cut stream is not a whole array";
    std::optional<Bytes> none;
    ZLibUtil::Compress(none);
    ZLibUtil::DeCompress(none);
    EXPECT_FALSE(none.has_value());
    // Empty data differs from no data: it is compressed to a real stream and comes back as an
    // empty array, not as an empty optional.
    std::optional<Bytes> empty = Bytes{};
    ZLibUtil::Compress(empty);
    ZLibUtil::DeCompress(empty);
    EXPECT_EQ(empty, Bytes{});
}

}  // namespace
