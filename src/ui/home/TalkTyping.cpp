/*
 * Types a line of talk into a label step by step, with pauses written as tags in the text. Start
 * prepares the text and resets the counters, and Step then counts down a timer and reveals one
 * more character. startIndex and showIndex bound the visible part.
 */
#include "ui/home/TalkTyping.h"

#include "engine/widgets/Label.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace TalkTyping {

void UnescapeLine(std::u16string_view line, std::u16string& out) {
    out.clear();
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash without a following n is kept, also at the line's end.
        if (line[i] == u'\\' && i + 1 < line.size() && line[i + 1] == u'n') {
            out.push_back(u'\n');
            ++i;
        } else {
            out.push_back(line[i]);
        }
    }
}

// With {*500*} at this position, the timer becomes 0.5 s and the 7 characters are erased. A
// malformed tag stays in the text.
void TakePauseTag(std::u16string& text, std::size_t at, float& stepTimer) {
    if (text.compare(at, 2, u"{*") != 0) return;
    const std::size_t end = text.find(u"*}", at + 2);
    if (end == std::u16string::npos) return;
    char digits[16];
    std::size_t count = 0;
    for (std::size_t i = at + 2; i < end; ++i) {
        const char16_t c = text[i];
        if (c > 0x7F || count == sizeof digits) return;
        digits[count++] = static_cast<char>(c);
    }
    int ms = 0;
    const auto [ptr, ec] = std::from_chars(digits, digits + count, ms);
    if (count == 0 || ec != std::errc() || ptr != digits + count) return;
    stepTimer = static_cast<float>(ms) / 1000.0f;
    text.erase(at, end + 2 - at);
}

void SetName(engine::Label* name, const std::u16string& text) {
    if (name) name->setText(text);
}

void TypedLine::Start(std::u16string_view line, engine::Label* word) {
    skipStepping = false;
    startIndex = 0;
    showIndex = 0;
    UnescapeLine(line, text);
    stepTimer = kStepGap;
    if (word) word->setText({});
    TakePause();
}

void TypedLine::Show(engine::Label& word, std::int32_t from, std::int32_t to) const {
    const auto begin = static_cast<std::size_t>(from);
    // Both ends are included: from 2 to 5 shows 4 characters.
    word.assignText(std::u16string_view(text).substr(begin, static_cast<std::size_t>(to) + 1 - begin));
}

void TypedLine::Step(float dt, engine::Label* word) {
    if (Typed()) return;
    stepTimer -= dt;
    if (stepTimer > 0.0f) return;
    // Adding keeps the overshoot, so late frames do not slow the typing.
    stepTimer += kStepGap;
    const std::int32_t i = showIndex;
    showIndex = i + 1;
    if (word) {
        if (skipStepping) {
            word->assignText(text);
        } else {
            Show(*word, startIndex, i);
            // The label processed less than it was given, so the window's start moves on, at most
            // to i.
            if (word->processedLength() < static_cast<std::size_t>(i + 1 - startIndex)) {
                startIndex = std::min(startIndex + kScrollStep, i);
                Show(*word, startIndex, i);
            }
        }
    }
    TakePause();
}

}  // namespace TalkTyping
