#pragma once

#include <cstdint>
#include <string_view>

namespace engine::tween {

// The eases by the numbers that data files carry. 1, 2, 3, 5, 6 and 7 are fixed by existing data; the rest follow
// the same pattern (in, out, in-out per family), then the flash kinds. 0 is "unset": the library default.
enum class Ease : std::uint8_t {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kLastEaseNumber = static_cast<int>(Ease::InOutFlash);
// Half-waves of the flash kinds unless a tween sets its own.
inline constexpr int kDefaultFlashes = 3;

// The one conversion from the numbers of the data: 0 gives the default; a number outside the table gives Linear
// with a warning.
Ease easeFromNumber(int number);
std::string_view easeName(Ease ease);

// The eased progress at t in [0, 1] (clamped): exactly 0 at 0 and exactly 1 at 1. Unset evaluates as the default.
// `flashes` is the number of half-waves of the flash kinds; an even or smaller-than-1 count is raised to the next
// odd one, so that the wave always ends at 1.
float evaluate(Ease ease, float t, int flashes = kDefaultFlashes);

// The out-bounce on its own, shared with the tween components' bounce methods.
float outBounce(float t);

}  // namespace engine::tween
