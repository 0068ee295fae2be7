/*
 * Wraps ICU regular expressions behind UTF-16 views and plain result structs. The constructor
 * compiles the pattern once; if that fails, error_ says why and impl_ stays null, and every
 * matching call then reports no match. Each matching call builds its own ICU matcher over the
 * input through withMatcher, under a time limit, and copies what it finds into RegexMatch objects.
 * Both replace overloads are built on findAll and stitch the untouched stretches of input between
 * the substitutions.
 */
#include "engine/text/Regex.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <unicode/parseerr.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <climits>

namespace engine::text {

namespace {

// Roughly milliseconds of matching work per call before a runaway match is abandoned.
constexpr int32_t MatchStepLimit = 500;

// Copies the range, so a match does not depend on the input staying alive. The signs are checked
// first because a negative offset cast to size_t would become huge.
std::u16string slice(std::u16string_view input, int32_t begin, int32_t end) {
    if (begin < 0 || end < begin || static_cast<std::size_t>(end) > input.size()) return {};
    return std::u16string(input.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

// A static object lets group() return a reference even for a number out of range.
const RegexGroup& unmatchedGroup() {
    static const RegexGroup none;
    return none;
}

}  // namespace

const RegexGroup& RegexMatch::group(std::size_t number) const {
    return number < groups.size() ? groups[number] : unmatchedGroup();
}

// A non-null Impl always holds a compiled pattern; the methods test only impl_ before using it.
struct Regex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;

    // Runs `body(matcher)` over the input; false when the matcher could not be set up.
    template <class Body>
    bool withMatcher(std::u16string_view input, Body&& body) const {
        // ICU counts lengths in int32_t. Callers may ignore the false: their result starts out
        // empty and simply stays so.
        if (input.size() > static_cast<std::size_t>(INT32_MAX)) return false;
        // Aliases the input instead of copying it; it outlives the matcher.
        const icu::UnicodeString text(false, input.data(), static_cast<int32_t>(input.size()));
        UErrorCode status = U_ZERO_ERROR;
        // The matcher refers to the pattern and to `text` without copying either, and it is
        // destroyed on return, so a body must not keep a pointer to it.
        std::unique_ptr<icu::RegexMatcher> m(pattern->matcher(text, status));
        if (U_FAILURE(status) || !m) return false;
        m->setTimeLimit(MatchStepLimit, status);
        body(*m);
        return true;
    }

    // Call this only right after a successful match, while the matcher still stands on it. Group 0
    // is the whole match, so `groups` always has at least one entry, and the numbered groups
    // follow in pattern order.
    static RegexMatch read(icu::RegexMatcher& m, std::u16string_view input) {
        RegexMatch r;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t count = m.groupCount();
        r.groups.reserve(static_cast<std::size_t>(count) + 1);
        for (int32_t g = 0; g <= count; ++g) {
            RegexGroup group;
            const int32_t b = m.start(g, status);
            const int32_t e = m.end(g, status);
            // ICU reports -1 as the start of a group that took no part, as group 2 of "(a)|(b)"
            // does on "a". Such a group keeps its default fields but still takes its place in the
            // vector, so later numbers do not shift.
            if (U_SUCCESS(status) && b >= 0 && e >= b) {
                group.index = b;
                group.length = e - b;
                group.value = slice(input, b, e);
            }
            r.groups.push_back(std::move(group));
        }
        r.index = r.groups[0].index < 0 ? 0 : r.groups[0].index;
        r.length = r.groups[0].length;
        r.value = r.groups[0].value;
        return r;
    }

    // A failure status after find() or matches() means the match was abandoned.
    static bool ok(UErrorCode status) {
        // Without this test an abandoned match would look just like one that found nothing, as
        // both make ICU return false.
        if (U_SUCCESS(status)) return true;
        logf(LogLevel::Warning, "Regex", "match abandoned: {}", u_errorName(status));
        return false;
    }
};

Regex::Regex(std::u16string_view pattern, RegexOptions options) {
    if (pattern.size() > static_cast<std::size_t>(INT32_MAX)) {
        error_ = "pattern too long";
        log(LogLevel::Warning, "Regex", error_);
        return;
    }
    // Multiline makes ^ and $ match at line breaks, while Singleline makes the dot match them; the
    // two are independent and can be combined.
    uint32_t flags = 0;
    const auto has = [&](RegexOptions o) { return (options & o) != RegexOptions::None; };
    if (has(RegexOptions::IgnoreCase)) flags |= UREGEX_CASE_INSENSITIVE;
    if (has(RegexOptions::Multiline)) flags |= UREGEX_MULTILINE;
    if (has(RegexOptions::Singleline)) flags |= UREGEX_DOTALL;
    if (has(RegexOptions::IgnorePatternWhitespace)) flags |= UREGEX_COMMENTS;

    UParseError parseError{};
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString source(pattern.data(), static_cast<int32_t>(pattern.size()));
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(source, flags, parseError, status));
    if (U_FAILURE(status) || !compiled) {
        error_ = std::string(u_errorName(status)) + " at offset " + std::to_string(parseError.offset);
        logf(LogLevel::Warning, "Regex", "bad pattern \"{}\": {}", toUtf8(pattern), error_);
        return;
    }
    // Created only once compilation has succeeded, which keeps a half-built Impl from ever being
    // seen.
    impl_ = std::make_unique<Impl>();
    impl_->pattern = std::move(compiled);
}

// Defined here rather than in the header because destroying or moving the pointer needs the
// complete Impl.
Regex::~Regex() = default;
Regex::Regex(Regex&& other) noexcept = default;
Regex& Regex::operator=(Regex&& other) noexcept = default;

Regex::Regex(const Regex& other) : error_(other.error_) {
    if (other.impl_) {
        impl_ = std::make_unique<Impl>();
        impl_->pattern.reset(other.impl_->pattern->clone());
        // A failed clone must not leave an Impl without a pattern, as the other methods would
        // dereference it.
        if (!impl_->pattern) impl_.reset();
    }
}

Regex& Regex::operator=(const Regex& other) {
    // Copies first, then move-assigns, so an exception during the copy leaves this object as it
    // was.
    if (this != &other) *this = Regex(other);
    return *this;
}

// ICU offers the count on a matcher, so one is made without input. Group 0 is not included:
// "(a)(b)" gives 2, while a match of it holds 3 groups.
int Regex::groupCount() const {
    if (!impl_) return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(status));
    return U_SUCCESS(status) && m ? m->groupCount() : 0;
}

int Regex::groupNumber(std::u16string_view name) const {
    if (!impl_ || name.size() > static_cast<std::size_t>(INT32_MAX)) return -1;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString n(name.data(), static_cast<int32_t>(name.size()));
    const int32_t number = impl_->pattern->groupNumberFromName(n, status);
    return U_SUCCESS(status) ? number : -1;
}

// The pattern must cover the whole input: "a+" matches "aa" but not "aab". Use search() for a
// match anywhere.
std::optional<RegexMatch> Regex::match(std::u16string_view input) const {
    std::optional<RegexMatch> result;
    if (!impl_) return result;
    impl_->withMatcher(input, [&](icu::RegexMatcher& m) {
        UErrorCode status = U_ZERO_ERROR;
        const bool matched = m.matches(status);
        if (Impl::ok(status) && matched) result = Impl::read(m, input);
    });
    return result;
}

std::optional<RegexMatch> Regex::search(std::u16string_view input, int start) const {
    std::optional<RegexMatch> result;
    // A start equal to the input's size is allowed, since a pattern can match the empty text at
    // the end.
    if (!impl_ || start < 0 || static_cast<std::size_t>(start) > input.size()) return result;
    impl_->withMatcher(input, [&](icu::RegexMatcher& m) {
        UErrorCode status = U_ZERO_ERROR;
        // The matcher sees the whole input, so the offsets in the result count from its beginning
        // and not from `start`.
        const bool found = m.find(start, status);
        if (!Impl::ok(status)) return;
        if (found) result = Impl::read(m, input);
    });
    return result;
}

std::vector<RegexMatch> Regex::findAll(std::u16string_view input) const {
    std::vector<RegexMatch> all;
    if (!impl_) return all;
    impl_->withMatcher(input, [&](icu::RegexMatcher& m) {
        UErrorCode status = U_ZERO_ERROR;
        while (m.find(status) && U_SUCCESS(status)) all.push_back(Impl::read(m, input));
        // An abandoned search is logged, but the matches found before it are kept and returned.
        Impl::ok(status);
    });
    return all;
}

namespace {

// Expands $$, $&, $1 and ${1} or ${name}. Anything that names no group is copied as it stands, so
// a bad template never fails.
void expandReplacement(std::u16string& out, std::u16string_view tpl, const RegexMatch& match, const Regex& regex) {
    const int groups = static_cast<int>(match.groups.size());
    for (std::size_t i = 0; i < tpl.size(); ++i) {
        const char16_t c = tpl[i];
        if (c != u'$' || i + 1 >= tpl.size()) {
            out.push_back(c);
            continue;
        }
        const char16_t next = tpl[i + 1];
        if (next == u'$') {
            out.push_back(u'$');
            ++i;
        } else if (next == u'&') {
            out += match.value;
            ++i;
        } else if (isAsciiDigit(next)) {
            // The longest run of digits that names an existing group.
            std::size_t j = i + 1;
            int number = 0;
            std::size_t used = 0;
            // With groups 0 to 2, "$12" accepts 1, finds 12 too large and goes on, so group 1 is
            // inserted and the '2' follows as text. "$9" names nothing and stays literal. Nine
            // digits at most keep the value within an int.
            for (int value = 0; j < tpl.size() && isAsciiDigit(tpl[j]) && j - i <= 9; ++j) {
                value = value * 10 + (tpl[j] - u'0');
                if (value < groups) {
                    number = value;
                    used = j - i;
                }
            }
            if (used == 0) {
                out.push_back(c);
                continue;
            }
            out += match.group(static_cast<std::size_t>(number)).value;
            i += used;
        } else if (next == u'{') {
            const std::size_t close = tpl.find(u'}', i + 2);
            if (close == std::u16string_view::npos) {
                out.push_back(c);
                continue;
            }
            const std::u16string_view name = tpl.substr(i + 2, close - i - 2);
            int number = -1;
            // A longer run of digits could overflow the int, so it is looked up as a name instead.
            bool numeric = !name.empty() && name.size() <= 9;
            for (char16_t d : name) numeric = numeric && isAsciiDigit(d);
            if (numeric) {
                number = 0;
                for (char16_t d : name) number = number * 10 + (d - u'0');
            } else {
                number = regex.groupNumber(name);
            }
            if (number < 0 || number >= groups) {
                // Copies the reference with its braces: "${7}" stays "${7}" when there are fewer
                // groups.
                out.append(tpl.substr(i, close - i + 1));
            } else {
                out += match.group(static_cast<std::size_t>(number)).value;
            }
            // Lands on the closing brace, which the loop's own increment then passes.
            i = close;
        } else {
            out.push_back(c);
        }
    }
}

}  // namespace

// A negative limit replaces every match and 0 returns the input unchanged. The limit bounds only
// the substitutions, as findAll has already searched the whole input.
std::u16string Regex::replace(std::u16string_view input, std::u16string_view replacement, int limit) const {
    std::u16string out;
    std::size_t copied = 0;
    int done = 0;
    for (const RegexMatch& m : findAll(input)) {
        if (limit >= 0 && done >= limit) break;
        // Needs matches in ascending order without overlap, or the subtraction would wrap. For
        // "a1b2", `\d` and "<$&>", it appends "a", then "<1>", sets copied to 2, appends "b", then
        // "<2>".
        out.append(input.substr(copied, static_cast<std::size_t>(m.index) - copied));
        expandReplacement(out, replacement, m, *this);
        copied = static_cast<std::size_t>(m.index + m.length);
        ++done;
    }
    // With no matches, or a pattern that did not compile, this copies the entire input.
    out.append(input.substr(copied));
    return out;
}

std::u16string Regex::replace(std::u16string_view input,
                              const std::function<std::u16string(const RegexMatch&)>& replacer) const {
    std::u16string out;
    std::size_t copied = 0;
    for (const RegexMatch& m : findAll(input)) {
        out.append(input.substr(copied, static_cast<std::size_t>(m.index) - copied));
        // The returned text goes in as it is; a '$' in it has no special meaning here.
        out += replacer(m);
        copied = static_cast<std::size_t>(m.index + m.length);
    }
    out.append(input.substr(copied));
    return out;
}

}  // namespace engine::text
