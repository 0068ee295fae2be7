// Main 9, the feast: whether a meal is available now and the result of eating. Both replies carry the server's
// clock, from which the server time is re-based, and the index of the day's current feast.

#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/ReplyNotice.h"
#include "data/THomeReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "ui/home/UI_Feast.h"

namespace QEVProtocol_Feast_cpp {

// The server's Unix time against the device's UTC clock gives the gap that every server-calendar reading (the
// fixed UTC+8 zone) adds to the device time; the feast index goes with it.
void Clock(std::uint32_t serverTime, std::uint8_t feastIdx) {
    GFunction::SetServerClientTimeGap(serverTime);
    GData::mDailyApCurrentIdx = feastIdx;
}

}  // namespace QEVProtocol_Feast_cpp

void QEVProtocol::NetMsg_009_001(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto serverTime = pd.Get<std::uint32_t>();
    const auto feastIdx = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "feast time")) return;
    QEVProtocol_Feast_cpp::Clock(serverTime, feastIdx);
    if (UI_Feast::ExistAndVisible()) {
        ReplyNotice<TFeastTime>::Publish({result});
        return;
    }
    GFeastState::SetState(result == 0);
    UI_Feast::Inst()->Show(true);
}

void QEVProtocol::NetMsg_009_002(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "feast meal") || result > 1) return;
    // A refused meal carries no value byte.
    const std::uint8_t value = result == 0 ? pd.Get<std::uint8_t>() : 0;
    const auto serverTime = pd.Get<std::uint32_t>();
    const auto feastIdx = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "feast meal")) return;
    QEVProtocol_Feast_cpp::Clock(serverTime, feastIdx);
    ReplyNotice<TFeastMeal>::Publish({result, value});
}
