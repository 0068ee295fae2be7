#pragma once

#include "data/GData.h"
#include "data/TOfferReplies.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// The money event the page was opened for or asked the server about (0 before any), and the store of what the
// server answered, so that the handler keeps the event and opens the page only when it is the one asked for.
class GMoneyEventAsked {
public:
    GMoneyEventAsked() = delete;
    // Keeps a granted reply's event (kinds outside 1-4 are dropped); true when it is the event the page asked for.
    static bool Store(TMoneyEventReply reply) {
        if (!TMoneyEventReply::KindHeld(reply.kind)) return false;
        GData::mMoneyEvtDataAy[static_cast<std::size_t>(reply.kind - 1)] = std::move(reply.event);
        return reply.kind == mNowEvtKind;
    }

    inline static std::int32_t mNowEvtKind = 0;
};
