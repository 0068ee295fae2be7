/*
 * Stores bytes at a write index and takes them back at a read index, from either an owned array or
 * a borrowed view. Whatever would write to or rearrange the bytes first turns the view into an
 * owned copy at the same offsets, so both indices stay valid. Reads check the remaining length
 * before touching memory; one that does not fit sets a sticky error flag that callers test once
 * after a whole message. Text goes through a shared reader that turns a length into bytes and
 * converts to UTF-16.
 */
#include "packet/PacketData.h"

#include "app/GDefine.h"
#include "app/LoadProgress.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Only ever lengthens the array: a smaller or negative size leaves an existing one as it is, and a
// negative size creates none.
void PacketData::AllocateSize(std::int32_t dataSize) {
    if (mView.data()) ownViewedBytes();
    if (!mData) {
        if (dataSize >= 0) mData.emplace(static_cast<std::size_t>(dataSize));
    } else if (static_cast<std::int64_t>(mData->size()) < dataSize) {
        // The length grows exactly; the vector's spare capacity keeps repeated appends from copying every time.
        mData->resize(static_cast<std::size_t>(dataSize));
    }
}

bool PacketData::CutShort(std::string_view sender, std::string_view what) const {
    if (!mReadError) return false;
    engine::logf(engine::LogLevel::Error, sender, "{} is cut short; dropped", what);
    return true;
}

void PacketData::ReadInPlace(std::span<const std::uint8_t> bytes) {
    mGetIndex = 0;
    mPushIndex = 0;
    mReadError = false;
    mView = {};
    // Refused input leaves a buffer of Size 0 with no view, so a view that is set is never empty
    // and its length fits the int32 indices.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return;
    mView = bytes;
    mPushIndex = static_cast<std::int32_t>(bytes.size());
}

void PacketData::ReadInPlace(const engine::assets::TextAsset* asset) {
    if (asset && GDefine::_Debug) LoadProgress::mDebugStr = engine::text::toUtf16(asset->name());
    ReadInPlace(asset ? asset->bytes() : std::span<const std::uint8_t>());
}

void PacketData::ownViewedBytes() {
    // The view is emptied before AllocateSize runs, because AllocateSize calls this method while a
    // view is set and would otherwise recurse without end.
    const std::span<const std::uint8_t> view = std::exchange(mView, {});
    AllocateSize(static_cast<std::int32_t>(view.size()));
    std::memcpy(mData->data(), view.data(), view.size());
}

void PacketData::Clear() {
    mView = {};
    mGetIndex = 0;
    mPushIndex = 0;
    mReadError = false;
}

void PacketData::Release() {
    mView = {};
    mGetIndex = 0;
    mPushIndex = 0;
    mReadError = false;
    mData.reset();
    mTexts.release();
}

void PacketData::MoveDataToHead() {
    if (mView.data()) ownViewedBytes();
    // The read index can stand past the write end after an empty scrambled file has been read.
    const std::int32_t unread = mData && mGetIndex < mPushIndex ? mPushIndex - mGetIndex : 0;
    // The ranges may overlap, hence memmove: with read index 3 and write index 10, bytes 3 to 9 go
    // to 0 to 6, and the indices become 0 and 7.
    if (unread > 0 && mGetIndex > 0) std::memmove(mData->data(), mData->data() + mGetIndex, unread);
    mPushIndex = unread;
    mGetIndex = 0;
}

void PacketData::PushBytes(std::span<const std::uint8_t> dataBytes) {
    if (dataBytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return;
    PushBytes(dataBytes, 0, static_cast<std::int32_t>(dataBytes.size()));
}

void PacketData::PushBytes(std::span<const std::uint8_t> dataBytes, std::int32_t dataIndex, std::int32_t dataSize) {
    if (dataIndex < 0 || dataSize <= 0) return;
    // Summed in 64 bits, so a large index plus a large size cannot wrap around and pass the check.
    if (static_cast<std::uint64_t>(dataIndex) + static_cast<std::uint64_t>(dataSize) > dataBytes.size()) return;
    if (std::uint8_t* out = appendRaw(static_cast<std::size_t>(dataSize)))
        std::memcpy(out, dataBytes.data() + dataIndex, static_cast<std::size_t>(dataSize));
}

std::vector<std::uint8_t> PacketData::GetBytes(std::int32_t dataSize) {
    if (dataSize < 1) return {};
    // With 10 bytes written and the read index at 8, asking for 3 fails and the index stays at 8.
    // IsGetError does not cover this call, as mOldGetIndex is not updated here.
    if (!fits(dataSize)) {
        mReadError = true;
        return {};
    }
    const std::uint8_t* in = readBytes() + mGetIndex;
    mGetIndex += dataSize;
    return {in, in + dataSize};
}

std::u16string PacketData::GetString(std::uint16_t len, bool isUTF8) {
    return GetStringData(len, std::u16string(), isUTF8);
}

void PacketData::Push(const char16_t* text, bool isUTF8) {
    if (text) Push(std::u16string_view(text), isUTF8);
}

void PacketData::PushString(std::u16string_view text) {
    const std::size_t n = text.size() & 0xFFFF;
    PushUShort(static_cast<std::uint16_t>(n));
    // Null for an empty text too, which is then just its zero prefix.
    if (std::uint8_t* out = appendRaw(2 * n)) {
        for (std::size_t i = 0; i < n; ++i) {
            // Low byte first on every machine: the unit 0x4E2D is stored as 2D 4E.
            out[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
            out[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
        }
    }
}

void PacketData::PushUTF8String(std::u16string_view text) {
    const std::string utf8 = engine::text::toUtf8(text);
    // The prefix counts encoded bytes, not characters: a lone é is one UTF-16 unit but gets the
    // prefix 2.
    const std::size_t n = utf8.size() & 0xFFFF;
    PushUShort(static_cast<std::uint16_t>(n));
    if (std::uint8_t* out = appendRaw(n)) std::memcpy(out, utf8.data(), n);
}

std::u16string PacketData::GetString() {
    std::u16string text;
    // If the prefix itself cannot be read, GetUShort gives 0 and sets the error flag, and readText
    // then returns an empty text.
    readText(GetUShort(), false, text);
    return text;
}

std::u16string PacketData::GetUTF8String() {
    std::u16string text;
    readText(GetUShort(), true, text);
    return text;
}

std::u16string PacketData::GetString(std::uint16_t len) {
    std::u16string text;
    readText(len, false, text);
    return text;
}

std::u16string PacketData::GetUTF8String(std::uint16_t len) {
    std::u16string text;
    readText(len, true, text);
    return text;
}

void PacketData::readText(std::uint16_t len, bool isUTF8, std::u16string& out) {
    // A UTF-16 length of 3 needs 6 bytes; with 5 left, nothing is consumed and the error flag is
    // set.
    const std::int64_t bytes = isUTF8 ? len : 2 * static_cast<std::int64_t>(len);
    if (len == 0 || !fits(bytes)) {
        if (len != 0) mReadError = true;
        out.clear();
        return;
    }
    const std::uint8_t* in = readBytes() + mGetIndex;
    if (isUTF8) {
        engine::text::toUtf16(std::string_view(reinterpret_cast<const char*>(in), len), out);
    } else {
        engine::text::fromUtf16Le(std::span<const std::uint8_t>(in, static_cast<std::size_t>(bytes)), out);
    }
    // Moved only after the conversion, so an exception there leaves the index at the start of the
    // text.
    mGetIndex += static_cast<std::int32_t>(bytes);
}

std::u16string PacketData::GetStringData(std::uint16_t len, std::u16string dataObj, bool isUTF8) {
    // Noted before the read, since IsGetError compares this position with the one reached
    // afterwards.
    mOldGetIndex = mGetIndex;
    try {
        return isUTF8 ? GetUTF8String(len) : GetString(len);
    } catch (...) {
        return dataObj;
    }
}
