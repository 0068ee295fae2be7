#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text {

// Culture comparison options; the game commonly passes 25 (IgnoreCase | IgnoreKanaType | IgnoreWidth).
enum class CompareOptions : std::uint32_t {
    None = 0,
    IgnoreCase = 1,
    IgnoreNonSpace = 2,
    IgnoreSymbols = 4,
    IgnoreKanaType = 8,
    IgnoreWidth = 16,
};

constexpr CompareOptions operator|(CompareOptions a, CompareOptions b) {
    return static_cast<CompareOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CompareOptions operator&(CompareOptions a, CompareOptions b) {
    return static_cast<CompareOptions>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool hasOption(CompareOptions set, CompareOptions flag) { return (set & flag) != CompareOptions::None; }

// Comparison works by folding both texts and comparing the folded units:
//  - IgnoreWidth: U+FF01..U+FFEE to their standard forms (NFKC of that block only), a half-width voiced or
//    semi-voiced mark composing with the kana before it (ﾊﾞ and バ fold alike);
//  - IgnoreKanaType: hiragana U+3041..U+3096 to katakana;
//  - IgnoreCase: simple case folding;
//  - IgnoreNonSpace: nonspacing marks dropped after canonical decomposition (é and e, ガ and カ fold alike);
//  - IgnoreSymbols: punctuation, symbols and separators dropped.
// None compares the code units as they are.
std::u16string fold(std::u16string_view text, CompareOptions options);

bool equals(std::u16string_view a, std::u16string_view b, CompareOptions options);

// Index in `source` (UTF-16 units) of the first match of `value` at or after `start`, or -1. Matches begin and
// end on source character boundaries, and the indexes are source indexes even where folding changes lengths;
// `matchLength`, when given, receives the matched source length. A value that folds to nothing matches at
// `start`. A start outside [0, source size] gives -1.
int indexOf(std::u16string_view source, std::u16string_view value, int start, CompareOptions options,
            int* matchLength = nullptr);
inline int indexOf(std::u16string_view source, std::u16string_view value, CompareOptions options) {
    return indexOf(source, value, 0, options);
}
// The last match, searching the whole source.
int lastIndexOf(std::u16string_view source, std::u16string_view value, CompareOptions options,
                int* matchLength = nullptr);
bool startsWith(std::u16string_view source, std::u16string_view prefix, CompareOptions options);
bool endsWith(std::u16string_view source, std::u16string_view suffix, CompareOptions options);

// Unicode normalisation form KC (ICU): "①" → "1", "ＡＢＣ" → "ABC", "ｶﾞ" → "ガ".
std::u16string nfkc(std::u16string_view text);
// Full lower-casing with the root locale (ICU), so that no device language changes the result.
std::u16string toLowerRoot(std::u16string_view text);

}  // namespace engine::text
