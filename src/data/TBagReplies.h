#pragma once

#include "data/TResultReply.h"

#include <cstdint>

// A sale answered, or one whose answer was cut short: the bag, while it exists, is rebuilt in its mode.
struct TBagSold {};

// The maker's answer: 1 plays the making, 0 resets the maker, while the maker exists.
using TMakerAnswer = TResultReply<struct TMakerAnswerKind>;
