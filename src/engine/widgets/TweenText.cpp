#include "engine/widgets/TweenText.h"

#include "engine/core/Random.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Markup.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace engine::tween {

namespace {

namespace TweenText_cpp {
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace TweenText_cpp

// The units of one visible character (a surrogate pair is one) at `i`.
std::size_t glyphLength(std::u16string_view s, std::size_t i) {
    return i + 1 < s.size() && TweenText_cpp::isHighSurrogate(s[i]) && TweenText_cpp::isLowSurrogate(s[i + 1]) ? 2 : 1;
}

// The value rounded down in plain decimal, written into `out`; returns the units written (at most 20).
std::size_t writeDigits(float v, char16_t (&out)[24]) {
    if (!std::isfinite(v)) v = 0.0f;
    const double floored = std::floor(static_cast<double>(v));
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t n = floored >= kMax    ? std::numeric_limits<std::int64_t>::max()
                           : floored <= -kMax ? std::numeric_limits<std::int64_t>::min()
                                              : static_cast<std::int64_t>(floored);
    char ascii[24];
    const std::to_chars_result r = std::to_chars(ascii, ascii + sizeof ascii, n);
    const auto count = static_cast<std::size_t>(r.ptr - ascii);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<char16_t>(ascii[i]);
    return count;
}

// Storage a setter keeps from one step to the next (the tween calls its setter as a const function).
struct KeptText {
    mutable std::u16string text;
};

struct ScrambleState {
    std::u16string target;
    std::u16string old;  // the text the run started from, its tags left out
    ScrambleMode mode = ScrambleMode::None;
    std::size_t visible = 0;
};

std::size_t visibleCount(std::u16string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (const std::size_t tag = markup::symbolLength(s, i)) {
            i += tag;
            continue;
        }
        i += glyphLength(s, i);
        ++n;
    }
    return n;
}

char16_t randomOf(ScrambleMode mode) {
    static constexpr std::u16string_view kUpper = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::u16string_view kLower = u"abcdefghijklmnopqrstuvwxyz";
    static constexpr std::u16string_view kDigits = u"0123456789";
    static constexpr std::u16string_view kAll = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::u16string_view set = mode == ScrambleMode::Uppercase   ? kUpper
                                    : mode == ScrambleMode::Lowercase ? kLower
                                    : mode == ScrambleMode::Numerals  ? kDigits
                                                                      : kAll;
    return set[static_cast<std::size_t>(random().next(static_cast<int>(set.size())))];
}

std::u16string compose(const ScrambleState& s, float p) {
    if (p >= 1.0f) return s.target;
    const auto shown = static_cast<std::size_t>(std::floor(std::max(0.0f, p) * static_cast<float>(s.visible)));
    std::u16string out;
    std::size_t count = 0;
    std::size_t i = 0;
    // Tags ahead of the next character still to come wait for it, so no tag opens on nothing.
    while (i < s.target.size() && count < shown) {
        if (const std::size_t tag = markup::symbolLength(s.target, i)) {
            out.append(s.target, i, tag);
            i += tag;
            continue;
        }
        const std::size_t len = glyphLength(s.target, i);
        out.append(s.target, i, len);
        i += len;
        ++count;
    }
    if (s.mode == ScrambleMode::None) {
        std::size_t at = 0;
        for (std::size_t n = 0; n < shown && at < s.old.size(); ++n) at += glyphLength(s.old, at);
        if (at < s.old.size()) out.append(s.old, at);
    } else {
        for (std::size_t n = shown; n < s.visible; ++n) out.push_back(randomOf(s.mode));
    }
    return out;
}

}  // namespace

Tween labelNumberRun(Label& label, float from, float to, float seconds, std::u16string prefix, std::u16string suffix) {
    Ref<Label> l(&label);
    return tween::to<float>([from] { return from; },
                            // The text is put together in storage the run keeps, and the label takes it into its
                            // own: a step every frame allocates nothing once both have grown.
                            [l, prefix = std::move(prefix), suffix = std::move(suffix), kept = KeptText()](float v) {
                                char16_t number[24];
                                const std::size_t length = writeDigits(v, number);
                                kept.text.assign(prefix);
                                kept.text.append(number, length);
                                kept.text.append(suffix);
                                l->assignText(kept.text);
                            },
                            to, seconds)
        .from(from)
        .target(l);
}

Tween scrambleText(Label& label, std::u16string target, float seconds, ScrambleMode mode) {
    Ref<Label> l(&label);
    auto state = std::make_shared<ScrambleState>();
    state->visible = visibleCount(target);
    state->target = std::move(target);
    state->mode = mode;
    return tween::to<float>(
               [l, state] {
                   state->old = markup::strip(l->text());
                   return 0.0f;
               },
               [l, state](float p) { l->setText(compose(*state, p)); }, 1.0f, seconds)
        .target(l);
}

}  // namespace engine::tween
