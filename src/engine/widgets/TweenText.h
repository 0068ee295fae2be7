#pragma once

#include "engine/tween/Tween.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

// Tweens that write a label's text. Both are tagged with the label, so they end silently when it goes.
namespace engine::tween {

// Writes prefix, the running value rounded down to a whole number in plain decimal, and suffix at every step,
// from `from` to `to` (on the default ease unless one is set).
Tween labelNumberRun(Label& label, float from, float to, float seconds, std::u16string prefix = {},
                     std::u16string suffix = {});

// What stands in for the characters not yet written: the old text's (None) or random ones of a kind.
enum class ScrambleMode : std::uint8_t { None, All, Uppercase, Lowercase, Numerals };

// Writes `target` in over the label's text (read when the tween starts running): at progress p the first
// ⌊p × n⌋ of the n visible characters of the target show, with every markup tag before them kept whole; the
// rest are the old text's characters (its tags left out) or, with a scramble mode, random characters of that
// kind from the engine's generator. The end is exactly `target`.
Tween scrambleText(Label& label, std::u16string target, float seconds, ScrambleMode mode = ScrambleMode::None);

}  // namespace engine::tween
