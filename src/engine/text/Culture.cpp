/*
 * Compares and searches UTF-16 text under loose rules by reducing both sides to a folded form and
 * then matching the folded units exactly. Folder does the reduction one source character at a
 * time; for searches it also records which source range each folded unit came from. The search
 * functions look for the folded value in the folded source, reject hits that cut a source
 * character in two, and translate the rest back to source positions. With no options set, folding
 * is skipped and the raw code units are compared. ICU supplies the normalisers and character
 * properties, and where a normaliser is unavailable the characters pass through unchanged.
 */
#include "engine/text/Culture.h"

#include "engine/text/Utf.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <climits>
#include <vector>

namespace engine::text {

namespace {

// The lookup runs once, on first use, and its result is kept for the whole process, a failure
// included, so callers must test for null. ICU owns the instance; it must not be deleted.
const icu::Normalizer2* nfkcInstance() {
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFKCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return instance;
}

const icu::Normalizer2* nfcInstance() {
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return instance;
}

const icu::Normalizer2* nfdInstance() {
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return instance;
}

// The length is passed explicitly because ICU does not promise a terminating zero in this buffer.
std::u16string fromIcu(const icu::UnicodeString& s) {
    return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

icu::UnicodeString toIcu(std::u16string_view s) { return icu::UnicodeString(s.data(), static_cast<int32_t>(s.size())); }

// These ranges decide which characters IgnoreWidth touches. Compatibility characters outside them,
// such as ①, are left alone, unlike in nfkc().
constexpr bool isWidthForm(char32_t cp) { return cp >= 0xFF01 && cp <= 0xFFEE; }
constexpr bool isHalfWidthVoicedMark(char16_t c) { return c == 0xFF9E || c == 0xFF9F; }

// Small inline buffer of folded code points for one source character.
struct CodePoints {
    char32_t cp[8];
    int size = 0;
    void push(char32_t c) {
        // Code points past the eighth are dropped, and only the first `size` entries hold
        // meaningful values.
        if (size < 8) cp[size++] = c;
    }
};

void pushAll(const icu::UnicodeString& s, CodePoints& out) {
    for (int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        out.push(static_cast<char32_t>(c));
        // Steps by one or two units, so a surrogate pair is read once as a single code point.
        i += U16_LENGTH(c);
    }
}

// NFKC of one character of the width block.
void widthFold(char32_t cp, CodePoints& out) {
    const icu::Normalizer2* n = nfkcInstance();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString result =
        n ? n->normalize(icu::UnicodeString(static_cast<UChar32>(cp)), status) : icu::UnicodeString();
    // On failure the character stands for itself, so folding still yields something comparable.
    if (n == nullptr || U_FAILURE(status)) {
        out.push(cp);
        return;
    }
    pushAll(result, out);
}

void canonicalDecompose(char32_t cp, CodePoints& out) {
    const icu::Normalizer2* n = nfdInstance();
    icu::UnicodeString mapped;
    // getDecomposition returns false for a character that has no decomposition, which is the
    // ordinary case and not an error.
    if (n == nullptr || !n->getDecomposition(static_cast<UChar32>(cp), mapped)) {
        out.push(cp);
        return;
    }
    pushAll(mapped, out);
}

// Folds the text, recording for every folded unit the source range of the character it came from.
class Folder {
public:
    explicit Folder(CompareOptions options) : options_(options) {}

    // Each character passes through the steps in a fixed order: width, voiced mark, nonspacing
    // marks, symbols, kana, case. Later steps rely on earlier ones; full-width Ａ has to become A
    // before case folding makes it a. `begins` and `ends` are given together or both left null.
    void run(std::u16string_view s, std::u16string& out, std::vector<int>* begins, std::vector<int>* ends) const {
        out.clear();
        out.reserve(s.size());
        const bool width = hasOption(options_, CompareOptions::IgnoreWidth);
        const bool nonSpace = hasOption(options_, CompareOptions::IgnoreNonSpace);
        const bool symbols = hasOption(options_, CompareOptions::IgnoreSymbols);
        const bool kana = hasOption(options_, CompareOptions::IgnoreKanaType);
        const bool caseless = hasOption(options_, CompareOptions::IgnoreCase);

        for (std::size_t i = 0; i < s.size();) {
            std::size_t units = 1;
            const char32_t source = codePointAt(s, i, &units);
            CodePoints cps;
            if (width && isWidthForm(source))
                widthFold(source, cps);
            else
                cps.push(source);
            // A half-width voiced mark joins the character before it when they compose (ｶﾞ, カﾞ, かﾞ).
            if (width && cps.size == 1 && i + units < s.size() && isHalfWidthVoicedMark(s[i + units]) &&
                nfcInstance() != nullptr) {
                // Maps the half-width marks to the combining forms that composePair knows. For ｶﾞ,
                // ｶ has already become カ (U+30AB), which composes with U+3099 to ガ (U+30AC).
                const char32_t mark = s[i + units] == 0xFF9E ? 0x3099 : 0x309A;
                const UChar32 composed =
                    nfcInstance()->composePair(static_cast<UChar32>(cps.cp[0]), static_cast<UChar32>(mark));
                // A negative result means the pair does not compose; the mark is then left for the
                // next round as a character of its own. When it does compose, the extra unit makes
                // the recorded range cover both source characters.
                if (composed >= 0) {
                    cps.cp[0] = static_cast<char32_t>(composed);
                    ++units;
                }
            }
            // Decomposes first so that an accent inside a precomposed character can be dropped as
            // well. The rest is not composed again, which does no harm because both sides of a
            // comparison get the same treatment.
            if (nonSpace) {
                CodePoints decomposed;
                for (int k = 0; k < cps.size; ++k) canonicalDecompose(cps.cp[k], decomposed);
                cps = CodePoints{};
                for (int k = 0; k < decomposed.size; ++k)
                    if (u_charType(static_cast<UChar32>(decomposed.cp[k])) != U_NON_SPACING_MARK)
                        cps.push(decomposed.cp[k]);
            }
            const int begin = static_cast<int>(i);
            const int end = static_cast<int>(i + units);
            for (int k = 0; k < cps.size; ++k) {
                char32_t c = cps.cp[k];
                if (symbols && (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_P_MASK | U_GC_S_MASK | U_GC_Z_MASK)))
                    continue;
                // The two kana blocks lie 0x60 apart: あ U+3042 becomes ア U+30A2.
                if (kana && c >= 0x3041 && c <= 0x3096) c += 0x60;
                // Simple folding maps one code point to one, so ß stays ß and does not match "ss".
                if (caseless) c = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
                const std::size_t before = out.size();
                appendCodePoint(out, c);
                // Every unit of a character gets the same range, both halves of a surrogate pair
                // included. A dropped character leaves no entry, so its range appears nowhere in
                // the map.
                if (begins) {
                    for (std::size_t u = before; u < out.size(); ++u) {
                        begins->push_back(begin);
                        ends->push_back(end);
                    }
                }
            }
            i += units;
        }
    }

private:
    CompareOptions options_;
};

// The three members run in parallel: unit k of `text` came from source units begins[k] up to, but
// not including, ends[k].
struct Mapped {
    std::u16string text;
    std::vector<int> begins;
    std::vector<int> ends;

    // Folded index `k` starts a source character (the end counts as one).
    bool boundary(std::size_t k) const { return k == 0 || k >= text.size() || begins[k] != begins[k - 1]; }
};

Mapped foldMapped(std::u16string_view s, CompareOptions options) {
    Mapped m;
    Folder(options).run(s, m.text, &m.begins, &m.ends);
    return m;
}

// Source positions are stored as int and ICU takes 32-bit lengths, so callers check this before
// narrowing a size.
bool tooLong(std::u16string_view s) { return s.size() > static_cast<std::size_t>(INT_MAX / 2); }

}  // namespace

std::u16string fold(std::u16string_view text, CompareOptions options) {
    if (options == CompareOptions::None) return std::u16string(text);
    std::u16string out;
    Folder(options).run(text, out, nullptr, nullptr);
    return out;
}

bool equals(std::u16string_view a, std::u16string_view b, CompareOptions options) {
    if (options == CompareOptions::None) return a == b;
    // Lengths cannot be compared beforehand, since texts of different length may fold alike: ｶﾞ
    // has two units and ガ one.
    return fold(a, options) == fold(b, options);
}

int indexOf(std::u16string_view source, std::u16string_view value, int start, CompareOptions options,
            int* matchLength) {
    if (matchLength) *matchLength = 0;
    // The range check has to come before substr, which throws when the start lies past the end.
    if (start < 0 || static_cast<std::size_t>(start) > source.size() || tooLong(source)) return -1;
    const std::u16string_view rest = source.substr(static_cast<std::size_t>(start));
    if (options == CompareOptions::None) {
        const std::size_t at = rest.find(value);
        if (at == std::u16string_view::npos) return -1;
        if (matchLength) *matchLength = static_cast<int>(value.size());
        return start + static_cast<int>(at);
    }
    const std::u16string v = fold(value, options);
    // Also keeps an empty value out of the loop below, where `end - 1` would wrap around for a hit
    // at 0.
    if (v.empty()) return start;
    const Mapped m = foldMapped(rest, options);
    const std::u16string_view text = m.text;
    // A rejected hit moves the search on by one unit only, so a valid match overlapping it is
    // still found.
    for (std::size_t at = text.find(v); at != std::u16string_view::npos; at = text.find(v, at + 1)) {
        const std::size_t end = at + v.size();
        // With IgnoreNonSpace, 가 folds to two jamo. A search for the first one alone hits in the
        // middle of that syllable and is refused here.
        if (!m.boundary(at) || !m.boundary(end)) continue;
        // For ガ in "xｶﾞy" with IgnoreWidth, the folded text is "xガy" and the hit is at 1. Its
        // range runs from 1 to 3, so the result is index 1 with length 2. The ranges count from
        // `start`, which is added back to the index.
        if (matchLength) *matchLength = m.ends[end - 1] - m.begins[at];
        return start + m.begins[at];
    }
    return -1;
}

int lastIndexOf(std::u16string_view source, std::u16string_view value, CompareOptions options, int* matchLength) {
    if (matchLength) *matchLength = 0;
    if (tooLong(source)) return -1;
    if (options == CompareOptions::None) {
        const std::size_t at = source.rfind(value);
        if (at == std::u16string_view::npos) return -1;
        if (matchLength) *matchLength = static_cast<int>(value.size());
        return static_cast<int>(at);
    }
    const std::u16string v = fold(value, options);
    // A value that folds to nothing matches at the very end, mirroring indexOf, which reports it
    // at the start.
    if (v.empty()) return static_cast<int>(source.size());
    const Mapped m = foldMapped(source, options);
    const std::u16string_view text = m.text;
    for (std::size_t at = text.rfind(v); at != std::u16string_view::npos; at = text.rfind(v, at - 1)) {
        const std::size_t end = at + v.size();
        if (m.boundary(at) && m.boundary(end)) {
            if (matchLength) *matchLength = m.ends[end - 1] - m.begins[at];
            return m.begins[at];
        }
        // Without this stop, `at - 1` would wrap to the largest position and the search would
        // begin again from the end.
        if (at == 0) break;
    }
    return -1;
}

bool startsWith(std::u16string_view source, std::u16string_view prefix, CompareOptions options) {
    if (options == CompareOptions::None) return source.starts_with(prefix);
    const std::u16string p = fold(prefix, options);
    const Mapped m = foldMapped(source, options);
    // The boundary test refuses a prefix that ends inside a character which folded to several
    // units. A prefix that folds to nothing matches any source.
    return std::u16string_view(m.text).starts_with(p) && m.boundary(p.size());
}

bool endsWith(std::u16string_view source, std::u16string_view suffix, CompareOptions options) {
    if (options == CompareOptions::None) return source.ends_with(suffix);
    const std::u16string p = fold(suffix, options);
    const Mapped m = foldMapped(source, options);
    // ends_with is evaluated first, so the subtraction cannot go below zero.
    return std::u16string_view(m.text).ends_with(p) && m.boundary(m.text.size() - p.size());
}

std::u16string nfkc(std::u16string_view text) {
    const icu::Normalizer2* n = nfkcInstance();
    // Text that is too long, or that ICU fails to normalise, comes back unchanged; the caller is
    // not told.
    if (n == nullptr || tooLong(text)) return std::u16string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString result = n->normalize(toIcu(text), status);
    if (U_FAILURE(status)) return std::u16string(text);
    return fromIcu(result);
}

std::u16string toLowerRoot(std::u16string_view text) {
    if (tooLong(text)) return std::u16string(text);
    icu::UnicodeString s = toIcu(text);
    // The root locale turns "I" into "i", where Turkish rules would give a dotless ı. Full
    // lower-casing may also change the length: İ becomes i plus a combining dot.
    s.toLower(icu::Locale::getRoot());
    return fromIcu(s);
}

}  // namespace engine::text
