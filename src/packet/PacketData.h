#pragma once

#include "packet/RecordCodec.h"
#include "packet/RecordFields.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class RandomSource;
}
namespace engine::assets {
class TextAsset;
}

// Pointers, arrays and nullptr are texts: they take Push(const char16_t*), where a null text appends nothing.
template <class T>
concept PushedByValue = !std::is_array_v<T> && !std::is_pointer_v<T> && !std::is_null_pointer_v<T>;

// The one byte buffer and binary codec of the program: requests, received payloads, data tables, story scripts,
// stage maps and local saves. Values are appended at the write end and read at the read index in the same order,
// little-endian, unaligned, with nothing in between: writer and reader agree on the layout. A read that would pass
// the write end gives 0, false or the empty string and leaves the read index where it was; IsGetError tells for
// the most recent read, HasReadError for every read since the buffer was last cleared.
//
// The array grows to exactly the size asked and never shrinks, because frames are signed over the whole array.
class PacketData {
public:
    PacketData() = default;
    explicit PacketData(bool isLUR) : mIsLUR(isLUR) {}

    // Makes the array at least dataSize bytes long, new bytes zero.
    void AllocateSize(std::int32_t dataSize);
    // Reads bytes where they stand, without copying them: the contents become those bytes (Size their length, the
    // read index 0, the read error cleared), which must stay alive and unchanged while the buffer reads them. The
    // next Clear, Release or file read ends the view; a write, or anything else that changes the array, first
    // copies them into the buffer's own array. A table loads from the bytes its asset holds this way.
    void ReadInPlace(std::span<const std::uint8_t> bytes);
    // The same for a loaded table's asset, which must outlive the reads; no asset reads as no bytes.
    void ReadInPlace(const engine::assets::TextAsset* asset);
    // Both indices to 0 and the read error cleared; the array and its bytes stay.
    void Clear();
    // Both indices to 0, the read error cleared and the array dropped.
    void Release();
    // Moves the unread bytes to the start; the array keeps its length.
    void MoveDataToHead();
    void PushBytes(std::span<const std::uint8_t> dataBytes);
    // Appends nothing unless 0 <= dataIndex, 0 < dataSize and the slice lies inside dataBytes.
    void PushBytes(std::span<const std::uint8_t> dataBytes, std::int32_t dataIndex, std::int32_t dataSize);
    // The next dataSize bytes; empty, consuming nothing, when dataSize < 1 or fewer remain.
    std::vector<std::uint8_t> GetBytes(std::int32_t dataSize);
    // The array past the write end, the array first grown to at least arrayLength bytes: for a reader that fills
    // the buffer in place (the receive path reads the socket straight into it). CommitSpare then appends the first
    // n of those bytes as they stand.
    std::span<std::uint8_t> SpareBytes(std::int32_t arrayLength) {
        AllocateSize(arrayLength);
        if (!mData || static_cast<std::size_t>(mPushIndex) >= mData->size()) return {};
        return std::span<std::uint8_t>(*mData).subspan(static_cast<std::size_t>(mPushIndex));
    }
    void CommitSpare(std::int32_t n) {
        if (mView.data()) ownViewedBytes();
        if (!mData || n <= 0) return;
        const std::int64_t room = static_cast<std::int64_t>(mData->size()) - mPushIndex;
        mPushIndex += static_cast<std::int32_t>(n < room ? n : room);
    }
    // Consumes up to dataSize bytes without copying them, as the frame cutter does; not a typed read.
    void SkipBytes(std::int32_t dataSize) {
        const std::int32_t remaining = mPushIndex - mGetIndex;
        if (dataSize > 0 && remaining > 0) mGetIndex += dataSize < remaining ? dataSize : remaining;
    }
    // A string of len code units (UTF-16) or bytes (UTF-8) without a length prefix; empty, consuming nothing,
    // when len is 0 or the text does not fit. Counts as a typed read for IsGetError.
    std::u16string GetString(std::uint16_t len, bool isUTF8);

    // Writes the valid bytes to fPath through a temporary file and a rename, creating the folder. With isXor the
    // file starts with a random mask byte and every byte after it is XORed with it (so is the buffer's array).
    // False, with a warning, when the file could not be written; the previous file then stays.
    bool SaveToFile(std::string_view fPath, bool isXor);
    // The same, building the file names in `scratch`: a file saved again and again from a kept buffer and a kept
    // scratch allocates nothing.
    bool SaveToFile(std::string_view fPath, bool isXor, std::string& scratch);
    // Replaces the contents by the file's bytes (Size 0 when there is none) and reads from their start: with
    // isXor the mask is undone in place and reading starts at 1, after it; Size still counts it.
    void ReadFromFile(std::string_view fPath, bool isXor);
    // Where SaveToFile draws its mask bytes; null restores the engine's presentation generator.
    static void SetSaveMaskRandom(engine::RandomSource* source);

    // Frames the payload (bytes 0 to Size) as request (mainKind, subKind), signed over the whole array, and
    // writes it at once to the second-server socket when IsLUR, else to the game-server socket. Nothing happens
    // while that socket is not connected. A failed send sets the socket's ConnectError to 3 unless passError.
    // The buffer is left as it was, so it can be sent again.
    void SendMsg(std::uint8_t mainKind, std::uint8_t subKind, bool passError);

    std::int32_t Index() const { return mGetIndex; }
    std::int32_t Size() const { return mPushIndex; }
    // The whole array, bytes past Size included; the viewed bytes while ReadInPlace's view lasts.
    std::span<const std::uint8_t> Data() const {
        if (mView.data()) return mView;
        return mData ? std::span<const std::uint8_t>(*mData) : std::span<const std::uint8_t>();
    }
    // False until the first write or load, and after Release.
    bool HasData() const { return mView.data() || mData.has_value(); }
    // The most recent typed read consumed nothing.
    bool IsGetError() const { return mGetIndex == mOldGetIndex; }
    // A read ran past the write end since the last Clear, Release or ReadFromFile, also one inside a record or a
    // text whose first bytes were there: data cut anywhere shows here.
    bool HasReadError() const { return mReadError; }
    // For readers that find bytes they cannot take (a negative count, an unknown kind): the data is malformed.
    void SetReadError() { mReadError = true; }
    // Whether a message was read past its end; when it was, one error line under sender's name says that what is
    // dropped. Readers read a whole message before they change anything, then ask this once.
    bool CutShort(std::string_view sender, std::string_view what) const;

    // A counted list: a count of type Count, then that many entries, each read by readOne, which takes nothing,
    // this buffer, or this buffer and the entry's index from 0. Reading stops at the first read error, so a
    // count the data cannot hold costs no more than the data; the last entry may then be partial, and the caller's
    // cut-short check drops the list. The entries in order, or nothing when readOne returns nothing.
    template <class Count, class ReadOne>
    auto ReadList(ReadOne&& readOne) {
        static_assert(std::is_integral_v<Count> && !std::is_same_v<Count, bool>, "a list's count is a number");
        const Count n = Get<Count>();
        return ReadItems(static_cast<std::int64_t>(n), std::forward<ReadOne>(readOne));
    }
    // A counted list of numbers, texts or records, each read as Get<Entry>(), or of pairs of them, read first
    // then second.
    template <class Count, class Entry>
    std::vector<Entry> ReadList() {
        return ReadList<Count>([](PacketData& pd) { return pd.readValue<Entry>(); });
    }
    // The same for a count read before (other fields stand between it and its entries).
    template <class ReadOne>
    auto ReadItems(std::int64_t n, ReadOne&& readOne) {
        using Entry = std::remove_cvref_t<decltype(readEntry(readOne, 0))>;
        if constexpr (std::is_void_v<Entry>) {
            for (std::int64_t i = 0; i < n && !mReadError; ++i) readEntry(readOne, static_cast<int>(i));
        } else {
            std::vector<Entry> entries;
            for (std::int64_t i = 0; i < n && !mReadError; ++i)
                entries.push_back(readEntry(readOne, static_cast<int>(i)));
            return entries;
        }
    }
    bool IsLUR() const { return mIsLUR; }

    // Reads a number, a bool, a string (UTF-8 form when isUTF8; a PooledText into this buffer's pool) or a record
    // filled into a fresh T.
    template <class T>
    T Get(bool isUTF8 = false);
    // Reads a record into a copy of dataObj and returns it; dataObj is not changed. Arrays of records are read
    // into as many elements as dataObj holds. isUTF8 applies to the record's strings.
    template <PacketRecord T>
    T Get(const T& dataObj, bool isUTF8 = false);
    // The same, filling dataObj itself.
    template <PacketRecord T>
    T& GetInPlace(T& dataObj, bool isUTF8 = false);

    // Appends a number, a bool, a string (UTF-8 form when isUTF8) or a record. Records are always written with
    // UTF-16 strings, and only records that read back as written are accepted here.
    template <PushedByValue T>
    void Push(const T& pushData, bool isUTF8 = false);
    // A null text appends nothing.
    void Push(const char16_t* text, bool isUTF8 = false);

private:
    friend class RecordCodec;

    template <class T>
    T readValue() {
        if constexpr (requires {
                          typename T::first_type;
                          typename T::second_type;
                      }) {
            auto first = Get<typename T::first_type>();
            return T{std::move(first), Get<typename T::second_type>()};
        } else {
            return Get<T>();
        }
    }
    template <class ReadOne>
    decltype(auto) readEntry(ReadOne& readOne, int i) {
        if constexpr (std::is_invocable_v<ReadOne&, PacketData&, int>)
            return readOne(*this, i);
        else if constexpr (std::is_invocable_v<ReadOne&, PacketData&>)
            return readOne(*this);
        else
            return readOne();
    }

    void PushByte(std::uint8_t v) { storeLE(v); }
    void PushBool(bool v) { storeLE(static_cast<std::uint8_t>(v ? 1 : 0)); }
    void PushShort(std::int16_t v) { storeLE(static_cast<std::uint16_t>(v)); }
    void PushUShort(std::uint16_t v) { storeLE(v); }
    void PushInt(std::int32_t v) { storeLE(static_cast<std::uint32_t>(v)); }
    void PushUInt(std::uint32_t v) { storeLE(v); }
    void PushLong(std::int64_t v) { storeLE(static_cast<std::uint64_t>(v)); }
    void PushULong(std::uint64_t v) { storeLE(v); }
    void PushFloat(float v) { storeLE(std::bit_cast<std::uint32_t>(v)); }
    void PushDouble(double v) { storeLE(std::bit_cast<std::uint64_t>(v)); }
    // The length is taken modulo 65,536 and only that many units (bytes) follow.
    void PushString(std::u16string_view text);
    void PushUTF8String(std::u16string_view text);

    std::uint8_t GetByte() { return loadLE<std::uint8_t>(); }
    // Consumes its byte whatever it holds; true only for 1.
    bool GetBool() { return loadLE<std::uint8_t>() == 1; }
    std::int16_t GetShort() { return static_cast<std::int16_t>(loadLE<std::uint16_t>()); }
    std::uint16_t GetUShort() { return loadLE<std::uint16_t>(); }
    std::int32_t GetInt() { return static_cast<std::int32_t>(loadLE<std::uint32_t>()); }
    std::uint32_t GetUInt() { return loadLE<std::uint32_t>(); }
    std::int64_t GetLong() { return static_cast<std::int64_t>(loadLE<std::uint64_t>()); }
    std::uint64_t GetULong() { return loadLE<std::uint64_t>(); }
    float GetFloat() { return std::bit_cast<float>(loadLE<std::uint32_t>()); }
    double GetDouble() { return std::bit_cast<double>(loadLE<std::uint64_t>()); }
    // With a 16-bit length prefix. A prefix promising more than remains gives "" with the prefix consumed.
    std::u16string GetString();
    std::u16string GetUTF8String();
    std::u16string GetString(std::uint16_t len);
    std::u16string GetUTF8String(std::uint16_t len);
    std::u16string GetStringData(std::uint16_t len, std::u16string dataObj, bool isUTF8);
    // len units (UTF-16) or bytes (UTF-8) into out, reusing its storage; "" and nothing consumed when they do not
    // fit.
    void readText(std::uint16_t len, bool isUTF8, std::u16string& out);
    void readPrefixedText(bool isUTF8, std::u16string& out) { readText(GetUShort(), isUTF8, out); }
    // The same into the buffer's text pool; inline, as the data tables read most of their bytes through it.
    void readText(std::uint16_t len, bool isUTF8, engine::text::PooledText& out) {
        const std::int64_t bytes = isUTF8 ? len : 2 * static_cast<std::int64_t>(len);
        if (len == 0 || !fits(bytes)) {
            if (len != 0) mReadError = true;
            out = {};
            return;
        }
        const std::span<const std::uint8_t> in(readBytes() + mGetIndex, static_cast<std::size_t>(bytes));
        mGetIndex += static_cast<std::int32_t>(bytes);
        // What the rest of the buffer could still hold as text sizes a fresh block of the pool.
        const auto rest = static_cast<std::size_t>(mPushIndex - mGetIndex);
        out = isUTF8 ? mTexts.fromUtf8(in, len + rest) : mTexts.fromUtf16Le(in, len + rest / 2);
    }
    void readPrefixedText(bool isUTF8, engine::text::PooledText& out) { readText(GetUShort(), isUTF8, out); }

    // n more bytes at the write end, or null (nothing appended) when Size would pass the int32 range.
    std::uint8_t* appendRaw(std::size_t n) {
        if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - mPushIndex)) return nullptr;
        const auto end = static_cast<std::int32_t>(mPushIndex + n);
        AllocateSize(end);
        std::uint8_t* out = mData->data() + mPushIndex;
        mPushIndex = end;
        return n ? out : nullptr;
    }
    // Up to n of the remaining bytes: how many were taken, and where they start.
    std::size_t takeRaw(std::size_t n, const std::uint8_t*& at) {
        const std::int64_t remaining = static_cast<std::int64_t>(mPushIndex) - mGetIndex;
        if (n == 0) return 0;
        if (remaining <= 0) {
            mReadError = true;
            return 0;
        }
        const std::size_t k = n < static_cast<std::uint64_t>(remaining) ? n : static_cast<std::size_t>(remaining);
        at = readBytes() + mGetIndex;
        mGetIndex += static_cast<std::int32_t>(k);
        if (k < n) mReadError = true;
        return k;
    }
    bool fits(std::int64_t n) const { return mGetIndex + n <= mPushIndex; }
    // Where the bytes are read from: the viewed bytes, else the own array (there are bytes to read).
    const std::uint8_t* readBytes() const { return mView.data() ? mView.data() : mData->data(); }
    // Ends the view, its bytes copied to the start of the own array first.
    void ownViewedBytes();

    // One unaligned load or store on a little-endian machine (the byte loop is not merged into one at -O2).
    template <class U>
    void storeLE(U v) {
        if (std::uint8_t* out = appendRaw(sizeof(U))) {
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out, &v, sizeof(U));
            } else {
                for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
            }
        }
    }
    template <class U>
    U loadLE() {
        if (!fits(sizeof(U))) {
            mReadError = true;
            return 0;
        }
        const std::uint8_t* in = readBytes() + mGetIndex;
        U v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, in, sizeof(U));
        } else {
            for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>(v | static_cast<U>(in[i]) << (8 * i));
        }
        mGetIndex += static_cast<std::int32_t>(sizeof(U));
        return v;
    }

    template <PacketRecord T>
    void GetData(T& dataObj, bool isUTF8);

    std::int32_t mGetIndex = 0;
    std::int32_t mPushIndex = 0;
    std::optional<std::vector<std::uint8_t>> mData;
    // The bytes ReadInPlace reads, Size of them; empty otherwise.
    std::span<const std::uint8_t> mView;
    // Where pooled texts read from this buffer live; kept across Clear, so that the tables read one after another
    // through one buffer fill its blocks, and let go by Release.
    engine::text::TextPool mTexts;
    std::int64_t mFinalSize = 0;
    bool mIsLUR = false;
    bool mReadError = false;
    std::int32_t mOldGetIndex = 0;
};

template <class T>
T PacketData::Get(bool isUTF8) {
    if constexpr (PacketRecord<T>) {
        T record{};
        GetData(record, isUTF8);
        return record;
    } else {
        static_assert(kPacketScalar<T>,
                      "PacketData reads bool, uint8, (u)int16/32/64, float, double, std::u16string "
                      "and records declared with RECORD_FIELDS");
        mOldGetIndex = mGetIndex;
        try {
            if constexpr (std::is_same_v<T, std::u16string>)
                return isUTF8 ? GetUTF8String() : GetString();
            else
                return RecordCodec::GetScalar<T>(*this, isUTF8);
        } catch (...) {
            return T{};
        }
    }
}

template <PacketRecord T>
T PacketData::Get(const T& dataObj, bool isUTF8) {
    T record = dataObj;
    GetData(record, isUTF8);
    return record;
}

template <PacketRecord T>
T& PacketData::GetInPlace(T& dataObj, bool isUTF8) {
    GetData(dataObj, isUTF8);
    return dataObj;
}

template <PacketRecord T>
void PacketData::GetData(T& dataObj, bool isUTF8) {
    mOldGetIndex = mGetIndex;
    try {
        if constexpr (kCommItemRule<T>)
            RecordCodec::GetCommItem(*this, dataObj);
        else
            RecordCodec::GetTypeData(*this, dataObj, isUTF8);
    } catch (...) {
        // What was read stays read; the record is returned as far as it was filled.
    }
}

template <PushedByValue T>
void PacketData::Push(const T& pushData, bool isUTF8) {
    try {
        if constexpr (std::is_same_v<T, std::u16string> || std::is_same_v<T, std::u16string_view> ||
                      std::is_same_v<T, engine::text::PooledText>) {
            if (isUTF8)
                PushUTF8String(pushData);
            else
                PushString(pushData);
        } else if constexpr (kCommItemRule<T>) {
            RecordCodec::PushCommItem(*this, pushData);
        } else if constexpr (PacketRecord<T>) {
            static_assert(RecordCodec::roundTrips<T>(),
                          "this record would not read back as written (a std::vector, or nesting past four "
                          "levels); RecordCodec::PushTypeData writes it anyway if that is what is wanted");
            RecordCodec::PushTypeData(*this, pushData);
        } else {
            static_assert(kPacketScalar<T>,
                          "PacketData writes bool, uint8, (u)int16/32/64, float, double, "
                          "std::u16string and records declared with RECORD_FIELDS");
            RecordCodec::PushScalar(*this, pushData);
        }
    } catch (...) {
        // Bytes already appended stay; nothing is reported.
    }
}
