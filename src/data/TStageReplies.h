#pragma once

#include <cstdint>

// A stage entered: the bottom bar, while shown, locks the screen for the way in.
struct TStageEntered {};

// The points of a map took a new state: the map shown redraws it and places the character again.
struct TMapPointsStored {
    std::uint8_t map = 0;
};

// The stage list of a map point was stored anew: the stage list shown reloads it.
struct TStageListStored {};

// The answer to a map item used from the team page.
struct TMapItemUsed {
    bool done = false;
};
