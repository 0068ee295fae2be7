#include "net/handlers/LURProtocol.h"

namespace {

// (main, sub) -> handler, one NET_MSG(LURProtocol, NetMsg_mmm_sss) per handled message.
constexpr auto kLURMsgTable = MakeNetMsgTable(NET_MSG(LURProtocol, NetMsg_001_000), NET_MSG(LURProtocol, NetMsg_001_001),
                                               NET_MSG(LURProtocol, NetMsg_001_009));

}  // namespace

LURProtocol::LURProtocol() { SetNetMsgTable(kLURMsgTable); }
