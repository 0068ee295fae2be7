#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What every figure's talk box does to a line before and while it types it out.
namespace TalkTyping {

// The tables write line breaks as a backslash and an n; `out` keeps its room from the last line.
void UnescapeLine(std::u16string_view line, std::u16string& out);

// "{*N*}" at the typing position holds the next character N milliseconds: the tag leaves the text and the step
// timer takes the pause. A tag that is not a number stays text.
void TakePauseTag(std::u16string& text, std::size_t at, float& stepTimer);

}  // namespace TalkTyping
