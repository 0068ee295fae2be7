/*
 * Inflates zlib data into reusable buffers and turns the result into files, textures or plain byte
 * arrays. A package goes through inflation, an optional MD5 comparison and a full parse of its
 * entries before its files are written. Textures take a separate path through one shared buffer,
 * which has to be allocated first and is overwritten by each texture. Package functions report a
 * status code with an optional error text, while the texture and byte array functions signal
 * failure by an empty result.
 */
#include "app/ZLibUtil.h"

#include "app/Secrets.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Xor.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Utf.h"

#include <fmt/format.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

using engine::codec::Bytes;
using engine::codec::ByteView;
using engine::codec::InflateOutcome;

// Printable form of an entry name for an error text.
std::string shown(std::string_view name) {
    // Control bytes, quotes and backslashes become hex escapes, so a line feed shows as \x0A and
    // the quoted name in a message stays unambiguous. Bytes from 0x80 up pass through unchanged,
    // which keeps UTF-8 names readable.
    std::string text;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\')
            text += fmt::format("\\x{:02X}", c);
        else
            text += static_cast<char>(c);
    }
    return text;
}

// Why a package entry name would not stay a plain file inside the target folder; null when it does.
const char* badEntryName(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name == "." || name == "..") return "relative folder name";
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "path separator";
        if (c == ':') return "drive or stream separator";
        if (c < 0x20 || c == 0x7F) return "control character";
    }
    // Malformed bytes do not survive the trip through UTF-16 and back, so any difference means
    // that the name was not valid UTF-8.
    if (engine::text::toUtf8(engine::text::toUtf16(name)) != name) return "not UTF-8";
    return nullptr;
}

// Positions are offsets from the start of the inflated payload, not from the start of the entry.
struct Entry {
    std::size_t nameAt;
    std::size_t nameLen;
    std::size_t dataAt;
    std::size_t dataLen;
};

// Callers that do not want the text pass null, and the message is dropped.
void setError(std::string* errorText, std::string text) {
    if (errorText) *errorText = std::move(text);
}

}  // namespace

void ZLibUtil::Init() {
    if (mPNGBuffer) return;
    // The memory starts uninitialised; only the first mPNGDataLen bytes ever hold meaningful data.
    mPNGBuffer = std::make_unique_for_overwrite<std::uint8_t[]>(PNG_BUFFER_SIZE);
    // Points past the 3-byte header that DeCompressPNG reads, to where the pixels begin.
    mBufferPNGRawPtr = mPNGBuffer.get() + 3;
}

std::shared_ptr<ZLibUtil::PackageBuffer> ZLibUtil::NewBuffer() {
    try {
        auto buffer = std::make_shared<PackageBuffer>();
        buffer->bytes = std::make_unique_for_overwrite<std::uint8_t[]>(BUFFER_SIZE);
        return buffer;
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as null, so AllocateBuffer may leave mBuffer empty and
        // a later call tries again.
        return nullptr;
    }
}

void ZLibUtil::AllocateBuffer() {
    if (!mBuffer) mBuffer = NewBuffer();
}

// Drops only this class's share; the storage lives on while another holder keeps the shared
// pointer.
void ZLibUtil::ReleaseBuffer() { mBuffer.reset(); }

ByteView ZLibUtil::PNGData() {
    if (!mPNGBuffer) return {};
    // A view into the shared buffer, not a copy: the next texture inflation overwrites what it
    // shows.
    return {mPNGBuffer.get(), static_cast<std::size_t>(mPNGDataLen)};
}

ZLibUtil::Inflated ZLibUtil::DeCompressBuffer(ByteView sourceBytes, PackageBuffer* buffer, std::string* errorText) {
    if (!buffer || !buffer->bytes) {
        setError(errorText, "package buffer not allocated");
        return Inflated::Failed;
    }
    // Cleared first, so that a failed inflation leaves an empty payload rather than the length of
    // the previous package.
    buffer->dataLen = 0;
    const InflateOutcome r =
        engine::codec::inflateOutcome(sourceBytes, {buffer->bytes.get(), std::size_t{BUFFER_SIZE}});
    if (r.status == InflateOutcome::Failed) {
        setError(errorText, r.why);
        return Inflated::Failed;
    }
    // Set for truncated data too, so the bytes that did inflate stay readable through the buffer.
    buffer->dataLen = static_cast<std::int32_t>(r.size);
    if (r.status == InflateOutcome::Truncated) {
        setError(errorText, fmt::format("{} ({} bytes inflated)", r.why, r.size));
        return Inflated::Truncated;
    }
    return Inflated::Whole;
}

ZLibUtil::Inflated ZLibUtil::DeCompressPNGBuffer(ByteView sourceBytes) {
    mPNGDataLen = 0;
    if (!mPNGBuffer) return Inflated::Failed;
    const InflateOutcome r =
        engine::codec::inflateOutcome(sourceBytes, {mPNGBuffer.get(), std::size_t{PNG_BUFFER_SIZE}});
    if (r.status == InflateOutcome::Failed) return Inflated::Failed;
    mPNGDataLen = static_cast<std::int32_t>(r.size);
    return r.status == InflateOutcome::Whole ? Inflated::Whole : Inflated::Truncated;
}

int ZLibUtil::CheckDigest(const PackageBuffer& buffer, std::string_view chkMD5, std::string* errorText) {
    // An empty digest means that there is nothing to compare with, and the payload is accepted.
    if (chkMD5.empty()) return kSaved;
    // An empty payload is compared as empty data.
    const std::string digest = engine::codec::md5Hex(buffer.Data());
    // An exact text comparison, so the listed digest must use the same letter case as md5Hex
    // produces.
    if (digest == chkMD5) return kSaved;
    setError(errorText, fmt::format("MD5 {} does not match the listed {}", digest, chkMD5));
    return kMismatch;
}

int ZLibUtil::DeCompressCheck(ByteView sourceBytes, PackageBuffer& buffer, std::string_view chkMD5,
                              std::string* errorText) {
    // Tested here as well because DeCompressBuffer would report a missing buffer as Failed, which
    // below becomes kBadData and would blame the data for a local problem.
    if (!buffer.bytes) {
        setError(errorText, "package buffer not allocated");
        return kFailed;
    }
    const Inflated inflated = DeCompressBuffer(sourceBytes, &buffer, errorText);
    if (inflated == Inflated::Failed) return kBadData;
    // Truncated data counts as a mismatch without computing a digest, even when no digest was
    // given.
    if (inflated == Inflated::Truncated) return kMismatch;
    return CheckDigest(buffer, chkMD5, errorText);
}

int ZLibUtil::DeCompressPNGSave(ByteView sourceBytes, PackageBuffer& buffer, std::string_view savePath,
                                std::string_view chkMD5, std::string* errorText) {
    if (const int check = DeCompressCheck(sourceBytes, buffer, chkMD5, errorText); check != kSaved) return check;

    // Every entry is checked before anything is written, so a hostile package leaves nothing behind.
    const ByteView data = buffer.Data();
    std::vector<Entry> entries;
    std::size_t p = 0;
    // Entries lie back to back: a 4-byte data length n, a 1-byte name length m, the name, then the
    // data. With n = 10 and m = 3 at offset 0, the name starts at 5, the data at 8 and the next
    // entry at 18. An empty payload gives no entries and is not an error.
    while (p < data.size()) {
        const std::size_t left = data.size() - p;
        const std::size_t index = entries.size();
        if (left < 5) {
            setError(errorText, fmt::format("entry {} at offset {}: header cut short", index, p));
            return kBadData;
        }
        std::int32_t n = 0;
        // Copied bytewise because an entry can start at any offset, aligned or not.
        std::memcpy(&n, data.data() + p, 4);  // little-endian, as are the platforms we build for
        const std::size_t m = data[p + 4];
        // The order matters: a negative n would turn huge in the cast, and left - 5 - m would wrap
        // around if m were not checked first. With 12 bytes left and m = 3, n may be at most 4.
        if (n < 0 || m > left - 5 || static_cast<std::size_t>(n) > left - 5 - m) {
            setError(errorText,
                     fmt::format("entry {} at offset {}: lengths {} and {} run past the data", index, p, m, n));
            return kBadData;
        }
        const std::string_view name = engine::codec::asText(data.subspan(p + 5, m));
        if (const char* why = badEntryName(name)) {
            setError(errorText, fmt::format("entry {} name \"{}\" refused: {}", index, shown(name), why));
            return kBadData;
        }
        entries.push_back({p + 5, m, p + 5 + m, static_cast<std::size_t>(n)});
        p += 5 + m + static_cast<std::size_t>(n);
    }

    std::vector<engine::io::FileContents> files;
    files.reserve(entries.size());
    for (const Entry& e : entries) {
        // An entry named "a" saved under "dir" becomes "dir/a.pkg".
        std::string path(savePath);
        path += '/';
        path += engine::codec::asText(data.subspan(e.nameAt, e.nameLen));
        path += ".pkg";
        files.push_back({std::move(path), data.subspan(e.dataAt, e.dataLen)});
    }
    // The whole list goes out in one call, so a failure is reported for the package and not for a
    // single entry.
    if (!engine::io::writeAtomicAll(files)) {
        setError(errorText, fmt::format("cannot write the pictures of {}", savePath));
        return kFailed;
    }
    return kSaved;
}

std::shared_ptr<engine::render::Texture2D> ZLibUtil::DeCompressPNG(std::span<std::uint8_t> sourceBytes) {
    using engine::render::Texture2D;
    // Changes the caller's array in place, even when null is returned later. Passing the same
    // array again would undo the XOR and inflate the wrong bytes.
    engine::codec::xorInPlace(sourceBytes, Secrets::Get().PNG_XOR_BYTE);
    Init();
    // Unlike the package path, partial data is of no use here. The length test guards the three
    // header bytes read next.
    if (DeCompressPNGBuffer(sourceBytes) != Inflated::Whole || mPNGDataLen < 3) return nullptr;
    // The picture is square, its side stored as 16 bits with the low byte first: bytes 0x00 and
    // 0x02 give 512.
    const int side = mPNGBuffer[0] | (mPNGBuffer[1] << 8);
    const int code = mPNGBuffer[2];
    const std::size_t pixels = static_cast<std::size_t>(mPNGDataLen) - 3;
    // Checked before creating, so that a bad header never allocates a texture it cannot fill.
    const auto needed = Texture2D::dataSize(side, side, code, false);
    // Surplus bytes after the pixels are accepted; only too few are refused.
    if (!needed || *needed > pixels) return nullptr;
    auto texture = Texture2D::create(side, side, code, false);
    if (!texture) return nullptr;
    texture->setWrapMode(engine::render::TextureWrapMode::Clamp);
    if (!texture->loadRawData(mBufferPNGRawPtr, pixels)) return nullptr;
    texture->apply();
    return texture;
}

void ZLibUtil::Compress(std::optional<Bytes>& sourceBytes) {
    if (!sourceBytes) return;
    Bytes packed = engine::codec::deflate(*sourceBytes, 9);
    // An empty result from deflate turns into an absent value, so callers must test the optional
    // afterwards.
    if (packed.empty())
        sourceBytes.reset();
    else
        sourceBytes = std::move(packed);
}

void ZLibUtil::DeCompress(std::optional<Bytes>& sourceBytes) {
    if (!sourceBytes) return;
    // Inflated into a separate array because the source is still being read; it is replaced only
    // after complete success. Truncated output is discarded and the value becomes absent.
    Bytes out;
    if (engine::codec::inflateOutcome(*sourceBytes, out).status != InflateOutcome::Whole) {
        sourceBytes.reset();
        return;
    }
    sourceBytes = std::move(out);
}
