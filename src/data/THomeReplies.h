#pragma once

#include "data/TResultReply.h"

#include <cstdint>

// The replies of the home screen's side pages as the handlers read them, handed to the pages that follow them.

// The feast's availability answer (9,1) to the feast page that is up, and the result of a meal (9,2) with the
// value it gave (0 for a refused meal).
using TFeastTime = TResultReply<struct TFeastTimeKind>;
struct TFeastMeal {
    std::uint8_t result = 0;
    std::uint8_t value = 0;
};

// The search teams as the player data stored them anew, for the home's hint while the home is up.
struct TSearchTeamsStored {};

// An interaction bought (14,14): the home starts it at once.
struct TInteractCountRestored {};
