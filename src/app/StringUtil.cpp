/*
 * Turns text and bytes into hashes, ciphertext, hex and numbers, checks paths, and searches or
 * edits text. For hashes, ciphers and hex, the text overloads convert to UTF-8 and hand over to
 * the byte overloads, where the engine's codecs do the work. No state is kept between calls; the
 * one shared setting read here is StringUtil::sCompareInfo, which picks the comparer for Include
 * and Replace. Failure takes several forms: number parsing gives 0, path checks give false, and
 * the ciphers and strict cutters throw.
 */
#include "app/StringUtil.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Des.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Hex.h"
#include "engine/codec/Xor.h"
#include "engine/io/Files.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"

#include <stdexcept>

using engine::text::CompareOptions;

namespace {

using Bytes = StringUtil::Bytes;

std::u16string ascii(std::string_view text) { return engine::text::fromAscii(text); }

Bytes utf8Bytes(std::u16string_view text) {
    const std::string utf8 = engine::text::toUtf8(text);
    return Bytes(utf8.begin(), utf8.end());
}

std::u16string fromUtf8(std::span<const std::uint8_t> bytes) {
    return engine::text::toUtf16(engine::codec::asText(bytes));
}

// Sizes are counted after the conversion to UTF-8, so a key text of eight UTF-16 units passes only
// when all of them are ASCII.
void checkDesKey(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    // The message names the sizes only: keys never reach a log or an error text.
    if (key.size() != 8 || iv.size() != 8) throw std::invalid_argument("DES key and IV must be 8 bytes each");
}

// Compares runs of a source with one fixed text under the store's comparer. With the engine's comparer, which
// compares folded texts, the fixed text is folded once instead of at every position.
class RunMatcher {
public:
    // A missing comparer and the engine's own equals both take the folding path, marked by a null
    // compare_. value_ is a view, so the text passed in must outlive the matcher; Include and
    // Replace keep theirs as a local over their own argument.
    RunMatcher(std::u16string_view value, CompareOptions options)
        : compare_(StringUtil::sCompareInfo ? StringUtil::sCompareInfo() : nullptr), value_(value), options_(options) {
        if (!compare_ || compare_ == &engine::text::equals) {
            compare_ = nullptr;
            folded_ = engine::text::fold(value, options);
        }
    }

    bool matches(std::u16string_view run) const {
        return compare_ ? compare_(run, value_, options_) : engine::text::fold(run, options_) == folded_;
    }

private:
    StringUtil::CompareInfo compare_;
    std::u16string_view value_;
    CompareOptions options_;
    std::u16string folded_;
};

// The last segment after '/' has a '.' that is not its last character.
bool hasExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // A leading dot counts, so ".cfg" has an extension. The dot in "v1.2/data" does not, because
    // only the last segment is searched.
    const std::size_t dot = name.find_last_of('.');
    return dot != std::string_view::npos && dot + 1 < name.size();
}

// Gives "a/b" for "a/b/c.txt", "/" for "/c.txt" so that the root is not lost, and an empty view
// without a slash. The result points into path.
std::string_view directoryOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

// ---- byte scramble

void StringUtil::XorBytes(std::span<std::uint8_t> iValueAy, std::uint8_t xorCode, std::int32_t aySize) {
    if (aySize < 0) return;
    const auto size = static_cast<std::size_t>(aySize);
    // Size 0 and any size beyond the span mean the whole span: of 4 bytes, size 2 changes the
    // first two and size 9 all four. XOR undoes itself, so a second call with the same code and
    // size restores the data.
    engine::codec::xorInPlace(size == 0 || size > iValueAy.size() ? iValueAy : iValueAy.first(size), xorCode);
}

void StringUtil::XorBytes(Bytes* iValueAy, std::uint8_t xorCode, std::int32_t aySize) {
    if (iValueAy) XorBytes(std::span<std::uint8_t>(*iValueAy), xorCode, aySize);
}

// ---- hashes

std::u16string StringUtil::ToMD5(std::span<const std::uint8_t> iValueAy, std::int32_t valLen) {
    // Unlike in XorBytes, a length beyond the array throws instead of being cut to fit. The
    // negative test comes first, since the cast would turn -1 into a huge size.
    if (valLen < 0 || static_cast<std::size_t>(valLen) > iValueAy.size())
        throw std::out_of_range("MD5 length outside the array");
    const auto bytes = valLen == 0 ? iValueAy : iValueAy.first(static_cast<std::size_t>(valLen));
    return ascii(engine::codec::md5Hex(bytes));
}

std::u16string StringUtil::ToMD5(const Bytes* iValueAy, std::int32_t valLen) {
    // A null array gives 32 zeros, as many characters as a real digest has.
    if (!iValueAy) return std::u16string(32, u'0');
    return ToMD5(std::span<const std::uint8_t>(*iValueAy), valLen);
}

std::u16string StringUtil::ToMD5(std::u16string_view iValue) {
    return ToMD5(std::span<const std::uint8_t>(utf8Bytes(iValue)), 0);
}

std::u16string StringUtil::GetToMD5(std::span<const std::uint8_t> value) { return ascii(engine::codec::md5Hex(value)); }

std::u16string StringUtil::GetToMD5(std::u16string_view value) {
    return GetToMD5(std::span<const std::uint8_t>(utf8Bytes(value)));
}

std::u16string StringUtil::ToSHA1Hex(std::span<const std::uint8_t> iValueAy) {
    return ToHex(std::span<const std::uint8_t>(engine::codec::sha1(iValueAy)));
}

std::u16string StringUtil::ToSHA1Hex(std::u16string_view iValue) {
    return ToSHA1Hex(std::span<const std::uint8_t>(utf8Bytes(iValue)));
}

// The key is used as its UTF-8 bytes. The 20-byte digest becomes 28 Base64 characters, the last of
// them '='.
std::u16string StringUtil::ToHMACSHA1Base64(std::span<const std::uint8_t> iValueAy, std::u16string_view enKey) {
    const auto digest = engine::codec::hmacSha1(utf8Bytes(enKey), iValueAy);
    return ascii(engine::codec::base64Encode(digest));
}

std::u16string StringUtil::ToHMACSHA1Base64(const Bytes* iValueAy, std::u16string_view enKey) {
    if (!iValueAy) return u"0";
    return ToHMACSHA1Base64(std::span<const std::uint8_t>(*iValueAy), enKey);
}

std::u16string StringUtil::ToHMACSHA1Base64(std::u16string_view iValue, std::u16string_view enKey) {
    return ToHMACSHA1Base64(std::span<const std::uint8_t>(utf8Bytes(iValue)), enKey);
}

// ---- DES

std::u16string StringUtil::ToCryptDes(std::span<const std::uint8_t> iValueAy, std::span<const std::uint8_t> cryptKey,
                                      std::span<const std::uint8_t> cryptIV) {
    checkDesKey(cryptKey, cryptIV);
    const auto cipher = engine::codec::desCbcEncrypt(cryptKey, cryptIV, iValueAy);
    if (!cipher) throw std::runtime_error("DES is not available");
    return ascii(engine::codec::base64Encode(*cipher));
}

std::u16string StringUtil::FromCryptDes(std::span<const std::uint8_t> iValueAy, std::span<const std::uint8_t> cryptKey,
                                        std::span<const std::uint8_t> cryptIV) {
    checkDesKey(cryptKey, cryptIV);
    // CBC works in blocks of 8 bytes and the padding adds at least one byte, so even an empty text
    // encrypts to one block; an empty or uneven input cannot be ciphertext.
    if (iValueAy.empty() || iValueAy.size() % 8 != 0)
        throw std::invalid_argument("DES ciphertext length is not a positive multiple of 8");
    const auto plain = engine::codec::desCbcDecrypt(cryptKey, cryptIV, iValueAy);
    // A wrong key usually ends here, but its output can have valid padding by chance, so a
    // returned text does not prove that the key was right.
    if (!plain) throw std::invalid_argument("DES ciphertext has a bad padding");
    return fromUtf8(*plain);
}

std::u16string StringUtil::ToCryptDes(std::u16string_view iValue, std::u16string_view cryptKey,
                                      std::u16string_view cryptIV) {
    return ToCryptDes(std::span<const std::uint8_t>(utf8Bytes(iValue)), utf8Bytes(cryptKey), utf8Bytes(cryptIV));
}

std::u16string StringUtil::FromCryptDes(std::u16string_view iValue, std::u16string_view cryptKey,
                                        std::u16string_view cryptIV) {
    const auto cipher = engine::codec::base64Decode(engine::text::toUtf8(iValue));
    if (!cipher) throw std::invalid_argument("DES ciphertext is not Base64");
    return FromCryptDes(std::span<const std::uint8_t>(*cipher), utf8Bytes(cryptKey), utf8Bytes(cryptIV));
}

// ---- hexadecimal and byte conversions

std::u16string StringUtil::ToHex(std::span<const std::uint8_t> iValueAy) {
    return ascii(engine::codec::hexEncode(iValueAy));
}

std::u16string StringUtil::ToHex(std::u16string_view iValue) {
    return ToHex(std::span<const std::uint8_t>(utf8Bytes(iValue)));
}

// An odd number of digits gives nullopt, but a character that is no hex digit throws, so a caller
// has to handle both: "0af" gives nullopt, "0g" throws, and "0aff" gives the bytes 10 and 255.
std::optional<Bytes> StringUtil::HexToBytes(std::u16string_view hexValue) {
    if (hexValue.size() % 2 != 0) return std::nullopt;
    std::string digits;
    digits.reserve(hexValue.size());
    for (char16_t c : hexValue) {
        // Anything outside ASCII cannot be a digit; keep it invalid for the decoder.
        digits.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    auto bytes = engine::codec::hexDecode(digits);
    if (!bytes) throw std::invalid_argument("not a hexadecimal text");
    return bytes;
}

Bytes StringUtil::ToByteArray(std::u16string_view iValue) { return utf8Bytes(iValue); }

Bytes StringUtil::ToUTF8ByteArray(std::u16string_view iValue) { return utf8Bytes(iValue); }

std::u16string StringUtil::ToString(std::span<const std::uint8_t> iValueAy, bool /*boolFlag*/) {
    return fromUtf8(iValueAy);
}

// ---- numbers and text cutting

std::int32_t StringUtil::ToInt(std::u16string_view iValue) {
    // Text that does not parse gives 0, which the caller cannot tell from a real 0.
    return engine::text::parseInt<std::int32_t>(iValue).value_or(0);
}

std::int32_t StringUtil::ToInt(std::string_view iValue) {
    return engine::text::parseInt<std::int32_t>(iValue).value_or(0);
}

std::int32_t StringUtil::ToInt(std::u16string_view iValue, std::u16string_view chkStr) {
    // An empty search text would be found again and again without moving from forward, and the
    // loop below would not end.
    if (chkStr.empty()) throw std::invalid_argument("ToInt: the text to remove is empty");
    std::u16string rest;
    rest.reserve(iValue.size());
    std::size_t from = 0;
    // Collects the stretches between the matches, and the tail follows after the loop: with ","
    // removed, "1,234,567" becomes "1234567". A match that arises only by joining two stretches
    // stays.
    for (std::size_t at = iValue.find(chkStr); at != std::u16string_view::npos; at = iValue.find(chkStr, from)) {
        rest.append(iValue.substr(from, at - from));
        from = at + chkStr.size();
    }
    rest.append(iValue.substr(from));
    return ToInt(std::u16string_view(rest));
}

std::uint16_t StringUtil::ToUshort(std::u16string_view iValue) {
    return engine::text::parseInt<std::uint16_t>(iValue).value_or(0);
}

std::uint16_t StringUtil::ToUshort(std::string_view iValue) {
    return engine::text::parseInt<std::uint16_t>(iValue).value_or(0);
}

std::u16string StringUtil::PadLeftZero(std::int32_t num, std::uint8_t totalwidth) {
    // A sign stands before the zeros ("-005"), as the table formats write it.
    return engine::text::toString(num, u"D" + engine::text::toString(totalwidth));
}

std::u16string StringUtil::Get8Char(std::u16string_view iValue) {
    if (iValue.size() < 8) throw std::out_of_range("Get8Char: text shorter than 8 characters");
    return std::u16string(iValue.substr(0, 8));
}

std::u16string StringUtil::GetLengthCharFromEnd(std::u16string_view iValue, std::int32_t length) {
    if (length <= 0) return {};
    const auto n = static_cast<std::size_t>(length);
    // The comparison also keeps the subtraction from wrapping: "abcdef" with 2 gives "ef", with 9
    // the whole text.
    return std::u16string(n >= iValue.size() ? iValue : iValue.substr(iValue.size() - n));
}

std::u16string StringUtil::GetSubString(std::u16string_view pathStr, std::u16string_view chkStr, std::int32_t subKind) {
    const int p = engine::text::lastIndexOf(pathStr, chkStr, CompareOptions::None);
    // Covers a chkStr that is missing and one that stands at the very start. For "ab/cd.png" and
    // "/", p is 2: subKind -1 gives "ab", 0 gives "/cd.png" and 1 gives "cd.png".
    if (p < 1) return {};
    const auto at = static_cast<std::size_t>(p);
    if (subKind < 0) return std::u16string(pathStr.substr(0, at));
    const std::size_t from = at + static_cast<std::size_t>(subKind);
    if (from >= pathStr.size()) return {};
    return std::u16string(pathStr.substr(from));
}

std::int32_t StringUtil::GetASCIILength(std::u16string_view pathStr) {
    // One byte per UTF-16 unit, '?' standing in for whatever ASCII lacks.
    return static_cast<std::int32_t>(pathStr.size());
}

// NFKC replaces compatibility forms, such as full-width letters, by their plain ones. Lower-casing
// comes second so that it also catches capitals that NFKC produces, such as the "TM" from a trade
// mark sign.
std::u16string StringUtil::StrNormalize(std::u16string_view inputStr) {
    return engine::text::toLowerRoot(engine::text::nfkc(inputStr));
}

// ---- paths

bool StringUtil::CheckDirectory(std::string_view pathStr) {
    // The extension decides what the path means: "save/a.dat" asks for the folder "save", while
    // "save/a" is itself taken as a folder and created when missing.
    const std::string_view dir = hasExtension(pathStr) ? directoryOf(pathStr) : pathStr;
    if (dir.empty()) return true;  // a bare file name lives in the current folder
    return engine::io::isDirectory(dir) || engine::io::createDirectories(dir);
}

bool StringUtil::ChkPathIsExist(std::string_view pathStr) {
    // With an extension the path must be a file, without one a folder, so an existing file named
    // without an extension answers false.
    if (hasExtension(pathStr)) return engine::io::exists(pathStr) && !engine::io::isDirectory(pathStr);
    return engine::io::isDirectory(pathStr);
}

// ---- culture-aware search

bool StringUtil::Include(std::u16string_view sourceStr, std::u16string_view chkVal, CompareOptions compareOpts) {
    const std::size_t n = sourceStr.size();
    const std::size_t m = chkVal.size();
    // An empty source has no match, not even for an empty chkVal. Only runs exactly as long as
    // chkVal are tried below.
    if (n == 0 || m > n) return false;
    const RunMatcher matcher(chkVal, compareOpts);
    for (std::size_t p = 0; p + m <= n; ++p)
        if (matcher.matches(sourceStr.substr(p, m))) return true;
    return false;
}

std::u16string StringUtil::Replace(std::u16string_view sourceStr, std::u16string_view oldVal,
                                   std::u16string_view newVal, CompareOptions compareOpts) {
    const std::size_t n = sourceStr.size();
    const std::size_t m = oldVal.size();
    // An empty oldVal would match everywhere without advancing.
    if (m == 0 || m > n) return std::u16string(sourceStr);
    const RunMatcher matcher(oldVal, compareOpts);
    std::u16string result;
    result.reserve(n);
    std::size_t p = 0;
    while (p < n) {
        // The search goes on behind a match in the source, so newVal is not searched and matches
        // do not overlap: replacing "aa" in "aaa" with "b" gives "ba".
        if (p + m <= n && matcher.matches(sourceStr.substr(p, m))) {
            result.append(newVal);
            p += m;
        } else {
            result.push_back(sourceStr[p]);
            ++p;
        }
    }
    return result;
}

// ---- colour mark-up

std::u16string StringUtil::InsertColor(std::u16string_view iValue, std::u16string_view colorStr,
                                       std::int32_t startIndex, std::int32_t endIndex) {
    const std::u16string open = engine::text::format(u"[c][{0}]", colorStr);
    constexpr std::u16string_view close = u"[-][/c]";
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) > iValue.size())
        throw std::out_of_range("InsertColor: start outside the text");
    // endIndex is a length counted from startIndex: "abcdef" with 1 and 2 becomes
    // "a[c][FF0000FF]bc[-][/c]def" for that colour text. A length of 0 inserts an empty pair of
    // tags.
    if (endIndex < 0 || static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(endIndex) > iValue.size())
        throw std::out_of_range("InsertColor: end outside the text");
    const auto start = static_cast<std::size_t>(startIndex);
    const auto end = start + static_cast<std::size_t>(endIndex);
    std::u16string result;
    result.reserve(iValue.size() + open.size() + close.size());
    result.append(iValue.substr(0, start));
    result.append(open);
    result.append(iValue.substr(start, end - start));
    result.append(close);
    result.append(iValue.substr(end));
    return result;
}

std::u16string StringUtil::InsertColor(std::u16string_view iValue, const engine::Color& color, std::int32_t startIndex,
                                       std::int32_t endIndex) {
    const engine::Color32 c(color);
    // X8 keeps leading zeros, so the tag holds eight digits for dark colours too.
    return InsertColor(iValue, engine::text::toString(c.rgba(), u"X8"), startIndex, endIndex);
}

// Works in two passes, openings first and then closings, without pairing them, so a lone closing
// goes as well. "a[c][FF0000FF]b[-][/c]d" becomes "ab[-][/c]d" and then "abd".
std::u16string StringUtil::RemoveColorFormat(std::u16string_view iValue) {
    constexpr std::u16string_view openHead = u"[c][";
    constexpr std::u16string_view close = u"[-][/c]";
    std::u16string withoutOpen;
    withoutOpen.reserve(iValue.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = iValue.find(openHead, from);
        // The search for ']' starts behind the head, or it would stop at the one inside "[c]" and
        // leave the colour in the text. Without an opening, end becomes npos too, so one test ends
        // the loop in both cases.
        const std::size_t end = at == std::u16string_view::npos ? at : iValue.find(u']', at + openHead.size());
        if (end == std::u16string_view::npos) break;  // an opening without its closing bracket stays
        withoutOpen.append(iValue.substr(from, at - from));
        from = end + 1;
    }
    withoutOpen.append(iValue.substr(from));

    std::u16string result;
    result.reserve(withoutOpen.size());
    from = 0;
    for (std::size_t at = withoutOpen.find(close); at != std::u16string::npos; at = withoutOpen.find(close, from)) {
        result.append(withoutOpen, from, at - from);
        from = at + close.size();
    }
    result.append(withoutOpen, from);
    return result;
}
