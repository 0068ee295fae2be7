#pragma once

#include "data/TResultReply.h"

#include <cstdint>

// The mailbox's answers as the handlers read them, for the mail page that is up; the lists themselves live in
// the store.

// A package claimed (12,3): 0 taken, 1 and 2 refused with the box to be read again.
using TMailPackageClaim = TResultReply<struct TMailPackageClaimKind>;
// How many mails a deletion (12,13) removed, after the store has dropped them.
struct TMailsDeleted {
    std::int32_t count = 0;
};
// The results of a mail sent (12,14) and of a guild mail sent (18,52).
using TMailSent = TResultReply<struct TMailSentKind>;
using TGuildMailSent = TResultReply<struct TGuildMailSentKind>;
