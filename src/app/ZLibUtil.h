#pragma once

#include "engine/codec/Bytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::render {
class Texture2D;
}

// Inflates downloaded packages into one reused work buffer, checks them against the file list's MD5 and writes
// them; turns stored PNG resources into textures. Streams are zlib (RFC 1950). A stream that ends early is never
// taken as whole: a package cut short is refused even when no digest is given to catch it.
//
// Threads: the package operations run on a package worker and touch only the package buffer they are given; they
// never log, and describe a failure in `errorText` for the main thread to log. DeCompressPNG runs on the main
// thread and touches only the PNG buffer. Each downloader inflates into a buffer of its own and hands it to its
// worker with the file (shared ownership), so two workers never write into one buffer, and releasing a buffer
// while a worker runs only drops the caller's hold. No operation inflates into a buffer it was not handed.
class ZLibUtil {
public:
    ZLibUtil() = delete;

    static constexpr std::int32_t BUFFER_SIZE = 11534336;     // 11 MiB: the largest inflated package
    static constexpr std::int32_t PNG_BUFFER_SIZE = 5242880;  // 5 MiB: the largest inflated PNG resource

    // Results of the save operations, as the download worker reports them.
    static constexpr int kSaved = 0;
    static constexpr int kFailed = 1;    // the file could not be written (or no buffer to inflate into)
    static constexpr int kMismatch = 2;  // digest differs, or the stream ended early
    static constexpr int kBadData = 3;   // not a zlib stream, too large, or a bad entry: the download is at fault

    // An inflate work area of BUFFER_SIZE bytes and the length of its latest inflation.
    struct PackageBuffer {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::int32_t dataLen = 0;
        engine::codec::ByteView Data() const { return {bytes.get(), static_cast<std::size_t>(dataLen)}; }
    };

    // Allocates the PNG buffer once; later calls keep the first buffer.
    static void Init();
    // The package buffer, between a batch of downloads and the end of the run. A worker given it through
    // SharedBuffer keeps it alive past ReleaseBuffer until it is done.
    static void AllocateBuffer();
    static void ReleaseBuffer();
    static std::shared_ptr<PackageBuffer> SharedBuffer() { return mBuffer; }
    // A package buffer of one's own; null when the memory cannot be had.
    static std::shared_ptr<PackageBuffer> NewBuffer();

    // Inflates a package into buffer and checks it against chkMD5 without writing: on kSaved the content is
    // buffer.Data(), for the caller to write. An empty chkMD5 skips the check; the digest is 32 upper-case hex
    // digits, compared exactly. A stream that does not inflate whole is never taken.
    static int DeCompressCheck(engine::codec::ByteView sourceBytes, PackageBuffer& buffer, std::string_view chkMD5,
                               std::string* errorText = nullptr);
    // The same for a PNG package, whose entries [int32 LE data length][u8 name length][name, UTF-8][data] are each
    // written to savePath + "/" + name + ".pkg" in the folder savePath that the caller created. Every entry is
    // checked before the first is written: a name that is empty, "." or "..", or holds a separator, ':', or a
    // control character, and a length past the end of the data, fail the whole package. The entries are written
    // as durably as any other download (each flushed before it replaces its old file), since the file list that
    // is saved afterwards says they are current.
    static int DeCompressPNGSave(engine::codec::ByteView sourceBytes, PackageBuffer& buffer, std::string_view savePath,
                                 std::string_view chkMD5, std::string* errorText = nullptr);

    // A stored PNG resource (XORed with Secrets' PNG_XOR_BYTE, then zlib: u16 side, u8 format code, pixels) as a
    // clamped texture without mipmaps; null on any failure. The caller's bytes are un-scrambled in place.
    static std::shared_ptr<engine::render::Texture2D> DeCompressPNG(std::span<std::uint8_t> sourceBytes);

    // Whole-array deflate (level 9) and inflate; the array becomes none on failure. Inflation is limited to
    // 256 MiB.
    static void Compress(std::optional<engine::codec::Bytes>& sourceBytes);
    static void DeCompress(std::optional<engine::codec::Bytes>& sourceBytes);

    // The latest inflation into the PNG buffer, valid until the next one.
    static std::int32_t PNGDataLen() { return mPNGDataLen; }
    static engine::codec::ByteView PNGData();
    static const std::uint8_t* PNGRawPtr() { return mBufferPNGRawPtr; }

private:
    enum class Inflated { Whole, Truncated, Failed };

    static Inflated DeCompressBuffer(engine::codec::ByteView sourceBytes, PackageBuffer* buffer,
                                     std::string* errorText);
    static Inflated DeCompressPNGBuffer(engine::codec::ByteView sourceBytes);
    static int CheckDigest(const PackageBuffer& buffer, std::string_view chkMD5, std::string* errorText);

    inline static std::shared_ptr<PackageBuffer> mBuffer;
    inline static std::uint8_t* mBufferPNGRawPtr = nullptr;
    inline static std::unique_ptr<std::uint8_t[]> mPNGBuffer;
    inline static std::int32_t mPNGDataLen = 0;
};
