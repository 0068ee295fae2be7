#pragma once

#include <cstdint>

// What a team member does on its own in auto battle. Stored by its integer value, so any stored integer is kept.
enum class EAiType : std::int32_t {
    Attack = 1,
    Critical = 2,
    Defend = 3,
    FatalDef = 4,
};
