#pragma once

#include "packet/RecordFields.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <string>
#include <type_traits>

// Writes and reads records field by field, in declared order, with nothing between them: no tags, no counts,
// no lengths. Fixed arrays (std::array) give their count on both sides; a std::vector of numbers is written whole
// and read as empty; arrays of records take their length from the record being filled. Records nest four levels
// deep: a record reached at level 4 writes and reads only its plain fields (its reader stops at the first other
// field), and what lies deeper is neither written nor read. A common item (kCommItemRule) read this way takes its
// kind and rarity only: its parameter array is written whole but not on the wire when read, and reads as zeros.
//
// Buffer is PacketData; it is a parameter only so that this header does not need PacketData's.
class RecordCodec {
public:
    static constexpr int kMaxLevel = 4;

    // The top-level writer. The bytes it appends are checked against what its fields should take; a string cut
    // to its 16-bit length logs "<record> PacketData PushTypeData size error".
    template <class Buffer, PacketRecord R>
    static void PushTypeData(Buffer& pd, const R& record) {
        pd.mFinalSize = 0;
        const std::int64_t start = pd.mPushIndex;
        pushRecordAt<1>(pd, record);
        if (pd.mPushIndex - start != pd.mFinalSize)
            engine::logf(engine::LogLevel::Error, "PacketData", "{} PacketData PushTypeData size error",
                         recordName<R>());
    }

    // Fills `record` in place; strings are read in the UTF-8 form when isUTF8, else UTF-16. Reads past the end
    // give zeros and empty strings, as the single-value readers do.
    template <class Buffer, PacketRecord R>
    static void GetTypeData(Buffer& pd, R& record, bool isUTF8) {
        getRecordAt<1>(pd, record, isUTF8);
    }

    template <class Buffer, class R>
    static void PushCommItem(Buffer& pd, const R& item) {
        pushCommItem(pd, item, RecordFieldsOf<R>{});
    }

    // Kind 0 leaves the rarity and the parameters as they were; otherwise the parameter array keeps its length
    // and every element is read.
    template <class Buffer, class R>
    static void GetCommItem(Buffer& pd, R& item) {
        getCommItem(pd, item, RecordFieldsOf<R>{});
    }

    // True when what PushTypeData writes for R is exactly what GetTypeData reads back: no std::vector anywhere
    // and nothing nested past the depth the codec reaches.
    template <PacketRecord R>
    static constexpr bool roundTrips() {
        return recordRoundTrips<R, 1>();
    }

    // One number, bool or string by its type; strings in the UTF-16 form unless isUTF8 on reading.
    template <class Buffer, class F>
    static void PushScalar(Buffer& pd, const F& v) {
        if constexpr (std::is_same_v<F, bool>)
            pd.PushBool(v);
        else if constexpr (std::is_same_v<F, std::uint8_t>)
            pd.PushByte(v);
        else if constexpr (std::is_same_v<F, std::int16_t>)
            pd.PushShort(v);
        else if constexpr (std::is_same_v<F, std::uint16_t>)
            pd.PushUShort(v);
        else if constexpr (std::is_same_v<F, std::int32_t>)
            pd.PushInt(v);
        else if constexpr (std::is_same_v<F, std::uint32_t>)
            pd.PushUInt(v);
        else if constexpr (std::is_same_v<F, std::int64_t>)
            pd.PushLong(v);
        else if constexpr (std::is_same_v<F, std::uint64_t>)
            pd.PushULong(v);
        else if constexpr (std::is_same_v<F, float>)
            pd.PushFloat(v);
        else if constexpr (std::is_same_v<F, double>)
            pd.PushDouble(v);
        else
            pd.PushString(v);
    }

    template <class F, class Buffer>
    static F GetScalar(Buffer& pd, bool isUTF8 = false) {
        if constexpr (std::is_same_v<F, bool>)
            return pd.GetBool();
        else if constexpr (std::is_same_v<F, std::uint8_t>)
            return pd.GetByte();
        else if constexpr (std::is_same_v<F, std::int16_t>)
            return pd.GetShort();
        else if constexpr (std::is_same_v<F, std::uint16_t>)
            return pd.GetUShort();
        else if constexpr (std::is_same_v<F, std::int32_t>)
            return pd.GetInt();
        else if constexpr (std::is_same_v<F, std::uint32_t>)
            return pd.GetUInt();
        else if constexpr (std::is_same_v<F, std::int64_t>)
            return pd.GetLong();
        else if constexpr (std::is_same_v<F, std::uint64_t>)
            return pd.GetULong();
        else if constexpr (std::is_same_v<F, float>)
            return pd.GetFloat();
        else if constexpr (std::is_same_v<F, double>)
            return pd.GetDouble();
        else if constexpr (std::is_same_v<F, engine::text::PooledText>) {
            F text;
            pd.readPrefixedText(isUTF8, text);
            return text;
        } else
            return isUTF8 ? pd.GetUTF8String() : pd.GetString();
    }

private:
    template <class F>
    static constexpr bool isPlain =
        kRecordFieldKind<F> == RecordFieldKind::Scalar || kRecordFieldKind<F> == RecordFieldKind::FixedArray ||
        kRecordFieldKind<F> == RecordFieldKind::CountedArray;
    template <class F>
    static constexpr bool isRecordArray = kRecordFieldKind<F> == RecordFieldKind::FixedRecordArray ||
                                          kRecordFieldKind<F> == RecordFieldKind::CountedRecordArray;
    template <class F>
    static constexpr bool isRecord = kRecordFieldKind<F> == RecordFieldKind::Record;
    // The parameters of a common item read as an ordinary record: they have no count on the wire.
    template <class R, class F>
    static constexpr bool isUnreadParams = kCommItemRule<R>&& kRecordFieldKind<F> == RecordFieldKind::FixedArray;

    template <class Buffer, class F>
    static void EncodeField(Buffer& pd, const F& v) {
        if constexpr (kRecordFieldKind<F> == RecordFieldKind::Scalar) {
            PushScalar(pd, v);
            if constexpr (kPacketText<F>)
                pd.mFinalSize += 2 + 2 * static_cast<std::int64_t>(v.size());
            else
                pd.mFinalSize += sizeof(F);
        } else {
            using E = typename F::value_type;
            if constexpr (std::is_same_v<E, std::uint8_t> || std::is_same_v<E, bool>) {
                // One byte per element, copied as it is (a bool as 1 or 0).
                if (std::uint8_t* out = pd.appendRaw(v.size())) {
                    for (auto b : v) *out++ = static_cast<std::uint8_t>(b);
                }
            } else {
                for (const E& e : v) PushScalar(pd, e);
            }
            pd.mFinalSize += static_cast<std::int64_t>(v.size()) * sizeof(E);
        }
    }

    template <class Buffer, class F>
    static void DecodeField(Buffer& pd, F& v, bool isUTF8) {
        constexpr RecordFieldKind kind = kRecordFieldKind<F>;
        if constexpr (kPacketText<F>) {
            pd.readPrefixedText(isUTF8, v);
        } else if constexpr (kind == RecordFieldKind::Scalar) {
            v = GetScalar<F>(pd, isUTF8);
        } else if constexpr (kind == RecordFieldKind::CountedArray) {
            v.clear();  // no count on the wire: read as empty, consuming nothing
        } else {
            using E = typename F::value_type;
            if constexpr (std::is_same_v<E, std::uint8_t> || std::is_same_v<E, bool>) {
                // As many bytes as remain, up to the count; the rest of the array reads as zero.
                const std::uint8_t* in = nullptr;
                const std::size_t have = pd.takeRaw(v.size(), in);
                for (std::size_t i = 0; i < v.size(); ++i) {
                    const std::uint8_t b = i < have ? in[i] : 0;
                    if constexpr (std::is_same_v<E, bool>)
                        v[i] = b != 0;
                    else
                        v[i] = b;
                }
            } else {
                for (E& e : v) e = GetScalar<E>(pd, isUTF8);
            }
        }
    }

    template <int Level, class Buffer, class R>
    static void pushRecordAt(Buffer& pd, const R& record) {
        forEachRecordField<R>([&](auto field) {
            using Field = decltype(field);
            using F = typename Field::Type;
            const F& v = record.*Field::member;
            if constexpr (isPlain<F>)
                EncodeField(pd, v);
            else if constexpr (Level < kMaxLevel && isRecordArray<F>)
                encodeArrayAt<Level>(pd, v);
            else if constexpr (Level < kMaxLevel && isRecord<F>)
                pushRecordAt<Level + 1>(pd, v);
            return true;
        });
    }

    template <int Level, class Buffer, class A>
    static void encodeArrayAt(Buffer& pd, const A& array) {
        using E = typename A::value_type;
        for (const E& element : array) {
            forEachRecordField<E>([&](auto field) {
                using Field = decltype(field);
                using F = typename Field::Type;
                const F& v = element.*Field::member;
                if constexpr (isPlain<F>)
                    EncodeField(pd, v);
                else if constexpr (Level < kMaxLevel && isRecordArray<F>)
                    encodeArrayAt<Level + 1>(pd, v);
                else if constexpr (Level < kMaxLevel && isRecord<F>)
                    pushRecordAt<Level + 1>(pd, v);
                return true;
            });
        }
    }

    template <int Level, class Buffer, class R>
    static void getRecordAt(Buffer& pd, R& record, bool isUTF8) {
        forEachRecordField<R>([&](auto field) {
            using Field = decltype(field);
            using F = typename Field::Type;
            F& v = record.*Field::member;
            if constexpr (isUnreadParams<R, F>) {
                v = F{};
                return true;
            } else if constexpr (isPlain<F>) {
                DecodeField(pd, v, isUTF8);
                return true;
            } else if constexpr (Level < kMaxLevel && isRecordArray<F>) {
                decodeArrayAt<Level>(pd, v, isUTF8);
                return true;
            } else if constexpr (Level < kMaxLevel && isRecord<F>) {
                getRecordAt<Level + 1>(pd, v, isUTF8);
                return true;
            } else {
                return false;  // the deepest record reader stops at the first field it cannot descend into
            }
        });
    }

    template <int Level, class Buffer, class A>
    static void decodeArrayAt(Buffer& pd, A& array, bool isUTF8) {
        using E = typename A::value_type;
        for (E& element : array) {
            forEachRecordField<E>([&](auto field) {
                using Field = decltype(field);
                using F = typename Field::Type;
                F& v = element.*Field::member;
                if constexpr (isUnreadParams<E, F>)
                    v = F{};
                else if constexpr (isPlain<F>)
                    DecodeField(pd, v, isUTF8);
                else if constexpr (Level < kMaxLevel && isRecordArray<F>)
                    decodeArrayAt<Level + 1>(pd, v, isUTF8);
                else if constexpr (Level < kMaxLevel && isRecord<F>)
                    getRecordAt<Level + 1>(pd, v, isUTF8);
                return true;
            });
        }
    }

    template <class R, class Kind, class Rarity, class Params>
    static constexpr void checkCommItemShape(RecordFieldList<R, Kind, Rarity, Params>) {
        static_assert(std::is_same_v<typename Kind::Type, std::uint8_t>, "the kind is a byte");
        static_assert(std::is_same_v<typename Rarity::Type, std::uint8_t>, "the rarity is a byte");
        static_assert(std::is_same_v<typename Params::Type::value_type, std::int32_t>, "the parameters are ints");
    }

    template <class Buffer, class R, class Kind, class Rarity, class Params>
    static void pushCommItem(Buffer& pd, const R& item, RecordFieldList<R, Kind, Rarity, Params> fields) {
        checkCommItemShape(fields);
        const std::uint8_t kind = item.*Kind::member;
        pd.PushByte(kind);
        if (kind == 0) return;
        pd.PushByte(item.*Rarity::member);
        for (std::int32_t p : item.*Params::member) pd.PushInt(p);
    }

    template <class Buffer, class R, class Kind, class Rarity, class Params>
    static void getCommItem(Buffer& pd, R& item, RecordFieldList<R, Kind, Rarity, Params> fields) {
        checkCommItemShape(fields);
        item.*Kind::member = pd.GetByte();
        if (item.*Kind::member == 0) return;
        item.*Rarity::member = pd.GetByte();
        for (std::int32_t& p : item.*Params::member) p = pd.GetInt();
    }

    template <class F, int Level, bool InArray>
    static constexpr bool fieldRoundTrips() {
        if constexpr (kRecordFieldKind<F> == RecordFieldKind::CountedArray ||
                      kRecordFieldKind<F> == RecordFieldKind::CountedRecordArray)
            return false;
        else if constexpr (isPlain<F>)
            return true;
        else if constexpr (Level >= kMaxLevel)
            return false;
        else if constexpr (isRecord<F>)
            return recordRoundTrips<F, Level + 1>();
        else
            return elementRoundTrips < typename F::value_type, InArray ? Level + 1 : Level > ();
    }

    template <class R, int Level>
    static constexpr bool recordRoundTrips() {
        if constexpr (kCommItemRule<R>) return false;  // its parameters are written but not read
        return forEachRecordField<R>(
            [](auto field) { return fieldRoundTrips<typename decltype(field)::Type, Level, false>(); });
    }

    template <class E, int Level>
    static constexpr bool elementRoundTrips() {
        if constexpr (kCommItemRule<E>) return false;
        return forEachRecordField<E>(
            [](auto field) { return fieldRoundTrips<typename decltype(field)::Type, Level, true>(); });
    }
};
