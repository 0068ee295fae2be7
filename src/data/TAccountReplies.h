#pragma once

#include "data/TResultReply.h"

#include <cstdint>
#include <string>

// The account replies as the handlers read them, handed to their pages.

// A gift code's answer: the server's result.
using TGiftCodeAnswer = TResultReply<struct TGiftCodeAnswerKind>;

// A binding that succeeded: the account and password to log in with from now on. Secrets: for the binding page
// alone, never logged.
struct TBindAnswer {
    std::u16string account;
    std::u16string password;
};

// A binding the server refused because the outside account signed out: the page signs out of that provider.
struct TBindSignedOut {};

// The home interaction's start and end answers: the server's result.
using TInteractStart = TResultReply<struct TInteractStartKind>;
using TInteractEnd = TResultReply<struct TInteractEndKind>;

// The invitation state (2,6) or an accepted code (2,11) as stored, for the invitation page that is shown.
struct TInviteStored {};
// A login reward day queued (2,4), for the login calendar that is shown to take it.
struct TLoginRewardQueued {};
// The stage bonuses as stored anew (2,36), for the area map with its stage list and the stage setting.
struct TStageBonusStored {};
