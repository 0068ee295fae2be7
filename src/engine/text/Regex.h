#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

enum class RegexOptions : std::uint32_t {
    None = 0,
    IgnoreCase = 1,
    Multiline = 2,                // ^ and $ also at line breaks
    Singleline = 4,               // . also matches line breaks
    IgnorePatternWhitespace = 8,  // white space and # comments in the pattern are ignored
};

constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RegexOptions operator&(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

// A capture, in UTF-16 indexes of the input; index -1 when the group took no part in the match.
struct RegexGroup {
    int index = -1;
    int length = 0;
    std::u16string value;

    bool matched() const { return index >= 0; }
};

struct RegexMatch {
    int index = 0;
    int length = 0;
    std::u16string value;
    std::vector<RegexGroup> groups;  // groups[0] is the whole match

    // An unmatched group for a number out of range.
    const RegexGroup& group(std::size_t number) const;
};

// ICU regular expressions over UTF-16, with UTF-16 indexes. A bad pattern gives an invalid Regex with an error
// text (and a warning in the log); every operation on it finds nothing. A match that runs away (catastrophic
// backtracking) is stopped by a step limit and counts as no match, with a warning.
class Regex {
public:
    explicit Regex(std::u16string_view pattern, RegexOptions options = RegexOptions::None);
    ~Regex();
    Regex(const Regex& other);
    Regex& operator=(const Regex& other);
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&& other) noexcept;

    bool valid() const { return impl_ != nullptr; }
    // Empty when valid; otherwise the ICU error name and the offset in the pattern.
    const std::string& error() const { return error_; }
    int groupCount() const;
    // -1 for an unknown name.
    int groupNumber(std::u16string_view name) const;

    // The whole input must match.
    std::optional<RegexMatch> match(std::u16string_view input) const;
    // The first match at or after `start`.
    std::optional<RegexMatch> search(std::u16string_view input, int start = 0) const;
    std::vector<RegexMatch> findAll(std::u16string_view input) const;

    // Replaces up to `limit` matches (all when negative). The replacement reads $n and ${n} as group n, ${name}
    // as a named group, $& and $0 as the whole match, $$ as '$'; anything else is copied as written.
    std::u16string replace(std::u16string_view input, std::u16string_view replacement, int limit = -1) const;
    std::u16string replace(std::u16string_view input,
                           const std::function<std::u16string(const RegexMatch&)>& replacer) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace engine::text
