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

FrameTask UI_Mail::UpdateDataFromServer() {
    if (GData::PlayerPackageNeedUpdate) {
        co_yield UI_Mail_Fetch_cpp::Fetch(1);
        GData::PlayerPackageNeedUpdate = false;
    }
    if (GData::PlayerMailNeedUpdate) {
        co_yield UI_Mail_Fetch_cpp::Fetch(11);
        GData::PlayerMailNeedUpdate = false;
    }
}
