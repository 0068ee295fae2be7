#pragma once

#include <cstdint>

// Motion priorities of the game. The figure's own playback does not consult them: every start on a motion queue
// replaces what that queue plays.
struct L2DConst {
    static constexpr std::int32_t PRIORITY_NONE = 0;
    static constexpr std::int32_t PRIORITY_IDLE = 1;
    static constexpr std::int32_t PRIORITY_NORMAL = 2;
    static constexpr std::int32_t PRIORITY_FORCE = 3;
};
