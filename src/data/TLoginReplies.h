#pragma once

#include "data/TResultReply.h"

#include <cstdint>
#include <vector>

// The login's answers as the handlers read them, for the login page and the login calendar while they are up.

// The login refused for a wrong password (1,0 with result 0, reason 1).
struct TLoginWrongPassword {};
// The game server's greeting (1,1), for the login page that is shown; without one the client logs in by itself.
struct TGameServerGreeted {};
// The guest-name answer (1,5).
using TGuestNameAnswer = TResultReply<struct TGuestNameAnswerKind>;
// The server's day change (1,11), after the store has crossed the day.
struct TLoginDayChanged {};
// The refusal's box (1,0 with result 3) read, with the buttons it gives back, for the login page that is shown.
struct TLoginRefusalRead {
    std::vector<std::int32_t> buttons;
};

// Whether the account the login page asked about is in use (1,20), for the page while it exists.
struct TAccountInUse {
    bool inUse = false;
};
