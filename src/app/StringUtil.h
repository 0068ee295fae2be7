#pragma once

#include "engine/core/Containers.h"
#include "engine/core/Math.h"
#include "engine/text/Culture.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Stateless text, hash and cipher helpers that every subsystem calls, and the container clearing helpers.
//
// Text is game text (UTF-16); where text becomes bytes it is UTF-8 without a byte-order mark, and bytes become
// text as lenient UTF-8. Digests are upper-case hexadecimal, keyed signatures and ciphertexts standard Base64.
// Where a byte array may be missing, the overload taking a pointer accepts nullptr.
//
// Failures that the callers must handle are thrown, never logged: std::invalid_argument for a bad argument or
// malformed input (a DES key or IV that is not 8 bytes, Base64 or hex that does not decode, a ciphertext with a
// bad length or padding, an empty chkStr), std::out_of_range for a length or index outside its text or array,
// std::runtime_error when the crypto library offers no DES. Only ToInt and ToUshort swallow failures (as 0).
class StringUtil {
public:
    using Bytes = std::vector<std::uint8_t>;

    // ---- byte scramble ----
    // XORs the first aySize bytes in place; 0 or more than the array means all of it, a negative size none.
    static void XorBytes(std::span<std::uint8_t> iValueAy, std::uint8_t xorCode, std::int32_t aySize);
    static void XorBytes(Bytes* iValueAy, std::uint8_t xorCode, std::int32_t aySize);

    // ---- hashes ----
    // MD5 of bytes [0, valLen), valLen 0 meaning all; 32 upper-case digits. A missing array gives 32 "0".
    static std::u16string ToMD5(std::span<const std::uint8_t> iValueAy, std::int32_t valLen);
    static std::u16string ToMD5(const Bytes* iValueAy, std::int32_t valLen);
    static std::u16string ToMD5(std::u16string_view iValue);
    static std::u16string GetToMD5(std::span<const std::uint8_t> value);
    static std::u16string GetToMD5(std::u16string_view value);
    // 40 upper-case digits.
    static std::u16string ToSHA1Hex(std::span<const std::uint8_t> iValueAy);
    static std::u16string ToSHA1Hex(std::u16string_view iValue);
    // HMAC-SHA1 keyed with the UTF-8 bytes of enKey, as 28 Base64 characters. A missing array gives "0".
    static std::u16string ToHMACSHA1Base64(std::span<const std::uint8_t> iValueAy, std::u16string_view enKey);
    static std::u16string ToHMACSHA1Base64(const Bytes* iValueAy, std::u16string_view enKey);
    static std::u16string ToHMACSHA1Base64(std::u16string_view iValue, std::u16string_view enKey);

    // ---- DES-CBC with PKCS#7 padding; key and IV 8 bytes each ----
    // The ciphertext as Base64.
    static std::u16string ToCryptDes(std::span<const std::uint8_t> iValueAy, std::span<const std::uint8_t> cryptKey,
                                     std::span<const std::uint8_t> cryptIV);
    // The plaintext, decoded as UTF-8.
    static std::u16string FromCryptDes(std::span<const std::uint8_t> iValueAy, std::span<const std::uint8_t> cryptKey,
                                       std::span<const std::uint8_t> cryptIV);
    // Text, key and IV as their UTF-8 bytes; the result is Base64.
    static std::u16string ToCryptDes(std::u16string_view iValue, std::u16string_view cryptKey,
                                     std::u16string_view cryptIV);
    // Base64 in, plaintext out.
    static std::u16string FromCryptDes(std::u16string_view iValue, std::u16string_view cryptKey,
                                       std::u16string_view cryptIV);

    // ---- hexadecimal and byte conversions ----
    static std::u16string ToHex(std::span<const std::uint8_t> iValueAy);
    static std::u16string ToHex(std::u16string_view iValue);
    // Digits of either case; nullopt for an odd length.
    static std::optional<Bytes> HexToBytes(std::u16string_view hexValue);
    static Bytes ToByteArray(std::u16string_view iValue);
    static Bytes ToUTF8ByteArray(std::u16string_view iValue);
    // boolFlag has no effect.
    static std::u16string ToString(std::span<const std::uint8_t> iValueAy, bool boolFlag);
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> ToList(const R& iValueAy) {
        return {std::ranges::begin(iValueAy), std::ranges::end(iValueAy)};
    }

    // ---- numbers and text cutting ----
    // Decimal with white space around and one sign; 0 for anything else, nothing thrown. Object names are UTF-8,
    // so both forms exist.
    static std::int32_t ToInt(std::u16string_view iValue);
    static std::int32_t ToInt(std::string_view iValue);
    // Removes every chkStr (exact match) first; an empty chkStr is an argument error.
    static std::int32_t ToInt(std::u16string_view iValue, std::u16string_view chkStr);
    static std::uint16_t ToUshort(std::u16string_view iValue);
    static std::uint16_t ToUshort(std::string_view iValue);
    // The decimal text of num padded on the left with '0' to totalwidth; a longer text comes back whole.
    static std::u16string PadLeftZero(std::int32_t num, std::uint8_t totalwidth);
    // The first 8 characters; a shorter text is out of range.
    static std::u16string Get8Char(std::u16string_view iValue);
    // The last `length` characters, or the whole text when it is shorter.
    static std::u16string GetLengthCharFromEnd(std::u16string_view iValue, std::int32_t length);
    // Around the last chkStr at p: empty when p < 1; subKind < 0 gives what precedes it, subKind >= 0 what starts
    // subKind characters after p (empty when that is past the end).
    static std::u16string GetSubString(std::u16string_view pathStr, std::u16string_view chkStr, std::int32_t subKind);
    static std::int32_t GetASCIILength(std::u16string_view pathStr);
    // NFKC, then lower case.
    static std::u16string StrNormalize(std::u16string_view inputStr);

    // ---- paths (UTF-8) ----
    // Creates the folder of a file path (one whose last segment has an extension), or the path itself, with its
    // parents. True when the folder exists afterwards.
    static bool CheckDirectory(std::string_view pathStr);
    // With an extension whether that file exists, without one whether that folder exists.
    static bool ChkPathIsExist(std::string_view pathStr);

    // ---- culture-aware search (the store's compare options, GData::mCompareInfo, under compareOpts) ----
    // Whether two runs of text compare equal under the flags; null compares by folding.
    using CompareInfo = bool (*)(std::u16string_view, std::u16string_view, engine::text::CompareOptions);
    // The store's compare options as they are now, which the store's own file (data/GData_Store.cpp) hands over
    // when the program starts; without the store the search compares by folding.
    inline static CompareInfo (*sCompareInfo)() = nullptr;
    // Whether some run of chkVal's length in sourceStr compares equal to chkVal; false for an empty source.
    static bool Include(std::u16string_view sourceStr, std::u16string_view chkVal,
                        engine::text::CompareOptions compareOpts);
    // Leftmost, non-overlapping; each match takes exactly oldVal's length of the source. An empty oldVal finds
    // nothing, so the source comes back unchanged.
    static std::u16string Replace(std::u16string_view sourceStr, std::u16string_view oldVal, std::u16string_view newVal,
                                  engine::text::CompareOptions compareOpts);

    // ---- colour mark-up of labels ----
    // "[c][colorStr]" at startIndex and "[-][/c]" after the endIndex characters that followed it. Indexes outside
    // the text are out of range.
    static std::u16string InsertColor(std::u16string_view iValue, std::u16string_view colorStr, std::int32_t startIndex,
                                      std::int32_t endIndex);
    // The colour as RRGGBBAA.
    static std::u16string InsertColor(std::u16string_view iValue, const engine::Color& color, std::int32_t startIndex,
                                      std::int32_t endIndex);
    static std::u16string RemoveColorFormat(std::u16string_view iValue);

    // ---- container clearing ----
    // Every slot is reset to its element type's value-initialised default (null for references), in order, and
    // then the container is emptied; an array keeps its length. A missing container is ignored.
    template <class K, class V, class H, class E, class A>
    static void ClearEX(std::unordered_map<K, V, H, E, A>& iDic) {
        for (auto& entry : iDic) entry.second = V{};
        iDic.clear();
    }
    template <class K, class V, class C, class A>
    static void ClearEX(std::map<K, V, C, A>& iDic) {
        for (auto& entry : iDic) entry.second = V{};
        iDic.clear();
    }
    template <class K, class V>
    static void ClearEX(engine::OrderedMap<K, V>& iDic) {
        for (auto it = iDic.begin(); it != iDic.end(); ++it) it.value() = V{};
        iDic.clear();
    }
    template <class T, class A>
    static void ClearEX(std::vector<T, A>& iList) {
        const std::size_t n = iList.size();
        for (std::size_t i = 0; i < n; ++i) iList[i] = T{};
        iList.clear();
    }
    // Its clear keeps the storage, so the slots are reset first.
    template <class T>
    static void ClearEX(engine::GrowList<T>& iList) {
        const std::size_t n = iList.size();
        for (std::size_t i = 0; i < n; ++i) iList[i] = T{};
        iList.clear();
    }
    template <class T, std::size_t N>
    static void ClearEX(std::array<T, N>& iArray) {
        for (T& slot : iArray) slot = T{};
    }
    template <class C>
    static void ClearEX(C* container) {
        if (container) ClearEX(*container);
    }
};
