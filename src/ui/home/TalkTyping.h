#pragma once

#include "engine/Forward.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every figure's talk box does to a line before and while it types it out.
namespace TalkTyping {

// The tables write line breaks as a backslash and an n; `out` keeps its room from the last line.
void UnescapeLine(std::u16string_view line, std::u16string& out);

// "{*N*}" at the typing position holds the next character N milliseconds: the tag leaves the text and the step
// timer takes the pause. A tag that is not a number stays text.
void TakePauseTag(std::u16string& text, std::size_t at, float& stepTimer);

// The speaker's name above the line.
void SetName(engine::Label* name, const std::u16string& text);

// The line a talk box is typing, a character a step. The label is written in place (its text keeps its room), so
// a steady box types without touching the heap.
struct TypedLine {
    // Characters between two steps.
    static constexpr float kStepGap = 0.08f;
    // How far the shown window moves on when the label can no longer fit what is typed.
    static constexpr std::int32_t kScrollStep = 15;

    std::u16string text;
    std::int32_t startIndex = 0;
    std::int32_t showIndex = 0;
    float stepTimer = 0.0f;
    // Set by a tap while typing: the next step shows the whole line.
    bool skipStepping = false;

    // A new line from its table form; the label is emptied until the first step.
    void Start(std::u16string_view line, engine::Label* word);
    bool Typed() const { return showIndex >= static_cast<std::int32_t>(text.size()); }
    // Spends dt of the step timer and types the next character when it runs out.
    void Step(float dt, engine::Label* word);

private:
    void Show(engine::Label& word, std::int32_t from, std::int32_t to) const;
    void TakePause() { TakePauseTag(text, static_cast<std::size_t>(showIndex), stepTimer); }
};

}  // namespace TalkTyping
