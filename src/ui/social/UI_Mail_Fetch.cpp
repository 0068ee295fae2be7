#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/social/UI_Mail.h"

#include <memory>

namespace UI_Mail_Fetch_cpp {

// Sends the empty ask, kept for a resend, and waits for its reply.
FrameTask Fetch(std::uint8_t sub) {
    auto request = std::make_shared<PacketData>();
    GFunction::SendAndWait(request, 12, sub, true);
    while (GFunction::IsWaitServer()) co_yield nullptr;
}

}  // namespace UI_Mail_Fetch_cpp

// The flags are the handlers' to clear, once a list was read whole: a wait that ended by a time-out or a lost
// connection leaves the list stale, so that the next show asks again instead of showing the old list for good.
FrameTask UI_Mail::UpdateDataFromServer() {
    if (GData::PlayerPackageNeedUpdate) co_yield UI_Mail_Fetch_cpp::Fetch(1);
    if (GData::PlayerMailNeedUpdate) co_yield UI_Mail_Fetch_cpp::Fetch(11);
}
