#pragma once

#include "data/ReplyNotice.h"

#include <cstdint>

// The server accepted a stage start: the set-up page shown then takes no further start until it is shown again.
struct TStageStartAccepted {};

// The stage the player is taking up, shared by the set-up page that chooses it, the tutorial, the refill offer and
// the stage answers: the stage chosen, and whether a quick stage runs (several setters of the player's values
// store without refreshing meanwhile). An accepted start is told to whoever follows it, as the set-up page does
// for the one visit it keeps it.
struct TStageEntry {
    TStageEntry() = delete;

    inline static std::int32_t mGotoStage = 0;
    inline static bool mIsQuickStage = false;

    static void StartAccepted() { ReplyNotice<TStageStartAccepted>::Publish({}); }
};
